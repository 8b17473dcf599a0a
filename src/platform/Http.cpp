#include "platform/Http.h"
#include "platform/SaveTarget.h"
#include "platform/WebAddress.h"
#include "runtime/EventLoop.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace platform {

QNetworkAccessManager &networkManager()
{
    static QPointer<QNetworkAccessManager> nam;
    if (!nam) {
        nam = new QNetworkAccessManager(QCoreApplication::instance());
        // Deleted while the application object is still whole: the manager's worker thread
        // delivers events until the manager is gone, and must not outlive the application.
        qAddPostRoutine([] { delete nam.data(); });
    }
    return *nam;
}

QNetworkRequest httpRequest(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs)
{
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setTransferTimeout(transferTimeoutMs);
    return req;
}

bool isUnsetHostName(const QString &host)
{
    const QString name = host.toLower();
    return name == QLatin1String("invalid") || name.endsWith(QLatin1String(".invalid"));
}

bool isUnsetHost(const QUrl &url) { return isUnsetHostName(url.host()); }

namespace {

// The pages fetched ahead of their httpGet (prefetch), oldest first.
struct Prefetched {
    QUrl url;
    QByteArray userAgent;
    int transferTimeoutMs;
    QPointer<QNetworkReply> reply;
};

std::vector<Prefetched> &prefetched()
{
    static std::vector<Prefetched> pages;
    return pages;
}

// The transfer prefetched for exactly this request, handed over to the caller; nullptr when none.
QNetworkReply *takePrefetched(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs)
{
    auto &pages = prefetched();
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        if (it->url == url && it->userAgent == userAgent && it->transferTimeoutMs == transferTimeoutMs) {
            QNetworkReply *reply = it->reply;
            pages.erase(it);
            return reply;
        }
    }
    return nullptr;
}

// How runGet hands the body to its sink.
enum class BodyPieces {
    AsTheyArrive, // every piece as it arrives (downloads write them out)
    AtTheEnd,     // the reply holds the body and the sink takes it in one piece at the end (no copy
                  // per piece); a body past kMaxPageBytes goes to the sink at once, which refuses it
};

// Runs one GET, or takes over the prefetched one for it; the body goes to sink as `pieces` says,
// and the sink ends the transfer by returning false. waitOnce is how the caller waits.
HttpResult runGet(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs,
                  const std::function<bool(const QByteArray &)> &sink, BodyPieces pieces, void (*waitOnce)(),
                  QNetworkReply *prefetchedReply = nullptr)
{
    HttpResult result;
    if (!isWebAddress(url)) {
        result.errorText = QStringLiteral("Not an http or https address");
        return result;
    }
    if (isUnsetHost(url)) {
        result.errorText = QStringLiteral("The host is not set");
        return result;
    }
    QNetworkReply *reply = prefetchedReply ? prefetchedReply : networkManager().get(httpRequest(url, userAgent, transferTimeoutMs));
    // Pieces taken as they arrive leave a bounded buffer behind them.
    if (pieces == BodyPieces::AsTheyArrive)
        reply->setReadBufferSize(kDownloadBufferBytes);
    bool answered = false;
    bool finished = false;
    QObject guard; // ends every connection below when this call returns
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &guard, [&] {
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            answered = true;
    });
    qint64 received = 0;
    auto take = [&] {
        const QByteArray piece = reply->readAll();
        received += piece.size();
        if (!sink(piece) && reply->isRunning())
            reply->abort();
    };
    QObject::connect(reply, &QIODevice::readyRead, &guard, [&] {
        answered = true;
        if (pieces == BodyPieces::AsTheyArrive || reply->bytesAvailable() > kMaxPageBytes)
            take();
    });
    QObject::connect(reply, &QNetworkReply::finished, &guard, [&] { finished = true; });
    // A prefetched transfer may have answered, sent a page too long or ended before it was taken.
    if (prefetchedReply) {
        answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || reply->bytesAvailable() > 0;
        if (pieces == BodyPieces::AsTheyArrive || reply->bytesAvailable() > kMaxPageBytes)
            take();
        finished = reply->isFinished();
    }

    while (!finished) {
        // The program is ending: stop waiting for the server.
        if (vb::endRequested() && reply->isRunning())
            reply->abort();
        waitOnce();
    }

    if (reply->isOpen())
        take();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.status = status.isValid() ? status.toInt() : 0;
    if (result.status != 0)
        answered = true;
    const QNetworkReply::NetworkError error = reply->error();
    // A connection that closes before the announced length arrived is a broken transfer, even
    // when the transport does not say so.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool shortOfLength = length.isValid() && reply->rawHeader("Content-Encoding").isEmpty() && received < length.toLongLong();
    result.errorText = shortOfLength && error == QNetworkReply::NoError ? QStringLiteral("The connection closed before the whole reply arrived")
                                                                         : reply->errorString();
    reply->deleteLater();

    if (result.status != 0 && (result.status < 200 || result.status > 299))
        result.outcome = HttpOutcome::HttpError;
    else if (error == QNetworkReply::NoError && !shortOfLength)
        result.outcome = HttpOutcome::Ok;
    else
        result.outcome = answered ? HttpOutcome::Broken : HttpOutcome::NoConnection;
    return result;
}

} // namespace

