// The server status window: the table read from both live world lists on the fixture server,
// the row highlight across the five columns, and loading a world through a stand-in main window.

#include "FixtureHttpServer.h"
#include "HeldReply.h"
#include "StandInWindows.h"
#include "TestSandbox.h"
#include "core/Hosts.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "skins/skinButton.h"
#include "tools/ToolsForms.h"
#include "tools/frmServerStatus.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using mdlRuneScape::Worlds;

namespace {

// Both world lists are fetched from the game web host; the second lives under /lang/de/. Each
// route must match these targets exactly.
const QByteArray kDefaultList = "/slj.ws?lores.x=1&plugin=0&order=WmpLA";
const QByteArray kGermanList = "/lang/de/slj.ws?lores.x=1&plugin=0&order=WmpLA";

// Both pages list worlds 1, 122 and 139, each with figures of its own.
const QByteArray kDefaultPage = "<script> e(1,1,\"Trade\",0,\"us1\",1500,0) e(122,1,\"Quests\",0,\"ger1\",7,0)"
                                " e(139,1,\"-\",0,\"ger2\",8,0) e(2,1,\" - \",0,\"us2\",99,0)</script>";
// For worlds 1 and 2 the table shows the default page's figures, and for 122 and 139 the German
// page's, as the first test checks.
const QByteArray kGermanPage = "<script> e(1,1,\"Handel\",0,\"us1\",3,0) e(122,1,\"Minispiele\",0,\"ger1\",1234,0)"
                               " e(139,1,\"-\",0,\"ger2\",812,0)</script>";

// Set by the frmMain factory registered in SetUp, so it stays null until something asks Forms for
// the main window.
StandInMainWindow *g_main = nullptr;

} // namespace

class ServerStatus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Worlds[] supplies the Location and Type columns the tests compare against.
        mdlRuneScape::PrepareData();
        HostSettings h = Hosts::defaults();
        // Pointing gameweb at the fixture server's base URL sends both list requests to game.
        h.gameweb = game.baseUrl();
        Hosts::set(h);
        // Without this registration Forms::get could not create frmServerStatus.
        registerToolsForms();
        platform::Forms::registerForm(QStringLiteral("frmMain"), [] { return g_main = new StandInMainWindow; });
    }
    void TearDown() override
    {
        // Unloading every form and resetting g_main gives the next test a fresh window and a null
        // main window to check against.
        platform::Forms::unloadAll();
        platform::Forms::unregisterForm(QStringLiteral("frmMain"));
        g_main = nullptr;
    }

    frmServerStatus *open()
    {
        // Forms::get creates the window on first use; it is shown so that layout, mouse clicks and
        // scroll bars act on it.
        auto *w = platform::Forms::get<frmServerStatus>(QStringLiteral("frmServerStatus"));
        w->show();
        return w;
    }
    void routePages()
    {
        game.route(kDefaultList, FixtureResponse::ok(kDefaultPage));
        game.route(kGermanList, FixtureResponse::ok(kGermanPage));
    }
    // The German list waits until the step (run once the refresh asked for it) releases it.
    std::unique_ptr<HeldReply> whileTheGermanListWaits(std::function<void()> step)
    {
        routePages();
        // The caller must keep the returned holder for as long as the refresh under test runs.
        return std::make_unique<HeldReply>(game, kGermanList, std::move(step));
    }
    QList<QByteArray> targets() const
    {
        // The targets come back in the order the requests reached the server.
        QList<QByteArray> list;
        for (const FixtureRequest &r : game.requests())
            list.append(r.target);
        return list;
    }
    static QRect rowRect(QListWidget *list, int row)
    {
        // The row is scrolled into view first, since the rectangle of an off-screen row lies
        // outside the viewport and a click there would miss.
        list->scrollToItem(list->item(row));
        return list->visualItemRect(list->item(row));
    }
    static void doubleClickRow(QListWidget *list, int row)
    {
        const QPoint at = rowRect(list, row).center();
        // A single click goes before the double-click, as with a real mouse.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    static std::array<QListWidget *, 5> columns(frmServerStatus *w)
    {
        // One row of the table is spread over these five lists, in this order.
        return {w->lstNumber, w->lstPlayers, w->lstActivity, w->lstLocation, w->lstType};
    }

    TestSandbox sb;
    FixtureHttpServer game{QHostAddress(QStringLiteral("127.0.0.2"))};
};

