#include "FixtureHttpServer.h"
#include "HeldReply.h"
#include "MainWindowFixture.h"
#include "StandInWindows.h"
#include "TestSandbox.h"
#include "core/Hosts.h"
#include "core/Links.h"
#include "core/Settings.h"
#include "app/frmSplash.h"
#include "app/Startup.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "platform/Http.h"
#include "platform/SettingsStore.h"
#include "panels/ServerInfoPanel.h"
#include "runtime/VbError.h"
#include "skins/skinButton.h"
#include "utilities/UtilitiesForms.h"
#include "utilities/frmUpdate.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace mdlRuneScape;

namespace {

struct StartupTest : ::testing::Test {
    TestSandbox sb;
    FixtureHttpServer maker;
    StandInUpdateWindow *update = nullptr;

    void SetUp() override
    {
        mdlFunctions::registerAppForms();
        platform::Forms::registerForm(QStringLiteral("frmMain"), [] { return new StandInMainWindow; });
        platform::Forms::registerForm(QStringLiteral("frmUpdate"), [this] { return update = new StandInUpdateWindow; });
        platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("maker"), maker.baseUrl());
    }
    void TearDown() override
    {
        platform::Forms::unregisterForm(QStringLiteral("frmMain"));
        platform::Forms::unregisterForm(QStringLiteral("frmUpdate"));
    }
    void setting(const char *key, const char *value) { platform::saveSetting(QStringLiteral("settings"), QString::fromLatin1(key), QString::fromLatin1(value)); }
};

// The start-up as far as the real main window, every web host on the fixture servers, the hosts
// saved in the settings the start-up reads.
struct StartupToMainWindow : MainWindowFixture {
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        mdlFunctions::registerAppForms();
        const QString hosts = QStringLiteral("hosts");
        platform::saveSetting(hosts, QStringLiteral("gameweb"), game.baseUrl());
        platform::saveSetting(hosts, QStringLiteral("maker"), maker.baseUrl());
        platform::saveSetting(hosts, QStringLiteral("gamehighscores"), highscores.baseUrl());
        platform::saveSetting(hosts, QStringLiteral("fansite"), fansite.baseUrl());
        platform::saveSetting(hosts, QStringLiteral("gameworlds"), QStringLiteral("worlds.test"));
    }
    // A page's target as the fixture server logs it: path and query.
    static QByteArray target(const QUrl &address) { return address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority); }
};

} // namespace

TEST_F(StartupTest, NoStoredSettingsGiveTheDefaults)
{
    setting("autoupdate", "false");
    platform::clearAllSettings();
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("maker"), maker.baseUrl());
    mdlFunctions::Main();
    EXPECT_TRUE(AutoUpdate);
    EXPECT_EQ(ScreenshotType, QStringLiteral(".png"));
    EXPECT_TRUE(RSScreenOnly);
    EXPECT_EQ(HomeWorld, 0);
    EXPECT_TRUE(GetNews);
    EXPECT_FALSE(LoadHomeWorld);
    EXPECT_TRUE(PromptExit);
    EXPECT_FALSE(UseLiveSwitch);
    EXPECT_TRUE(UseStealRS);
    EXPECT_EQ(ThemeName, QStringLiteral("Stormy Grey"));
    EXPECT_EQ(ThemeButton, 18);
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_EQ(Hosts::current().maker, maker.baseUrl());
}

TEST_F(StartupTest, TheHostsLinksAndProgramsAreOnDiskFromTheStartAndNothingElseIs)
{
    platform::clearAllSettings();
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("maker"), maker.baseUrl());
    setting("autoupdate", "false");
    mdlFunctions::Main();

    // The file as another program (an editor) reads it while this one runs.
    QSettings file(platform::settingsFilePath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("hosts"));
    const HostSettings defaults = Hosts::defaults();
    EXPECT_EQ(file.value(QStringLiteral("maker")).toString(), maker.baseUrl()) << "a key the user set keeps its value";
    EXPECT_EQ(file.value(QStringLiteral("gameweb")).toString(), defaults.gameweb);
    EXPECT_EQ(file.value(QStringLiteral("imagehosthome")).toString(), defaults.imagehosthome);
    EXPECT_EQ(file.childKeys().size(), 10);
    file.endGroup();
    // The links and the programs too, each site with its address and its name.
    file.beginGroup(QStringLiteral("links"));
    EXPECT_EQ(file.value(QStringLiteral("search")).toString(), Links::defaults().search.address);
    EXPECT_EQ(file.value(QStringLiteral("help3name")).toString(), Links::defaults().help[2].name);
    EXPECT_EQ(file.childKeys().size(), 2 * 16);
    file.endGroup();
    file.beginGroup(QStringLiteral("programs"));
    EXPECT_EQ(file.childKeys(), (QStringList{QStringLiteral("calculator"), QStringLiteral("messenger"), QStringLiteral("notepad"), QStringLiteral("paint")}));
    EXPECT_EQ(file.value(QStringLiteral("calculator")), QString()) << "an empty choice: the program table decides";
    file.endGroup();
    file.beginGroup(QStringLiteral("settings"));
    EXPECT_EQ(file.childKeys(), QStringList{QStringLiteral("autoupdate")}) << "the settings themselves wait for the exit";
}

