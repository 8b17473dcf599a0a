// Run by the platform tests on an X server of their own: shows a window of one colour at a known
// place, reads the whole screen through the program's grabber and prints what it read:
// "<width>x<height> <red>,<green>,<blue>" (the colour at the window's middle), or "null".

#include "platform/ScreenGrabber.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(12, 200, 99));
    window.setPalette(palette);
    window.setGeometry(40, 30, 100, 80);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 30000))
        return 2;

    // The window's colour reaches the screen some time after the window is mapped.
    QImage screen;
    (void)QTest::qWaitFor([&] {
        screen = platform::screenGrabber().grabScreen();
        return screen.isNull() || screen.pixelColor(90, 70) == QColor(12, 200, 99);
    }, 30000);
    if (screen.isNull()) {
        std::printf("null\n");
        return 0;
    }
    const QColor c = screen.pixelColor(90, 70);
    std::printf("%dx%d %d,%d,%d\n", screen.width(), screen.height(), c.red(), c.green(), c.blue());
    return 0;
}
