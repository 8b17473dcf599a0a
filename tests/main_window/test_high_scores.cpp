// The main window's high-score panel: lookup, hover detail, name history with completion,
// Usernames.tvd, the comparison page.

#include "MainWindowFixture.h"
#include "panels/HighScorePanel.h"
#include "skins/skinButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A lite page: Overall and the seven combat skills at 99 (Overall's level past 1,000), a skill
// below 30, a skill at 30, an unranked skill with a level, and the three mini-games.
QByteArray litePage()
{
    QList<QByteArray> lines(27, "-1,1,-1");
    lines[0] = "1234,1500,30000000";
    for (int i = 1; i <= 7; ++i)
        lines[i] = "98765,99,13034431";
    lines[8] = "700,29,12000";   // Cooking: below 30
    lines[9] = "500,30,13363";   // Woodcutting: exactly the level-30 mark
    lines[10] = "-1,35,0";       // Fletching: not ranked, no experience
    lines[24] = "5000,1200";     // Duel Tournament
    lines[25] = "-1,-1";         // Bounty Hunter: not ranked
    lines[26] = "12,45";         // Bounty Hunter Rogue
    return lines.join('\n') + '\n';
}

void pointerMove(QWidget *w)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

QStringList entries(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

struct Detail { QString skill, rank, experience, next; };

Detail hover(frmMain *w, int index)
{
    pointerMove(w->highScores->lblLevel[index]);
    return {w->highScores->lblSkillName->text(), w->highScores->lblRank->text(), w->highScores->lblExperience->text(), w->highScores->lblNextXp->text()};
}

} // namespace

struct HighScoresTest : MainWindowFixture {
    void lookUp(frmMain *w, const QString &typed)
    {
        w->highScores->txtUsername->setText(typed);
        emit w->highScores->cmdLookup->Click();
    }
};

TEST_F(HighScoresTest, LookupFillsTheLevelsAndTheCombatLevel)
{
    highscores.route("/index_lite.ws?player=Big%20Mo", FixtureResponse::ok(litePage()));
    frmMain *w = open();
    lookUp(w, QStringLiteral("  Big Mo  "));

    ASSERT_EQ(highscores.requests().size(), 1);
    EXPECT_EQ(highscores.requests()[0].target, QByteArray("/index_lite.ws?player=Big%20Mo"));
    const std::map<int, const char *> levels = {
        {0, "1,500"}, {1, "99"}, {7, "99"}, {8, ""}, {9, "30"}, {10, "35"}, {11, ""}, {24, "1,200"}, {25, ""}, {26, "45"}};
    for (const auto &[index, text] : levels)
        EXPECT_EQ(w->highScores->lblLevel[index]->text(), QString::fromLatin1(text)) << index;
    EXPECT_EQ(w->highScores->lblCombat->text(), QStringLiteral("126.13"));
    EXPECT_EQ(w->highScores->lblClass->text(), QStringLiteral("Melee"));
    EXPECT_EQ(entries(w->highScores->lstUsernames), QStringList{QStringLiteral("Big Mo")});
    EXPECT_TRUE(w->highScores->cmdLookup->isEnabled());
    EXPECT_TRUE(w->highScores->txtUsername->isEnabled());
    EXPECT_TRUE(w->highScores->lstUsernames->isHidden());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());

    // The combat level takes the seven levels in its own order (Magic before Prayer); a level
    // below 30 reads as 0.
    struct CombatCase { const char *levels[7]; const char *level; const char *combatClass; }; // by skill index 1 to 7
    const CombatCase combatCases[] = {
        {{"60", "70", "80", "90", "40", "50", "45"}, "91.67", "Melee"},
        {{"60", "70", "80", "90", "40", "29", "45"}, "Unknown", "Unknown"},
    };
    for (const CombatCase &c : combatCases) {
        QList<QByteArray> lines = litePage().split('\n');
        for (int i = 1; i <= 7; ++i)
            lines[i] = QByteArray("1,") + c.levels[i - 1] + ",100000";
        highscores.route("/index_lite.ws?player=Combat", FixtureResponse::ok(lines.join('\n')));
        lookUp(w, QStringLiteral("Combat"));
        EXPECT_EQ(w->highScores->lblCombat->text(), QString::fromLatin1(c.level)) << c.level;
        EXPECT_EQ(w->highScores->lblClass->text(), QString::fromLatin1(c.combatClass)) << c.level;
    }

    // An empty name ends the lookup before anything changes.
    highscores.clearRequests();
    lookUp(w, QStringLiteral("   "));
    EXPECT_TRUE(highscores.requests().isEmpty());
    EXPECT_EQ(w->highScores->lblCombat->text(), QStringLiteral("Unknown"));
}

