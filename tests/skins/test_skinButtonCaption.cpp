// Caption and picture layout, access keys and text modes, with a text engine of fixed sizes that
// records what is drawn.

#include "ButtonHarness.h"

#include "runtime/Colors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Rect;

// Every character 6 pixels wide, one line 10 pixels high; draws nothing but records each call.
class FakeTextEngine : public platform::TextEngine {
public:
    // One recorded draw call: the box it was given, the colour, and whether the font passed in was
    // bold.
    struct Drawn {
        Rect box;
        int32_t colour;
        bool bold;
    };

    // Every ampersand is stripped before measuring, so "&Go" and "Go" both measure 12 by 10. The
    // width limit and the font are ignored.
    QSize measure(const QString &text, const QFont &, int) const override
    {
        QString shown = text;
        shown.remove(QLatin1Char('&'));
        return {6 * int(shown.size()), 10};
    }
    void draw(platform::PixelSurface &, const QString &, const QFont &font, const Rect &box, platform::TextAlign,
              int32_t colour) const override
    {
        // draw() is const, so the record goes into the mutable vector.
        drawn.push_back({box, colour, font.bold()});
    }
    // Tests clear this before the redraw they inspect, so it holds only that redraw's calls.
    mutable std::vector<Drawn> drawn;
};

// A solid 16 by 16 picture, the size the layout table assumes.
QImage picture16()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    return img;
}

// R is the caption box, T is the text's own box inside it, and picture is the picture's top-left
// corner.
struct LayoutCase {
    const char *name;
    QString caption;
    int picturePosition;
    int captionAlign;
    Rect R;
    Rect T;
    QPoint picture;
};

class CaptionLayout : public ::testing::TestWithParam<LayoutCase> {};

// The fake engine, picture, position and alignment are all set before the caption, so the layout
// checked below is measured with the fake sizes.
TEST_P(CaptionLayout, PlacesCaptionTextAndPicture)
{
    const LayoutCase c = GetParam();
    FakeTextEngine text;
    ButtonHarness h(75, 23);
    h.button->setTextEngine(&text);
    h.button->setPicture(picture16());
    h.button->setPicturePosition(c.picturePosition);
    h.button->setCaptionAlign(c.captionAlign);
    h.button->setCaption(c.caption);
    EXPECT_EQ(h.button->captionRect(), c.R) << c.name;
    // The pressed caption box is the normal one moved one pixel right and one pixel down.
    EXPECT_EQ(h.button->pressedCaptionRect(), c.R.translated(1, 1)) << c.name;
    EXPECT_EQ(h.button->textRect(), c.T) << c.name;
    EXPECT_EQ(h.button->picturePos(), c.picture) << c.name;
}

