#include "FakePath.h"
#include "MainWindowFixture.h"
#include "StandInWindows.h"
#include "core/Links.h"
#include "platform/ScreenGrabber.h"
#include "skins/SkinsForms.h"
#include "tools/ToolsForms.h"
#include "tools/frmDatabase.h"
#include "utilities/UtilitiesForms.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace mdlRuneScape;

namespace {

using Item = std::function<QAction *(frmMain *)>;

// The action is looked up only when the returned function runs, against the window passed in.
// QVector::value gives nullptr for an index out of range, so a missing item fails the ASSERT_NE in
// the first test instead of reading past the end.
Item at(QVector<QAction *> frmMain::*array, int index)
{
    return [array, index](frmMain *w) { return (w->*array).value(index); };
}

// The main window with every window its menus open: the tools, the utilities and the theme
// manager as built, stand-ins for the update and database windows; programs from
// a PATH of fakes; a screen that shows a known picture.
struct MenusTest : MainWindowFixture {
    // Installed as the grabber in SetUp and removed in TearDown. Tests set its picture and read
    // its grab count to tell a whole-screen capture from one drawn from the window's widgets.
    platform::FakeScreenGrabber screen;
    // These are the only programs the fake PATH offers. Program cases compare the started target
    // with path.program(name), so the expected full path comes from this same object.
    FakePath path{{QStringLiteral("kcalc"), QStringLiteral("pinta"), QStringLiteral("mousepad"), QStringLiteral("pidgin")}};
    StandInDatabaseWindow *database = nullptr;

    void SetUp() override
    {
        // The base fixture comes first; the registrations and settings below build on it.
        MainWindowFixture::SetUp();
        registerToolsForms();
        registerUtilitiesForms();
        mdlFunctions::registerSkinsForms();
        platform::Forms::registerForm(QStringLiteral("frmUpdate"), [] { return new StandInUpdateWindow; });
        platform::Forms::registerForm(QStringLiteral("frmDatabase"), [this] { return database = new StandInDatabaseWindow; });
        platform::setScreenGrabberForTests(&screen);
        // A 64x48 picture of one colour. TheScreenshotCommands compares the saved whole-screen bmp
        // pixel for pixel against it.
        screen.picture = QImage(64, 48, QImage::Format_RGB32);
        screen.picture.fill(qRgb(1, 2, 3));
        LinkSettings links = Links::defaults();
        links.search = {QStringLiteral("Search & Find"), QStringLiteral("https://search.test")};
        // The sponsor item shows "Hoster (Hosting)" and opens the address with "/?ref=tavrola"
        // appended, as the first test and the tree test expect.
        links.sponsor = {QStringLiteral("Hoster"), QStringLiteral("https://hoster.test")};
        links.imageUpload[4] = {QStringLiteral("Pics"), QStringLiteral("https://pics.test/home")};
        Links::set(links);
        platform::ProgramSettings programs;
        // The MSN Messenger item starts this program. AMissingProgramOrWindowIsLoggedWithoutABox
        // clears it to get the "No program is set" log line.
        programs.messenger = QStringLiteral("pidgin");
        platform::setProgramSettings(programs);
    }
    void TearDown() override
    {
        // The windows as built, for the tests that follow.
        registerToolsForms();
        registerUtilitiesForms();
        // The grabber must be removed before the fixture, and the screen member it points to, are
        // destroyed.
        platform::setScreenGrabberForTests(nullptr);
        MainWindowFixture::TearDown();
    }

    // Used where keys or focus matter, since shortcuts only reach an active window. The wait is an
    // EXPECT, so a window that never activates is still returned and later checks report what
    // fails.
    frmMain *openShown()
    {
        frmMain *w = open();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w, 30000));
        return w;
    }
    // Every window but the main window goes; the shell and the boxes start afresh.
    size_t resetAround(frmMain *w)
    {
        // Only the main window survives, so a window found afterwards must have been opened by the
        // next item.
        for (const QString &name : platform::Forms::loadedNames())
            if (name != QLatin1String("frmMain"))
                platform::Forms::unload(name);
        // Unloaded windows may only be queued for deletion. Flushing the deferred deletes makes
        // them go now, so shown() and loaded() cannot see the previous item's window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        database = nullptr;
        sb.boxes.clear();
        w->activateWindow();
        // The recorder keeps every call of the test. Callers keep this count and look only at the
        // calls after it, or compare sizes against it.
        return sb.shell.calls().size();
    }
    // Returns file names only. When the Screenshots folder does not exist, the list is empty.
    QStringList screenshots() const { return QDir(sb.path(QStringLiteral("Screenshots"))).entryList(QDir::Files); }
    bool shown(const char *name) const
    {
        // Returns nullptr when no window of that name is loaded, so a missing window counts as not
        // shown.
        QWidget *w = platform::Forms::loaded(QString::fromLatin1(name));
        return w && w->isVisible();
    }
};

} // namespace

