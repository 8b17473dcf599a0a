/*
 * Every serve call processes events through one wrapper that counts its nesting, so
 * servingEventLoop can tell a handler it runs inside a serve. The paced serve skips calls made
 * less than 16 ms after its last serve. End records the request before running the end action,
 * which quits the application unless tests replaced it.
 */
#include "runtime/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace vb {

namespace {
int g_depth = 0;
void process(QEventLoop::ProcessEventsFlags flags)
{
    // The depth is raised only while processEvents runs, so handlers called from it see
    // servingEventLoop true.
    ++g_depth;
    QCoreApplication::processEvents(flags);
    --g_depth;
}
} // namespace

void serveEventLoop() { process(QEventLoop::AllEvents); }
void serveEventLoopWaiting() { process(QEventLoop::WaitForMoreEvents); }
void serveEventLoopWaitingNoInput() { process(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents); }

namespace {
constexpr long long kFrameMs = 16;

long long steadyClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

PaceClock g_paceClock = &steadyClock;
bool g_pacedServed = false;
long long g_lastPacedServe = 0;
} // namespace

void setPaceClock(PaceClock clock)
{
    g_paceClock = clock ? clock : &steadyClock;
    g_pacedServed = false;
}

void serveEventLoopPaced()
{
    // The first call after setPaceClock always serves; otherwise, with the last serve at 100 ms, a
    // call at 110 returns and one at 116 serves.
    if (g_pacedServed && g_paceClock() - g_lastPacedServe < kFrameMs)
        return;
    serveEventLoop();
    g_pacedServed = true;
    // Read after serving, so the time spent handling events counts toward the next frame.
    g_lastPacedServe = g_paceClock();
}

// The application's own loop is level 1; a modal box or dialog running its loop raises it above 1.
bool servingEventLoop() { return g_depth > 0 || QThread::currentThread()->loopLevel() > 1; }

namespace {
bool g_endRequested = false;
void quitApplication() { QCoreApplication::exit(0); }
void (*g_endAction)() = &quitApplication;
} // namespace

void End()
{
    // Set before the action runs, so waits see the request even when a test's action returns
    // without quitting.
    g_endRequested = true;
    g_endAction();
}

bool endRequested() { return g_endRequested; }
void setEndAction(void (*action)()) { g_endAction = action ? action : &quitApplication; }
void resetEnd() { g_endRequested = false; }

} // namespace vb