// W 75, H 23, caption "Go" 12 x 10, picture 16 x 16.
INSTANTIATE_TEST_SUITE_P(
    Layout, CaptionLayout,
    ::testing::Values(
        LayoutCase{"left picture, centred", "Go", 0, 21, {20, 7, 74, 17}, {41, 7, 53, 17}, {21, 3}},
        LayoutCase{"right picture, left caption: picture 4 from the edge", "Go", 1, 20, {5, 7, 54, 17},
                   {5, 7, 17, 17}, {55, 3}},
        LayoutCase{"right picture, centred: picture 5 right of the text", "Go", 1, 21, {1, 7, 54, 17},
                   {22, 7, 34, 17}, {39, 3}},
        LayoutCase{"left picture, right caption: picture at 4", "Go", 0, 22, {20, 7, 70, 17}, {58, 7, 70, 17},
                   {4, 3}},
        LayoutCase{"top picture: centring moves up, towards zero", "Go", 2, 21, {1, 16, 74, 26}, {32, 16, 44, 26},
                   {29, -2}},
        LayoutCase{"bottom picture", "Go", 3, 21, {1, -3, 74, 7}, {32, -3, 44, 7}, {29, 9}},
        LayoutCase{"centre picture lies behind the caption", "Go", 4, 21, {1, 7, 74, 17}, {32, 7, 44, 17}, {29, 3}},
        LayoutCase{"empty caption centres the picture", "", 0, 21, {20, 7, 74, 17}, {47, 7, 47, 17}, {29, 3}}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

// Without a picture the caption box starts at x 2. The 12-pixel text is centred in it: (2 + 74) /
// 2 - 6 = 32, giving 32 to 44.
TEST(CaptionLayout, WithoutAPictureTheCaptionKeepsTwoPixels)
{
    FakeTextEngine text;
    ButtonHarness h(75, 23);
    h.button->setTextEngine(&text);
    h.button->setCaption(QStringLiteral("&Go"));
    EXPECT_EQ(h.button->captionRect(), (Rect{2, 7, 74, 17}));
    EXPECT_EQ(h.button->textRect(), (Rect{32, 7, 44, 17})) << "the access-key mark takes no room";
}

// A caption and the access key expected from it; a null QChar means none.
struct AccessKeyCase {
    const char *caption;
    QChar key;
};

class AccessKeys : public ::testing::TestWithParam<AccessKeyCase> {};

// The cases give the rule. "&&" is a literal ampersand, the last single "&" followed by a
// character wins, and a trailing "&" gives no key. So "&&&X" gives X and "&a&b" gives b.
TEST_P(AccessKeys, LastSingleAmpersandBeforeACharacter)
{
    // accessKeyOf is static, so no button is needed.
    EXPECT_EQ(skinButton::accessKeyOf(QString::fromLatin1(GetParam().caption)), GetParam().key) << GetParam().caption;
}

INSTANTIATE_TEST_SUITE_P(Captions, AccessKeys,
                         ::testing::Values(AccessKeyCase{"&Lookup", 'L'}, AccessKeyCase{"Item &Info", 'I'},
                                           AccessKeyCase{"Close&", QChar()}, AccessKeyCase{"A && B", QChar()},
                                           AccessKeyCase{"&&&X", 'X'}, AccessKeyCase{"&a&b", 'b'},
                                           AccessKeyCase{"&&x&", QChar()}, AccessKeyCase{"", QChar()}));

// ---- Text modes ----

class TextModes : public ::testing::Test {
protected:
    // The caption is set here and the record is then cleared, so the draw caused by setCaption
    // never shows up in a test's expectations.
    void SetUp() override
    {
        h.button->setTextEngine(&text);
        h.button->setCaption(QStringLiteral("Go"));
        text.drawn.clear();
    }
    // What the last redraw drew, as (box, colour) pairs.
    std::vector<std::pair<Rect, int32_t>> drawn() const
    {
        // Drops the bold flag so whole redraws can be compared as lists of pairs.
        std::vector<std::pair<Rect, int32_t>> out;
        for (const auto &d : text.drawn)
            out.push_back({d.box, d.colour});
        return out;
    }
    void redraw()
    {
        // Clearing before Refresh() makes drawn() show only this redraw.
        text.drawn.clear();
        h.button->Refresh();
    }

    // text is declared before h, so it is built first and destroyed after the button that points
    // to it.
    FakeTextEngine text;
    ButtonHarness h{75, 23};
    // R is the caption box of "Go" on a 75 by 23 button without a picture, as in the test above;
    // R2 is its pressed position.
    const Rect R{2, 7, 74, 17};
    const Rect R2 = R.translated(1, 1);
};

// The first draw is normal black, then hover white. Latching pressed then yields black at R2. Only
// the last call is checked, because both setCheckBoxBehaviour and setValue may draw.
TEST_F(TextModes, NormalHoveredAndPressedColours)
{
    redraw();
    EXPECT_EQ(drawn(), (std::vector<std::pair<Rect, int32_t>>{{R, 0x000000}}));
    text.drawn.clear();
    // hover() redraws by itself, so no Refresh() is needed after the clear.
    h.hover();
    EXPECT_EQ(drawn(), (std::vector<std::pair<Rect, int32_t>>{{R, 0xFFFFFF}}));
    h.unhover();
    text.drawn.clear();
    h.button->setCheckBoxBehaviour(true);
    h.button->setValue(true);
    // The pressed caption's white could not be read on the light face: black takes its place.
    EXPECT_EQ(drawn().back(), (std::pair<Rect, int32_t>{R2, 0x000000}));
}

// The caption colour of each look, where the design colour is kept and where it could not be read
// on the face under it.
struct ReadableCase {
    // back and backOver are the normal and hover faces; fore and foreOver are the matching caption
    // colours; drawn is the caption colour expected in the end.
    const char *name;
    int32_t back, backOver, fore, foreOver;
    bool pressed, hovered;
    int32_t drawn;
};

// Lets the test framework print a case by its name instead of a byte dump.
void PrintTo(const ReadableCase &c, std::ostream *os) { *os << c.name; }

class ReadableCaptions : public ::testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableCaptions, CaptionStandsOutFromTheFaceUnderIt)
{
    // Colours are set before Value and hover, so the final Refresh() draws with every property in
    // place.
    const ReadableCase c = GetParam();
    FakeTextEngine text;
    ButtonHarness h(75, 23, QStringLiteral("Item Pricer"));
    h.button->setTextEngine(&text);
    h.button->setCheckBoxBehaviour(true);
    h.button->setBackColor(c.back);
    h.button->setBackOver(c.backOver);
    h.button->setForeColor(c.fore);
    h.button->setForeOver(c.foreOver);
    h.button->setValue(c.pressed);
    if (c.hovered)
        h.hover();
    text.drawn.clear();
    h.button->Refresh();
    // Stops the case before .back() is read from an empty record.
    ASSERT_FALSE(text.drawn.empty()) << c.name;
    EXPECT_EQ(text.drawn.back().colour, c.drawn) << c.name;
}

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGrey = vb::RGB(0xC7, 0xC7, 0xC7);
constexpr int32_t kSlate = vb::RGB(0x2F, 0x37, 0x47), kSlateOver = vb::RGB(0x1C, 0x22, 0x30);
constexpr int32_t kPale = vb::RGB(0xD0, 0xD8, 0xE8), kInk = vb::RGB(0x10, 0x10, 0x20);

// In the built-in look BackOver 0 makes the hover face black. So white hover text is kept while
// hovered, but white on the pressed light grey is replaced by black.
INSTANTIATE_TEST_SUITE_P(
    Looks, ReadableCaptions,
    ::testing::Values(
        ReadableCase{"built-in, normal: black as designed", kGrey, 0, 0, kWhite, false, false, 0},
        ReadableCase{"built-in, hovered: white on black as designed", kGrey, 0, 0, kWhite, false, true, kWhite},
        ReadableCase{"built-in, pressed: white on light grey becomes black", kGrey, 0, 0, kWhite, true, false, 0},
        ReadableCase{"built-in, pressed and hovered: white on black", kGrey, 0, 0, kWhite, true, true, kWhite},
        ReadableCase{"readable pressed colour kept", kGrey, 0, 0, vb::RGB(0x80, 0, 0), true, false, vb::RGB(0x80, 0, 0)},
        ReadableCase{"dark, normal: pale as designed", kSlate, kSlateOver, kPale, kInk, false, false, kPale},
        ReadableCase{"dark, pressed: ink on slate becomes white", kSlate, kSlateOver, kPale, kInk, true, false, kWhite},
        ReadableCase{"dark, hovered: ink on the darker hover face becomes white", kSlate, kSlateOver, kPale, kInk, false,
                     true, kWhite}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

// A latched, disabled button draws the same two calls as a released disabled one: the highlight
// copy at R2 first, then the shadow at R.
TEST_F(TextModes, LatchedDisabledButtonIsGreyedAsWhenReleased)
{
    h.button->setCheckBoxBehaviour(true);
    h.button->setValue(true);
    h.button->setEnabled(false);
    redraw();
    const skinButton::Colours c = h.button->colours();
    EXPECT_EQ(drawn(), (std::vector<std::pair<Rect, int32_t>>{{R2, c.Highlight}, {R, c.Shadow}}));
}

TEST_F(TextModes, DisabledIsEngravedAndDisabledHoveredTakesTheNextMode)
{
    h.button->setEnabled(false);
    redraw();
    const skinButton::Colours c = h.button->colours();
    EXPECT_EQ(drawn(), (std::vector<std::pair<Rect, int32_t>>{{R2, c.Highlight}, {R, c.Shadow}}));
    // Disabled while the hover is still on (until the next tick): mode 3 + 1, the shadow alone,
    // in the hover colours.
    h.button->setEnabled(true);
    // The button is hovered while enabled, then disabled. setEnabled(false) redraws by itself, and
    // that redraw makes a single call at R instead of the engraved pair.
    h.hover();
    text.drawn.clear();
    h.button->setEnabled(false);
    EXPECT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn().back().first, R);
}

TEST_F(TextModes, PressedMacStyleDrawsInTheLightColour)
{
    // With this button type, the latched press draws the caption in the colour set's Light entry
    // instead of the text colour.
    h.button->setButtonType(4);
    h.button->setCheckBoxBehaviour(true);
    text.drawn.clear();
    h.button->setValue(true);
    EXPECT_EQ(drawn().back().second, h.button->colours().Light);
}

// Effect 1 draws three calls: a copy 40 darker down and right, a copy 40 lighter up and left, then
// the black caption at R. Both shifts start from TextBack(). Effect 3 keeps only the dark copy and
// the caption.
TEST_F(TextModes, RaisedEffectDrawsDarkBelowRightAndLightAboveLeft)
{
    h.button->setSpecialEffect(1);
    redraw();
    const int32_t tb = h.button->TextBack();
    EXPECT_EQ(drawn(), (std::vector<std::pair<Rect, int32_t>>{{R.translated(1, 1), skinButton::ShiftColor(tb, -40, false, false)},
                                                              {R.translated(-1, -1), skinButton::ShiftColor(tb, 40, false, false)},
                                                              {R, 0x000000}}));
    h.button->setSpecialEffect(3);
    redraw();
    EXPECT_EQ(drawn().size(), 2u) << "shadow: only the dark copy";
}

// The pressed caption is each channel's complement of ForeColor: 0xFF - 0xEF = 0x10, 0xFF - 0xDF =
// 0x20 and 0xFF - 0xCF = 0x30, giving 0x102030.
TEST_F(TextModes, MozillaPressedDrawsTheInverseCaptionColour)
{
    h.button->setButtonType(17);
    h.button->setForeColor(0xEFDFCF);
    h.button->setCheckBoxBehaviour(true);
    text.drawn.clear();
    h.button->setValue(true);
    EXPECT_EQ(drawn(), (std::vector<std::pair<Rect, int32_t>>{{R, 0x102030}}));
}

// A caption of spaces alone counts as blank and makes no draw call. With the picture at position
// 4, one redraw draws the caption twice.
TEST_F(TextModes, BlankCaptionDrawsNothingAndCentredPictureRedrawsTheCaption)
{
    h.button->setCaption(QStringLiteral("   "));
    redraw();
    EXPECT_TRUE(text.drawn.empty());
    h.button->setCaption(QStringLiteral("Go"));
    h.button->setPicture(picture16());
    h.button->setPicturePosition(4);
    redraw();
    EXPECT_EQ(text.drawn.size(), 2u) << "the caption is drawn again over the centred picture";
}

// With this type and DisplayAsDefault, the last caption draw uses a bold font while FontBold()
// stays false.
TEST_F(TextModes, KdeStyleDrawsTheDefaultButtonsCaptionBold)
{
    h.button->setButtonType(14);
    h.button->setFontBold(false);
    h.button->setDisplayAsDefault(true);
    redraw();
    ASSERT_FALSE(text.drawn.empty());
    EXPECT_TRUE(text.drawn.back().bold);
    EXPECT_FALSE(h.button->FontBold()) << "the font itself keeps its weight";
}

// ---- With the real font ----

TEST(CaptionDrawing, CaptionInkStaysInsideTheCaptionBox)
{
    // No text engine is set, so the button's own engine draws the caption.
    ButtonHarness h(75, 23, QStringLiteral("&Lookup"));
    const Rect R = h.button->captionRect();
    int ink = 0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 75; ++x) {
            // Only pure black pixels (0x000000 once alpha is masked off) count as caption ink;
            // every other colour is skipped.
            if ((h.button->image().pixel(x, y) & 0xFFFFFF) != 0)
                continue;
            ++ink;
            // right and bottom are exclusive, so ink must lie strictly left of R.right and above
            // R.bottom.
            EXPECT_TRUE(x >= R.left && x < R.right && y >= R.top && y < R.bottom) << x << "," << y;
        }
    }
    // More than 20 ink pixels shows that a caption was actually drawn, so the bounds check above
    // was not passed vacuously.
    EXPECT_GT(ink, 20);
}

