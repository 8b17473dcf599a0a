// Opens the main window on an X server with its Utilities menu and the RuneScape sub-menu open,
// and saves a picture of the screen where the window stands (docs/utilities-menu.png):
//   DISPLAY=:NN QT_QPA_PLATFORM=xcb menu_screenshot <file.png>

#include "FixtureHttpServer.h"
#include "core/Hosts.h"
#include "core/Settings.h"
#include "main_window/MainWindowForms.h"
#include "main_window/frmMain.h"
#include "platform/Forms.h"
#include "platform/GameBrowser.h"
#include "platform/ProgramFolder.h"
#include "platform/ScreenGrabber.h"
#include "skins/SkinsForms.h"
#include "tools/ToolsForms.h"
#include "utilities/UtilitiesForms.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (argc < 2)
        return 2;
    QTemporaryDir folder;
    platform::setProgramFolder(folder.path());

    // The maker's news page, from a server of our own.
    FixtureHttpServer maker;
    maker.route("/pages/news.php", FixtureResponse::ok("<html><body style='font:16px sans-serif;background:#eef'><h1>Tavrola Portable</h1>"
                                                       "<p>News of the program.</p></body></html>"));
    HostSettings hosts = Hosts::defaults();
    hosts.maker = maker.baseUrl();
    Hosts::set(hosts);

    using namespace mdlRuneScape;
    ThemeName = QStringLiteral("Stormy Grey");
    ThemeButton = 18;
    ScreenshotType = QStringLiteral(".png");
    registerMainWindowForms();
    registerToolsForms();
    registerUtilitiesForms();
    mdlFunctions::registerSkinsForms();

    auto *w = platform::Forms::get<frmMain>(QStringLiteral("frmMain"));
    w->show();
    // The window is on the screen with the news page in its browser.
    if (!QTest::qWaitForWindowExposed(w, 30000) || !QTest::qWaitFor([&] { return w->webMain != nullptr; }, 30000))
        return 3;
    bool newsShown = false;
    QObject::connect(w->webMain, &platform::GameBrowser::documentComplete, [&](const QUrl &address, bool ok) {
        newsShown = newsShown || (ok && address.path() == QLatin1String("/pages/news.php"));
    });
    if (!QTest::qWaitFor([&] { return newsShown || w->webMain->currentAddress().path() == QLatin1String("/pages/news.php"); }, 30000))
        return 4;
    // The page's first frame follows its load with no signal of its own: its background on the
    // screen tells it is there.
    QWidget *web = w->webMain->widget();
    const QRect shown = web->rect().intersected(QRect(web->mapFrom(w, QPoint(0, 0)), w->size())).adjusted(8, 8, -8, -8);
    const QPoint probe = web->mapToGlobal(shown.bottomRight());
    (void)QTest::qWaitFor([&] { return platform::screenGrabber().grabScreen().pixelColor(probe) == QColor(0xee, 0xee, 0xff); }, 30000);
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
