#include "runtime/EventLoop.h"

#include <QCoreApplication>

namespace vb {

void serveEventLoop() { QCoreApplication::processEvents(); }
void serveEventLoopWaiting() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }
void serveEventLoopWaitingNoInput()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

} // namespace vb
