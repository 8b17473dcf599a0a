/*
 * Drives the main window's server-information panel against a fixture game server, with routed
 * pages standing in for the two world lists and the front page. ConnectWorld, the Refresh button
 * and the auto-refresh timer each start a read. Each test then checks the panel's labels, the
 * order of the recorded requests and any message box. Calling game.clearRequests() before an
 * action limits the recorded targets to that action alone.
 */
#include "HeldReply.h"
#include "MainWindowFixture.h"
#include "panels/ServerInfoPanel.h"
#include "skins/skinButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace mdlRuneScape;

namespace {
// These are the three request targets of one refresh; routes and request checks compare against
// them exactly.
const QByteArray kGermanList = "/lang/de/slj.ws?lores.x=1&plugin=0&order=WmpLA";
const QByteArray kDefaultList = "/slj.ws?lores.x=1&plugin=0&order=WmpLA";
const QByteArray kFrontPage = "/title.ws";
} // namespace

struct ServerInfoTest : MainWindowFixture {
    // Both lists name worlds 138 and 139, each with its own figures.
    void routePages()
    {
        // The two lists disagree on both worlds: the first test expects world 139's figures from
        // this German list (812, Handel) and world 138's from the default list below (1500, shown
        // as 1,500, and Trade).
        game.route(kGermanList, FixtureResponse::ok(" e(138,1,\"Quests\",0,\"x\",11,0) e(139,1,\"Handel\",0,\"ger2\",812,0)"));
        game.route(kDefaultList, FixtureResponse::ok(" e(138,1,\"Trade\",0,\"fin5\",1500,0) e(139,1,\"-\",0,\"ger2\",22,0)"));
        // The total label is expected to read 123,456, the figure on this page shown with group
        // separators.
        game.route(kFrontPage, FixtureResponse::ok("There are currently 123456 people playing"));
    }
    // Targets come back in the order the fixture recorded them, so comparing lists also checks the
    // order of the requests.
    QList<QByteArray> targets() const
    {
        QList<QByteArray> list;
        for (const FixtureRequest &r : game.requests())
            list.append(r.target);
        return list;
    }
    // Refresh counts as available only when both the button and the auto-refresh check box are
    // enabled; the refresh-before-a-world test shows both switched off together.
    static bool refreshEnabled(const frmMain *w) { return w->serverInfo->cmdRefresh->isEnabled() && w->serverInfo->cheRefresh->isEnabled(); }
};

