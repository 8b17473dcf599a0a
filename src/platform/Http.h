#pragma once
// HTTP over Qt Network, blocking for the caller: the fetch serves the event loop while it waits
// (windows repaint, timers run); the download keeps user input queued while it waits.
// Redirects are followed; a transfer that receives nothing for the timeout is abandoned.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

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

// The program's one network access manager, and a GET request as every transfer makes it: the
// user agent, no cache, redirects followed unless they go from https to http, the timeout.
QNetworkAccessManager &networkManager();
QNetworkRequest httpRequest(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs);

// What a reply is fetched for: a page, held whole in memory (an empty page is a page), or a file,
// written out piece by piece as it arrives (a file is never empty).
enum class ReplyUse { Page, File };

// Why a reply whose transport ended without an error still cannot be whole; empty when nothing says
// so. The one rule for every fetch and download. Qt's HTTP layer believes the first of two
// Content-Length headers and reads that much, reads a chunked body whose first chunk size is no
// hex number of 64 bits as an empty body, and reports none of it; so a reply is broken when its
// Content-Length headers are not one number, when less arrived than they announce (a compressed
// body aside: its length is that of the compressed form), and, for a file, when nothing arrived.
QString replyFault(const QNetworkReply &reply, qint64 received, ReplyUse use);

// A page fetch keeps at most this much of a reply: a longer reply is a broken transfer (ended as
// soon as it passes the limit), with what arrived up to the limit.
inline constexpr qint64 kMaxPageBytes = 16 * 1024 * 1024;

HttpResult httpGet(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs = kDefaultTransferTimeoutMs);

// Starts fetching a page now for an httpGet of the same address, user agent and timeout a little
// later: the start asks for its first pages before it builds its windows, so the transfers run
// meanwhile. The first such httpGet within keepMs takes the transfer over, running or finished,
// and gives exactly what it would have given fetching by itself; a page not asked for by then is
// dropped. Nothing is asked of an unset host or an invalid address; a second prefetch of a page
// already on its way does nothing. While it waits, a reply holds at most one byte past the page
// limit.
void prefetch(const QUrl &url, const QByteArray &userAgent, int transferTimeoutMs = kDefaultTransferTimeoutMs,
              int keepMs = 10000);

// A download's reply holds at most this much of the body that its file has not taken yet: the
// transfer waits for the writer, so a download costs the same memory whatever its size.
inline constexpr qint64 kDownloadBufferBytes = 256 * 1024;

// Downloads into localPath through a temporary file that replaces localPath only when the whole
// body of a 2xx reply has arrived (replyFault finds nothing wrong with it); otherwise localPath is
// left as it was. Each piece goes to the file as it arrives, through a read buffer of
// kDownloadBufferBytes; the first write that fails ends the transfer at once. With maxBytes (0 or
// more), a body longer than that is a broken transfer, ended as soon as it passes the limit. A
// target that may not be saved (platform/SaveTarget.h) or opened is a broken transfer that asks
// nothing of the server.
HttpResult downloadToFile(const QUrl &url, const QString &localPath, const QByteArray &userAgent,
                          int transferTimeoutMs = kDefaultTransferTimeoutMs, qint64 maxBytes = -1);

} // namespace platform
