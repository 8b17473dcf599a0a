// The button's painter: colour set, window shape, resize and paint handling, and Redraw, the one
// place that draws the whole button into its persistent image.

#include "skins/skinButton.h"

#include "runtime/Colors.h"
#include "runtime/Text.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

using platform::Rect;

namespace {

// Colours are packed with red in the low byte, green in the next and blue in the third; these
// masks drop any higher bits. rgb does no masking, so each part must already be 0 to 255. Example:
// rgb(1, 2, 3) = 1 + 512 + 196608 = 0x030201.
int red(int32_t c) { return c & 0xFF; }
int green(int32_t c) { return (c >> 8) & 0xFF; }
int blue(int32_t c) { return (c >> 16) & 0xFF; }
int32_t rgb(int r, int g, int b) { return int32_t(r + 256 * g + 65536 * b); }

} // namespace

// ---- Colour arithmetic ----

int32_t skinButton::ShiftColor(int32_t colour, int amount, bool proportionalBlue, bool softBevel)
{
    // Soft bevel halves the shift with integer division towards zero: -40 becomes -20, and 31
    // becomes 15.
    const int a = softBevel ? amount / 2 : amount;
    int r = red(colour) + a;
    int g = green(colour) + a;
    // With proportionalBlue, blue moves by blue * a / 192 instead of by a. Blue 192 shifted by -96
    // gives 96, but blue 96 gives only 48, so a blue-heavy colour keeps its tint.
    int b = proportionalBlue ? blue(colour) + blue(colour) * a / 192 : blue(colour) + a;
    // Only the side the shift points to is clamped, and a = 0 clamps nothing. Parts start in 0 to
    // 255, so a positive shift cannot take them below 0, nor a negative one above 255.
    if (a >= 1) {
        r = std::min(r, 255);
        g = std::min(g, 255);
        b = std::min(b, 255);
    } else if (a < 0) {
        r = std::max(r, 0);
        g = std::max(g, 0);
        b = std::max(b, 0);
    }
    return rgb(r, g, b);
}

// Every S and SP call in the styles goes through here, so setting m_SoftBevel halves every style
// shift at once.
int32_t skinButton::ShiftColor(int32_t colour, int amount, bool proportionalBlue) const
{
    return ShiftColor(colour, amount, proportionalBlue, m_SoftBevel);
}

int32_t skinButton::BlendColors(int32_t colour1, int32_t colour2, int alpha)
{
    // Alpha 0 keeps colour1 and 255 gives colour2. For 128 the mix is about half: (200 * 127 + 0 *
    // 128) / 255 = 99.
    auto mix = [alpha](int c1, int c2) { return (c1 * (255 - alpha) + c2 * alpha) / 255; };
    return rgb(mix(red(colour1), red(colour2)), mix(green(colour1), green(colour2)), mix(blue(colour1), blue(colour2)));
}

int32_t skinButton::TranslateColor(int32_t colour) { return vb::plainColour(colour); }

// ---- Colour set ----

