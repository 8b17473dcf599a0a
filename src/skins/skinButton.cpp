// The button's properties, input handling (press, click, keyboard, access key, hover, focus) and
// the standard button of the program's windows.

#include "skins/skinButton.h"

#include "platform/KeyCodes.h"
#include "runtime/Colors.h"
#include "runtime/Text.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>

namespace {

// Returns the one probe shared by every button, created on first use. An empty function means
// pointerIsOver falls back to asking Qt which widget is under the cursor.
skinButton::PointerProbe &pointerProbe()
{
    static skinButton::PointerProbe probe;
    return probe;
}

// While a button shows its hover look, the hover timer fires every 2 ms, and each tick iTimer_Fire
// checks whether the pointer is still over the button.
constexpr int kHoverIntervalMs = 2;

} // namespace

// Both colour pairs start as the system button face and text colours, so hover changes nothing
// until a caller sets BackOver or ForeOver. SetColors derives the colour set before anything is
// drawn.
skinButton::skinButton(QWidget *parent)
    : QWidget(parent)
    , m_BackColor(vb::vbButtonFace)
    , m_BackOver(vb::vbButtonFace)
    , m_ForeColor(vb::vbButtonText)
    , m_ForeOver(vb::vbButtonText)
{
    // The widget paints every pixel from its own image, so Qt is told not to erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse tracking delivers mouseMoveEvent with no button held, which is how the hover state
    // begins.
    setMouseTracking(true);
    // tabStop reads the TabFocus bit of this policy, so focus drawing follows it.
    setFocusPolicy(Qt::StrongFocus);
    SetColors();
}

skinButton::~skinButton() = default;

QString skinButton::standardFontFamily() { return QStringLiteral("DejaVu Sans"); }

// Fields are written directly, not through the setters, so no redraw happens per property.
// SetColors then derives the colour set once. setCaption comes last, so its access key, layout and
// single redraw use the final values.
skinButton *skinButton::standard(QWidget *parent, const QString &name, const QString &caption, double pointSize)
{
    auto *b = new skinButton(parent);
    b->setObjectName(name);
    QFont f(standardFontFamily());
    f.setPointSizeF(pointSize);
    f.setBold(true);
    b->setFont(f);
    b->m_ButtonType = 18;
    b->m_ColorScheme = 2;
    b->m_BackColor = 0xC7C7C7;
    b->m_BackOver = 0;
    b->m_ForeColor = 0;
    b->m_ForeOver = 0xFFFFFF;
    b->m_MaskColor = 0xC0C0C0;
    b->m_UseMaskColor = true;
    b->m_ShowFocusRect = false;
    b->m_CaptionAlign = 21;
    b->m_SpecialEffect = 0;
    b->SetColors();
    b->setCaption(caption);
    return b;
}

// ---- Properties ----

void skinButton::setBackColor(int32_t colour)
{
    // Each colour setter follows the same steps: store the value, rebuild the derived colour set,
    // then force a redraw of the state already drawn.
    m_BackColor = colour;
    SetColors();
    Redraw(m_DrawnState, true);
}

void skinButton::setBackOver(int32_t colour)
{
    m_BackOver = colour;
    SetColors();
    Redraw(m_DrawnState, true);
}

void skinButton::setForeColor(int32_t colour)
{
    m_ForeColor = colour;
    SetColors();
    Redraw(m_DrawnState, true);
}

void skinButton::setForeOver(int32_t colour)
{
    m_ForeOver = colour;
    SetColors();
    Redraw(m_DrawnState, true);
}

void skinButton::setMaskColor(int32_t colour)
{
    m_MaskColor = colour;
    SetColors();
    Redraw(m_DrawnState, true);
}

// Style 11 captures the background under the button before the resize handling runs for the new
// style.
void skinButton::setButtonType(int style)
{
    m_ButtonType = style;
    if (style == 11)
        CaptureBackground();
    resizeHandling();
}

