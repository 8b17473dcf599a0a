// The button's caption and picture: layout, access key, text modes and effects, the picture choice
// and the per-pixel picture renderer, and the background capture of the transparent style.

#include "skins/skinButton.h"

#include "runtime/Colors.h"

#include <QPainter>
#include <QShortcut>
#include <algorithm>

using platform::Rect;

// ---- Layout ----

void skinButton::GetPictureSize()
{
    m_picWidth = m_Picture.isNull() ? 0 : m_Picture.width();
    m_picHeight = m_Picture.isNull() ? 0 : m_Picture.height();
}

void skinButton::CalcCaptionRect()
{
    const int W = m_W, H = m_H;
    const bool hasPicture = !m_Picture.isNull();
    Rect R{1, 1, W - 1, H - 1};
    switch (m_PicturePosition) {
    case 0:
        R.left = hasPicture ? m_picWidth + 4 : 2;
        break;
    case 1:
        R.right -= hasPicture ? m_picWidth + 4 : 2;
        break;
    case 2:
        R.top = m_picHeight + 2;
        break;
    default:
        break;
    }
    if (m_CaptionAlign == 20)
        R.left += 4;
    else if (m_CaptionAlign == 22)
        R.right -= 4;

    // The measured box keeps R's left and top; only its height is taken over.
    const QSize size = m_text->measure(m_Caption, font(), R.width());
    m_textWidth = size.width();
    m_textHeight = size.height();
    R.bottom = R.top + m_textHeight;

    // Vertical centring by whole pixels, the fraction dropped towards zero.
    const int down = (H - R.bottom - (m_PicturePosition == 3 ? m_picHeight + 4 : 0)) / 2;
    R = R.translated(0, down);

    Rect T = R;
    T.right = T.left + m_textWidth;
    const int pictureRight = m_PicturePosition == 1 ? m_picWidth + 4 : 0;
    if (m_CaptionAlign == 21)
        T = T.translated((W - T.right - pictureRight) / 2, 0);
    else if (m_CaptionAlign == 22)
        T = T.translated(W - T.right - pictureRight - 5, 0);

    m_R = R;
    m_T = T;
    m_R2 = R.translated(1, 1);
    CalcPicturePos();
}

void skinButton::CalcPicturePos()
{
    if (m_Picture.isNull())
        return;
    m_picX = (m_W - m_picWidth) / 2;
    m_picY = (m_H - m_picHeight) / 2;
    if (m_Caption.isEmpty())
        return;
    switch (m_PicturePosition) {
    case 0:
        m_picX = m_CaptionAlign == 22 ? 4 : m_T.left - m_picWidth - 4;
        break;
    case 1:
        m_picX = m_CaptionAlign == 20 ? m_W - m_picWidth - 4 : m_T.right + 5;
        break;
    case 2:
        m_picY = m_T.top - m_picHeight - 2;
        break;
    case 3:
        m_picY = m_T.bottom + 2;
        break;
    default:
        break;
    }
}

// ---- Access key ----

QChar skinButton::accessKeyOf(const QString &caption)
{
    // Left to right, "&&" is a literal ampersand; the last single "&" before another character wins.
    QChar key;
    const int n = int(caption.size());
    for (int i = 0; i < n; ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (i + 1 >= n)
            break;
        if (caption[i + 1] != QLatin1Char('&'))
            key = caption[i + 1];
        ++i;
    }
    return key;
}

void skinButton::SetAccessKeys()
{
    delete m_accessKeyShortcut;
    m_accessKeyShortcut = nullptr;
    m_accessKeyChar = accessKeyOf(m_Caption);
    if (m_accessKeyChar.isNull())
        return;
    const int key = m_accessKeyChar.toUpper().unicode();
    m_accessKeyShortcut = new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key))), this);
    connect(m_accessKeyShortcut, &QShortcut::activated, this, &skinButton::accessKeyPressed);
}

// ---- Caption drawing ----

QFont skinButton::drawingFont() const
{
    QFont f = font();
    if (m_boldCaption)
        f.setBold(true);
    return f;
}

void skinButton::DrawCaption(const Rect &rect, int32_t colour)
{
    const platform::TextAlign align = (m_CaptionAlign & 3) == 0 ? platform::TextAlign::Left
        : (m_CaptionAlign & 3) == 2                             ? platform::TextAlign::Right
                                                                : platform::TextAlign::Centre;
    m_text->draw(m_surface, m_Caption, drawingFont(), rect, align, colour);
}

