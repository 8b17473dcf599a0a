// The combat level and maximum-hit calculator: the two pages, the maximum hit from its factor
// tables, the combat level from the seven boxes, and the lookup on the lite high-score page.

#include "FixtureHttpServer.h"
#include "HeldReply.h"
#include "TestSandbox.h"
#include "core/Hosts.h"
#include "core/Settings.h"
#include "platform/Forms.h"
#include "skins/skinButton.h"
#include "tools/ToolsForms.h"
#include "tools/frmCombatMaxCalc.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A lite page with Overall and 24 more lines; levels by skill index.
QByteArray litePage(const std::map<int, const char *> &levels)
{
    QList<QByteArray> lines(27, "-1,1,-1");
    lines[0] = "1000,1200,5000000";
    for (const auto &[index, level] : levels)
        lines[index] = QByteArray("5000,") + level + ",100000";
    // The join puts no newline after the last line, so one is appended to end the page the way the
    // tests expect.
    return lines.join('\n') + '\n';
}

} // namespace

// Each test gets a fresh sandbox and its own high-score server on a loopback address of its own,
// so requests can be counted per test.
struct CombatCalcTest : ::testing::Test {
    TestSandbox sb;
    FixtureHttpServer highscores{QHostAddress(QStringLiteral("127.0.0.4"))};

    void SetUp() override
    {
        // The host is set before the tool forms are registered and before any window is opened, so
        // every lookup in these tests goes to the fixture server.
        HostSettings h = Hosts::defaults();
        h.gamehighscores = highscores.baseUrl();
        Hosts::set(h);
        registerToolsForms();
    }
    // The form is looked up by name. After the window is closed and unloaded, a later call builds
    // a new one (see the last lookup test).
    frmCombatMaxCalc *open() { return platform::Forms::get<frmCombatMaxCalc>(QStringLiteral("frmCombatMaxCalc")); }

    // The seven boxes' texts in skill-index order.
    static QStringList skills(const frmCombatMaxCalc *w)
    {
        // txtSkill is indexed from 1, so slot 0 is never read. The seven texts come out in the
        // same order as the litePage indices 1 to 7.
        QStringList texts;
        for (int i = 1; i <= 7; ++i)
            texts.append(w->txtSkill[i]->text());
        return texts;
    }
    static bool lookupControlsEnabled(const frmCombatMaxCalc *w)
    {
        // These are the four controls that a running lookup disables. The two Calc buttons are
        // left out because they stay live during a lookup.
        return w->cmdLookup->isEnabled() && w->txtUsername->isEnabled() && w->cmdCombat->isEnabled() && w->cmdMaxHit->isEnabled();
    }
};

TEST_F(CombatCalcTest, PagesSwitchCaptionPressedButtonAndFrame)
{
    frmCombatMaxCalc *w = open();
    // The window is shown so that isVisible and focusWidget reflect the page switch.
    w->show();

    // The handler is called directly; the mouse click further down goes through the button
    // instead.
    w->cmdMaxHit_Click();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Max Hit Calculator"));
    EXPECT_TRUE(w->cmdMaxHit->Value());
    EXPECT_FALSE(w->cmdCombat->Value());
    EXPECT_TRUE(w->fraMax->isVisible());
    EXPECT_FALSE(w->fraCombat->isVisible());
    EXPECT_EQ(w->focusWidget(), w->txtUsername);

    // Clicking a page button: the other page, its button pressed; clicking it again keeps it pressed.
    QTest::mouseClick(w->cmdCombat, Qt::LeftButton);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Combat Calculator"));
    EXPECT_TRUE(w->cmdCombat->Value());
    EXPECT_FALSE(w->cmdMaxHit->Value());
    EXPECT_TRUE(w->fraCombat->isVisible());
    EXPECT_FALSE(w->fraMax->isVisible());
    // A second click on the pressed page button must not release it.
    QTest::mouseClick(w->cmdCombat, Qt::LeftButton);
    EXPECT_TRUE(w->cmdCombat->Value());
}

