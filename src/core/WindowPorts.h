#pragma once
// The typed calls windows make into one another: into the main window, the update window, the
// page windows the menus turn to a page, and the selection screenshot window. Each window
// implements its port; callers find the loaded window through the registry and call it here,
// never by a control's name or a method named in a string.

#include <QImage>
#include <QString>
#include <Qt>

class QWidget;

// What other windows and the shared services ask of the main window.
class MainWindowPort {
public:
    // The registry name of the main window.
    static constexpr const char *FormName = "frmMain";

    // The loaded main window, or nullptr; never loads it.
    static MainWindowPort *loaded();
    // The main window, loaded when it is not yet; nullptr (and the failure logged by the
    // registry) when no main window is registered.
    static MainWindowPort *get();
    // For a window that hands over to the main window as it goes: shows the main window once the
    // caller's handler has returned, loading it first when it is not (at start-up that runs its
    // start-up). Nothing happens while the program ends.
    static void ShowWhenIdle();

    virtual ~MainWindowPort() = default;

    // The window itself (shown, hidden, checked for being the loaded one).
    virtual QWidget *form() = 0;

    // Loads a world: checks it, fills the server labels, sets the title and sends the browser to
    // the world's client page. Returns false when the world was refused.
    virtual bool ConnectWorld(int World) = 0;

    // The compact layout of a small screen: the side panels, the high-score panel, the
    // calculator and the clock are hidden and the resolution notice shows; the clock stops.
    virtual void ShowCompactLayout() = 0;
    // Back from the compact layout: the notice hides, the panels show and the clock runs.
    virtual void UndoCompactLayout() = 0;

    // The home button's tooltip from HomeWorld.
    virtual void SetHomeToolTip() = 0;

    // The Java menu's four items (0 to 3, in menu order).
    virtual bool JavaItemChecked(int Index) const = 0;
    // Unticks every Java item and ticks the one of Index (none for -1).
    virtual void CheckJavaItem(int Index) = 0;

    // The main window's low-detail box; setting it runs the box's own handler.
    virtual void SetDetailBox(Qt::CheckState state) = 0;
};

// What the start-up asks of the update window.
class UpdateWindowPort {
public:
    static constexpr const char *FormName = "frmUpdate";

    // The update window, loaded when it is not yet; nullptr (and the failure logged by the
    // registry) when no update window is registered.
    static UpdateWindowPort *get();

    virtual ~UpdateWindowPort() = default;
    virtual QWidget *form() = 0;
    // Readies the window for the newer version `latest` before it is shown.
    virtual void CallUpdate(const QString &latest) = 0;
};

// The combat and maximum-hit calculator: the menu opens it and turns it to a page.
class CombatCalcPort {
public:
    static constexpr const char *FormName = "frmCombatMaxCalc";

    virtual ~CombatCalcPort() = default;
    virtual QWidget *form() = 0;
    virtual void cmdCombat_Click() = 0;
    virtual void cmdMaxHit_Click() = 0;
};

// What the main window's menu asks of the database window: which page to show.
class DatabaseWindowPort {
public:
    static constexpr const char *FormName = "frmDatabase";

    // The database window, loaded when it is not yet; nullptr (and the failure logged by the
    // registry) when no database window is registered.
    static DatabaseWindowPort *get();

    virtual ~DatabaseWindowPort() = default;
    virtual QWidget *form() = 0;
    // The item database, the market prices and the monster database pages.
    virtual void cmdItem_Click() = 0;
    virtual void cmdMarket_Click() = 0;
    virtual void cmdMonster_Click() = 0;
};

// The selection screenshot window: the capture module gives it the frozen screen, the main
// window's Drag Screenshot shows it.
class ScreenshotWindowPort {
public:
    static constexpr const char *FormName = "frmScreenshot";

    // The loaded selection window, or nullptr; never loads it.
    static ScreenshotWindowPort *loaded();
    // The selection window, loaded when it is not yet; nullptr (and the failure logged by the
    // registry) when none is registered.
    static ScreenshotWindowPort *get();

    virtual ~ScreenshotWindowPort() = default;
    virtual QWidget *form() = 0;
    // The picture the window shows (Picture1's).
    virtual QImage Picture() const = 0;
    virtual void SetPicture(const QImage &picture) = 0;
    // Shows the window over the whole screen with the picture, ready for a selection.
    virtual void ShowPicture(const QImage &picBitmap) = 0;
};
