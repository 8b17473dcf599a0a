// The drawn button: probes computed by hand, window shapes, and reference images of every style.

#include "ButtonGallery.h"
#include "ButtonHarness.h"
#include "GoldenImage.h"

#include "skins/ButtonPictures.h"

#include "runtime/Colors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads a pixel of the button's image as an int32_t colour, the form the colour properties use.
int32_t at(const skinButton *b, int x, int y) { return platform::fromQRgb(b->image().pixel(x, y)); }
int32_t grey(int v) { return vb::RGB(v, v, v); }

TEST(SkinButtonDrawing, GalaxyGradientRoundsHalvesToEven)
{
    // Face &HC7C7C7 (199); row i gets 15 - 1.25 * i: rows 2, 6, 10, 14 shift by 12, 8, 2, -2.
    ButtonHarness h(75, 20);
    // The ties round to the even neighbour: 12.5 becomes 12, 7.5 becomes 8, 2.5 becomes 2 and -2.5
    // becomes -2.
    EXPECT_EQ(at(h.button, 37, 2), grey(211));
    EXPECT_EQ(at(h.button, 37, 6), grey(207));
    EXPECT_EQ(at(h.button, 37, 10), grey(201));
    EXPECT_EQ(at(h.button, 37, 14), grey(197));
    EXPECT_EQ(at(h.button, 37, 17), grey(193)) << "row 17: -6.25 gives -6";
    EXPECT_EQ(at(h.button, 37, 18), grey(199)) << "the ring's bottom line in the face colour";
    EXPECT_EQ(at(h.button, 37, 1), grey(246)) << "the ring's top line in the highlight";
    EXPECT_EQ(at(h.button, 37, 0), grey(143)) << "the rim, face - 56";
    EXPECT_EQ(at(h.button, 1, 1), grey(143)) << "the rim's corner pixel";
}

// Disabled, the face has no gradient, so row 10 is the plain 199, but the rim is still 199 - 56 =
// 143.
TEST(SkinButtonDrawing, GalaxyDisabledIsTheRimOnTheFace)
{
    ButtonHarness h(75, 20);
    h.button->setEnabled(false);
    EXPECT_EQ(at(h.button, 37, 10), grey(199));
    EXPECT_EQ(at(h.button, 37, 0), grey(143));
}

TEST(SkinButtonDrawing, DisabledPictureButtonLooksDisabledInEveryStyle)
{
    // The home button: a grey picture and no caption, in the built-in colours and on a dark face.
    struct Face {
        int32_t back, backOver;
    };
    for (const Face face : {Face{0xC7C7C7, 0}, Face{vb::RGB(0x2F, 0x37, 0x47), vb::RGB(0x1C, 0x22, 0x30)}}) {
        for (int style : testsupport::galleryStyles()) {
            ButtonHarness h(40, 30);
            h.button->setBackColor(face.back);
            h.button->setBackOver(face.backOver);
            h.button->setPicture(skins::pictures::draw(skins::pictures::Picture::Home));
            h.button->setButtonType(style);
            // Deep copies of the enabled and disabled images are compared.
            const QImage enabled = h.button->image().copy();
            h.button->setEnabled(false);
            const QImage disabled = h.button->image().copy();
            // The picture's own box, where the face of most styles is the same in both states.
            const QRect picture(h.button->picturePos(), QSize(16, 16));
            // Only the picture's box is compared.
            EXPECT_NE(enabled.copy(picture), disabled.copy(picture)) << "style " << style << " on " << std::hex << face.back;
        }
    }
}

TEST(SkinButtonDrawing, WindowsXpGradientUsesASinglePrecisionStep)
{
    // Text back = face + 47 = 246; row 15 shifts by 26 / 20 * 15 with the step in single precision
    // (19.4999...) so -19, not -20; blue moves in proportion: 246 - 246 * 19 / 192.
    ButtonHarness h(75, 20);
    h.button->setButtonType(3);
    EXPECT_EQ(at(h.button, 37, 15), vb::RGB(227, 227, 222));
}

