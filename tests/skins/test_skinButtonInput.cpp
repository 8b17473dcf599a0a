// Input sequences against the button's events, Value and drawn state.

#include "ButtonHarness.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records the button's events in order, with Value as it stands inside Click.
class EventLog {
public:
    // Click's handler reads Value() while the signal is being emitted. So a latch that flips
    // before Click shows value=1 in the log.
    explicit EventLog(skinButton *b)
    {
        QObject::connect(b, &skinButton::Click, [this, b] { lines << QStringLiteral("Click value=%1").arg(b->Value()); });
        QObject::connect(b, &skinButton::MouseDown, [this](int button, int, float, float) { lines << QStringLiteral("MouseDown %1").arg(button); });
        QObject::connect(b, &skinButton::MouseUp, [this](int button, int, float, float) { lines << QStringLiteral("MouseUp %1").arg(button); });
        QObject::connect(b, &skinButton::MouseOver, [this] { lines << QStringLiteral("MouseOver"); });
        QObject::connect(b, &skinButton::MouseOut, [this] { lines << QStringLiteral("MouseOut"); });
    }
    QStringList lines;
};

// Press and double click carry the button as held; a release carries none. The default point (10,
// 10) lies inside the button.
void sendMouse(skinButton *b, QEvent::Type type, Qt::MouseButton button, QPoint at = QPoint(10, 10))
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, b->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &e);
}

// Only Space carries text, a single blank; other keys send none.
void sendKey(skinButton *b, QEvent::Type type, int key, bool autoRepeat = false)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent e(type, key, Qt::NoModifier, text, autoRepeat);
    QCoreApplication::sendEvent(b, &e);
}

