/*
 * Serves canned HTTP replies from a worker thread while the test thread configures the server.
 * Routes, held targets, stored sends and the request log live in FixtureHttpServer behind one
 * mutex that both threads take. FixtureWorker owns the listening socket and wraps each accepted
 * socket in a FixtureConnection. That connection parses requests, logs them, looks up the route
 * and writes the reply. A reply to a held target, or the rest of one cut by holdAfterBytes, waits
 * as a stored closure until release queues it back onto the worker thread.
 */
#include "FixtureHttpServer.h"

#include <QMetaObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

// Returns the first header whose name matches regardless of case; a missing header and an empty
// value both give an empty array.
QByteArray FixtureRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

namespace {
// Any status not listed goes out with the phrase "Status", e.g. 418 as "HTTP/1.1 418 Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
} // namespace

// One connection: reads a request, answers it as its route says, keeps the connection for more.
class FixtureConnection : public QObject {
public:
    // The connection is a child of its socket, and the socket deletes itself after disconnecting,
    // so both go together.
    FixtureConnection(QTcpSocket *socket, FixtureHttpServer *owner) : QObject(socket), m_socket(socket), m_owner(owner)
    {
        // Small pieces (a dripped body, a short reply) leave at once instead of being batched.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this, [this] { onData(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void onData()
    {
        // Requests are taken from the buffer one at a time while no reply is in progress; a
        // pipelined request waits there until finish clears m_busy.
        m_buffer += m_socket->readAll();
        while (!m_busy) {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            FixtureRequest req;
            const QList<QByteArray> lines = m_buffer.left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.method = first.value(0);
            req.target = first.value(1);
            // The body length comes only from Content-Length. It is 0 when that header is absent
            // or not a number, and the last one wins when there are several. Lines are split on LF
            // and trimmed, which drops the CR.
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray l = lines[i].trimmed();
                const qsizetype colon = l.indexOf(':');
                if (colon <= 0)
                    continue;
                req.headers.append({l.left(colon).trimmed(), l.mid(colon + 1).trimmed()});
                if (l.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
                    length = l.mid(colon + 1).trimmed().toLongLong();
            }
            // With the head ending at index 100 and Content-Length 5, the request is complete once
            // the buffer holds 109 bytes.
            if (m_buffer.size() < end + 4 + length)
                return;
            req.body = m_buffer.mid(end + 4, length);
            m_buffer.remove(0, end + 4 + length);
            // The request is logged before it is answered, so a held reply still shows in
            // requests().
            m_owner->logRequest(req);
            answer(req.target, m_owner->responseFor(req.target));
        }
    }

    void answer(const QByteArray &target, const FixtureResponse &r)
    {
        m_busy = true;
        auto send = [this, target, r] {
            if (!r.raw.isEmpty()) {
                // The rest is parked before any of the first part is written, so a release that
                // follows the first bytes finds it. The rest is written and the connection closed
                // at release.
                if (r.holdAfterBytes >= 0) {
                    // The first bytes now (dripped when asked), the rest and the close at the release.
                    m_owner->park(target, [guard = QPointer<FixtureConnection>(this), rest = r.raw.mid(r.holdAfterBytes)] {
                        if (!guard)
                            return;
                        guard->m_socket->write(rest);
                        guard->finish(true);
                    });
                    const QByteArray first = r.raw.left(r.holdAfterBytes);
                    if (r.dripBytes > 0)
                        drip(first, 0, r.dripBytes, r.dripIntervalMs, false);
                    else
                        m_socket->write(first);
                    return;
                }
                if (r.dripBytes > 0) {
                    drip(r.raw, 0, r.dripBytes, r.dripIntervalMs, true);
                    return;
                }
                m_socket->write(r.raw);
                finish(true);
                return;
            }
            // Without a length, the head says Connection: close and the body ends at the close.
            // Otherwise Content-Length is the body's full size, even when less of it is sent.
            QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reasonPhrase(r.status) + "\r\n";
            if (r.noLength)
                head += "Connection: close\r\n";
            else
                head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
            bool hasType = false;
            for (const auto &h : r.headers) {
                head += h.first + ": " + h.second + "\r\n";
                hasType = hasType || h.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
            }
            // Content-Type: text/html is added unless an extra header names a content type, in any
            // case.
            if (!hasType)
                head += "Content-Type: text/html\r\n";
            head += "\r\n";
            // Each reply (or its first piece) goes out in one write: a head and a body written
            // apart would wait on the client's delayed acknowledgement.
            if (r.closeAfterBodyBytes >= 0) {
                // For a 1000-byte body with closeAfterBodyBytes 100, the head promises 1000 bytes
                // and 100 follow. 50 ms later the socket is aborted rather than closed in order,
                // and m_busy stays set.
                m_socket->write(head + r.body.left(r.closeAfterBodyBytes));
                m_socket->flush();
                QTimer::singleShot(50, m_socket, [s = m_socket] { s->abort(); });
                return;
            }
            if (r.holdAfterBytes >= 0) {
                // The first part now, the rest once the test releases the target. The rest is
                // parked before the first part goes out: a client that acts on the first part may
                // release at once, and that release must find it. (A release posts the sending to
                // this thread, so the rest cannot overtake the first part.)
                m_owner->park(target, [guard = QPointer<FixtureConnection>(this), r] {
                    if (guard)
                        guard->sendBody(r, r.body.mid(r.holdAfterBytes));
                });
                m_socket->write(head + r.body.left(r.holdAfterBytes));
                m_socket->flush();
                return;
            }
            sendBody(r, r.body, head);
        };
        // The delay counts from when the reply is let go, so a held reply waits for release and
        // then delayMs more.
        const auto sendInTime = [this, r, send] {
            if (r.delayMs > 0)
                QTimer::singleShot(r.delayMs, this, send);
            else
                send();
        };
        // A connection the client dropped meanwhile sends nothing at the release.
        if (!m_owner->holdBack(target, [guard = QPointer<FixtureConnection>(this), sendInTime] {
                // The stored closure sends only if the connection still exists. When holdBack
                // returns false the target is not held, and the reply goes out at once below.
                if (guard)
                    sendInTime();
            }))
            sendInTime();
    }

    // The body (after the head, when there is one to send) as the response says: at once or dripped.
    void sendBody(const FixtureResponse &r, const QByteArray &body, const QByteArray &head = QByteArray())
    {
        // A dripped body sends the head alone, then the pieces. The connection closes at the end
        // only for a reply without a length; otherwise it stays open for the next request.
        if (r.dripBytes > 0) {
            if (!head.isEmpty())
                m_socket->write(head);
            drip(body, 0, r.dripBytes, r.dripIntervalMs, r.noLength);
            return;
        }
        m_socket->write(head + body);
        finish(r.noLength);
    }

    // Writes and flushes one piece, then schedules the next on a timer owned by this connection,
    // so dripping stops if the connection is destroyed. For example, a 10-byte body in 4-byte
    // pieces goes out as 4, 4 and 2 bytes, and then finish runs.
    void drip(const QByteArray &body, qsizetype from, int piece, int interval, bool closeAtEnd)
    {
        m_socket->write(body.mid(from, piece));
        m_socket->flush();
        if (from + piece < body.size()) {
            QTimer::singleShot(interval, this, [=, this] { drip(body, from + piece, piece, interval, closeAtEnd); });
            return;
        }
        finish(closeAtEnd);
    }

    void finish(bool closeAtEnd)
    {
        if (closeAtEnd) {
            m_socket->disconnectFromHost();
            return;
        }
        // The whole reply is out: a request that arrived on this connection meanwhile is next.
        m_busy = false;
        // Bytes already read raise no new readyRead, so onData is called again from the event loop
        // to take the next buffered request.
        if (!m_buffer.isEmpty())
            QTimer::singleShot(0, this, [this] { onData(); });
    }

    QTcpSocket *m_socket;
    FixtureHttpServer *m_owner;
    QByteArray m_buffer;
    bool m_busy = false;
};

class FixtureWorker : public QObject {
public:
    explicit FixtureWorker(FixtureHttpServer *owner) : m_owner(owner) {}

