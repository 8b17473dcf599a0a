// The main window as the high-score panel's host: the name history is read into the panel when
// the window loads and written from it at the exit. The panel itself is tested in
// tests/panels/test_high_score_panel.cpp, in both its hosts.

#include "MainWindowFixture.h"
#include "panels/HighScorePanel.h"

#include <QFile>
#include <QListWidget>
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

using HighScoresTest = MainWindowFixture;

TEST_F(HighScoresTest, HistoryFileRoundTrip)
{
    // Blank and space-only lines are skipped; other lines are kept as read, in the ANSI code page.
    sb.writeFile(QStringLiteral("Usernames.tvd"), "\r\n   \r\nZo\xEB\r\n Spaced \r\nalpha\r\n\r\n");
    frmMain *w = open();
    EXPECT_EQ(entries(w->highScores->lstUsernames), (QStringList{" Spaced ", "alpha", QStringLiteral("Zo\u00EB")}));
    sb.boxes.queue(platform::MsgAnswer::Yes);
    ASSERT_TRUE(w->Form_QueryUnload());
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray(" Spaced \r\nalpha\r\nZo\xEB\r\n"));
    platform::Forms::unloadAll();
    vb::resetEnd();

    // A missing file gives an empty list, unreported, and is written empty.
    QFile::remove(sb.path(QStringLiteral("Usernames.tvd")));
    w = open();
    EXPECT_EQ(w->highScores->lstUsernames->count(), 0);
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
    sb.boxes.queue(platform::MsgAnswer::Yes);
    ASSERT_TRUE(w->Form_QueryUnload());
    EXPECT_TRUE(QFile::exists(sb.path(QStringLiteral("Usernames.tvd"))));
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray());
}