HttpResult httpGet(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs)
{
    QByteArray body;
    bool tooLong = false;
    HttpResult r = runGet(url, userAgent, transferTimeoutMs, [&](const QByteArray &piece) {
        tooLong = tooLong || body.size() + piece.size() > kMaxPageBytes;
        if (!tooLong)
            body += piece;
        return !tooLong;
    }, BodyPieces::AtTheEnd, &vb::serveEventLoopWaiting, takePrefetched(url, userAgent, transferTimeoutMs));
    r.body = std::move(body);
    if (tooLong) {
        r.outcome = HttpOutcome::Broken;
        r.errorText = QStringLiteral("The reply is longer than %1 bytes").arg(kMaxPageBytes);
    }
    return r;
}

void prefetch(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs, int keepMs)
{
    if (!isWebAddress(url) || isUnsetHost(url))
        return;
    for (const Prefetched &page : prefetched())
        if (page.url == url && page.userAgent == userAgent && page.transferTimeoutMs == transferTimeoutMs)
            return;
    QNetworkReply *reply = networkManager().get(httpRequest(url, userAgent, transferTimeoutMs));
    // Nobody reads the reply until it is taken: the transfer pauses once it holds more than a page
    // may have, and the fetch that takes it over finds it too long.
    reply->setReadBufferSize(kMaxPageBytes + 1);
    prefetched().push_back({url, userAgent, transferTimeoutMs, reply});
    QTimer::singleShot(keepMs, reply, [reply] {
        auto &pages = prefetched();
        const auto it = std::find_if(pages.begin(), pages.end(), [reply](const Prefetched &page) { return page.reply == reply; });
        if (it == pages.end())
            return; // taken over: its fetch owns it now
        pages.erase(it);
        reply->abort();
        reply->deleteLater();
    });
}

HttpResult downloadToFile(const QUrl &url, const QString &localPath, const QByteArray &userAgent, int transferTimeoutMs, qint64 maxBytes)
{
    if (const QString refused = refusedSaveTarget(localPath); !refused.isEmpty()) {
        HttpResult r;
        r.outcome = HttpOutcome::Broken;
        r.errorText = refused;
        return r;
    }
    QSaveFile file(localPath);
    bool writable = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    qint64 received = 0;
    bool tooLong = false;
    HttpResult r = runGet(url, userAgent, transferTimeoutMs, [&](const QByteArray &piece) {
        received += piece.size();
        tooLong = tooLong || (maxBytes >= 0 && received > maxBytes);
        if (tooLong)
            return false;
        if (writable && !piece.isEmpty() && file.write(piece) != piece.size())
            writable = false;
        return true;
    }, BodyPieces::AsTheyArrive, &vb::serveEventLoopWaitingNoInput);
    if (tooLong) {
        file.cancelWriting();
        r.outcome = HttpOutcome::Broken;
        r.errorText = QStringLiteral("The file is longer than %1 bytes").arg(maxBytes);
        return r;
    }
    if (!writable) {
        file.cancelWriting();
        if (r.outcome == HttpOutcome::Ok) {
            r.outcome = HttpOutcome::Broken;
            r.errorText = file.errorString();
        }
        return r;
    }
    if (r.outcome != HttpOutcome::Ok) {
        file.cancelWriting();
        return r;
    }
    if (!file.commit()) {
        r.outcome = HttpOutcome::Broken;
        r.errorText = file.errorString();
    }
    return r;
}

} // namespace platform
