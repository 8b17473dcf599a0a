#pragma once
// The main window: hosts the game's client page in the embedded browser, switches worlds, shows
// the server information, the high-score panel, the item pricer and the merchant calculator
// (panel classes it owns), and is the program's exit (the only place that writes the settings
// store).

#include "core/WindowPorts.h"
#include "platform/TrayIcon.h"
#include "platform/EventHooks.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QVector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTimer;
class HighScorePanel;
class ItemPricer;
class MerchantCalculator;
class ServerInfoPanel;
class skinButton;
namespace platform {
class GameBrowser;
}

class frmMain : public QMainWindow, public MainWindowPort {
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // ---- What other windows ask of the main window (MainWindowPort) ----
    QWidget *form() override { return this; }
    // Loads a world: checks it, fills the server labels, sets the title and sends the browser to
    // the world's client page. Returns false when the world was refused.
    bool ConnectWorld(int World) override;
    void ShowCompactLayout() override;
    void UndoCompactLayout() override;
    void SetHomeToolTip() override;
    bool JavaItemChecked(int Index) const override;
    void CheckJavaItem(int Index) override;
    void SetDetailBox(Qt::CheckState state) override;

    // The exit: asks (when PromptExit is set), saves every setting and ends the program. Returns
    // false when the user chose to stay.
    bool Form_QueryUnload(bool askFirst = true);

    // ---- Controls, by their design names ----
    // The embedded browser; nullptr until the window is first on screen (CreateBrowser).
    platform::GameBrowser *webMain = nullptr;

    // Easy World Switcher sub-window
    QGroupBox *fraWorldSwitcher = nullptr;
    QLineEdit *txtWorld = nullptr;
    skinButton *cmdFreeLeast = nullptr, *cmdFreeMost = nullptr, *cmdMemLeast = nullptr, *cmdMemMost = nullptr;
    skinButton *cmdSwitch = nullptr, *cmdHide = nullptr;

    // Side panel tabs and pages
    skinButton *cmdWorldMenu = nullptr, *cmdItemPricer = nullptr;
    QLabel *imgMenuBorder = nullptr;
    QGroupBox *fraWorldMenu = nullptr;
    QLineEdit *txtWorld2 = nullptr;
    skinButton *cmdSwitch2 = nullptr;
    skinButton *cmdFreeLeast2 = nullptr, *cmdFreeMost2 = nullptr, *cmdMemLeast2 = nullptr, *cmdMemMost2 = nullptr;
    QComboBox *cboFree = nullptr, *cboMembers = nullptr;
    skinButton *cmdHome = nullptr, *cmdSetHome = nullptr;
    QCheckBox *cheDisableWorlds = nullptr, *cheDetail = nullptr;

    // The side panel's second page; the server information below it (its lblWorld holds the
    // loaded world); the merchant calculator beside the high-score panel.
    ItemPricer *itemPricer = nullptr;
    ServerInfoPanel *serverInfo = nullptr;
    MerchantCalculator *calculator = nullptr;

    // High-score panel: its frame and border; the panel's own controls stand in the frame
    QGroupBox *fraHighScores = nullptr;
    QLabel *imgStatsBorder = nullptr;
    HighScorePanel *highScores = nullptr;

    // Clock and notices
    QLabel *Label4 = nullptr, *lblClient = nullptr, *lblResolution = nullptr;
    QTimer *tmrClock = nullptr;

    // ---- Menus (indexed like the design's menu arrays; built from one table, frmMain_Menus.cpp) ----
    QMenu *mnuFileMenu = nullptr, *mnuServersMenu = nullptr, *mnuLinksMenu = nullptr, *mnuUtils = nullptr;
    QVector<QAction *> mnuFile, mnuOptions, mnuInfo, mnuServers, mnuDetail, mnuJava;
    QVector<QAction *> mnuLinks, mnuFileUpload, mnuImageUpload, mnuRuneScapeHelp;
    QVector<QAction *> mnuUtilities, mnuClient, mnuExternal, mnuRuneScape;
    QMenu *mnuFree1 = nullptr, *mnuFree2 = nullptr, *mnuMember1 = nullptr, *mnuMember2 = nullptr;
    QAction *mnuScreenshot = nullptr, *mnuRSNews = nullptr;
    QMenu *mnuSystemTrayIcon = nullptr;
    QVector<QAction *> mnuSystemTray;
    // The menu arrays of the menu table (frmMain_Menus.cpp); Bar holds the bar's own items.
    enum class MenuArray {
        Bar,
        File, Options, Info,
        Servers, Detail, Java, Free1, Free2, Member1, Member2,
        Links, FileUpload, ImageUpload, RuneScapeHelp,
        Utilities, Client, External, RuneScape,
        SystemTray, // the notification-area icon's pop-up menu, outside the bar
        None,
    };

    // The last "Take Screenshot" picture, before it is saved.
    QImage picScreenshot;

    // The texts of the Information menu's two boxes; the hot keys come from the menu table.
    static QString HotkeyListText();
    static QString SupportText();

