#include "skins/ProgramStyle.h"

#include "runtime/Colors.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace skins {

namespace {

// Fusion draws a tick or a dot in the text colour made a fifth darker, on the base colour.
constexpr int kTickDarkerPercent = 120;

class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        if ((element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) || !(option->state & State_Enabled)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const int32_t tick = vb::fromQColor(option->palette.text().color().darker(kTickDarkerPercent));
        const int32_t readable = vb::readableTextColour(tick, vb::fromQColor(option->palette.base().color()));
        if (readable == tick) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        auto drawIn = [&](auto readableOption) {
            readableOption.palette.setColor(QPalette::Text, vb::toQColor(readable));
            QProxyStyle::drawPrimitive(element, &readableOption, painter, widget);
        };
        // A check box's option is a button option, which the base style reads as such.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            drawIn(QStyleOptionButton(*button));
        else
            drawIn(QStyleOption(*option));
    }
};

} // namespace

void useProgramStyle() { QApplication::setStyle(new ProgramStyle); }

} // namespace skins
