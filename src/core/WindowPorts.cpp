/*
 * Implements the ports' lookups. Each static getter asks the window registry for the form by its
 * FormName: loaded() does not load the window, while get() loads it. The form is then cast down to
 * the port with dynamic_cast, so a missing window, or one that does not implement the port, gives
 * nullptr.
 */
#include "core/WindowPorts.h"

#include "platform/Forms.h"
#include "runtime/EventLoop.h"

#include <QCoreApplication>
#include <QWidget>

namespace {
template <class Port>
Port *portOf(QWidget *window)
{
    return dynamic_cast<Port *>(window);
}
} // namespace

MainWindowPort *MainWindowPort::loaded() { return portOf<MainWindowPort>(platform::Forms::loaded(QString::fromLatin1(FormName))); }
MainWindowPort *MainWindowPort::get() { return portOf<MainWindowPort>(platform::Forms::get(QString::fromLatin1(FormName))); }

void MainWindowPort::ShowWhenIdle()
{
    // Queued on the application object so it runs after the current handler returns. The end check
    // happens when the call runs, not when it is queued, because the program may begin ending in
    // between.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (vb::endRequested())
                return;
            if (MainWindowPort *main = get())
                main->form()->show();
        },
        Qt::QueuedConnection);
}

UpdateWindowPort *UpdateWindowPort::get() { return portOf<UpdateWindowPort>(platform::Forms::get(QString::fromLatin1(FormName))); }
ScreenshotWindowPort *ScreenshotWindowPort::loaded() { return portOf<ScreenshotWindowPort>(platform::Forms::loaded(QString::fromLatin1(FormName))); }
ScreenshotWindowPort *ScreenshotWindowPort::get() { return portOf<ScreenshotWindowPort>(platform::Forms::get(QString::fromLatin1(FormName))); }
DatabaseWindowPort *DatabaseWindowPort::get() { return portOf<DatabaseWindowPort>(platform::Forms::get(QString::fromLatin1(FormName))); }
