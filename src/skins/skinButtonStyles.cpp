// The eighteen button styles: what each draws on the face for the normal and the pressed state.
// W and H are the client size; "+n" and "-n" are colour shifts, "*" marks proportional blue.

#include "skins/skinButton.h"

#include "runtime/Colors.h"

#include <cmath>

// Example: H = 20, start 15 and numerator 25 give a step of 1.25f. Row 2 gives 15 - 2.5 = 12.5,
// which rounds to 12.
int skinButton::gradientShift(double start, double numerator, int row) const
{
    // The per-row step is a single-precision number; the rest is computed in full precision and
    // rounded half to even.
    const float step = float(numerator / m_H);
    return int(std::nearbyint(start - double(step) * row));
}

// Both ends are included, and rowColour receives the absolute row number.
void skinButton::Gradient(int from, int to, int x1, int x2, const std::function<int32_t(int)> &rowColour)
{
    for (int i = from; i <= to; ++i)
        DrawLine(x1, i, x2, i, rowColour(i));
}

void skinButton::Fill(int x, int y, int w, int h, int32_t colour) { DrawRectangle(x, y, w, h, colour, true); }
void skinButton::Outline(int x, int y, int w, int h, int32_t colour) { DrawRectangle(x, y, w, h, colour, false); }
// A rounded frame over the whole client area.
void skinButton::Rim(int32_t colour) { DrawRoundFrame(0, 0, m_W, m_H, colour); }
void skinButton::Bevel(int32_t oL, int32_t oD, int32_t iL, int32_t iD, int inset) { DrawFrame(oL, oD, iL, iD, inset, false); }
// The inner colours are passed as 0 but never drawn, because outerOnly stops after the outer ring.
void skinButton::Ring(int32_t oL, int32_t oD, int inset) { DrawFrame(oL, oD, 0, 0, inset, true); }
// S and SP go through the const overload, so soft bevel halves their shifts.
int32_t skinButton::S(int32_t colour, int amount) const { return ShiftColor(colour, amount); }
int32_t skinButton::SP(int32_t colour, int amount) const { return ShiftColor(colour, amount, true); }

void skinButton::drawGalaxy(bool pressed)
{
    // A gradient from +15 at the top (+25 while hovered) down by 25 / H a row, ringed light on top
    // and left (the reverse when pressed), with a dark rounded rim.
    const int32_t face = m_c.Face;
    // A disabled galaxy button gets no gradient or ring, only the rim on the flat face.
    if (m_Enabled) {
        // Rows 2 to H - 2 span the full width; the ring and rim are drawn over the edges
        // afterwards.
        Gradient(2, m_H - 2, 0, m_W, [&](int i) { return S(face, gradientShift(m_IsOver ? 25 : 15, 25, i)); });
        if (pressed)
            Ring(face, m_c.Highlight, -1);
        else
            Ring(m_c.Highlight, face, -1);
    }
    Rim(S(face, -56));
}

// The edge set follows a priority: hover first, then focus or default with the focus rectangle
// shown, then the plain edges.
void skinButton::drawStyle3Edges()
{
    const int W = m_W, H = m_H;
    const int32_t TB = m_TextBack;
    // The five strokes are two frames, the bottom line and two top lines, each in its own colour.
    auto five = [&](int32_t c1, int32_t c2, int32_t c3, int32_t c4, int32_t c5) {
        DrawRectangle(1, 2, W - 2, H - 4, c1, false);
        DrawRectangle(2, 2, W - 4, H - 4, c2, false);
        DrawLine(2, H - 2, W - 2, H - 2, c3);
        DrawLine(2, 1, W - 2, 1, c4);
        DrawLine(1, 2, W - 1, 2, c5);
    };
    if (m_IsOver) {
        five(0x30B2FF, 0x30B2FF, 0x96E7, 0xCEF3FF, 0x8CDBFF);
    } else if (m_ShowFocusRect && (m_HasFocus || m_DisplayAsDefault)) {
        five(0xE7AE8C, 0xEBBB9C, 0xF08870, 0xFFE4CE, 0xF6D4BC);
    } else {
        // The plain edges are shifts of the text back with proportional blue: darker along the
        // bottom and right, lighter along the top.
        DrawLine(2, H - 2, W - 2, H - 2, ShiftColor(TB, -44, true));
        DrawLine(1, H - 3, W - 2, H - 3, ShiftColor(TB, -31, true));
        DrawLine(W - 2, 3, W - 2, H - 2, ShiftColor(TB, -24, true));
        DrawLine(W - 3, 4, W - 3, H - 3, ShiftColor(TB, -16, true));
        DrawLine(2, 1, W - 2, 1, ShiftColor(TB, 12, true));
        DrawLine(1, 2, W - 1, 2, ShiftColor(TB, 8, true));
        DrawLine(1, 2, 1, H - 2, ShiftColor(TB, -6, true));
        DrawLine(2, 3, 2, H - 3, ShiftColor(TB, -10, true));
    }
}

