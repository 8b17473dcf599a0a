/*
 * Measures and draws text with Qt's font machinery. One RasterTextEngine, handed out by
 * standard(), serves every caller. measure() and draw() use the same layout flags and the same
 * non-antialiased font, so a measured size matches the drawn text.
 */
#include "platform/TextEngine.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace platform {

namespace {

// Takes the font by value and switches off antialiasing, so glyphs are hard pixels. Both methods
// use this, so their widths agree.
QFont crisp(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

int alignFlag(TextAlign align)
{
    // Centre, and any value not listed, falls through to horizontal centring.
    switch (align) {
    case TextAlign::Left:
        return Qt::AlignLeft;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Centre:
        break;
    }
    return Qt::AlignHCenter;
}

constexpr int kLayoutFlags = Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
// Tall enough for any caption; measuring only looks at the width.
constexpr int kUnbounded = 1 << 20;

class RasterTextEngine final : public TextEngine {
public:
    QSize measure(const QString &text, const QFont &font, int width) const override
    {
        const QFontMetrics fm(crisp(font));
        // A negative width counts as 0.
        return fm.boundingRect(QRect(0, 0, std::max(width, 0), kUnbounded), Qt::AlignLeft | kLayoutFlags, text).size();
    }

    void draw(PixelSurface &surface, const QString &text, const QFont &font, const Rect &box, TextAlign align,
              int32_t colour) const override
    {
        // An empty box draws nothing, and no painter is opened on the image.
        if (box.width() <= 0 || box.height() <= 0)
            return;
        const QRect rect(box.left, box.top, box.width(), box.height());
        QPainter p(&surface.image());
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(crisp(font));
        p.setPen(QColor::fromRgb(toQRgb(colour)));
        // Text that overflows the box, such as a long word or too many lines, is cut at its edges.
        p.setClipRect(rect);
        p.drawText(rect, alignFlag(align) | kLayoutFlags, text);
    }
};

} // namespace

const TextEngine &TextEngine::standard()
{
    // Built on the first call and shared by every later one.
    static const RasterTextEngine engine;
    return engine;
}

} // namespace platform
