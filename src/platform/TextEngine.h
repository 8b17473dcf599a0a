#pragma once
// Text measuring and drawing for owner-drawn controls, GDI-like: word wrap, "&x" underlines x and
// "&&" shows "&", lines from the top of the box, each line aligned horizontally, no smoothing.

#include "platform/PixelSurface.h"

#include <QFont>
#include <QSize>
#include <QString>

namespace platform {

enum class TextAlign { Left, Centre, Right };

class TextEngine {
public:
    virtual ~TextEngine() = default;
    // The size of the text laid out with word wrap into the given width (a longer word overflows).
    virtual QSize measure(const QString &text, const QFont &font, int width) const = 0;
    // Draws the text in the box, clipped to it.
    virtual void draw(PixelSurface &surface, const QString &text, const QFont &font, const Rect &box, TextAlign align,
                      int32_t colour) const = 0;

    // The engine that draws with the font rasteriser (QPainter).
    static const TextEngine &standard();
};

} // namespace platform
