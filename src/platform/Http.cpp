#include "platform/Http.h"
#include "platform/HttpTransfer.h"
#include "platform/SaveTarget.h"
#include "platform/WebAddress.h"
#include "runtime/EventLoop.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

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
    QString name = host.toLower();
    // A name with its root's dot written out is the same name.
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name == QLatin1String("invalid") || name.endsWith(QLatin1String(".invalid"));
}

bool isUnsetHost(const QUrl &url) { return isUnsetHostName(url.host()); }

namespace {
// The first coding the headers name other than the one allowed; empty when none. A coding is
// taken whole, parameters and all, as libcurl takes it ("chunked;x" does not frame the body).
QByteArray otherCoding(const QList<QByteArray> &headers, const char *allowed)
{
    for (const QByteArray &header : headers) {
        for (const QByteArray &value : header.split(',')) {
            const QByteArray coding = value.trimmed();
            if (!coding.isEmpty() && coding.compare(allowed, Qt::CaseInsensitive) != 0)
                return coding;
        }
    }
    return QByteArray();
}
} // namespace

QString replyFault(const QList<QByteArray> &contentLengths, const QList<QByteArray> &contentEncodings,
                   const QList<QByteArray> &transferEncodings, qint64 received, ReplyUse use)
{
    // No coding was asked for: an encoded body is not the page or file itself, whether the
    // content or its transfer is encoded (only chunks frame the body as it is).
    QByteArray coding = otherCoding(contentEncodings, "identity");
    if (coding.isEmpty())
        coding = otherCoding(transferEncodings, "chunked");
    if (!coding.isEmpty())
        return QStringLiteral("The reply is encoded (%1), which was not asked for").arg(QString::fromLatin1(coding.left(40)));
    qint64 length = -1;
    for (const QByteArray &header : contentLengths) {
        // A header may also carry several values, joined by ", ".
        for (const QByteArray &value : header.split(',')) {
            const QByteArray digits = value.trimmed();
            bool number = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
            const qint64 n = number ? digits.toLongLong(&number) : -1;
            if (!number)
                return QStringLiteral("The reply's Content-Length is not a number");
            if (length >= 0 && n != length)
                return QStringLiteral("The reply's Content-Length headers disagree");
            length = n;
        }
    }
    if (received < length)
        return QStringLiteral("The connection closed before the whole reply arrived");
    if (use == ReplyUse::File && received == 0)
        return QStringLiteral("The reply has no body");
    return QString();
}

namespace {

// The pages fetched ahead of their httpGet (prefetch) and, while pages are shared, every page
// fetched, oldest first. A fetch that waits for a page holds its transfer too: a page let go while
// someone waits for it ends only once that wait is over.
struct KeptPage {
    QUrl url;
    QByteArray userAgent;
    int transferTimeoutMs;
    std::shared_ptr<HttpTransfer> transfer;
};

std::vector<KeptPage> &keptPages()
{
    static std::vector<KeptPage> pages;
    // Pages nobody asked for go with the application object. Qt runs the clean-up once and
    // forgets it, so it is asked again for the next application object once it has run.
    static bool letGoAtTheEnd = false;
    if (!letGoAtTheEnd) {
        letGoAtTheEnd = true;
        qAddPostRoutine([] {
            std::vector<KeptPage> gone;
            gone.swap(pages);
            letGoAtTheEnd = false;
        });
    }
    return pages;
}

// How many SharedPages are alive.
int &sharingScopes()
{
    static int scopes = 0;
    return scopes;
}

std::vector<KeptPage>::iterator findKept(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs)
{
    auto &pages = keptPages();
    return std::find_if(pages.begin(), pages.end(), [&](const KeptPage &page) {
        return page.url == url && page.userAgent == userAgent && page.transferTimeoutMs == transferTimeoutMs;
    });
}

// The transfer kept for exactly this request; nullptr when none. While pages are shared it stays
// kept for the next fetch; otherwise this fetch takes it over.
std::shared_ptr<HttpTransfer> keptTransfer(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs)
{
    const auto it = findKept(url, userAgent, transferTimeoutMs);
    if (it == keptPages().end())
        return nullptr;
    std::shared_ptr<HttpTransfer> transfer = it->transfer;
    if (sharingScopes() == 0)
        keptPages().erase(it);
    return transfer;
}

// A page's transfer, started now; it holds at most the page limit.
std::shared_ptr<HttpTransfer> startPage(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs)
{
    auto transfer = std::make_shared<HttpTransfer>(url, userAgent, transferTimeoutMs);
    transfer->holdBody(kMaxPageBytes);
    transfer->setDeadline(sharedDeadline());
    transfer->start();
    return transfer;
}

// Why nothing may be asked of this address; empty when it may.
QString refusedAddress(const QUrl &url)
{
    if (!isWebAddress(url))
        return QStringLiteral("Not an http or https address");
    if (isUnsetHost(url))
        return QStringLiteral("The host is not set");
    return QString();
}

// Waits for a started transfer (waitOnce is how the caller waits) and tells how it went. The
// program's end stops the wait at once.
HttpResult finishGet(HttpTransfer &transfer, ReplyUse use, void (*waitOnce)())
{
    transfer.setDeadline(sharedDeadline());
    while (!transfer.isFinished()) {
        // The program is ending: the transfer stops now, and nothing more is waited for.
        if (vb::endRequested()) {
            transfer.abort();
            break;
        }
        waitOnce();
    }
    HttpResult result;
    result.status = transfer.status();
    const bool complete = transfer.end() == HttpTransfer::End::Complete;
    const QString fault =
        complete ? replyFault(transfer.headerValues("Content-Length"), transfer.headerValues("Content-Encoding"),
                              transfer.headerValues("Transfer-Encoding"), transfer.bodyBytes(), use)
                 : QString();
    result.errorText = fault.isEmpty() ? transfer.errorText() : fault;
    if (result.status != 0 && (result.status < 200 || result.status > 299))
        result.outcome = HttpOutcome::HttpError;
    else if (complete && fault.isEmpty())
        result.outcome = HttpOutcome::Ok;
    else
        result.outcome = transfer.answered() ? HttpOutcome::Broken : HttpOutcome::NoConnection;
    return result;
}

} // namespace

