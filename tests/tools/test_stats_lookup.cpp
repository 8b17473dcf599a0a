// The statistics lookup window as the high-score panel's host: its own name history, shared with
// the main window only through Usernames.tvd (read when the window opens, written when it
// closes). The panel itself is tested in tests/panels/test_high_score_panel.cpp, in both its hosts.

#include "FixtureHttpServer.h"
#include "TestSandbox.h"
#include "ToolWindow.h"
#include "core/Settings.h"
#include "core/mdlRuneScape.h"
#include "panels/HighScorePanel.h"
#include "skins/skinButton.h"
#include "tools/frmStatsLookup.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList entries(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

} // namespace

struct StatsLookupTest : ::testing::Test {
    TestSandbox sb;
    FixtureHttpServer highscores{QHostAddress(QStringLiteral("127.0.0.4"))};

    void SetUp() override
    {
        mdlRuneScape::ThemeName = QStringLiteral("Stormy Grey");
        mdlRuneScape::ThemeButton = 18;
    }
    void TearDown() override { platform::Forms::unloadAll(); }

    frmStatsLookup *open() { return loadToolWindow<frmStatsLookup>(QStringLiteral("frmStatsLookup"), highscores); }
};

TEST_F(StatsLookupTest, HistoryComesFromTheFileAndGoesBackWhenTheWindowCloses)
{
    // Blank lines are skipped; the window completes from what the file held when it opened.
    sb.writeFile(QStringLiteral("Usernames.tvd"), "zed\r\n  \r\nMossfern\n\nalpha\r");
    highscores.route("/index_lite.ws?player=Beth", FixtureResponse::ok("1,1,1\n"));
    frmStatsLookup *w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Statistics Lookup"));
    HighScorePanel *p = w->highScores;
    EXPECT_EQ(entries(p->lstUsernames), (QStringList{"alpha", "Mossfern", "zed"}));
    QTest::keyClicks(p->txtUsername, QStringLiteral("mo"));
    EXPECT_EQ(p->txtUsername->text(), QStringLiteral("Mossfern"));
    EXPECT_EQ(p->txtUsername->selectedText(), QStringLiteral("ssfern"));

    // A name looked up here reaches the file when the window closes, not before.
    p->txtUsername->setText(QStringLiteral("Beth"));
    emit p->cmdLookup->Click();
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray("zed\r\n  \r\nMossfern\n\nalpha\r"));
    w->close();
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmStatsLookup")));
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray("alpha\r\nBeth\r\nMossfern\r\nzed\r\n"));

    // Clearing asks first; after Yes and closing, the file is empty.
    QApplication::processEvents();
    w = open();
    p = w->highScores;
    sb.boxes.queue(platform::MsgAnswer::No);
    emit p->cmdClearHS->Click();
    EXPECT_EQ(p->lstUsernames->count(), 4);
    sb.boxes.queue(platform::MsgAnswer::Yes);
    emit p->cmdClearHS->Click();
    ASSERT_EQ(sb.boxes.shown().size(), 2u);
    EXPECT_EQ(sb.boxes.shown()[1].title, QStringLiteral("Clear Username List"));
    EXPECT_EQ(p->lstUsernames->count(), 0);
    w->close();
    EXPECT_TRUE(QFile::exists(sb.path(QStringLiteral("Usernames.tvd"))));
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray());
}
