#pragma once
// skinButton: the program's owner-drawn command button, used by every window.
//
// The button draws itself into a persistent image (Redraw) in one of eighteen styles, from a colour
// set derived from its colour properties. Windows handle Click, MouseOver and MouseOut (Qt signals);
// handlers that must change the key code or mouse arguments register a callback with reference
// parameters (onKeyDown, onMouseDown, ...), which runs before the signal and whose changes the
// button reads back.

#include "platform/PixelSurface.h"
#include "platform/TextEngine.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>

class QShortcut;
class QTimer;

class skinButton : public QWidget {
    Q_OBJECT

public:
    using Rect = platform::Rect;
    // Handlers with reference arguments, as the events pass them.
    using MouseHandler = std::function<void(int &Button, int &Shift, float &X, float &Y)>;
    using KeyHandler = std::function<void(int &KeyCode, int &Shift)>;
    using KeyPressHandler = std::function<void(int &KeyAscii)>;
    // Tells whether the pointer is over the button's window (only asked for a shown, enabled button).
    using PointerProbe = std::function<bool(const skinButton &)>;

    // Drawing states.
    static constexpr int StateNormal = 0;
    static constexpr int StatePressed = 2;

    // The derived colour set, colour numbers with red in the low byte.
    struct Colours {
        int32_t Face = 0, Light = 0, Highlight = 0, Shadow = 0, DarkShadow = 0;
        int32_t TextColour = 0, HoverText = 0, HoverFace = 0;
        int32_t Selection = 0, LightSelection = 0, XPFrame = 0x743C00, MaskRGB = 0;
    };

    explicit skinButton(QWidget *parent = nullptr);
    ~skinButton() override;

    // The program's standard button: style 18, custom colours (face &HC7C7C7, black when hovered,
    // black caption, white when hovered), mask colour &HC0C0C0 used, no focus rectangle, centred
    // caption, bold 8.25 point font.
    static skinButton *standard(QWidget *parent, const QString &name, const QString &caption, double pointSize = 8.25);
    static QString standardFontFamily();