HttpResult httpGet(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs)
{
    std::shared_ptr<HttpTransfer> transfer = keptTransfer(url, userAgent, transferTimeoutMs);
    if (!transfer) {
        if (const QString refused = refusedAddress(url); !refused.isEmpty()) {
            HttpResult r;
            r.errorText = refused;
            return r;
        }
        transfer = startPage(url, userAgent, transferTimeoutMs);
        if (sharingScopes() > 0)
            keptPages().push_back({url, userAgent, transferTimeoutMs, transfer});
    }
    HttpResult r = finishGet(*transfer, ReplyUse::Page, &vb::serveEventLoopWaiting);
    // A copy: the body of a shared page is every reader's.
    r.body = transfer->heldBody();
    if (transfer->overLimit()) {
        r.outcome = HttpOutcome::Broken;
        r.errorText = QStringLiteral("The reply is longer than %1 bytes").arg(kMaxPageBytes);
    }
    return r;
}

void prefetch(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs, int keepMs)
{
    if (!refusedAddress(url).isEmpty() || findKept(url, userAgent, transferTimeoutMs) != keptPages().end())
        return;
    const std::shared_ptr<HttpTransfer> transfer = startPage(url, userAgent, transferTimeoutMs);
    keptPages().push_back({url, userAgent, transferTimeoutMs, transfer});
    // A shared page is kept until the sharing ends.
    if (sharingScopes() > 0)
        return;
    QTimer::singleShot(keepMs, transfer.get(), [raw = transfer.get()] {
        auto &pages = keptPages();
        // Still there unless a fetch took it over (which then owns it).
        const auto it = std::find_if(pages.begin(), pages.end(), [raw](const KeptPage &page) { return page.transfer.get() == raw; });
        if (it != pages.end())
            pages.erase(it);
    });
}

SharedPages::SharedPages() { ++sharingScopes(); }

SharedPages::~SharedPages()
{
    if (--sharingScopes() == 0)
        keptPages().clear();
}

bool writePiece(QFileDevice &file, const char *data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const qint64 n = file.write(data + written, size - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

HttpResult downloadToFile(const QUrl &url, const QString &localPath, const QByteArray &userAgent, int transferTimeoutMs, qint64 maxBytes)
{
    HttpResult r;
    r.outcome = HttpOutcome::Broken;
    if (const QString refused = refusedSaveTarget(localPath); !refused.isEmpty()) {
        r.errorText = refused;
        return r;
    }
    // Unbuffered, so the first write that fails shows at once.
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        r.errorText = file.errorString();
        return r;
    }
    if (const QString refused = refusedAddress(url); !refused.isEmpty()) {
        file.cancelWriting();
        r.outcome = HttpOutcome::NoConnection;
        r.errorText = refused;
        return r;
    }
    HttpTransfer transfer(url, userAgent, transferTimeoutMs);
    qint64 received = 0;
    bool tooLong = false;
    bool writeFailed = false;
    QString writeError;
    transfer.setSink([&](const char *data, qint64 size) {
        // The body of an error reply is not the file.
        if (transfer.status() < 200 || transfer.status() > 299)
            return true;
        received += size;
        tooLong = maxBytes >= 0 && received > maxBytes;
        if (tooLong)
            return false;
        if (!writePiece(file, data, size)) {
            writeFailed = true;
            writeError = file.errorString(); // before cancelWriting puts its own text there
            return false;
        }
        return true;
    });
    transfer.start();
    r = finishGet(transfer, ReplyUse::File, &vb::serveEventLoopWaitingNoInput);
    if (tooLong || writeFailed) {
        file.cancelWriting();
        r.outcome = HttpOutcome::Broken;
        r.errorText = tooLong ? QStringLiteral("The file is longer than %1 bytes").arg(maxBytes) : writeError;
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