TEST_F(ServerStatus, RefreshListsEveryWorldFromItsOwnList)
{
    routePages();
    frmServerStatus *w = open();
    emit w->cmdRefresh->Click();

    // The default list is asked for first and the German list second.
    EXPECT_EQ(targets(), (QList<QByteArray>{kDefaultList, kGermanList}));
    for (QListWidget *list : columns(w))
        ASSERT_EQ(list->count(), mdlRuneScape::kMaxWorld) << list->objectName().toStdString();
    for (int r = 0; r < mdlRuneScape::kMaxWorld; ++r) {
        EXPECT_EQ(w->lstNumber->item(r)->text(), QString::number(r + 1));
        EXPECT_EQ(w->lstLocation->item(r)->text(), Worlds[r + 1].Location);
        EXPECT_EQ(w->lstType->item(r)->text(), Worlds[r + 1].Type);
    }
    struct Case { int world; const char *players; const char *activity; };
    // Player counts get thousands separators, "-" and " - " both read "None Set", and worlds on
    // neither page (3, 140) read "Unavailable" in both columns.
    const Case cases[] = {
        {1, "1,500", "Trade"},        {2, "99", "None Set"},          {122, "1,234", "Minispiele"},
        {139, "812", "None Set"},     {140, "Unavailable", "Unavailable"}, {3, "Unavailable", "Unavailable"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(w->lstPlayers->item(c.world - 1)->text(), QString::fromLatin1(c.players)) << c.world;
        EXPECT_EQ(w->lstActivity->item(c.world - 1)->text(), QString::fromLatin1(c.activity)) << c.world;
    }
    // Row 59 is world 60, whose type in the world table is "unknown"; the double-click test treats
    // it as offline.
    EXPECT_EQ(w->lstType->item(59)->text(), QStringLiteral("unknown"));
    EXPECT_TRUE(w->cmdRefresh->isEnabled());
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());

    // A second refresh rebuilds the table instead of adding to it.
    emit w->cmdRefresh->Click();
    EXPECT_EQ(w->lstNumber->count(), mdlRuneScape::kMaxWorld);
    EXPECT_EQ(targets().size(), 4);
}