TEST_F(StartupTest, StoredValuesAreReadOneByOne)
{
    struct Case { const char *key; const char *value; bool fails; std::function<bool()> check; };
    const Case cases[] = {
        {"autoupdate", "FALSE", false, [] { return !AutoUpdate; }},
        {"autoupdate", "0", false, [] { return !AutoUpdate; }},
        {"autoupdate", "yes", true, [] { return !AutoUpdate; }},
        {"homeworld", "12.5", false, [] { return HomeWorld == 12; }},
        {"homeworld", "13.5", false, [] { return HomeWorld == 14; }},
        {"homeworld", "", true, [] { return HomeWorld == 0; }},
        {"themebutton", "x", true, [] { return ThemeButton == 0; }},
        {"stealrs", "False", false, [] { return !UseStealRS; }},
    };
    for (const Case &c : cases) {
        platform::clearAllSettings();
        resetSettingsGlobals();
        sb.boxes.clear();
        QFile::remove(mdlFunctions::ErrorLogPath());
        setting("autoupdate", "false");
        setting(c.key, c.value);
        mdlFunctions::Main();
        EXPECT_TRUE(c.check()) << c.key << "=" << c.value;
        EXPECT_EQ(sb.boxes.shown().size(), c.fails ? 1u : 0u) << c.key << "=" << c.value;
        if (c.fails) {
            EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Critical Error"));
            EXPECT_TRUE(sb.boxes.shown()[0].text.startsWith(QStringLiteral("An error has occurred while Tavrola Portable was initializing and loading its core settings.\r\nThis may")));
            ASSERT_EQ(sb.errorLogLines().size(), 1);
            EXPECT_TRUE(sb.errorLogLines()[0].endsWith(QStringLiteral("Error in procedure mdlFunctions.Main(): Type mismatch")));
        }
        // A bad key stops nothing after it.
        EXPECT_EQ(ThemeName, QStringLiteral("Stormy Grey")) << c.key;
        EXPECT_TRUE(PromptExit) << c.key;
    }
}

TEST_F(StartupTest, EveryRefusedValueHasItsOwnBoxAndLogLine)
{
    setting("autoupdate", "yes");
    setting("homeworld", "x");
    setting("themebutton", "");
    mdlFunctions::Main();
    ASSERT_EQ(sb.boxes.shown().size(), 3u);
    for (const platform::ShownBox &box : sb.boxes.shown())
        EXPECT_EQ(box.title, QStringLiteral("Critical Error"));
    const QStringList log = sb.errorLogLines();
    ASSERT_EQ(log.size(), 3);
    for (const QString &line : log)
        EXPECT_TRUE(line.endsWith(QStringLiteral("Error in procedure mdlFunctions.Main(): Type mismatch"))) << line.toStdString();
    EXPECT_EQ(ThemeName, QStringLiteral("Stormy Grey"));
}

TEST_F(StartupTest, TheUpdateDecision)
{
    struct Case { int status; QByteArray body; bool updateOpens; };
    const Case cases[] = {
        {200, "1.0", false},
        {200, "0.9", false},
        {200, "", false},
        {200, "<html>The Page Not Found here</html>", false},
        {404, "<html>page not found</html>", false},
        {404, "404 Not Found", false},
        {200, "1.01", true},
        {200, "1.1 beta notes", true},
        // A version is at most 64 characters long; a longer reply holds none.
        {200, "1.1" + QByteArray(61, ' '), true},
        {200, "9.9" + QByteArray(62, ' '), false},
    };
    for (const Case &c : cases) {
        maker.route("/tavrolaportable/updateversion.txt", FixtureResponse::withStatus(c.status, c.body));
        update = nullptr;
        mdlFunctions::Main();
        EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmSplash"))) << c.body.toStdString();
        EXPECT_EQ(platform::Forms::isLoaded(QStringLiteral("frmUpdate")), c.updateOpens) << c.body.toStdString();
        EXPECT_EQ(platform::Forms::isLoaded(QStringLiteral("frmMain")), !c.updateOpens) << c.body.toStdString();
        EXPECT_TRUE(platform::sharedDeadline().isForever()) << "the start-up's deadline ends with the hand-over";
        if (c.updateOpens) {
            ASSERT_NE(update, nullptr);
            EXPECT_EQ(update->latest, QString::fromLatin1(c.body));
        }
        platform::Forms::unloadAll();
    }
}

