// Opens the main window on an X server with its Utilities menu and the RuneScape sub-menu open,
// and saves a picture of the screen where the window stands (docs/utilities-menu.png):
//   DISPLAY=:NN QT_QPA_PLATFORM=xcb menu_screenshot <file.png>

#include "XServerGallery.h"
#include "platform/ScreenGrabber.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

int main(int argc, char **argv)
{
    XServerApp app(argc, argv);
    if (argc < 2)
        return 2;
    XServerGallery gallery("<html><body style='font:16px sans-serif;background:#eef'><h1>Tavrola Portable</h1>"
                           "<p>News of the program.</p></body></html>");
    frmMain *w = gallery.openMainWindow(QColor(0xee, 0xee, 0xff));
    if (!w)
        return 3;
    // The menu, then its sub-menu, each once the window system shows it.
    w->menuBar()->setActiveAction(w->mnuUtils->menuAction());
    if (!QTest::qWaitForWindowExposed(w->mnuUtils, 30000))
        return 5;
    w->mnuUtils->setActiveAction(w->mnuUtilities[2]);
    QMenu *sub = w->mnuUtilities[2]->menu();
    if (sub && !QTest::qWaitFor([&] { return sub->isVisible() && sub->windowHandle() && sub->windowHandle()->isExposed(); }, 30000))
        return 6;
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    return platform::screenGrabber().grabScreen().copy(w->frameGeometry()).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