TEST_F(CombatCalcTest, MaxHitPageGivesOnlyEmptyChoicesTheirDefaults)
{
    frmCombatMaxCalc *w = open();
    const QList<QComboBox *> boxes = {w->cboAttack, w->cboPotion, w->cboPrayer, w->cboSpecial, w->cboOther};
    // On a freshly loaded window none of the five choices is set yet.
    for (QComboBox *box : boxes)
        EXPECT_TRUE(box->currentText().isEmpty());

    // Entering the max-hit page fills each empty choice with its default.
    w->cmdMaxHit_Click();
    QStringList chosen;
    for (QComboBox *box : boxes)
        chosen.append(box->currentText());
    EXPECT_EQ(chosen, QStringList({"Accurate", "None", "None", "None", "None"}));

    w->cboAttack->setCurrentText(QStringLiteral("Defensive"));
    w->cboSpecial->setCurrentText(QStringLiteral("Rune Claws"));
    // Setting index -1 empties the Other box. Leaving the page and coming back must refill it with
    // "None" while keeping Defensive and Rune Claws.
    w->cboOther->setCurrentIndex(-1);
    w->cmdCombat_Click();
    w->cmdMaxHit_Click();
    chosen.clear();
    for (QComboBox *box : boxes)
        chosen.append(box->currentText());
    EXPECT_EQ(chosen, QStringList({"Defensive", "None", "None", "Rune Claws", "None"}));
}

TEST_F(CombatCalcTest, MaxHitFromStrengthBonusAndChoices)
{
    // Strength level, strength bonus, the five choices, and the text expected in lblMaxHit.
    struct Case { const char *str, *bonus, *attack, *potion, *prayer, *special, *other, *expected; };
    const Case cases[] = {
        {"99", "0", "Accurate", "None", "None", "None", "None", "10"},                                       // 10.95
        {"99", "100", "Aggressive", "Super Strength", "Piety", "Dragon Dagger", "Black Mask", "51"},        // 51.62
        {"0", "50", "Aggressive", "None", "None", "None", "None", "1"},                                     // 1.6125
        {"70", "40", "Controlled", "Strength", "Burst of Str", "Dragon Halberd", "Salve Amulet", "19"},     // 19.78
        {"80", "60", "Defensive", "None", "Super Human Str", "Dragon Long", "None", "21"},                  // 21.95
        {"90", "80", "Accurate", "Super Strength", "Ultimate Str", "Dragon Mace", "None", "43"},            // 43.80
        {"99", "50", "Aggressive", "None", "Chivalry", "Full Dharoks", "None", "47"},                       // 47.31
        {"60", "20", "Accurate", "None", "None", "Rune Claws", "", "11"},     // no other bonus chosen counts as one: 11.57
        {"", "", "Aggressive", "Super Strength", "Piety", "Dragon Mace", "Black Mask", "Unknown"},
        {"0", "0", "Accurate", "None", "None", "None", "None", "Unknown"},
    };
    frmCombatMaxCalc *w = open();
    for (const Case &c : cases) {
        w->txtStr->setText(QString::fromLatin1(c.str));
        w->txtBonus->setText(QString::fromLatin1(c.bonus));
        const std::pair<QComboBox *, const char *> choices[] = {
            {w->cboAttack, c.attack}, {w->cboPotion, c.potion}, {w->cboPrayer, c.prayer}, {w->cboSpecial, c.special}, {w->cboOther, c.other}};
        for (const auto &[box, text] : choices)
            box->setCurrentIndex(box->findText(QString::fromLatin1(text)));
        // Emitting Click runs the calculation through the button's connection, as a real click
        // would.
        emit w->cmdCalc2->Click();
        EXPECT_EQ(w->lblMaxHit->text(), QString::fromLatin1(c.expected)) << c.str << " " << c.bonus << " " << c.special;
    }
}

TEST_F(CombatCalcTest, CombatLevelReadsTheBoxesWithMagicBeforePrayer)
{
    // Boxes by skill index: Attack, Defence, Strength, Hitpoints, Ranged, Prayer, Magic.
    struct Case { std::array<const char *, 7> boxes; const char *level, *combatClass; };
    // Each row lists the boxes in index order, then the expected level and class. The level is
    // shown with two decimals.
    const Case cases[] = {
        {{"99", "99", "99", "99", "99", "99", "99"}, "126.13", "Melee"},
        {{"40", "40", "40", "40", "90", "40", "1"}, "68.93", "Range"},
        {{"40", "40", "40", "40", "1", "40", "90"}, "68.39", "Mage"}, // Prayer and Magic swapped would give Melee
        {{"99", "99", "99", "99", "99", "", "99"}, "Unknown", "Unknown"},
    };
    frmCombatMaxCalc *w = open();
    for (const Case &c : cases) {
        // The case arrays count from 0 while the boxes count from 1.
        for (int i = 0; i < 7; ++i)
            w->txtSkill[i + 1]->setText(QString::fromLatin1(c.boxes[i]));
        // A blank Prayer box, as in the last case, turns both the level and the class into
        // "Unknown".
        emit w->cmdCalc->Click();
        EXPECT_EQ(w->lblCombat->text(), QString::fromLatin1(c.level));
        EXPECT_EQ(w->lblClass->text(), QString::fromLatin1(c.combatClass));
    }
}

