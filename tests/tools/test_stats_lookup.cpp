// The statistics lookup window: lookup, hover detail, its own name history shared with the main
// window only through Usernames.tvd, the comparison page.

#include "FixtureHttpServer.h"
#include "TestSandbox.h"
#include "core/Hosts.h"
#include "core/Settings.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "skins/skinButton.h"
#include "tools/ToolsForms.h"
#include "tools/frmStatsLookup.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Overall, the seven combat skills at 99, a skill below 30, a skill with its next level to go,
// and the mini-games.
QByteArray litePage()
{
    QList<QByteArray> lines(27, "-1,1,-1");
    lines[0] = "1234,1500,30000000";
    for (int i = 1; i <= 7; ++i)
        lines[i] = "98765,99,13034431";
    lines[8] = "700,29,12000";  // Cooking: below 30
    lines[9] = "500,30,13363";  // Woodcutting: 1,470 to level 31
    lines[24] = "5000,1200";    // Duel Tournament
    return lines.join('\n') + '\n';
}

QStringList entries(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

void pointerMove(QWidget *w)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

struct StatsLookupTest : ::testing::Test {
    TestSandbox sb;
    FixtureHttpServer highscores{QHostAddress(QStringLiteral("127.0.0.4"))};

    void SetUp() override
    {
        HostSettings h = Hosts::defaults();
        h.gamehighscores = highscores.baseUrl();
        Hosts::set(h);
        mdlRuneScape::ThemeName = QStringLiteral("Stormy Grey");
        mdlRuneScape::ThemeButton = 18;
        registerToolsForms();
    }
    void TearDown() override { platform::Forms::unloadAll(); }

    // The lite page address of a player, as the window asks for it.
    void serve(const QString &player, const FixtureResponse &response)
    {
        const QUrl address = mdlRuneScape::LiteHighScoresAddress(player);
        highscores.route(address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority), response);
    }
    frmStatsLookup *open() { return platform::Forms::get<frmStatsLookup>(QStringLiteral("frmStatsLookup")); }
    void lookUp(frmStatsLookup *w, const QString &typed)
    {
        w->txtUsername->setText(typed);
        emit w->cmdLookup->Click();
    }
};