TEST(CaptionDrawing, EngravedCaptionIsTheShadowWithAHighlightCopyBelowRight)
{
    ButtonHarness h(75, 23, QStringLiteral("Lookup"));
    h.button->setEnabled(false);
    const skinButton::Colours c = h.button->colours();
    const QImage &img = h.button->image();
    auto is = [&](int x, int y, int32_t colour) {
        // Returns false outside the image, so the neighbour lookups at the edges never read out of
        // range.
        return x >= 0 && y >= 0 && x < img.width() && y < img.height() && platform::fromQRgb(img.pixel(x, y)) == colour;
    };
    int shadow = 0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 75; ++x) {
            if (is(x, y, c.Shadow)) {
                ++shadow;
                // Each shadow pixel's neighbour below right is highlight or shadow again.
                EXPECT_TRUE(is(x + 1, y + 1, c.Highlight) || is(x + 1, y + 1, c.Shadow)) << x << "," << y;
            }
            // Highlight pixels are checked only for x from 3 to 71 and y from 3 to 19; pixels
            // nearer the edges are not tested.
            if (is(x, y, c.Highlight) && x > 2 && y > 2 && x < 72 && y < 20) {
                EXPECT_TRUE(is(x - 1, y - 1, c.Shadow) || is(x - 1, y - 1, c.Highlight)) << x << "," << y;
            }
        }
    }
    // More than 20 shadow pixels shows the engraved caption was drawn.
    EXPECT_GT(shadow, 20);
}

} // namespace
