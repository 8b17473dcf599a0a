#pragma once
// Reading the whole screen. On X11 the primary screen's pixels are read from the window system;
// a Wayland session does not let a program read the screen, so the picture is null there (the
// callers then show no selection window and save nothing). Tests install a fake.

#include <QImage>

namespace platform {

class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;
    // The primary screen in device pixels (its device pixel ratio set); null when it cannot be read.
    virtual QImage grabScreen() = 0;
};

// The grabber in use: the fake a test installed, or the window system's.
ScreenGrabber &screenGrabber();
// Installs a test double (nullptr: back to the real one). The caller keeps ownership.
void setScreenGrabberForTests(ScreenGrabber *fake);

// A screen that shows a fixed picture (null: a screen that cannot be read); for tests.
class FakeScreenGrabber : public ScreenGrabber {
public:
    QImage picture;
    int grabs = 0;
    QImage grabScreen() override
    {
        ++grabs;
        return picture;
    }
};

} // namespace platform