TEST_F(StatsLookupTest, LookupFillsTheLevelsAndLeavesTheFocusWhereItWas)
{
    serve(QStringLiteral("Big Mo"), FixtureResponse::ok(litePage()));
    frmStatsLookup *w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Statistics Lookup"));
    w->show();
    QApplication::setActiveWindow(w);
    w->txtUsername->setText(QStringLiteral("  Big Mo  "));
    emit w->cmdCompare->Click(); // puts the focus into the first compare box
    ASSERT_TRUE(w->txtUsername1->hasFocus());
    emit w->cmdLookup->Click();

    ASSERT_EQ(highscores.requests().size(), 1);
    EXPECT_EQ(highscores.requests()[0].target, QByteArray("/index_lite.ws?player=Big%20Mo"));
    const std::map<int, const char *> levels = {{0, "1,500"}, {1, "99"}, {8, ""}, {9, "30"}, {24, "1,200"}, {25, ""}};
    for (const auto &[index, text] : levels)
        EXPECT_EQ(w->lblLevel[index]->text(), QString::fromLatin1(text)) << index;
    EXPECT_EQ(w->lblCombat->text(), QStringLiteral("126.13"));
    EXPECT_EQ(w->lblClass->text(), QStringLiteral("Melee"));
    EXPECT_EQ(entries(w->lstUsernames), QStringList{QStringLiteral("Big Mo")});
    EXPECT_TRUE(w->cmdLookup->isEnabled());
    EXPECT_TRUE(w->txtUsername->isEnabled());
    EXPECT_TRUE(w->txtUsername1->hasFocus());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());

    // A failed lookup enables the inputs again and leaves the levels empty; the name is kept.
    for (const char *name : {"Gone", "Missing"}) { // Gone: "page not found"; Missing: a 404, an empty reply
        serve(QStringLiteral("Gone"), FixtureResponse::ok("<html>Page Not Found</html>"));
        lookUp(w, QString::fromLatin1(name));
        EXPECT_TRUE(w->lblLevel[0]->text().isEmpty()) << name;
        EXPECT_TRUE(w->lblCombat->text().isEmpty()) << name;
        EXPECT_TRUE(w->cmdLookup->isEnabled()) << name;
        EXPECT_TRUE(w->txtUsername->isEnabled()) << name;
    }
    EXPECT_EQ(entries(w->lstUsernames), (QStringList{"Big Mo", "Gone", "Missing"}));
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(StatsLookupTest, HoverDetailAndWhatClearsIt)
{
    serve(QStringLiteral("Mossfern"), FixtureResponse::ok(litePage()));
    frmStatsLookup *w = open();
    lookUp(w, QStringLiteral("Mossfern"));

    struct Case { int index; const char *skill, *rank, *experience, *next; };
    const Case cases[] = {
        {0, "Overall", "1,234", "30,000,000", "N/A"},
        {1, "Attack", "98,765", "13,034,431", "N/A"},
        {8, "Cooking", "Not Ranked", "N/A", "N/A"},
        {9, "Woodcutting", "500", "13,363", "1,470"},
        {24, "Duel Tournament", "5,000", "N/A", "N/A"},
    };
    for (const Case &c : cases) {
        pointerMove(w->lblLevel[c.index]);
        EXPECT_EQ(w->lblSkillName->text(), QString::fromLatin1(c.skill)) << c.index;
        EXPECT_EQ(w->lblRank->text(), QString::fromLatin1(c.rank)) << c.index;
        EXPECT_EQ(w->lblExperience->text(), QString::fromLatin1(c.experience)) << c.index;
        EXPECT_EQ(w->lblNextXp->text(), QString::fromLatin1(c.next)) << c.index;
    }

    auto detail = [w] { return w->lblSkillName->text() + w->lblRank->text() + w->lblExperience->text() + w->lblNextXp->text(); };
    // The window's background and the controls on it clear the detail ...
    for (QWidget *other : {static_cast<QWidget *>(w), static_cast<QWidget *>(w->Skill[2]), static_cast<QWidget *>(w->lblDisplay[3]),
                           static_cast<QWidget *>(w->lblExperience), static_cast<QWidget *>(w->fraMiniGames)}) {
        pointerMove(w->lblLevel[1]);
        pointerMove(other);
        EXPECT_EQ(detail(), QString()) << other->objectName().toStdString();
    }
    // ... the other detail labels leave it as it is.
    for (QLabel *same : {w->lblSkillName, w->lblRank, w->lblNextXp}) {
        pointerMove(w->lblLevel[1]);
        pointerMove(same);
        EXPECT_EQ(w->lblSkillName->text(), QStringLiteral("Attack")) << same->objectName().toStdString();
        EXPECT_EQ(w->lblNextXp->text(), QStringLiteral("N/A")) << same->objectName().toStdString();
    }
}