// The order is: the accessible name, then the access key taken from the caption, then the caption
// layout, and finally a redraw in the normal state.
void skinButton::setCaption(const QString &caption)
{
    setAccessibleName(caption);
    m_Caption = caption;
    SetAccessKeys();
    CalcCaptionRect();
    Redraw(StateNormal, true);
}

void skinButton::setCaptionAlign(int align)
{
    // Returns early when the alignment is unchanged, which skips the layout work and the redraw.
    if (align == m_CaptionAlign)
        return;
    m_CaptionAlign = align;
    CalcCaptionRect();
    Redraw(StateNormal, true);
}

void skinButton::setEnabled(bool enabled)
{
    // m_Enabled is stored before QWidget::setEnabled runs. The EnabledChange that follows then
    // finds own equal to m_Enabled and does not redraw a second time.
    m_Enabled = enabled;
    Redraw(StateNormal, true);
    QWidget::setEnabled(enabled);
}

// The font setters go through setFont. Its FontChange event reaches changeEvent, which recomputes
// the caption layout and redraws.
void skinButton::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void skinButton::setFontItalic(bool italic)
{
    QFont f = font();
    f.setItalic(italic);
    setFont(f);
}

void skinButton::setFontUnderline(bool underline)
{
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
}

// The point size is rounded to the nearest whole point. For example, the standard 8.25 gives 8.
int skinButton::FontSize() const { return int(std::nearbyint(font().pointSizeF())); }

