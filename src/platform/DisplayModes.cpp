/*
 * displayModes() hands out the fake a test installed, or else one SystemDisplayModes built on
 * first use. That class asks XRandR through the X display Qt's xcb platform opened. On any other
 * platform there is no such display: modes() is empty and setMode() refuses, while screenSize()
 * still comes from Qt's primary screen.
 */
#include "platform/DisplayModes.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform {

namespace {

Display *x11Display()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->display();
    return nullptr;
}

// XRandR on X11; a display that refuses every change elsewhere.
class SystemDisplayModes : public DisplayModes {
public:
    QSize screenSize() const override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        // Logical size times the device pixel ratio gives physical pixels, e.g. 1280x720 at ratio
        // 2 gives 2560x1440; without a screen the size is invalid.
        return screen ? screen->size() * screen->devicePixelRatio() : QSize();
    }

    QList<QSize> modes() const override
    {
        QList<QSize> result;
        Display *dpy = x11Display();
        if (!dpy)
            return result;
        int count = 0;
        XRRScreenSize *sizes = XRRSizes(dpy, DefaultScreen(dpy), &count);
        for (int i = 0; i < count; ++i)
            result.append(QSize(sizes[i].width, sizes[i].height));
        return result;
    }

    bool setMode(const QSize &size) override
    {
        Display *dpy = x11Display();
        if (!dpy)
            return false;
        const Window root = RootWindow(dpy, DefaultScreen(dpy));
        XRRScreenConfiguration *config = XRRGetScreenInfo(dpy, root);
        if (!config)
            return false;
        int count = 0;
        XRRScreenSize *sizes = XRRConfigSizes(config, &count);
        int index = -1;
        // The last matching size wins; with no match the index stays -1 and the server is never
        // asked, so setMode() returns false.
        for (int i = 0; i < count; ++i)
            if (sizes[i].width == size.width() && sizes[i].height == size.height())
                index = i;
        Rotation rotation = 0;
        // The current rotation is reused so the switch changes only the size.
        XRRConfigCurrentConfiguration(config, &rotation);
        const Status status = index < 0 ? Status(1)
                                        : XRRSetScreenConfig(dpy, config, root, index, rotation, CurrentTime);
        XRRFreeScreenConfigInfo(config);
        XSync(dpy, False);
        return index >= 0 && status == 0; // RRSetConfigSuccess
    }
};

DisplayModes *&fakeDisplay()
{
    static DisplayModes *d = nullptr;
    return d;
}

} // namespace

DisplayModes &displayModes()
{
    if (fakeDisplay())
        return *fakeDisplay();
    static SystemDisplayModes system;
    return system;
}

// The caller must install nullptr again before destroying its fake, since displayModes() would
// otherwise return a reference to a destroyed object.
void setDisplayModesForTests(DisplayModes *fake) { fakeDisplay() = fake; }

} // namespace platform
