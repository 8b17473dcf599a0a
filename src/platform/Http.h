#pragma once
// HTTP for the program, blocking for the caller: the fetch serves the event loop while it waits
// (windows repaint, timers run); the download keeps user input queued while it waits. Transfers
// run on libcurl (platform/HttpTransfer.h), which checks the reply's framing: a body cut short or
// a malformed chunk fails the transfer. No compression is asked for; a reply encoded anyway (its
// content or its transfer) is refused. Redirects are followed, never from https to http, each hop
// asked as a browser asks it; a transfer that receives nothing for the timeout is abandoned.

#include <QByteArray>
#include <QList>
#include <QDeadlineTimer>
#include <QString>
#include <QUrl>

class QFileDevice;


namespace platform {

enum class HttpOutcome {
    Ok,            // a complete 2xx reply
    NoConnection,  // the host could not be reached; nothing was received
    HttpError,     // the server answered with a status that is not 2xx
    Broken,        // the transfer broke off (or stalled) after the server started answering
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::NoConnection;
    int status = 0;        // HTTP status, 0 when none arrived
    QByteArray body;       // what arrived of the body
    QString errorText;     // the transport's description, for the log
};

inline constexpr int kDefaultTransferTimeoutMs = 30000;

// A host of the reserved domain "invalid" never resolves: the program's stand-in for a web
// service the user has not set yet. Nothing is asked of it; a transfer fails at once with
// NoConnection, the browser shows an empty page.
bool isUnsetHost(const QUrl &url);
// The same for a bare host name (the sockets service resolves names, not addresses).
bool isUnsetHostName(const QString &host);

// A deadline that every waiting fetch and download shares, on top of its own no-data timeout: while
// one is set (the start-up sets one for its waits), a transfer still running when it passes ends as a
// transfer that received nothing for its timeout does. QDeadlineTimer::Forever (the default) clears it.
void setSharedDeadline(QDeadlineTimer deadline);
QDeadlineTimer sharedDeadline();

// The proxy every transfer goes through: none (the default), the system's (the environment's
// http_proxy, https_proxy and no_proxy, as the desktop sets them; the program asks for it), or the
// given address.
void useNoProxy();
void useSystemProxy();
void useProxy(const QUrl &proxy);

// What a reply is fetched for: a page, held whole in memory (an empty page is a page), or a file,
// written out piece by piece as it arrives (a file is never empty).
enum class ReplyUse { Page, File };

// Why a reply that the transport received whole still cannot be the whole body; empty when
// nothing says so. The one rule for every fetch and download, beside the framing libcurl checks:
// a reply is broken when it carries a Content-Encoding other than identity or a Transfer-Encoding
// that names any coding other than chunked (no compression is asked for and libcurl decodes none,
// so its bytes are not the page or file; the reason names the coding), when its Content-Length
// headers (every value of every such header) are not one number, when less arrived than they
// announce, and, for a file, when nothing arrived.
QString replyFault(const QList<QByteArray> &contentLengths, const QList<QByteArray> &contentEncodings,
                   const QList<QByteArray> &transferEncodings, qint64 received, ReplyUse use);

// A page fetch keeps at most this much of a reply: a longer reply is a broken transfer (ended as
// soon as it passes the limit), with what arrived up to the limit.
inline constexpr qint64 kMaxPageBytes = 16 * 1024 * 1024;

HttpResult httpGet(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs = kDefaultTransferTimeoutMs);

// Starts fetching a page now for an httpGet of the same address, user agent and timeout a little
// later: the start asks for its first pages before it builds its windows, so the transfers run
// meanwhile. The first such httpGet within keepMs takes the transfer over, running or finished,
// and gives exactly what it would have given fetching by itself; a page not asked for by then is
// dropped (while pages are shared, below, it is kept for every read instead, until the sharing
// ends). Nothing is asked of an unset host or an invalid address; a second prefetch of a page
// already on its way does nothing. While it waits, a transfer holds at most the page limit; one
// that would hold more ends there, as the fetch would.
void prefetch(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs = kDefaultTransferTimeoutMs,
              int keepMs = 10000);

// While one of these is alive (the start-up keeps one until it has handed over to its window), a
// page is asked for once: every httpGet of the same address, user agent and timeout shares the one
// transfer, prefetched or started by the first httpGet, waiting for it (also a read that comes
// while another still waits) or reading it once it ended, and each gets the same result, body and
// all. When the last one ends the pages are let go: a transfer nobody waits for any more ends.
class SharedPages {
public:
    SharedPages();
    ~SharedPages();
    SharedPages(const SharedPages &) = delete;
    SharedPages &operator=(const SharedPages &) = delete;
};

// Downloads into localPath through a temporary file that replaces localPath only when the whole
// body of a 2xx reply has arrived (libcurl and replyFault find nothing wrong with it); otherwise
// localPath is left as it was. Each piece goes to the file as it arrives (libcurl holds one piece
// of at most 16 KiB at a time, so a download costs the same memory whatever its size); the first
// write that fails ends the transfer at once. With maxBytes (0 or
// more), a body longer than that is a broken transfer, ended as soon as it passes the limit. A
// target that may not be saved (platform/SaveTarget.h) or opened is a broken transfer that asks
// nothing of the server.
// Writes a piece of a download whole; false, with the file's errorString() telling the device's
// own error, when the file takes less. A write the disk cuts short is tried again for the rest, so
// the error is the one the disk gives (a full disk, a size limit), not a count that fell short.
bool writePiece(QFileDevice &file, const char *data, qint64 size);

HttpResult downloadToFile(const QUrl &url, const QString &localPath, const QByteArray &userAgent,
                          int transferTimeoutMs = kDefaultTransferTimeoutMs, qint64 maxBytes = -1);

} // namespace platform
