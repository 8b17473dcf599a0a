// Opens the main window on an X server with one of its menus and a sub-menu open, and saves a
// picture of the screen where the window stands:
//   DISPLAY=:NN QT_QPA_PLATFORM=xcb menu_screenshot <file.png> [links]
// By default the Utilities menu with its RuneScape sub-menu (docs/utilities-menu.png); with
// "links" the Links menu with its RuneScape Help sub-menu, the maker's host and the fan site at
// their defaults, so that the items built on them show greyed.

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
    const bool links = argc > 2 && qstrcmp(argv[2], "links") == 0;
    XServerGallery gallery("<html><body style='font:16px sans-serif;background:#eef'><h1>Tavrola Portable</h1>"
                           "<p>News of the program.</p></body></html>");
    if (links) {
        HostSettings hosts = Hosts::current();
        hosts.maker = Hosts::defaults().maker;
        Hosts::set(hosts);
    }
    frmMain *w = gallery.openMainWindow(links ? QColor(Qt::white) : QColor(0xee, 0xee, 0xff));
    if (!w)
        return 3;
    QMenu *menu = links ? w->mnuLinksMenu : w->mnuUtils;
    QAction *subItem = links ? w->mnuLinks[10] : w->mnuUtilities[2];
    // The menu, then its sub-menu, each once the window system shows it.
    w->menuBar()->setActiveAction(menu->menuAction());
    if (!QTest::qWaitForWindowExposed(menu, 30000))
        return 5;
    menu->setActiveAction(subItem);
    QMenu *sub = subItem->menu();
    if (sub && !QTest::qWaitFor([&] { return sub->isVisible() && sub->windowHandle() && sub->windowHandle()->isExposed(); }, 30000))
        return 6;
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    return platform::screenGrabber().grabScreen().copy(w->frameGeometry()).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
