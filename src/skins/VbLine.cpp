/*
 * Paints a one-pixel line in the stored colour along the top edge, or along the left edge when the
 * box is taller than wide; mouse events pass through.
 */
#include "skins/VbLine.h"

#include "runtime/Colors.h"

#include <QPainter>

VbLine::VbLine(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void VbLine::setBorderColor(int32_t colour)
{
    m_BorderColor = colour;
    update();
}

void VbLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor c = vb::toQColor(m_BorderColor);
    if (width() >= height())
        p.fillRect(0, 0, width(), 1, c);
    else
        p.fillRect(0, 0, 1, height(), c);
}
