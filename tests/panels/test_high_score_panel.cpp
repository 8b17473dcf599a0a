// The high-score panel in each of its two hosts, the main window and the statistics lookup window:
// lookup, hover detail, name history with completion, Usernames.tvd, the comparison page. Every
// test runs once per host; the hosts differ only where the table below says.

#include "HeldReply.h"
#include "MainWindowFixture.h"
#include "Teardown.h"
#include "core/mdlFunctions.h"
#include "panels/HighScorePanel.h"
#include "skins/skinButton.h"
#include "tools/ToolsForms.h"
#include "tools/frmStatsLookup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

struct Host {
    const char *name;             // the registry name, which also starts the procedure texts
    QRect nameCaption, nameBox;   // lblDisplay(0) and txtUsername on their parent
    const char *nameBoxTip;
    bool focusNameBoxAfterLookup; // else the focus stays where it was
    bool detailLabelsClearDetail; // a move over lblSkillName, lblRank or lblNextXp clears the detail
    bool closingEndsTheProgram;
};

void PrintTo(const Host &host, std::ostream *out) { *out << host.name; }

const Host kHosts[] = {
    {"frmMain", {8, 20, 60, 16}, {70, 18, 110, 20}, "Enter a username to look up.", true, true, true},
    {"frmStatsLookup", {8, 10, 60, 16}, {70, 8, 110, 20}, "", false, false, false},
};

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

struct Detail {
    QString skill, rank, experience, next;
    bool operator==(const Detail &) const = default;
};

Detail detail(const HighScorePanel *p) { return {p->lblSkillName->text(), p->lblRank->text(), p->lblExperience->text(), p->lblNextXp->text()}; }

Detail hover(HighScorePanel *p, int index)
{
    pointerMove(p->lblLevel[index]);
    return detail(p);
}

} // namespace

struct HighScorePanelTest : MainWindowFixture, ::testing::WithParamInterface<Host> {
    QWidget *host = nullptr;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        registerToolsForms();
    }

    QString procedure(const char *handler) const { return QString::fromLatin1(GetParam().name) + QLatin1Char('.') + QLatin1String(handler); }

    // Loads the host window through the registry and returns its panel.
    HighScorePanel *openPanel()
    {
        host = platform::Forms::get(QString::fromLatin1(GetParam().name));
        if (auto *main = qobject_cast<frmMain *>(host))
            return main->highScores;
        return qobject_cast<frmStatsLookup *>(host)->highScores;
    }
    // The panel's background: the main window's frame, the lookup window itself.
    QWidget *background() const
    {
        if (auto *main = qobject_cast<frmMain *>(host))
            return main->fraHighScores;
        return host;
    }
    // Closes the host window the way its user does: the main window's exit without the question,
    // the lookup window's close box.
    void closeHost()
    {
        if (auto *main = qobject_cast<frmMain *>(host)) {
            mdlRuneScape::PromptExit = false;
            main->Form_QueryUnload(false);
        } else {
            host->close();
        }
    }
    void showHost()
    {
        host->show();
        QApplication::setActiveWindow(host);
    }
    void lookUp(HighScorePanel *p, const QString &typed)
    {
        p->txtUsername->setText(typed);
        emit p->cmdLookup->Click();
    }
};

INSTANTIATE_TEST_SUITE_P(BothHosts, HighScorePanelTest, ::testing::ValuesIn(kHosts),
                         [](const ::testing::TestParamInfo<Host> &info) { return std::string(info.param.name); });

