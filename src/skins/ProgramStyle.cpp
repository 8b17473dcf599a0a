#include "skins/ProgramStyle.h"

#include "runtime/Colors.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>
#include <limits>
#include <vector>

namespace skins {

namespace {

int32_t colourOf(QRgb pixel) { return vb::RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

// How much a mark stands out from its box as drawn: the median contrast of the pixels it changes,
// each against the same pixel without the mark. A mark that changes nothing has nothing to read.
double medianContrast(const QImage &unmarked, const QImage &marked)
{
    std::vector<double> ratios;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixel(x, y) != unmarked.pixel(x, y))
                ratios.push_back(vb::contrastRatio(colourOf(marked.pixel(x, y)), colourOf(unmarked.pixel(x, y))));
    if (ratios.empty())
        return std::numeric_limits<double>::infinity();
    const auto middle = ratios.begin() + std::ptrdiff_t(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    return *middle;
}

class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        if ((element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) || !(option->state & State_Enabled)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // A check box's option is a button option, which the base style reads as such.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            drawReadable(element, QStyleOptionButton(*button), painter, widget);
        else
            drawReadable(element, QStyleOption(*option), painter, widget);
    }

private:
    // The box as the base style draws it, with or without its tick or dot.
    template <class Option>
    QImage drawnBox(PrimitiveElement element, Option option, bool marked, const QWidget *widget) const
    {
        option.state &= ~(State_On | State_Off | State_NoChange);
        option.state |= marked ? State_On : State_Off;
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(option.palette.base().color());
        QPainter painter(&image);
        painter.translate(-option.rect.topLeft());
        baseStyle()->drawPrimitive(element, &option, &painter, widget);
        return image;
    }

    template <class Option>
    void drawReadable(PrimitiveElement element, Option option, QPainter *painter, const QWidget *widget) const
    {
        if (!option.rect.isEmpty()
            && medianContrast(drawnBox(element, option, false, widget), drawnBox(element, option, true, widget)) < vb::kLeastReadableContrast) {
            constexpr int32_t black = vb::RGB(0, 0, 0), white = vb::RGB(255, 255, 255);
            const int32_t base = vb::fromQColor(option.palette.base().color());
            option.palette.setColor(QPalette::Text, vb::toQColor(vb::contrastRatio(black, base) >= vb::contrastRatio(white, base) ? black : white));
        }
        QProxyStyle::drawPrimitive(element, &option, painter, widget);
    }
};

} // namespace

void useProgramStyle() { QApplication::setStyle(new ProgramStyle); }

} // namespace skins
