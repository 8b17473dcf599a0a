#include "platform/ScreenGrabber.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace platform {

namespace {
// A Wayland session: the Wayland platform itself, or an X11 client under XWayland, which would
// read only the other X11 clients' windows and black elsewhere.
bool waylandSession()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

class WindowSystemGrabber : public ScreenGrabber {
public:
    QImage grabScreen() override
    {
        if (waylandSession())
            return {};
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return {};
        return screen->grabWindow(0).toImage();
    }
};

ScreenGrabber *&fakeGrabber()
{
    static ScreenGrabber *f = nullptr;
    return f;
}
} // namespace

ScreenGrabber &screenGrabber()
{
    if (ScreenGrabber *f = fakeGrabber())
        return *f;
    static WindowSystemGrabber real;
    return real;
}

void setScreenGrabberForTests(ScreenGrabber *fake) { fakeGrabber() = fake; }

} // namespace platform