TEST_P(HighScorePanelTest, ControlsStandOnTheHostWindowUnderTheirNames)
{
    HighScorePanel *p = openPanel();
    EXPECT_EQ(p->txtUsername->geometry(), GetParam().nameBox);
    EXPECT_EQ(p->txtUsername->toolTip(), QString::fromLatin1(GetParam().nameBoxTip));
    EXPECT_EQ(p->lblDisplay[0]->geometry(), GetParam().nameCaption);
    EXPECT_EQ(p->txtUsername->parentWidget(), background());
    // The theme engine finds the controls as named descendants of the host window.
    const std::pair<const char *, int> named[] = {{"lblLevel", 27}, {"lblDisplay", 8}, {"Skill", 23}, {"txtUsername", 1},
                                                  {"lstUsernames", 1}, {"fraCompare", 1}, {"cmdCompare2", 1}, {"Image2", 1}};
    for (const auto &[name, count] : named)
        EXPECT_EQ(host->findChildren<QWidget *>(QString::fromLatin1(name)).size(), count) << name;
}

TEST_P(HighScorePanelTest, LookupFillsTheLevelsAndTheCombatLevel)
{
    highscores.route("/index_lite.ws?player=Big%20Mo", FixtureResponse::ok(litePage()));
    HighScorePanel *p = openPanel();
    showHost();
    p->txtUsername->setText(QStringLiteral("  Big Mo  "));
    emit p->cmdCompare->Click(); // puts the focus into the first compare box
    ASSERT_TRUE(p->txtUsername1->hasFocus());
    emit p->cmdLookup->Click();

    ASSERT_EQ(highscores.requests().size(), 1);
    EXPECT_EQ(highscores.requests()[0].target, QByteArray("/index_lite.ws?player=Big%20Mo"));
    const std::map<int, const char *> levels = {
        {0, "1,500"}, {1, "99"}, {7, "99"}, {8, ""}, {9, "30"}, {10, "35"}, {11, ""}, {24, "1,200"}, {25, ""}, {26, "45"}};
    for (const auto &[index, text] : levels)
        EXPECT_EQ(p->lblLevel[index]->text(), QString::fromLatin1(text)) << index;
    EXPECT_EQ(p->lblCombat->text(), QStringLiteral("126.13"));
    EXPECT_EQ(p->lblClass->text(), QStringLiteral("Melee"));
    EXPECT_EQ(entries(p->lstUsernames), QStringList{QStringLiteral("Big Mo")});
    EXPECT_TRUE(p->cmdLookup->isEnabled());
    EXPECT_TRUE(p->txtUsername->isEnabled());
    EXPECT_TRUE(p->lstUsernames->isHidden());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
    // The main window's panel takes the focus back to its name box; the lookup window leaves it.
    if (GetParam().focusNameBoxAfterLookup)
        EXPECT_TRUE(p->txtUsername->hasFocus());
    else
        EXPECT_TRUE(p->txtUsername1->hasFocus());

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
        lookUp(p, QStringLiteral("Combat"));
        EXPECT_EQ(p->lblCombat->text(), QString::fromLatin1(c.level)) << c.level;
        EXPECT_EQ(p->lblClass->text(), QString::fromLatin1(c.combatClass)) << c.level;
    }

    // An empty name ends the lookup before anything changes.
    highscores.clearRequests();
    lookUp(p, QStringLiteral("   "));
    EXPECT_TRUE(highscores.requests().isEmpty());
    EXPECT_EQ(p->lblCombat->text(), QStringLiteral("Unknown"));
}