TEST_F(StartupTest, AWindowThatFailsToLoadDoesNotEscapeTheStartUp)
{
    struct Case { const char *autoUpdate; const char *failing; };
    const Case cases[] = {{"false", "frmMain"}, {"true", "frmUpdate"}};
    maker.route("/tavrolaportable/updateversion.txt", FixtureResponse::ok("9.9"));
    for (const Case &c : cases) {
        setting("autoupdate", c.autoUpdate);
        platform::Forms::registerForm(QString::fromLatin1(c.failing), []() -> QWidget * { throw vb::VbError(QStringLiteral("Out of memory")); });
        EXPECT_NO_THROW(mdlFunctions::Main()) << c.failing;
        EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmSplash"))) << c.failing;
        EXPECT_FALSE(platform::Forms::isLoaded(QString::fromLatin1(c.failing))) << c.failing;
        platform::Forms::unloadAll();
    }
}

TEST_F(StartupTest, AnUnreachableMakerCountsAsVersionZero)
{
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("maker"), QStringLiteral("http://127.0.0.1:%1").arg(FixtureHttpServer::closedPort()));
    mdlFunctions::Main();
    EXPECT_TRUE(platform::Forms::isLoaded(QStringLiteral("frmMain")));
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmUpdate")));
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(StartupTest, AMakerThatIsNotSetMeansNoUpdateSilently)
{
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("maker"), Hosts::defaults().maker);
    mdlFunctions::Main();
    EXPECT_TRUE(platform::Forms::isLoaded(QStringLiteral("frmMain")));
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmUpdate")));
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

// A maker that is a local file is no maker: the update check reads nothing, and the key is named in
// the log once.
TEST_F(StartupTest, AHostSetToALocalFileIsNotSet)
{
    sb.writeFile(QStringLiteral("version.txt"), "9.9");
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("maker"), QUrl::fromLocalFile(sb.path(QStringLiteral("version.txt"))).toString() + QLatin1Char('#'));
    mdlFunctions::Main();
    EXPECT_TRUE(platform::Forms::isLoaded(QStringLiteral("frmMain")));
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmUpdate")));
    EXPECT_EQ(Hosts::current().maker, Hosts::unsetAddress(QStringLiteral("maker")));
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines()[0].contains(QStringLiteral("The setting maker of the hosts section")));
}

TEST_F(StartupTest, WithoutAutoUpdateTheMainWindowOpensAtOnce)
{
    setting("autoupdate", "False");
    mdlFunctions::Main();
    EXPECT_TRUE(platform::Forms::isLoaded(QStringLiteral("frmMain")));
    EXPECT_TRUE(maker.requests().isEmpty());
}

// The update check and the news item are fetched while the windows are built: each page is asked
// for once, when the start asks for it at all, and read where it always was.
TEST_F(StartupTest, TheFirstPagesAreAskedForOnceAndOnlyWhenWanted)
{
    FixtureHttpServer game;
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("gameweb"), game.baseUrl());
    maker.route("/tavrolaportable/updateversion.txt", FixtureResponse::ok("1.0"));
    game.route("/title.ws", FixtureResponse::ok("<span class=\"newsdate\">1-Jan-2027</span>A title</dt><td style=\"vertical-align: top;\">"
                                               "Text</td><a href=\"/n\">more</a>"));
    // What the main window's load does with the news setting.
    platform::Forms::registerForm(QStringLiteral("frmMain"), [] {
        if (GetNews)
            FetchNews();
        return new StandInMainWindow;
    });
    struct Case { const char *autoUpdate, *getNews; int updateRequests, newsRequests; };
    const Case cases[] = {{"True", "True", 1, 1}, {"False", "True", 0, 1}, {"True", "False", 1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.autoUpdate) + " " + c.getNews);
        setting("autoupdate", c.autoUpdate);
        setting("getnews", c.getNews);
        maker.clearRequests();
        game.clearRequests();
        NewsTitle.clear();
        mdlFunctions::Main();
        EXPECT_TRUE(platform::Forms::isLoaded(QStringLiteral("frmMain")));
        EXPECT_EQ(NewsTitle, GetNews ? QStringLiteral("A title") : QString());
        EXPECT_EQ(maker.requests().size(), c.updateRequests);
        EXPECT_EQ(game.requests().size(), c.newsRequests);
        platform::Forms::unloadAll();
    }
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(StartupTest, TheSplashSaysWhatItDoes)
{
    auto *splash = platform::Forms::get<frmSplash>(QStringLiteral("frmSplash"));
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->lblLoading->text(), QStringLiteral("Initializing..."));
    QString seen;
    maker.route("/tavrolaportable/updateversion.txt", FixtureResponse::ok("1.0"));
    Hosts::load();
    AutoUpdate = true;
    platform::Forms::registerForm(QStringLiteral("frmMain"), [&] {
        seen = splash->lblLoading->text();
        return new StandInMainWindow;
    });
    splash->BeginLaunch();
    EXPECT_EQ(seen, QStringLiteral("Loading Please Wait..."));
    EXPECT_EQ(maker.requests().size(), 1);
}

