#include "platform/UrlDownload.h"

#include "platform/Http.h"
#include "platform/HttpTransfer.h"
#include "platform/SaveTarget.h"
#include "platform/WebAddress.h"
#include "runtime/EventLoop.h"

#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>
#include <limits>

namespace platform {

using namespace urlmon;

bool UrlBinding::Abort()
{
    if (m_ended || m_aborted)
        return false;
    m_aborted = true;
    if (m_transfer)
        m_transfer->abort();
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

// The result code of a transfer that curl ended with this code.
int32_t curlErrorCode(int code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return INET_E_CANNOT_CONNECT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return INET_E_RESOURCE_NOT_FOUND;
    case CURLE_OPERATION_TIMEDOUT:
        return INET_E_CONNECTION_TIMEOUT;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return INET_E_SECURITY_PROBLEM;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return INET_E_UNKNOWN_PROTOCOL;
    case CURLE_TOO_MANY_REDIRECTS:
        return INET_E_REDIRECT_FAILED;
    default:
        return INET_E_DOWNLOAD_FAILURE;
    }
}

// The length the reply announces for its body, 0 when unknown.
qint64 announcedLength(const HttpTransfer &transfer)
{
    const QList<QByteArray> lengths = transfer.headerValues("Content-Length");
    if (lengths.size() != 1)
        return 0;
    bool ok = false;
    const qint64 n = lengths.first().trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// Runs the transfer between the start and stop callbacks; gives the code and the error text.
int32_t transfer(const QUrl &url, QSaveFile &file, UrlBinding &binding, HttpTransfer *&transferSlot,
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

    HttpTransfer transfer(url, userAgent, transferTimeoutMs);
    bool writeFailed = false;
    QString writeError;
    bool ended = false;
    bool progressDue = false;
    qint64 received = 0;
    transfer.setSink([&](const char *data, qint64 size) {
        // The body of an error reply is not the file.
        if (transfer.status() < 200 || transfer.status() > 299)
            return true;
        received += size;
        progressDue = true;
        // The first write that fails ends the transfer.
        if (!writePiece(file, data, size)) {
            writeFailed = true;
            writeError = file.errorString();
            return false;
        }
        return true;
    });
    transfer.setDeadline(sharedDeadline());
    transfer.start();
    transferSlot = &transfer;
    struct ClearSlot {
        HttpTransfer *&slot;
        ~ClearSlot() { slot = nullptr; }
    } clearSlot{transferSlot};

    callback.OnProgress(0, 0, BINDSTATUS_CONNECTING, url.toString());
    // The callbacks run here, outside the transfer's own, so they may serve the event loop and
    // abort the transfer.
    while (!transfer.isFinished()) {
        // The program is ending: the transfer stops now, and nothing more is waited for.
        if (vb::endRequested()) {
            ended = true;
            transfer.abort();
            break;
        }
        vb::serveEventLoopWaiting();
        if (progressDue && !transfer.isFinished()) {
            progressDue = false;
            callback.OnProgress(asUlong(received), asUlong(announcedLength(transfer)), BINDSTATUS_DOWNLOADINGDATA, url.toString());
        }
    }
    const int status = transfer.status();
    errorText = transfer.errorText();
    // Data that arrived with the transfer's end, in one piece, is told before a failure is: a
    // transfer that broke off still reports what it had received.
    if (progressDue && !ended && !binding.wasAborted() && transfer.end() != HttpTransfer::End::Complete)
        callback.OnProgress(asUlong(received), asUlong(announcedLength(transfer)), BINDSTATUS_DOWNLOADINGDATA, url.toString());

    if (binding.wasAborted() || ended)
        return E_ABORT;
    if (writeFailed)
        return fileFailure(writeError);
    if (transfer.redirectRefused())
        return INET_E_REDIRECT_FAILED;
    if (status != 0 && (status < 200 || status > 299))
        return httpStatusCode(status);
    if (transfer.end() == HttpTransfer::End::TimedOut)
        return INET_E_CONNECTION_TIMEOUT;
    if (transfer.end() != HttpTransfer::End::Complete)
        return curlErrorCode(transfer.curlCode());
    const QString fault = replyFault(transfer.headerValues("Content-Length"), transfer.headerValues("Content-Encoding"),
                                     transfer.headerValues("Transfer-Encoding"), received, ReplyUse::File);
    if (!fault.isEmpty()) {
        errorText = fault;
        return INET_E_DOWNLOAD_FAILURE;
    }
    if (!file.commit())
        return fileFailure(file.errorString());
    // An unknown total stays unknown (0) to the end.
    const qint64 announced = announcedLength(transfer);
    callback.OnProgress(asUlong(received), asUlong(announced > 0 ? qMax(received, announced) : 0), BINDSTATUS_ENDDOWNLOADDATA,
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
        result = transfer(QUrl(address), target, binding, binding.m_transfer, callback, userAgent, transferTimeoutMs, errorText);
    if (result != S_OK && target.isOpen())
        target.cancelWriting();
    binding.m_ended = true;
    callback.OnStopBinding(result, errorText);
    return result;
}

} // namespace platform
