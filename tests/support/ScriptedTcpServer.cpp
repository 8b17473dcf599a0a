#include "ScriptedTcpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace {
// The whole request's length once its header has arrived; -1 before.
qsizetype requestLength(const QByteArray &buffer)
{
    // For "GET / HTTP/1.1\r\n\r\n" the blank line starts at 14, and with no Content-Length the
    // result is 14 + 4 + 0 = 18, the whole buffer.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return -1;
    qsizetype length = 0;
    for (const QByteArray &line : buffer.left(end).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Names are trimmed and compared without case. A line starting with a colon is skipped.
        // When the header repeats, the last value wins.
        if (colon > 0 && line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    return end + 4 + length;
}

void resetConnection(QTcpSocket *socket)
{
    // Lingering on with a zero timeout makes the abort send a reset rather than an orderly close.
    const linger hard{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    socket->abort();
}
} // namespace

class ScriptedTcpConnection : public QObject {
public:
    // Parented to the socket, so it is deleted with it. The answer is copied here, so answer()
    // changed later affects only later connections.
    ScriptedTcpConnection(QTcpSocket *socket, ScriptedTcpServer *owner) : QObject(socket), m_socket(socket), m_owner(owner)
    {
        m_answer = owner->currentAnswer();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (m_answer.mode == ScriptedAnswer::Mode::CloseAtOnce) {
            // Returns before readyRead is connected, so nothing from this connection is read or
            // logged.
            socket->close();
            return;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this] { onData(); });
    }

private:
    void onData()
    {
        m_buffer += m_socket->readAll();
        const qsizetype length = requestLength(m_buffer);
        // m_done makes only the first whole request count. Further bytes on the same connection
        // are buffered but never logged or answered.
        if (m_done || length < 0 || m_buffer.size() < length)
            return;
        m_done = true;
        m_owner->logRequest(m_buffer.left(length));
        switch (m_answer.mode) {
        case ScriptedAnswer::Mode::Reset:
            resetConnection(m_socket);
            return;
        case ScriptedAnswer::Mode::NeverAnswer:
        case ScriptedAnswer::Mode::CloseAtOnce:
            return;
        case ScriptedAnswer::Mode::Reply:
            send(0);
            return;
        }
    }

    void send(qsizetype from)
    {
        // For 10 bytes in pieces of 4: bytes 0–3, 4–7, then 8–9, and then the close; with
        // pieceBytes 0 it is one write.
        const qsizetype piece = m_answer.pieceBytes > 0 ? m_answer.pieceBytes : m_answer.bytes.size();
        m_socket->write(m_answer.bytes.mid(from, piece));
        if (from + piece < m_answer.bytes.size()) {
            m_socket->flush();
            // The timer's context is this connection, so pieces still pending are dropped if the
            // socket goes first.
            QTimer::singleShot(2, this, [this, from, piece] { send(from + piece); });
            return;
        }
        m_socket->disconnectFromHost();
    }

    QTcpSocket *m_socket;
    ScriptedTcpServer *m_owner;
    ScriptedAnswer m_answer;
    QByteArray m_buffer;
    bool m_done = false;
};

class ScriptedTcpWorker : public QObject {
public:
    explicit ScriptedTcpWorker(ScriptedTcpServer *owner) : m_owner(owner) {}

    quint16 listen()
    {
        // Port 0 lets the system choose. A failed listen returns 0, which port() then reports.
        m_server = new QTcpServer(this);
        if (!m_server->listen(QHostAddress(QStringLiteral("127.0.0.1")), 0))
            return 0;
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server->nextPendingConnection()) {
                m_owner->countConnection();
                new ScriptedTcpConnection(s, m_owner);
            }
        });
        return m_server->serverPort();
    }

private:
    ScriptedTcpServer *m_owner;
    QTcpServer *m_server = nullptr;
};

ScriptedTcpServer::ScriptedTcpServer()
{
    m_worker = new ScriptedTcpWorker(this);
    m_worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    // Blocking, so m_port is set before the constructor returns.
    QMetaObject::invokeMethod(m_worker, [this] { m_port = m_worker->listen(); }, Qt::BlockingQueuedConnection);
}

ScriptedTcpServer::~ScriptedTcpServer()
{
    // Waiting for the thread keeps the worker from calling into this object's mutex and lists
    // after they are destroyed.
    m_thread.quit();
    m_thread.wait();
}

void ScriptedTcpServer::answer(const ScriptedAnswer &answer)
{
    QMutexLocker lock(&m_mutex);
    m_answer = answer;
}

ScriptedAnswer ScriptedTcpServer::currentAnswer() const
{
    QMutexLocker lock(&m_mutex);
    return m_answer;
}

int ScriptedTcpServer::connections() const
{
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

QList<QByteArray> ScriptedTcpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void ScriptedTcpServer::countConnection()
{
    QMutexLocker lock(&m_mutex);
    ++m_connections;
}

void ScriptedTcpServer::logRequest(const QByteArray &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
}
