#pragma once
// An HTTP server on loopback that makes its reply body up as it sends it, so a body of hundreds of
// MiB costs it nothing in memory. Every request gets a 200 reply with a Content-Length; the body
// has bodyBytes bytes, or n for a target holding "bytes=n". The connection closes after the reply
// (or when the client goes away). sent() counts the body bytes the socket has taken so far.

#include "LoopbackServer.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <string>
#include <sys/socket.h>
#include <vector>

class GeneratedBodyServer {
public:
    explicit GeneratedBodyServer(qint64 bodyBytes) : m_bodyBytes(bodyBytes) {}

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()); }
    QUrl url(const QString &target) const { return QUrl(baseUrl() + target); }
    quint16 port() const { return m_server.port(); }
    // Body bytes taken by the socket, over every reply so far.
    qint64 sent() const { return m_sent; }
    // The byte at a position of every body.
    static char byteAt(qint64 position) { return char('a' + position % 26); }

private:
    void serve(int c)
    {
        // A small send buffer: what the client has not taken waits here, not in the kernel.
        const int sendBuffer = 64 * 1024;
        ::setsockopt(c, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            request.append(buffer, size_t(n));
        }
        qint64 total = m_bodyBytes;
        const size_t asked = request.find("bytes=");
        if (asked != std::string::npos && asked < request.find("\r\n"))
            total = std::stoll(request.substr(asked + 6));
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(total) +
                                 "\r\nConnection: close\r\n\r\n";
        if (::send(c, head.data(), head.size(), MSG_NOSIGNAL) != ssize_t(head.size()))
            return;
        // A whole number of letter runs, so the body goes on from any place in the piece.
        static const std::vector<char> piece = [] {
            std::vector<char> p(26 * 2521);
            for (size_t i = 0; i < p.size(); ++i)
                p[i] = byteAt(qint64(i));
            return p;
        }();
        for (qint64 sent = 0; sent < total;) {
            const size_t at = size_t(sent % qint64(piece.size()));
            const ssize_t w = ::send(c, piece.data() + at, size_t(std::min<qint64>(qint64(piece.size() - at), total - sent)), MSG_NOSIGNAL);
            if (w <= 0)
                return;
            sent += w;
            m_sent += w;
        }
    }

    const qint64 m_bodyBytes;
    std::atomic<qint64> m_sent{0};
    LoopbackServer m_server{[this](int c) { serve(c); }};
};
