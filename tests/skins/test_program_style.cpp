// The program's style: ticks and dots that would not stand out from their box are drawn black or
// white; every other tick, a disabled one included, is drawn as the plain Fusion style draws it.

#include "skins/ProgramStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The box of a check box or option button, ticked, drawn by style with the text colour given.
QImage tickedBox(QStyle *style, bool radio, const QColor &text, bool enabled)
{
    QCheckBox check;
    QRadioButton option;
    QAbstractButton *box = radio ? static_cast<QAbstractButton *>(&option) : &check;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, Qt::white);
    box->setPalette(palette);
    box->setEnabled(enabled);
    QStyleOptionButton opt;
    opt.initFrom(box);
    opt.state |= QStyle::State_On;
    opt.rect = QRect(0, 0, 13, 13);
    QImage image(opt.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    style->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &opt, &painter, box);
    return image;
}

TEST(ProgramStyle, UnreadableTicksAndDotsAreDrawnBlackOthersAsFusionDrawsThem)
{
    skins::useProgramStyle();
    QStyle *program = QApplication::style();
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const struct {
        const char *text;
        bool enabled;
        const char *drawnAs; // the text colour Fusion would need to draw the same tick
    } cases[] = {
        {"#999999", true, "#999999"},  // the built-in theme's label colour: readable, unchanged
        {"#000000", true, "#000000"},
        {"#1040a0", true, "#1040a0"},
        {"#f2ffdd", true, "#000000"},  // a dark theme's light text on the white box
        {"#e0c0e0", true, "#000000"},
        {"#f2ffdd", false, "#f2ffdd"}, // disabled: greyed as the theme has it
    };
    for (const bool radio : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(radio ? "option button " : "check box ") + c.text + (c.enabled ? "" : " disabled"));
            const QImage drawn = tickedBox(program, radio, QColor(QString::fromLatin1(c.text)), c.enabled);
            EXPECT_EQ(drawn, tickedBox(fusion.get(), radio, QColor(QString::fromLatin1(c.drawnAs)), c.enabled));
        }
    }
}

} // namespace