TEST_F(StartupTest, ALeftoverLauncherIsDeleted)
{
    setting("autoupdate", "false");
    sb.writeFile(QString::fromLatin1(mdlFunctions::LauncherFileName), "MZ");
    mdlFunctions::Main();
    EXPECT_FALSE(mdlFunctions::FileExists(sb.path(QString::fromLatin1(mdlFunctions::LauncherFileName))));
    mdlFunctions::Main();
    EXPECT_TRUE(sb.boxes.shown().empty());
}


TEST_F(StartupTest, WithoutAnUpdateWindowTheMainWindowOpensAndTheLogSaysWhy)
{
    platform::Forms::unregisterForm(QStringLiteral("frmUpdate"));
    maker.route("/tavrolaportable/updateversion.txt", FixtureResponse::ok("9.9"));
    mdlFunctions::Main();
    EXPECT_TRUE(platform::Forms::isLoaded(QStringLiteral("frmMain")));
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmSplash")));
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines()[0].endsWith(QStringLiteral("Error in procedure Forms.Load(frmUpdate): No such window is registered")));
}

TEST_F(StartupTest, ANewerVersionOpensTheUpdateWindowReadyToDownload)
{
    registerUtilitiesForms();
    maker.route("/tavrolaportable/updateversion.txt", FixtureResponse::ok("1.1"));
    maker.route("/tavrolaportable/updateinfo.txt", FixtureResponse::ok("New worlds.\nFaster start.\n"));
    mdlFunctions::Main();

    auto *update = qobject_cast<frmUpdate *>(platform::Forms::loaded(QStringLiteral("frmUpdate")));
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->isVisible());
    EXPECT_EQ(update->lblLatest->text(), QStringLiteral("1.1"));
    EXPECT_EQ(update->notesText(), QStringLiteral("New worlds.\r\nFaster start.\r\n"));
    EXPECT_TRUE(update->cmdDownload->isVisible()) << "Download is offered without pressing Connect";
    EXPECT_FALSE(update->cmdConnect->isVisible());
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmMain")));

    // Closed without a download: the main window loads and shows.
    update->cmdClose_Click();
    QCoreApplication::processEvents();
    QWidget *main = platform::Forms::loaded(QStringLiteral("frmMain"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

// Hosts that take the connection and never answer: every wait of the start-up (the update check,
// the home world's prefix and lists, the players, the news item) ends at the start-up's one
// deadline, and the main window comes on screen with the replies still held. Each wait fails as
// a reply that never came does, logged as such a reply is: the front page's two readers (players,
// news), which share its one request, one line each, the update check and the lists (no page: no
// update, no figures) none; the home world's prefix is taken from the program's table, as the box
// says. The deadline ends with the start: a page asked for afterwards waits for its reply.
TEST_F(StartupToMainWindow, HeldHostsHoldTheMainWindowBackOnlyUntilTheStartUpDeadline)
{
    setting("getnews", "True");
    setting("loadhomeworld", "True");
    setting("homeworld", "1");
    setting("liveswitch", "True");
    const QByteArray version = "/tavrolaportable/updateversion.txt";
    const QList<QByteArray> gamePages = {target(FrontPageAddress()), target(WorldListAddress(1)), target(WorldListAddress(139))};
    std::vector<std::unique_ptr<ReleaseAtScopeEnd>> releases;
    maker.hold(version);
    releases.push_back(std::make_unique<ReleaseAtScopeEnd>(maker, version));
    for (const QByteArray &page : gamePages) {
        game.hold(page);
        releases.push_back(std::make_unique<ReleaseAtScopeEnd>(game, page));
    }
    // Should the start wait on far past its deadline (the transfers' own timeouts, one after the
    // other, come to a minute and more), the replies go at this ceiling, four times the deadline,
    // and the test fails.
    bool letGo = false;
    QTimer ceiling;
    ceiling.setSingleShot(true);
    QObject::connect(&ceiling, &QTimer::timeout, [&] {
        letGo = true;
        maker.release(version);
        for (const QByteArray &page : gamePages)
            game.release(page);
    });
    ceiling.start(40000);

    mdlFunctions::Main();

    QWidget *main = platform::Forms::loaded(QStringLiteral("frmMain"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(letGo) << "the main window came only once the held replies were let go";
    EXPECT_EQ(maker.requestCount(version), 1);
    for (const QByteArray &page : gamePages)
        EXPECT_EQ(game.requestCount(page), 1) << page.toStdString();
    const QStringList log = sb.errorLogLines();
    ASSERT_EQ(log.size(), 2) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("Error in procedure mdlRuneScape.GlobalPlayers(): Invalid procedure call or argument")));
    EXPECT_TRUE(log[1].endsWith(QStringLiteral("Error in procedure mdlRuneScape.FetchNews(): Invalid procedure call or argument")));
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Live Switch Error"));

    // The start-up's deadline has passed, but a page asked for now waits for its reply: held until
    // the program asked for it, it still arrives.
    EXPECT_TRUE(platform::sharedDeadline().isForever());
    game.route("/later", FixtureResponse::ok("a page"));
    HeldReply later(game, "/later", [] {});
    EXPECT_EQ(mdlFunctions::GetHTMLFromURL(game.url(QStringLiteral("/later"))), QStringLiteral("a page"));
    EXPECT_TRUE(later.ran());
}

// Every host answers each request 2.5 s late (a slow mobile link), with the news item, the home
// world and the live switch on: each page of the start (the update check, the front page, the two
// world lists) is asked for once, all at the start, and the main window comes within the start-up's
// deadline with everything it reads in it.
TEST_F(StartupToMainWindow, SlowHostsAreAskedForEachPageOnceAndAllAtTheStart)
{
    setting("getnews", "True");
    setting("loadhomeworld", "True");
    setting("homeworld", "1");
    setting("liveswitch", "True");
    auto late = [](const QByteArray &body) {
        FixtureResponse r = FixtureResponse::ok(body);
        r.delayMs = 2500;
        return r;
    };
    const QByteArray version = "/tavrolaportable/updateversion.txt";
    maker.route(version, late("1.0"));
    const QByteArray frontPage = target(FrontPageAddress());
    game.route(frontPage, late("There are currently 1234 people playing<span class=\"newsdate\">1-Jan-2027</span>Slow links</dt>"
                               "<td style=\"vertical-align: top;\">Text</td><a href=\"/n\">more</a>"));
    const QList<QByteArray> lists = {target(WorldListAddress(1)), target(WorldListAddress(139))};
    for (const QByteArray &list : lists)
        game.route(list, late("<script> e(1,1,\"Trade\",0,\"live7\",1500,0) e(139,1,\"Handel\",0,\"ger3\",7,0)</script>"));
    // All at the start: the update check's reply, which the main window waits for, goes (late) only
    // once the game site was asked for every page.
    const HeldReply versionReply(maker, version, [] {}, 1, [&] {
        return game.requestCount(frontPage) >= 1
               && std::all_of(lists.begin(), lists.end(), [&](const QByteArray &list) { return game.requestCount(list) >= 1; });
    });

    mdlFunctions::Main();

    auto *main = qobject_cast<frmMain *>(platform::Forms::loaded(QStringLiteral("frmMain")));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->mnuRSNews->text(), QStringLiteral("Latest RuneScape News:  Slow links - (1-Jan-2027)"));
    EXPECT_TRUE(main->windowTitle().contains(QStringLiteral("Current World: 1 ("))) << main->windowTitle().toStdString();
    EXPECT_EQ(main->serverInfo->lblWorldPlayers->text(), QStringLiteral("1,500"));
    EXPECT_EQ(main->serverInfo->lblTotalPlayers->text(), QStringLiteral("1,234"));
    EXPECT_TRUE(sb.errorLogLines().isEmpty()) << sb.errorLogLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sb.boxes.shown().empty()) << "the live prefix came from the list";
    EXPECT_TRUE(versionReply.ran());
    EXPECT_EQ(maker.requestCount(version), 1);
    EXPECT_EQ(game.requestCount(frontPage), 1);
    for (const QByteArray &list : lists)
        EXPECT_EQ(game.requestCount(list), 1) << list.toStdString();
}
