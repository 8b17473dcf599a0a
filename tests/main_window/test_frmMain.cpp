/*
 * Checks the main window through MainWindowFixture: each test opens the window with open() or
 * Forms::get, drives it through its click handlers, menu items and controls, and then checks its
 * labels, the fake browser's navigations, the message boxes recorded in sb.boxes and the stored
 * settings. A message box answer must be queued in sb.boxes before the call that asks the
 * question. The settings store, the forms registry and mdlRuneScape globals such as JavaMode,
 * LoadHomeWorld and PromptExit outlast a single window, so tests that open it more than once clear
 * or reset them between rounds. endCount() counts program endings, and vb::resetEnd clears the
 * ended state.
 */
#include "HeldReply.h"
#include "HostileAddresses.h"
#include "MainWindowFixture.h"
#include "Teardown.h"
#include "WhenReady.h"
#include "core/Display.h"
#include "core/Hosts.h"
#include "core/Settings.h"
#include "core/mdlRuneScape.h"
#include "main_window/MainWindowForms.h"
#include "main_window/frmMain.h"
#include "panels/ItemPricer.h"
#include "panels/MerchantCalculator.h"
#include "panels/ServerInfoPanel.h"
#include "platform/DisplayModes.h"
#include "platform/Forms.h"
#include "platform/GameBrowser.h"
#include "platform/SettingsStore.h"
#include "runtime/EventLoop.h"
#include "skins/ControlKind.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMultiMap>
#include <QElapsedTimer>
#include <QWindow>
#include <QTest>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

using namespace mdlRuneScape;

using MainWindowTest = MainWindowFixture;

TEST_F(MainWindowTest, SettingsRoundTrip)
{
    // Each case gives the settings stored before opening, then the expected state: the index of
    // the ticked Java item (-1 for none), JavaMode, LowDetail, whether the world controls are
    // disabled, whether the refresh timer runs and whether the world menu shows, and finally the
    // keys expected at exit.
    struct Case {
        std::map<const char *, const char *> stored;
        int javaChecked; int javaMode; int lowDetail; bool disabled; bool refreshing; bool worldsShown;
        std::map<const char *, const char *> written;
    };
    // Example from the fourth row: java "abc" with detail "1" ticks no Java item and leaves
    // JavaMode 0 and LowDetail 0, and the exit writes java "3". The row with java "7" falls back
    // to item 0 and writes "0" back.
    const Case cases[] = {
        {{}, 0, 0, 1, false, false, true, {{"java", "0"}, {"detail", "0"}, {"disableworlds", "0"}, {"autorefresh", "0"}, {"showworlds", "true"}}},
        {{{"java", "2"}}, 2, 1, 1, false, false, true, {{"java", "2"}}},
        {{{"java", "7"}}, 0, 0, 1, false, false, true, {{"java", "0"}}},
        {{{"java", "abc"}, {"detail", "1"}}, -1, 0, 0, false, false, true, {{"java", "3"}, {"detail", "1"}}},
        {{{"disableworlds", "1"}}, 0, 0, 1, true, false, true, {{"disableworlds", "1"}}},
        {{{"autorefresh", "1"}}, 0, 0, 1, false, true, true, {{"autorefresh", "1"}}},
        {{{"showworlds", "FALSE"}}, 0, 0, 1, false, false, false, {{"showworlds", "false"}}},
    };
    for (const Case &c : cases) {
        // Both the store and the registry are cleared so one case's keys and loaded window do not
        // reach the next one. JavaMode is a global, so it is reset by hand.
        platform::clearAllSettings();
        platform::Forms::unloadAll();
        JavaMode = 0;
        for (const auto &[k, v] : c.stored)
            setting(k, v);
        frmMain *w = open();
        ASSERT_NE(w, nullptr);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w->mnuJava[i]->isChecked(), i == c.javaChecked) << "java item " << i;
        EXPECT_EQ(JavaMode, c.javaMode);
        EXPECT_EQ(LowDetail, c.lowDetail);
        // The detail box is ticked exactly when LowDetail is 0.
        EXPECT_EQ(w->cheDetail->isChecked(), c.lowDetail == 0);
        EXPECT_EQ(!w->cmdFreeLeast->isEnabled(), c.disabled);
        EXPECT_TRUE(w->cheDisableWorlds->isEnabled());
        EXPECT_EQ(w->serverInfo->tmrRefresh->isActive(), c.refreshing);
        // showworlds picks between the world menu and the item pricer, and only one of them is
        // visible.
        EXPECT_EQ(w->fraWorldMenu->isVisibleTo(w), c.worldsShown);
        EXPECT_EQ(w->itemPricer->fraItemPricer->isVisibleTo(w), !c.worldsShown);

        // The queued Yes answers the Quit? question, so Form_QueryUnload accepts, ends the program
        // once and writes the settings that are checked below.
        sb.boxes.queue(platform::MsgAnswer::Yes);
        EXPECT_TRUE(w->Form_QueryUnload());
        EXPECT_EQ(endCount(), 1);
        // endCount() is assigned through, which resets the counter, so the next round again
        // expects exactly one ending.
        endCount() = 0;
        for (const auto &[k, v] : c.written)
            EXPECT_EQ(stored(k), QString::fromLatin1(v)) << k;
        // Every one of the sixteen keys is written.
        const std::map<const char *, const char *> globals = {
            {"screenshottype", ".png"}, {"runescape", "True"}, {"homeworld", "0"}, {"getnews", "False"}, {"loadhomeworld", "False"},
            {"autoupdate", "True"}, {"promptexit", "True"}, {"liveswitch", "False"}, {"stealrs", "True"}, {"themename", "Stormy Grey"},
            {"themebutton", "18"}};
        for (const auto &[k, v] : globals)
            EXPECT_EQ(stored(k), QString::fromLatin1(v)) << k;
        for (const char *k : {"java", "detail", "disableworlds", "autorefresh", "showworlds"})
            EXPECT_NE(stored(k), QStringLiteral("<none>")) << k;
        // Clears the end left by Form_QueryUnload before the next round opens a window.
        vb::resetEnd();
    }
}