TEST_F(HighScoresTest, HoverDetail)
{
    highscores.route("/index_lite.ws?player=Mossfern", FixtureResponse::ok(litePage()));
    frmMain *w = open();
    lookUp(w, QStringLiteral("Mossfern"));

    struct Case { int index; Detail expected; };
    const Case cases[] = {
        {0, {"Overall", "1,234", "30,000,000", "N/A"}},
        {1, {"Attack", "98,765", "13,034,431", "N/A"}},              // level 99
        {8, {"Cooking", "Not Ranked", "N/A", "N/A"}},                // blank level
        {9, {"Woodcutting", "500", "13,363", "1,470"}},              // 14,833 for level 31
        {10, {"Fletching", "Not Ranked", "Unavailable", "24,815"}},  // nothing of level 36 earned
        {18, {"Theiving", "Not Ranked", "N/A", "N/A"}},
        {24, {"Duel Tournament", "5,000", "N/A", "N/A"}},
        {25, {"Bounty Hunter", "Not Ranked", "N/A", "N/A"}},
        {26, {"Bounty Hunter Rogue", "12", "N/A", "N/A"}},
    };
    for (const Case &c : cases) {
        const Detail d = hover(w, c.index);
        EXPECT_EQ(d.skill, c.expected.skill) << c.index;
        EXPECT_EQ(d.rank, c.expected.rank) << c.index;
        EXPECT_EQ(d.experience, c.expected.experience) << c.index;
        EXPECT_EQ(d.next, c.expected.next) << c.index;
    }

    // Any other part of the panel clears the detail.
    for (QWidget *other : {static_cast<QWidget *>(w->fraHighScores), static_cast<QWidget *>(w->highScores->lblRank),
                           static_cast<QWidget *>(w->highScores->Skill[3]), static_cast<QWidget *>(w->highScores->lblDisplay[0])}) {
        hover(w, 1);
        pointerMove(other);
        EXPECT_EQ(w->highScores->lblSkillName->text() + w->highScores->lblRank->text() + w->highScores->lblExperience->text() + w->highScores->lblNextXp->text(), QString())
            << other->objectName().toStdString();
    }
}

TEST_F(HighScoresTest, FailedLookupLeavesTheLevelsEmpty)
{
    highscores.route("/index_lite.ws?player=Mossfern", FixtureResponse::ok(litePage()));
    highscores.route("/index_lite.ws?player=Blank", FixtureResponse::ok("   "));
    highscores.route("/index_lite.ws?player=Gone", FixtureResponse::ok("<html>Page Not Found</html>"));
    frmMain *w = open();
    for (const char *name : {"Blank", "Gone", "Missing"}) { // Missing: a 404 gives an empty reply
        lookUp(w, QStringLiteral("Mossfern"));
        ASSERT_EQ(w->highScores->lblCombat->text(), QStringLiteral("126.13"));
        lookUp(w, QString::fromLatin1(name));
        for (QLabel *level : std::as_const(w->highScores->lblLevel))
            EXPECT_TRUE(level->text().isEmpty()) << name;
        EXPECT_TRUE(w->highScores->lblCombat->text().isEmpty()) << name;
        EXPECT_TRUE(w->highScores->lblClass->text().isEmpty()) << name;
        EXPECT_TRUE(w->highScores->cmdLookup->isEnabled()) << name;
        EXPECT_TRUE(w->highScores->txtUsername->isEnabled()) << name;
        const Detail d = hover(w, 1);
        EXPECT_EQ(d.rank + d.experience + d.next, QStringLiteral("Not RankedN/AN/A")) << name;
    }
    // The failed names entered the history all the same.
    EXPECT_EQ(entries(w->highScores->lstUsernames), (QStringList{"Blank", "Gone", "Missing", "Mossfern"}));
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(HighScoresTest, LookupKeepsItsInputsOffAndStopsWhenTheWindowCloses)
{
    FixtureResponse slow = FixtureResponse::ok(litePage());
    slow.delayMs = 300;
    highscores.route("/index_lite.ws?player=Mossfern", slow);
    mdlRuneScape::PromptExit = false;
    frmMain *w = open();
    bool lookupOff = false, nameOff = false;
    QTimer::singleShot(100, w, [&] {
        lookupOff = !w->highScores->cmdLookup->isEnabled();
        nameOff = !w->highScores->txtUsername->isEnabled();
        w->Form_QueryUnload(false);
    });
    lookUp(w, QStringLiteral("Mossfern"));
    EXPECT_TRUE(lookupOff);
    EXPECT_TRUE(nameOff);
    EXPECT_EQ(endCount(), 1);
    EXPECT_TRUE(w->highScores->lblLevel[1]->text().isEmpty());
    EXPECT_TRUE(w->highScores->lblCombat->text().isEmpty());
    // The history was saved on the way out, with the name looked up.
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray("Mossfern\r\n"));
}

