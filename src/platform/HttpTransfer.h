#pragma once
// One HTTP GET on libcurl, run by Qt's event loop on the GUI thread: curl's multi interface watches
// its sockets through QSocketNotifiers and its timeouts through a QTimer, so a transfer moves on
// whenever the event loop is served and the program stays on one thread. curl checks the framing
// of HTTP/1.1 (chunk sizes, Content-Length), so a body that arrived cut short or malformed is a
// failed transfer, never a whole one.
//
// The transfer never serves the event loop and never calls back into the program while curl runs:
// its body goes to a memory buffer or to a sink that must not serve the event loop either. Callers
// wait by serving the event loop and look at isFinished().
//
// Redirects (301, 302, 303, 305, 307, 308 with a Location) are followed, at most 50, to web
// addresses only and never from https to http; each hop is a request of its own, its address asked
// as a browser asks it (platform::requestAddress: a space, a control byte or a byte past ASCII
// percent-encoded, the rest as the server wrote it) and checked as it is asked. Nothing is cached;
// no compression is asked for and nothing is decoded, neither a content coding nor a transfer
// coding (Accept-Encoding: identity): a reply that names one anyway gives its bytes as they came,
// and platform::replyFault refuses it. A transfer whose connection brings no byte for its no-data
// timeout, or is still running when its deadline passes, ends as timed out.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace platform {

class HttpTransfer final : public QObject {
public:
    enum class End {
        Running,
        Complete,  // curl received the whole reply
        Failed,    // curl reported a failure (see curlCode and errorText), or the sink refused a piece
        TimedOut,  // nothing arrived for the no-data timeout, or the deadline passed
        Aborted,   // abort() was called
    };
    // A piece of the body; false ends the transfer (Failed, sinkRefused()).
    using Sink = std::function<bool(const char *data, qint64 size)>;

    HttpTransfer(const QUrl &url, const QByteArray &userAgent, int noDataTimeoutMs);
    ~HttpTransfer() override; // a running transfer is stopped

    // Where the body goes, set before start(): held in memory up to limit bytes (the transfer
    // ends, Failed and overLimit(), once more arrives), or given to sink piece by piece. A reply
    // that is a redirect being followed gives no body.
    void holdBody(qint64 limit);
    void setSink(Sink sink);
    void setDeadline(QDeadlineTimer deadline);
    void start();
    // Ends a running transfer now.
    void abort();

    bool isFinished() const { return m_end != End::Running; }
    End end() const { return m_end; }
    bool answered() const { return m_answered; } // a status line of a reply arrived
    int status() const { return m_status; }      // the last reply's status, 0 before one arrived
    // The last reply's header values of that name (case-insensitive), in their order. A field
    // folded over several lines (each line after the first starting with a space or a tab) is one
    // value, its lines joined by a space; the fields after a chunked body (its trailer) are none.
    QList<QByteArray> headerValues(const QByteArray &name) const;
    qint64 bodyBytes() const { return m_bodyBytes; } // the body's bytes taken so far
    const QByteArray &heldBody() const { return m_held; }
    bool overLimit() const { return m_overLimit; }
    bool sinkRefused() const { return m_sinkRefused; }
    int curlCode() const { return m_curlCode; } // CURLcode, 0 while running and when complete
    bool redirectRefused() const { return m_redirectRefused; }
    QString errorText() const { return m_errorText; }
    QUrl url() const { return m_url; }

    // The transfers alive now, oldest first (tests look at them).
    static QList<HttpTransfer *> alive();

private:
    friend struct CurlCallbacks;
    void finish(End end, int curlCode, const QString &errorText);
    void onDone(int curlCode);    // curl ended the transfer with this code
    void onHeaderLine(const char *line, size_t size);
    size_t onBody(const char *data, size_t size);
    void noteActivity();
    void armWatchdog();
    void onWatchdog();
    void detach();
    void configure();

    void *m_easy = nullptr;
    bool m_attached = false;
    QUrl m_url;
    QByteArray m_address; // the address asked: as given, or a redirect's Location as a browser asks it
    QByteArray m_userAgent;
    int m_noDataTimeoutMs;
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
    QElapsedTimer m_sinceActivity;
    QTimer m_watchdog;
    End m_end = End::Running;
    bool m_answered = false;
    int m_status = 0;
    bool m_headersEnded = false; // the blank line after the last reply's header has arrived
    bool m_foldable = false;     // the last header line was a field, which a folded line goes on with
    bool m_redirecting = false;
    int m_redirects = 0;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    qint64 m_holdLimit = -1;
    QByteArray m_held;
    Sink m_sink;
    qint64 m_bodyBytes = 0;
    bool m_overLimit = false;
    bool m_sinkRefused = false;
    bool m_redirectRefused = false;
    int m_curlCode = 0;
    QString m_errorText;
    char m_errorBuffer[256] = {};
};

} // namespace platform
