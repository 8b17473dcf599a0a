#pragma once
// A loopback TCP server for programs that speak HTTP over their own socket: it reads each request
// whole (its header and Content-Length bytes of body), keeps the raw bytes, and then answers as
// scripted: a reply (at once or in small pieces) followed by its close, a close at once without
// reading, a reset, or no answer at all. It runs on its own thread.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>

struct ScriptedAnswer {
    enum class Mode {
        Reply,       // read the request, send bytes, close
        CloseAtOnce, // close as soon as the connection is accepted
        Reset,       // read the request, then reset the connection
        NeverAnswer, // read the request and keep the connection open without a word
    };
    Mode mode = Mode::Reply;
    QByteArray bytes;
    int pieceBytes = 0; // > 0: the reply goes out in pieces of this size, 2 ms apart

    static ScriptedAnswer reply(const QByteArray &bytes, int pieceBytes = 0) { return {Mode::Reply, bytes, pieceBytes}; }
    static ScriptedAnswer with(Mode mode) { return {mode, {}, 0}; }
};

class ScriptedTcpWorker;

class ScriptedTcpServer {
public:
    ScriptedTcpServer();
    ~ScriptedTcpServer();
    ScriptedTcpServer(const ScriptedTcpServer &) = delete;
    ScriptedTcpServer &operator=(const ScriptedTcpServer &) = delete;

    quint16 port() const { return m_port; }
    void answer(const ScriptedAnswer &answer);
    ScriptedAnswer currentAnswer() const;

    // Connections accepted so far, and the requests read whole (raw bytes), in order.
    int connections() const;
    QList<QByteArray> requests() const;

    // Used by the worker thread.
    void countConnection();
    void logRequest(const QByteArray &request);

private:
    quint16 m_port = 0;
    QThread m_thread;
    ScriptedTcpWorker *m_worker = nullptr;
    mutable QMutex m_mutex;
    ScriptedAnswer m_answer;
    int m_connections = 0;
    QList<QByteArray> m_requests;
};