    // Properties. Colours are colour numbers (red in the low byte) or system colours (high bit set).
    int32_t BackColor() const { return m_BackColor; }
    void setBackColor(int32_t colour);
    int32_t BackOver() const { return m_BackOver; }
    void setBackOver(int32_t colour);
    int32_t ForeColor() const { return m_ForeColor; }
    void setForeColor(int32_t colour);
    int32_t ForeOver() const { return m_ForeOver; }
    void setForeOver(int32_t colour);
    int32_t MaskColor() const { return m_MaskColor; }
    void setMaskColor(int32_t colour);
    int ButtonType() const { return m_ButtonType; }
    void setButtonType(int style);
    QString Caption() const { return m_Caption; }
    void setCaption(const QString &caption);
    int CaptionAlign() const { return m_CaptionAlign; }
    void setCaptionAlign(int align);
    // The stored enabled state (drawing follows it even inside a disabled container).
    bool Enabled() const { return m_Enabled; }
    void setEnabled(bool enabled);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool bold);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool italic);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool underline);
    int FontSize() const;
    void setFontSize(double points);
    QString FontName() const { return font().family(); }
    void setFontName(const QString &name);
    int ColorScheme() const { return m_ColorScheme; }
    void setColorScheme(int scheme);
    bool ShowFocusRect() const { return m_ShowFocusRect; }
    void setShowFocusRect(bool show);
    int MousePointer() const { return m_MousePointer; }
    void setMousePointer(int pointer);
    QPixmap MouseIcon() const { return m_MouseIcon; }
    void setMouseIcon(const QPixmap &icon);
    bool HandPointer() const { return m_HandPointer; }
    void setHandPointer(bool hand);
    bool SoftBevel() const { return m_SoftBevel; }
    void setSoftBevel(bool soft);
    QImage Picture() const { return m_Picture; }
    void setPicture(const QImage &picture);
    QImage PictureOver() const { return m_PictureOver; }
    void setPictureOver(const QImage &picture);
    QImage DownPicture() const { return m_DownPicture; }
    void setDownPicture(const QImage &picture);
    int PicturePosition() const { return m_PicturePosition; }
    void setPicturePosition(int position);
    bool UseMaskColor() const { return m_UseMaskColor; }
    void setUseMaskColor(bool use);
    bool UseBlending() const { return m_UseBlending; }
    void setUseBlending(bool use);
    bool UseGreyscale() const { return m_UseGreyscale; }
    void setUseGreyscale(bool use);
    int SpecialEffect() const { return m_SpecialEffect; }
    void setSpecialEffect(int effect);
    bool CheckBoxBehaviour() const { return m_CheckBoxBehaviour; }
    void setCheckBoxBehaviour(bool check);
    bool Value() const { return m_Value; }
    void setValue(bool value);
    static QString Version() { return QStringLiteral("2.1.6"); }

    // The container's "default button" flag.
    bool DisplayAsDefault() const { return m_DisplayAsDefault; }
    void setDisplayAsDefault(bool isDefault);

    void DisableRefresh();
    void Refresh();
    // The hover timer's tick.
    void iTimer_Fire();

    void onMouseDown(MouseHandler handler) { m_onMouseDown = std::move(handler); }
    void onMouseMove(MouseHandler handler) { m_onMouseMove = std::move(handler); }
    void onMouseUp(MouseHandler handler) { m_onMouseUp = std::move(handler); }
    void onKeyDown(KeyHandler handler) { m_onKeyDown = std::move(handler); }
    void onKeyUp(KeyHandler handler) { m_onKeyUp = std::move(handler); }
    void onKeyPress(KeyPressHandler handler) { m_onKeyPress = std::move(handler); }

    // Colour arithmetic: channels shifted by amount (halved, towards zero, for a soft bevel; blue
    // by blue * amount / 192 when proportionalBlue), clamped in the direction of the shift.
    static int32_t ShiftColor(int32_t colour, int amount, bool proportionalBlue, bool softBevel);
    // Per channel (c1 * (255 - alpha) + c2 * alpha) / 255.
    static int32_t BlendColors(int32_t colour1, int32_t colour2, int alpha);
    // A system colour's current value; plain colours unchanged.
    static int32_t TranslateColor(int32_t colour);
    // The window shape of a style for a client size.
    static QRegion regionFor(int style, int width, int height);

    // The per-pixel picture renderer. source: the picture as an RGB32 image; transparent: the
    // colour number that shows the background (-1 for none); silhouette: a colour number drawn in
    // place of every visible pixel (-1 for none).
    struct PictureBits {
        int64_t transparent = -1;
        int64_t silhouette = -1;
        bool lightToBackground = false;
        bool greyscale = false;
        bool blend = false;
    };
    static void DrawPictureBits(platform::PixelSurface &surface, int x, int y, const QImage &source,
                                const PictureBits &options);

    // The caption's access key character (null when none).
    static QChar accessKeyOf(const QString &caption);

    // Replaces the pointer-over test for every button (null restores the real one).
    static void setPointerProbe(PointerProbe probe);
    // Text measuring and drawing (the standard engine unless a test sets another).
    void setTextEngine(const platform::TextEngine *engine);

    // State and layout, read by tests and by windows that need them.
    const Colours &colours() const { return m_c; }
    int32_t TextBack() const { return m_TextBack; }
    bool IsOver() const { return m_IsOver; }
    int DrawnState() const { return m_DrawnState; }
    bool hoverTimerRunning() const;
    const QImage &image() const { return m_surface.image(); }
    int redrawCount() const { return m_redrawCount; }
    Rect captionRect() const { return m_R; }
    Rect pressedCaptionRect() const { return m_R2; }
    Rect textRect() const { return m_T; }
    Rect focusRect() const { return m_focusRect; }
    QPoint picturePos() const { return {m_picX, m_picY}; }
    QChar accessKey() const { return m_accessKeyChar; }