TEST_F(HighScoresTest, HistoryIsSortedIgnoringCaseAndTakesANameOnce)
{
    sb.writeFile(QStringLiteral("Usernames.tvd"), "zed\r\nMossfern\r\nalpha\r\n");
    highscores.route("/index_lite.ws?player=MOSSFERN", FixtureResponse::ok(litePage()));
    frmMain *w = open();
    EXPECT_EQ(entries(w->highScores->lstUsernames), (QStringList{"alpha", "Mossfern", "zed"}));
    lookUp(w, QStringLiteral("MOSSFERN"));
    EXPECT_EQ(entries(w->highScores->lstUsernames), (QStringList{"alpha", "Mossfern", "zed"}));
    lookUp(w, QStringLiteral("Beth"));
    EXPECT_EQ(entries(w->highScores->lstUsernames), (QStringList{"alpha", "Beth", "Mossfern", "zed"}));
}

TEST_F(HighScoresTest, NameBoxCompletesFromTheHistory)
{
    sb.writeFile(QStringLiteral("Usernames.tvd"), "Mossfern\r\nMoss\r\nzed\r\n");
    frmMain *w = open();
    QLineEdit *box = w->highScores->txtUsername;

    QTest::keyClicks(box, QStringLiteral("mo"));
    EXPECT_EQ(box->text(), QStringLiteral("Moss"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("ss"));
    EXPECT_FALSE(w->highScores->lstUsernames->isHidden());
    EXPECT_TRUE(w->highScores->cmdLookup->isEnabled());
    EXPECT_EQ(w->highScores->lstUsernames->currentItem()->text(), QStringLiteral("Moss"));

    QTest::keyClicks(box, QStringLiteral("ssf"));
    EXPECT_EQ(box->text(), QStringLiteral("Mossfern"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("ern"));

    // Backspace removes the completed tail and completes nothing for that key.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("Mossf"));
    EXPECT_FALSE(box->hasSelectedText());

    // No entry matches: no selection, the text as typed.
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(box->text(), QStringLiteral("Mossfx"));
    EXPECT_EQ(w->highScores->lstUsernames->currentRow(), -1);
    EXPECT_TRUE(w->highScores->lstUsernames->selectedItems().isEmpty());

    // An empty box hides the list and switches the Lookup button off.
    box->clear();
    EXPECT_TRUE(w->highScores->lstUsernames->isHidden());
    EXPECT_FALSE(w->highScores->cmdLookup->isEnabled());
}

TEST_F(HighScoresTest, HistoryListAndEnterInTheNameBox)
{
    sb.writeFile(QStringLiteral("Usernames.tvd"), "Mossfern\r\nzed\r\n");
    highscores.route("/index_lite.ws?player=Mossfern", FixtureResponse::ok(litePage()));
    frmMain *w = open();

    // Picking an entry puts it in the name box and hides the list.
    QTest::keyClicks(w->highScores->txtUsername, QStringLiteral("q"));
    ASSERT_FALSE(w->highScores->lstUsernames->isHidden());
    QListWidgetItem *zed = w->highScores->lstUsernames->item(1);
    QTest::mouseClick(w->highScores->lstUsernames->viewport(), Qt::LeftButton, {}, w->highScores->lstUsernames->visualItemRect(zed).center());
    EXPECT_EQ(w->highScores->txtUsername->text(), QStringLiteral("zed"));
    EXPECT_TRUE(w->highScores->lstUsernames->isHidden());

    // Enter looks the name up; the key itself is dropped.
    w->highScores->txtUsername->setText(QStringLiteral("Mossfern"));
    QTest::keyClick(w->highScores->txtUsername, Qt::Key_Return);
    EXPECT_EQ(highscores.requests().size(), 1);
    EXPECT_EQ(w->highScores->lblCombat->text(), QStringLiteral("126.13"));
    EXPECT_EQ(w->highScores->txtUsername->text(), QStringLiteral("Mossfern"));
}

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

TEST_F(HighScoresTest, ClearingTheHistoryAsksFirst)
{
    const QByteArray file = "alpha\r\nzed\r\n";
    sb.writeFile(QStringLiteral("Usernames.tvd"), file);
    frmMain *w = open();
    sb.boxes.queue(platform::MsgAnswer::No);
    emit w->highScores->cmdClearHS->Click();
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Clear Username List"));
    EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("Once you clear the username list it is irreversible.\r\n"
                                                       "Are you sure you want to clear the username list?"));
    EXPECT_EQ(sb.boxes.shown()[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(sb.boxes.shown()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(w->highScores->lstUsernames->count(), 2);
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), file);

    sb.boxes.queue(platform::MsgAnswer::Yes);
    emit w->highScores->cmdClearHS->Click();
    EXPECT_EQ(w->highScores->lstUsernames->count(), 0);
    EXPECT_TRUE(QFile::exists(sb.path(QStringLiteral("Usernames.tvd"))));
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray());
}

TEST_F(HighScoresTest, ComparisonPage)
{
    frmMain *w = open();
    w->highScores->txtUsername->setText(QStringLiteral(" Ann Lee "));
    w->highScores->txtUsername1->setText(QStringLiteral("old"));
    emit w->highScores->cmdCompare->Click();
    EXPECT_FALSE(w->highScores->fraCompare->isHidden());
    EXPECT_EQ(w->highScores->txtUsername2->text(), QStringLiteral("Ann Lee"));
    EXPECT_TRUE(w->highScores->txtUsername1->text().isEmpty());

    // One name missing: nothing happens and the sub-window stays open.
    w->highScores->txtUsername1->setText(QStringLiteral("   "));
    emit w->highScores->cmdCompare2->Click();
    EXPECT_TRUE(sb.shell.calls().empty());
    EXPECT_FALSE(w->highScores->fraCompare->isHidden());

    // Enter in either box compares; names are trimmed and every query value is percent-encoded.
    w->highScores->txtUsername1->setText(QStringLiteral(" Bo&b=1 "));
    QTest::keyClick(w->highScores->txtUsername1, Qt::Key_Return);
    ASSERT_EQ(sb.shell.calls().size(), 1u);
    EXPECT_EQ(sb.shell.calls()[0].kind, platform::ShellRecorder::Call::WebAddress);
    EXPECT_EQ(QUrl(sb.shell.calls()[0].target).toString(QUrl::FullyEncoded),
              highscores.baseUrl() + QStringLiteral("/lang/en/aff/runescape/compare.ws?user1=Bo%26b%3D1&user2=Ann%20Lee&submit=Compare"));
    EXPECT_TRUE(w->highScores->fraCompare->isHidden());

    emit w->highScores->cmdCompare->Click();
    emit w->highScores->cmdClose->Click();
    EXPECT_TRUE(w->highScores->fraCompare->isHidden());
}

TEST_F(HighScoresTest, HistoryFileThatCannotBeReadOrWrittenIsLogged)
{
    // A folder where the file should be: reading and writing both fail, are logged, and go on.
    QDir(sb.folder()).mkdir(QStringLiteral("Usernames.tvd"));
    frmMain *w = open();
    EXPECT_EQ(w->highScores->lstUsernames->count(), 0);
    sb.boxes.queue(platform::MsgAnswer::Yes);
    emit w->highScores->cmdClearHS->Click();
    const QStringList log = sb.errorLogLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains(QStringLiteral("]: Error in procedure frmMain.Load_Username_List(): "))) << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral("]: Error in procedure frmMain.Save_Username_List(): "))) << log[1].toStdString();
    EXPECT_TRUE(QFileInfo(sb.path(QStringLiteral("Usernames.tvd"))).isDir());
}

TEST_F(HighScoresTest, HistoryListKeysAndFocus)
{
    sb.writeFile(QStringLiteral("Usernames.tvd"), "alpha\r\nzed\r\n");
    frmMain *w = open();
    QApplication::setActiveWindow(w);

    // A key in the list takes the entry it moves to and hides the list.
    QTest::keyClicks(w->highScores->txtUsername, QStringLiteral("a"));
    ASSERT_EQ(w->highScores->lstUsernames->currentRow(), 0);
    w->highScores->lstUsernames->setFocus();
    QTest::keyClick(w->highScores->lstUsernames, Qt::Key_Down);
    EXPECT_EQ(w->highScores->txtUsername->text(), QStringLiteral("zed"));
    EXPECT_TRUE(w->highScores->lstUsernames->isHidden());

    // The list hides when it loses the focus.
    w->highScores->lstUsernames->show();
    w->highScores->lstUsernames->setFocus();
    ASSERT_TRUE(w->highScores->lstUsernames->hasFocus());
    w->highScores->txtUsername->setFocus();
    EXPECT_TRUE(w->highScores->lstUsernames->isHidden());
    EXPECT_EQ(w->highScores->txtUsername->text(), QStringLiteral("zed"));
}
