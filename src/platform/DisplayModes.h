#pragma once
// The display's size and modes. On X11 the modes come from XRandR; elsewhere (Wayland, the
// offscreen platform) every mode change is refused. Tests install a fake.

#include <QList>
#include <QSize>

namespace platform {

class DisplayModes {
public:
    virtual ~DisplayModes() = default;
    // The primary screen's size in pixels.
    virtual QSize screenSize() const = 0;
    // The modes the display offers, in the display's order.
    virtual QList<QSize> modes() const = 0;
    // Switches the display to a mode it offers; false (and nothing changes) when it refuses.
    virtual bool setMode(const QSize &size) = 0;
};

// The display service in use: the fake a test installed, or the real one.
DisplayModes &displayModes();
// Installs a test double (nullptr: back to the real service). The caller keeps ownership.
void setDisplayModesForTests(DisplayModes *fake);

// A display that remembers what it was asked; for tests.
class FakeDisplayModes : public DisplayModes {
public:
    QSize size{1280, 1024};
    QList<QSize> offered{{800, 600}, {1024, 768}, {1280, 1024}};
    QList<QSize> requested;

    QSize screenSize() const override { return size; }
    QList<QSize> modes() const override { return offered; }
    bool setMode(const QSize &mode) override
    {
        requested.append(mode);
        if (!offered.contains(mode))
            return false;
        size = mode;
        return true;
    }
};

} // namespace platform
