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

namespace {
QDeadlineTimer &deadlineSlot()
{
    static QDeadlineTimer deadline(QDeadlineTimer::Forever);
    return deadline;
}
} // namespace

void setSharedDeadline(QDeadlineTimer deadline) { deadlineSlot() = deadline; }
QDeadlineTimer sharedDeadline() { return deadlineSlot(); }

bool isUnsetHostName(const QString &host)
{
    const QString name = host.toLower();
    return name == QLatin1String("invalid") || name.endsWith(QLatin1String(".invalid"));
}

bool isUnsetHost(const QUrl &url) { return isUnsetHostName(url.host()); }

QString replyFault(const QNetworkReply &reply, qint64 received, ReplyUse use)
{
    if (reply.hasRawHeader("Content-Length")) {
        // Headers given more than once come joined by ", ".
        qint64 length = -1;
        for (const QByteArray &value : reply.rawHeader("Content-Length").split(',')) {
            const QByteArray digits = value.trimmed();
            bool number = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
            const qint64 n = number ? digits.toLongLong(&number) : -1;
            if (!number)
                return QStringLiteral("The reply's Content-Length is not a number");
            if (length >= 0 && n != length)
                return QStringLiteral("The reply's Content-Length headers disagree");
            length = n;
        }
        if (received < length && reply.rawHeader("Content-Encoding").isEmpty())
            return QStringLiteral("The connection closed before the whole reply arrived");
    }
    if (use == ReplyUse::File && received == 0)
        return QStringLiteral("The reply has no body");
    return QString();
}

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

// Runs one GET, or takes over the prefetched one for it. A file's body goes to sink piece by piece
// as it arrives; a page's stays in the reply, and the sink takes it in one piece at the end (no copy
// per piece), or at once when it passes kMaxPageBytes (the sink then refuses it). The sink ends
// the transfer by returning false. waitOnce is how the caller waits.
HttpResult runGet(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs,
                  const std::function<bool(const QByteArray &)> &sink, ReplyUse use, void (*waitOnce)(),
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
    if (use == ReplyUse::File)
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
        if (use == ReplyUse::File || reply->bytesAvailable() > kMaxPageBytes)
            take();
    });
    QObject::connect(reply, &QNetworkReply::finished, &guard, [&] { finished = true; });
    // A prefetched transfer may have answered, sent a page too long or ended before it was taken.
    if (prefetchedReply) {
        answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || reply->bytesAvailable() > 0;
        if (use == ReplyUse::File || reply->bytesAvailable() > kMaxPageBytes)
            take();
        finished = reply->isFinished();
    }

    if (!sharedDeadline().isForever()) {
        QTimer::singleShot(std::max<qint64>(0, sharedDeadline().remainingTime()), &guard, [&] {
            if (reply->isRunning())
                reply->abort();
        });
    }
    while (!finished) {
        // The program is ending: the transfer stops now, and nothing more is waited for.
        if (vb::endRequested()) {
            if (reply->isRunning())
                reply->abort();
            break;
        }
        waitOnce();
    }

    if (reply->isOpen())
        take();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.status = status.isValid() ? status.toInt() : 0;
    if (result.status != 0)
        answered = true;
    const QNetworkReply::NetworkError error = reply->error();
    const QString fault = error == QNetworkReply::NoError && finished ? replyFault(*reply, received, use) : QString();
    result.errorText = fault.isEmpty() ? reply->errorString() : fault;
    const bool whole = error == QNetworkReply::NoError && finished && fault.isEmpty();
    reply->deleteLater();

    if (result.status != 0 && (result.status < 200 || result.status > 299))
        result.outcome = HttpOutcome::HttpError;
    else if (whole)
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
    }, ReplyUse::Page, &vb::serveEventLoopWaiting, takePrefetched(url, userAgent, transferTimeoutMs));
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
    // Unbuffered, so the first write that fails shows at once.
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        HttpResult r;
        r.outcome = HttpOutcome::Broken;
        r.errorText = file.errorString();
        return r;
    }
    qint64 received = 0;
    bool tooLong = false;
    bool writeFailed = false;
    HttpResult r = runGet(url, userAgent, transferTimeoutMs, [&](const QByteArray &piece) {
        received += piece.size();
        tooLong = tooLong || (maxBytes >= 0 && received > maxBytes);
        writeFailed = writeFailed || (!tooLong && !piece.isEmpty() && file.write(piece) != piece.size());
        return !tooLong && !writeFailed;
    }, ReplyUse::File, &vb::serveEventLoopWaitingNoInput);
    if (tooLong || writeFailed) {
        file.cancelWriting();
        r.outcome = HttpOutcome::Broken;
        r.errorText = tooLong ? QStringLiteral("The file is longer than %1 bytes").arg(maxBytes) : file.errorString();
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
