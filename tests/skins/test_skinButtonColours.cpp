// The button's colour arithmetic, its colour set per scheme, and the per-pixel picture renderer.

#include "ButtonHarness.h"

#include "runtime/Colors.h"

#include <gtest/gtest.h>

namespace {

// proportionalBlue and softBevel change how amount is applied; expected is the colour after
// clamping.
struct ShiftCase {
    int32_t colour;
    int amount;
    bool proportionalBlue;
    bool softBevel;
    int32_t expected;
};

class ShiftColorTable : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftColorTable, ShiftsAndClampsInTheDirectionOfTheShift)
{
    const ShiftCase c = GetParam();
    EXPECT_EQ(skinButton::ShiftColor(c.colour, c.amount, c.proportionalBlue, c.softBevel), c.expected);
}

// softBevel halves the shift and drops the fraction: -64 becomes -32, -3 becomes -1 and +1 becomes
// 0. Plain shifts clamp at 0 and 0xFF. With proportionalBlue the high byte moves by its own share:
// 192 - 192 * 96 / 192 = 96, and 240 + 240 * 30 / 192 clamps at 255.
INSTANTIATE_TEST_SUITE_P(Colours, ShiftColorTable,
                         ::testing::Values(ShiftCase{0x808080, -64, false, false, 0x404040},
                                           ShiftCase{0x808080, -64, false, true, 0x606060},
                                           ShiftCase{0xFFFFF0, 47, false, false, 0xFFFFFF},
                                           ShiftCase{0x000010, -32, false, false, 0x000000},
                                           ShiftCase{0xC00000, -96, true, false, 0x600000},
                                           ShiftCase{0x102030, 1, false, true, 0x102030},
                                           ShiftCase{0x102030, -3, false, true, 0x0F1F2F},
                                           ShiftCase{0xF00000, 30, true, false, 0xFF1E1E}));

TEST(SkinButtonColours, BlendMixesChannelsDroppingTheFraction)
{
    // The third argument weights the second colour out of 255: 0 gives the first colour, 255 the
    // second, and 176 from black to white gives 0xB0.
    EXPECT_EQ(skinButton::BlendColors(0x000000, 0xFFFFFF, 176), 0xB0B0B0);
    EXPECT_EQ(skinButton::BlendColors(0x123456, 0xABCDEF, 0), 0x123456);
    EXPECT_EQ(skinButton::BlendColors(0x123456, 0xABCDEF, 255), 0xABCDEF);
    EXPECT_EQ(skinButton::BlendColors(0x000064, 0x000000, 128), 0x000031) << "100 * 127 / 255 = 49.8";
}

// From Face 199 the expected bevels are shadow 199 - 64, light 199 + 31, highlight 199 + 47 and
// dark shadow 199 - 192.
TEST(SkinButtonColours, StandardButtonDerivesItsBevelsFromTheFace)
{
    ButtonHarness h;
    const skinButton::Colours &c = h.button->colours();
    EXPECT_EQ(c.Face, 0xC7C7C7);
    EXPECT_EQ(c.Shadow, 0x878787);
    EXPECT_EQ(c.Light, 0xE6E6E6);
    EXPECT_EQ(c.Highlight, 0xF6F6F6);
    EXPECT_EQ(c.DarkShadow, 0x070707);
    EXPECT_EQ(c.TextColour, 0x000000);
    EXPECT_EQ(c.HoverText, 0xFFFFFF);
    EXPECT_EQ(c.Selection, 0x000000) << "the hover face is the selection colour";
    // Equals BlendColors(0x000000, 0xFFFFFF, 176) from the test above.
    EXPECT_EQ(c.LightSelection, 0xB0B0B0);
    EXPECT_EQ(c.MaskRGB, 0xC0C0C0);
}

// With the system face as BackColor, the shadow and dark shadow are fixed values rather than Face
// - 64 and Face - 192, while the caption keeps ForeColor.
TEST(SkinButtonColours, SystemFaceBackColourKeepsTheCustomCaptionColours)
{
    ButtonHarness h;
    h.button->setForeColor(0x0000FF);
    h.button->setBackColor(vb::vbButtonFace);
    const skinButton::Colours &c = h.button->colours();
    EXPECT_EQ(c.Face, vb::RGB(212, 208, 200));
    EXPECT_EQ(c.Shadow, vb::RGB(128, 128, 128));
    EXPECT_EQ(c.DarkShadow, vb::RGB(64, 64, 64));
    EXPECT_EQ(c.TextColour, 0x0000FF);
    EXPECT_EQ(c.Selection, vb::RGB(10, 36, 106)) << "the system highlight";
}

// Schemes 3 and 1 give the same colours whatever BackColor and ForeColor hold.
TEST(SkinButtonColours, OtherSchemesIgnoreTheColourProperties)
{
    ButtonHarness h;
    h.button->setColorScheme(3);
    EXPECT_EQ(h.button->colours().Face, 0xC0C0C0);
    EXPECT_EQ(h.button->colours().Light, 0xDFDFDF);
    EXPECT_EQ(h.button->colours().Selection, 0x800000);
    h.button->setColorScheme(1);
    EXPECT_EQ(h.button->colours().Face, vb::RGB(212, 208, 200));
    EXPECT_EQ(h.button->colours().TextColour, 0);
}