// Each row names one menu item and what it must do. Exactly one of window, address, program or
// folder decides the checks. Options index 3 is not among the cases.
TEST_F(MenusTest, EveryItemDoesWhatItSays)
{
    frmMain *w = open();
    const QString makerSite = maker.baseUrl(), fan = fansite.baseUrl(), gameSite = game.baseUrl();
    // page is only meaningful together with window. address, program and folder are only read when
    // window is null, and they are tried in that order.
    struct Case {
        const char *item;
        Item action;
        const char *window = nullptr;  // opened and shown
        const char *page = nullptr;    // its page: the calculator's title or the database's page
        QString address = {};          // opened in the browser
        const char *program = nullptr; // started from the PATH, without arguments
        QString folder = {};           // opened in the file manager
    };
    // The last row opens sb.folder() because no Screenshots folder exists yet.
    // TheItemsOfOtherPartsAndTheOnesWithTheirOwnState creates that folder and then expects it
    // instead.
    const Case cases[] = {
        {"Check for Updates", at(&frmMain::mnuOptions, 0), "frmUpdate"},
        {"News Login (Staff)", at(&frmMain::mnuOptions, 1), nullptr, nullptr, makerSite + QStringLiteral("/tavrola/news/index.php")},
        {"Theme Selection", at(&frmMain::mnuOptions, 2), "frmThemes"},
        {"Settings", at(&frmMain::mnuOptions, 4), "frmSettings"},
        {"Credits", at(&frmMain::mnuInfo, 0), "frmCredits"},
        {"News Page", at(&frmMain::mnuFile, 3), nullptr, nullptr, makerSite + QStringLiteral("/pages/news.php")},
        {"Server Status", at(&frmMain::mnuServers, 9), "frmServerStatus"},
        {"Tavrola Homepage", at(&frmMain::mnuLinks, 0), nullptr, nullptr, makerSite + QStringLiteral("/")},
        {"web search", at(&frmMain::mnuLinks, 1), nullptr, nullptr, QStringLiteral("https://search.test/")},
        {"web mail", at(&frmMain::mnuLinks, 2), nullptr, nullptr, QStringLiteral("https://mail.google.com/")},
        {"social network", at(&frmMain::mnuLinks, 3), nullptr, nullptr, QStringLiteral("https://www.facebook.com/")},
        {"sponsor", at(&frmMain::mnuLinks, 4), nullptr, nullptr, QStringLiteral("https://hoster.test/?ref=tavrola")},
        {"RuneScape Homepage", at(&frmMain::mnuLinks, 5), nullptr, nullptr, gameSite + QStringLiteral("/")},
        {"video", at(&frmMain::mnuLinks, 6), nullptr, nullptr, QStringLiteral("https://www.youtube.com/")},
        {"file host 1", at(&frmMain::mnuFileUpload, 0), nullptr, nullptr, QStringLiteral("https://www.mediafire.com/")},
        {"file host 2", at(&frmMain::mnuFileUpload, 1), nullptr, nullptr, QStringLiteral("https://www.dropbox.com/")},
        {"file host 3", at(&frmMain::mnuFileUpload, 2), nullptr, nullptr, QStringLiteral("https://wetransfer.com/")},
        {"image host 1", at(&frmMain::mnuImageUpload, 0), nullptr, nullptr, QStringLiteral("https://imgur.com/")},
        {"image host 2", at(&frmMain::mnuImageUpload, 1), nullptr, nullptr, QStringLiteral("https://www.flickr.com/")},
        {"image host 3", at(&frmMain::mnuImageUpload, 2), nullptr, nullptr, QStringLiteral("https://imgbb.com/")},
        {"image host 4", at(&frmMain::mnuImageUpload, 3), nullptr, nullptr, QStringLiteral("https://postimages.org/")},
        {"image host 5", at(&frmMain::mnuImageUpload, 4), nullptr, nullptr, QStringLiteral("https://pics.test/home/")},
        {"fan site 1", at(&frmMain::mnuRuneScapeHelp, 0), nullptr, nullptr, QStringLiteral("https://runescape.wiki/")},
        {"fan site 2", at(&frmMain::mnuRuneScapeHelp, 1), nullptr, nullptr, QStringLiteral("https://www.runehq.com/")},
        {"fan site 3", at(&frmMain::mnuRuneScapeHelp, 2), nullptr, nullptr, QStringLiteral("https://www.tip.it/")},
        {"the databases' fan site", at(&frmMain::mnuRuneScapeHelp, 3), nullptr, nullptr, fan + QStringLiteral("/")},
        {"Client > Credits", at(&frmMain::mnuClient, 0), "frmCredits"},
        {"Client > Notepad", at(&frmMain::mnuClient, 1), "frmNotepad"},
        {"Client > Settings", at(&frmMain::mnuClient, 2), "frmSettings"},
        {"Client > Theme Selection", at(&frmMain::mnuClient, 3), "frmThemes"},
        {"Client > To Do List", at(&frmMain::mnuClient, 4), "frmToDoList"},
        {"Client > Update", at(&frmMain::mnuClient, 5), "frmUpdate"},
        {"Calculator", at(&frmMain::mnuExternal, 0), nullptr, nullptr, {}, "kcalc"},
        {"Internet Explorer / Fire Fox", at(&frmMain::mnuExternal, 1), nullptr, nullptr, makerSite + QStringLiteral("/pages/news.php")},
        {"MS Paint", at(&frmMain::mnuExternal, 2), nullptr, nullptr, {}, "pinta"},
        {"MSN Messenger", at(&frmMain::mnuExternal, 3), nullptr, nullptr, {}, "pidgin"},
        {"Notepad", at(&frmMain::mnuExternal, 4), nullptr, nullptr, {}, "mousepad"},
        {"Windows Explorer", at(&frmMain::mnuExternal, 5), nullptr, nullptr, {}, nullptr, sb.folder()},
        {"Combat Calculator", at(&frmMain::mnuRuneScape, 0), "frmCombatMaxCalc", "Combat Calculator"},
        {"Fighting Calculator", at(&frmMain::mnuRuneScape, 1), nullptr, nullptr, fan + QStringLiteral("/runescape/forum/fcalc/calc.swf")},
        {"Item Database", at(&frmMain::mnuRuneScape, 2), "frmDatabase", "item"},
        {"Item Pricer", at(&frmMain::mnuRuneScape, 3), "frmDatabase", "market"},
        {"Max Hit Calculator", at(&frmMain::mnuRuneScape, 4), "frmCombatMaxCalc", "Max Hit Calculator"},
        {"Monster Database", at(&frmMain::mnuRuneScape, 5), "frmDatabase", "monster"},
        {"Pest Control Calculator", at(&frmMain::mnuRuneScape, 6), "frmPestControl"},
        {"RuneScape > Server Status", at(&frmMain::mnuRuneScape, 7), "frmServerStatus"},
        {"Skill Progress Calculator", at(&frmMain::mnuRuneScape, 8), "frmLevelProgress"},
        {"Statistics Lookup", at(&frmMain::mnuRuneScape, 9), "frmStatsLookup"},
        {"Drag Screenshot", at(&frmMain::mnuUtilities, 4), "frmScreenshot"},
        {"Image Uploader", at(&frmMain::mnuUtilities, 5), "frmImageUploader"},
        {"View Screenshots, no folder yet", at(&frmMain::mnuUtilities, 6), nullptr, nullptr, {}, nullptr, sb.folder()},
    };
    for (const Case &c : cases) {
        // Each case starts with only the main window loaded and with no message boxes.
        const size_t before = resetAround(w);
        QAction *action = c.action(w);
        ASSERT_NE(action, nullptr) << c.item;
        action->trigger();
        // These are only the calls this item made, copied out of the recorder after the count from
        // resetAround.
        const std::vector<platform::ShellRecorder::Call> calls(sb.shell.calls().begin() + before, sb.shell.calls().end());
        // An item that opens a window must open nothing through the shell.
        if (c.window) {
            EXPECT_TRUE(shown(c.window)) << c.item;
            EXPECT_TRUE(calls.empty()) << c.item;
        }
        if (c.page) {
            QWidget *window = platform::Forms::loaded(QString::fromLatin1(c.window));
            ASSERT_NE(window, nullptr) << c.item;
            EXPECT_EQ(window == database ? database->page : window->windowTitle(), QString::fromLatin1(c.page)) << c.item;
        }
        // Any other item makes exactly one shell call. For "Calculator", address is empty and
        // program is "kcalc", so the call must be a Program call to path.program("kcalc") with no
        // arguments.
        if (!c.window) {
            ASSERT_EQ(calls.size(), 1u) << c.item;
            if (!c.address.isEmpty()) {
                EXPECT_EQ(calls[0].kind, platform::ShellRecorder::Call::WebAddress) << c.item;
                EXPECT_EQ(calls[0].target, c.address) << c.item;
            } else if (c.program) {
                EXPECT_EQ(calls[0].kind, platform::ShellRecorder::Call::Program) << c.item;
                EXPECT_EQ(calls[0].target, path.program(QString::fromLatin1(c.program))) << c.item;
                EXPECT_TRUE(calls[0].arguments.isEmpty()) << c.item;
            } else {
                EXPECT_EQ(calls[0].kind, platform::ShellRecorder::Call::LocalPath) << c.item;
                EXPECT_EQ(calls[0].target, c.folder) << c.item;
            }
        }
        // No item may show a message box, including items that failed and only logged.
        EXPECT_TRUE(sb.boxes.shown().empty()) << c.item;
    }
    // Nothing above failed, and the operator's main site went to the default browser, not the
    // embedded one (whose filter would refuse it).
    EXPECT_TRUE(sb.errorLogLines().isEmpty()) << sb.errorLogLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(browser()->refused.isEmpty());
}

