#include "platform/UrlDownload.h"

#include "platform/Http.h"
#include "platform/SaveTarget.h"
#include "platform/WebAddress.h"
#include "runtime/EventLoop.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <limits>

namespace platform {

using namespace urlmon;

bool UrlBinding::Abort()
{
    if (m_ended || m_aborted)
        return false;
    m_aborted = true;
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
    return true;
}

namespace {

uint32_t asUlong(qint64 n)
{
    return uint32_t(qBound<qint64>(0, n, std::numeric_limits<uint32_t>::max()));
}

int32_t httpStatusCode(int status)
{
    switch (status) {
    case 404:
    case 410:
        return INET_E_OBJECT_NOT_FOUND;
    case 401:
    case 407:
        return INET_E_AUTHENTICATION_REQUIRED;
    default:
        return INET_E_DOWNLOAD_FAILURE;
    }
}

int32_t networkErrorCode(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return INET_E_CANNOT_CONNECT;
    case QNetworkReply::HostNotFoundError:
        return INET_E_RESOURCE_NOT_FOUND;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer timeout; our own abort is told apart
        return INET_E_CONNECTION_TIMEOUT;
    case QNetworkReply::SslHandshakeFailedError:
        return INET_E_SECURITY_PROBLEM;
    case QNetworkReply::ProtocolUnknownError:
        return INET_E_UNKNOWN_PROTOCOL;
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return INET_E_REDIRECT_FAILED;
    default:
        return INET_E_DOWNLOAD_FAILURE;
    }
}

// Runs the transfer between the start and stop callbacks; gives the code and the error text.
int32_t transfer(const QUrl &url, QSaveFile &file, UrlBinding &binding, QPointer<QNetworkReply> &replySlot,
                 BindStatusCallback &callback, const QByteArray &userAgent, int transferTimeoutMs, QString &errorText)
{
    // Only web addresses are fetched. Anything else is an address of a protocol this service does
    // not speak, or no address at all.
    if (!isWebAddress(url))
        return url.isValid() && !url.scheme().isEmpty() ? INET_E_UNKNOWN_PROTOCOL : INET_E_INVALID_URL;
    // A host left at its ".invalid" default is never asked.
    if (isUnsetHost(url)) {
        errorText = QStringLiteral("The host is not set");
        return INET_E_CANNOT_CONNECT;
    }
    // The file's own failures are told to the callback, which may log them: the result code says
    // only that the download failed.
    auto fileFailure = [&](const QString &reason) {
        errorText = reason;
        callback.OnFileFailure(reason);
        return INET_E_DOWNLOAD_FAILURE;
    };
    if (const QString refused = refusedSaveTarget(file.fileName()); !refused.isEmpty())
        return fileFailure(refused);
    // Unbuffered, so the first write that fails shows at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileFailure(file.errorString());

    QNetworkReply *reply = networkManager().get(httpRequest(url, userAgent, transferTimeoutMs));
    reply->setReadBufferSize(kDownloadBufferBytes);
    replySlot = reply;
    int status = 0;
    bool finished = false;
    bool writeFailed = false;
    bool ended = false;
    bool progressDue = false;
    qint64 received = 0;
    QObject guard; // ends every connection below when this call returns
    auto take = [&] {
        const QByteArray piece = reply->readAll();
        // The body of an error reply is not the file.
        if (piece.isEmpty() || status < 200 || status > 299 || writeFailed)
            return;
        received += piece.size();
        progressDue = true;
        // The first write that fails ends the transfer.
        if (file.write(piece) != piece.size()) {
            writeFailed = true;
            if (reply->isRunning())
                reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &guard, [&] {
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    });
    QObject::connect(reply, &QIODevice::readyRead, &guard, take);
    QObject::connect(reply, &QNetworkReply::finished, &guard, [&] { finished = true; });

    const qint64 unknown = 0;
    auto total = [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : unknown;
    };
    callback.OnProgress(0, 0, BINDSTATUS_CONNECTING, url.toString());
    // The callbacks run here, outside the reply's own signals, so they may serve the event loop
    // and abort the transfer.
    if (!sharedDeadline().isForever()) {
        QTimer::singleShot(std::max<qint64>(0, sharedDeadline().remainingTime()), &guard, [&] {
            if (reply->isRunning())
                reply->abort();
        });
    }
    while (!finished) {
        // The program is ending: the transfer stops now, and nothing more is waited for.
        if (vb::endRequested()) {
            ended = true;
            if (reply->isRunning())
                reply->abort();
            break;
        }
        vb::serveEventLoopWaiting();
        if (progressDue && !finished) {
            progressDue = false;
            callback.OnProgress(asUlong(received), asUlong(total()), BINDSTATUS_DOWNLOADINGDATA, url.toString());
        }
    }
    if (reply->isOpen())
        take();
    const QNetworkReply::NetworkError error = reply->error();
    errorText = reply->errorString();
    const qint64 announced = total();
    const QString fault = error == QNetworkReply::NoError && finished ? replyFault(*reply, received, ReplyUse::File) : QString();
    reply->deleteLater();

    if (binding.wasAborted() || ended)
        return E_ABORT;
    if (writeFailed)
        return fileFailure(file.errorString());
    if (status != 0 && (status < 200 || status > 299))
        return httpStatusCode(status);
    if (error != QNetworkReply::NoError)
        return networkErrorCode(error);
    if (!fault.isEmpty()) {
        errorText = fault;
        return INET_E_DOWNLOAD_FAILURE;
    }
    if (!file.commit())
        return fileFailure(file.errorString());
    // An unknown total stays unknown (0) to the end.
    callback.OnProgress(asUlong(received), asUlong(announced > 0 ? qMax(received, announced) : unknown), BINDSTATUS_ENDDOWNLOADDATA,
                        url.toString());
    return S_OK;
}

} // namespace

int32_t urlDownloadToFile(const QString &address, const QString &file, BindStatusCallback &callback,
                          const QByteArray &userAgent, int transferTimeoutMs)
{
    UrlBinding binding;
    QSaveFile target(file);
    callback.GetBindInfo();
    callback.OnStartBinding(&binding);
    callback.GetPriority();
    QString errorText;
    int32_t result = E_ABORT;
    if (!binding.m_aborted)
        result = transfer(QUrl(address), target, binding, binding.m_reply, callback, userAgent, transferTimeoutMs, errorText);
    if (result != S_OK && target.isOpen())
        target.cancelWriting();
    binding.m_ended = true;
    callback.OnStopBinding(result, errorText);
    return result;
}

} // namespace platform