void skinButton::DrawCaptionEffect(const Rect &rect)
{
    if (m_SpecialEffect <= 0)
        return;
    const bool sunken = m_SpecialEffect == 2;
    DrawCaption(rect.translated(1, 1), ShiftColor(m_TextBack, sunken ? 40 : -40));
    if (m_SpecialEffect == 1 || sunken)
        DrawCaption(rect.translated(-1, -1), ShiftColor(m_TextBack, sunken ? -40 : 40));
}

int32_t skinButton::faceUnderCaption(const Rect &rect) const
{
    // The face a caption drawn in rect lies on: the mean colour of the surface, as drawn so far,
    // over the caption's text box. Gradient faces change row by row under the text, so one pixel
    // beside the text would not stand for them; the box's mean weighs every row the text covers.
    const Rect box = m_T.translated(rect.left - m_R.left, rect.top - m_R.top);
    const int left = std::max(box.left, 0), top = std::max(box.top, 0);
    const int right = std::min(box.right, m_surface.width()), bottom = std::min(box.bottom, m_surface.height());
    if (right <= left || bottom <= top)
        return m_c.Face;
    int64_t r = 0, g = 0, b = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const int32_t p = m_surface.pixel(x, y);
            r += p & 0xFF;
            g += (p >> 8) & 0xFF;
            b += (p >> 16) & 0xFF;
        }
    }
    const int64_t n = int64_t(right - left) * (bottom - top);
    return vb::RGB(int(r / n), int(g / n), int(b / n));
}

void skinButton::DrawReadableCaption(const Rect &rect, int32_t colour)
{
    DrawCaption(rect, vb::readableTextColour(colour, faceUnderCaption(rect)));
}

void skinButton::DrawCaptionText(int mode)
{
    m_lastTextMode = mode;
    const Colours &c = m_c;
    // The captions of an enabled button are drawn readable: in their own colour where it stands
    // out from the face, else in black or white. A disabled button's captions (modes 3 to 6) keep
    // their greyed colours.
    switch (mode) {
    case 0:
        DrawCaptionEffect(m_R);
        DrawReadableCaption(m_R, c.TextColour);
        break;
    case 1:
        DrawCaptionEffect(m_R);
        DrawReadableCaption(m_R, c.HoverText);
        break;
    case 2:
        DrawCaptionEffect(m_R2);
        DrawReadableCaption(m_R2, m_ButtonType == 4 ? c.Light : c.HoverText);
        break;
    case 3:
        DrawCaption(m_R2, c.Highlight);
        DrawCaption(m_R, c.Shadow);
        break;
    case 4:
        DrawCaption(m_R, c.Shadow);
        break;
    case 5:
        DrawCaption(m_R, ShiftColor(m_TextBack, -96, true));
        break;
    case 6:
        DrawCaption(m_R2, m_TextBack);
        DrawCaption(m_R, c.Face);
        break;
    case 7:
        DrawCaption(m_R2, ShiftColor(c.Shadow, -50));
        DrawReadableCaption(m_R, m_TextBack);
        break;
    case 8:
        DrawCaptionEffect(m_R);
        DrawReadableCaption(m_R, c.TextColour ^ 0xFFFFFF);
        break;
    default:
        break;
    }
}

// ---- Pictures ----

QImage skinButton::pictureSource(const QImage &picture) const
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    // An icon is drawn over the mask colour, so its transparent parts become transparent again.
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(platform::toQRgb(m_c.MaskRGB));
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    return out;
}

void skinButton::DrawPictureBits(platform::PixelSurface &surface, int x, int y, const QImage &source,
                                 const PictureBits &o)
{
    const int w = source.width(), h = source.height();
    if (w == 0 || h == 0)
        return;
    QImage back = surface.copyOut(x, y, w, h);
    const int64_t transparent = o.transparent < 0 ? -1 : int64_t(platform::toQRgb(int32_t(o.transparent)) & 0xFFFFFFu);
    const QRgb silhouette = o.silhouette < 0 ? 0 : platform::toQRgb(int32_t(o.silhouette)) & 0xFFFFFFu;
    for (int j = 0; j < h; ++j) {
        const QRgb *src = reinterpret_cast<const QRgb *>(source.constScanLine(j));
        QRgb *bg = reinterpret_cast<QRgb *>(back.scanLine(j));
        for (int i = 0; i < w; ++i) {
            const QRgb p = src[i] & 0xFFFFFFu;
            if (int64_t(p) == transparent)
                continue;
            int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (o.silhouette < 0) {
                if (o.greyscale)
                    r = g = b = (30 * r + 59 * g + 11 * b) / 100;
            } else if (o.lightToBackground && r + g + b >= 385) {
                r = qRed(bg[i]), g = qGreen(bg[i]), b = qBlue(bg[i]);
            } else {
                r = qRed(silhouette), g = qGreen(silhouette), b = qBlue(silhouette);
            }
            if (o.blend) {
                r = (2 * r + qRed(bg[i])) / 3;
                g = (2 * g + qGreen(bg[i])) / 3;
                b = (2 * b + qBlue(bg[i])) / 3;
            }
            bg[i] = qRgb(r, g, b);
        }
    }
    surface.copyIn(x, y, back);
}