TEST_P(HighScorePanelTest, HoverDetailAndWhatClearsIt)
{
    highscores.route("/index_lite.ws?player=Mossfern", FixtureResponse::ok(litePage()));
    HighScorePanel *p = openPanel();
    lookUp(p, QStringLiteral("Mossfern"));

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
        const Detail d = hover(p, c.index);
        EXPECT_EQ(d.skill, c.expected.skill) << c.index;
        EXPECT_EQ(d.rank, c.expected.rank) << c.index;
        EXPECT_EQ(d.experience, c.expected.experience) << c.index;
        EXPECT_EQ(d.next, c.expected.next) << c.index;
    }

    // The panel's background and the controls on it clear the detail; the detail labels
    // lblSkillName, lblRank and lblNextXp only in the main window.
    const Detail attack = {"Attack", "98,765", "13,034,431", "N/A"};
    struct Mover { QWidget *widget; bool clears; };
    const bool labelsClear = GetParam().detailLabelsClearDetail;
    const Mover movers[] = {
        {background(), true},      {p->Skill[2], true},       {p->Skill[3], true},    {p->lblDisplay[0], true},
        {p->lblDisplay[3], true},  {p->lblExperience, true},  {p->fraMiniGames, true}, {p->Image2, true},
        {p->lblSkillName, labelsClear}, {p->lblRank, labelsClear}, {p->lblNextXp, labelsClear},
    };
    for (const Mover &m : movers) {
        ASSERT_EQ(hover(p, 1), attack);
        pointerMove(m.widget);
        EXPECT_EQ(detail(p), m.clears ? Detail{} : attack) << m.widget->objectName().toStdString();
    }
}

// A level far past the game's (a hostile or broken reply) walks the experience curve past its
// range: each pointer move logs one line, and a log that cannot be written shows one box.
TEST_P(HighScorePanelTest, HoveringALevelPastTheCurveLogsOneLinePerMove)
{
    QList<QByteArray> lines = litePage().split('\n');
    lines[4] = ",936"; // Hitpoints: no rank, no experience
    highscores.route("/index_lite.ws?player=Odd", FixtureResponse::ok(lines.join('\n')));
    HighScorePanel *p = openPanel();
    lookUp(p, QStringLiteral("Odd"));
    ASSERT_EQ(p->lblLevel[4]->text(), QStringLiteral("936"));

    const int before = int(sb.errorLogLines().size());
    EXPECT_EQ(hover(p, 4).next, QStringLiteral("508,438,379"));
    hover(p, 4);
    const QStringList log = sb.errorLogLines();
    ASSERT_EQ(log.size(), before + 2);
    for (int i = before; i < log.size(); ++i)
        EXPECT_TRUE(log[i].endsWith(QLatin1String("Error in procedure mdlRuneScape.NextLevelExp(936, 0): Overflow"))) << log[i].toStdString();

    QFile::remove(sb.path(QStringLiteral("Errors.log")));
    QDir(sb.folder()).mkdir(QStringLiteral("Errors.log"));
    for (int i = 0; i < 3; ++i)
        hover(p, 4);
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Error"));
}

// A huge reply is read as a short one (how its reading time grows with its size is measured in
// bench/bench_scaling: BM_LiteReader and BM_HighScoreLookup, 1 and 10 MB).
TEST_P(HighScorePanelTest, AHugeReplyIsRead)
{
    const QByteArray reply = litePage() + QByteArray(8 * 1024 * 1024, 'x');
    highscores.route("/index_lite.ws?player=Huge", FixtureResponse::ok(reply));
    HighScorePanel *p = openPanel();
    lookUp(p, QStringLiteral("Huge"));
    EXPECT_EQ(p->lblCombat->text(), QStringLiteral("126.13"));
    EXPECT_EQ(highscores.requests().size(), 1);
}

