// The progress bar: percentage, caption and fill for a table of Max and Value, the refused Max,
// and the painted parts.

#include "skins/vbProgress.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// One table row: Max and Value are set on a bar 200 pixels wide, then the caption text and fill
// width are compared with the expected values.
struct ProgressCase {
    int32_t max;
    int32_t value;
    const char *caption;
    // In every row the fill is the rounded percentage times 200 / 100. For example, 38 % gives 76
    // and 12 % gives 24.
    int fill; // at a width of 200 pixels
};

class ProgressTable : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressTable, CaptionAndFill)
{
    const ProgressCase c = GetParam();
    vbProgress bar;
    // The bar is sized before Max and Value are set, so fillWidth() is measured against the 200
    // pixels that the table assumes.
    bar.resize(200, 20);
    bar.setMax(c.max);
    bar.setValue(c.value);
    EXPECT_EQ(bar.caption(), QString::fromLatin1(c.caption));
    EXPECT_EQ(bar.fillWidth(), c.fill);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, ProgressTable,
    ::testing::Values(ProgressCase{100, 0, "0 %", 0}, ProgressCase{100, -7, "0 %", 0}, ProgressCase{100, 50, "50 %", 100},
                      ProgressCase{1000, 999, "100 %", 200}, // rounds to 100 although below Max
                      ProgressCase{1000, 4, "0 %", 0},       // rounds to 0 although above 0
                      ProgressCase{8, 1, "12 %", 24},        // 12.5 goes to the even 12
                      ProgressCase{8, 3, "38 %", 76},        // 37.5 goes to the even 38
                      ProgressCase{100, 100, "100 %", 200}, ProgressCase{100, 200, "100 %", 200},
                      // Byte counts of a large download: Value x 100 is past the 32-bit range.
                      ProgressCase{60000000, 30000000, "50 %", 100}, ProgressCase{2147483647, 2147483646, "100 %", 200},
                      ProgressCase{1, 2147483647, "100 %", 200}));

// The bar first stands at 3 of 8 (38 %). For both 0 and -5 the refused setMax must throw and leave
// Max and the caption as they were.
TEST(Progress, MaxBelowOneIsRefusedWithError250AndNothingChanges)
{
    for (int32_t bad : {0, -5}) {
        vbProgress bar;
        bar.resize(200, 20);
        bar.setMax(8);
        bar.setValue(3);
        try {
            bar.setMax(bad);
            // Reached only if setMax returns without throwing.
            FAIL() << "Max " << bad << " was accepted";
        } catch (const vbProgress::MaxError &e) {
            EXPECT_EQ(e.description(), QStringLiteral("Max cannot be zero"));
            // number is read from the type, not from the caught object, so every MaxError carries
            // the same 250.
            EXPECT_EQ(vbProgress::MaxError::number, 250);
        }
        EXPECT_EQ(bar.Max(), 8);
        EXPECT_EQ(bar.caption(), QStringLiteral("38 %"));
    }
}

// Max is never set here. The expected 45, half of 90, holds only if Value 50 counts as 50 % by
// default. The fill follows the new width without setValue being called again.
TEST(Progress, ResizeKeepsTheFillProportional)
{
    vbProgress bar;
    bar.resize(200, 20);
    bar.setValue(50);
    bar.resize(90, 20);
    EXPECT_EQ(bar.fillWidth(), 45);
}

// The window's palette is made red. The test then checks that the background, fill and caption
// come from the bar's own colour properties and not from inherited palette colours.
TEST(Progress, PaintsBackgroundFillFrameAndCentredCaptionFromItsOwnColours)
{
    QWidget window;
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, Qt::red);
    window.setPalette(dark);
    auto *bar = new vbProgress(&window);
    bar->setGeometry(0, 0, 100, 20);
    bar->setValue(30);
    bar->setBackColor(0x404040);
    bar->setFillColor(0x8000);
    bar->setForeColor(0xFFFFFF);
    const QImage img = bar->grab().toImage();
    // Pixels (0, 0) and (99, 19) are the first and last pixels of the 100 by 20 bar, so the frame
    // is drawn inside the widget's box.
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(0, 0, 0)) << "frame";
    EXPECT_EQ(QColor(img.pixel(99, 19)), QColor(0, 0, 0)) << "frame inside the box";
    EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(0, 128, 0)) << "fill";
    // 30 of 100 on 100 pixels: pixel 29 is still filled and pixel 31 already shows the back
    // colour.
    EXPECT_EQ(QColor(img.pixel(29, 5)), QColor(0, 128, 0)) << "fill ends at 30 %";
    EXPECT_EQ(QColor(img.pixel(31, 5)), QColor(64, 64, 64)) << "back colour, not the window's";
    bool captionInMiddle = false;
    // Searches x 35 to 64 and y 4 to 15, around the bar's centre (50, 10), for one near-white
    // caption pixel.
    for (int x = 35; x < 65 && !captionInMiddle; ++x)
        for (int y = 4; y < 16; ++y)
            // White text, smoothed: its strokes are near white.
            if (const QColor c(img.pixel(x, y)); c.red() > 220 && c.green() > 220 && c.blue() > 220)
                captionInMiddle = true;
    EXPECT_TRUE(captionInMiddle);
}

TEST(Progress, BorderStyleNoneDrawsNoFrame)
{
    vbProgress bar;
    bar.resize(50, 10);
    // With border style 0, the corner pixel must be the white background rather than the black
    // frame seen in the test above.
    bar.setBorderStyle(0);
    EXPECT_EQ(QColor(bar.grab().toImage().pixel(0, 0)), QColor(255, 255, 255));
}

} // namespace
