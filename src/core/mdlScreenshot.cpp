/*
 * Captures the whole screen into the selection window and saves screenshots through one
 * replaceable saver function. That function is kept in a single static slot: setPictureSaver fills
 * it, and SaveScreenshot calls it. Until a saver is installed, every save raises an error.
 */
#include "core/mdlScreenshot.h"

#include "core/Screenshots.h"
#include "core/WindowPorts.h"
#include "platform/ScreenGrabber.h"
#include "runtime/EventLoop.h"
#include "runtime/VbError.h"

#include <QDateTime>
#include <QLocale>

namespace mdlScreenshot {

namespace {
PictureSaver &pictureSaver()
{
    // Built on first use and empty until setPictureSaver fills it. An empty function tests false.
    static PictureSaver s;
    return s;
}
} // namespace

bool CaptureScreen()
{
    for (int i = 0; i < 51; ++i)
        vb::serveEventLoop();
    const QImage screen = platform::screenGrabber().grabScreen();
    if (screen.isNull())
        return false;
    ScreenshotWindowPort *window = ScreenshotWindowPort::get();
    if (!window)
        return false;
    window->SetPicture(screen);
    return true;
}

void setPictureSaver(PictureSaver saver) { pictureSaver() = std::move(saver); }

QString SaveScreenshot(const QImage &picture)
{
    const QString path = Screenshots::newScreenshotPath(QDateTime::currentDateTime(), QLocale());
    QString status;
    if (!pictureSaver())
        status = QStringLiteral("No picture saver is installed");
    else if (pictureSaver()(picture, path, status))
        return path;
    // Raises the saver's status text. When the saver failed without giving a status, a fixed
    // message is raised instead.
    throw vb::VbError(status.isEmpty() ? QStringLiteral("The picture was not saved") : status);
}

} // namespace mdlScreenshot