void skinButton::renderPicture(int x, int y, const QImage &source, int64_t silhouette, bool lightToBackground,
                               bool grey, bool blend)
{
    PictureBits o;
    o.transparent = m_UseMaskColor ? m_c.MaskRGB : -1;
    o.silhouette = silhouette;
    o.lightToBackground = lightToBackground;
    o.greyscale = grey;
    o.blend = blend;
    DrawPictureBits(m_surface, x, y, source, o);
}

void skinButton::DrawPictureEffect(int k, const QImage &source)
{
    if (m_SpecialEffect <= 0)
        return;
    const bool sunken = m_SpecialEffect == 2;
    renderPicture(m_picX + 1 + k, m_picY + 1 + k, source, ShiftColor(m_TextBack, sunken ? 40 : -40), false,
                  m_UseGreyscale, m_UseBlending);
    if (m_SpecialEffect == 1 || sunken)
        renderPicture(m_picX - 1 + k, m_picY - 1 + k, source, ShiftColor(m_TextBack, sunken ? -40 : 40), false,
                      m_UseGreyscale, m_UseBlending);
}

void skinButton::DrawPicture(int mode)
{
    if (m_Picture.isNull())
        return;
    const int x = m_picX, y = m_picY;
    const int style = m_ButtonType;
    if (mode == 0) {
        if (m_IsOver) {
            const QImage src = pictureSource(m_PictureOver.isNull() ? m_Picture : m_PictureOver);
            if (style == 9) {
                DrawPictureEffect(-1, src);
                renderPicture(x + 1, y + 1, src, ShiftColor(m_c.LightSelection, -64), false, false, false);
                renderPicture(x - 1, y - 1, src, -1, false, false, false);
            } else {
                DrawPictureEffect(0, src);
                renderPicture(x, y, src, -1, false, false, false);
            }
        } else {
            const QImage src = pictureSource(m_Picture);
            DrawPictureEffect(0, src);
            renderPicture(x, y, src, -1, false, m_UseGreyscale, m_UseBlending || style == 9);
        }
    } else if (mode == 1) {
        const QImage &pic = !m_DownPicture.isNull() ? m_DownPicture : !m_PictureOver.isNull() ? m_PictureOver : m_Picture;
        const QImage src = pictureSource(pic);
        const bool grey = m_CheckBoxBehaviour && m_UseGreyscale && !pointerIsOver();
        const int k = (style == 5 || style == 9 || style == 99) ? 0 : 1;
        DrawPictureEffect(k, src);
        renderPicture(x + k, y + k, src, -1, false, grey, false);
    } else {
        const QImage src = pictureSource(m_Picture);
        if (style == 3 || style == 99) {
            // Grey, and blended with the face: a picture that is grey already still looks
            // disabled (style 99 draws the same face enabled and disabled).
            renderPicture(x, y, src, -1, false, true, true);
        } else if (style == 5 || style == 6 || style == 9 || style == 17) {
            const int32_t colour = style == 9 ? BlendColors(m_c.Shadow, m_c.Face, 64) : m_c.Shadow;
            renderPicture(x, y, src, colour, true, false, false);
        } else {
            renderPicture(x + 1, y + 1, src, m_c.Highlight, true, false, false);
            renderPicture(x, y, src, m_c.Shadow, true, false, false);
        }
    }
    // A centred picture lies behind its caption.
    if (m_PicturePosition == 4)
        DrawCaptionText(m_lastTextMode);
}

// ---- Background of the transparent style ----

void skinButton::CaptureBackground()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    // While capturing, the button paints nothing and does not count as opaque, so the container
    // paints what lies behind it.
    struct Capturing {
        skinButton &b;
        explicit Capturing(skinButton &button) : b(button)
        {
            b.m_Capturing = true;
            b.setAttribute(Qt::WA_OpaquePaintEvent, false);
        }
        ~Capturing()
        {
            b.setAttribute(Qt::WA_OpaquePaintEvent, true);
            b.m_Capturing = false;
        }
    } capturing(*this);
    // The image keeps the size of the first capture.
    if (m_captured.isNull()) {
        if (width() <= 0 || height() <= 0)
            return;
        m_captured = QImage(width(), height(), QImage::Format_RGB32);
    }
    m_captured.fill(qRgb(0, 0, 0));
    const QRect behind(pos(), m_captured.size());
    parent->render(&m_captured, QPoint(), QRegion(behind), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}
