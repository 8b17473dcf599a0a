// The Skill Progress calculator: the share of the target level's experience per row, the target
// of level 1, the two pages, the lookup over all 23 skills, and clearing.

#include "TestSandbox.h"
#include "ToolWindow.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "skins/skinButton.h"
#include "skins/vbProgress.h"
#include "tools/frmLevelProgress.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using namespace mdlRuneScape;

class SkillProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = loadToolWindow<frmLevelProgress>(QStringLiteral("frmLevelProgress"), server);
        ASSERT_NE(w, nullptr);
    }

    // Fills one row. Rows are indexed by the skill constants, and the loops below use 1 to 23,
    // with Construction as 23.
    void fill(int row, const QString &exp, const QString &target)
    {
        w->txtExp[row]->setText(exp);
        w->txtLevel[row]->setText(target);
    }

    TestSandbox sb;
    FixtureHttpServer server{QHostAddress(QStringLiteral("127.0.0.3"))};
    frmLevelProgress *w = nullptr;
};

// The bar value comes from the experience and the target level's experience. For example, 83 at
// level 2 gives 100, and 13034430 at level 99 gives 99 because it falls just short of 100. An
// empty or zero experience gives 0.
TEST_F(SkillProgress, ShareOfTheTargetLevelsExperience)
{
    struct Case {
        QString exp, target;
        int value;
    };
    const Case cases[] = {
        {"1000000", "80", 50},        {"500", "10", 43},           {"2000000", "70", 271},
        {"13034430", "2", 15704132},  {"13034430", "99", 99},      {"13034431", "", 100},
        {"999999999", "50", 100},     {"83", "2", 100},            {"", "50", 0},
        {"500", "", 0},               {"0", "10", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exp.toStdString() + " -> " + c.target.toStdString());
        fill(Construction, c.exp, c.target);
        // The bar is preset to 7 so that a row the calculation failed to write would show 7.
        w->progProgress[Construction]->setValue(7);
        emit w->cmdCalc->Click();
        EXPECT_EQ(w->progProgress[Construction]->Value(), c.value);
    }
    EXPECT_TRUE(sb.errorLogLines().isEmpty()) << sb.errorLogLines().join('\n').toStdString();
}

// A target of level 1 divides by zero. That row's bar keeps its 33 and one error line is logged,
// while the other filled rows, Attack and Hunter, are still calculated.
TEST_F(SkillProgress, TargetOfLevelOneKeepsTheBarAndLogs)
{
    fill(Attack, QStringLiteral("500"), QStringLiteral("10"));
    fill(Defence, QStringLiteral("1000"), QStringLiteral("1"));
    fill(Hunter, QStringLiteral("1000000"), QStringLiteral("80"));
    w->progProgress[Defence]->setValue(33);
    emit w->cmdCalc->Click();

    EXPECT_EQ(w->progProgress[Attack]->Value(), 43);
    EXPECT_EQ(w->progProgress[Defence]->Value(), 33);
    EXPECT_EQ(w->progProgress[Hunter]->Value(), 50);
    const QStringList log = sb.errorLogLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("frmLevelProgress.cmdCalc_Click(): Division by zero"))) << log[0].toStdString();
}

// The two page buttons share one position, so only the button for the other page shows. Each
// skill's boxes and bar live on a fixed page frame, and switching pages loses no value.
TEST_F(SkillProgress, PagesSwitchAndKeepTheirValues)
{
    w->show();
    EXPECT_TRUE(w->fraPage1->isVisible());
    EXPECT_FALSE(w->fraPage2->isVisible());
    EXPECT_TRUE(w->cmdPage->isVisible());
    EXPECT_FALSE(w->cmdPage2->isVisible());
    EXPECT_EQ(w->cmdPage->geometry(), w->cmdPage2->geometry());
    EXPECT_EQ(w->txtExp[Mining]->parentWidget(), w->fraPage1);
    EXPECT_EQ(w->progProgress[Smithing]->parentWidget(), w->fraPage2);

    fill(Attack, QStringLiteral("1000000"), QStringLiteral("80"));
    fill(Hunter, QStringLiteral("500"), QStringLiteral("10"));
    emit w->cmdCalc->Click();
    EXPECT_EQ(w->progProgress[Hunter]->Value(), 43);

    emit w->cmdPage->Click();
    EXPECT_FALSE(w->fraPage1->isVisible());
    EXPECT_TRUE(w->fraPage2->isVisible());
    EXPECT_FALSE(w->cmdPage->isVisible());
    EXPECT_TRUE(w->cmdPage2->isVisible());

    emit w->cmdPage2->Click();
    EXPECT_TRUE(w->fraPage1->isVisible());
    EXPECT_FALSE(w->fraPage2->isVisible());
    EXPECT_TRUE(w->cmdPage->isVisible());
    EXPECT_FALSE(w->cmdPage2->isVisible());
    EXPECT_EQ(w->txtExp[Attack]->text(), QStringLiteral("1000000"));
    EXPECT_EQ(w->progProgress[Attack]->Value(), 50);
    EXPECT_EQ(w->progProgress[Hunter]->Value(), 43);
}

