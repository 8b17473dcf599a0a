/*
 * The box paints its whole area from its own back colour, then its picture, then an optional
 * frame. It turns mouse events into signals, and a press followed by a release inside the box also
 * raises Click.
 */
#include "skins/PictureBox.h"

#include "runtime/Colors.h"

#include <QMouseEvent>
#include <QPainter>

// paintEvent fills the whole rectangle, so Qt does not need to erase the background first.
PictureBox::PictureBox(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PictureBox::setBackColor(int32_t colour)
{
    m_BackColor = colour;
    update();
}

void PictureBox::setBorderStyle(int style)
{
    m_BorderStyle = style;
    update();
}

void PictureBox::setPicture(const QImage &picture)
{
    // Converting to RGB32 drops alpha, so Point reads opaque colours.
    m_Picture = picture.convertToFormat(QImage::Format_RGB32);
    update();
}

int64_t PictureBox::Point(int x, int y) const
{
    // Returns -1 for a null picture or a pixel outside its bounds.
    if (!m_Picture.valid(x, y))
        return -1;
    return vb::fromQColor(QColor(m_Picture.pixel(x, y)));
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), vb::toQColor(m_BackColor));
    if (!m_Picture.isNull())
        p.drawImage(0, 0, m_Picture);
    if (m_BorderStyle == 1) {
        p.setPen(QColor(128, 128, 128));
        // Drawing to width-1 and height-1 keeps the one-pixel frame inside the widget.
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseMove(at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A press that started outside this box, or a release outside it, raises no Click.
    const bool click = m_pressed && rect().contains(at);
    m_pressed = false;
    emit MouseUp(at.x(), at.y());
    if (click)
        emit Click();
}
