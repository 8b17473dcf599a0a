#pragma once
// A test fixture for the main window: the fake browser and display, every web host on the
// fixture server (game operator 127.0.0.2, maker 127.0.0.3, high scores 127.0.0.4, fan site
// 127.0.0.5), the end of the program counted instead of carried out, and the start-up's globals
// as a fresh install reads them.

#include "FixtureHttpServer.h"
#include "TestSandbox.h"
#include "core/Hosts.h"
#include "core/Settings.h"
#include "core/mdlRuneScape.h"
#include "main_window/MainWindowForms.h"
#include "main_window/frmMain.h"
#include "platform/DisplayModes.h"
#include "platform/Forms.h"
#include "platform/GameBrowser.h"
#include "platform/SettingsStore.h"
#include "runtime/EventLoop.h"

#include <gtest/gtest.h>
#include <map>

// How many times the program was ended.
inline int &endCount()
{
    static int n = 0;
    return n;
}
inline void countEnd() { ++endCount(); }


// The main window with the fake browser, a fake display and every web host on the fixture server.
struct MainWindowFixture : ::testing::Test {
    TestSandbox sb;
    FixtureHttpServer game{QHostAddress(QStringLiteral("127.0.0.2"))};
    FixtureHttpServer maker{QHostAddress(QStringLiteral("127.0.0.3"))};
    FixtureHttpServer highscores{QHostAddress(QStringLiteral("127.0.0.4"))};
    FixtureHttpServer fansite{QHostAddress(QStringLiteral("127.0.0.5"))};
    platform::FakeDisplayModes display;
    QList<platform::FakeGameBrowser *> browsers;

    void SetUp() override
    {
        platform::setDisplayModesForTests(&display);
        platform::setGameBrowserFactoryForTests([this](QWidget *parent) {
            auto *b = new platform::FakeGameBrowser(parent);
            browsers.append(b);
            return b;
        });
        vb::setEndAction(&countEnd);
        vb::resetEnd();
        endCount() = 0;
        HostSettings h = Hosts::defaults();
        h.gameweb = game.baseUrl();
        h.maker = maker.baseUrl();
        h.gamehighscores = highscores.baseUrl();
        h.fansite = fansite.baseUrl();
        h.gameworlds = QStringLiteral("worlds.test");
        Hosts::set(h);
        registerMainWindowForms();
        // The start-up's globals as a fresh install reads them.
        using namespace mdlRuneScape;
        AutoUpdate = true;
        ScreenshotType = QStringLiteral(".png");
        RSScreenOnly = true;
        GetNews = false;
        PromptExit = true;
        UseStealRS = true;
        ThemeName = QStringLiteral("Stormy Grey");
        ThemeButton = 18;
    }
    void TearDown() override
    {
        platform::Forms::unloadAll();
        platform::setGameBrowserFactoryForTests({});
        platform::setDisplayModesForTests(nullptr);
        vb::setEndAction(nullptr);
        vb::resetEnd();
    }
    // Loads the main window and starts its browser as the window's first exposure does.
    frmMain *open()
    {
        frmMain *w = platform::Forms::get<frmMain>(QStringLiteral("frmMain"));
        if (w)
            w->CreateBrowser();
        return w;
    }
    platform::FakeGameBrowser *browser() const { return browsers.last(); }
    void setting(const char *key, const char *value) { platform::saveSetting(QStringLiteral("settings"), QString::fromLatin1(key), QString::fromLatin1(value)); }
    QString stored(const char *key) { return platform::getSetting(QStringLiteral("settings"), QString::fromLatin1(key), QStringLiteral("<none>")); }
};

