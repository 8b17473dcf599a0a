// The notification-area icon: added at start, removed at the exit; the double-click and the
// pop-up menu with Maximize or Minimize chosen from the window's state; the menu's commands;
// F8; and a desktop without a notification area.

#include "MainWindowFixture.h"
#include "StandInWindows.h"
#include "main_window/frmMain.h"
#include "platform/Forms.h"
#include "platform/TrayIcon.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using Activation = platform::TrayIcon::Activation;

namespace {

// These are indices into mnuSystemTray; the caption check in the first test puts Maximize at 5 and
// Minimize at 6.
constexpr int kMaximize = 5;
constexpr int kMinimize = 6;

struct Tray : MainWindowFixture {
    // Holds every icon the factory has made, in creation order; tray() takes the newest.
    QList<platform::FakeTrayIcon *> trays;
    // The factory reads this when the icon is made, so a test must set it before start().
    bool trayAvailable = true;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Installed before any test opens the window, so the window's icon is a fake whose adds,
        // removes, shown state and tip the tests can activate and inspect.
        platform::setTrayIconFactoryForTests([this](QObject *parent) {
            auto *t = new platform::FakeTrayIcon(parent);
            t->available = trayAvailable;
            trays.append(t);
            return t;
        });
        platform::Forms::registerForm(QStringLiteral("frmCredits"), [] {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("frmCredits"));
            return w;
        });
        platform::Forms::registerForm(QStringLiteral("frmUpdate"), [] { return new StandInUpdateWindow; });
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        platform::Forms::unregisterForm(QStringLiteral("frmCredits"));
        platform::Forms::unregisterForm(QStringLiteral("frmUpdate"));
        platform::setTrayIconFactoryForTests({});
    }
    frmMain *start()
    {
        frmMain *w = open();
        // Maximized so each test starts with the menu offering Minimize.
        w->showMaximized();
        return w;
    }
    // This needs a started window, because QList::last on an empty list is undefined.
    platform::FakeTrayIcon *tray() const { return trays.last(); }
    // The item the tray menu offers: "Maximize" or "Minimize".
    static QString offered(frmMain *w)
    {
        // The visible item decides what is offered; the check fails when both items or neither are
        // visible.
        EXPECT_NE(w->mnuSystemTray[kMaximize]->isVisible(), w->mnuSystemTray[kMinimize]->isVisible()) << "exactly one is shown";
        return w->mnuSystemTray[kMaximize]->isVisible() ? QStringLiteral("Maximize") : QStringLiteral("Minimize");
    }
    // Right-clicks the icon; gives the pop-up menu's default item and closes the menu.
    QString rightClick(frmMain *w)
    {
        tray()->activate(Activation::Context);
        EXPECT_TRUE(w->mnuSystemTrayIcon->isVisible());
        // The default item is read while the menu is open, then the menu is hidden so the next
        // call starts from a closed menu.
        QAction *def = w->mnuSystemTrayIcon->defaultAction();
        w->mnuSystemTrayIcon->hide();
        EXPECT_TRUE(def && def->isVisible());
        return def ? def->text() : QString();
    }
};

} // namespace

TEST_F(Tray, TheIconIsAddedAtStart)
{
    frmMain *w = start();
    ASSERT_EQ(trays.size(), 1);
    EXPECT_EQ(tray()->adds, 1);
    EXPECT_TRUE(tray()->shown);
    EXPECT_EQ(tray()->tip, QStringLiteral("Tavrola Portalable Options"));
    EXPECT_FALSE(tray()->icon.isNull());
    EXPECT_TRUE(w->InTray);
    EXPECT_EQ(offered(w), QStringLiteral("Minimize"));
    // Separators appear as "-" so one list pins the whole layout, indices included.
    const QStringList captions = [&] {
        QStringList c;
        for (QAction *a : w->mnuSystemTray)
            c << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return c;
    }();
    EXPECT_EQ(captions, (QStringList{"Hide This Menu", "-", "Check for Updates", "Credits", "-", "Maximize", "Minimize", "Close"}));
    EXPECT_FALSE(w->menuBar()->actions().contains(w->mnuSystemTrayIcon->menuAction())) << "the tray menu is not in the menu bar";
}

TEST_F(Tray, DoubleClickMinimizesAndMaximizes)
{
    frmMain *w = start();
    tray()->activate(Activation::DoubleClick);
    EXPECT_TRUE(w->isMinimized());
    EXPECT_EQ(offered(w), QStringLiteral("Maximize"));
    tray()->activate(Activation::DoubleClick);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(offered(w), QStringLiteral("Minimize"));
}

