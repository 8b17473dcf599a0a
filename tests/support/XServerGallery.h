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
#include "platform/ProgramFolder.h"
#include "skins/SkinsForms.h"
#include "tools/ToolsForms.h"
#include "utilities/UtilitiesForms.h"

#include <QTemporaryDir>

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

    // The main window, shown; its browser goes to the news page.
    frmMain *openMainWindow()
    {
        auto *w = platform::Forms::get<frmMain>(QStringLiteral("frmMain"));
        w->show();
        return w;
    }
};