TEST_F(StatsLookupTest, HistoryComesFromTheFileAndGoesBackWhenTheWindowCloses)
{
    // Blank lines are skipped; the window completes from what the file held when it opened.
    sb.writeFile(QStringLiteral("Usernames.tvd"), "zed\r\n  \r\nMossfern\n\nalpha\r");
    serve(QStringLiteral("Beth"), FixtureResponse::ok(litePage()));
    frmStatsLookup *w = open();
    EXPECT_EQ(entries(w->lstUsernames), (QStringList{"alpha", "Mossfern", "zed"}));
    QTest::keyClicks(w->txtUsername, QStringLiteral("mo"));
    EXPECT_EQ(w->txtUsername->text(), QStringLiteral("Mossfern"));
    EXPECT_EQ(w->txtUsername->selectedText(), QStringLiteral("ssfern"));

    // A name looked up here reaches the file when the window closes, not before.
    lookUp(w, QStringLiteral("Beth"));
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray("zed\r\n  \r\nMossfern\n\nalpha\r"));
    w->close();
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmStatsLookup")));
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray("alpha\r\nBeth\r\nMossfern\r\nzed\r\n"));

    // Clearing asks first; after Yes and closing, the file is empty.
    QApplication::processEvents();
    w = open();
    sb.boxes.queue(platform::MsgAnswer::No);
    emit w->cmdClearHS->Click();
    EXPECT_EQ(w->lstUsernames->count(), 4);
    sb.boxes.queue(platform::MsgAnswer::Yes);
    emit w->cmdClearHS->Click();
    ASSERT_EQ(sb.boxes.shown().size(), 2u);
    EXPECT_EQ(sb.boxes.shown()[1].title, QStringLiteral("Clear Username List"));
    EXPECT_EQ(w->lstUsernames->count(), 0);
    w->close();
    EXPECT_TRUE(QFile::exists(sb.path(QStringLiteral("Usernames.tvd"))));
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray());
}

TEST_F(StatsLookupTest, HistoryFileThatCannotBeReadOrWrittenIsLogged)
{
    QDir(sb.folder()).mkdir(QStringLiteral("Usernames.tvd"));
    frmStatsLookup *w = open();
    EXPECT_EQ(w->lstUsernames->count(), 0);
    w->close();
    const QStringList log = sb.errorLogLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains(QStringLiteral("]: Error in procedure frmStatsLookup.Load_Username_List(): "))) << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral("]: Error in procedure frmStatsLookup.Save_Username_List(): "))) << log[1].toStdString();
}

TEST_F(StatsLookupTest, ClosingDuringALookupStopsItAndSavesTheName)
{
    FixtureResponse slow = FixtureResponse::ok(litePage());
    slow.delayMs = 300;
    serve(QStringLiteral("Mossfern"), slow);
    frmStatsLookup *w = open();
    bool inputsOff = false;
    QTimer::singleShot(100, w, [&] {
        inputsOff = !w->cmdLookup->isEnabled() && !w->txtUsername->isEnabled();
        w->close();
    });
    lookUp(w, QStringLiteral("Mossfern"));
    EXPECT_TRUE(inputsOff);
    EXPECT_TRUE(w->lblLevel[1]->text().isEmpty());
    EXPECT_EQ(sb.readFile(QStringLiteral("Usernames.tvd")), QByteArray("Mossfern\r\n"));
}

TEST_F(StatsLookupTest, ComparisonPage)
{
    frmStatsLookup *w = open();
    w->txtUsername->setText(QStringLiteral(" Ann Lee "));
    emit w->cmdCompare->Click();
    EXPECT_FALSE(w->fraCompare->isHidden());
    EXPECT_EQ(w->txtUsername2->text(), QStringLiteral("Ann Lee"));

    emit w->cmdCompare2->Click(); // the first name is missing
    EXPECT_TRUE(sb.shell.calls().empty());
    EXPECT_FALSE(w->fraCompare->isHidden());

    w->txtUsername1->setText(QStringLiteral(" Bo&b "));
    QTest::keyClick(w->txtUsername1, Qt::Key_Return);
    ASSERT_EQ(sb.shell.calls().size(), 1u);
    const QUrl expected = Hosts::url(highscores.baseUrl(), QStringLiteral("/lang/en/aff/runescape/compare.ws"),
                                     {{QStringLiteral("user1"), QStringLiteral("Bo&b")}, {QStringLiteral("user2"), QStringLiteral("Ann Lee")},
                                      {QStringLiteral("submit"), QStringLiteral("Compare")}});
    EXPECT_EQ(QUrl(sb.shell.calls()[0].target), expected);
    EXPECT_TRUE(w->fraCompare->isHidden());
}