    // Runs on the worker thread. Port 0 lets the system pick a free port, and 0 comes back when
    // listening fails.
    quint16 listen(const QHostAddress &address)
    {
        m_server = new QTcpServer(this);
        if (!m_server->listen(address, 0))
            return 0;
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            // The loop gives a connection object to every socket queued since the last signal.
            while (QTcpSocket *s = m_server->nextPendingConnection())
                new FixtureConnection(s, m_owner);
        });
        return m_server->serverPort();
    }

private:
    FixtureHttpServer *m_owner;
    QTcpServer *m_server = nullptr;
};

FixtureHttpServer::FixtureHttpServer(const QHostAddress &address) : m_address(address)
{
    // The worker moves to the server thread and is deleted when that thread finishes. listen runs
    // there through a blocking queued call, so m_port is set before the constructor returns.
    m_worker = new FixtureWorker(this);
    m_worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    QMetaObject::invokeMethod(m_worker, [this] { m_port = m_worker->listen(m_address); }, Qt::BlockingQueuedConnection);
}

FixtureHttpServer::~FixtureHttpServer()
{
    // Ends the worker thread's event loop and waits for it before the mutex and tables the
    // connections use are destroyed.
    m_thread.quit();
    m_thread.wait();
}

QString FixtureHttpServer::baseUrl() const { return QStringLiteral("http://%1:%2").arg(m_address.toString()).arg(m_port); }

