/*
 * Tests the runtime's conversions between text and numbers. Val reads only the leading number,
 * skipping blanks and always taking '.' as the decimal point. CLng and CInt round half to even and
 * throw VbError on text that is not a number or on overflow. CBool, IsNumeric, CDbl and NumberText
 * follow the default QLocale, so each test that changes it sets it back to English (United States)
 * for the tests after it.
 */
#include "runtime/Numbers.h"
#include "runtime/VbError.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

using namespace vb;

TEST(Numbers, ValReadsTheLeadingNumber)
{
    struct Case { const char *text; double value; };
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"42x", 42}, {"1.1 beta", 1.1}, {"1.0.1", 1}, {"  7", 7}, {"1 2", 12},
        {"-3.5", -3.5}, {"1.01", 1.01}, {"0.9", 0.9}, {".5", 0.5}, {"2e3", 2000}, {"12\r", 12}, {"1,234", 1},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Numbers, ValIgnoresTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("1.5")), 1.5);
    // Even under German, where ',' is the decimal separator, Val reads "1,5" as 1.
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("1,5")), 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(Numbers, WholeNumberConversionsRoundHalfToEven)
{
    struct Case { const char *text; std::optional<int32_t> value; };
    const Case cases[] = {
        {"12.5", 12}, {"13.5", 14}, {"-2.5", -2}, {"0", 0}, {" 18 ", 18}, {"1,234", 1234},
        {"", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt}, {"3000000000", std::nullopt},
    };
    for (const Case &c : cases) {
        if (c.value) {
            EXPECT_EQ(CLng(QString::fromLatin1(c.text)), *c.value) << c.text;
        } else {
            EXPECT_THROW(CLng(QString::fromLatin1(c.text)), VbError) << c.text;
        }
    }
    EXPECT_EQ(CInt(QStringLiteral("32767")), 32767);
    // One past the 16-bit maximum of 32767.
    EXPECT_THROW(CInt(QStringLiteral("32768")), VbError);
    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_EQ(CLng(3.5), 4);
}

TEST(Numbers, CBoolReadsWordsAndNumbers)
{
    struct Case { const char *text; std::optional<bool> value; };
    const Case cases[] = {
        {"true", true}, {"True", true}, {"FALSE", false}, {"False", false}, {"0", false}, {"-1", true},
        {"2.5", true}, {"yes", std::nullopt}, {"", std::nullopt},
    };
    for (const Case &c : cases) {
        if (c.value) {
            EXPECT_EQ(CBool(QString::fromLatin1(c.text)), *c.value) << c.text;
        } else {
            EXPECT_THROW(CBool(QString::fromLatin1(c.text)), VbError) << c.text;
        }
    }
}

TEST(Numbers, IsNumericFollowsTheLocale)
{
    struct Case { const char *text; bool english; bool german; };
    const Case cases[] = {
        {"123", true, true}, {"1,234", true, true}, {"1.5", true, true}, {"1,5", true, true},
        {"-12", true, true}, {"", false, false}, {"12a", false, false}, {"1.2.3", false, true},
        {" 42 ", true, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsNumeric(QString::fromLatin1(c.text)), c.english) << c.text;
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("1,234.5")), 1234.5);

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Case &c : cases)
        EXPECT_EQ(IsNumeric(QString::fromLatin1(c.text)), c.german) << c.text;
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("1.234,5")), 1234.5);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_THROW(CDbl(QStringLiteral("x")), VbError);
}

TEST(Numbers, NumberTextIsShortestWithFifteenDigits)
{
    struct Case { double value; const char *text; };
    const Case cases[] = {
        {70, "70"}, {126.13, "126.13"}, {0.1 + 0.2, "0.3"}, {-3.25, "-3.25"}, {1e15, "1E+15"},
        {0.00001, "1E-05"}, {123456789012345.0, "123456789012345"}, {1.0 / 3, "0.333333333333333"}, {0, "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberText(c.value), QString::fromLatin1(c.text)) << c.text;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The decimal separator comes from the locale, and no grouping is added.
    EXPECT_EQ(NumberText(1234.5), QStringLiteral("1234,5"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(Numbers, GroupingAndFloor)
{
    EXPECT_EQ(GroupedNumber(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(GroupedNumber(999), QStringLiteral("999"));
    // Int rounds down, not toward zero, so -1.5 gives -2.
    EXPECT_EQ(Int(-1.5), -2);
    EXPECT_EQ(Int(1.99), 1);
}
