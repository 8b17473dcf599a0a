#pragma once
// A button in a shown window with drawing switched on, and a pointer probe the test controls.

#include "skins/skinButton.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QWidget>

class ButtonHarness {
public:
    explicit ButtonHarness(int width = 75, int height = 23, const QString &caption = QString())
    {
        loadTestFonts();
        skinButton::setPointerProbe([this](const skinButton &) { return pointerOver; });
        window.resize(width + 40, height + 40);
        button = skinButton::standard(&window, QStringLiteral("cmdTest"), caption);
        button->setGeometry(20, 20, width, height);
        window.show();
        button->Refresh();
    }
    ~ButtonHarness() { skinButton::setPointerProbe(nullptr); }

    // Moves the pointer onto the button with the given buttons held (the hover starts when the
    // pointer counts as over the button).
    void move(Qt::MouseButtons held = Qt::NoButton, QPoint at = QPoint(5, 5))
    {
        QMouseEvent e(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &e);
    }
    void hover()
    {
        pointerOver = true;
        move();
    }
    // Takes the pointer away and lets the hover timer see it.
    void unhover()
    {
        pointerOver = false;
        button->iTimer_Fire();
    }

    // The fonts the drawing tests rely on, loaded by path so the pixels do not depend on the desktop.
    static void loadTestFonts()
    {
        static const bool loaded = [] {
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
            return true;
        }();
        (void)loaded;
    }

    bool pointerOver = false;
    QWidget window;
    skinButton *button = nullptr;
};