TEST_F(MainWindowTest, ExitAnsweredNoChangesNothing)
{
    sb.writeFile(QStringLiteral("Usernames.tvd"), "zezima\r\n");
    // The stored java "1" is synced first so it serves as the baseline that a refused exit must
    // leave in place.
    setting("java", "1");
    platform::syncSettings();
    const QByteArray before = sb.readFile(QStringLiteral("Usernames.tvd"));
    frmMain *w = open();
    // Changes the choice in memory only; with the exit answered No, it must never reach the store.
    w->mnuJava_Click(3);
    sb.boxes.queue(platform::MsgAnswer::No);
    // close() returns false because the No answer turns the close down, so the window stays
    // registered as loaded.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(platform::Forms::isLoaded(QStringLiteral("frmMain")));
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Quit?"));
    EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("Are you sure you want to exit?"));
    EXPECT_EQ(sb.boxes.shown()[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(stored("java"), QStringLiteral("1"));
    // The usernames file must match its earlier bytes exactly.
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), before);
    EXPECT_EQ(endCount(), 0);
}

TEST_F(MainWindowTest, ExitWithoutPromptUnloadsTheOtherWindows)
{
    // With PromptExit off, no question is asked and the unload goes ahead at once.
    PromptExit = false;
    // A plain widget is registered and loaded so that its unloading can be seen. It is
    // unregistered at the end so no later test finds it.
    platform::Forms::registerForm(QStringLiteral("frmOther"), [] { return new QWidget; });
    platform::Forms::get(QStringLiteral("frmOther"));
    frmMain *w = open();
    EXPECT_TRUE(w->Form_QueryUnload());
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmOther")));
    EXPECT_EQ(endCount(), 1);
    // The false PromptExit is itself saved, as "False".
    EXPECT_EQ(stored("promptexit"), QStringLiteral("False"));
    platform::Forms::unregisterForm(QStringLiteral("frmOther"));
}

TEST_F(MainWindowTest, StartUpLoadsTheHomeWorldOrTheNewsPage)
{
    struct Case { bool load; int home; QString expected; };
    // With load on, home world 0 navigates nowhere and leaves the world label "Unavailable". Home
    // world 159 navigates to that world, with %1 filled in by its prefix. With load off, the
    // maker's news page opens whatever the home world is.
    const Case cases[] = {
        {true, 0, QString()},
        {true, 159, QStringLiteral("http://") + QStringLiteral("%1.worlds.test/l1,p0,j1")},
        {false, 12, maker.baseUrl() + QStringLiteral("/pages/news.php")},
    };
    for (const Case &c : cases) {
        platform::Forms::unloadAll();
        LoadHomeWorld = c.load;
        HomeWorld = c.home;
        frmMain *w = open();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(browser()->navigations.isEmpty());
            EXPECT_EQ(w->serverInfo->lblWorld->text(), QStringLiteral("Unavailable"));
        } else {
            ASSERT_EQ(browser()->navigations.size(), 1);
            EXPECT_EQ(browser()->navigations[0].toString(), c.expected.arg(Worlds[159].Prefix));
        }
    }
}

// A maker set to a local file is a maker not set: the news page at start is the empty page of an
// unset host, never the file.
TEST_F(MainWindowTest, TheNewsPageOfAMakerSetToALocalFileIsNotShown)
{
    // The address is written straight into the stored hosts group and then read back with
    // Hosts::load, the way a saved setting is read at start.
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("maker"), QStringLiteral("file:///etc/passwd#"));
    Hosts::load();
    LoadHomeWorld = false;
    open();
    ASSERT_EQ(browser()->navigations.size(), 1);
    EXPECT_EQ(browser()->navigations[0].toString(), QStringLiteral("http://maker.invalid/pages/news.php"));
}

