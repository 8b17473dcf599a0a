#include "skins/vbProgress.h"

#include "runtime/Colors.h"

#include <QPainter>
#include <algorithm>

// Setting a property only schedules a repaint. The bar does not serve the event loop itself: it is
// set from inside download callbacks, and handlers run from there could close its window or set it
// again in the middle of the set.

vbProgress::vbProgress(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void vbProgress::setValue(int32_t value)
{
    m_Value = value;
    update();
}

void vbProgress::setMax(int32_t max)
{
    if (max < 1)
        throw MaxError();
    m_Max = max;
    update();
}

void vbProgress::setBorderStyle(int style)
{
    m_BorderStyle = style;
    update();
}

void vbProgress::setBackColor(int32_t colour)
{
    m_BackColor = colour;
    update();
}

void vbProgress::setFillColor(int32_t colour)
{
    m_FillColor = colour;
    update();
}

void vbProgress::setForeColor(int32_t colour)
{
    m_ForeColor = colour;
    update();
}

void vbProgress::setBorderColor(int32_t colour)
{
    m_BorderColor = colour;
    update();
}

int64_t vbProgress::percent() const
{
    // Value x 100 / Max, halves to the even neighbour, in 64 bits so byte counts of large
    // downloads fit.
    const int64_t n = int64_t(m_Value) * 100;
    const int64_t m = m_Max;
    int64_t q = n / m;
    int64_t r = n % m;
    if (r < 0) {
        q -= 1;
        r += m;
    }
    if (2 * r > m || (2 * r == m && (q & 1) != 0))
        ++q;
    return q;
}

QString vbProgress::caption() const
{
    if (m_Value > 0 && m_Value < m_Max)
        return QString::number(percent()) + QStringLiteral(" %");
    return m_Value < m_Max ? QStringLiteral("0 %") : QStringLiteral("100 %");
}

int vbProgress::fillWidth() const
{
    if (m_Value <= 0)
        return 0;
    // Past Max the fill would be wider than the bar; the bar clips it.
    return int(std::min<int64_t>(int64_t(width()) * percent() / 100, width()));
}

namespace {
Qt::PenStyle penStyle(int borderStyle)
{
    switch (borderStyle) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}
} // namespace

void vbProgress::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), vb::toQColor(m_BackColor));
    p.fillRect(0, 0, fillWidth(), height(), vb::toQColor(m_FillColor));
    if (m_BorderStyle != 0) {
        QPen pen(vb::toQColor(m_BorderColor));
        pen.setStyle(penStyle(m_BorderStyle));
        pen.setWidth(0);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
    p.setPen(vb::toQColor(m_ForeColor));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, caption());
}