TEST_P(HighScorePanelTest, FailedLookupLeavesTheLevelsEmpty)
{
    highscores.route("/index_lite.ws?player=Mossfern", FixtureResponse::ok(litePage()));
    highscores.route("/index_lite.ws?player=Blank", FixtureResponse::ok("   "));
    highscores.route("/index_lite.ws?player=Gone", FixtureResponse::ok("<html>Page Not Found</html>"));
    HighScorePanel *p = openPanel();
    for (const char *name : {"Blank", "Gone", "Missing"}) { // Missing: a 404 gives an empty reply
        lookUp(p, QStringLiteral("Mossfern"));
        ASSERT_EQ(p->lblCombat->text(), QStringLiteral("126.13"));
        lookUp(p, QString::fromLatin1(name));
        for (QLabel *level : std::as_const(p->lblLevel))
            EXPECT_TRUE(level->text().isEmpty()) << name;
        EXPECT_TRUE(p->lblCombat->text().isEmpty()) << name;
        EXPECT_TRUE(p->lblClass->text().isEmpty()) << name;
        EXPECT_TRUE(p->cmdLookup->isEnabled()) << name;
        EXPECT_TRUE(p->txtUsername->isEnabled()) << name;
        const Detail d = hover(p, 1);
        EXPECT_EQ(d.rank + d.experience + d.next, QStringLiteral("Not RankedN/AN/A")) << name;
    }
    // The failed names entered the history all the same.
    EXPECT_EQ(entries(p->lstUsernames), (QStringList{"Blank", "Gone", "Missing", "Mossfern"}));
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_P(HighScorePanelTest, ClosingTheHostDuringALookupStopsItAndSavesTheName)
{
    const QByteArray target = "/index_lite.ws?player=Mossfern";
    highscores.route(target, FixtureResponse::ok(litePage()));
    HighScorePanel *p = openPanel();
    bool lookupOff = false, nameOff = false;
    HeldReply closing(highscores, target, [&] {
        lookupOff = !p->cmdLookup->isEnabled();
        nameOff = !p->txtUsername->isEnabled();
        closeHost();
    });
    lookUp(p, QStringLiteral("Mossfern"));
    EXPECT_TRUE(closing.ran());
    EXPECT_TRUE(lookupOff);
    EXPECT_TRUE(nameOff);
    EXPECT_EQ(endCount(), GetParam().closingEndsTheProgram ? 1 : 0);
    EXPECT_TRUE(p->lblLevel[1]->text().isEmpty());
    EXPECT_TRUE(p->lblCombat->text().isEmpty());
    // The history was saved on the way out, with the name looked up.
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray("Mossfern\r\n"));
}

TEST_P(HighScorePanelTest, ReadingTheHistoryStopsWhenTheHostCloses)
{
    HighScorePanel *p = openPanel();
    const QByteArray file = "alpha\r\nbeta\r\ngamma\r\n";
    sb.writeFile(QStringLiteral("Usernames.tvd"), file);
    // The host closes while the first name is in: the rest is not read, and the part of the list
    // that was filled is not written over the file.
    QMetaObject::invokeMethod(host, [&] { closeHost(); }, Qt::QueuedConnection);
    p->Load_Username_List();
    EXPECT_EQ(entries(p->lstUsernames), QStringList{QStringLiteral("alpha")});
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), file);
    p->Save_Username_List();
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), file);
}

TEST_P(HighScorePanelTest, ClearingTheHistoryWhileItIsReadClearsTheFile)
{
    HighScorePanel *p = openPanel();
    sb.writeFile(QStringLiteral("Usernames.tvd"), "alpha\r\nbeta\r\ngamma\r\n");
    p->lstUsernames->clear();
    sb.boxes.queue(platform::MsgAnswer::Yes);
    QMetaObject::invokeMethod(host, [&] { emit p->cmdClearHS->Click(); }, Qt::QueuedConnection);
    p->Load_Username_List();
    EXPECT_EQ(p->lstUsernames->count(), 0);
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray());
    // A finished fill is saved as usual.
    sb.writeFile(QStringLiteral("Usernames.tvd"), "alpha\r\n");
    p->Load_Username_List();
    lookUp(p, QStringLiteral("beta"));
    p->Save_Username_List();
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray("alpha\r\nbeta\r\n"));
}