skinButton::Colours skinButton::coloursFrom(int32_t backColor) const
{
    // Selection and XPFrame are set before the scheme switch; scheme 2 may replace Selection with
    // HoverFace.
    Colours c;
    c.Selection = TranslateColor(int32_t(0x8000000Du));
    c.XPFrame = 0x743C00;
    // This derives the bevel colours from Face, so it may run only once Face is set. Example: Face
    // 0x808080 gives Shadow 0x404040, Light 0x9F9F9F, Highlight 0xAFAFAF and DarkShadow 0, since
    // 128 - 192 is clamped.
    auto shiftedFromFace = [&] {
        c.Shadow = ShiftColor(c.Face, -64);
        c.Light = ShiftColor(c.Face, 31);
        c.Highlight = ShiftColor(c.Face, 47);
        c.DarkShadow = ShiftColor(c.Face, -192);
    };
    auto systemFaces = [&] {
        c.Face = c.HoverFace = TranslateColor(vb::vbButtonFace);
        c.Shadow = TranslateColor(int32_t(0x80000010u));
        c.Light = TranslateColor(int32_t(0x80000016u));
        c.Highlight = TranslateColor(int32_t(0x80000014u));
        c.DarkShadow = TranslateColor(int32_t(0x80000015u));
    };
    // Scheme 2 takes the button's own colours, 3 a fixed grey set, and 4 the container's palette;
    // any other number uses the system colours.
    switch (m_ColorScheme) {
    case 2:
        c.TextColour = TranslateColor(m_ForeColor);
        c.HoverText = TranslateColor(m_ForeOver);
        // A back colour equal to vb::vbButtonFace keeps the system bevel colours rather than
        // shifting them from the face.
        if (backColor == vb::vbButtonFace) {
            systemFaces();
        } else {
            c.Face = TranslateColor(backColor);
            c.HoverFace = TranslateColor(m_BackOver);
            shiftedFromFace();
            c.Selection = c.HoverFace;
        }
        break;
    case 3:
        c.TextColour = c.HoverText = 0;
        c.Face = c.HoverFace = 0xC0C0C0;
        c.Shadow = 0x808080;
        c.Light = 0xDFDFDF;
        c.Highlight = 0xFFFFFF;
        c.DarkShadow = 0;
        c.Selection = 0x800000;
        break;
    case 4: {
        // The container's own text and background colours.
        const QPalette pal = parentWidget() ? parentWidget()->palette() : palette();
        c.TextColour = c.HoverText = vb::fromQColor(pal.color(QPalette::WindowText));
        c.Face = c.HoverFace = vb::fromQColor(pal.color(QPalette::Window));
        shiftedFromFace();
        break;
    }
    default:
        c.TextColour = c.HoverText = TranslateColor(vb::vbButtonText);
        systemFaces();
        break;
    }
    // This is computed after the switch, so it follows whichever Selection the scheme chose:
    // 176/255 of the way towards the window background.
    c.LightSelection = BlendColors(c.Selection, TranslateColor(vb::vbWindowBackground), 176);
    c.MaskRGB = TranslateColor(m_MaskColor);
    return c;
}

// Redraw swaps m_c for the hover set and then calls this to restore the colours from m_BackColor.
void skinButton::SetColors() { m_c = coloursFrom(m_BackColor); }

// ---- Shape, resize and paint ----

QRegion skinButton::regionFor(int style, int w, int h)
{
    // Window corners are exclusive: (x1, y1)-(x2, y2) covers x1 <= x < x2.
    auto box = [](int x1, int y1, int x2, int y2) { return QRegion(x1, y1, x2 - x1, y2 - y1); };
    // Style 1 cuts one pixel off each corner. Example: w = 10, h = 6 unites box(1, 0, 9, 6) with
    // box(0, 1, 10, 5). Styles 3, 4, 17 and 18 cut a two-step stair. Style 5 drops only the
    // top-right and bottom-left pixels.
    switch (style) {
    case 1:
    case 14:
        return box(1, 0, w - 1, h).united(box(0, 1, w, h - 1));
    case 3:
    case 4:
    case 17:
    case 18:
        return box(1, 1, w - 1, h - 1).united(box(0, 2, w, h - 2)).united(box(2, 0, w - 2, h));
    case 5:
        return box(0, 0, w - 1, h - 1).united(box(1, 1, w, h));
    case 13:
        return QRegion(0, 0, w, h, QRegion::Ellipse);
    default:
        return box(0, 0, w, h);
    }
}

// The mask uses m_W and m_H, so it must follow their update, as it does in resizeHandling.
void skinButton::MakeRegion() { setMask(regionFor(m_ButtonType, m_W, m_H)); }

void skinButton::resizeHandling()
{
    // A resize reported during a background capture is ignored, so m_W, m_H and the surface keep
    // their sizes.
    if (m_Capturing)
        return;
    m_W = width();
    m_H = height();
    if (m_surface.width() != m_W || m_surface.height() != m_H)
        m_surface.resize(m_W, m_H);
    // The focus rectangle's inset depends on the style. Style 14 insets by 5 and then moves by 1,
    // giving {6, 6, W - 4, H - 4}.
    switch (m_ButtonType) {
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
    case 18:
        m_focusRect = {3, 3, m_W - 3, m_H - 3};
        break;
    case 14:
        m_focusRect = Rect{5, 5, m_W - 5, m_H - 5}.translated(1, 1);
        break;
    case 3:
        m_focusRect = {2, 2, m_W - 2, m_H - 2};
        break;
    default:
        m_focusRect = {4, 4, m_W - 4, m_H - 4};
        break;
    }
    // The caption rectangle needs the new m_W and m_H, and it also places the picture.
    CalcCaptionRect();
    MakeRegion();
    if (m_H != 0)
        Redraw(StateNormal, true);
}

void skinButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeHandling();
}

void skinButton::paintEvent(QPaintEvent *)
{
    // While the container is being captured behind a transparent button, the button paints nothing.
    if (m_Capturing)
        return;
    // Only the first paint captures, sets colours and redraws. m_inPaint stops Redraw from calling
    // update() from inside this paint event.
    if (!m_painted) {
        m_painted = true;
        m_NoDraw = false;
        // Style 11 copies m_captured into the face, so the capture must come before that first
        // Redraw.
        if (m_ButtonType == 11)
            CaptureBackground();
        SetColors();
        m_inPaint = true;
        Redraw(StateNormal, true);
        m_inPaint = false;
    }
    QPainter p(this);
    // Each paint just copies the persistent surface; drawing happens only in Redraw.
    p.drawImage(0, 0, m_surface.image());
}

// ---- Redraw ----

void skinButton::chooseTextBack(int state)
{
    // drawStyle* and the caption effects read m_TextBack, so it is set before them. Style 9 may
    // replace it inside drawStylePressed.
    const bool pressed = state == StatePressed;
    switch (m_ButtonType) {
    case 3:
    case 14:
        m_TextBack = ShiftColor(m_c.Face, 47);
        break;
    case 4:
        m_TextBack = pressed ? ShiftColor(m_c.Shadow, -16) : ShiftColor(m_c.Face, 31);
        break;
    case 17:
        m_TextBack = ShiftColor(m_c.Face, pressed ? -47 : -16);
        break;
    case 9:
        m_TextBack = !pressed && m_IsOver ? m_c.LightSelection : m_c.Face;
        break;
    default:
        m_TextBack = m_c.Face;
        break;
    }
}

int skinButton::textMode(int state) const
{
    // E and O are 0 or 1, and the mode is a per-style base times E plus O. Example: an enabled
    // style 3 under the pointer gives 1, a disabled one 5 or 6. A disabled style 14 gives 6 or 7.
    const int E = m_Enabled ? 0 : 1;
    const int O = m_IsOver ? 1 : 0;
    const int style = m_ButtonType;
    // A disabled button shows a greyed caption also while latched pressed, as its picture does.
    if (state == StatePressed && m_Enabled) {
        switch (style) {
        case 5: return 1;
        case 14: return 7;
        case 17: return 8;
        default: return 2;
        }
    }
    switch (style) {
    case 3: return 5 * E + O;
    case 5:
    case 6:
    case 9:
    case 17: return 4 * E + O;
    case 14: return 6 * E + O;
    default: return 3 * E + O;
    }
}

void skinButton::drawFocusIndicator()
{
    if (!m_Enabled || !m_ShowFocusRect || !m_HasFocus)
        return;
    switch (m_ButtonType) {
    case 4:
    case 13:
    case 17:
        return;
    case 5:
        // Style 5 frames the caption box instead: from 3 pixels left of the text, textWidth + 5
        // wide, in the selection colour blended 204/255 towards the face.
        DrawRectangle(m_T.left - 3, m_T.top - 1, m_textWidth + 5, m_textHeight + 3,
                      BlendColors(m_c.Selection, m_c.Face, 204), false);
        return;
    default:
        m_surface.focusRect(m_focusRect);
        return;
    }
}

