// The program's style: a tick or dot most of whose pixels would not stand out from the box is
// drawn black or white; every other tick, a disabled one included, is drawn as the plain Fusion
// style draws it.

#include "skins/ProgramStyle.h"

#include "runtime/Colors.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct Box {
    bool radio;
    QColor text, base;
    bool enabled;
};

// The box of a check box or option button, with or without its tick or dot, drawn by style.
QImage drawnBox(QStyle *style, const Box &b, bool ticked)
{
    QCheckBox check;
    QRadioButton option;
    QAbstractButton *box = b.radio ? static_cast<QAbstractButton *>(&option) : &check;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, b.text);
    palette.setColor(QPalette::Base, b.base);
    box->setPalette(palette);
    box->setEnabled(b.enabled);
    QStyleOptionButton opt;
    opt.initFrom(box);
    opt.state |= ticked ? QStyle::State_On : QStyle::State_Off;
    opt.rect = QRect(0, 0, 13, 13);
    QImage image(opt.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    style->drawPrimitive(b.radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &opt, &painter, box);
    return image;
}

// The median contrast of the pixels the mark changes, each against the box under it.
double markContrast(const QImage &off, const QImage &on)
{
    std::vector<double> ratios;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            if (on.pixel(x, y) != off.pixel(x, y))
                ratios.push_back(vb::contrastRatio(vb::fromQColor(QColor(on.pixel(x, y))), vb::fromQColor(QColor(off.pixel(x, y)))));
    if (ratios.empty())
        return 0;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

TEST(ProgramStyle, TicksAndDotsStandOutByMostOfTheirPixelsOthersAreDrawnAsFusionDrawsThem)
{
    skins::useProgramStyle();
    QStyle *program = QApplication::style();
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const struct {
        const char *text;
        const char *base;
        bool enabled;
        const char *drawnAs; // the text colour Fusion would need to draw the same tick
    } cases[] = {
        {"#999999", "#ffffff", true, "#000000"},  // the built-in theme's label colour: a faint grey dot
        {"#a8a8a8", "#ffffff", true, "#000000"},  // a theme's grey text
        {"#000000", "#ffffff", true, "#000000"},
        {"#1040a0", "#ffffff", true, "#1040a0"},  // dark text keeps its colour
        {"#f2ffdd", "#ffffff", true, "#000000"},  // a dark theme's light text on the white box
        {"#e0c0e0", "#ffffff", true, "#000000"},
        {"#ffffff", "#202020", true, "#ffffff"},  // light text on a dark box keeps its colour
        {"#606060", "#202020", true, "#ffffff"},  // grey text on a dark box
        {"#f2ffdd", "#ffffff", false, "#f2ffdd"}, // disabled: greyed as the theme has it
    };
    for (const bool radio : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(radio ? "option button " : "check box ") + c.text + " on " + c.base + (c.enabled ? "" : " disabled"));
            const QColor base(QString::fromLatin1(c.base));
            const Box box{radio, QColor(QString::fromLatin1(c.text)), base, c.enabled};
            const QImage drawn = drawnBox(program, box, true);
            EXPECT_EQ(drawn, drawnBox(fusion.get(), {radio, QColor(QString::fromLatin1(c.drawnAs)), base, c.enabled}, true));
            if (c.enabled) {
                EXPECT_GE(markContrast(drawnBox(program, box, false), drawn), vb::kLeastReadableContrast);
            }
        }
    }
}

} // namespace
