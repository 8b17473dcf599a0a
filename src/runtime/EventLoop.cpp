#include "runtime/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace vb {

namespace {
int g_depth = 0;
void process(QEventLoop::ProcessEventsFlags flags)
{
    ++g_depth;
    QCoreApplication::processEvents(flags);
    --g_depth;
}
} // namespace

void serveEventLoop() { process(QEventLoop::AllEvents); }
void serveEventLoopWaiting() { process(QEventLoop::WaitForMoreEvents); }
void serveEventLoopWaitingNoInput() { process(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents); }

void serveEventLoopPaced()
{
    static QElapsedTimer sinceServed;
    if (sinceServed.isValid() && sinceServed.elapsed() < 16)
        return;
    serveEventLoop();
    sinceServed.restart();
}

bool servingEventLoop() { return g_depth > 0 || QThread::currentThread()->loopLevel() > 1; }

namespace {
bool g_endRequested = false;
void quitApplication() { QCoreApplication::exit(0); }
void (*g_endAction)() = &quitApplication;
} // namespace

void End()
{
    g_endRequested = true;
    g_endAction();
}

bool endRequested() { return g_endRequested; }
void setEndAction(void (*action)()) { g_endAction = action ? action : &quitApplication; }
void resetEnd() { g_endRequested = false; }

} // namespace vb
