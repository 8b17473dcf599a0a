/*
 * Tests the main window's display helpers: the low-resolution check and its prompt, switching
 * display modes, the home button's tool tip, and StealRS, which finds the game's window among the
 * browser windows below the main window and moves it into the main window. DisplayTest puts in a
 * fake display and a main form whose factory records each new window in `main`, and TearDown
 * removes both. The AppletWindow tests build a fake window tree for each case and put it in, then
 * take it out again.
 */
#include "StandInWindows.h"
#include "TestSandbox.h"
#include "core/AppletWindow.h"
#include "core/Display.h"
#include "core/Settings.h"
#include "platform/DisplayModes.h"
#include "platform/Forms.h"
#include "platform/WindowTree.h"

#include <gtest/gtest.h>

using namespace mdlFunctions;

namespace {
struct DisplayTest : ::testing::Test {
    TestSandbox sb;
    platform::FakeDisplayModes display;
    StandInMainWindow *main = nullptr;
    void SetUp() override
    {
        platform::setDisplayModesForTests(&display);
        // The factory stores every window it creates in `main`, so compact() always reads the
        // window shown last.
        platform::Forms::registerForm(QStringLiteral("frmMain"), [this] { return main = new StandInMainWindow; });
        platform::Forms::get(QStringLiteral("frmMain"))->show();
    }
    void TearDown() override
    {
        // Reset so that a later test cannot reach this fixture's fake display after it is
        // destroyed.
        platform::setDisplayModesForTests(nullptr);
        platform::Forms::unregisterForm(QStringLiteral("frmMain"));
    }
    bool compact() const { return main->compact; }
};
} // namespace

TEST_F(DisplayTest, CheckResolution)
{
    // Only widths below 1024 with prompting on show a box. Yes asks for 1024 x 768, and No makes
    // the window compact. For example, {800, true, No} shows one box, requests no mode and leaves
    // compact() true.
    struct Case { int width; bool prompt; platform::MsgAnswer answer; int boxes; QList<QSize> requested; bool compact; };
    const Case cases[] = {
        {1024, true, platform::MsgAnswer::No, 0, {}, false},
        {1280, true, platform::MsgAnswer::No, 0, {}, false},
        {800, false, platform::MsgAnswer::No, 0, {}, false},
        {800, true, platform::MsgAnswer::Yes, 1, {QSize(1024, 768)}, false},
        {800, true, platform::MsgAnswer::No, 1, {}, true},
    };
    for (const Case &c : cases) {
        // Each case starts from a new main window, so a compact flag set by an earlier case does
        // not carry over.
        platform::Forms::unloadAll();
        platform::Forms::get(QStringLiteral("frmMain"))->show();
        sb.boxes.clear();
        display.requested.clear();
        display.size = QSize(c.width, 600);
        sb.boxes.queue(c.answer);
        CheckResolution(c.prompt);
        EXPECT_EQ(int(sb.boxes.shown().size()), c.boxes) << c.width;
        EXPECT_EQ(display.requested, c.requested) << c.width;
        EXPECT_EQ(compact(), c.compact) << c.width;
        if (c.boxes) {
            EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Screen Resolution"));
            EXPECT_EQ(sb.boxes.shown()[0].icon, platform::MsgIcon::Exclamation);
            EXPECT_TRUE(sb.boxes.shown()[0].text.startsWith(QStringLiteral("It appears you're running a screen resolution smaller than 1024 x 768.\r\n")));
        }
    }
}