// m_TextBack is read as chooseTextBack left it for the normal state.
void skinButton::drawStyleNormal()
{
    const int W = m_W, H = m_H;
    const Colours &c = m_c;
    const int32_t TB = m_TextBack;
    const bool E = m_Enabled;
    const bool O = m_IsOver;

    switch (m_ButtonType) {
    case 1:
        Bevel(c.Highlight, c.Shadow, c.Highlight, c.Shadow, -1);
        Outline(0, 0, W, H, c.DarkShadow);
        break;
    case 2:
        // Only an enabled default button with the focus rectangle shown gets the bevel pulled in
        // by one and a dark outline.
        if (m_ShowFocusRect && E && m_DisplayAsDefault) {
            Bevel(c.Highlight, c.DarkShadow, c.Light, c.Shadow, -1);
            Outline(0, 0, W, H, c.DarkShadow);
        } else {
            Bevel(c.Highlight, c.DarkShadow, c.Light, c.Shadow, 0);
        }
        break;
    case 3:
        if (E) {
            // The gradient runs from the text back at the top, shifted by 0, and darkens by 26 / H
            // a row over rows 3 to H - 4. The XP frame and edges are drawn over it.
            Gradient(3, H - 4, 3, W - 2, [&](int i) { return SP(TB, gradientShift(0, 26, i)); });
            Rim(c.XPFrame);
            drawStyle3Edges();
        } else {
            Fill(0, 0, W, H, SP(TB, -16));
            Rim(SP(TB, -56));
        }
        break;
    case 4:
        Fill(1, 1, W - 4, H - 4, TB);
        DrawLine(1, 2, 2, 0, c.Face);
        DrawLine(3, 2, W - 3, 2, c.Highlight);
        DrawLine(2, 2, 2, H - 3, c.Highlight);
        DrawPixel(3, 3, c.Highlight);
        DrawLine(W - 3, 1, W - 3, H - 3, c.Face);
        DrawLine(1, H - 3, W - 3, H - 3, c.Face);
        DrawPixel(W - 4, H - 4, c.Face);
        DrawLine(W - 2, 2, W - 2, H - 2, c.Shadow);
        DrawLine(2, H - 2, W - 2, H - 2, c.Shadow);
        DrawPixel(W - 3, H - 3, c.Shadow);
        Rim(c.DarkShadow);
        break;
    case 5:
        if (E) {
            Fill(1, 1, W - 1, H - 1, S(c.Face, 12));
            Outline(1, 1, W - 1, H - 1, c.Highlight);
            Outline(0, 0, W - 1, H - 1, S(c.Shadow, -26));
            DrawPixel(1, H - 2, S(c.Shadow, 26));
            DrawPixel(W - 2, 1, S(c.Shadow, 26));
        } else {
            Outline(0, 0, W, H, c.Shadow);
        }
        break;
    case 6:
        Bevel(S(c.Light, 8), c.Shadow, S(c.Light, 8), c.Shadow, 0);
        break;
    case 7:
        Ring(c.Highlight, c.Shadow, 0);
        break;
    case 8:
        if (O)
            Ring(c.Highlight, c.Shadow, 0);
        break;
    case 9:
        if (O) {
            Fill(1, 1, W, H, c.LightSelection);
            Outline(0, 0, W, H, c.Selection);
        }
        break;
    case 11:
        // This copies the picture of the container captured on the first paint; the caption and
        // picture are drawn over it.
        m_surface.copyIn(0, 0, m_captured);
        break;
    case 12:
        if (O)
            Bevel(c.Highlight, c.DarkShadow, c.Light, c.Shadow, 0);
        break;
    case 13:
        // Only the ellipse's pen changes with hover; the fill stays the face.
        DrawEllipse(0, 0, W, H, O ? c.Shadow : c.Face, c.Face);
        break;
    case 14:
        if (O)
            Fill(0, 0, W, H, S(c.Face, 31));
        else
            Gradient(2, H - 1, 0, W, [&](int i) { return S(c.Face, gradientShift(63, 58, i)); });
        Outline(0, 0, W, H, S(c.Shadow, -50));
        Outline(1, 1, W - 2, H - 2, S(c.Face, -9));
        // A two-pixel strip along the top and another down the left are drawn in the text back,
        // the top one 15 lighter.
        Fill(2, 2, W - 4, 2, S(TB, 15));
        Fill(2, 3, 2, H - 5, TB);
        break;
    case 15:
        Bevel(c.Highlight, c.Shadow, c.Highlight, c.Shadow, 0);
        Outline(0, 0, W, H, c.DarkShadow);
        break;
    case 16:
        if (O) {
            Ring(c.Highlight, c.Shadow, -1);
            Outline(0, 0, W, H, c.DarkShadow);
        }
        break;
    case 17:
        if (E) {
            Fill(3, 3, W - 6, H - 6, S(c.Face, -24));
            // The inset of -1 pulls the bevel's right and bottom edges in, so the rim drawn next
            // is not overwritten.
            Bevel(S(c.Face, -8), S(c.Face, -38), S(c.Face, -16), S(c.Face, -31), -1);
            Rim(c.DarkShadow);
        } else {
            Fill(3, 3, W - 6, H - 6, S(c.Face, -16));
            Bevel(c.Face, S(c.Face, -28), S(c.Face, -6), S(c.Face, -22), -1);
            Rim(S(c.Face, -52));
        }
        break;
    case 18:
        drawGalaxy(false);
        break;
    default:
        // 10 and every number outside 1 to 18: a flat face.
        break;
    }
}

