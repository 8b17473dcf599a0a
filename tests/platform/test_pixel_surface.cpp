// The drawing layer's pixel rules: half-open rectangles, outlines inside their box, lines without
// their end point, clipping, and copies that read black outside the surface.

#include "platform/PixelSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::PixelSurface;
using platform::Rect;

namespace {

// Colour numbers keep red in the low byte, as the pixel-reading test checks, so this is pure red.
constexpr int32_t kInk = 0x0000FF; // red

// The surface as rows of '#' (ink) and '.' (anything else).
std::vector<std::string> picture(const PixelSurface &s)
{
    // Every colour other than kInk, black and white included, shows as '.', so a picture compares
    // only the inked pixels.
    std::vector<std::string> rows;
    for (int y = 0; y < s.height(); ++y) {
        std::string row;
        for (int x = 0; x < s.width(); ++x)
            row += s.pixel(x, y) == kInk ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// draw is a plain function pointer, so only lambdas without captures fit; expected holds six rows
// of seven characters.
struct ShapeCase {
    const char *name;
    void (*draw)(PixelSurface &);
    std::vector<std::string> expected;
};

class PixelSurfaceShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PixelSurfaceShapes, DrawsExactlyTheseSevenBySixPixels)
{
    // A new surface reads 0 at every pixel, as the focus-rectangle test shows.
    PixelSurface s(7, 6);
    GetParam().draw(s);
    EXPECT_EQ(picture(s), GetParam().expected) << GetParam().name;
}

// Test names are generated as case0, case1 and so on because the descriptive names contain spaces,
// which gtest does not allow in parameter names; the name is printed on failure instead.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PixelSurfaceShapes,
    ::testing::Values(
        ShapeCase{"fill is half-open",
                  [](PixelSurface &s) { s.fillRect({1, 1, 4, 3}, kInk); },
                  {".......", ".###...", ".###...", ".......", ".......", "......."}},
        ShapeCase{"fill with no width or a negative height draws nothing",
                  [](PixelSurface &s) {
                      // Rects are left, top, right, bottom with right and bottom excluded, so left
                      // equal to right here gives no width.
                      s.fillRect({3, 1, 3, 5}, kInk);
                      // Bottom 2 lies above top 4.
                      s.fillRect({1, 4, 5, 2}, kInk);
                  },
                  {".......", ".......", ".......", ".......", ".......", "......."}},
        ShapeCase{"fill is clipped to the surface",
                  [](PixelSurface &s) { s.fillRect({-3, 4, 99, 99}, kInk); },
                  {".......", ".......", ".......", ".......", "#######", "#######"}},
        ShapeCase{"frame lies inside its box",
                  [](PixelSurface &s) { s.frameRect({1, 1, 6, 5}, kInk); },
                  {".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}},
        ShapeCase{"frame one pixel wide is a column",
                  [](PixelSurface &s) { s.frameRect({2, 1, 3, 4}, kInk); },
                  {".......", "..#....", "..#....", "..#....", ".......", "......."}},
        ShapeCase{"horizontal line leaves out its end point",
                  [](PixelSurface &s) { s.line(1, 2, 5, 2, kInk); },
                  {".......", ".......", ".####..", ".......", ".......", "......."}},
        ShapeCase{"line drawn backwards leaves out its end point too",
                  [](PixelSurface &s) { s.line(5, 3, 1, 3, kInk); s.line(6, 5, 6, 1, kInk); },
                  {".......", ".......", "......#", "..#####", "......#", "......#"}},
        ShapeCase{"line of no length draws nothing",
                  [](PixelSurface &s) { s.line(3, 3, 3, 3, kInk); },
                  {".......", ".......", ".......", ".......", ".......", "......."}},
        ShapeCase{"diagonal line",
                  [](PixelSurface &s) { s.line(0, 0, 4, 4, kInk); },
                  {"#......", ".#.....", "..#....", "...#...", ".......", "......."}},
        ShapeCase{"rounded outline cuts two pixels at each corner",
                  [](PixelSurface &s) { s.roundRect6({0, 0, 7, 6}, kInk); },
                  {"..###..", ".#...#.", "#.....#", "#.....#", ".#...#.", "..###.."}},
        ShapeCase{"ellipse outline is two pixels wide inside its box",
                  [](PixelSurface &s) { s.ellipse2({0, 0, 7, 6}, kInk); },
                  {"..###..", "#######", "##...##", "##...##", "#######", "..###.."}}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

// setPixel outside the surface is ignored, and pixel outside reads 0.
TEST(PixelSurface, PixelReadsColourNumbersAndBlackOutside)
{
    PixelSurface s(3, 2);
    s.setPixel(1, 1, 0x123456);
    s.setPixel(5, 5, kInk); // outside: ignored
    EXPECT_EQ(s.pixel(1, 1), 0x123456);
    // image() exposes the surface as a QImage; 0x123456 has 0x56 as its red channel there.
    EXPECT_EQ(qRed(s.image().pixel(1, 1)), 0x56) << "red sits in the low byte of a colour number";
    EXPECT_EQ(s.pixel(-1, 0), 0);
    EXPECT_EQ(s.pixel(3, 0), 0);
}

TEST(PixelSurface, CopyOutReadsBlackOutsideAndCopyInClips)
{
    PixelSurface s(4, 4);
    s.fillRect({0, 0, 4, 4}, 0xFFFFFF);
    // Part pixel (0,0) maps to surface (-1,-1) and (1,0) maps to (0,-1), both outside and read as
    // black; (1,1) maps to (0,0) and reads white. The mask drops the alpha byte of QRgb.
    const QImage part = s.copyOut(-1, -1, 3, 3);
    EXPECT_EQ(part.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(part.pixel(1, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(part.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);

    QImage red(3, 3, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    // Only the 2x2 corner at (2..3, 2..3) of the 3x3 image lands on the 4x4 surface; qRgb(255,0,0)
    // reads back as kInk.
    s.copyIn(2, 2, red);
    EXPECT_EQ(s.pixel(1, 1), 0xFFFFFF);
    EXPECT_EQ(s.pixel(2, 2), kInk);
    EXPECT_EQ(s.pixel(3, 3), kInk);
}

TEST(PixelSurface, FocusRectInvertsEveryOtherPixelOfTheRingAndUndoesItself)
{
    PixelSurface s(6, 5);
    // On black, ring pixels alternate starting at (0,0): (0,0) and (2,0) turn white and (1,0)
    // stays black. The second identical call inverts the same pixels back, restoring 0 everywhere.
    s.focusRect({0, 0, 6, 5});
    EXPECT_EQ(s.pixel(0, 0), 0xFFFFFF);
    EXPECT_EQ(s.pixel(1, 0), 0);
    EXPECT_EQ(s.pixel(2, 0), 0xFFFFFF);
    EXPECT_EQ(s.pixel(0, 2), 0xFFFFFF);
    EXPECT_EQ(s.pixel(2, 2), 0) << "the inside is untouched";
    s.focusRect({0, 0, 6, 5});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(s.pixel(x, y), 0);
}

} // namespace
