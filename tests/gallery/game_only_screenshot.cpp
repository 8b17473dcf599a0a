// Opens the main window on an X server with a window manager, switches it to "Show RuneScape Only"
// and saves a picture of the screen around the window, its frame included (docs/game-only.png):
//   DISPLAY=:NN QT_QPA_PLATFORM=xcb game_only_screenshot <file.png>
// The browser shows a page of our own in place of the game, as large as the game area.

#include "XServerGallery.h"
#include "core/Display.h"
#include "platform/ScreenGrabber.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (argc < 2)
        return 2;
    // 765 x 503 with a border, from the window's top-left corner (the browser stands 2 pixels
    // above and left of it).
    XServerGallery gallery("<html><body style='margin:0;background:#000'>"
                           "<div style='position:absolute;left:2px;top:2px;width:761px;height:499px;border:2px solid #e0c040;"
                           "background:#2e4a2e;color:#f0f0e0;font:22px sans-serif;display:flex;align-items:center;"
                           "justify-content:center'>The game area: 765 x 503</div></body></html>");
    frmMain *w = gallery.openMainWindow(QColor(0, 0, 0));
    if (!w)
        return 3;
    w->mnuFile[6]->trigger();
    // The window manager has given the window its game-only size, then taken it to the screen's
    // corner (off it by a little, so the whole frame shows).
    if (!QTest::qWaitFor([&] { return w->frameGeometry().size() == mdlFunctions::GameOnlyFrameSize(); }, 30000))
        return 4;
    w->move(24, 24);
    if (!QTest::qWaitFor([&] { return w->frameGeometry().topLeft() == QPoint(24, 24); }, 30000))
        return 5;
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    const QRect frame = w->frameGeometry();
    std::fprintf(stderr, "frame %dx%d at %d,%d; window %dx%d; below the menu bar %dx%d; checked %d\n", frame.width(), frame.height(),
                 frame.x(), frame.y(), w->width(), w->height(), w->centralWidget()->width(), w->centralWidget()->height(),
                 int(w->mnuFile[6]->isChecked()));
    const QRect around = frame.adjusted(-12, -12, 12, 12).intersected(w->screen()->geometry());
    return platform::screenGrabber().grabScreen().copy(around).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
