// Opens the main window on an X server with a window manager, switches it to "Show RuneScape Only",
// loads a members world with the least players through the world controls, and saves a picture of
// the screen around the window, its frame included (docs/game-only.png):
//   DISPLAY=:NN QT_QPA_PLATFORM=xcb game_only_screenshot <file.png>
// Every page comes from the fixture servers: the world lists from the game operator's, the world's
// page from the world server's. That page is a stand-in laid out as the game's own: the game area
// (765 x 503) 7 pixels in and 28 down from its corner, drawn as a bordered box.

#include "XServerGallery.h"
#include "core/Display.h"
#include "core/mdlRuneScape.h"
#include "panels/ServerInfoPanel.h"
#include "platform/ScreenGrabber.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <cstdio>

namespace {
const QColor kGameArea(0x2e, 0x4a, 0x2e);

QByteArray worldPage(const QSize &gameArea)
{
    return QStringLiteral("<html><body style='margin:0;background:#000'>"
                          "<div style='position:absolute;left:7px;top:28px;width:%1px;height:%2px;box-sizing:border-box;"
                          "border:2px solid #e0c040;background:%3;color:#f0f0e0;font:22px sans-serif;display:flex;"
                          "align-items:center;justify-content:center'>The game area: %1 x %2</div></body></html>")
        .arg(gameArea.width())
        .arg(gameArea.height())
        .arg(kGameArea.name())
        .toUtf8();
}
} // namespace

int main(int argc, char **argv)
{
    XServerApp app(argc, argv);
    if (argc < 2)
        return 2;
    XServerGallery gallery("<html><body style='margin:0;background:#000'></body></html>");
    frmMain *w = gallery.openMainWindow(QColor(0, 0, 0));
    if (!w)
        return 3;
    w->mnuFile[6]->trigger();
    // The window manager has made the window normal with the game-only client area, then taken it
    // to the screen's corner (off it by a little, so the whole frame shows).
    const auto gameOnly = [&] {
        return w->mnuFile[6]->isChecked() && !w->isMaximized() && w->size() == mdlFunctions::GameOnlyClientSize(w->menuBar()->height()) &&
               w->centralWidget()->geometry() == QRect(QPoint(0, w->menuBar()->height()), mdlFunctions::GameOnlyGamePart());
    };
    if (!QTest::qWaitFor(gameOnly, 30000))
        return 4;
    w->move(24, 24);
    if (!QTest::qWaitFor([&] { return w->frameGeometry().topLeft() == QPoint(24, 24); }, 30000))
        return 5;

    // The members list sorted least full first names world 2 first; the lists the server
    // information reads name it too.
    using namespace mdlRuneScape;
    const QByteArray entry = " e(2,1,\"Trade\",0,\"uswa2\",312,0)";
    gallery.game.route("/slj.ws?lores.x=1&plugin=0&order=" + QByteArray(LeastFullMembers), FixtureResponse::ok(" e(0,0,\"\",0,\"\",0,0)" + entry));
    gallery.game.route("/slj.ws?lores.x=1&plugin=0&order=" + QByteArray(WorldListOrder), FixtureResponse::ok(entry));
    gallery.game.route("/lang/de/slj.ws?lores.x=1&plugin=0&order=" + QByteArray(WorldListOrder), FixtureResponse::ok(entry));
    gallery.game.route("/title.ws", FixtureResponse::ok("There are currently 40312 people playing"));
    const QString worldPath = QStringLiteral("/l%1,p%2,j1").arg(LowDetail).arg(JavaMode);
    gallery.worlds.route(worldPath.toUtf8(), FixtureResponse::ok(worldPage(mdlFunctions::GameArea())));

    emit w->cmdMemLeast2->Click();
    if (!QTest::qWaitFor([&] { return gallery.game.requestCount("/title.ws") > 0; }, 30000))
        return 6;
    if (!QTest::qWaitFor([&] { return w->serverInfo->lblWorld->text() == QLatin1String("2"); }, 30000))
        return 7;
    if (!XServerGallery::waitForPage(w, worldPath))
        return 8;
    if (!XServerGallery::waitForColour(w, kGameArea))
        return 9;
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    const QRect frame = w->frameGeometry();
    const QRect web = w->webMain->widget()->geometry();
    std::fprintf(stderr, "frame %dx%d at %d,%d; window %dx%d; below the menu bar %dx%d; browser %dx%d at %d,%d; checked %d\n", frame.width(),
                 frame.height(), frame.x(), frame.y(), w->width(), w->height(), w->centralWidget()->width(), w->centralWidget()->height(),
                 web.width(), web.height(), web.x(), web.y(), int(w->mnuFile[6]->isChecked()));
    if (!gameOnly())
        return 10;
    const QRect around = frame.adjusted(-12, -12, 12, 12).intersected(w->screen()->geometry());
    return platform::screenGrabber().grabScreen().copy(around).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
