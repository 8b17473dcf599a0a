#include "runtime/Colors.h"
#include "runtime/DateTime.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"

#include <QLocale>
#include <cmath>
#include <iomanip>
#include <gtest/gtest.h>

using namespace vb;

TEST(Text, InStrCountsFromOne)
{
    EXPECT_EQ(InStr(QStringLiteral("abcabc"), QStringLiteral("c")), 3);
    EXPECT_EQ(InStr(4, QStringLiteral("abcabc"), QStringLiteral("c")), 6);
    EXPECT_EQ(InStr(QStringLiteral("abc"), QStringLiteral("x")), 0);
    EXPECT_EQ(InStr(10, QStringLiteral("abc"), QStringLiteral("a")), 0);
    EXPECT_EQ(InStr(QStringLiteral("aBc"), QStringLiteral("b")), 0) << "letter case counts";
    EXPECT_THROW(InStr(0, QStringLiteral("abc"), QStringLiteral("a")), VbError);
    // Two-character markers: a first character without its second, overlaps, the page's end.
    EXPECT_EQ(InStr(QStringLiteral("e e(1,"), QStringLiteral("e(")), 3);
    EXPECT_EQ(InStr(QStringLiteral("\"x\"\","), QStringLiteral("\",")), 4);
    EXPECT_EQ(InStr(QStringLiteral("aaab"), QStringLiteral("ab")), 3);
    EXPECT_EQ(InStr(3, QStringLiteral("abab"), QStringLiteral("ab")), 3);
    EXPECT_EQ(InStr(4, QStringLiteral("abab"), QStringLiteral("ab")), 0);
    EXPECT_EQ(InStr(QStringLiteral("xa"), QStringLiteral("ab")), 0);
    EXPECT_EQ(InStr(QStringLiteral("aB"), QStringLiteral("ab")), 0);
}

TEST(Text, MidLeftRightFailures)
{
    EXPECT_EQ(Mid(QStringLiteral("hello"), 2, 3), QStringLiteral("ell"));
    EXPECT_EQ(Mid(QStringLiteral("hello"), 4), QStringLiteral("lo"));
    EXPECT_EQ(Mid(QStringLiteral("hello"), 9, 2), QString());
    EXPECT_EQ(Mid(QStringLiteral("hello"), 4, 100), QStringLiteral("lo"));
    EXPECT_THROW(Mid(QStringLiteral("hello"), 0, 1), VbError);
    EXPECT_THROW(Mid(QStringLiteral("hello"), 1, -1), VbError);
    EXPECT_EQ(Left(QStringLiteral("hello"), 2), QStringLiteral("he"));
    EXPECT_EQ(Right(QStringLiteral("hello"), 2), QStringLiteral("lo"));
    EXPECT_THROW(Left(QStringLiteral("x"), -1), VbError);
}

TEST(Text, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(Trim(QStringLiteral("\ta\r\n")), QStringLiteral("\ta\r\n"));
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
}

TEST(Text, LowerCasingKeepsPositions)
{
    const QString page = QStringLiteral("ABC\u00C9xYZ");
    const QString lower = LCaseAscii(page);
    EXPECT_EQ(lower, QStringLiteral("abc\u00C9xyz"));
    EXPECT_EQ(lower.size(), page.size());
}

TEST(Text, AnsiIsOneCharacterPerByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0].unicode(), 0);
    EXPECT_EQ(text[0x80].unicode(), 0x20AC);
    EXPECT_EQ(text[0x81].unicode(), 0x81);
    EXPECT_EQ(text[0xE9].unicode(), 0xE9);
    EXPECT_EQ(toAnsi(text), all) << "every byte survives the round trip";
    EXPECT_EQ(toAnsi(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}

TEST(Text, AnsiPagesLongerThanABlock)
{
    // A long page with code-page characters at the edges of the 64-character blocks, past the
    // last whole block and nowhere in most blocks: each converts as it does alone.
    QByteArray page(1000, 'a');
    for (int at : {0, 63, 64, 127, 128, 500, 960, 961, 998, 999})
        page[at] = char(0x80 + at % 32);
    page[300] = char(0xE9);
    QString expected;
    for (char b : page)
        expected += fromAnsi(QByteArray(1, b));
    const QString text = fromAnsi(page);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text[0].unicode(), 0x20AC);
    EXPECT_EQ(text[999].unicode(), 0x2021); // byte 0x87
    EXPECT_EQ(toAnsi(text), page);

    // Characters the code page cannot hold become '?', one per UTF-16 unit, in every block.
    QString wide(200, QLatin1Char('b'));
    wide[10] = QChar(0x4E2D);
    wide[64] = QChar(0x0080); // the control character, not the euro sign
    wide[65] = QChar(0x0081); // undefined in the code page: kept as its byte
    wide[150] = QChar(0xD83D);
    wide[151] = QChar(0xDE00);
    wide[199] = QChar(0x20AC);
    QByteArray bytes(200, 'b');
    bytes[10] = '?';
    bytes[64] = '?';
    bytes[65] = char(0x81);
    bytes[150] = '?';
    bytes[151] = '?';
    bytes[199] = char(0x80);
    EXPECT_EQ(toAnsi(wide), bytes);
}

