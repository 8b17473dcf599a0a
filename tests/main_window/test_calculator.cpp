#include "MainWindowFixture.h"
#include "panels/MerchantCalculator.h"
#include "runtime/VbError.h"
#include "skins/skinButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// Keys pressed from a cleared calculator, and what the entry box, the tape and the boxes show.
struct Sequence { const char *keys; const char *entry; const char *tape; int boxes; };

struct CalculatorTest : MainWindowFixture {
    MerchantCalculator *calc = nullptr;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        calc = open()->calculator;
    }
    // Presses pad keys by their captions: digits, + - x /, '=' Calculate, 'C' Clear, '.'.
    void pad(const char *keys)
    {
        for (const char *k = keys; *k; ++k) {
            int index = -1;
            switch (*k) {
            case '0': index = 9; break;
            case '+': index = 10; break;
            case '-': index = 11; break;
            case 'x': index = 12; break;
            case '/': index = 13; break;
            case '=': index = 14; break;
            case 'C': index = 15; break;
            case '.': index = 16; break;
            default: index = *k - '1'; break;
            }
            emit calc->cmdCalcNum[index]->Click();
        }
    }
    void type(const char *keys) { QTest::keyClicks(calc->txtDisplay, QString::fromLatin1(keys)); }
    void check(const Sequence &c, void (CalculatorTest::*press)(const char *))
    {
        pad("C");
        sb.boxes.clear();
        (this->*press)(c.keys);
        EXPECT_EQ(entry(), QString::fromLatin1(c.entry)) << c.keys;
        EXPECT_EQ(tape(), QString::fromLatin1(c.tape)) << c.keys;
        EXPECT_EQ(divisionBoxes(), c.boxes) << c.keys;
    }
    QString entry() const { return calc->txtDisplay->text(); }
    QString tape() const { return calc->lblShow->text(); }
    int divisionBoxes() const
    {
        int n = 0;
        for (const auto &box : sb.boxes.shown()) {
            EXPECT_EQ(box.title, QStringLiteral("Calculator"));
            EXPECT_EQ(box.text, QStringLiteral("Cannot divide by zero"));
            EXPECT_EQ(box.icon, platform::MsgIcon::Critical);
            EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
            ++n;
        }
        return n;
    }
};

TEST_F(CalculatorTest, PadSequences)
{
    const Sequence cases[] = {
        {"7+8=", "15", "15", 0},
        {"7+8x", "15", "15 x ", 0},
        {"7+8x2=", "30", "30", 0},          // left to right, no precedence
        {"10/4=", "2.5", "2.5", 0},
        {"1/3=", "0.333333333333333", "0.333333333333333", 0},
        {"2-5=", "-3", "-3", 0},
        {"1/0=", "", "", 1},
        {"1/=", "", "", 1},                 // nothing typed: the second operand stays 0
        {"5/0+", "", "0 + ", 1},            // cleared, then the new operator is pending
        {"5/0+4=", "4", "4", 1},
        {"9=", "", "9", 0},                 // Calculate with nothing pending drops the entry
        {"00", "", "00", 0},                // "0" on a lone "0" empties the entry
        {"05", "5", "05", 0},
        {"1..5", "1.5", "1..5", 0},
        {"2+3=4", "54", "54", 0},           // a digit after a result is appended to it
        {"2+3+", "5", "5 + ", 0},
        {"2+3+4=", "9", "9", 0},
        {"2+3+=", "5", "5", 0},             // the empty entry counts as 0
        {"+5=", "5", "5", 0},               // no first number: 0
        {"12+3C", "", "", 0},
        {"12+3C4x2=", "8", "8", 0},         // Clear forgets the pending operand
    };
    for (const Sequence &c : cases)
        check(c, &CalculatorTest::pad);
}

TEST_F(CalculatorTest, KeyboardSequences)
{
    const Sequence cases[] = {
        {"7+8=", "15", "15", 0},
        {"6*7=", "42", "42", 0},
        {"9-2=", "7", "7", 0},
        {"8/0=", "", "", 1},
        {"1a 2.", "12", "12", 0},  // letters, blanks and the point are not typed
        {"2+3+6", "56", "5 + 6", 0}, // typed digits go straight into the shown result
    };
    for (const Sequence &c : cases)
        check(c, &CalculatorTest::type);

    // Enter calculates; the next pad key takes the whole typed result as the first operand.
    pad("C");
    type("2+3+6");
    pad("1");
    QTest::keyClick(calc->txtDisplay, Qt::Key_Return);
    EXPECT_EQ(entry(), QStringLiteral("57"));
    EXPECT_EQ(tape(), QStringLiteral("57"));
}

TEST_F(CalculatorTest, BackspaceKeepsTheOperatorOnTheTape)
{
    type("12+3");
    ASSERT_EQ(tape(), QStringLiteral("12 + 3"));
    QTest::keyClick(calc->txtDisplay, Qt::Key_Backspace);
    EXPECT_EQ(tape(), QStringLiteral("12 + "));
    EXPECT_EQ(entry(), QString());
    QTest::keyClick(calc->txtDisplay, Qt::Key_Backspace);
    EXPECT_EQ(tape(), QStringLiteral("12 + "));
}

TEST_F(CalculatorTest, TypingStopsAtTwentyCharactersButThePadDoesNot)
{
    type("123456789012345678901");
    EXPECT_EQ(entry(), QStringLiteral("12345678901234567890"));
    pad("5");
    EXPECT_EQ(entry(), QStringLiteral("123456789012345678905"));
    // A long result is shown whole.
    pad("C");
    pad("1-2/7000000000000000000=");
    EXPECT_EQ(entry(), QStringLiteral("-1.42857142857143E-19"));
    pad("x3=");
    EXPECT_EQ(entry(), QStringLiteral("-4.28571428571429E-19"));
}

TEST_F(CalculatorTest, SumsOutOfRangeLeaveTheLastResult)
{
    EXPECT_EQ(MerchantCalculator::CalculateSum(6, 3, 13), 2);
    EXPECT_EQ(MerchantCalculator::CalculateSum(6, 3, 0), 0);
    EXPECT_THROW(MerchantCalculator::CalculateSum(1e308, 10, 12), vb::VbError);
    // A result too large to hold keeps the previous total.
    pad("2+3=");
    pad("99999999999999999999x");
    for (int i = 0; i < 16; ++i)
        pad("99999999999999999999x");
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_EQ(entry(), QStringLiteral("6E+300"));
    EXPECT_EQ(tape(), QStringLiteral("6E+300 x "));
}

TEST_F(CalculatorTest, KeysThatTypeNothingAndCtrlKeysGoStraightToTheBox)
{
    // From "123" with the cursor after the "1"; the tape never changes.
    struct Case { Qt::Key key; Qt::KeyboardModifiers modifiers; const char *entry; };
    const Case cases[] = {
        {Qt::Key_Return, Qt::ControlModifier, "123"},   // no Calculate
        {Qt::Key_Backspace, Qt::ControlModifier, "23"}, // the box's own word deletion
        {Qt::Key_Plus, Qt::ControlModifier, "123"},     // no operator
        {Qt::Key_Delete, Qt::NoModifier, "13"},
        {Qt::Key_Left, Qt::NoModifier, "123"},
    };
    for (const Case &c : cases) {
        pad("C123");
        calc->txtDisplay->setCursorPosition(1);
        QTest::keyClick(calc->txtDisplay, c.key, c.modifiers);
        EXPECT_EQ(entry(), QString::fromLatin1(c.entry)) << c.key;
        EXPECT_EQ(tape(), QStringLiteral("123")) << c.key;
    }
}
