#pragma once
// The suite's own web server on loopback: exact bytes by path and query, status codes, headers,
// delays, replies held until the test releases them, bodies dripped in pieces, a connection closed
// mid-body, raw replies (any bytes, malformed ones too), and a log of the requests.
// It runs on its own thread, so blocking calls of the program under test can reach it.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

struct FixtureResponse {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers
    int delayMs = 0;             // wait before answering (only where the order of events does not hang on it)
    int dripBytes = 0;           // > 0: send the body in pieces of this size ...
    int dripIntervalMs = 0;      // ... this far apart
    int closeAfterBodyBytes = -1; // >= 0: send the full Content-Length, this much body, then close
    int holdAfterBytes = -1;     // >= 0: send this much body (of a raw reply: this many bytes), the rest at release(target)
    bool noLength = false;       // no Content-Length: the body ends when the connection closes
    QByteArray raw;              // not empty: these exact bytes are the whole reply (status line,
                                 // headers and body, as they stand), at once or dripped as above,
                                 // then the connection closes once they are all out

    static FixtureResponse ok(const QByteArray &body) { FixtureResponse r; r.body = body; return r; }
    static FixtureResponse withStatus(int code, const QByteArray &body) { FixtureResponse r; r.status = code; r.body = body; return r; }
    static FixtureResponse rawReply(const QByteArray &bytes) { FixtureResponse r; r.raw = bytes; return r; }
    static FixtureResponse redirect(const QByteArray &location)
    {
        FixtureResponse r;
        r.status = 302;
        r.headers.append({"Location", location});
        return r;
    }
};

struct FixtureRequest {
    QByteArray method;
    QByteArray target; // path and query exactly as sent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray &name) const;
};

class FixtureWorker;

class FixtureHttpServer {
public:
    // Listens on the address (any 127.x address reaches this machine) at a free port.
    explicit FixtureHttpServer(const QHostAddress &address = QHostAddress(QStringLiteral("127.0.0.1")));
    ~FixtureHttpServer();
    FixtureHttpServer(const FixtureHttpServer &) = delete;
    FixtureHttpServer &operator=(const FixtureHttpServer &) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT"
    QString baseUrl() const;
    QUrl url(const QString &target) const { return QUrl(baseUrl() + target); }

    // Answers requests for exactly this path and query. Unknown targets get 404 "Not Found".
    void route(const QByteArray &target, const FixtureResponse &response);
    void clearRoutes();

    // Replies to this target wait until release(target): where the order of events matters, the
    // test decides when the reply leaves, after it saw what it means to see.
    void hold(const QByteArray &target);
    // Sends the held replies of this target (and the rest of its replies held after their first
    // bytes) now, and answers its later requests at once.
    void release(const QByteArray &target);

    QList<FixtureRequest> requests() const;
    // How many requests for exactly this path and query arrived.
    int requestCount(const QByteArray &target) const;
    void clearRequests();

    // A port on this machine where nothing listens (connections are refused).
    static quint16 closedPort();

    // Used by the worker thread.
    FixtureResponse responseFor(const QByteArray &target) const;
    void logRequest(const FixtureRequest &request);
    // True when the target is held: send then runs on the worker thread at its release.
    bool holdBack(const QByteArray &target, std::function<void()> send);
    // sendRest runs on the worker thread at the target's release.
    void park(const QByteArray &target, std::function<void()> sendRest);

private:
    QHostAddress m_address;
    quint16 m_port = 0;
    QThread m_thread;
    FixtureWorker *m_worker = nullptr;
    mutable QMutex m_mutex;
    std::map<QByteArray, FixtureResponse> m_routes;
    std::set<QByteArray> m_held;
    std::vector<std::pair<QByteArray, std::function<void()>>> m_heldReplies;
    QList<FixtureRequest> m_requests;
};