TEST_F(MainWindowTest, OpensMaximized)
{
    frmMain *w = open();
    w->show();
    // Events are processed so the state applied on showing has taken effect before it is checked.
    QApplication::processEvents();
    EXPECT_TRUE(w->windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(MainWindowTest, TheBrowserStartsOnceTheWindowIsOnScreen)
{
    // Whether the window was on screen when each browser was made.
    QList<bool> exposedAtCreation;
    // The factory records whether the top-level window was exposed at the moment each browser was
    // made. It also adds the browser to the fixture's list, which browser() reads.
    platform::setGameBrowserFactoryForTests([&](QWidget *parent) {
        QWindow *window = parent->window()->windowHandle();
        exposedAtCreation.append(window && window->isExposed());
        auto *b = new platform::FakeGameBrowser(parent);
        browsers.append(b);
        return b;
    });
    UseLiveSwitch = false;
    LoadHomeWorld = true;
    HomeWorld = 159;
    auto *w = platform::Forms::get<frmMain>(QStringLiteral("frmMain"));
    ASSERT_NE(w, nullptr);
    // Loaded, not yet shown: the home world is in the labels, its page waits for the browser,
    // and so does a world switched to at once.
    EXPECT_EQ(w->webMain, nullptr);
    EXPECT_EQ(w->serverInfo->lblWorld->text(), QStringLiteral("159"));
    // A switch made before showing updates the labels at once, but its page waits with the home
    // world's.
    w->txtWorld2->setText(QStringLiteral("12"));
    w->cmdSwitch2_Click();
    EXPECT_EQ(w->serverInfo->lblWorld->text(), QStringLiteral("12"));
    EXPECT_TRUE(browsers.isEmpty());
    for (QWidget *control : w->worldControls())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();

    w->show();
    QElapsedTimer t;
    t.start();
    // The event loop is served for up to 30 seconds until the factory has run.
    while (browsers.isEmpty() && t.elapsed() < 30000)
        vb::serveEventLoopWaiting();
    ASSERT_EQ(browsers.size(), 1);
    // Exactly one browser was made, and only after the window was exposed.
    EXPECT_EQ(exposedAtCreation, QList<bool>{true});
    ASSERT_EQ(w->webMain, browsers[0]);
    // The waiting pages go in the order they were asked for.
    ASSERT_EQ(browser()->navigations.size(), 2);
    EXPECT_EQ(browser()->navigations[0].host(), Worlds[159].Prefix + QStringLiteral(".worlds.test"));
    EXPECT_EQ(browser()->navigations[1].host(), Worlds[12].Prefix + QStringLiteral(".worlds.test"));
    // The game area is shown below the other controls (the world switcher stands above it).
    QWidget *web = browser()->widget();
    EXPECT_TRUE(web->isVisible());
    const QObjectList stack = w->centralWidget()->children();
    // Qt keeps children in stacking order, so a lower index means the game area lies beneath the
    // switcher.
    EXPECT_LT(stack.indexOf(web), stack.indexOf(w->fraWorldSwitcher));
    // From now on pages go straight to the browser; showing the window again makes no other.
    ASSERT_TRUE(w->ConnectWorld(5));
    EXPECT_EQ(browser()->navigations.size(), 3);
    w->hide();
    // Hiding and showing again, then serving the loop five times, must not create a second
    // browser.
    w->show();
    for (int i = 0; i < 5; ++i)
        vb::serveEventLoop();
    EXPECT_EQ(browsers.size(), 1);
}

TEST_F(MainWindowTest, TheNewsItem)
{
    // Hidden: nothing is fetched.
    frmMain *w = open();
    // Without GetNews the item stays hidden and the fixture server receives no request at all.
    EXPECT_FALSE(w->mnuRSNews->isVisible());
    EXPECT_TRUE(game.requests().isEmpty());
    platform::Forms::unloadAll();

    game.route("/title.ws", FixtureResponse::ok(
        "There are currently 1,234 people playing<span class=\"newsdate\">12-Mar-2008</span>Tom &amp; Jerry</dt>"
        "<td style=\"vertical-align: top;\">Body</td><a href=\"http://news.example/item1\">more</a>"));
    GetNews = true;
    w = open();
    EXPECT_TRUE(w->mnuRSNews->isVisible());
    // The "&" is doubled so that the menu shows a literal ampersand rather than a mnemonic. The
    // entity is kept undecoded, so "Tom &amp; Jerry" becomes "Tom &&amp; Jerry".
    EXPECT_EQ(w->mnuRSNews->text(), QStringLiteral("Latest RuneScape News:  Tom &&amp; Jerry - (12-Mar-2008)"));
    w->mnuRSNews_Click();
    ASSERT_EQ(sb.shell.calls().size(), 1u);
    EXPECT_EQ(sb.shell.calls()[0].target, QStringLiteral("http://news.example/item1"));
    platform::Forms::unloadAll();

    // A failed fetch: the fixed texts only, and a click does nothing.
    game.clearRoutes();
    // These globals outlive the window, and without clearing them the earlier fetch's title, date
    // and link would show again.
    NewsTitle.clear();
    NewsDate.clear();
    NewsLink.clear();
    w = open();
    EXPECT_EQ(w->mnuRSNews->text(), QStringLiteral("Latest RuneScape News:   - ()"));
    w->mnuRSNews_Click();
    // The count stays at 1: a click with an empty link adds no call.
    EXPECT_EQ(sb.shell.calls().size(), 1u);
}

// The news item's address comes from the front page: it opens only as a web address, never as a
// local file or folder, a program or another scheme.
TEST_F(MainWindowTest, TheNewsLinkOpensOnlyAWebAddress)
{
    frmMain *w = open();
    for (const QString &address : hostileAddresses(sb)) {
        // The click handler reads the link from the action's data, so each address is tried by
        // setting it there.
        w->mnuRSNews->setData(address);
        w->mnuRSNews_Click();
        // gtest streams the message only when the check fails, so calls()[0] is read only when a
        // call exists.
        EXPECT_TRUE(sb.shell.calls().empty()) << address.toStdString() << " opened as " << sb.shell.calls()[0].target.toStdString();
    }
    w->mnuRSNews->setData(QStringLiteral("https://news.test/item?id=1"));
    w->mnuRSNews_Click();
    ASSERT_EQ(sb.shell.calls().size(), 1u);
    // The one accepted address is opened as the WebAddress kind, not as a file or a program.
    EXPECT_EQ(sb.shell.calls()[0].kind, platform::ShellRecorder::Call::WebAddress);
    EXPECT_EQ(sb.shell.calls()[0].target, QStringLiteral("https://news.test/item?id=1"));
}

TEST_F(MainWindowTest, ClockCountsTicks)
{
    frmMain *w = open();
    struct Case { const char *before; const char *after; };
    // Each tick adds one second with carries into minutes and hours. Hours do not wrap, so
    // 99:59:59 becomes 100:00:00.
    const Case cases[] = {{"00:00:00", "00:00:01"}, {"00:00:59", "00:01:00"}, {"00:59:59", "01:00:00"}, {"99:59:59", "100:00:00"}, {"09:09:09", "09:09:10"}};
    for (const Case &c : cases) {
        w->lblClient->setText(QString::fromLatin1(c.before));
        // The handler is called directly rather than waiting for the timer. After the loop, the
        // timer must be running at 1000 ms.
        w->tmrClock_Timer();
        EXPECT_EQ(w->lblClient->text(), QString::fromLatin1(c.after)) << c.before;
    }
    EXPECT_TRUE(w->tmrClock->isActive());
    EXPECT_EQ(w->tmrClock->interval(), 1000);
}

TEST_F(MainWindowTest, ConnectWorldAddressesAndTitles)
{
    frmMain *w = open();
    struct Case { int world; int detailItem; int javaItem; const char *path; const char *detailText; };
    // Detail item 0 gives l1 and "Low Detail", item 1 gives l0 and "High Detail". Java items 0, 1,
    // 2 and 3 give p0, p1, p1 and p2. Each row sets both before connecting.
    const Case cases[] = {
        {1, 0, 0, "/l1,p0,j1", "Low Detail"}, {1, 1, 1, "/l0,p1,j1", "High Detail"},
        {159, 1, 2, "/l0,p1,j1", "High Detail"}, {66, 0, 3, "/l1,p2,j1", "Low Detail"},
    };
    for (const Case &c : cases) {
        w->mnuDetail_Click(c.detailItem);
        w->mnuJava_Click(c.javaItem);
        ASSERT_TRUE(w->ConnectWorld(c.world));
        EXPECT_EQ(browser()->navigations.last().toString(),
                  QStringLiteral("http://") + Worlds[c.world].Prefix + QStringLiteral(".worlds.test") + QString::fromLatin1(c.path));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavrola Portable v1.0 by Dovrin | Hosted by Orvik | Current World: %1 (%2)")
                                        .arg(c.world).arg(QString::fromLatin1(c.detailText)));
        EXPECT_EQ(w->serverInfo->lblWorld->text(), QString::number(c.world));
        EXPECT_EQ(w->serverInfo->lblType->text(), Worlds[c.world].Type);
        EXPECT_EQ(w->serverInfo->lblLocation->text(), Worlds[c.world].Location);
        // A successful switch leaves every world control enabled again.
        for (QWidget *control : w->worldControls())
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(MainWindowTest, RefusedWorldsChangeNothing)
{
    frmMain *w = open();
    // A good connect to world 12 sets the title, the world label and the page count that every
    // refusal below must leave untouched.
    ASSERT_TRUE(w->ConnectWorld(12));
    const QString title = w->windowTitle();
    const qsizetype pages = browser()->navigations.size();
    struct Case { int world; const char *title; const char *text; };
    // Worlds 0 and 160 fall outside 1 to 159, and world 49 is refused as offline. Each refusal
    // shows one exclamation box.
    const Case cases[] = {
        {0, "Invalid World", "Invalid world number.\r\nPlease choose a world between 1 and 159."},
        {160, "Invalid World", "Invalid world number.\r\nPlease choose a world between 1 and 159."},
        {49, "World Offline", "That world appears to be offline.\r\nIf you are sure that the world exists then try going to File > Options > Settings and tick the box that says \"Use Live Connect\"."},
    };
    for (const Case &c : cases) {
        sb.boxes.clear();
        EXPECT_FALSE(w->ConnectWorld(c.world));
        ASSERT_EQ(sb.boxes.shown().size(), 1u);
        EXPECT_EQ(sb.boxes.shown()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(sb.boxes.shown()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(sb.boxes.shown()[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_EQ(w->serverInfo->lblWorld->text(), QStringLiteral("12"));
        EXPECT_EQ(browser()->navigations.size(), pages);
    }
    // The switch box refuses an offline world whatever the live switch says.
    UseLiveSwitch = true;
    sb.boxes.clear();
    // The second switch box refuses world 49 with its own wording even with the live switch on,
    // and it empties the box.
    w->txtWorld2->setText(QStringLiteral("49"));
    w->cmdSwitch2_Click();
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("Sorry world 49 is currently offline.\r\nPlease try selecting a different world."));
    EXPECT_TRUE(w->txtWorld2->text().isEmpty());
    // An empty or zero box is an invalid world.
    for (const char *typed : {"", "0"}) {
        sb.boxes.clear();
        w->txtWorld->setText(QString::fromLatin1(typed));
        w->cmdSwitch_Click();
        ASSERT_EQ(sb.boxes.shown().size(), 1u);
        EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Invalid World"));
    }
}

TEST_F(MainWindowTest, LiveSwitchTakesThePrefixFromTheLiveList)
{
    UseLiveSwitch = true;
    // The live list names world 49 with the prefix "abc12", and the host is built from that prefix
    // rather than from the built-in table.
    game.route("/slj.ws?lores.x=1&plugin=0&order=WmpLA", FixtureResponse::ok(" e(49,1,\"Busy\",0,\"abc12\",321,0)"));
    frmMain *w = open();
    ASSERT_TRUE(w->ConnectWorld(49));
    EXPECT_EQ(browser()->navigations.last().host(), QStringLiteral("abc12.worlds.test"));
    EXPECT_EQ(w->serverInfo->lblType->text(), QStringLiteral("unknown"));
}

TEST_F(MainWindowTest, LeastFullThatIsRefusedGivesTheControlsBack)
{
    frmMain *w = open();
    // No live list: controls come back, no message, no switch.
    w->leastMost_Click(w->cmdFreeLeast2, LeastFullFree, false);
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_TRUE(w->cmdFreeLeast2->isEnabled());
    EXPECT_TRUE(browser()->navigations.isEmpty() || browser()->navigations.last().path() == QStringLiteral("/pages/news.php"));
    // The list names an offline world: refused, and the controls come back.
    game.route("/slj.ws?lores.x=1&plugin=0&order=MPLWA", FixtureResponse::ok(" e(x, e(49,1,\"\",0,\"x\",1)"));
    w->fraWorldSwitcher->show();
    w->leastMost_Click(w->cmdFreeLeast, LeastFullFree, true);
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("World Offline"));
    for (QWidget *control : w->worldControls())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(MainWindowTest, DisableWorldMenuKeepsOnlyItselfEnabled)
{
    frmMain *w = open();
    // Ticking the box disables every world control except the box itself, and a connect in between
    // does not enable them again.
    w->cheDisableWorlds->setCheckState(Qt::Checked);
    for (QWidget *control : w->worldControls())
        EXPECT_EQ(control->isEnabled(), control == w->cheDisableWorlds) << control->objectName().toStdString();
    ASSERT_TRUE(w->ConnectWorld(5));
    for (QWidget *control : w->worldControls())
        EXPECT_EQ(control->isEnabled(), control == w->cheDisableWorlds) << control->objectName().toStdString();
    w->cheDisableWorlds->setCheckState(Qt::Unchecked);
    for (QWidget *control : w->worldControls())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(MainWindowTest, ASecondSwitchWhileOneIsLoading)
{
    UseLiveSwitch = true;
    const QByteArray list = "/slj.ws?lores.x=1&plugin=0&order=WmpLA";
    // World 1 maps to prefix slow1 and world 2 to fast2.
    game.route(list, FixtureResponse::ok(" e(1,1,\"\",0,\"slow1\",1,0) e(2,1,\"\",0,\"fast2\",1,0)"));
    frmMain *w = open();
    browser()->navigations.clear(); // the news page of the start-up
    game.clearRequests();
    bool started = false;
    // Both switches wait for the list; it comes once both asked for it.
    HeldReply bothAsked(game, list, [] {}, 2);
    // The second switch starts from inside the first one's wait, as soon as the list has been
    // asked for once, so it runs nested inside the first.
    WhenReady second([&] { return game.requestCount(list) == 1; }, [&] {
        started = true;
        w->ConnectWorld(2);
    });
    w->ConnectWorld(1);
    EXPECT_TRUE(second.ran());
    EXPECT_TRUE(bothAsked.ran());
    EXPECT_TRUE(started);
    // Nothing but the disabled controls guards a switch: the one started last sets the labels,
    // the pages go out in the order the switches finish, and the controls come back at the end.
    ASSERT_EQ(browser()->navigations.size(), 2);
    // fast2 goes first because the nested switch finishes before the outer one resumes.
    EXPECT_EQ(browser()->navigations[0].host(), QStringLiteral("fast2.worlds.test"));
    EXPECT_EQ(browser()->navigations[1].host(), QStringLiteral("slow1.worlds.test"));
    EXPECT_EQ(w->serverInfo->lblWorld->text(), QStringLiteral("2"));
    for (QWidget *control : w->worldControls())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(MainWindowTest, BrowserPlacementWithoutTheAppletLift)
{
    UseStealRS = false;
    frmMain *w = open();
    QWidget *web = browser()->widget();
    const QRect before = web->geometry();
    emit browser()->progressChange(10); // the news page: nothing moves
    EXPECT_EQ(web->geometry(), before);
    struct Case { int world; int top; };
    // With integer division, left is -100/15 = -6, width 11700/15 = 780 and height 9500/15 = 633.
    // Top is -1810/15 = -120 for worlds 1 and 155, and -420/15 = -28 for worlds 159 and 2.
    const Case cases[] = {{1, -1810 / 15}, {159, -420 / 15}, {2, -420 / 15}, {155, -1810 / 15}};
    for (const Case &c : cases) {
        ASSERT_TRUE(w->ConnectWorld(c.world));
        EXPECT_EQ(web->geometry(), QRect(-100 / 15, c.top, 11700 / 15, 9500 / 15)) << c.world;
    }
}

TEST_F(MainWindowTest, TheOperatorsMainSiteIsRefused)
{
    frmMain *w = open();
    const QString mainHost = QUrl(game.baseUrl()).host();
    // Both the main site's own page and an address that names its host only in the query are
    // refused. The world page still goes through.
    browser()->navigate(QUrl(game.baseUrl() + QStringLiteral("/")));
    browser()->navigate(QUrl(QStringLiteral("http://other.test/?next=") + mainHost));
    browser()->navigate(QUrl(QStringLiteral("http://w1.worlds.test/l1,p0,j1")));
    EXPECT_EQ(browser()->refused.size(), 2);
    EXPECT_EQ(browser()->navigations.last().host(), QStringLiteral("w1.worlds.test"));
    (void)w;
}

TEST_F(MainWindowTest, DisplayModes)
{
    frmMain *w = open();
    display.size = QSize(1280, 1024);
    // File item 5 switches to 800 x 600, and clicking it again brings back the earlier 1280 x
    // 1024.
    w->mnuFile_Click(5);
    EXPECT_TRUE(w->mnuFile[5]->isChecked());
    EXPECT_EQ(display.size, QSize(800, 600));
    w->mnuFile_Click(5);
    EXPECT_FALSE(w->mnuFile[5]->isChecked());
    EXPECT_EQ(display.size, QSize(1280, 1024));
    // A display that refuses the mode leaves the item unticked.
    display.offered = {QSize(1280, 1024)};
    w->mnuFile_Click(5);
    EXPECT_FALSE(w->mnuFile[5]->isChecked());
}

// "Show RuneScape Only": the client area is the menu bar and the game's part of the window below
// it (766 x 503, what the design's window shows below its menu bar on Windows XP), whatever frame
// the window has and whether the window was hidden or maximized on screen; no pixel of a panel
// shows. Taking the item off maximizes the window again.
TEST_F(MainWindowTest, TheGameOnlyWindowShowsTheMenuBarAndTheGameArea)
{
    const QSize gamePart(766, 503);
    struct Case {
        const char *start;
        bool frameless; // the test platform's frame is 2 pixels wide; a frameless window has none
        bool maximizedOnScreen;
    };
    const Case cases[] = {
        {"hidden, 2-pixel frame", false, false},
        {"hidden, no frame", true, false},
        {"maximized on screen, 2-pixel frame", false, true},
        {"maximized on screen, no frame", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        platform::Forms::unloadAll();
        frmMain *w = open();
        ASSERT_NE(w, nullptr);
        // The frame flag is set before the window is shown, so the first show already uses it.
        w->setWindowFlag(Qt::FramelessWindowHint, c.frameless);
        if (c.maximizedOnScreen) {
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 30000));
            // The test waits until the maximize has been applied and the window is wider than the
            // game part, so the item must shrink a large window.
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->isMaximized() && w->width() > gamePart.width(); }, 30000));
        }
        w->mnuFile_Click(6);
        // The window system has caught up with the window's size.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->windowHandle() && w->windowHandle()->geometry().size() == w->size(); }, 30000));
        // A second pass handles the events posted while the first pass ran.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(w->windowHandle()->frameMargins(), c.frameless ? QMargins() : QMargins(2, 2, 2, 2));
        EXPECT_TRUE(w->mnuFile[6]->isChecked());
        EXPECT_FALSE(w->isMaximized());

        const int bar = w->menuBar()->height();
        EXPECT_GT(bar, 0);
        // With a 20-pixel bar, for example, the window is 766 x 523.
        EXPECT_EQ(w->size(), QSize(gamePart.width(), bar + gamePart.height()));
        EXPECT_EQ(w->menuBar()->geometry(), QRect(0, 0, gamePart.width(), bar));
        QWidget *client = w->centralWidget();
        EXPECT_EQ(client->geometry(), QRect(QPoint(0, bar), gamePart));
        const QList<QWidget *> panels = {w->fraHighScores, w->calculator->fraCalc, w->serverInfo->fraServerInfo, w->itemPricer->fraItemPricer,
                                         w->fraWorldMenu, w->imgStatsBorder, w->imgMenuBorder, w->cmdWorldMenu, w->cmdItemPricer, w->Label4, w->lblClient};
        // Each panel's rectangle, mapped into the client's coordinates, must lie wholly outside
        // the client area.
        for (QWidget *panel : panels)
            EXPECT_FALSE(QRect(panel->mapTo(client, QPoint()), panel->size()).intersects(client->rect())) << panel->objectName().toStdString();
    }

    frmMain *w = platform::Forms::get<frmMain>(QStringLiteral("frmMain"));
    // The tick follows the window's size: resizing to 900 x 700 takes it off.
    w->resize(900, 700);
    EXPECT_FALSE(w->mnuFile[6]->isChecked()) << "a larger window is no longer the game only";
    w->mnuFile_Click(6);
    EXPECT_TRUE(w->mnuFile[6]->isChecked());
    w->mnuFile_Click(6);
    EXPECT_FALSE(w->mnuFile[6]->isChecked());
    EXPECT_TRUE(w->isMaximized());
}

// A mode the program offers and the display refuses is told in one box; the display and the
// check mark stay as they were.
TEST_F(MainWindowTest, ADisplayThatRefusesAnOfferedModeSaysSo)
{
    frmMain *w = open();
    display.offered = {QSize(1280, 1024)};
    struct Case {
        const char *offer;
        QSize screen;
        std::function<void()> choose;
        size_t boxes; // the start-up's question comes first
        const char *text;
    };
    const Case cases[] = {
        {"RuneScape Mode", {1280, 1024}, [w] { w->mnuFile_Click(5); }, 1, "The display cannot switch to 800 x 600."},
        {"the start-up's offer", {800, 600}, [this] {
             sb.boxes.queue(platform::MsgAnswer::Yes);
             mdlFunctions::CheckResolution(true);
         }, 2, "The display cannot switch to 1024 x 768."},
        {"the notice label", {800, 600}, [w] { w->lblResolution_DblClick(); }, 1, "The display cannot switch to 1024 x 768."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offer);
        display.size = c.screen;
        sb.boxes.clear();
        c.choose();
        ASSERT_EQ(sb.boxes.shown().size(), c.boxes);
        const platform::ShownBox &box = sb.boxes.shown().back();
        EXPECT_EQ(box.text, QString::fromLatin1(c.text));
        EXPECT_EQ(box.title, QStringLiteral("Screen Resolution"));
        EXPECT_EQ(box.icon, platform::MsgIcon::Information);
        EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
        // A refused mode leaves both the display size and the RuneScape Mode tick unchanged.
        EXPECT_EQ(display.size, c.screen);
        EXPECT_FALSE(w->mnuFile[5]->isChecked());
    }
    // No line may be written to the error log.
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(MainWindowTest, TheSessionEndingSavesWithoutAsking)
{
    frmMain *w = open();
    w->mnuJava_Click(1);
    ::raise(SIGTERM);
    (void)QTest::qWaitFor([] { return endCount() > 0; }, 30000);
    EXPECT_EQ(endCount(), 1);
    EXPECT_TRUE(sb.boxes.shown().empty()) << "no Quit? question at logout";
    // The Java choice made above is saved even though no question was asked.
    EXPECT_EQ(stored("java"), QStringLiteral("1"));
}

TEST_F(MainWindowTest, TheResolutionNoticeRestoresTheFullLayout)
{
    display.size = QSize(800, 600);
    // On an 800 x 600 display, the start-up question is answered No. The window then opens with
    // the notice label shown, the high scores hidden and the clock stopped.
    sb.boxes.queue(platform::MsgAnswer::No);
    frmMain *w = open();
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_FALSE(w->lblResolution->isHidden());
    EXPECT_TRUE(w->fraHighScores->isHidden());
    EXPECT_FALSE(w->tmrClock->isActive());
    // A double-click on the notice switches the display to 1024 x 768 and brings back every panel
    // and the clock.
    QTest::mouseDClick(w->lblResolution, Qt::LeftButton);
    EXPECT_EQ(display.size, QSize(1024, 768));
    EXPECT_TRUE(w->lblResolution->isHidden());
    EXPECT_FALSE(w->fraHighScores->isHidden());
    EXPECT_FALSE(w->fraWorldMenu->isHidden());
    EXPECT_FALSE(w->itemPricer->fraItemPricer->isHidden());
    EXPECT_TRUE(w->tmrClock->isActive());
}

TEST_F(MainWindowTest, ThePanelsControlsAreTheWindowsNamedControls)
{
    // What the theme engine sees of the window: each control by its name, in its frame, in its place.
    frmMain *w = open();
    QMultiMap<QString, QWidget *> controls;
    // The map is a multimap so that duplicate names are kept and counted.
    skins::forEachControl(w, [&](QWidget *control) { controls.insert(control->objectName(), control); });
    struct Case { const char *name; const char *frame; QRect place; const char *kind; };
    const Case cases[] = {
        {"webMain", "frmMainClient", {-2, -2, 770, 506}, "webbrowser"},
        {"fraItemPricer", "frmMainClient", {772, 30, 248, 250}, "frame"},
        {"txtItem", "fraItemPricer", {8, 22, 160, 20}, "textbox"},
        {"cmdPrice", "fraItemPricer", {172, 22, 68, 20}, "skinbutton"},
        {"lblItem", "fraItemPricer", {8, 46, 232, 16}, "label"},
        {"lstItem", "fraItemPricer", {8, 64, 232, 156}, "listbox"},
        {"lblPrice", "fraItemPricer", {8, 224, 232, 16}, "label"},
        {"fraServerInfo", "frmMainClient", {772, 284, 248, 186}, "frame"},
        {"lblWorld", "fraServerInfo", {94, 20, 148, 16}, "label"},
        {"lblTotalPlayers", "fraServerInfo", {94, 120, 148, 16}, "label"},
        {"cmdRefresh", "fraServerInfo", {8, 156, 80, 20}, "skinbutton"},
        {"cheRefresh", "fraServerInfo", {96, 156, 144, 20}, "checkbox"},
        {"fraCalc", "frmMainClient", {564, 508, 200, 210}, "frame"},
        {"txtDisplay", "fraCalc", {8, 20, 184, 20}, "textbox"},
        {"lblShow", "fraCalc", {8, 42, 184, 16}, "label"},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // Each name must belong to exactly one control.
        ASSERT_EQ(controls.count(name), 1) << c.name;
        QWidget *control = controls.value(name);
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(c.frame)) << c.name;
        EXPECT_EQ(control->geometry(), c.place) << c.name;
        EXPECT_EQ(skins::controlKind(control), QString::fromLatin1(c.kind)) << c.name;
    }
    EXPECT_EQ(controls.count(QStringLiteral("lstPrice")), 1);
    // The pad: one name for the seventeen keys, Calculate across the bottom.
    const QList<QWidget *> pad = controls.values(QStringLiteral("cmdCalcNum"));
    ASSERT_EQ(pad.size(), 17);
    // Calculate, key 14, spans the frame's full inner width of 184 like the entry box.
    EXPECT_EQ(w->calculator->cmdCalcNum[14]->geometry(), QRect(8, 168, 184, 24));
    EXPECT_EQ(w->calculator->cmdCalcNum[14]->toolTip(), QStringLiteral("Calculates your sum."));
    EXPECT_EQ(w->calculator->cmdCalcNum[6]->geometry(), QRect(8, 62, 44, 24)); // "7" at the top left
}

// While the window is destroyed its controls still receive events (focus, hiding); the hooks whose
// handlers are the window's own have ended by then.
TEST_F(MainWindowTest, EventsDuringTheWindowsDestructionRunNoHandler)
{
    frmMain *w = open();
    w->show();
    w->cmdSetHome->show();
    // The controls outlive the window's own part: it is destroyed first.
    QWidget *worldMenu = w->fraWorldMenu, *setHome = w->cmdSetHome;
    bool sent = false, setHomeHidden = false;
    // The callback sends a mouse move to the world menu during the destruction. If the world
    // menu's pointer handler still ran, it would hide cmdSetHome.
    SendDuringTeardown during(w->lblClient, [&] {
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 230), QPointF(200, 230), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(worldMenu, &move);
        setHomeHidden = setHome->isHidden();
        sent = true;
    });
    delete w;
    // The callback ran, so the check on cmdSetHome below covers a real event.
    EXPECT_TRUE(sent);
    EXPECT_FALSE(setHomeHidden) << "the world menu's pointer handler ran on the half-destroyed window";
}