// The main window's exit saves its whole list, then closes the lookup window while that window is
// still filling its own: the lookup window's part of the list does not replace the file.
TEST_F(MainWindowFixture, TheExitDuringTheLookupWindowsFillKeepsTheWholeHistory)
{
    registerToolsForms();
    QByteArray file;
    for (int i = 0; i < 200; ++i)
        file += "name" + QByteArray::number(1000 + i) + "\r\n";
    sb.writeFile(QStringLiteral("Usernames.tvd"), file);
    frmMain *main = open();
    ASSERT_EQ(main->highScores->lstUsernames->count(), 200);
    mdlRuneScape::PromptExit = false;
    QMetaObject::invokeMethod(main, [main] { main->Form_QueryUnload(false); }, Qt::QueuedConnection);
    platform::Forms::get(QStringLiteral("frmStatsLookup"));
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmStatsLookup"))) << "the exit closed the lookup window during its load";
    EXPECT_EQ(endCount(), 1);
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), file);
}

TEST_P(HighScorePanelTest, HistoryIsSortedIgnoringCaseAndTakesANameOnce)
{
    sb.writeFile(QStringLiteral("Usernames.tvd"), "zed\r\nMossfern\r\nalpha\r\n");
    highscores.route("/index_lite.ws?player=MOSSFERN", FixtureResponse::ok(litePage()));
    HighScorePanel *p = openPanel();
    EXPECT_EQ(entries(p->lstUsernames), (QStringList{"alpha", "Mossfern", "zed"}));
    lookUp(p, QStringLiteral("MOSSFERN"));
    EXPECT_EQ(entries(p->lstUsernames), (QStringList{"alpha", "Mossfern", "zed"}));
    lookUp(p, QStringLiteral("Beth"));
    EXPECT_EQ(entries(p->lstUsernames), (QStringList{"alpha", "Beth", "Mossfern", "zed"}));
}