// The items whose page lies on a host setting are greyed, and do nothing from the handler or the
// shortcut, while the host is unset: at its .invalid default (the maker, the fan site) or refused
// (the operator's web host set to an ftp address). Every other item stays enabled. Once the hosts
// are set, the program's next start enables them and they open their pages.
TEST_F(MenusTest, AnItemOnAnUnsetHostIsGreyedAndDoesNothingUntilTheHostIsSet)
{
    // An ftp address is refused as the game's web host. Together with the maker and fan site hosts
    // left at their defaults, this greys every host-based item.
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("gameweb"), QStringLiteral("ftp://game.test"));
    // The hosts are read before the window opens, which is when the items' enabled state is set.
    Hosts::load();
    frmMain *w = openShown();
    // Every item is used three ways: the action, its click handler called directly, and, for the
    // browser item, Ctrl+F5. This shows the handlers refuse on their own, and not only through the
    // greyed state.
    struct Case {
        const char *item;
        Item action;
        std::function<void(frmMain *)> handler;
        QString page; // once the host is set
    };
    const Case cases[] = {
        {"News Login (Staff)", at(&frmMain::mnuOptions, 1), [](frmMain *w) { w->mnuOptions_Click(1); }, maker.baseUrl() + QStringLiteral("/tavrola/news/index.php")},
        {"News Page", at(&frmMain::mnuFile, 3), [](frmMain *w) { w->mnuFile_Click(3); }, maker.baseUrl() + QStringLiteral("/pages/news.php")},
        {"Tavrola Homepage", at(&frmMain::mnuLinks, 0), [](frmMain *w) { w->mnuLinks_Click(0); }, maker.baseUrl() + QStringLiteral("/")},
        {"RuneScape Homepage", at(&frmMain::mnuLinks, 5), [](frmMain *w) { w->mnuLinks_Click(5); }, game.baseUrl() + QStringLiteral("/")},
        {"Fan Site", at(&frmMain::mnuRuneScapeHelp, 3), [](frmMain *w) { w->mnuRuneScapeHelp_Click(3); }, fansite.baseUrl() + QStringLiteral("/")},
        {"Internet Explorer / Fire Fox", at(&frmMain::mnuExternal, 1), [](frmMain *w) { w->mnuExternal_Click(1); },
         maker.baseUrl() + QStringLiteral("/pages/news.php")},
        {"Fighting Calculator", at(&frmMain::mnuRuneScape, 1), [](frmMain *w) { w->mnuRuneScape_Click(1); },
         fansite.baseUrl() + QStringLiteral("/runescape/forum/fcalc/calc.swf")},
    };
    // The captions of every disabled item of the bar's menus, their sub-menus included (the news
    // item on the bar itself has a state of its own).
    std::function<void(const QMenu *, QStringList &)> collectGreyed = [&](const QMenu *menu, QStringList &out) {
        for (QAction *a : menu->actions()) {
            if (!a->isEnabled())
                out << a->text();
            if (a->menu())
                collectGreyed(a->menu(), out);
        }
    };
    QStringList expected, greyed;
    for (const Case &c : cases)
        expected << QString::fromLatin1(c.item);
    for (QAction *top : w->menuBar()->actions())
        if (top->menu())
            collectGreyed(top->menu(), greyed);
    // Joining both lists with '|' checks the order too. The greyed captions, in menu-bar traversal
    // order, must match the case list exactly, so no other item may be disabled.
    EXPECT_EQ(greyed.join(QLatin1Char('|')), expected.join(QLatin1Char('|')));

    // Every route below must leave the call count at this value and add no log line.
    const size_t before = resetAround(w);
    const qsizetype logged = sb.errorLogLines().size();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_FALSE(c.action(w)->isEnabled());
        c.action(w)->trigger();
        c.handler(w);
    }
    // Ctrl+F5 is bound to the greyed browser item.
    QTest::keyClick(w, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(sb.shell.calls().size(), before) << "nothing opens";
    EXPECT_EQ(sb.errorLogLines().size(), logged);

    // The user sets the hosts; the next start reads them.
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("gameweb"), game.baseUrl());
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("maker"), maker.baseUrl());
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("fansite"), fansite.baseUrl());
    // Unloading every window and flushing deletions, then reloading the hosts before reopening,
    // stands for a restart. The window built here reads the new hosts.
    platform::Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Hosts::load();
    w = openShown();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // Each item is checked alone, so the last call is the one it made.
        const size_t start = resetAround(w);
        EXPECT_TRUE(c.action(w)->isEnabled());
        c.action(w)->trigger();
        ASSERT_EQ(sb.shell.calls().size(), start + 1);
        EXPECT_EQ(sb.shell.calls().back().target, c.page);
    }
    // The shortcut now reaches the browser item, which opens the maker's news page.
    const size_t start = resetAround(w);
    QTest::keyClick(w, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_EQ(sb.shell.calls().size(), start + 1);
    EXPECT_EQ(sb.shell.calls().back().target, maker.baseUrl() + QStringLiteral("/pages/news.php"));
}