TEST(Colours, RedInTheLowByte)
{
    EXPECT_EQ(RGB(255, 0, 0), 0x0000FF);
    EXPECT_EQ(RGB(0, 0, 255), 0xFF0000);
    EXPECT_EQ(toQColor(0xC7C7C7), QColor(199, 199, 199));
    EXPECT_EQ(toQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(fromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(toQColor(vbButtonFace), QColor(212, 208, 200));
}

TEST(Colours, ContrastRatioByRelativeLuminance)
{
    EXPECT_DOUBLE_EQ(contrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(RGB(255, 255, 255), RGB(0, 0, 0)), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(RGB(0x55, 0x66, 0x77), RGB(0x55, 0x66, 0x77)), 1.0);
    EXPECT_NEAR(contrastRatio(RGB(255, 255, 255), RGB(0xC7, 0xC7, 0xC7)), 1.69, 0.01);
    EXPECT_NEAR(contrastRatio(RGB(0x10, 0x10, 0x20), RGB(0x2F, 0x37, 0x47)), 1.57, 0.01);
    // System colours count as the colours they stand for.
    EXPECT_DOUBLE_EQ(contrastRatio(vbButtonFace, RGB(212, 208, 200)), 1.0);
}

TEST(Colours, UnreadableTextBecomesBlackOrWhite)
{
    struct Case {
        int32_t text, background, drawn;
    };
    const Case cases[] = {
        {RGB(255, 255, 255), RGB(0xC7, 0xC7, 0xC7), RGB(0, 0, 0)},       // a pressed tab of the built-in theme
        {RGB(255, 255, 255), RGB(0xD4, 0xD4, 0xD4), RGB(0, 0, 0)},       // ... at the top of its gradient
        {RGB(0x10, 0x10, 0x20), RGB(0x2F, 0x37, 0x47), RGB(255, 255, 255)}, // a pressed tab of a dark theme
        {RGB(0, 0, 255), RGB(0, 0, 0), RGB(255, 255, 255)},              // blue weighs least: 2.4 on black
        {RGB(255, 0, 0), RGB(0, 0, 0), RGB(255, 0, 0)},                  // red on black: 5.3, readable
        {RGB(255, 255, 0), RGB(0x40, 0x40, 0x40), RGB(255, 255, 0)},     // readable captions keep their colour
        {RGB(0, 0, 0), RGB(0xC7, 0xC7, 0xC7), RGB(0, 0, 0)},
        {RGB(0x77, 0x77, 0x77), RGB(255, 255, 255), RGB(0x77, 0x77, 0x77)}, // 4.5: readable
        {RGB(0x99, 0x99, 0x99), RGB(255, 255, 255), RGB(0, 0, 0)},          // 2.8: not
        {RGB(0x80, 0x80, 0x80), RGB(0x80, 0x80, 0x80), RGB(0, 0, 0)},       // mid grey: black stands out more
    };
    for (const Case &c : cases)
        EXPECT_EQ(readableTextColour(c.text, c.background), c.drawn) << std::hex << c.text << " on " << c.background;
}

TEST(DateTime, GeneralDateIsShortDateAndLongTime)
{
    const QDateTime when(QDate(2026, 3, 7), QTime(17, 5, 9));
    EXPECT_EQ(GeneralDate(when), QStringLiteral("3/7/2026 5:05:09 PM"));
    const QDateTime morning(QDate(2026, 12, 14), QTime(0, 0, 1));
    EXPECT_EQ(GeneralDate(morning), QStringLiteral("12/14/2026 12:00:01 AM"));
}

// A Date's memory form read back: rounded to the millisecond, a time that rounds up to midnight
// is the start of the next day (later in time, whatever the sign), and only 1 January 100 to
// 31 December 9999 is a Date.
TEST(DateTime, ADayCountReadsAsItsDateToTheMillisecond)
{
    constexpr double ms = 1.0 / 86400000.0;
    struct Case {
        double value;
        const char *date; // nullptr: outside the range of a Date
    };
    const Case cases[] = {
        {0.0, "1899-12-30 00:00:00.000"},
        {36526.5, "2000-01-01 12:00:00.000"},
        {-1.25, "1899-12-29 06:00:00.000"}, // the time counts forward from the day's midnight
        {-0.5, "1899-12-30 12:00:00.000"},
        {0.5 + 1.4 * ms, "1899-12-30 12:00:00.001"},
        {-1.25 - 1.4 * ms, "1899-12-29 06:00:00.001"},
        {0.5 + 1.6 * ms, "1899-12-30 12:00:00.002"},
        {1.9999999999, "1900-01-01 00:00:00.000"}, // within half a millisecond of midnight
        {-1.9999999999, "1899-12-30 00:00:00.000"},
        {-0.9999999999, "1899-12-31 00:00:00.000"},
        {-0.0000000001, "1899-12-30 00:00:00.000"},
        {-657434.0, "0100-01-01 00:00:00.000"},
        {-657434.5, "0100-01-01 12:00:00.000"},
        {-657434.9999999999, "0100-01-02 00:00:00.000"},
        {2958465.5, "9999-12-31 12:00:00.000"},
        {2958465.9999999995, nullptr}, // rounds to 1 January 10000
        {2958466.0, nullptr},
        {-657435.0, nullptr}, // 31 December 99
        {-657435.5, nullptr},
        {1e300, nullptr},
        {std::nan(""), nullptr},
        {HUGE_VAL, nullptr},
        {-HUGE_VAL, nullptr},
    };
    for (const Case &c : cases) {
        const std::optional<QDateTime> date = DateFromDouble(c.value);
        const std::string text = date ? date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString() : "outside";
        EXPECT_EQ(text, c.date ? c.date : "outside") << std::setprecision(17) << c.value;
        // What a date reads as is written back as the same date.
        if (date) {
            EXPECT_EQ(DateFromDouble(DoubleFromDate(*date)), date) << std::setprecision(17) << c.value;
        }
    }
    EXPECT_EQ(DoubleFromDate(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(DoubleFromDate(QDateTime(QDate(2000, 1, 1), QTime(12, 0))), 36526.5);
}

// Locales write the zone as "t", "(t)", "[t]" or ", t": all of it goes, no empty brackets or
// stray comma stay behind.
TEST(DateTime, TheZoneLeavesNoBracketsInAnyLocale)
{
    const QLocale previous;
    const QTime time(21, 7, 23);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(GeneralDate(QDateTime(QDate(2026, 12, 14), time)), QStringLiteral("14/12/2026 21:07:23"));
    for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        QLocale::setDefault(locale);
        const QString text = LongTimeText(time);
        EXPECT_FALSE(text.contains(QLatin1String("()")) || text.contains(QLatin1String("[]"))) << locale.name().toStdString() << ": " << text.toStdString();
        EXPECT_FALSE(text.isEmpty() || text.endsWith(QLatin1Char(',')) || text.back().isSpace() || text.front().isSpace())
            << locale.name().toStdString() << ": " << text.toStdString();
    }
    QLocale::setDefault(previous);
}
