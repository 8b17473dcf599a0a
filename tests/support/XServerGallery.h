#pragma once
// For the pictures taken on an X server (tests/gallery): the main window as a fresh install opens
// it, in a program folder of its own, with the maker's news page served by a fixture server.
// Make the QApplication first.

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

#include <QColor>
#include <QTemporaryDir>
#include <QTest>

struct XServerGallery {
    QTemporaryDir folder;
    FixtureHttpServer maker;

    explicit XServerGallery(const QByteArray &newsPage)
    {
        platform::setProgramFolder(folder.path());
        maker.route("/pages/news.php", FixtureResponse::ok(newsPage));
        HostSettings hosts = Hosts::defaults();
        hosts.maker = maker.baseUrl();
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

    // The main window, shown, once its browser shows the news page on the screen; nullptr when
    // that does not happen within 30 s. The page's background colour tells its first frame is on
    // the screen (the frame follows the load with no signal of its own).
    frmMain *openMainWindow(const QColor &pageBackground)
    {
        auto *w = platform::Forms::get<frmMain>(QStringLiteral("frmMain"));
        w->show();
        if (!QTest::qWaitForWindowExposed(w, 30000) || !QTest::qWaitFor([&] { return w->webMain != nullptr; }, 30000))
            return nullptr;
        bool newsShown = false;
        QObject::connect(w->webMain, &platform::GameBrowser::documentComplete, [&](const QUrl &address, bool ok) {
            newsShown = newsShown || (ok && address.path() == QLatin1String("/pages/news.php"));
        });
        if (!QTest::qWaitFor([&] { return newsShown || w->webMain->currentAddress().path() == QLatin1String("/pages/news.php"); }, 30000))
            return nullptr;
        QWidget *web = w->webMain->widget();
        const QRect shown = web->rect().intersected(QRect(web->mapFrom(w, QPoint(0, 0)), w->size())).adjusted(8, 8, -8, -8);
        const QPoint probe = web->mapToGlobal(shown.bottomRight());
        (void)QTest::qWaitFor([&] { return platform::screenGrabber().grabScreen().pixelColor(probe) == pageBackground; }, 30000);
        return w;
    }
};