void FixtureHttpServer::route(const QByteArray &target, const FixtureResponse &response)
{
    QMutexLocker lock(&m_mutex);
    m_routes[target] = response;
}

void FixtureHttpServer::clearRoutes()
{
    QMutexLocker lock(&m_mutex);
    m_routes.clear();
}

FixtureResponse FixtureHttpServer::responseFor(const QByteArray &target) const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy of the route taken under the lock; an unknown target gets a 404 with body
    // "Not Found".
    const auto it = m_routes.find(target);
    if (it != m_routes.end())
        return it->second;
    return FixtureResponse::withStatus(404, "Not Found");
}

void FixtureHttpServer::logRequest(const FixtureRequest &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
}

QList<FixtureRequest> FixtureHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

bool FixtureHttpServer::holdBack(const QByteArray &target, std::function<void()> send)
{
    QMutexLocker lock(&m_mutex);
    // Only a held target stores the send; on false the caller sends at once.
    if (!m_held.count(target))
        return false;
    m_heldReplies.emplace_back(target, std::move(send));
    return true;
}

void FixtureHttpServer::park(const QByteArray &target, std::function<void()> sendRest)
{
    QMutexLocker lock(&m_mutex);
    // Unlike holdBack, this stores the closure whether or not the target is held.
    m_heldReplies.emplace_back(target, std::move(sendRest));
}

void FixtureHttpServer::hold(const QByteArray &target)
{
    QMutexLocker lock(&m_mutex);
    m_held.insert(target);
}

void FixtureHttpServer::release(const QByteArray &target)
{
    // Matching closures are moved out under the lock and run after it is released, in the order
    // they were stored. The target also stops being held, so later requests are answered at once.
    std::vector<std::function<void()>> replies;
    {
        QMutexLocker lock(&m_mutex);
        m_held.erase(target);
        for (auto it = m_heldReplies.begin(); it != m_heldReplies.end();) {
            if (it->first == target) {
                replies.push_back(std::move(it->second));
                it = m_heldReplies.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The connections live on the worker thread: they send from there.
    QMetaObject::invokeMethod(m_worker, [replies = std::move(replies)] {
        // Running in stored order keeps a connection's deferred pieces in sequence.
        for (const auto &send : replies)
            send();
    }, Qt::QueuedConnection);
}

int FixtureHttpServer::requestCount(const QByteArray &target) const
{
    QMutexLocker lock(&m_mutex);
    return int(std::count_if(m_requests.cbegin(), m_requests.cend(), [&](const FixtureRequest &r) { return r.target == target; }));
}

void FixtureHttpServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

quint16 FixtureHttpServer::closedPort()
{
    // Binds a loopback port the system picks and closes it again, so a connection to it is
    // normally refused.
    QTcpServer probe;
    probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