void skinButton::Redraw(int state, bool force)
{
    // m_NoDraw is cleared on the first paint, so earlier calls draw nothing.
    if (m_H == 0 || m_NoDraw)
        return;
    // A latched check-box button always draws pressed, whatever state was asked for.
    if (m_CheckBoxBehaviour && m_Value)
        state = StatePressed;
    // Without force, only a new caption or state redraws; a change of hover or colours alone needs
    // force.
    if (!force && m_Caption == m_DrawnCaption && state == m_DrawnState)
        return;
    m_DrawnState = state;
    m_DrawnCaption = m_Caption;
    ++m_redrawCount;

    // While hovered, a custom-coloured button takes its whole colour set from BackOver.
    const bool hoverColours = m_IsOver && m_ColorScheme == 2;
    if (hoverColours)
        m_c = coloursFrom(m_BackOver);

    // The order is face, text back, style, caption, focus, then picture. The picture lies over the
    // caption, and a centred picture redraws the caption itself.
    DrawRectangle(0, 0, m_W, m_H, m_c.Face, true);
    chooseTextBack(state);
    if (state == StatePressed)
        drawStylePressed();
    else
        drawStyleNormal();

    if (!vb::Trim(m_Caption).isEmpty()) {
        const bool bold = m_ButtonType == 14 && m_DisplayAsDefault;
        // Bold is set only while the caption is drawn, since drawingFont reads the flag.
        m_boldCaption = bold;
        DrawCaptionText(textMode(state));
        m_boldCaption = false;
    }
    drawFocusIndicator();
    // Picture mode 2 means disabled, 1 pressed and 0 otherwise; being disabled wins over being
    // pressed.
    DrawPicture(!m_Enabled ? 2 : state == StatePressed ? 1 : 0);

    if (hoverColours)
        SetColors();
    // Outside a paint event a repaint is scheduled; inside one, paintEvent copies the surface
    // itself.
    if (!m_inPaint)
        update();
}

// ---- Primitives ----

void skinButton::DrawRectangle(int x, int y, int w, int h, int32_t colour, bool fill)
{
    // Corners are exclusive, so w by h pixels are covered starting at (x, y).
    const Rect r{x, y, x + w, y + h};
    if (fill)
        m_surface.fillRect(r, colour);
    else
        m_surface.frameRect(r, colour);
}

void skinButton::DrawRoundFrame(int x, int y, int w, int h, int32_t colour)
{
    m_surface.roundRect6({x, y, x + w, y + h}, colour);
}

void skinButton::DrawEllipse(int x, int y, int w, int h, int32_t penColour, int32_t fillColour)
{
    // The ellipse's box is filled first, so the corners outside the ellipse take the fill colour
    // too.
    DrawRectangle(x, y, w, h, fillColour, true);
    m_surface.ellipse2({x, y, x + w, y + h}, penColour);
}

void skinButton::DrawLine(int x1, int y1, int x2, int y2, int32_t colour) { m_surface.line(x1, y1, x2, y2, colour); }

void skinButton::DrawPixel(int x, int y, int32_t colour) { m_surface.setPixel(x, y, colour); }

void skinButton::DrawFrame(int32_t oL, int32_t oD, int32_t iL, int32_t iD, int inset, bool outerOnly)
{
    // Left and top sit |inset| in. Right and bottom sit at W - 1 + inset, so a negative inset
    // pulls them in too. Example: inset -1 with W = 10 puts the outer ring on x = 1 and x = 8.
    const int a = std::abs(inset);
    const int W = m_W, H = m_H;
    // Outer ring: up the left edge, along the top (light), down the right edge, back along the
    // bottom (dark); each segment leaves out its end point, which the next one starts from.
    DrawLine(a, H - 1 + inset, a, a, oL);
    DrawLine(a, a, W - 1 + inset, a, oL);
    DrawLine(W - 1 + inset, a, W - 1 + inset, H - 1 + inset, oD);
    DrawLine(W - 1 + inset, H - 1 + inset, a - 1, H - 1 + inset, oD);
    if (outerOnly)
        return;
    // The inner ring is the same path one pixel further in.
    DrawLine(a + 1, H - 2 + inset, a + 1, a + 1, iL);
    DrawLine(a + 1, a + 1, W - 2 + inset, a + 1, iL);
    DrawLine(W - 2 + inset, a + 1, W - 2 + inset, H - 2 + inset, iD);
    DrawLine(W - 2 + inset, H - 2 + inset, a, H - 2 + inset, iD);
}