signals:
    void Click();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void KeyDown(int KeyCode, int Shift);
    void KeyUp(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void MouseOver();
    void MouseOut();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Input (skinButton.cpp).
    void pressHandling(int button, int shift, float x, float y);
    void clickHandling();
    void accessKeyPressed();
    bool pointerIsOver() const;
    bool tabStop() const;
    void applyCursor();

    // Painter (skinButtonPainter.cpp).
    void Redraw(int state, bool force);
    void SetColors();
    Colours coloursFrom(int32_t backColor) const;
    int32_t ShiftColor(int32_t colour, int amount, bool proportionalBlue = false) const;
    void MakeRegion();
    void resizeHandling();
    void chooseTextBack(int state);
    int textMode(int state) const;
    void drawFocusIndicator();
    void DrawRectangle(int x, int y, int w, int h, int32_t colour, bool fill);
    void DrawRoundFrame(int x, int y, int w, int h, int32_t colour);
    void DrawEllipse(int x, int y, int w, int h, int32_t penColour, int32_t fillColour);
    void DrawLine(int x1, int y1, int x2, int y2, int32_t colour);
    void DrawPixel(int x, int y, int32_t colour);
    void DrawFrame(int32_t outerLight, int32_t outerDark, int32_t innerLight, int32_t innerDark, int inset,
                   bool outerOnly);

    // Styles (skinButtonStyles.cpp): the shapes in the style tables' own terms.
    void Fill(int x, int y, int w, int h, int32_t colour);
    void Outline(int x, int y, int w, int h, int32_t colour);
    void Rim(int32_t colour);
    void Bevel(int32_t oL, int32_t oD, int32_t iL, int32_t iD, int inset);
    void Ring(int32_t oL, int32_t oD, int inset);
    int32_t S(int32_t colour, int amount) const;
    int32_t SP(int32_t colour, int amount) const;
    void drawStyleNormal();
    void drawStylePressed();
    void drawStyle3Edges();
    void drawGalaxy(bool pressed);
    void Gradient(int from, int to, int x1, int x2, const std::function<int32_t(int)> &rowColour);
    int gradientShift(double start, double numerator, int row) const;

    // Caption and picture (skinButtonCaption.cpp).
    void CalcCaptionRect();
    void CalcPicturePos();
    void GetPictureSize();
    void SetAccessKeys();
    void DrawCaptionText(int mode);
    void DrawCaptionEffect(const Rect &rect);
    void DrawCaption(const Rect &rect, int32_t colour);
    // DrawCaption in the colour, or in black or white where the colour would not stand out from
    // the face under the caption.
    void DrawReadableCaption(const Rect &rect, int32_t colour);
    int32_t faceUnderCaption(const Rect &rect) const;
    void DrawPicture(int mode);
    void DrawPictureEffect(int offset, const QImage &source);
    void renderPicture(int x, int y, const QImage &source, int64_t silhouette, bool lightToBackground, bool grey,
                       bool blend);
    QImage pictureSource(const QImage &picture) const;
    void CaptureBackground();
    QFont drawingFont() const;

    // Properties.
    int32_t m_BackColor;
    int32_t m_BackOver;
    int32_t m_ForeColor;
    int32_t m_ForeOver;
    int32_t m_MaskColor = 0xC0C0C0;
    int m_ButtonType = 2;
    QString m_Caption;
    int m_CaptionAlign = 21;
    bool m_Enabled = true;
    int m_ColorScheme = 2;
    bool m_ShowFocusRect = true;
    int m_MousePointer = 0;
    QPixmap m_MouseIcon;
    bool m_HandPointer = false;
    bool m_SoftBevel = false;
    QImage m_Picture;
    QImage m_PictureOver;
    QImage m_DownPicture;
    int m_PicturePosition = 0;
    bool m_UseMaskColor = true;
    bool m_UseBlending = false;
    bool m_UseGreyscale = false;
    int m_SpecialEffect = 0;
    bool m_CheckBoxBehaviour = false;
    bool m_Value = false;
    bool m_DisplayAsDefault = false;

    // Interaction and drawing state.
    int m_LastButton = 0;
    int m_LastKeyDown = 0;
    bool m_HasFocus = false;
    bool m_IsOver = false;
    int m_DrawnState = StateNormal;
    QString m_DrawnCaption;
    bool m_NoDraw = true;
    bool m_Capturing = false;
    bool m_painted = false;
    bool m_inPaint = false;
    bool m_afterDoubleClick = false;
    bool m_boldCaption = false;
    QTimer *m_hoverTimer = nullptr;
    QShortcut *m_accessKeyShortcut = nullptr;
    QChar m_accessKeyChar;
    int m_redrawCount = 0;

    // Painter state.
    int m_W = 0;
    int m_H = 0;
    Rect m_focusRect;
    Colours m_c;
    int32_t m_TextBack = 0;
    platform::PixelSurface m_surface;
    const platform::TextEngine *m_text = &platform::TextEngine::standard();

    // Caption and picture layout.
    Rect m_R, m_R2, m_T;
    int m_textWidth = 0;
    int m_textHeight = 0;
    int m_picWidth = 0;
    int m_picHeight = 0;
    int m_picX = 0;
    int m_picY = 0;
    int m_lastTextMode = 0;
    QImage m_captured;

    MouseHandler m_onMouseDown, m_onMouseMove, m_onMouseUp;
    KeyHandler m_onKeyDown, m_onKeyUp;
    KeyPressHandler m_onKeyPress;
};
