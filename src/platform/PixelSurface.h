#pragma once
// GDI-style drawing into an image of our own.
//
// Rectangles are half-open: (left, top) is inside, (right, bottom) is not; an outline lies inside
// its box; a line does not draw its end point. Every operation is clipped to the surface, and a
// rectangle whose right is not past its left (or bottom past its top) draws nothing. Colours are
// colour numbers with red in the low byte (system colours must be translated before).

#include <QImage>
#include <QRgb>
#include <cstdint>

namespace platform {

// A rectangle as the drawing calls take it: right and bottom are outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const Rect &) const = default;
};

// Colour number (red in the low byte) <-> image pixel (blue in the low byte).
inline QRgb toQRgb(int32_t colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }
inline int32_t fromQRgb(QRgb p) { return int32_t(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16)); }

class PixelSurface {
public:
    explicit PixelSurface(int width = 0, int height = 0);

    // A new size; the contents become black.
    void resize(int width, int height);
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }

    // The colour number at (x, y); 0 outside the surface.
    int32_t pixel(int x, int y) const;
    void setPixel(int x, int y, int32_t colour);

    void fillRect(const Rect &r, int32_t colour);
    // A one-pixel outline inside the box.
    void frameRect(const Rect &r, int32_t colour);
    // From (x1, y1) towards (x2, y2), the end point not drawn.
    void line(int x1, int y1, int x2, int y2, int32_t colour);
    // The outline of a rectangle with 6 x 6 rounded corners, inside the box.
    void roundRect6(const Rect &r, int32_t colour);
    // A two-pixel ellipse outline inside the box (no fill).
    void ellipse2(const Rect &r, int32_t colour);
    // The dotted focus ring inside the box: every other pixel inverted.
    void focusRect(const Rect &r);

    // The pixels of a box of the surface; pixels outside the surface read as black.
    QImage copyOut(int x, int y, int width, int height) const;
    // Puts an image on the surface at (x, y), clipped.
    void copyIn(int x, int y, const QImage &image);

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    void xorPixel(int x, int y);

    QImage m_image;
};

} // namespace platform