void skinButton::drawStylePressed()
{
    const int W = m_W, H = m_H;
    const Colours &c = m_c;
    const int32_t TB = m_TextBack;

    switch (m_ButtonType) {
    case 1:
        Bevel(c.Shadow, c.Highlight, c.Shadow, c.Highlight, -1);
        Outline(0, 0, W, H, c.DarkShadow);
        break;
    case 2:
        if (m_ShowFocusRect && m_DisplayAsDefault)
            Bevel(c.DarkShadow, c.DarkShadow, c.Shadow, c.Shadow, 0);
        else
            Bevel(c.DarkShadow, c.Highlight, c.Shadow, c.Light, 0);
        break;
    case 3: {
        // The pressed face starts 24 darker than the text back and brightens towards the bottom by
        // 12 / H a row.
        const int32_t B = SP(TB, -24);
        Gradient(2, H - 2, 2, W - 2, [&](int i) { return SP(B, gradientShift(0, 12, i)); });
        Rim(c.XPFrame);
        DrawLine(2, H - 2, W - 2, H - 2, SP(B, 15));
        DrawLine(W - 2, 2, W - 2, H - 2, SP(B, 10));
        DrawLine(2, 1, W - 2, 1, SP(B, -28));
        DrawLine(1, 2, 1, H - 2, SP(B, -28));
        break;
    }
    case 4:
        Fill(3, 3, W - 6, H - 6, TB);
        Outline(1, 1, W - 2, H - 2, S(c.Shadow, -64));
        Outline(2, 2, W - 4, H - 4, S(c.Shadow, -32));
        DrawPixel(2, 2, S(c.Shadow, -64));
        DrawPixel(3, 3, S(c.Shadow, -32));
        DrawLine(W - 3, 1, W - 3, H - 3, c.Shadow);
        DrawLine(1, H - 3, W - 2, H - 3, c.Shadow);
        DrawPixel(W - 4, H - 4, c.Shadow);
        DrawLine(W - 2, 3, W - 2, H - 2, TB);
        DrawLine(3, H - 2, W - 2, H - 2, TB);
        DrawLine(W - 2, H - 3, W - 4, H - 1, S(c.Shadow, -32));
        DrawPixel(2, H - 2, S(c.Shadow, -32));
        DrawPixel(W - 2, 2, S(c.Shadow, -32));
        Rim(c.DarkShadow);
        break;
    case 5:
        Fill(1, 1, W - 1, H - 1, S(c.Shadow, 16));
        Outline(0, 0, W - 1, H - 1, S(c.Shadow, -26));
        DrawLine(W - 1, 1, W - 1, H, c.Highlight);
        DrawLine(1, H - 1, W - 1, H - 1, c.Highlight);
        break;
    case 6:
        Bevel(c.Shadow, S(c.Light, 8), c.Shadow, S(c.Light, 8), 0);
        break;
    case 7:
    case 8:
        Ring(c.Shadow, c.Highlight, 0);
        break;
    case 9:
        // The replaced m_TextBack is also what the caption and picture effects use later in this
        // Redraw.
        if (m_IsOver)
            m_TextBack = BlendColors(c.Selection, TranslateColor(vb::vbWindowBackground), 128);
        else if (m_Value)
            m_TextBack = BlendColors(c.LightSelection, c.Face, 128);
        Fill(1, 1, W, H, m_TextBack);
        Outline(0, 0, W, H, c.Selection);
        break;
    case 11:
        m_surface.copyIn(0, 0, m_captured);
        break;
    case 12:
        Bevel(c.DarkShadow, c.Highlight, c.Shadow, c.Light, 0);
        break;
    case 13:
        // Pressed, the ellipse darkens its fill by 32 and takes the dark shadow pen.
        DrawEllipse(0, 0, W, H, c.DarkShadow, S(c.Face, -32));
        break;
    case 14:
        Fill(1, 1, W, H, S(c.Face, -9));
        Outline(0, 0, W, H, S(c.Shadow, -48));
        DrawLine(2, H - 2, W - 2, H - 2, c.Highlight);
        DrawLine(W - 2, 2, W - 2, H - 1, c.Highlight);
        break;
    case 15:
    case 16:
        Ring(c.Shadow, c.Highlight, -1);
        Outline(0, 0, W, H, c.DarkShadow);
        break;
    case 17:
        // The pressed face is filled with the text back, which chooseTextBack darkened by 47 for
        // this style.
        Fill(3, 3, W - 6, H - 6, TB);
        Outline(2, 2, W - 4, H - 4, S(c.Face, -56));
        Outline(1, 1, W - 2, H - 2, S(c.Face, -63));
        Rim(c.DarkShadow);
        break;
    case 18:
        drawGalaxy(true);
        break;
    default:
        break;
    }
}
