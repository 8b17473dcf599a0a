#pragma once
// For the pictures taken on an X server (tests/gallery): the main window as a fresh install opens
// it, in a program folder of its own, with the maker's news page served by a fixture server. The
// game operator's pages come from a fixture server of their own (127.0.0.2), and the worlds' pages
// from one on 127.0.0.1 under the name "localhost" (the browser takes every *.localhost name to
// this machine), so that no address of a world holds the operator's host.
// Make the application (XServerApp) first.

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
#include "skins/ProgramStyle.h"
#include "tools/ToolsForms.h"
#include "utilities/UtilitiesForms.h"

#include <QApplication>
#include <QColor>
#include <QTemporaryDir>
#include <QTest>

// The application of a picture program on an X server: the embedded browser's shared OpenGL
// context set before the application is made, and the program's style.
inline int &withSharedOpenGL(int &argc)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
}
struct XServerApp : QApplication {
    XServerApp(int &argc, char **argv) : QApplication(withSharedOpenGL(argc), argv) { skins::useProgramStyle(); }
};

struct XServerGallery {
    QTemporaryDir folder;
    FixtureHttpServer maker;
    FixtureHttpServer game{QHostAddress(QStringLiteral("127.0.0.2"))};
    FixtureHttpServer worlds;

    explicit XServerGallery(const QByteArray &newsPage)
    {
        platform::setProgramFolder(folder.path());
        maker.route("/pages/news.php", FixtureResponse::ok(newsPage));
        HostSettings hosts = Hosts::defaults();
        hosts.maker = maker.baseUrl();
        hosts.gameweb = game.baseUrl();
        hosts.gameworlds = QStringLiteral("localhost:") + QString::number(worlds.port());
        Hosts::set(hosts);
        using namespace mdlRuneScape;
        ThemeName = QStringLiteral("Stormy Grey");
        ThemeButton = 18;
        ScreenshotType = QStringLiteral(".png");
        LoadHomeWorld = false;
        registerMainWindowForms();
        registerToolsForms();
        registerUtilitiesForms();
        mdlFunctions::registerSkinsForms();
    }

    // The main window, shown, once its browser shows the news page on the screen (an empty page
    // when the maker's host is not set); nullptr when that does not happen within 30 s.
    frmMain *openMainWindow(const QColor &pageBackground)
    {
        auto *w = platform::Forms::get<frmMain>(QStringLiteral("frmMain"));
        w->show();
        if (!QTest::qWaitForWindowExposed(w, 30000) || !QTest::qWaitFor([&] { return w->webMain != nullptr; }, 30000))
            return nullptr;
        if (Hosts::isSet(Hosts::current().maker) && !waitForPage(w, QStringLiteral("/pages/news.php")))
            return nullptr;
        (void)waitForColour(w, pageBackground);
        return w;
    }

    // Whether the browser has loaded the page of this path within 30 s.
    static bool waitForPage(frmMain *w, const QString &path)
    {
        bool loaded = false;
        const QMetaObject::Connection watch =
            QObject::connect(w->webMain, &platform::GameBrowser::documentComplete,
                             [&](const QUrl &address, bool ok) { loaded = loaded || (ok && address.path() == path); });
        const bool shown = QTest::qWaitFor([&] { return loaded || w->webMain->currentAddress().path() == path; }, 30000);
        QObject::disconnect(watch);
        return shown;
    }

    // Whether the screen shows the colour within 30 s, 8 pixels in from the bottom-right corner
    // of the browser's part of the window. A page's first frame follows its load with no signal
    // of its own.
    static bool waitForColour(frmMain *w, const QColor &colour)
    {
        QWidget *web = w->webMain->widget();
        const QRect shown = web->rect().intersected(QRect(web->mapFrom(w, QPoint(0, 0)), w->size())).adjusted(8, 8, -8, -8);
        const QPoint probe = web->mapToGlobal(shown.bottomRight());
        return QTest::qWaitFor([&] { return platform::screenGrabber().grabScreen().pixelColor(probe) == colour; }, 30000);
    }
};