TEST_F(CombatCalcTest, NumberBoxesTakeDigitsOnlyUpToTheirLengths)
{
    // The window is shown so that the key clicks reach the boxes.
    frmCombatMaxCalc *w = open();
    w->show();
    const std::pair<QLineEdit *, const char *> boxes[] = {{w->txtSkill[1], "12"}, {w->txtSkill[7], "12"}, {w->txtStr, "12"}, {w->txtBonus, "123"}};
    for (const auto &[box, expected] : boxes) {
        // Letters, the minus sign and the dot are refused, leaving "1234". That is then cut to the
        // box length: 2 for the skill and strength boxes, 3 for the bonus.
        QTest::keyClicks(box, QStringLiteral("a1-2.3b4"));
        EXPECT_EQ(box->text(), QString::fromLatin1(expected)) << box->objectName().toStdString();
    }
    QTest::keyClicks(w->txtUsername, QStringLiteral("Zezima the Great"));
    // The name box takes at most 12 characters: "Zezima the G" is exactly 12.
    EXPECT_EQ(w->txtUsername->text(), QStringLiteral("Zezima the G"));
}

TEST_F(CombatCalcTest, LookupFillsTheLevelsStrengthAndCombatButNotTheMaxHit)
{
    // The route expects the name with its outer spaces trimmed and the inner space
    // percent-encoded.
    highscores.route("/index_lite.ws?player=Big%20Mo",
                     FixtureResponse::ok(litePage({{1, "75"}, {2, "70"}, {3, "80"}, {4, "77"}, {5, "60"}, {6, "52"}, {7, "65"}})));
    frmCombatMaxCalc *w = open();
    w->show();
    w->cmdMaxHit_Click();
    // A max-hit value is planted beforehand, so that the lookup can be seen to leave it alone.
    w->lblMaxHit->setText(QStringLiteral("33"));
    w->txtUsername->setText(QStringLiteral("  Big Mo "));
    // Return in the name box starts the lookup, just as the button does.
    QTest::keyClick(w->txtUsername, Qt::Key_Return);

    ASSERT_EQ(highscores.requests().size(), 1);
    EXPECT_EQ(highscores.requests()[0].target, QByteArray("/index_lite.ws?player=Big%20Mo"));
    EXPECT_EQ(skills(w), QStringList({"75", "70", "80", "77", "60", "52", "65"}));
    // Strength is skill index 3 on the lite page, so it also fills txtStr.
    EXPECT_EQ(w->txtStr->text(), QStringLiteral("80"));
    // 75 x 0.32707 + 80 x 0.324 + 70 x 0.249 + 77 x 0.25 + 52 x 0.124 = 93.578
    EXPECT_EQ(w->lblCombat->text(), QStringLiteral("93.58"));
    EXPECT_EQ(w->lblClass->text(), QStringLiteral("Melee"));
    EXPECT_EQ(w->lblMaxHit->text(), QStringLiteral("33"));
    EXPECT_TRUE(lookupControlsEnabled(w));
    EXPECT_EQ(w->focusWidget(), w->txtUsername);
    // The lookup does not choose the page.
    EXPECT_TRUE(w->fraMax->isVisible());
}