void skinButton::setFontSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void skinButton::setFontName(const QString &name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void skinButton::setColorScheme(int scheme)
{
    m_ColorScheme = scheme;
    SetColors();
    Redraw(StateNormal, true);
}

void skinButton::setShowFocusRect(bool show)
{
    m_ShowFocusRect = show;
    Redraw(m_DrawnState, true);
}

void skinButton::setMousePointer(int pointer)
{
    m_MousePointer = pointer;
    applyCursor();
}

void skinButton::setMouseIcon(const QPixmap &icon)
{
    m_MouseIcon = icon;
    applyCursor();
}

void skinButton::setHandPointer(bool hand)
{
    // Turning the hand on switches to pointer 99 with no icon, so applyCursor reaches the hand
    // branch. Turning it off while the pointer is 99 falls back to the arrow (1). Any other
    // pointer is kept.
    m_HandPointer = hand;
    // The hand takes the place of the custom pointer picture.
    m_MouseIcon = QPixmap();
    if (hand)
        m_MousePointer = 99;
    else if (m_MousePointer == 99)
        m_MousePointer = 1;
    applyCursor();
}

void skinButton::applyCursor()
{
    // Pointer codes 1 to 15 index this table directly; for example, 7 gives SizeVerCursor. Code 99
    // selects the icon or the hand. Code 0 and any other value unset the cursor, so the
    // container's cursor shows.
    static const Qt::CursorShape kShapes[] = {
        Qt::ArrowCursor,        // 0 (inherited, not used)
        Qt::ArrowCursor,        // 1 arrow
        Qt::CrossCursor,        // 2 cross
        Qt::IBeamCursor,        // 3 I-beam
        Qt::ArrowCursor,        // 4 icon
        Qt::SizeAllCursor,      // 5 size all
        Qt::SizeBDiagCursor,    // 6 size north-east / south-west
        Qt::SizeVerCursor,      // 7 size north / south
        Qt::SizeFDiagCursor,    // 8 size north-west / south-east
        Qt::SizeHorCursor,      // 9 size west / east
        Qt::UpArrowCursor,      // 10 up arrow
        Qt::WaitCursor,         // 11 hourglass
        Qt::ForbiddenCursor,    // 12 no drop
        Qt::BusyCursor,         // 13 arrow and hourglass
        Qt::WhatsThisCursor,    // 14 arrow and question mark
        Qt::SizeAllCursor,      // 15 size all
    };
    if (m_MousePointer == 99) {
        if (!m_MouseIcon.isNull())
            setCursor(QCursor(m_MouseIcon));
        else if (m_HandPointer)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    } else if (m_MousePointer >= 1 && m_MousePointer <= 15) {
        setCursor(kShapes[m_MousePointer]);
    } else {
        unsetCursor();
    }
}

void skinButton::setSoftBevel(bool soft)
{
    m_SoftBevel = soft;
    SetColors();
    Redraw(m_DrawnState, true);
}

void skinButton::setPicture(const QImage &picture)
{
    // GetPictureSize runs first, so the caption layout that follows sees the new picture's size.
    m_Picture = picture;
    GetPictureSize();
    CalcCaptionRect();
    Redraw(m_DrawnState, true);
}

void skinButton::setPictureOver(const QImage &picture)
{
    m_PictureOver = picture;
    // The hover picture only shows while the pointer is over the button, so there is nothing to
    // redraw otherwise.
    if (m_IsOver)
        Redraw(m_DrawnState, true);
}

void skinButton::setDownPicture(const QImage &picture)
{
    m_DownPicture = picture;
    if (m_DrawnState == StatePressed)
        Redraw(StatePressed, true);
}

void skinButton::setPicturePosition(int position)
{
    m_PicturePosition = position;
    CalcCaptionRect();
    Redraw(m_DrawnState, true);
}

void skinButton::setUseMaskColor(bool use)
{
    m_UseMaskColor = use;
    // Mask, blending and greyscale only change how the picture is drawn, so the redraw is skipped
    // when there is no picture.
    if (!m_Picture.isNull())
        Redraw(m_DrawnState, true);
}

void skinButton::setUseBlending(bool use)
{
    m_UseBlending = use;
    if (!m_Picture.isNull())
        Redraw(m_DrawnState, true);
}

void skinButton::setUseGreyscale(bool use)
{
    m_UseGreyscale = use;
    if (!m_Picture.isNull())
        Redraw(m_DrawnState, true);
}

void skinButton::setSpecialEffect(int effect)
{
    m_SpecialEffect = effect;
    Redraw(m_DrawnState, true);
}

void skinButton::setCheckBoxBehaviour(bool check)
{
    m_CheckBoxBehaviour = check;
    Redraw(m_DrawnState, true);
    // Turning the behaviour off also clears Value, which redraws in the normal state.
    if (!check)
        setValue(false);
}

void skinButton::setValue(bool value)
{
    m_Value = value;
    Redraw(StateNormal, true);
}

void skinButton::setDisplayAsDefault(bool isDefault)
{
    m_DisplayAsDefault = isDefault;
    // While the button has focus, the redraw is not forced.
    if (!isHidden())
        Redraw(m_DrawnState, !m_HasFocus);
}

void skinButton::DisableRefresh() { m_NoDraw = true; }

void skinButton::Refresh()
{
    // Refresh recomputes the captured background (style 11), the colours and the caption layout.
    // It then clears the flag that DisableRefresh set and forces a redraw.
    if (m_ButtonType == 11)
        CaptureBackground();
    SetColors();
    CalcCaptionRect();
    m_NoDraw = false;
    Redraw(m_DrawnState, true);
}

void skinButton::setTextEngine(const platform::TextEngine *engine)
{
    // A null engine restores the standard one, so m_text is never null.
    m_text = engine ? engine : &platform::TextEngine::standard();
    CalcCaptionRect();
    Redraw(m_DrawnState, true);
}

void skinButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        CalcCaptionRect();
        Redraw(StateNormal, true);
    } else if (event->type() == QEvent::EnabledChange) {
        // Enabling or disabling through the plain widget call keeps the stored state in step;
        // a disabled container leaves it as it is.
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        // Example: a plain QWidget::setEnabled(false) sets WA_ForceDisabled, so own is false while
        // m_Enabled is still true; the stored state follows and the button is redrawn. Disabling
        // only the parent leaves the attribute clear, so own stays true.
        if (own != m_Enabled) {
            m_Enabled = own;
            Redraw(StateNormal, true);
        }
    }
}

