// The Pest Control calculator: points per row, auto-fill of the target levels, the lookup of the
// lite high scores, clearing, and a lookup interrupted by closing the window.

#include "HeldReply.h"
#include "TestSandbox.h"
#include "ToolWindow.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "skins/skinButton.h"
#include "tools/frmPestControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace mdlRuneScape;

// The lite page of a player: the seven combat skills with their experience, Magic unranked.
QByteArray litePage()
{
    QList<QByteArray> lines(27, "-1,1,-1");
    lines[0] = "1000,500,20000000";
    lines[1] = "10,73,1000000";  // Attack
    lines[2] = "11,70,737627";   // Defence
    lines[3] = "12,99,13034431"; // Strength
    lines[4] = "13,80,1986068";  // Hitpoints
    lines[5] = "14,50,101333";   // Ranged
    lines[6] = "15,43,50339";    // Prayer
    return lines.join('\n') + '\n';
}

class PestControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = loadToolWindow<frmPestControl>(QStringLiteral("frmPestControl"), server);
        // ASSERT_NE in SetUp ends the test before its body runs when the window could not be
        // loaded, so no test dereferences a null w.
        ASSERT_NE(w, nullptr);
    }

    // Every test reads the results right after this returns, so the lookup started by Click is
    // expected to be over by then.
    void lookup(const QString &name)
    {
        w->txtUsername->setText(name);
        emit w->cmdLookup->Click();
    }

    TestSandbox sb;
    // The lookup requests go to this fixture server, and each test routes only the exact targets
    // it expects; nothing else is answered with a page.
    FixtureHttpServer server{QHostAddress(QStringLiteral("127.0.0.2"))};
    frmPestControl *w = nullptr;
};