    // Display sizes saved by "RuneScape Mode".
    int SavedWidth = 0;
    int SavedHeight = 0;

    // The sixteen controls that start a world switch, in the order they are switched.
    QList<QWidget *> worldControls() const;

    // Creates the embedded browser (once) and sends it the pages asked for before it existed, in
    // the order they were asked for. Runs by itself right after the window's first exposure, so
    // the window is on screen before the browser starts.
    void CreateBrowser();

public slots:
    void Form_Load();

    // World switching
    void cmdSwitch_Click();
    void cmdSwitch2_Click();
    void cmdHide_Click();
    void leastMost_Click(skinButton *button, const char *code, bool fromSwitcher);
    void txtWorld_Change();
    void txtWorld2_Change();
    void cheDetail_Click();
    void cheDisableWorlds_Click();
    void mnuDetail_Click(int Index);
    void mnuJava_Click(int Index);
    void mnuServers_Click(int Index);

    // Menu commands: one handler per menu array, with the item's index (frmMain_Menus.cpp;
    // mnuFile_Click's display modes in frmMain_Browser.cpp)
    void mnuFile_Click(int Index);
    void mnuOptions_Click(int Index);
    void mnuInfo_Click(int Index);
    void mnuLinks_Click(int Index);
    void mnuFileUpload_Click(int Index);
    void mnuImageUpload_Click(int Index);
    void mnuRuneScapeHelp_Click(int Index);
    void mnuClient_Click(int Index);
    void mnuExternal_Click(int Index);
    void mnuRuneScape_Click(int Index);
    void mnuUtilities_Click(int Index);
    // "Take Screenshot": the game area (RSScreenOnly) or the whole screen, saved at once
    // (frmMain_Screenshot.cpp).
    void mnuScreenshot_Click();

    // Browser and display modes
    void lblResolution_DblClick();

    // News and clock
    void mnuRSNews_Click();
    void tmrClock_Timer();

    // Side-panel tabs
    void cmdWorldMenu_Click();
    void cmdItemPricer_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Built once by the constructor (frmMain_Layout.cpp; the menus in frmMain_Menus.cpp).
    void buildControls();
    void buildMenus();
    // Runs the command the menu table gives an item; a handler runs it in its procedure.
    void runMenuCommand(MenuArray array, int Index);
    void runMenuHandler(const char *procName, MenuArray array, int Index);
    // The controls the compact layout hides.
    QList<QWidget *> compactLayoutControls() const;

    void LoadSettings();
    void SaveSettings();
    void ShowNews(bool show);
    void EnableWorldControls();
    void DisableWorldControls();
    void setDetail(int Index, bool touchBox);
    void switchFromBox(QLineEdit *box, bool hideSwitcher);

    // Sends the browser to a page; before the browser exists the page waits for it.
    void navigateGame(const QUrl &address);
    QList<QUrl> m_pagesForBrowser;
    bool m_waitingForScreen = false;

    // Browser events
    bool webMain_BeforeNavigate2(const QUrl &address);
    void webMain_ProgressChange();
    void Form_Resize();
    // "Show RuneScape Only": the client area is the menu bar (as high as the layout makes it at
    // that width) and the game's part of the window below it.
    QSize gameOnlySize() const;

    // True while this window is still the loaded main window (checked after serving the event loop).
    bool stillLoaded() const;

    bool m_exiting = false;
    // Hooks whose handlers are this window's own; they end when its destructor runs.
    platform::EventHooks m_hooks;

    // ==== World lists, world menus and home world (frmMain_WorldLists.cpp) ====
public:
    // Each world item of the four world sub-menus carries its world number as its data.
    void cboFree_Click(int index);
    void cboMembers_Click(int index);
    void mnuFree1_Click(int Index);
    void mnuFree2_Click(int Index);
    void mnuMember1_Click(int Index);
    void mnuMember2_Click(int Index);
    void cmdHome_Click();
    void cmdHome_MouseMove();
    void cmdSetHome_Click();
    void cmdSetHome_MouseOut();
    void fraWorldMenu_MouseMove();
private:
    void connectWorldLists();
    void AutoMenu();
    void addWorldItem(QMenu *menu, int world, void (frmMain::*handler)(int));
    void pickFromList(QComboBox *list, int index, const QString &caption);


    // ==== Notification-area icon (frmMain_Tray.cpp) ====
public:
    // The icon; created by ShowProgramInTray.
    platform::TrayIcon *picIcon = nullptr;
    // True while the icon is shown in the notification area.
    bool InTray = false;

    // The tray menu's items by index; also File > "Minimize to Tray" (6) and the double-click.
    void mnuSystemTray_Click(int Index);
    // What the user did with the icon: a double-click maximizes or minimizes the window, a right
    // click pops up the tray menu; anything else does nothing.
    void picIcon_Activated(platform::TrayIcon::Activation reason);
private:
    void connectTrayMenu();
    // Shows the one of "Maximize" and "Minimize" that would change the window's state now.
    void syncTrayItems();
    void SetWindowState(bool maximized);
    void ShowProgramInTray();
    void DeleteIcon();
};