// The reply has 27 lines. Line i carries skill i's level and experience i*1000 for i from 1 to 22.
// The other lines hold "-1,1,-1", so Construction's experience reads "0".
TEST_F(SkillProgress, LookupFillsAllSkillsWithoutFillingTheBars)
{
    QList<QByteArray> lines(27, "-1,1,-1");
    for (int i = 1; i <= 22; ++i)
        lines[i] = "100," + QByteArray::number(i) + "," + QByteArray::number(i * 1000);
    // Construction (23) stays unavailable.
    server.route("/index_lite.ws?player=Zezima", FixtureResponse::ok(lines.join('\n') + '\n'));
    // che99 sets every target to 99. The lookup also empties the bars, so Attack's preset 60 reads
    // 0 afterwards.
    w->che99->click();
    w->progProgress[Attack]->setValue(60);
    w->txtUsername->setText(QStringLiteral("Zezima"));
    emit w->cmdLookup->Click();

    for (int i = 1; i <= 22; ++i)
        EXPECT_EQ(w->txtExp[i]->text(), QString::number(i * 1000)) << i;
    EXPECT_EQ(w->txtExp[Construction]->text(), QStringLiteral("0"));
    for (int i = 1; i <= 23; ++i)
        EXPECT_EQ(w->txtLevel[i]->text(), QStringLiteral("99")) << i;
    EXPECT_EQ(w->progProgress[Attack]->Value(), 0);
    EXPECT_TRUE(w->cmdLookup->Enabled());
    EXPECT_TRUE(w->txtUsername->isEnabled());
    EXPECT_TRUE(w->cmdClear->Enabled());

    // The next-level fill covers all 23 rows too.
    w->cheLvl->click();
    EXPECT_EQ(w->txtLevel[Hunter]->text(), QStringLiteral("35")); // 22,000 experience is level 34
    EXPECT_EQ(w->txtLevel[Construction]->text(), QStringLiteral("2"));
}

// The server has no route for this name. The one request fails, the row filled before is emptied,
// no box is shown, and the lookup controls are enabled again.
TEST_F(SkillProgress, LookupOfUnknownNameOnlyEnablesTheControlsAgain)
{
    fill(Farming, QStringLiteral("5000"), QStringLiteral("20"));
    w->txtUsername->setText(QStringLiteral("Nobody"));
    emit w->cmdLookup->Click();
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(w->txtExp[Farming]->text().isEmpty());
    EXPECT_TRUE(w->cmdLookup->Enabled());
    EXPECT_TRUE(w->txtUsername->isEnabled());
    EXPECT_TRUE(w->cmdClear->Enabled());
    EXPECT_TRUE(sb.boxes.shown().empty());
}

// Clear is pressed while page 2 shows, yet it empties the boxes and bars of all 23 rows on both
// pages. It then puts focus in Attack's experience box.
TEST_F(SkillProgress, ClearResetsBoxesAndBarsOnBothPages)
{
    for (int i = 1; i <= 23; ++i)
        fill(i, QStringLiteral("1000000"), QStringLiteral("80"));
    emit w->cmdCalc->Click();
    emit w->cmdPage->Click();
    emit w->cmdClear->Click();
    for (int i = 1; i <= 23; ++i) {
        EXPECT_TRUE(w->txtExp[i]->text().isEmpty()) << i;
        EXPECT_TRUE(w->txtLevel[i]->text().isEmpty()) << i;
        EXPECT_EQ(w->progProgress[i]->Value(), 0) << i;
    }
    EXPECT_EQ(w->focusWidget(), w->txtExp[Attack]);
}

} // namespace