TEST_F(Tray, RightClickOffersWhatWouldChangeTheWindow)
{
    frmMain *w = start();
    EXPECT_EQ(rightClick(w), QStringLiteral("Minimize"));
    EXPECT_TRUE(w->isMaximized()) << "opening the menu changes nothing";
    // Calls the handler with Minimize's index directly, which has the same effect as triggering
    // that item.
    w->mnuSystemTray_Click(kMinimize);
    EXPECT_EQ(rightClick(w), QStringLiteral("Maximize"));
    w->mnuSystemTray[kMaximize]->trigger();
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(rightClick(w), QStringLiteral("Minimize"));
}

TEST_F(Tray, OtherActivationsDoNothing)
{
    frmMain *w = start();
    // These three activations must leave the window, the menu and the offered item unchanged.
    for (const Activation a : {Activation::Trigger, Activation::MiddleClick, Activation::Unknown}) {
        tray()->activate(a);
        EXPECT_TRUE(w->isMaximized());
        EXPECT_FALSE(w->mnuSystemTrayIcon->isVisible());
        EXPECT_EQ(offered(w), QStringLiteral("Minimize"));
    }
    w->mnuSystemTray[0]->trigger(); // "Hide This Menu"
    EXPECT_TRUE(w->isMaximized());
    // Hide This Menu opens no window and logs nothing.
    EXPECT_TRUE(platform::Forms::loadedNames() == QStringList{QStringLiteral("frmMain")});
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(Tray, CreditsWhileMinimizedMaximizesFirst)
{
    frmMain *w = start();
    w->mnuSystemTray_Click(kMinimize);
    w->mnuSystemTray[3]->trigger();
    EXPECT_TRUE(w->isMaximized());
    QWidget *credits = platform::Forms::loaded(QStringLiteral("frmCredits"));
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->isVisible());
    // The items stay as they were ...
    EXPECT_EQ(offered(w), QStringLiteral("Maximize"));
    // ... but the menu and the double-click go by the window as it is.
    EXPECT_EQ(rightClick(w), QStringLiteral("Minimize"));
    tray()->activate(Activation::DoubleClick);
    EXPECT_TRUE(w->isMinimized());
}

TEST_F(Tray, MinimizedAndRestoredByOtherMeans)
{
    frmMain *w = start();
    w->showMinimized(); // the title bar's button
    EXPECT_EQ(offered(w), QStringLiteral("Maximize"));
    w->showMaximized(); // the task bar
    // Restoring outside the tray leaves the items as the minimize set them, offering Maximize; the
    // right-click default and the double-click go by the window's real state instead.
    EXPECT_EQ(offered(w), QStringLiteral("Maximize"));
    EXPECT_EQ(rightClick(w), QStringLiteral("Minimize"));
    tray()->activate(Activation::DoubleClick);
    EXPECT_TRUE(w->isMinimized()) << "one double-click minimizes a restored window";
}

TEST_F(Tray, F8MinimizesToTheTray)
{
    frmMain *w = start();
    // Item 4 of the File menu carries F8; triggering it minimizes the window without hiding it.
    EXPECT_EQ(w->mnuFile[4]->text(), QStringLiteral("Minimize to Tray"));
    EXPECT_EQ(w->mnuFile[4]->shortcut(), QKeySequence(Qt::Key_F8));
    w->mnuFile[4]->trigger();
    EXPECT_TRUE(w->isMinimized());
    EXPECT_TRUE(w->isVisible()) << "the window is never hidden";
    EXPECT_EQ(offered(w), QStringLiteral("Maximize"));
}

TEST_F(Tray, CheckForUpdatesOpensTheUpdateWindow)
{
    frmMain *w = start();
    // Index 2 is Check for Updates.
    w->mnuSystemTray[2]->trigger();
    QWidget *update = platform::Forms::loaded(QStringLiteral("frmUpdate"));
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->isVisible());
}

TEST_F(Tray, CloseIsTheExitAndTheExitRemovesTheIcon)
{
    // Turns off the exit question so Close ends the program at once.
    mdlRuneScape::PromptExit = false;
    frmMain *w = start();
    // Index 7 is Close. It runs the exit, counted by endCount(), which removes the icon once and
    // clears InTray.
    w->mnuSystemTray[7]->trigger();
    EXPECT_EQ(endCount(), 1);
    EXPECT_EQ(tray()->removes, 1);
    EXPECT_FALSE(tray()->shown);
    EXPECT_FALSE(w->InTray);
}

TEST_F(Tray, WithoutANotificationAreaTheProgramRunsOn)
{
    // Set before start() so the factory hands out an unavailable icon; the window must still
    // start, minimize and unload without logging an error.
    trayAvailable = false;
    frmMain *w = start();
    EXPECT_FALSE(w->InTray);
    EXPECT_FALSE(tray()->shown);
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
    w->mnuFile[4]->trigger();
    EXPECT_TRUE(w->isMinimized());
    EXPECT_TRUE(w->isVisible());
    // Unloading leaves InTray false, since it never became true here.
    EXPECT_TRUE(w->Form_QueryUnload(false));
    EXPECT_FALSE(w->InTray);
}