TEST_F(DisplayTest, ChangeResSwitchesOnlyToOfferedModes)
{
    // The fake display offers 800 x 600 but not 640 x 480, so the second call is refused and adds
    // no message box and no log line.
    EXPECT_TRUE(ChangeRes(800, 600));
    EXPECT_EQ(display.size, QSize(800, 600));
    EXPECT_FALSE(ChangeRes(640, 480));
    EXPECT_EQ(display.size, QSize(800, 600)) << "a refused mode changes nothing";
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(DisplayTest, HomeButtonToolTip)
{
    struct Case { int home; const char *tip; };
    const Case cases[] = {
        {0, "Load your home world. (No home world set)"},
        {-3, "Load your home world. (No home world set)"},
        {66, "Load your home world. (Your home world is 66)"},
    };
    for (const Case &c : cases) {
        // Zero and negative worlds both count as no home world set.
        mdlRuneScape::HomeWorld = c.home;
        EXPECT_EQ(HomeToolTip(), QString::fromLatin1(c.tip));
    }
}

TEST(AppletWindow, TheSearchTakesTheRightWindow)
{
    TestSandbox sb;
    // Bit flags, so that one case can hold several plug-in windows. The cases show the order in
    // which they win: the Microsoft VM window, then the embedded frame, then SunAwtFrame.
    enum Present { Sun = 1, Embedded = 2, MsVm = 4 };
    struct Case { int present; const char *winner; };
    const Case cases[] = {
        {0, nullptr}, {Sun, "SunAwtFrame"}, {Sun | Embedded, "sun.plugin.viewer.frame.IExplorerEmbeddedFrame"},
        {Sun | Embedded | MsVm, "msawt_comp_class"}, {MsVm, "msawt_comp_class"},
    };
    for (const Case &c : cases) {
        platform::FakeWindowTree tree;
        platform::setWindowTreeForTests(&tree);
        QWidget main;
        auto *switcher = new QWidget(&main);
        const auto m = tree.handleOf(&main);
        const auto a = tree.add(m, QStringLiteral("Shell Embedding"));
        const auto b = tree.add(a, QStringLiteral("Shell DocObject View"));
        const auto ie = tree.add(b, QStringLiteral("Internet Explorer_Server"));
        platform::WindowHandle expected = 0;
        // Both Sun frames hang below one Java plug-in control window, which sits below the browser
        // server window.
        if (c.present & (Sun | Embedded)) {
            const auto j = tree.add(ie, QStringLiteral("Java Plug-in Control Window"));
            if (c.present & Sun) {
                const auto s = tree.add(j, QStringLiteral("SunAwtFrame"));
                expected = s;
            }
            if (c.present & Embedded)
                expected = tree.add(j, QStringLiteral("sun.plugin.viewer.frame.IExplorerEmbeddedFrame"));
        }
        if (c.present & MsVm) {
            const auto host = tree.add(ie, QStringLiteral("microsoft vm for java(tm) host window class"));
            expected = tree.add(host, QStringLiteral("msawt_comp_class"));
        }
        mdlRuneScape::StealRS(&main, switcher);
        // With no candidate window, the tree's log stays empty: nothing is moved.
        if (!c.winner) {
            EXPECT_TRUE(tree.log.isEmpty());
        } else {
            // The chosen window is moved to the main window at (0, 0), and the world switcher
            // keeps the main window as its parent.
            EXPECT_EQ(tree.nodes[expected].className, QString::fromLatin1(c.winner));
            EXPECT_EQ(tree.nodes[expected].parent, m) << c.winner;
            EXPECT_EQ(tree.nodes[expected].position, QPoint(0, 0)) << c.winner;
            EXPECT_EQ(tree.nodes[tree.handleOf(switcher)].parent, m) << "the world switcher stays above the game";
        }
        platform::setWindowTreeForTests(nullptr);
    }
}

TEST(AppletWindow, AMissingBrowserWindowStopsTheSearch)
{
    TestSandbox sb;
    platform::FakeWindowTree tree;
    platform::setWindowTreeForTests(&tree);
    QWidget main;
    // A plug-in window that is not below the browser's windows (another program's) is never taken.
    const auto stray = tree.add(0, QStringLiteral("Internet Explorer_Server"));
    tree.add(tree.add(stray, QStringLiteral("Java Plug-in Control Window")), QStringLiteral("SunAwtFrame"));
    // The chain below the main window stops at its first level, and the full chain hangs from the
    // root, so it is not below the main window.
    tree.add(tree.handleOf(&main), QStringLiteral("Shell Embedding"));
    mdlRuneScape::StealRS(&main, nullptr);
    EXPECT_TRUE(tree.log.isEmpty());
    platform::setWindowTreeForTests(nullptr);
}