TEST_F(MenusTest, TheItemsOfOtherPartsAndTheOnesWithTheirOwnState)
{
    frmMain *w = open();
    // The two detail items act as a pair. Triggering index 1 checks it, unchecks index 0 and sets
    // LowDetail to 0.
    w->mnuDetail[1]->trigger();
    EXPECT_TRUE(w->mnuDetail[1]->isChecked());
    EXPECT_FALSE(w->mnuDetail[0]->isChecked());
    EXPECT_EQ(LowDetail, 0);
    // The Java item at index 2 corresponds to JavaMode 1, and the other Java items are unchecked.
    w->mnuJava[2]->trigger();
    EXPECT_EQ(JavaMode, 1);
    EXPECT_TRUE(w->mnuJava[2]->isChecked());
    EXPECT_FALSE(w->mnuJava[0]->isChecked());
    // Same item as Ctrl+F3; it shows the world switcher frame inside the main window.
    w->mnuServers[8]->trigger();
    EXPECT_TRUE(w->fraWorldSwitcher->isVisibleTo(w));
    // The display starts at 1280x1024, so the item's change to 800x600 can be seen.
    display.size = QSize(1280, 1024);
    w->mnuFile[5]->trigger();
    EXPECT_TRUE(w->mnuFile[5]->isChecked());
    EXPECT_EQ(display.size, QSize(800, 600));
    w->mnuFile[6]->trigger();
    EXPECT_TRUE(w->mnuFile[6]->isChecked());

    // Error Log: nothing without the file, the file with it.
    w->mnuInfo[1]->trigger();
    // Errors.log does not exist yet, so the item opens nothing.
    EXPECT_TRUE(sb.shell.calls().empty());
    // Any content will do; only the file's existence changes what the item opens.
    sb.writeFile(QStringLiteral("Errors.log"), "[x]: Error in procedure a(): b\r\n");
    w->mnuInfo[1]->trigger();
    ASSERT_EQ(sb.shell.calls().size(), 1u);
    EXPECT_EQ(sb.shell.calls()[0].target, sb.path(QStringLiteral("Errors.log")));

    // View Screenshots, once the folder is there.
    QDir().mkpath(sb.path(QStringLiteral("Screenshots")));
    w->mnuUtilities[6]->trigger();
    ASSERT_EQ(sb.shell.calls().size(), 2u);
    EXPECT_EQ(sb.shell.calls()[1].target, sb.path(QStringLiteral("Screenshots")));
}

