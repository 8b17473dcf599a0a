/*
 * Turns SIGTERM, SIGHUP and the session manager's commit-data request into a single call of a
 * stored handler. The signal handler only writes a byte into a socket pair. A notifier on the
 * other end reads that byte in the event loop and calls runOnce, which the commit-data request
 * also reaches directly. g_ran keeps the second and later triggers from running the handler again.
 */
#include "platform/SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
int g_pipe[2] = {-1, -1};
std::function<void()> g_handler;
bool g_ran = false;

void runOnce()
{
    if (g_ran || !g_handler)
        return;
    g_ran = true;
    g_handler();
}

// Only writes a byte: everything else happens in the event loop.
void onSignal(int)
{
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &b, 1);
}
} // namespace

void onSessionEnd(std::function<void()> handler)
{
    g_handler = std::move(handler);
    // A newly set handler can run even if an earlier one already did.
    g_ran = false;
    // The socket pair, notifier and signal handlers are set up on the first successful call only,
    // and that call needs the application object; later calls only swap the handler.
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) == 0) {
        ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
        auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            char b;
            [[maybe_unused]] const ssize_t n = ::read(g_pipe[0], &b, 1);
            runOnce();
        });
        struct sigaction sa {};
        sa.sa_handler = &onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &sa, nullptr);
        ::sigaction(SIGHUP, &sa, nullptr);
        QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp, [](QSessionManager &) { runOnce(); },
                         Qt::DirectConnection);
    }
}

} // namespace platform