TEST(SkinButtonDrawing, FlatHoverShowsItsBorderOnlyWhileHoveredAndSinksWhenPressed)
{
    ButtonHarness h(40, 20);
    // At rest the top row is plain face (199) across the whole width, with no border.
    h.button->setButtonType(8);
    for (int x : {0, 20, 39})
        EXPECT_EQ(at(h.button, x, 0), grey(199));
    h.hover();
    // Hovered colours come from BackOver (black): highlight 47, shadow 0.
    EXPECT_EQ(at(h.button, 0, 0), grey(47));
    EXPECT_EQ(at(h.button, 39, 19), grey(0));
    h.unhover();
    // The press is sent without a release, so the sunken look is probed while the button is held
    // down.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(h.button, &press);
    // Sunken uses the pressed bevels: shadow 199 - 64 = 135 on the top and left, highlight 199 +
    // 47 = 246 on the bottom and right.
    EXPECT_EQ(at(h.button, 0, 0), grey(135)) << "sunken: shadow on the top and left";
    EXPECT_EQ(at(h.button, 39, 19), grey(246));
}

TEST(SkinButtonDrawing, OfficeXpLatchedPressedUsesHalfTheLightSelection)
{
    ButtonHarness h(40, 20);
    h.button->setButtonType(9);
    h.button->setCheckBoxBehaviour(true);
    h.button->setValue(true);
    // Light selection &HB0B0B0 blended half with the face &HC7C7C7.
    EXPECT_EQ(h.button->TextBack(), grey(187));
    EXPECT_EQ(at(h.button, 20, 10), grey(187));
    EXPECT_EQ(at(h.button, 0, 0), grey(0)) << "the selection outline";
}

// The shape as rows of '#' (inside) and '.'.
std::vector<std::string> shape(const QRegion &r, int w, int h)
{
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += r.contains(QPoint(x, y)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Each style's region at 6 by 5. Style 99 gets the whole rectangle, as do the styles listed with
// it. Style 13 is tested at 40 by 20 as an oval that touches the middle of its left edge.
TEST(SkinButtonDrawing, WindowShapePerStyleFamily)
{
    const std::vector<std::string> cornersCut = {".####.", "######", "######", "######", ".####."};
    const std::vector<std::string> rounded = {"..##..", ".####.", "######", ".####.", "..##.."};
    const std::vector<std::string> slanted = {"#####.", "######", "######", "######", ".#####"};
    const std::vector<std::string> whole(5, "######");
    for (int style : {1, 14})
        EXPECT_EQ(shape(skinButton::regionFor(style, 6, 5), 6, 5), cornersCut) << style;
    for (int style : {3, 4, 17, 18})
        EXPECT_EQ(shape(skinButton::regionFor(style, 6, 5), 6, 5), rounded) << style;
    EXPECT_EQ(shape(skinButton::regionFor(5, 6, 5), 6, 5), slanted);
    for (int style : {2, 7, 10, 11, 99})
        EXPECT_EQ(shape(skinButton::regionFor(style, 6, 5), 6, 5), whole) << style;
    const QRegion oval = skinButton::regionFor(13, 40, 20);
    EXPECT_FALSE(oval.contains(QPoint(0, 0)));
    EXPECT_TRUE(oval.contains(QPoint(20, 10)));
    EXPECT_TRUE(oval.contains(QPoint(0, 10)));
}

TEST(SkinButtonDrawing, ButtonTakesTheShapeOfItsStyle)
{
    ButtonHarness h(75, 23);
    // After construction the mask equals the style 18 region, and changing the style replaces the
    // mask.
    EXPECT_EQ(h.button->mask(), skinButton::regionFor(18, 75, 23));
    h.button->setButtonType(5);
    EXPECT_EQ(h.button->mask(), skinButton::regionFor(5, 75, 23));
}

class StyleReference : public ::testing::TestWithParam<int> {};

TEST_P(StyleReference, MatchesTheReferenceImage)
{
    // The style number is padded to two digits: style 3 gives "button-style-03".
    const QString name = QStringLiteral("button-style-%1").arg(GetParam(), 2, 10, QLatin1Char('0'));
    // An empty string means the image matched the reference; otherwise it describes the difference
    // and is printed.
    const QString problem = testsupport::compareWithGolden(testsupport::styleSheet(GetParam()), name);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}

// One case per gallery style, named "style" plus the number.
INSTANTIATE_TEST_SUITE_P(AllStyles, StyleReference, ::testing::ValuesIn(testsupport::galleryStyles().toVector()),
                         [](const auto &info) { return "style" + std::to_string(info.param); });

} // namespace
