#include "runtime/EventLoop.h"

#include <QCoreApplication>

namespace vb {

void serveEventLoop() { QCoreApplication::processEvents(); }
void serveEventLoopWaiting() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }
void serveEventLoopWaitingNoInput()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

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