TEST_P(HighScorePanelTest, NameBoxCompletesFromTheHistory)
{
    sb.writeFile(QStringLiteral("Usernames.tvd"), "Mossfern\r\nMoss\r\nMr.Moss\r\nzed\r\n");
    HighScorePanel *p = openPanel();
    QLineEdit *box = p->txtUsername;

    QTest::keyClicks(box, QStringLiteral("mo"));
    EXPECT_EQ(box->text(), QStringLiteral("Moss"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("ss"));
    EXPECT_FALSE(p->lstUsernames->isHidden());
    EXPECT_TRUE(p->cmdLookup->isEnabled());
    EXPECT_EQ(p->lstUsernames->currentItem()->text(), QStringLiteral("Moss"));

    QTest::keyClicks(box, QStringLiteral("ssf"));
    EXPECT_EQ(box->text(), QStringLiteral("Mossfern"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("ern"));

    // Delete types no character: the box completes again.
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("Mossfern"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("ern"));

    // Backspace removes the completed tail and completes nothing for that key.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("Mossf"));
    EXPECT_FALSE(box->hasSelectedText());

    // No entry matches: no selection, the text as typed.
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(box->text(), QStringLiteral("Mossfx"));
    EXPECT_EQ(p->lstUsernames->currentRow(), -1);
    EXPECT_TRUE(p->lstUsernames->selectedItems().isEmpty());

    // An empty box hides the list and switches the Lookup button off.
    box->clear();
    EXPECT_TRUE(p->lstUsernames->isHidden());
    EXPECT_FALSE(p->cmdLookup->isEnabled());

    // A typed full stop, like Backspace, completes nothing for that key.
    QTest::keyClicks(box, QStringLiteral("mr"));
    ASSERT_EQ(box->selectedText(), QStringLiteral(".Moss"));
    QTest::keyClicks(box, QStringLiteral("."));
    EXPECT_EQ(box->text(), QStringLiteral("Mr."));
    EXPECT_FALSE(box->hasSelectedText());
}

TEST_P(HighScorePanelTest, HistoryListAndEnterInTheNameBox)
{
    sb.writeFile(QStringLiteral("Usernames.tvd"), "Mossfern\r\nzed\r\n");
    highscores.route("/index_lite.ws?player=Mossfern", FixtureResponse::ok(litePage()));
    HighScorePanel *p = openPanel();

    // Picking an entry puts it in the name box and hides the list.
    QTest::keyClicks(p->txtUsername, QStringLiteral("q"));
    ASSERT_FALSE(p->lstUsernames->isHidden());
    QListWidgetItem *zed = p->lstUsernames->item(1);
    QTest::mouseClick(p->lstUsernames->viewport(), Qt::LeftButton, {}, p->lstUsernames->visualItemRect(zed).center());
    EXPECT_EQ(p->txtUsername->text(), QStringLiteral("zed"));
    EXPECT_TRUE(p->lstUsernames->isHidden());

    // Enter looks the name up; the key itself is dropped.
    p->txtUsername->setText(QStringLiteral("Mossfern"));
    QTest::keyClick(p->txtUsername, Qt::Key_Return);
    EXPECT_EQ(highscores.requests().size(), 1);
    EXPECT_EQ(p->lblCombat->text(), QStringLiteral("126.13"));
    EXPECT_EQ(p->txtUsername->text(), QStringLiteral("Mossfern"));
}

TEST_P(HighScorePanelTest, ClearingTheHistoryAsksFirst)
{
    const QByteArray file = "alpha\r\nzed\r\n";
    sb.writeFile(QStringLiteral("Usernames.tvd"), file);
    HighScorePanel *p = openPanel();
    sb.boxes.queue(platform::MsgAnswer::No);
    emit p->cmdClearHS->Click();
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Clear Username List"));
    EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("Once you clear the username list it is irreversible.\r\n"
                                                       "Are you sure you want to clear the username list?"));
    EXPECT_EQ(sb.boxes.shown()[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(sb.boxes.shown()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(p->lstUsernames->count(), 2);
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), file);

    sb.boxes.queue(platform::MsgAnswer::Yes);
    emit p->cmdClearHS->Click();
    EXPECT_EQ(p->lstUsernames->count(), 0);
    EXPECT_TRUE(QFile::exists(sb.path(QStringLiteral("Usernames.tvd"))));
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray());
}

TEST_P(HighScorePanelTest, ComparisonPage)
{
    HighScorePanel *p = openPanel();
    p->txtUsername->setText(QStringLiteral(" Ann Lee "));
    p->txtUsername1->setText(QStringLiteral("old"));
    emit p->cmdCompare->Click();
    EXPECT_FALSE(p->fraCompare->isHidden());
    EXPECT_EQ(p->txtUsername2->text(), QStringLiteral("Ann Lee"));
    EXPECT_TRUE(p->txtUsername1->text().isEmpty());

    // One name missing, empty or blank: nothing happens and the sub-window stays open.
    for (const char *first : {"", "   "}) {
        p->txtUsername1->setText(QString::fromLatin1(first));
        emit p->cmdCompare2->Click();
        EXPECT_TRUE(sb.shell.calls().empty()) << '"' << first << '"';
        EXPECT_FALSE(p->fraCompare->isHidden()) << '"' << first << '"';
    }

    // Enter in either box compares; names are trimmed and every query value is percent-encoded.
    p->txtUsername1->setText(QStringLiteral(" Bo&b=1 "));
    QTest::keyClick(p->txtUsername1, Qt::Key_Return);
    ASSERT_EQ(sb.shell.calls().size(), 1u);
    EXPECT_EQ(sb.shell.calls()[0].kind, platform::ShellRecorder::Call::WebAddress);
    EXPECT_EQ(QUrl(sb.shell.calls()[0].target).toString(QUrl::FullyEncoded),
              highscores.baseUrl() + QStringLiteral("/lang/en/aff/runescape/compare.ws?user1=Bo%26b%3D1&user2=Ann%20Lee&submit=Compare"));
    const QUrl expected = Hosts::url(highscores.baseUrl(), QStringLiteral("/lang/en/aff/runescape/compare.ws"),
                                     {{QStringLiteral("user1"), QStringLiteral("Bo&b=1")}, {QStringLiteral("user2"), QStringLiteral("Ann Lee")},
                                      {QStringLiteral("submit"), QStringLiteral("Compare")}});
    EXPECT_EQ(QUrl(sb.shell.calls()[0].target), expected);
    EXPECT_TRUE(p->fraCompare->isHidden());

    emit p->cmdCompare->Click();
    p->txtUsername1->setText(QStringLiteral("Di"));
    QTest::keyClick(p->txtUsername2, Qt::Key_Return);
    ASSERT_EQ(sb.shell.calls().size(), 2u);
    const QUrlQuery second(QUrl(sb.shell.calls()[1].target));
    EXPECT_EQ(second.queryItemValue(QStringLiteral("user1")), QStringLiteral("Di"));
    EXPECT_EQ(second.queryItemValue(QStringLiteral("user2")), QStringLiteral("Ann Lee"));

    emit p->cmdCompare->Click();
    emit p->cmdClose->Click();
    EXPECT_TRUE(p->fraCompare->isHidden());
}

TEST_P(HighScorePanelTest, MiniGameScoresToggle)
{
    HighScorePanel *p = openPanel();
    emit p->cmdMiniGames->Click();
    EXPECT_FALSE(p->fraMiniGames->isHidden());
    EXPECT_TRUE(p->cmdMiniGames->isHidden());
    EXPECT_FALSE(p->cmdMiniGames2->isHidden());
    emit p->cmdMiniGames2->Click();
    EXPECT_TRUE(p->fraMiniGames->isHidden());
    EXPECT_FALSE(p->cmdMiniGames->isHidden());
    EXPECT_TRUE(p->cmdMiniGames2->isHidden());
}

TEST_P(HighScorePanelTest, HistoryFileThatCannotBeReadOrWrittenIsLogged)
{
    // A folder where the file should be: reading and writing both fail, are logged under the
    // host's name, and go on.
    QDir(sb.folder()).mkdir(QStringLiteral("Usernames.tvd"));
    HighScorePanel *p = openPanel();
    EXPECT_EQ(p->lstUsernames->count(), 0);
    sb.boxes.queue(platform::MsgAnswer::Yes);
    emit p->cmdClearHS->Click();
    ASSERT_EQ(sb.errorLogLines().size(), 2);
    closeHost(); // writes the list again
    const QStringList log = sb.errorLogLines();
    ASSERT_EQ(log.size(), 3);
    const QString expected[] = {procedure("Load_Username_List"), procedure("Save_Username_List"), procedure("Save_Username_List")};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(log[i].contains(QStringLiteral("]: Error in procedure ") + expected[i] + QStringLiteral("(): "))) << log[i].toStdString();
    EXPECT_TRUE(QFileInfo(sb.path(QStringLiteral("Usernames.tvd"))).isDir());
}

TEST_P(HighScorePanelTest, HistoryListKeysAndFocus)
{
    sb.writeFile(QStringLiteral("Usernames.tvd"), "alpha\r\nzed\r\n");
    HighScorePanel *p = openPanel();
    showHost();

    // A key in the list takes the entry it moves to and hides the list.
    QTest::keyClicks(p->txtUsername, QStringLiteral("a"));
    ASSERT_EQ(p->lstUsernames->currentRow(), 0);
    p->lstUsernames->setFocus();
    QTest::keyClick(p->lstUsernames, Qt::Key_Down);
    EXPECT_EQ(p->txtUsername->text(), QStringLiteral("zed"));
    EXPECT_TRUE(p->lstUsernames->isHidden());

    // The list hides when it loses the focus.
    p->lstUsernames->show();
    p->lstUsernames->setFocus();
    ASSERT_TRUE(p->lstUsernames->hasFocus());
    p->txtUsername->setFocus();
    EXPECT_TRUE(p->lstUsernames->isHidden());
    EXPECT_EQ(p->txtUsername->text(), QStringLiteral("zed"));
}

TEST_P(HighScorePanelTest, TheDropDownClosesWhenTheFocusLeavesTheNameBox)
{
    sb.writeFile(QStringLiteral("Usernames.tvd"), "alpha\r\nzed\r\n");
    HighScorePanel *p = openPanel();
    showHost();
    p->txtUsername->setFocus();
    QTest::keyClicks(p->txtUsername, QStringLiteral("z"));
    ASSERT_FALSE(p->lstUsernames->isHidden());

    // Into the drop-down itself: it stays open.
    p->lstUsernames->setFocus();
    EXPECT_FALSE(p->lstUsernames->isHidden());

    // Back to the name box, then on to another control: it closes.
    p->txtUsername->setFocus();
    QTest::keyClicks(p->txtUsername, QStringLiteral("e"));
    ASSERT_FALSE(p->lstUsernames->isHidden());
    p->cmdCompare->setFocus();
    EXPECT_TRUE(p->lstUsernames->isHidden());
}

TEST_P(HighScorePanelTest, TheMiniGamesPanelCoversTheSkillGrid)
{
    HighScorePanel *p = openPanel();
    showHost();
    QWidget *panel = p->fraMiniGames;
    const auto grab = [&] { return panel->parentWidget()->grab(panel->geometry()).toImage(); };
    const auto fillGrid = [&](const QString &level) {
        for (int i = mdlRuneScape::Attack; i <= mdlRuneScape::Construction; ++i)
            p->lblLevel[i]->setText(level);
    };

    // Closed, the region shows the levels ...
    const QImage emptyGrid = grab();
    fillGrid(QStringLiteral("99"));
    EXPECT_NE(grab(), emptyGrid);

    // ... open, the panel hides them whole.
    emit p->cmdMiniGames->Click();
    const QImage covered = grab();
    fillGrid(QString());
    EXPECT_EQ(grab(), covered) << "no level shows through the mini-games panel";
}

TEST_P(HighScorePanelTest, EverySkillShowsItsOwnPicture)
{
    HighScorePanel *p = openPanel();
    ASSERT_EQ(p->Skill.size(), 23);
    QSet<qint64> seen;
    for (const QLabel *picture : std::as_const(p->Skill)) {
        const QPixmap shown = picture->pixmap();
        ASSERT_FALSE(shown.isNull()) << picture->toolTip().toStdString();
        EXPECT_EQ(shown.size(), QSize(16, 16));
        const QImage image = shown.toImage().convertToFormat(QImage::Format_ARGB32);
        seen.insert(qHashBits(image.constBits(), size_t(image.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), 23) << "each skill has a picture of its own";
}

// While the host window is destroyed its controls still receive events (focus, hiding); the
// panel's hooks have ended by then, so no handler of the panel, and through it of the host, runs.
TEST_P(HighScorePanelTest, EventsDuringTheHostsDestructionRunNoHandler)
{
    highscores.route("/index_lite.ws?player=Mossfern", FixtureResponse::ok(litePage()));
    HighScorePanel *p = openPanel();
    showHost();
    p->txtUsername->setText(QStringLiteral("Mossfern"));
    // The controls outlive the panel: it is deleted first.
    QLabel *attack = p->lblLevel[1], *skillName = p->lblSkillName;
    QLineEdit *nameBox = p->txtUsername;
    bool sent = false;
    QString skillShown;
    SendDuringTeardown during(p->lblLevel[0], [&] {
        pointerMove(attack);
        skillShown = skillName->text();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(nameBox, &enter);
        sent = true;
    });
    delete host;
    EXPECT_TRUE(sent);
    EXPECT_EQ(skillShown, QString()) << "the hover handler ran";
    EXPECT_TRUE(highscores.requests().isEmpty()) << "Enter in the name box looked the name up";
}