// The press draws the pressed look at once. On release, Click sees Value already flipped to 1, and
// the latch keeps the button pressed. A second click flips it back and draws it normal.
TEST(SkinButtonInput, LeftClickOnALatchingButtonFlipsValueBeforeClickAndStaysPressed)
{
    ButtonHarness h;
    h.button->setCheckBoxBehaviour(true);
    EventLog log(h.button);
    sendMouse(h.button, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(h.button->DrawnState(), skinButton::StatePressed);
    sendMouse(h.button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(log.lines, QStringList({"MouseDown 1", "MouseUp 1", "Click value=1"}));
    EXPECT_EQ(h.button->DrawnState(), skinButton::StatePressed);

    sendMouse(h.button, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(h.button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(h.button->Value());
    EXPECT_EQ(h.button->DrawnState(), skinButton::StateNormal);
}

// The log numbers buttons 1 for left and 2 for right. A right press gives neither the pressed look
// nor a Click.
TEST(SkinButtonInput, RightClickRaisesNoClick)
{
    ButtonHarness h;
    EventLog log(h.button);
    sendMouse(h.button, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(h.button->DrawnState(), skinButton::StateNormal);
    sendMouse(h.button, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(log.lines, QStringList({"MouseDown 2", "MouseUp 2"}));
}

// The release at (200, 10) is outside the button, so MouseUp is still raised but no Click follows
// and the pressed look is dropped.
TEST(SkinButtonInput, ReleaseOutsideTheButtonRaisesMouseUpButNoClick)
{
    ButtonHarness h;
    EventLog log(h.button);
    sendMouse(h.button, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(h.button, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(200, 10));
    EXPECT_EQ(log.lines, QStringList({"MouseDown 1", "MouseUp 1"}));
    EXPECT_EQ(h.button->DrawnState(), skinButton::StateNormal);
}

// The double-click event counts as a press and raises MouseDown, but its release gives no Click
// and no second flip, so Value stays true.
TEST(SkinButtonInput, DoubleClickGivesOneClickAndFlipsALatchOnce)
{
    ButtonHarness h;
    h.button->setCheckBoxBehaviour(true);
    EventLog log(h.button);
    // The toolkit's order: press, release, double click (the second press), release.
    sendMouse(h.button, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(h.button, QEvent::MouseButtonRelease, Qt::LeftButton);
    sendMouse(h.button, QEvent::MouseButtonDblClick, Qt::LeftButton);
    sendMouse(h.button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(log.lines, QStringList({"MouseDown 1", "MouseUp 1", "Click value=1", "MouseDown 1", "MouseUp 1"}));
    EXPECT_TRUE(h.button->Value());

    // The next single click counts again.
    sendMouse(h.button, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(h.button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(h.button->Value());
}

// keys is the sequence of events sent, clicks is the Click count expected, and drawnState is
// compared directly with DrawnState().
struct KeyCase {
    const char *name;
    std::vector<std::pair<QEvent::Type, int>> keys;
    int clicks;
    int drawnState;
};

// A Space press followed by another key keeps its pressed look: only a Space release after a
// Space press draws the button normal again.
class SpaceKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SpaceKeyTable, ClicksOnlyForASpacePressAndItsRelease)
{
    ButtonHarness h;
    QSignalSpy clicks(h.button, &skinButton::Click);
    for (const auto &[type, key] : GetParam().keys)
        sendKey(h.button, type, key);
    EXPECT_EQ(clicks.count(), GetParam().clicks) << GetParam().name;
    EXPECT_EQ(h.button->DrawnState(), GetParam().drawnState) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpaceKeyTable,
    ::testing::Values(
        KeyCase{"space down and up", {{QEvent::KeyPress, Qt::Key_Space}, {QEvent::KeyRelease, Qt::Key_Space}}, 1, 0},
        KeyCase{"release without a press", {{QEvent::KeyRelease, Qt::Key_Space}}, 0, 0},
        KeyCase{"another key in between",
                {{QEvent::KeyPress, Qt::Key_Space}, {QEvent::KeyPress, Qt::Key_A}, {QEvent::KeyRelease, Qt::Key_Space}},
                0, 2},
        KeyCase{"another key's release in between",
                {{QEvent::KeyPress, Qt::Key_Space}, {QEvent::KeyRelease, Qt::Key_A}, {QEvent::KeyRelease, Qt::Key_Space}},
                0, 2}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

// The auto-repeated release and press pairs give no Click; only the final release without
// auto-repeat clicks, once.
TEST(SkinButtonInput, SpaceShowsThePressedLookAndHeldSpaceClicksOnce)
{
    ButtonHarness h;
    QSignalSpy clicks(h.button, &skinButton::Click);
    sendKey(h.button, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(h.button->DrawnState(), skinButton::StatePressed);
    // Auto-repeat arrives as release and press pairs.
    sendKey(h.button, QEvent::KeyRelease, Qt::Key_Space, true);
    sendKey(h.button, QEvent::KeyPress, Qt::Key_Space, true);
    EXPECT_EQ(clicks.count(), 0);
    sendKey(h.button, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
}

// The handler receives the key code by reference. Setting Space (32) to 0 cancels both the pressed
// look and the Click. KeyDown is raised after the handler and carries its 0.
TEST(SkinButtonInput, KeyDownHandlerThatZeroesTheKeyCodeSuppressesThePressAndTheClick)
{
    ButtonHarness h;
    QSignalSpy clicks(h.button, &skinButton::Click);
    QSignalSpy keyDowns(h.button, &skinButton::KeyDown);
    h.button->onKeyDown([](int &keyCode, int &) {
        if (keyCode == 32)
            keyCode = 0;
    });
    sendKey(h.button, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(h.button->DrawnState(), skinButton::StateNormal);
    sendKey(h.button, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 0);
    ASSERT_EQ(keyDowns.count(), 1);
    EXPECT_EQ(keyDowns.at(0).at(0).toInt(), 0) << "the signal carries the handler's key code";
}

// The handler turns the left press into button 2. The button then behaves as for a right press, so
// the left release that follows gives no Click.
TEST(SkinButtonInput, MouseDownHandlerCanTurnALeftPressIntoAnotherButton)
{
    ButtonHarness h;
    QSignalSpy clicks(h.button, &skinButton::Click);
    h.button->onMouseDown([](int &button, int &, float &, float &) { button = 2; });
    sendMouse(h.button, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(h.button->DrawnState(), skinButton::StateNormal);
    sendMouse(h.button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
}

// Records the key presses that reach the window.
class KeyRecorder : public QObject {
public:
    // Returning false lets every key event go on to the window's normal handling.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
    QList<int> keys;
};

// Down arrives at the window as Right and Up as Left. The keys are posted, so they reach the
// window only after processEvents(), and the button is never drawn pressed.
TEST(SkinButtonInput, ArrowsReachTheContainerAsRightOrLeft)
{
    ButtonHarness h;
    KeyRecorder recorder;
    h.window.installEventFilter(&recorder);
    for (int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        sendKey(h.button, QEvent::KeyPress, key);
        sendKey(h.button, QEvent::KeyRelease, key);
    }
    EXPECT_TRUE(recorder.keys.isEmpty()) << "the keys are posted, not sent";
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.keys, QList<int>({Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}));
    EXPECT_EQ(h.button->DrawnState(), skinButton::StateNormal);
}

// With the right button held, no hover starts. Two plain moves raise one MouseOver and start the
// timer. A tick while the pointer is still over raises nothing. unhover() raises MouseOut and
// stops the timer. Coming back with the left button held draws the button pressed.
TEST(SkinButtonInput, HoverStartsOnceWithNoneOrTheLeftButtonAndEndsOnTheTick)
{
    ButtonHarness h;
    EventLog log(h.button);
    h.pointerOver = true;
    h.move(Qt::RightButton);
    EXPECT_FALSE(h.button->IsOver()) << "no hover with the right button held";
    h.move();
    h.move();
    EXPECT_TRUE(h.button->IsOver());
    EXPECT_TRUE(h.button->hoverTimerRunning());
    EXPECT_EQ(h.button->DrawnState(), skinButton::StateNormal);

    h.button->iTimer_Fire(); // pointer still over: nothing
    EXPECT_EQ(log.lines, QStringList({"MouseOver"}));
    h.unhover();
    EXPECT_EQ(log.lines, QStringList({"MouseOver", "MouseOut"}));
    EXPECT_FALSE(h.button->IsOver());
    EXPECT_FALSE(h.button->hoverTimerRunning());

    h.pointerOver = true;
    h.move(Qt::LeftButton);
    EXPECT_EQ(h.button->DrawnState(), skinButton::StatePressed) << "coming back with the left button held";
}

// A tick ends the hover and raises MouseOut once the button is disabled or hidden, so the second
// hover brings the MouseOut count to 2.
TEST(SkinButtonInput, HoverEndsWhenTheButtonIsDisabledOrHidden)
{
    ButtonHarness h;
    EventLog log(h.button);
    h.hover();
    h.button->setEnabled(false);
    h.button->iTimer_Fire();
    EXPECT_EQ(log.lines, QStringList({"MouseOver", "MouseOut"}));

    h.button->setEnabled(true);
    h.hover();
    h.button->hide();
    h.button->iTimer_Fire();
    EXPECT_EQ(log.lines.count(QStringLiteral("MouseOut")), 2);
}

// The timer is left to run on its own; within 1000 ms it must notice the pointer has gone and
// stop.
TEST(SkinButtonInput, HoverTimerTicksOnItsOwn)
{
    ButtonHarness h;
    QSignalSpy outs(h.button, &skinButton::MouseOut);
    h.hover();
    h.pointerOver = false;
    EXPECT_TRUE(outs.wait(1000));
    EXPECT_FALSE(h.button->hoverTimerRunning());
}

// Without CheckBoxBehaviour, Value is stored but drawn normal. Turning the behaviour on draws it
// pressed, and turning it off clears Value. None of this raises an event.
TEST(SkinButtonInput, ValueLatchesOnlyWithCheckBoxBehaviourAndRaisesNoEvent)
{
    ButtonHarness h;
    EventLog log(h.button);
    h.button->setValue(true);
    EXPECT_TRUE(h.button->Value());
    EXPECT_EQ(h.button->DrawnState(), skinButton::StateNormal);
    h.button->setCheckBoxBehaviour(true);
    EXPECT_EQ(h.button->DrawnState(), skinButton::StatePressed);
    h.button->setCheckBoxBehaviour(false);
    EXPECT_FALSE(h.button->Value());
    EXPECT_EQ(h.button->DrawnState(), skinButton::StateNormal);
    EXPECT_TRUE(log.lines.isEmpty());
}

// redrawCount() stays unchanged through four property changes while refresh is disabled, then
// Refresh() adds exactly one.
TEST(SkinButtonInput, DisableRefreshHoldsEveryDrawUntilRefreshDrawsOnce)
{
    ButtonHarness h;
    const int before = h.button->redrawCount();
    h.button->DisableRefresh();
    h.button->setCaption(QStringLiteral("Go"));
    h.button->setBackColor(0x336699);
    h.button->setButtonType(3);
    h.button->setValue(true);
    EXPECT_EQ(h.button->redrawCount(), before);
    h.button->Refresh();
    EXPECT_EQ(h.button->redrawCount(), before + 1);
}

TEST(SkinButtonInput, UnchangedStateAndCaptionSkipTheUnforcedRedraw)
{
    ButtonHarness h;
    // The right press leaves the button drawn normal, so the left release asks for the same state
    // and no redraw follows.
    sendMouse(h.button, QEvent::MouseButtonPress, Qt::RightButton);
    const int before = h.button->redrawCount();
    sendMouse(h.button, QEvent::MouseButtonRelease, Qt::LeftButton); // normal, unforced, unchanged
    EXPECT_EQ(h.button->redrawCount(), before);
}

// Disabling the window leaves the stored Enabled() true. Calling QWidget::setEnabled through a
// base pointer on the button itself does clear it.
TEST(SkinButtonInput, StoredEnabledFollowsThePlainWidgetCallButNotAContainer)
{
    ButtonHarness h;
    h.window.setEnabled(false);
    EXPECT_TRUE(h.button->Enabled()) << "inside a disabled container the button still looks enabled";
    h.window.setEnabled(true);
    static_cast<QWidget *>(h.button)->setEnabled(false);
    EXPECT_FALSE(h.button->Enabled());
}

TEST(SkinButtonInput, AccessKeyClicksTheButton)
{
    ButtonHarness h(75, 23, QStringLiteral("&Lookup"));
    EXPECT_EQ(h.button->accessKey(), QChar('L'));
    QSignalSpy clicks(h.button, &skinButton::Click);
    h.window.activateWindow();
    // Alt+L reaches the access key only in an active window, so the test waits up to 30 seconds
    // for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window, 30000));
    QTest::keyClick(&h.window, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    h.button->setEnabled(false);
    QTest::keyClick(&h.window, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1) << "a disabled button ignores its access key";
}

} // namespace
