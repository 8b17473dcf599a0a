/*
 * Draws each button picture as vector shapes onto a transparent square image, scaling a 16 by 16
 * grid to the requested size so one set of coordinates serves every size.
 */
#include "skins/ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace skins::pictures {

namespace {

const QColor kInk(48, 48, 48);
const QColor kFill(236, 236, 236);

// Every figure is drawn on a 16 x 16 grid and scaled to the picture's size.
void drawHome(QPainter &p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kFill);
    p.drawPolygon(QPolygonF({{3.5, 8}, {3.5, 14.5}, {12.5, 14.5}, {12.5, 8}}));
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({{1, 8.5}, {8, 1.5}, {15, 8.5}, {13.5, 9.5}, {8, 4}, {2.5, 9.5}}));
    p.drawRect(QRectF(6.8, 10, 2.6, 4.5));
}

void drawArrow(QPainter &p, bool right)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    const QPolygonF pointingRight({{5, 3}, {12, 8}, {5, 13}});
    if (right) {
        p.drawPolygon(pointingRight);
    } else {
        QPolygonF pointingLeft;
        // The left arrow mirrors the right one across x = 8: the tip (12, 8) becomes (4, 8).
        for (const QPointF &point : pointingRight)
            pointingLeft.append({16 - point.x(), point.y()});
        p.drawPolygon(pointingLeft);
    }
}

void drawComputer(QPainter &p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(96, 128, 176));
    p.drawRoundedRect(QRectF(1.5, 2, 13, 9), 1, 1);
    p.setBrush(kInk);
    p.drawRect(QRectF(6.5, 11, 3, 2));
    p.drawRect(QRectF(4, 13.5, 8, 1));
}

} // namespace

QImage draw(Picture picture, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The image starts with undefined contents, so it is cleared to transparent before drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale too: at size 32 the factor is 2, so a 1.2 pen draws 2.4 pixels wide.
    p.scale(size / 16.0, size / 16.0);
    switch (picture) {
    case Picture::Home: drawHome(p); break;
    case Picture::ArrowLeft: drawArrow(p, false); break;
    case Picture::ArrowRight: drawArrow(p, true); break;
    case Picture::Computer: drawComputer(p); break;
    }
    return image;
}

} // namespace skins::pictures
