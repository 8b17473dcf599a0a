/*
 * Provides loopback TCP helpers for driving a CSocket from the other end with plain POSIX calls.
 * RawListener binds to port 0 and reports the port the kernel chose. rawConnect, rawRead and
 * rawWrite act on a connected descriptor, and rawReset ends it with a reset. Every wait polls
 * non-blocking calls inside spinUntil, so Qt's event loop keeps the CSocket working between polls.
 * EventLog turns the CSocket's signals into ordered short texts that tests compare.
 */
#pragma once
// Loopback peers for the socket tests: a raw listening socket, raw connections, and a recorder of
// a CSocket's events. Every wait serves the event loop, so the socket layer runs meanwhile.

#include "utilities/CSocket.h"

#include <QStringList>
#include <QTest>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sockettest {

// Polls `done` while QTest::qWaitFor processes events. Returns whether `done` became true before
// `ms` ran out (30 s by default).
inline bool spinUntil(const std::function<bool()> &done, int ms = 30000) { return QTest::qWaitFor(done, ms); }

inline sockaddr_in loopback(quint16 port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Reads the descriptor's local address. After a bind to port 0 this is the port the kernel
// assigned.
inline quint16 portOf(int fd)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    return ntohs(a.sin_port);
}

// Adds O_NONBLOCK while keeping the descriptor's other flags.
inline void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// A TCP listener on 127.0.0.1 at a free port.
class RawListener {
public:
    RawListener()
    {
        // The listening socket is non-blocking, so each accept4 poll below returns at once when no
        // connection is waiting. The backlog is 8.
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const sockaddr_in a = loopback(0);
        ::bind(m_fd, reinterpret_cast<const sockaddr *>(&a), sizeof a);
        ::listen(m_fd, 8);
        m_port = portOf(m_fd);
    }
    ~RawListener() { ::close(m_fd); }
    RawListener(const RawListener &) = delete;
    RawListener &operator=(const RawListener &) = delete;

    quint16 port() const { return m_port; }
    // The next connection (non-blocking), or -1 when none came.
    int accept(int ms = 5000) const
    {
        int c = -1;
        // Each poll tries one accept4. The accepted descriptor is non-blocking, and the caller
        // must close it.
        spinUntil([&] { return (c = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0; }, ms);
        return c;
    }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// A non-blocking TCP connection to 127.0.0.1:port.
inline int rawConnect(quint16 port)
{
    // connect runs while the socket still blocks, so it returns only after the loopback handshake
    // finished or failed. Only then is the socket made non-blocking.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = loopback(port);
    ::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    setNonBlocking(fd);
    return fd;
}

// Reads until count bytes came or the peer closed (count < 0: until the peer closes).
inline QByteArray rawRead(int fd, qsizetype count, int ms = 5000, bool *closed = nullptr)
{
    QByteArray data;
    bool eof = false;
    spinUntil(
        [&] {
            char buffer[65536];
            for (;;) {
                // Drains all waiting bytes until recv reports EAGAIN. A return of 0, or any other
                // error, counts as the peer closing. The data can run past `count`, since whole
                // buffers are appended.
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0) {
                    data.append(buffer, n);
                    continue;
                }
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                    eof = true;
                break;
            }
            // With a negative count only a close ends the wait, so otherwise the call lasts until
            // `ms`.
            return eof || (count >= 0 && data.size() >= count);
        },
        ms);
    if (closed)
        *closed = eof;
    return data;
}

inline void rawWrite(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    spinUntil([&] {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the test. Partial sends advance `sent`, and the next poll sends the rest.
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            sent += n;
        return sent == bytes.size();
    });
}

// Closes with a reset instead of the normal close.
inline void rawReset(int fd)
{
    // Lingering with a zero timeout makes close send a reset and drop any unsent data.
    const linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(fd);
}

// The events a CSocket raised, in order, as short texts.
class EventLog {
public:
    // Every handler captures `this` and uses the socket as its context, so the log must outlive
    // any signal the socket still emits.
    explicit EventLog(CSocket *s)
    {
        QObject::connect(s, &CSocket::OnConnect, s, [this] { events << QStringLiteral("connect"); });
        QObject::connect(s, &CSocket::OnClose, s, [this] { events << QStringLiteral("close"); });
        QObject::connect(s, &CSocket::OnDataArrival, s, [this](int total) { events << QStringLiteral("data %1").arg(total); });
        QObject::connect(s, &CSocket::OnSendComplete, s, [this] { events << QStringLiteral("complete"); });
        QObject::connect(s, &CSocket::OnSendProgress, s, [this](int sent, int rest) {
            events << QStringLiteral("progress %1 %2").arg(sent).arg(rest);
        });
        // Connection-request ids are kept in order in `requests` as well as logged as "request".
        QObject::connect(s, &CSocket::OnConnectionRequest, s, [this](int id) {
            requests << id;
            events << QStringLiteral("request");
        });
        // Only the number, the text and the source are kept. The text goes into the event string
        // and the source into errorSource, which the next error overwrites.
        QObject::connect(s, &CSocket::OnError, s,
                         [this](int number, const QString &text, int, const QString &source, const QString &, int, bool *) {
                             events << QStringLiteral("error %1 %2").arg(number).arg(text);
                             errorSource = source;
                         });
    }
    bool has(const QString &event) const { return events.contains(event); }
    int count(const QString &event) const { return int(events.count(event)); }
    // Used for events that carry numbers, for example "error " or "data ", when a test checks only
    // that such an event happened.
    bool hasPrefix(const QString &prefix) const
    {
        for (const QString &e : events)
            if (e.startsWith(prefix))
                return true;
        return false;
    }

    QStringList events;
    QList<int> requests;
    QString errorSource;
};

} // namespace sockettest