TEST(SkinButtonColours, HoveredButtonDrawsFromBackOverAndReturnsToBackColor)
{
    ButtonHarness h(75, 20);
    h.hover();
    // Row 10 of the gradient: BackOver (black) + 25 - 12.5 rounds to 12.
    EXPECT_EQ(h.button->image().pixel(37, 10) & 0xFFFFFF, 0x0C0C0Cu);
    EXPECT_EQ(h.button->colours().Face, 0xC7C7C7) << "the colour set is BackColor's again after the draw";
    h.unhover();
    // Once the hover ends, row 10 is 201 again, the face-based value also checked in the drawing
    // tests.
    EXPECT_EQ(h.button->image().pixel(37, 10) & 0xFFFFFF, 0xC9C9C9u);
}

// ---- Picture renderer ----

struct BitsCase {
    // source is the single picture pixel; background fills the 3 by 3 surface before the draw.
    const char *name;
    QRgb source;
    int32_t background;
    skinButton::PictureBits options;
    int32_t expected;
};

// -1 switches transparent and silhouette off. int64_t keeps -1 apart from every 24-bit colour.
skinButton::PictureBits bits(int64_t transparent, int64_t silhouette, bool light, bool grey, bool blend)
{
    skinButton::PictureBits b;
    b.transparent = transparent;
    b.silhouette = silhouette;
    b.lightToBackground = light;
    b.greyscale = grey;
    b.blend = blend;
    return b;
}

class PictureBitsTable : public ::testing::TestWithParam<BitsCase> {};

// The one-pixel picture lands in the centre of a 3 by 3 surface, so the corner shows whether
// anything outside the picture's box was touched.
TEST_P(PictureBitsTable, RendersOnePixel)
{
    const BitsCase c = GetParam();
    platform::PixelSurface s(3, 3);
    s.fillRect({0, 0, 3, 3}, c.background);
    QImage src(1, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, c.source);
    skinButton::DrawPictureBits(s, 1, 1, src, c.options);
    EXPECT_EQ(s.pixel(1, 1), c.expected) << c.name;
    EXPECT_EQ(s.pixel(0, 0), c.background) << c.name << ": only the picture's box changes";
}

// A silhouette pixel whose channel sum is 384 (3 x 128) is drawn, while 385 counts as light and
// shows the background. A blend keeps two thirds of the picture over the background: 255 over 0
// gives 170. The mask 0xFF0000 matches qRgb(0, 0, 255).
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureBitsTable,
    ::testing::Values(
        BitsCase{"plain copy", qRgb(200, 100, 50), 0x000000, bits(-1, -1, false, false, false), vb::RGB(200, 100, 50)},
        BitsCase{"grey drops the fraction of 124.5", qRgb(200, 100, 50), 0, bits(-1, -1, false, true, false),
                 vb::RGB(124, 124, 124)},
        BitsCase{"blend of 255 over 0 is 170", qRgb(255, 255, 255), 0, bits(-1, -1, false, false, true),
                 vb::RGB(170, 170, 170)},
        BitsCase{"silhouette at sum 384", qRgb(128, 128, 128), 0x00FF00, bits(-1, 0x0000FF, true, false, false),
                 0x0000FF},
        BitsCase{"light pixel at sum 385 shows the background", qRgb(129, 128, 128), 0x00FF00,
                 bits(-1, 0x0000FF, true, false, false), 0x00FF00},
        BitsCase{"without light-to-background every pixel takes the silhouette", qRgb(255, 255, 255), 0x00FF00,
                 bits(-1, 0x0000FF, false, false, false), 0x0000FF},
        BitsCase{"mask colour shows the background", qRgb(192, 192, 192), 0x00FF00,
                 bits(0xC0C0C0, -1, false, false, false), 0x00FF00},
        BitsCase{"mask colour shows the background in a silhouette too", qRgb(192, 192, 192), 0x00FF00,
                 bits(0xC0C0C0, 0x0000FF, false, false, false), 0x00FF00},
        BitsCase{"no mask colour: the mask grey is drawn", qRgb(192, 192, 192), 0x00FF00,
                 bits(-1, -1, false, false, false), 0xC0C0C0},
        BitsCase{"silhouette blended", qRgb(10, 10, 10), 0x000000, bits(-1, 0x0000FF, false, false, true),
                 0x0000AA},
        BitsCase{"mask compares in the picture's byte order", qRgb(0, 0, 255), 0x00FF00,
                 bits(0xFF0000, -1, false, false, false), 0x00FF00}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

// A 2 by 2 picture placed at (-1, -1) leaves only its last pixel on the surface. qRgb red reads
// back as 0x0000FF, and the pixels it does not reach stay 0.
TEST(SkinButtonColours, PictureBitsStartingOutsideTheSurfaceAreClipped)
{
    platform::PixelSurface s(2, 2);
    QImage src(2, 2, QImage::Format_RGB32);
    src.fill(qRgb(255, 0, 0));
    skinButton::DrawPictureBits(s, -1, -1, src, skinButton::PictureBits{});
    EXPECT_EQ(s.pixel(0, 0), 0x0000FF);
    EXPECT_EQ(s.pixel(1, 0), 0);
    EXPECT_EQ(s.pixel(0, 1), 0);
}

} // namespace