TEST_F(MenusTest, TheTwoInformationBoxes)
{
    frmMain *w = open();
    w->mnuInfo[2]->trigger();
    w->mnuInfo[3]->trigger();
    // The boxes are recorded in the order shown, so index 0 is the hotkey list and index 1 is the
    // support box.
    ASSERT_EQ(sb.boxes.shown().size(), 2u);
    EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Hotkey List"));
    EXPECT_EQ(sb.boxes.shown()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(sb.boxes.shown()[0].buttons, platform::MsgButtons::OK);
    // The whole text is compared, including the \r\n line breaks. The box's buttons are checked
    // only for this first box.
    EXPECT_EQ(sb.boxes.shown()[0].text,
              QStringLiteral("Below is a list of key sequences that when pressed at the same time will open a certain feature of Tavrola Portable.\r\n"
                             "\r\n"
                             "F8 - Minimize Tavrola Portable to the System Tray.\r\n"
                             "F12 - Take a Drag Screenshot.\r\n"
                             "\r\n"
                             "Ctrl + Q - Close Tavrola Portable.\r\n"
                             "\r\n"
                             "Ctrl + F1 - Tavrola Portable Credits.\r\n"
                             "Ctrl + F2 - Tavrola Portable Settings.\r\n"
                             "Ctrl + F3 - Easy World Switcher.\r\n"
                             "Ctrl + F4 - Server Status.\r\n"
                             "Ctrl + F5 - Internet Explorer / Fire Fox.\r\n"
                             "Ctrl + F6 - Combat Calculator.\r\n"
                             "Ctrl + F7 - Item Database.\r\n"
                             "Ctrl + F9 - Item Pricer.\r\n"
                             "Ctrl + F11 - Monster Database."));
    EXPECT_EQ(sb.boxes.shown()[1].title, QStringLiteral("Support Tavrola"));
    EXPECT_EQ(sb.boxes.shown()[1].icon, platform::MsgIcon::Information);
    EXPECT_EQ(sb.boxes.shown()[1].text,
              QStringLiteral("Currently we do not have a donations system set up.\r\n"
                             "So, if you wish to support Tavrola, you can do so by clicking an ad banner on the News Page everytime you open Tavrola.\r\n"
                             "\r\n"
                             "Thanks for your support.\r\n"
                             "Sincerely, Dovrin."));
}

TEST_F(MenusTest, TheTreeAndItsShortcuts)
{
    frmMain *w = open();
    // The bar, in order, and a caption from the settings shows its ampersand.
    QStringList bar;
    // Hidden bar entries are skipped, but the RuneScape news entry is always counted because it
    // has its own visibility state.
    for (QAction *a : w->menuBar()->actions())
        if (a->isVisible() || a == w->mnuRSNews)
            bar << a->text();
    EXPECT_EQ(bar, (QStringList{QStringLiteral("&File"), QStringLiteral("&Servers"), QStringLiteral("&Links"), QStringLiteral("&Utilities"),
                                QStringLiteral("Take Screenshot (PrtScn Key)"), QStringLiteral("Latest RuneScape News:")}));
    // The search caption from SetUp, with its ampersand doubled.
    EXPECT_EQ(w->mnuLinks[1]->text(), QStringLiteral("Search && Find"));
    EXPECT_EQ(w->mnuLinks[4]->text(), QStringLiteral("Hoster (Hosting)"));
    EXPECT_EQ(w->mnuRuneScapeHelp[3]->text(), Hosts::current().fansitename);
    // Holds a reference to the window's vector, so the counts are read from the live menus.
    struct Size { const QVector<QAction *> &array; int size; };
    for (const Size &s : {Size{w->mnuFile, 9}, {w->mnuOptions, 5}, {w->mnuInfo, 4}, {w->mnuServers, 10}, {w->mnuLinks, 11},
                          {w->mnuFileUpload, 3}, {w->mnuImageUpload, 5}, {w->mnuRuneScapeHelp, 4}, {w->mnuUtilities, 7},
                          {w->mnuClient, 6}, {w->mnuExternal, 6}, {w->mnuRuneScape, 10}, {w->mnuSystemTray, 8}})
        EXPECT_EQ(s.array.size(), s.size) << s.array.value(0)->objectName().toStdString();
    EXPECT_TRUE(w->mnuFile[2]->isSeparator());
    // Index 3 of the servers menu opens a sub-menu rather than acting directly.
    EXPECT_EQ(w->mnuServers[3]->menu(), w->mnuFree1);
    EXPECT_TRUE(w->mnuScreenshot->shortcut().isEmpty()) << "no key is bound to the screenshot";

    // Every shortcut, and the item it belongs to.
    struct Key { QKeySequence key; QAction *item; };
    // Thirteen bindings. Ctrl+F4 and Shift+F1 both belong to server status items in different
    // menus.
    const Key keys[] = {
        {QKeySequence(Qt::Key_F8), w->mnuFile[4]},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), w->mnuFile[8]},
        {QKeySequence(Qt::CTRL | Qt::Key_F1), w->mnuInfo[0]},
        {QKeySequence(Qt::CTRL | Qt::Key_F2), w->mnuOptions[4]},
        {QKeySequence(Qt::CTRL | Qt::Key_F3), w->mnuServers[8]},
        {QKeySequence(Qt::CTRL | Qt::Key_F4), w->mnuServers[9]},
        {QKeySequence(Qt::CTRL | Qt::Key_F5), w->mnuExternal[1]},
        {QKeySequence(Qt::CTRL | Qt::Key_F6), w->mnuRuneScape[0]},
        {QKeySequence(Qt::CTRL | Qt::Key_F7), w->mnuRuneScape[2]},
        {QKeySequence(Qt::CTRL | Qt::Key_F9), w->mnuRuneScape[3]},
        {QKeySequence(Qt::CTRL | Qt::Key_F11), w->mnuRuneScape[5]},
        {QKeySequence(Qt::SHIFT | Qt::Key_F1), w->mnuRuneScape[7]},
        {QKeySequence(Qt::Key_F12), w->mnuUtilities[4]},
    };
    QList<QAction *> withKeys;
    // Collects every action under the window with any shortcut at all. The count check then shows
    // there is no binding outside the table.
    for (QAction *a : w->findChildren<QAction *>())
        if (!a->shortcut().isEmpty())
            withKeys << a;
    EXPECT_EQ(withKeys.size(), int(std::size(keys)));
    for (const Key &k : keys) {
        EXPECT_EQ(k.item->shortcut(), k.key) << k.key.toString().toStdString();
        // Window context lets a key work while any widget in the main window has focus, which
        // ShortcutsWorkWithTheFocusInTheGameBrowser depends on.
        EXPECT_EQ(k.item->shortcutContext(), Qt::WindowShortcut);
    }
}