TEST_F(CombatCalcTest, LookupOfAPlayerWithALevelBelowThirtyLeavesThatBoxEmpty)
{
    highscores.route("/index_lite.ws?player=low",
                     FixtureResponse::ok(litePage({{1, "40"}, {2, "29"}, {3, "40"}, {4, "40"}, {5, "40"}, {6, "40"}, {7, "40"}})));
    frmCombatMaxCalc *w = open();
    w->txtUsername->setText(QStringLiteral("low"));
    w->cmdLookup_Click();
    EXPECT_EQ(skills(w), QStringList({"40", "", "40", "40", "40", "40", "40"}));
    // With one box empty, the calculation that follows the lookup gives "Unknown", just like a
    // blank box typed by hand.
    EXPECT_EQ(w->lblCombat->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(w->lblClass->text(), QStringLiteral("Unknown"));
}

TEST_F(CombatCalcTest, LookupWithoutAPlayerClearsTheBoxesAndOnlyEnablesTheControls)
{
    // "gone" gets a 200 page that is not a score list, and "blank" gets only spaces. "missing" has
    // no route.
    highscores.route("/index_lite.ws?player=gone", FixtureResponse::withStatus(200, "<html>Page Not Found</html>"));
    highscores.route("/index_lite.ws?player=blank", FixtureResponse::ok("   "));
    const char *names[] = {"gone", "blank", "missing"}; // "missing": the host answers 404
    frmCombatMaxCalc *w = open();
    for (const char *name : names) {
        for (int i = 1; i <= 7; ++i)
            w->txtSkill[i]->setText(QStringLiteral("50"));
        w->txtStr->setText(QStringLiteral("50"));
        // The boxes and labels are filled and calculated first, so the test can see the lookup
        // clear them.
        emit w->cmdCalc->Click();
        w->txtUsername->setText(QString::fromLatin1(name));
        w->cmdLookup_Click();
        EXPECT_EQ(skills(w), QStringList(7, QString())) << name;
        EXPECT_TRUE(w->lblCombat->text().isEmpty());
        EXPECT_TRUE(w->lblClass->text().isEmpty());
        // Clearing touches the seven boxes and the two labels, but not the strength box.
        EXPECT_EQ(w->txtStr->text(), QStringLiteral("50"));
        EXPECT_TRUE(lookupControlsEnabled(w));
    }
    // A failed lookup shows no message box and writes nothing to the error log.
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_TRUE(sb.errorLogLines().isEmpty()) << sb.errorLogLines().join("\n").toStdString();
}

TEST_F(CombatCalcTest, NameBoxDrivesTheLookupButtonAndBlankNamesDoNothing)
{
    frmCombatMaxCalc *w = open();
    w->txtUsername->setText(QStringLiteral("a"));
    EXPECT_TRUE(w->cmdLookup->isEnabled());
    w->txtUsername->clear();
    EXPECT_FALSE(w->cmdLookup->isEnabled());

    w->txtSkill[1]->setText(QStringLiteral("60"));
    // A name of spaces keeps the button enabled, because the text is not empty. The click then
    // trims the name, requests nothing, and leaves the boxes as they were.
    w->txtUsername->setText(QStringLiteral("    "));
    w->cmdLookup_Click();
    EXPECT_TRUE(highscores.requests().isEmpty());
    EXPECT_EQ(w->txtSkill[1]->text(), QStringLiteral("60"));
}

TEST_F(CombatCalcTest, LookupDisablesItsControlsWhileItRunsAndStopsWhenTheWindowCloses)
{
    const QByteArray target = "/index_lite.ws?player=slow";
    highscores.route(target, FixtureResponse::ok(litePage({{1, "75"}, {2, "70"}, {3, "80"}, {4, "77"}, {5, "60"}, {6, "52"}, {7, "65"}})));
    frmCombatMaxCalc *w = open();
    w->txtUsername->setText(QStringLiteral("slow"));

    bool disabledMeanwhile = false, calcLive = false;
    // HeldReply runs the callback while the reply for that target is held back, so the callback
    // sees the window in the middle of the lookup.
    HeldReply meanwhile(highscores, target, [&] {
        disabledMeanwhile = !w->cmdLookup->isEnabled() && !w->txtUsername->isEnabled() && !w->cmdCombat->isEnabled() &&
                            !w->cmdMaxHit->isEnabled();
        // The two Calc buttons are not among the controls a lookup disables.
        calcLive = w->cmdCalc->isEnabled() && w->cmdCalc2->isEnabled();
    });
    w->cmdLookup_Click();
    EXPECT_TRUE(meanwhile.ran());
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(calcLive);
    // Once the reply arrives and the lookup ends, all four lookup controls are enabled again.
    EXPECT_TRUE(lookupControlsEnabled(w));

    // Closed in the middle of the fetch: the lookup leaves the window alone.
    QPointer<frmCombatMaxCalc> guard(w);
    HeldReply closing(highscores, target, [&] { w->close(); });
    w->cmdLookup_Click();
    EXPECT_TRUE(closing.ran());
    // Deletion waits until the handler has returned, so the window still exists here.
    ASSERT_FALSE(guard.isNull());
    // The reply arrived after the close and filled none of the boxes.
    EXPECT_TRUE(skills(w).join(QString()).isEmpty());
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmCombatMaxCalc")));
    // The "slow" typed into the old window is gone, which shows this is a new instance.
    EXPECT_TRUE(open()->txtUsername->text().isEmpty()); // loaded afresh
}

TEST_F(CombatCalcTest, LoadGivesTheButtonsTheCurrentStyle)
{
    // ThemeButton is set before the window is created, so its Load gives all five buttons style 7.
    mdlRuneScape::ThemeButton = 7;
    frmCombatMaxCalc *w = open();
    for (const skinButton *b : {w->cmdLookup, w->cmdCombat, w->cmdMaxHit, w->cmdCalc, w->cmdCalc2})
        EXPECT_EQ(b->ButtonType(), 7) << b->objectName().toStdString();
}