TEST_F(ServerInfoTest, FiguresComeFromTheListThatHoldsTheWorld)
{
    routePages();
    frmMain *w = open();
    struct Case { int world; const char *players; const char *activity; };
    const Case cases[] = {{139, "812", "Handel"}, {138, "1,500", "Trade"}};
    for (const Case &c : cases) {
        // Cleared for each case so the target check sees only the requests of this switch.
        game.clearRequests();
        ASSERT_TRUE(w->ConnectWorld(c.world));
        EXPECT_EQ(w->serverInfo->lblWorldPlayers->text(), QString::fromLatin1(c.players)) << c.world;
        EXPECT_EQ(w->serverInfo->lblActivity->text(), QString::fromLatin1(c.activity)) << c.world;
        EXPECT_EQ(w->serverInfo->lblTotalPlayers->text(), QStringLiteral("123,456"));
        // Both lists at every refresh, the German one first, then the front page.
        EXPECT_EQ(targets(), (QList<QByteArray>{kGermanList, kDefaultList, kFrontPage}));
        EXPECT_TRUE(refreshEnabled(w));
    }
    // "Refresh" reads the pages again.
    game.clearRequests();
    // Emitting the skin button's Click signal takes the same path as a user click; three targets
    // again means one full refresh.
    emit w->serverInfo->cmdRefresh->Click();
    EXPECT_EQ(targets().size(), 3);
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(ServerInfoTest, UnansweredPagesGiveTheReadersFallBacks)
{
    // No page is routed here, so every read goes unanswered and each label falls back to
    // Unavailable without a message box.
    frmMain *w = open();
    ASSERT_TRUE(w->ConnectWorld(30));
    EXPECT_EQ(w->serverInfo->lblWorldPlayers->text(), QStringLiteral("Unavailable"));
    EXPECT_EQ(w->serverInfo->lblActivity->text(), QStringLiteral("Unavailable"));
    EXPECT_EQ(w->serverInfo->lblTotalPlayers->text(), QStringLiteral("Unavailable"));
    EXPECT_TRUE(refreshEnabled(w));
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(ServerInfoTest, RefreshBeforeAnyWorldWaitsForTheNextSwitch)
{
    routePages();
    frmMain *w = open();
    game.clearRequests();
    // With no world loaded, the refresh shows one critical box and issues no request. It leaves
    // the start-up texts in place and switches both refresh controls off.
    emit w->serverInfo->cmdRefresh->Click();
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Unexpected Error"));
    EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("An error has occurred.\r\nPlease try choosing another world."));
    EXPECT_EQ(sb.boxes.shown()[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(w->serverInfo->lblWorldPlayers->text(), QStringLiteral("0"));
    EXPECT_EQ(w->serverInfo->lblActivity->text(), QStringLiteral("Loading..."));
    EXPECT_EQ(w->serverInfo->lblTotalPlayers->text(), QStringLiteral("Loading..."));
    EXPECT_FALSE(w->serverInfo->cmdRefresh->isEnabled());
    EXPECT_FALSE(w->serverInfo->cheRefresh->isEnabled());
    EXPECT_TRUE(game.requests().isEmpty());

    // Switching to a world enables the controls again and fills the labels as in the first test.
    ASSERT_TRUE(w->ConnectWorld(139));
    EXPECT_TRUE(refreshEnabled(w));
    EXPECT_EQ(w->serverInfo->lblWorldPlayers->text(), QStringLiteral("812"));
}

TEST_F(ServerInfoTest, AutoRefresh)
{
    routePages();
    frmMain *w = open();
    // The timer runs only while the check box is checked, at an interval of 60000 ms.
    EXPECT_FALSE(w->serverInfo->tmrRefresh->isActive());
    w->serverInfo->cheRefresh->setCheckState(Qt::Checked);
    EXPECT_TRUE(w->serverInfo->tmrRefresh->isActive());
    EXPECT_EQ(w->serverInfo->tmrRefresh->interval(), 60000);

    // Before a world is loaded the timer does nothing.
    game.clearRequests();
    // Calling the slot directly avoids waiting a minute for the timer.
    w->serverInfo->tmrRefresh_Timer();
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_TRUE(game.requests().isEmpty());

    // The running timer refreshes the loaded world.
    ASSERT_TRUE(w->ConnectWorld(138));
    // The label is cleared so the wait below can only end once a timer refresh has filled it
    // again.
    w->serverInfo->lblWorldPlayers->clear();
    game.clearRequests();
    // A 10 ms interval lets the timer fire within the wait; it may fire more than once before the
    // check, hence at least three targets.
    w->serverInfo->tmrRefresh->setInterval(10);
    w->serverInfo->tmrRefresh->start();
    (void)QTest::qWaitFor([&] { return w->serverInfo->lblWorldPlayers->text() == QStringLiteral("1,500"); }, 30000);
    EXPECT_EQ(w->serverInfo->lblWorldPlayers->text(), QStringLiteral("1,500"));
    EXPECT_GE(targets().size(), 3);

    w->serverInfo->cheRefresh->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w->serverInfo->tmrRefresh->isActive());
}

TEST_F(ServerInfoTest, AWindowClosedDuringARefreshIsLeftAlone)
{
    routePages();
    // Replaces the German route with a list that names world 30, so the panel has data for
    // ConnectWorld(30).
    game.route(kGermanList, FixtureResponse::ok(" e(30,1,\"\",0,\"x\",5,0)"));
    frmMain *w = open();
    ASSERT_TRUE(w->ConnectWorld(30));
    game.clearRequests();
    // While the German list's reply is held, the callback unloads the main window through the form
    // registry; ran() confirms that it was reached.
    HeldReply closing(game, kGermanList, [] { platform::Forms::unload(QStringLiteral("frmMain")); });
    w->serverInfo->cmdRefresh_Click();
    EXPECT_TRUE(closing.ran());
    // The refresh stopped after the page it was waiting for.
    EXPECT_EQ(targets(), (QList<QByteArray>{kGermanList}));
}