TEST_F(PestControl, PointsOfOneRow)
{
    struct Case {
        int row;
        QString exp, target, points;
    };
    // Attack with 1,000,000 experience and target 80 needs 3,172 points; Prayer needs twice that
    // (6,344) and Ranged 3,524. One experience below level 99 still rounds to 0 points, and a
    // target below the current level gives a negative count rather than an error. Experience at or
    // over 13,034,431 reports level 99 whatever the target. Blank or zero experience, or a blank
    // or zero target, gives the information message.
    const Case cases[] = {
        {Attack, "1000000", "80", "3,172 points required."},
        {Prayer, "1000000", "80", "6,344 points required."},
        {Ranged, "1000000", "80", "3,524 points required."},
        {Attack, "13034430", "99", "0 points required."},
        {Attack, "1000000", "70", "-845 points required."},
        {Attack, "13034431", "", "You have reached level 99."},
        {Strength, "200000000", "5", "You have reached level 99."},
        {Attack, "", "80", "Not enough information."},
        {Attack, "0", "80", "Not enough information."},
        {Defence, "500", "", "Not enough information."},
        {Defence, "500", "0", "Not enough information."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        SCOPED_TRACE(c.exp.toStdString() + " -> " + c.target.toStdString());
        w->txtExp[c.row]->setText(c.exp);
        w->txtLevel[c.row]->setText(c.target);
        emit w->cmdCalc->Click();
        EXPECT_EQ(w->lblPoints[c.row]->text(), c.points);
        // Emptying the row again leaves every row blank before the next case, so each Calc sees
        // only the one row under test.
        w->txtExp[c.row]->clear();
        w->txtLevel[c.row]->clear();
    }
    // No case may write to the error log, including the zero, blank and over-99 ones.
    EXPECT_TRUE(sb.errorLogLines().isEmpty()) << sb.errorLogLines().join('\n').toStdString();
}

TEST_F(PestControl, RangedAndMagicShowTheirPointValueInPlainBoxes)
{
    for (int row : {Ranged, Magic}) {
        w->txtExp[row]->setText(QStringLiteral("1000000"));
        w->txtLevel[row]->setText(QStringLiteral("80"));
    }
    w->txtExp[Attack]->setText(QStringLiteral("1000000"));
    w->txtLevel[Attack]->setText(QStringLiteral("80"));
    emit w->cmdCalc->Click();

    // One box for the Ranged row and one for the Magic row; the filled Attack row adds none, so
    // exactly two.
    ASSERT_EQ(sb.boxes.shown().size(), 2u);
    for (const platform::ShownBox &box : sb.boxes.shown()) {
        // Both rows have the same experience and target, so both boxes carry the same figure.
        EXPECT_EQ(box.text, QStringLiteral("Range or mage 279.7725"));
        EXPECT_EQ(box.icon, platform::MsgIcon::None);
        EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
        EXPECT_TRUE(box.title.isEmpty());
    }
    // Magic gets the same count as Ranged for the same inputs, alongside its box.
    EXPECT_EQ(w->lblPoints[Magic]->text(), QStringLiteral("3,524 points required."));
    // Calc still labels rows with nothing typed.
    EXPECT_EQ(w->lblPoints[Hitpoints]->text(), QStringLiteral("Not enough information."));
}

TEST_F(PestControl, AutoFillNextLevelAndNinetyNineExcludeEachOther)
{
    // Each row's experience is blank, so ticking "next level" fills every target with 2.
    w->cheLvl->click();
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(w->txtLevel[i]->text(), QStringLiteral("2")) << i;

    // While the next level is filled in, typing experience rewrites the row's own target.
    w->txtExp[Attack]->setText(QStringLiteral("1000000"));
    // The lite page gives level 73 at 1,000,000 experience, so the next level written into
    // Attack's target is 74.
    EXPECT_EQ(w->txtLevel[Attack]->text(), QStringLiteral("74"));
    // Only the row whose experience changed is rewritten; Defence keeps its 2.
    EXPECT_EQ(w->txtLevel[Defence]->text(), QStringLiteral("2"));

    // Ticking 99 unticks "next level" and overwrites every target with 99.
    w->che99->click();
    EXPECT_FALSE(w->cheLvl->isChecked());
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(w->txtLevel[i]->text(), QStringLiteral("99")) << i;
    // With 99 ticked, new experience does not move the target off 99.
    w->txtExp[Defence]->setText(QStringLiteral("83"));
    EXPECT_EQ(w->txtLevel[Defence]->text(), QStringLiteral("99"));

    // Unticking leaves the targets as they are.
    w->che99->click();
    EXPECT_EQ(w->txtLevel[Attack]->text(), QStringLiteral("99"));

    w->cheLvl->click();
    // Ticking one box after the other always leaves only the last one ticked.
    w->che99->click();
    EXPECT_FALSE(w->cheLvl->isChecked());
    EXPECT_TRUE(w->che99->isChecked());
}

TEST_F(PestControl, LookupFillsExperienceAndTargets)
{
    server.route("/index_lite.ws?player=Zezima", FixtureResponse::ok(litePage()));
    w->cheLvl->click();
    // The stale experience and label are set so the test can see the lookup replace the one and
    // clear the other.
    w->txtExp[Attack]->setText(QStringLiteral("5"));
    w->lblPoints[Attack]->setText(QStringLiteral("old"));

    // The spaces around the name are trimmed before the request, as the target checked below
    // shows.
    lookup(QStringLiteral("  Zezima "));

    const QList<FixtureRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].target, QByteArray("/index_lite.ws?player=Zezima"));
    const QString exp[8] = {"", "1000000", "737627", "13034431", "1986068", "101333", "50339", "0"};
    // Each target is one level above the page's level: 73 to 74, 70 to 71 and so on. Strength
    // stays at 99, and Magic (experience 0) gets 2.
    const QString target[8] = {"", "74", "71", "99", "81", "51", "44", "2"};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(w->txtExp[i]->text(), exp[i]) << i;
        EXPECT_EQ(w->txtLevel[i]->text(), target[i]) << i;
    }
    EXPECT_TRUE(w->lblPoints[Attack]->text().isEmpty());
    // Lookup, the name box and Clear are usable again once the reply has been handled.
    EXPECT_TRUE(w->cmdLookup->Enabled());
    EXPECT_TRUE(w->txtUsername->isEnabled());
    EXPECT_TRUE(w->cmdClear->Enabled());

    // With "Auto Fill 99" ticked every target becomes 99.
    w->che99->click();
    lookup(QStringLiteral("Zezima"));
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(w->txtLevel[i]->text(), QStringLiteral("99")) << i;
}