TEST_F(MenusTest, KeysReachTheirItems)
{
    frmMain *w = openShown();
    struct Key { Qt::Key key; Qt::KeyboardModifiers modifiers; const char *window; };
    const Key keys[] = {
        {Qt::Key_F1, Qt::ControlModifier, "frmCredits"},     {Qt::Key_F2, Qt::ControlModifier, "frmSettings"},
        {Qt::Key_F4, Qt::ControlModifier, "frmServerStatus"}, {Qt::Key_F6, Qt::ControlModifier, "frmCombatMaxCalc"},
        {Qt::Key_F7, Qt::ControlModifier, "frmDatabase"},    {Qt::Key_F1, Qt::ShiftModifier, "frmServerStatus"},
        {Qt::Key_F12, Qt::NoModifier, "frmScreenshot"},
    };
    for (const Key &k : keys) {
        // Each key starts with only the main window loaded, so the window found was opened by this
        // key.
        resetAround(w);
        QTest::keyClick(w, k.key, k.modifiers);
        EXPECT_TRUE(shown(k.window)) << k.window;
    }
    resetAround(w);
    // Ctrl+F3 opens no window; it shows the world switcher frame. Ctrl+F5 makes a single browser
    // call to the news page.
    QTest::keyClick(w, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_TRUE(w->fraWorldSwitcher->isVisibleTo(w));
    const size_t calls = sb.shell.calls().size();
    QTest::keyClick(w, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_EQ(sb.shell.calls().size(), calls + 1);
    EXPECT_EQ(sb.shell.calls().back().target, maker.baseUrl() + QStringLiteral("/pages/news.php"));
}

TEST_F(MenusTest, ItemPricerTurnsAnOpenDatabaseToItsMarketPage)
{
    frmMain *w = openShown();
    // The monster item opens the database on its "monster" page.
    w->mnuRuneScape[5]->trigger();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->page, QStringLiteral("monster"));
    // Opening the database can take activation away, and window shortcuts only reach the active
    // main window.
    w->activateWindow();
    QTest::keyClick(w, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(database->page, QStringLiteral("market"));
    EXPECT_TRUE(database->isVisible());
    // The already open database is reused and turned to "market", not built a second time.
    EXPECT_EQ(platform::Forms::loadedNames().count(QStringLiteral("frmDatabase")), 1);
}

TEST_F(MenusTest, TheDatabaseWindowItselfTurnsToItsPages)
{
    registerToolsForms(); // the real database window
    frmMain *w = openShown();
    w->mnuRuneScape[5]->trigger();
    auto *db = qobject_cast<frmDatabase *>(platform::Forms::loaded(QStringLiteral("frmDatabase")));
    ASSERT_NE(db, nullptr);
    // The real window shows one page frame at a time: monster, then market after Ctrl+F9, then
    // item after the Item Database action.
    EXPECT_TRUE(db->fraMonsterDB->isVisible());
    w->activateWindow();
    QTest::keyClick(w, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(db->isVisible());
    EXPECT_TRUE(db->fraMarketDB->isVisible());
    EXPECT_FALSE(db->fraMonsterDB->isVisible());
    w->mnuRuneScape[2]->trigger();
    EXPECT_TRUE(db->fraItemDB->isVisible());
    EXPECT_FALSE(db->fraMarketDB->isVisible());
}

TEST_F(MenusTest, F8MinimizesAndTheTrayMenuOffersMaximize)
{
    frmMain *w = openShown();
    // F8 minimizes the window. The tray menu then shows item 5 and hides item 6.
    QTest::keyClick(w, Qt::Key_F8);
    EXPECT_TRUE(w->isMinimized());
    EXPECT_TRUE(w->mnuSystemTray[5]->isVisible());
    EXPECT_FALSE(w->mnuSystemTray[6]->isVisible());
}

TEST_F(MenusTest, CtrlQGoesThroughTheExit)
{
    frmMain *w = openShown();
    // With no answer queued the box answers No. The quit question is recorded, and nothing ends.
    QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier); // answered No: the window stays
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Quit?"));
    EXPECT_EQ(endCount(), 0);
    // Queuing Yes lets the second Ctrl+Q end the program once, and the exit path saves the
    // settings first.
    sb.boxes.queue(platform::MsgAnswer::Yes);
    QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(endCount(), 1);
    EXPECT_EQ(stored("screenshottype"), QStringLiteral(".png")) << "the settings were saved";
}

TEST_F(MenusTest, TheScreenshotCommands)
{
    frmMain *w = open();
    // The game area, from the window's own widgets.
    RSScreenOnly = true;
    w->mnuScreenshot->trigger();
    ASSERT_EQ(screenshots().size(), 1);
    EXPECT_EQ(QImage(sb.path(QStringLiteral("Screenshots/")) + screenshots()[0]).size(), QSize(765, 503));
    EXPECT_EQ(screen.grabs, 0);
    // The whole screen.
    RSScreenOnly = false;
    ScreenshotType = QStringLiteral(".bmp");
    w->mnuScreenshot->trigger();
    const QStringList bmp = QDir(sb.path(QStringLiteral("Screenshots"))).entryList({QStringLiteral("*.bmp")});
    ASSERT_EQ(bmp.size(), 1);
    // The bmp is converted to RGB32 before comparing, because the picture was created in that
    // format.
    EXPECT_EQ(QImage(sb.path(QStringLiteral("Screenshots/")) + bmp[0]).convertToFormat(QImage::Format_RGB32), screen.picture);

    // A screen that cannot be read: nothing saved, the failure logged; Drag Screenshot shows nothing.
    screen.picture = QImage();
    w->mnuScreenshot->trigger();
    w->mnuUtilities[4]->trigger();
    EXPECT_EQ(screenshots().size(), 2);
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmScreenshot")));
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines()[0].endsWith(QStringLiteral("]: Error in procedure frmMain.mnuScreenshot_Click(): The screen could not be read")));
}

TEST_F(MenusTest, AMissingProgramOrWindowIsLoggedWithoutABox)
{
    frmMain *w = open();
    // A PATH with no programs, and the cleared settings below that leave the messenger unset.
    FakePath empty({});
    platform::setProgramSettings({});
    w->mnuExternal[0]->trigger();
    w->mnuExternal[3]->trigger();
    // With no frmDatabase factory, loading the window fails and is logged under Forms.Load.
    platform::Forms::unregisterForm(QStringLiteral("frmDatabase"));
    w->mnuRuneScape[2]->trigger();
    // A database window that cannot turn its page.
    platform::Forms::registerForm(QStringLiteral("frmDatabase"), [] { return new QWidget; });
    w->mnuRuneScape[3]->trigger();
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_TRUE(sb.shell.calls().empty());
    // Four failures, four log lines in trigger order, and no box or shell call for any of them.
    const QStringList log = sb.errorLogLines();
    ASSERT_EQ(log.size(), 4);
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(
        "frmMain.mnuExternal_Click(0): No program for calc.exe is installed (tried gnome-calculator, kcalc, galculator, xcalc)")));
    EXPECT_TRUE(log[1].endsWith(QStringLiteral("frmMain.mnuExternal_Click(3): No program is set for msnmsgr.exe (key messenger of the programs section)")));
    EXPECT_TRUE(log[2].endsWith(QStringLiteral("Forms.Load(frmDatabase): No such window is registered")));
    EXPECT_TRUE(log[3].endsWith(QStringLiteral("frmMain.mnuRuneScape_Click(3): frmDatabase has no page to turn to")));
}