// ---- Pointer ----

void skinButton::setPointerProbe(PointerProbe probe) { pointerProbe() = std::move(probe); }

bool skinButton::pointerIsOver() const
{
    // A hidden or disabled window is never the window under the pointer.
    if (!isVisible() || !isEnabled())
        return false;
    if (pointerProbe())
        return pointerProbe()(*this);
    // widgetAt returns the topmost widget at the cursor, so a child lying over the button counts
    // as not over it.
    return QApplication::widgetAt(QCursor::pos()) == this;
}

bool skinButton::hoverTimerRunning() const { return m_hoverTimer && m_hoverTimer->isActive(); }

void skinButton::iTimer_Fire()
{
    // Acts only while the hover timer runs and the pointer has left the button. A leave with no
    // hover state therefore does nothing, and MouseOut is emitted once per hover.
    if (!hoverTimerRunning() || pointerIsOver())
        return;
    m_hoverTimer->stop();
    m_IsOver = false;
    Redraw(StateNormal, true);
    emit MouseOut();
}

void skinButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // The next tick would find the pointer gone; look at once.
    iTimer_Fire();
}

// ---- Mouse ----

namespace {

// Holds the arguments in the order the handlers and signals take them.
struct MouseArgs {
    int button;
    int shift;
    float x;
    float y;
};

// Press and release pass the single button that changed, while a move passes every button held.
MouseArgs argsOf(const QMouseEvent *e, Qt::MouseButtons buttons)
{
    return {platform::mouseButtonCode(buttons), platform::shiftState(e->modifiers()), float(e->position().x()),
            float(e->position().y())};
}

} // namespace

void skinButton::pressHandling(int button, int shift, float x, float y)
{
    // The callback gets references to these local copies, so its changes reach the signal and
    // m_LastButton. A handler that sets Button to 0 prevents both the pressed look and the later
    // click.
    if (m_onMouseDown)
        m_onMouseDown(button, shift, x, y);
    emit MouseDown(button, shift, x, y);
    m_LastButton = button;
    if (button == 1)
        Redraw(StatePressed, false);
}

void skinButton::clickHandling()
{
    if (m_LastButton != 1)
        return;
    if (m_CheckBoxBehaviour)
        m_Value = !m_Value;
    Redraw(StateNormal, false);
    emit Click();
}

void skinButton::mousePressEvent(QMouseEvent *event)
{
    MouseArgs a = argsOf(event, event->button());
    pressHandling(a.button, a.shift, a.x, a.y);
}

void skinButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click with any button other than the left is handled as a plain press.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    // The second press of a double click: pressed again, but its release makes no second click.
    m_afterDoubleClick = true;
    // The pressed look is drawn again only when the previous press was the left button; the shift
    // state is passed as 0.
    if (m_LastButton == 1)
        pressHandling(1, 0, float(event->position().x()), float(event->position().y()));
}

void skinButton::mouseReleaseEvent(QMouseEvent *event)
{
    MouseArgs a = argsOf(event, event->button());
    if (m_onMouseUp)
        m_onMouseUp(a.button, a.shift, a.x, a.y);
    emit MouseUp(a.button, a.shift, a.x, a.y);
    // A checkbox button is not redrawn here; clickHandling redraws it after toggling.
    if (a.button == 1 && !m_CheckBoxBehaviour)
        Redraw(StateNormal, false);
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    // A click needs the release over the button's shape.
    const QPoint p = event->position().toPoint();
    // An empty mask means no shape has been set, so the whole rectangle counts as the button.
    if (rect().contains(p) && (mask().isEmpty() || mask().contains(p)))
        clickHandling();
}