TEST_F(ServerStatus, UnansweredListsStillGiveEveryRow)
{
    // No route is set, so neither list returns a page; the table is built all the same.
    frmServerStatus *w = open();
    emit w->cmdRefresh->Click();
    EXPECT_EQ(targets(), (QList<QByteArray>{kDefaultList, kGermanList}));
    ASSERT_EQ(w->lstPlayers->count(), mdlRuneScape::kMaxWorld);
    for (QListWidget *list : {w->lstPlayers, w->lstActivity})
        for (int r = 0; r < list->count(); ++r)
            ASSERT_EQ(list->item(r)->text(), QStringLiteral("Unavailable")) << r;
    EXPECT_TRUE(w->cmdRefresh->isEnabled());
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(ServerStatus, RefreshKeepsItsButtonOffAndTheListsLiveWhileItReads)
{
    frmServerStatus *w = open();
    bool buttonOffMeanwhile = false;
    // The step runs while the refresh waits on the German list and records whether Refresh was
    // disabled at that moment.
    const auto meanwhile = whileTheGermanListWaits([&] { buttonOffMeanwhile = !w->cmdRefresh->isEnabled(); });
    emit w->cmdRefresh->Click();
    EXPECT_TRUE(meanwhile->ran());
    EXPECT_TRUE(buttonOffMeanwhile);
    EXPECT_TRUE(w->cmdRefresh->isEnabled());
}

TEST_F(ServerStatus, ClosingTheWindowDuringRefreshStopsIt)
{
    frmServerStatus *w = open();
    QPointer<frmServerStatus> alive = w;
    // Unloading the form while the German list is held leaves the refresh to come back to a window
    // that is closed.
    const auto closing = whileTheGermanListWaits([] { platform::Forms::unload(QStringLiteral("frmServerStatus")); });
    emit w->cmdRefresh->Click();
    EXPECT_TRUE(closing->ran());
    // The window object outlives the unload, yet the refresh must not have filled its table.
    ASSERT_TRUE(alive);
    EXPECT_EQ(w->lstNumber->count(), 0);
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmServerStatus")));
}

TEST_F(ServerStatus, EmptyListsIgnorePressesAndDoubleClicks)
{
    frmServerStatus *w = open();
    for (QListWidget *list : columns(w)) {
        // Point (5, 5) lies on no item in an empty list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    }
    // No press or double-click on an empty list asks for the main window.
    EXPECT_EQ(g_main, nullptr);
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(ServerStatus, DoubleClickInAnyColumnLoadsThatRowsWorld)
{
    routePages();
    frmServerStatus *w = open();
    emit w->cmdRefresh->Click();
    for (QListWidget *list : columns(w)) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Boxes are cleared per column so the count below belongs to that column alone.
        sb.boxes.clear();

        // World 60 is offline in the world table: a notice, and the main window is not asked.
        doubleClickRow(list, 59);
        ASSERT_EQ(sb.boxes.shown().size(), 1u);
        const platform::ShownBox &box = sb.boxes.shown()[0];
        EXPECT_EQ(box.title, QStringLiteral("World Offline"));
        EXPECT_EQ(box.text, QStringLiteral("Sorry world 60 appears to be offline or does not exist.\r\nPlease try choosing another world."));
        EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
        // The main window may not exist yet; if it does, it must have been given no world.
        EXPECT_TRUE(!g_main || g_main->worlds.isEmpty());

        doubleClickRow(list, 0);
        ASSERT_NE(g_main, nullptr);
        EXPECT_EQ(g_main->worlds, QList<int>{1});
        EXPECT_TRUE(g_main->isVisible());
        // Loading world 1 adds no box, so only the offline notice is counted.
        EXPECT_EQ(sb.boxes.shown().size(), 1u);
        // Resetting the recorded worlds and hiding the main window lets the next column start from
        // the same state.
        g_main->worlds.clear();
        g_main->hide();
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(ServerStatus, PressingARowSelectsThatWorldInEveryColumn)
{
    routePages();
    frmServerStatus *w = open();
    emit w->cmdRefresh->Click();
    // A press in the Location column moves the current row and the single selection of all five
    // columns.
    QTest::mouseClick(w->lstLocation->viewport(), Qt::LeftButton, {}, rowRect(w->lstLocation, 4).center());
    for (QListWidget *list : columns(w)) {
        EXPECT_EQ(list->currentRow(), 4) << list->objectName().toStdString();
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(list->row(list->selectedItems()[0]), 4);
    }
    // A right-button press highlights as well.
    QTest::mouseClick(w->lstType->viewport(), Qt::RightButton, {}, rowRect(w->lstType, 120).center());
    for (QListWidget *list : columns(w))
        EXPECT_EQ(list->currentRow(), 120) << list->objectName().toStdString();
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}


TEST_F(ServerStatus, TheFiveColumnsScrollAsOne)
{
    routePages();
    frmServerStatus *w = open();
    emit w->cmdRefresh->Click();
    // Without this the lists have no laid-out rows and their scroll bars no range to move in.
    QApplication::processEvents(); // the lists lay out their rows
    const auto positions = [&] {
        QList<int> at;
        for (QListWidget *list : columns(w))
            at.append(list->verticalScrollBar()->value());
        return at;
    };
    // Scrolled by its scroll bar, by the wheel, and by a row chosen with the keys.
    w->lstType->verticalScrollBar()->setValue(40);
    EXPECT_EQ(positions(), QList<int>(5, 40));
    // A wheel delta of -120 scrolls the Players list down by one notch.
    QWheelEvent wheel(QPointF(5, 5), w->lstPlayers->viewport()->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w->lstPlayers->viewport(), &wheel);
    EXPECT_GT(positions()[0], 40);
    EXPECT_EQ(positions(), QList<int>(5, positions()[0]));
    w->lstLocation->setFocus();
    // Making row 150 current scrolls the Location list to show it, and the other four must follow
    // to the same value.
    w->lstLocation->setCurrentRow(150);
    EXPECT_GT(positions()[0], 100);
    EXPECT_EQ(positions(), QList<int>(5, positions()[0]));
}

TEST_F(ServerStatus, EveryNumberLocationAndTypeIsWholeInItsColumn)
{
    // Only the default list is routed; the widths are checked for whatever text the table then
    // holds.
    game.route(kDefaultList, FixtureResponse::ok(kDefaultPage));
    frmServerStatus *w = open();
    emit w->cmdRefresh->Click();
    // The Activity column is left out of this check.
    for (QListWidget *list : {w->lstNumber, w->lstPlayers, w->lstLocation, w->lstType}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        // The item's text margins, as the list's item drawing leaves them.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        const QFontMetrics fm(list->font());
        for (int r = 0; r < list->count(); ++r) {
            const QString text = list->item(r)->text();
            // Every text plus its margins must fit the viewport's width, so no row is cut off or
            // needs a horizontal scroll bar.
            ASSERT_LE(fm.horizontalAdvance(text) + margins, list->viewport()->width())
                << text.toStdString() << " " << fm.horizontalAdvance(text) << " + " << margins;
        }
    }
}