TEST_F(PestControl, LookupOfUnknownNameOnlyEnablesTheControlsAgain)
{
    // A 404, an HTML page sent with status 200, and a body of spaces all count as no player.
    server.route("/index_lite.ws?player=Gone", FixtureResponse::withStatus(404, "<html>Page not found</html>"));
    server.route("/index_lite.ws?player=Ghost", FixtureResponse::ok("<html>Page Not Found</html>"));
    server.route("/index_lite.ws?player=Blank", FixtureResponse::ok("   "));
    for (const QString &name : {QStringLiteral("Gone"), QStringLiteral("Ghost"), QStringLiteral("Blank")}) {
        SCOPED_TRACE(name.toStdString());
        w->txtExp[1]->setText(QStringLiteral("1000"));
        lookup(name);
        // The experience typed before the lookup is emptied even though nothing replaced it.
        EXPECT_TRUE(w->txtExp[1]->text().isEmpty());
        EXPECT_TRUE(w->cmdLookup->Enabled());
        EXPECT_TRUE(w->txtUsername->isEnabled());
        EXPECT_TRUE(w->cmdClear->Enabled());
    }
    // None of the three failures shows a message box.
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(PestControl, NameGoesIntoTheQueryEncoded)
{
    // Space, ampersand and equals sign are percent-encoded so the whole name stays one query
    // value; the route answers only this exact target.
    server.route("/index_lite.ws?player=a%20b%26c%3Dd", FixtureResponse::ok(litePage()));
    lookup(QStringLiteral("a b&c=d"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].target, QByteArray("/index_lite.ws?player=a%20b%26c%3Dd"));
    // Attack's experience coming from the page shows the reply was read.
    EXPECT_EQ(w->txtExp[1]->text(), QStringLiteral("1000000"));
}

TEST_F(PestControl, NameBoxControlsRetrieveAndEnterLooksUp)
{
    server.route("/index_lite.ws?player=Zezima", FixtureResponse::ok(litePage()));
    w->txtUsername->setText(QStringLiteral("Zezima"));
    // The Lookup button follows whether the name box holds text.
    EXPECT_TRUE(w->cmdLookup->Enabled());
    w->txtUsername->clear();
    EXPECT_FALSE(w->cmdLookup->Enabled());
    w->txtUsername->setText(QStringLiteral("Zezima"));
    EXPECT_TRUE(w->cmdLookup->Enabled());

    // Pressing Enter in the name box starts the same lookup as the button.
    emit w->txtUsername->returnPressed();
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(w->txtExp[1]->text(), QStringLiteral("1000000"));

    // A blank name looks nothing up.
    w->txtUsername->setText(QStringLiteral("   "));
    emit w->cmdLookup->Click();
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(w->txtExp[1]->text(), QStringLiteral("1000000"));
}

TEST_F(PestControl, BoxesKeepTheirLengthsAndDigits)
{
    // Experience takes at most nine digits, a target two and a name twelve characters.
    EXPECT_EQ(w->txtExp[1]->maxLength(), 9);
    EXPECT_EQ(w->txtLevel[1]->maxLength(), 2);
    EXPECT_EQ(w->txtUsername->maxLength(), 12);
    // The window must be shown and the box focused for the key clicks to reach it.
    w->show();
    w->txtExp[1]->setFocus();
    // Letters and the dot are refused, so only the digits are kept.
    QTest::keyClicks(w->txtExp[1], QStringLiteral("1a2.3"));
    EXPECT_EQ(w->txtExp[1]->text(), QStringLiteral("123"));
}

TEST_F(PestControl, ClearEmptiesEveryRowAndFocusesAttack)
{
    for (int i = 1; i <= 7; ++i) {
        w->txtExp[i]->setText(QStringLiteral("1000000"));
        w->txtLevel[i]->setText(QStringLiteral("80"));
    }
    emit w->cmdCalc->Click();
    // Calc fills every label and ticking "next level" rewrites every target, so Clear is tested
    // against labels, typed targets and auto-filled targets together.
    w->cheLvl->click();
    emit w->cmdClear->Click();
    for (int i = 1; i <= 7; ++i) {
        EXPECT_TRUE(w->txtExp[i]->text().isEmpty()) << i;
        EXPECT_TRUE(w->txtLevel[i]->text().isEmpty()) << i;
        EXPECT_TRUE(w->lblPoints[i]->text().isEmpty()) << i;
    }
    EXPECT_EQ(w->focusWidget(), w->txtExp[Attack]);
}

TEST_F(PestControl, ClosingTheWindowDuringTheLookupStopsIt)
{
    const QByteArray target = "/index_lite.ws?player=Zezima";
    server.route(target, FixtureResponse::ok(litePage()));
    // QPointer turns null if the window object is deleted; the test accepts it both deleted and
    // still alive.
    QPointer<frmPestControl> window = w;
    // The reply to the lookup is held back, and while it waits the callback unloads the form, so
    // the lookup is still running when the window goes.
    HeldReply closing(server, target, [] { platform::Forms::unload(QStringLiteral("frmPestControl")); });
    lookup(QStringLiteral("Zezima"));
    EXPECT_TRUE(closing.ran());
    EXPECT_EQ(platform::Forms::loaded(QStringLiteral("frmPestControl")), nullptr);
    if (window) {
        // A window that survives must not have received the page's figures after it was unloaded.
        EXPECT_TRUE(window->txtExp[1]->text().isEmpty());
    }
    // Handling the held reply after the unload must not write anything to the error log.
    EXPECT_TRUE(sb.errorLogLines().isEmpty()) << sb.errorLogLines().join('\n').toStdString();
}

} // namespace