TEST_F(MenusTest, ShortcutsWorkWithTheFocusInTheGameBrowser)
{
    // An empty factory selects the real browser, whose focus widget is a child of the view.
    platform::setGameBrowserFactoryForTests({}); // the real browser
    frmMain *w = openShown();
    QWidget *view = w->webMain->widget();
    bool loaded = false;
    QObject::connect(w->webMain, &platform::GameBrowser::documentComplete, [&] { loaded = true; });
    w->webMain->navigate(QUrl(maker.baseUrl() + QStringLiteral("/pages/news.php")));
    // Up to 30 seconds for the page to finish loading before focus is given to the view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000)) << "the page loads";
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() && view->isAncestorOf(QApplication::focusWidget()); }, 30000))
        << "the focus is inside the browser";
    QWidget *inside = QApplication::focusWidget();

    // The key is sent to the focused widget inside the browser, not to the main window. It must
    // still reach the Item Pricer, and later the Shift+F1 server status item.
    QTest::keyClick(inside, Qt::Key_F9, Qt::ControlModifier);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->page, QStringLiteral("market"));
    w->activateWindow();
    view->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(shown("frmServerStatus"));
}

// A link opens only a web address, through the desktop's browser: an empty value or a local path
// opens nothing (not the root folder, not /etc) and is logged; a comma typed in the settings file
// is part of the address.
TEST_F(MenusTest, ALinkOpensOnlyAWebAddress)
{
    // Empty values, a local folder and a file: address are written through the settings layer, and
    // each must be refused and logged.
    platform::saveSetting(QStringLiteral("links"), QStringLiteral("search"), QString());
    platform::saveSetting(QStringLiteral("links"), QStringLiteral("mail"), QStringLiteral("/etc"));
    platform::saveSetting(QStringLiteral("links"), QStringLiteral("sponsor"), QString());
    platform::saveSetting(QStringLiteral("links"), QStringLiteral("fileupload1"), QStringLiteral("file:///etc/passwd"));
    // The settings are flushed to the file before QSettings edits it directly below, so the two
    // writes do not overwrite each other.
    ASSERT_TRUE(platform::syncSettings());
    {
        // What the file holds after the user typed social=https://search.test/?q=a,b
        QSettings file(platform::settingsFilePath(), QSettings::IniFormat);
        // The value is stored as a two-part list. Links::load must rejoin the parts into one
        // address containing the comma.
        file.setValue(QStringLiteral("links/social"), QStringList{QStringLiteral("https://search.test/?q=a"), QStringLiteral("b")});
    }
    // The links are reloaded after the file edit and before the window opens, so the items use
    // these values.
    Links::load();
    frmMain *w = open();
    struct Case { const char *item; Item action; QString opened; };
    const Case cases[] = {
        {"empty", at(&frmMain::mnuLinks, 1), {}},
        {"a folder", at(&frmMain::mnuLinks, 2), {}},
        {"with a comma", at(&frmMain::mnuLinks, 3), QStringLiteral("https://search.test/?q=a,b")},
        {"empty sponsor", at(&frmMain::mnuLinks, 4), {}},
        {"a local file", at(&frmMain::mnuFileUpload, 0), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // Each link is checked against only its own new shell calls and log lines.
        const size_t before = resetAround(w);
        const qsizetype logged = sb.errorLogLines().size();
        c.action(w)->trigger();
        const std::vector<platform::ShellRecorder::Call> calls(sb.shell.calls().begin() + before, sb.shell.calls().end());
        // A refused link opens nothing and adds exactly one log line, which names it as not an
        // http or https address.
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(calls.empty());
            ASSERT_EQ(sb.errorLogLines().size(), logged + 1);
            EXPECT_TRUE(sb.errorLogLines().last().contains(QStringLiteral(": Not an http or https address: ")));
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].kind, platform::ShellRecorder::Call::WebAddress);
            EXPECT_EQ(calls[0].target, c.opened);
            EXPECT_EQ(sb.errorLogLines().size(), logged);
        }
    }
}