void skinButton::mouseMoveEvent(QMouseEvent *event)
{
    MouseArgs a = argsOf(event, event->buttons());
    if (m_onMouseMove)
        m_onMouseMove(a.button, a.shift, a.x, a.y);
    emit MouseMove(a.button, a.shift, a.x, a.y);
    // Hover begins only with no button or the left button held (codes below 2), when the button is
    // not already hovered and the probe confirms the pointer. The timer is created once and owned
    // by the button. Coming back with the left button or Space held redraws the button pressed.
    if (a.button < 2 && !m_IsOver && pointerIsOver()) {
        if (!m_hoverTimer) {
            m_hoverTimer = new QTimer(this);
            m_hoverTimer->setTimerType(Qt::PreciseTimer);
            m_hoverTimer->setInterval(kHoverIntervalMs);
            connect(m_hoverTimer, &QTimer::timeout, this, &skinButton::iTimer_Fire);
        }
        m_hoverTimer->start();
        m_IsOver = true;
        Redraw(a.button == 1 || m_LastKeyDown == 32 ? StatePressed : StateNormal, true);
        emit MouseOver();
    }
}

// ---- Keyboard ----

void skinButton::keyPressEvent(QKeyEvent *event)
{
    int keyCode = platform::virtualKeyCode(event->key());
    int shift = platform::shiftState(event->modifiers());
    if (m_onKeyDown)
        m_onKeyDown(keyCode, shift);
    emit KeyDown(keyCode, shift);
    m_LastKeyDown = keyCode;
    if (keyCode == 32) {
        Redraw(StatePressed, false);
    } else if (keyCode == 39 || keyCode == 40 || keyCode == 37 || keyCode == 38) {
        // Arrows go to the container as Right (right, down) or Left (left, up).
        if (QWidget *parent = parentWidget()) {
            // Right (39) and Down (40) become Key_Right; Left (37) and Up (38) become Key_Left.
            // The key is posted, so the container handles it after this event returns.
            const int key = keyCode >= 39 ? Qt::Key_Right : Qt::Key_Left;
            QCoreApplication::postEvent(parent, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        }
    }
    const QString text = event->text();
    if (!text.isEmpty()) {
        // The first character is converted to an ANSI byte and read as unsigned, so codes above
        // 127 stay positive.
        int keyAscii = uchar(vb::toAnsi(text.left(1)).at(0));
        if (m_onKeyPress)
            m_onKeyPress(keyAscii);
        emit KeyPress(keyAscii);
    }
    event->accept();
}

void skinButton::keyReleaseEvent(QKeyEvent *event)
{
    // Held keys repeat their press only.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    int keyCode = platform::virtualKeyCode(event->key());
    int shift = platform::shiftState(event->modifiers());
    if (m_onKeyUp)
        m_onKeyUp(keyCode, shift);
    emit KeyUp(keyCode, shift);
    // A click needs Space to be both released and the last key pressed. Every key release resets
    // m_LastKeyDown, so pressing Space then another key cancels the click.
    if (m_LastKeyDown == 32 && keyCode == 32) {
        if (m_CheckBoxBehaviour)
            m_Value = !m_Value;
        Redraw(StateNormal, false);
        emit Click();
    }
    m_LastKeyDown = 0;
    event->accept();
}

void skinButton::accessKeyPressed()
{
    if (!isVisible() || !isEnabled())
        return;
    // The key simulates a left press, so clickHandling's button check passes.
    m_LastButton = 1;
    clickHandling();
}

// ---- Focus ----

bool skinButton::tabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }

void skinButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // A button that is not a tab stop never shows the focus state.
    if (!tabStop())
        return;
    m_HasFocus = true;
    Redraw(m_DrawnState, true);
}

void skinButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (!m_HasFocus)
        return;
    m_HasFocus = false;
    // Forgetting the last key and button means a Space or left press started before focus left can
    // no longer finish as a click.
    m_LastKeyDown = 0;
    m_LastButton = 0;
    if (!isHidden())
        Redraw(StateNormal, true);
}
