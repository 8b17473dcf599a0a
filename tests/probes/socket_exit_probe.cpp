// Run by the utilities tests: connects a socket object to a loopback peer of its own and ends the
// program with the connection still open, in the way the argument names:
//   static   the object is a static, ended with the other statics after main returns
//   pointer  the object is held by a static made before main, so it ends after every static of
//            the socket layer
//   leaked   the object is never deleted
//   exit     the object is alive when exit() ends the program
//   app      the object is owned by the application object
// A clean end exits with 0; 2 means the connection was not made.

#include "utilities/CSocket.h"

#include <QCoreApplication>
#include <QTest>
#include <arpa/inet.h>
#include <cstdlib>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A listener on 127.0.0.1 at a free port; returns its descriptor and the port.
int listenOnLoopback(quint16 *port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&a), len) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        return -1;
    *port = ntohs(a.sin_port);
    return fd;
}

// Connects the object to the listener and waits until both ends have the connection.
bool connectToPeer(CSocket &socket, int listener, quint16 port)
{
    bool connected = false;
    QObject::connect(&socket, &CSocket::OnConnect, &socket, [&] { connected = true; });
    socket.Connect(QStringLiteral("127.0.0.1"), port);
    int peer = -1;
    const bool ok = QTest::qWaitFor(
        [&] {
            if (peer < 0)
                peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            return connected && peer >= 0;
        },
        30000);
    // The peer's end stays open: the object is still connected when the program ends.
    return ok && socket.State() == CSocket::sckConnected;
}

CSocket &staticSocket()
{
    static CSocket socket;
    return socket;
}

std::unique_ptr<CSocket> g_held;
CSocket *g_leaked = nullptr;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    quint16 port = 0;
    const int listener = listenOnLoopback(&port);
    if (listener < 0)
        return 2;

    if (mode == "static")
        return connectToPeer(staticSocket(), listener, port) ? 0 : 2;
    if (mode == "pointer") {
        g_held = std::make_unique<CSocket>();
        return connectToPeer(*g_held, listener, port) ? 0 : 2;
    }
    if (mode == "leaked") {
        g_leaked = new CSocket;
        return connectToPeer(*g_leaked, listener, port) ? 0 : 2;
    }
    if (mode == "exit") {
        CSocket socket;
        if (!connectToPeer(socket, listener, port))
            return 2;
        std::exit(0);
    }
    if (mode == "app") {
        auto *socket = new CSocket(&app);
        return connectToPeer(*socket, listener, port) ? 0 : 2;
    }
    return 64;
}
