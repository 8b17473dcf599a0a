/*
 * Keeps a 32-bit RGB image and draws into it pixel by pixel: rectangles, lines, rounded frames,
 * ellipse outlines and dotted focus frames, plus copying blocks out and in. Every drawing routine
 * goes through setPixel, xorPixel or fillRect, which clip to the surface, so any coordinates are
 * accepted and parts off the surface are dropped. Rectangles exclude their right and bottom edges.
 */
#include "platform/PixelSurface.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

PixelSurface::PixelSurface(int width, int height) { resize(width, height); }

void PixelSurface::resize(int width, int height)
{
    // Negative sizes become an empty image; the contents start black and are not kept across a
    // resize.
    m_image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    m_image.fill(qRgb(0, 0, 0));
}

int32_t PixelSurface::pixel(int x, int y) const
{
    // Reading outside the surface gives 0 instead of failing.
    if (!inside(x, y))
        return 0;
    return fromQRgb(reinterpret_cast<const QRgb *>(m_image.constScanLine(y))[x]);
}

void PixelSurface::setPixel(int x, int y, int32_t colour)
{
    if (inside(x, y))
        reinterpret_cast<QRgb *>(m_image.scanLine(y))[x] = toQRgb(colour);
}

void PixelSurface::xorPixel(int x, int y)
{
    if (inside(x, y)) {
        QRgb &p = reinterpret_cast<QRgb *>(m_image.scanLine(y))[x];
        // Inverts the three colour bytes and keeps the pixel opaque: 0xFF102030 becomes
        // 0xFFEFDFCF, and doing it twice restores the pixel.
        p = 0xFF000000u | ((p ^ 0xFFFFFFu) & 0xFFFFFFu);
    }
}

void PixelSurface::fillRect(const Rect &r, int32_t colour)
{
    // Clipped to the surface with right and bottom exclusive, so {-5, 0, 3, 2} on a 10-wide
    // surface fills columns 0 to 2 of rows 0 and 1.
    const int l = std::max(r.left, 0);
    const int t = std::max(r.top, 0);
    const int right = std::min(r.right, width());
    const int bottom = std::min(r.bottom, height());
    if (right <= l || bottom <= t)
        return;
    const QRgb p = toQRgb(colour);
    for (int y = t; y < bottom; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        std::fill(row + l, row + right, p);
    }
}

void PixelSurface::frameRect(const Rect &r, int32_t colour)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // Four one-pixel strips; the corners are painted twice with the same colour, and a
    // one-pixel-wide box becomes a single filled column.
    fillRect({r.left, r.top, r.right, r.top + 1}, colour);
    fillRect({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    fillRect({r.left, r.top, r.left + 1, r.bottom}, colour);
    fillRect({r.right - 1, r.top, r.right, r.bottom}, colour);
}

void PixelSurface::line(int x1, int y1, int x2, int y2, int32_t colour)
{
    // Bresenham from the start point; the end point is left out. On a tie the minor coordinate
    // steps late (the error must pass the half strictly).
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1;
    const int sy = y2 >= y1 ? 1 : -1;
    int x = x1;
    int y = y1;
    // The longer axis steps every pixel; equal points give dx = dy = 0 and draw nothing. From
    // (0,0) to (4,2), err goes 4, 8, 4, 8 against dx 4, so y steps after the second and fourth
    // pixels and the pixels are (0,0), (1,0), (2,1), (3,1).
    if (dx >= dy) {
        int err = 0;
        for (int i = 0; i < dx; ++i) {
            setPixel(x, y, colour);
            x += sx;
            err += 2 * dy;
            if (err > dx) {
                y += sy;
                err -= 2 * dx;
            }
        }
    } else {
        int err = 0;
        for (int i = 0; i < dy; ++i) {
            setPixel(x, y, colour);
            y += sy;
            err += 2 * dx;
            if (err > dy) {
                x += sx;
                err -= 2 * dy;
            }
        }
    }
}

void PixelSurface::roundRect6(const Rect &r, int32_t colour)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
    // Straight edges: the top and bottom rows lose two pixels at each end, the side columns two at
    // each end; the pixel at (1, 1) from each corner closes the curve.
    line(l + 2, t, rt - 2, t, colour);
    line(l + 2, b - 1, rt - 2, b - 1, colour);
    line(l, t + 2, l, b - 2, colour);
    line(rt - 1, t + 2, rt - 1, b - 2, colour);
    setPixel(l + 1, t + 1, colour);
    setPixel(rt - 2, t + 1, colour);
    setPixel(l + 1, b - 2, colour);
    setPixel(rt - 2, b - 2, colour);
}

void PixelSurface::ellipse2(const Rect &r, int32_t colour)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // A pixel belongs to the outline when its centre lies inside the ellipse of the box and
    // outside the ellipse of the box shrunk by two pixels on every side.
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    const double ax = r.width() / 2.0, ay = r.height() / 2.0;
    const double bx = ax - 2.0, by = ay - 2.0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const double px = x + 0.5 - cx, py = y + 0.5 - cy;
            const bool inOuter = (px * px) / (ax * ax) + (py * py) / (ay * ay) <= 1.0;
            // When the box is four pixels or less across on either axis the inner ellipse vanishes
            // and the whole ellipse is filled; the inner test is strict, so a centre on its edge
            // still counts as outline.
            const bool inInner = bx > 0 && by > 0 && (px * px) / (bx * bx) + (py * py) / (by * by) < 1.0;
            if (inOuter && !inInner)
                setPixel(x, y, colour);
        }
    }
}

void PixelSurface::focusRect(const Rect &r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // Every other pixel of the ring, counted from the top-left corner; each pixel once.
    auto dot = [&](int x, int y) {
        // Drawn by XOR, so a second call over the same box erases the dots.
        if (((x - r.left) + (y - r.top)) % 2 == 0)
            xorPixel(x, y);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // A one-row or one-column box would otherwise XOR the same pixel twice and cancel it.
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
}

QImage PixelSurface::copyOut(int x, int y, int w, int h) const
{
    // Negative sizes give an empty image; parts of the block outside the surface stay black.
    QImage out(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    out.fill(qRgb(0, 0, 0));
    for (int j = 0; j < out.height(); ++j) {
        if (y + j < 0 || y + j >= height())
            continue;
        const QRgb *src = reinterpret_cast<const QRgb *>(m_image.constScanLine(y + j));
        QRgb *dst = reinterpret_cast<QRgb *>(out.scanLine(j));
        for (int i = 0; i < out.width(); ++i) {
            if (x + i >= 0 && x + i < width())
                dst[i] = src[x + i];
        }
    }
    return out;
}

void PixelSurface::copyIn(int x, int y, const QImage &image)
{
    // Any format is converted first, and each copied pixel is forced opaque; pixels landing off
    // the surface are skipped.
    const QImage src = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    for (int j = 0; j < src.height(); ++j) {
        if (y + j < 0 || y + j >= height())
            continue;
        const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(j));
        QRgb *d = reinterpret_cast<QRgb *>(m_image.scanLine(y + j));
        for (int i = 0; i < src.width(); ++i) {
            if (x + i >= 0 && x + i < width())
                d[x + i] = s[i] | 0xFF000000u;
        }
    }
}

} // namespace platform
