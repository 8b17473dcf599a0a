#pragma once
// The suite's own web server on loopback: exact bytes by path and query, status codes, headers,
// delays, bodies dripped in pieces, a connection closed mid-body, and a log of the requests.
// It runs on its own thread, so blocking calls of the program under test can reach it.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>
#include <QUrl>
#include <map>
#include <memory>

struct FixtureResponse {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers
    int delayMs = 0;             // wait before answering
    int dripBytes = 0;           // > 0: send the body in pieces of this size ...
    int dripIntervalMs = 0;      // ... this far apart
    int closeAfterBodyBytes = -1; // >= 0: send the full Content-Length, this much body, then close
    bool noLength = false;       // no Content-Length: the body ends when the connection closes

    static FixtureResponse ok(const QByteArray &body) { FixtureResponse r; r.body = body; return r; }
    static FixtureResponse withStatus(int code, const QByteArray &body) { FixtureResponse r; r.status = code; r.body = body; return r; }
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

    QList<FixtureRequest> requests() const;
    void clearRequests();

    // A port on this machine where nothing listens (connections are refused).
    static quint16 closedPort();

    // Used by the worker thread.
    FixtureResponse responseFor(const QByteArray &target) const;
    void logRequest(const FixtureRequest &request);

private:
    QHostAddress m_address;
    quint16 m_port = 0;
    QThread m_thread;
    FixtureWorker *m_worker = nullptr;
    mutable QMutex m_mutex;
    std::map<QByteArray, FixtureResponse> m_routes;
    QList<FixtureRequest> m_requests;
};
