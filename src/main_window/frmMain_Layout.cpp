// The main window's controls and menus, laid out in pixels (the design's twips divided by 15).
// The game area (765 x 503) sits at the client area's top-left corner; the side panel is to its
// right, the high-score panel and the calculator below it. The panel classes build their own
// controls inside their frames; this file places the frames.

#include "main_window/frmMain.h"

#include "panels/HighScorePanel.h"
#include "panels/ItemPricer.h"
#include "panels/MerchantCalculator.h"
#include "panels/ServerInfoPanel.h"
#include "platform/GameBrowser.h"
#include "skins/ControlKind.h"
#include "skins/Controls.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>

namespace {

QAction *addItem(QMenu *menu, QVector<QAction *> &array, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    array.append(a);
    return a;
}

} // namespace

void frmMain::buildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(client);

    webMain = platform::createGameBrowser(client);
    webMain->widget()->setObjectName(QStringLiteral("webMain"));
    skins::setControlKind(webMain->widget(), skins::kind::webbrowser);
    webMain->widget()->setGeometry(-2, -2, 770, 506);

    // ---- Side panel ----
    imgMenuBorder = skins::image(client, QStringLiteral("imgMenuBorder"), QRect(768, 0, 256, 506));
    cmdWorldMenu = skins::button(client, QStringLiteral("cmdWorldMenu"), QStringLiteral("World Menu"), QRect(772, 4, 122, 22),
                                 QStringLiteral("Switch to the World Switching Menu."));
    cmdWorldMenu->setCheckBoxBehaviour(true);
    cmdItemPricer = skins::button(client, QStringLiteral("cmdItemPricer"), QStringLiteral("Item Pricer"), QRect(898, 4, 122, 22),
                                  QStringLiteral("Switch to the Item Pricer."));
    cmdItemPricer->setCheckBoxBehaviour(true);

    fraWorldMenu = skins::frame(client, QStringLiteral("fraWorldMenu"), QStringLiteral("World Menu"), QRect(772, 30, 248, 250));
    fraWorldMenu->hide();
    txtWorld2 = skins::textBox(fraWorldMenu, QStringLiteral("txtWorld2"), 3, QRect(8, 22, 60, 20), QStringLiteral("Enter a world number to load."));
    cmdSwitch2 = skins::button(fraWorldMenu, QStringLiteral("cmdSwitch2"), QStringLiteral("Switch"), QRect(72, 22, 60, 20),
                               QStringLiteral("Load the above world."));
    skins::label(fraWorldMenu, QString(), QStringLiteral("Free"), QRect(8, 50, 112, 14));
    skins::label(fraWorldMenu, QString(), QStringLiteral("Members"), QRect(128, 50, 112, 14));
    cmdFreeLeast2 = skins::button(fraWorldMenu, QStringLiteral("cmdFreeLeast2"), QStringLiteral("Least Full"), QRect(8, 66, 112, 20));
    cmdFreeMost2 = skins::button(fraWorldMenu, QStringLiteral("cmdFreeMost2"), QStringLiteral("Most Full"), QRect(8, 88, 112, 20));
    cmdMemLeast2 = skins::button(fraWorldMenu, QStringLiteral("cmdMemLeast2"), QStringLiteral("Least Full"), QRect(128, 66, 112, 20));
    cmdMemMost2 = skins::button(fraWorldMenu, QStringLiteral("cmdMemMost2"), QStringLiteral("Most Full"), QRect(128, 88, 112, 20));
    cboFree = skins::comboBox(fraWorldMenu, QStringLiteral("cboFree"), {}, QRect(8, 116, 112, 22),
                              QStringLiteral("A list of all the available free worlds."));
    cboFree->setEditable(true);
    cboMembers = skins::comboBox(fraWorldMenu, QStringLiteral("cboMembers"), {}, QRect(128, 116, 112, 22),
                                 QStringLiteral("A list of all the available members worlds."));
    cboMembers->setEditable(true);
    cmdHome = skins::button(fraWorldMenu, QStringLiteral("cmdHome"), QString(), QRect(8, 148, 40, 30));
    cmdHome->setPicture(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(16, 16).toImage());
    cmdSetHome = skins::button(fraWorldMenu, QStringLiteral("cmdSetHome"), QStringLiteral("S"), QRect(8, 178, 40, 16),
                               QStringLiteral("Set your current world as your home world."));
    cmdSetHome->hide();
    cheDisableWorlds = skins::checkBox(fraWorldMenu, QStringLiteral("cheDisableWorlds"), QStringLiteral("Disable World Menu"), QRect(60, 150, 180, 20),
                                       QStringLiteral("Tick this box to disable all the world switching controls."));
    cheDetail = skins::checkBox(fraWorldMenu, QStringLiteral("cheDetail"), QStringLiteral("High Detail"), QRect(60, 174, 180, 20),
                                QStringLiteral("Tick this box to use high detail when loading worlds."));

    // The panels stop their long operations once this window is unloaded.
    const auto loaded = [this] { return stillLoaded(); };
    itemPricer = new ItemPricer(client, QRect(772, 30, 248, 250), loaded);

    // ---- Server information ----
    serverInfo = new ServerInfoPanel(client, QRect(772, 284, 248, 186), loaded);

    // ---- Clock ----
    Label4 = skins::label(client, QStringLiteral("Label4"), QStringLiteral("Client Duration:"), QRect(776, 478, 100, 16));
    lblClient = skins::label(client, QStringLiteral("lblClient"), QStringLiteral("00:00:00"), QRect(880, 478, 90, 16));

    // ---- High-score panel ----
    imgStatsBorder = skins::image(client, QStringLiteral("imgStatsBorder"), {0, 506, 560, 216});
    fraHighScores = skins::frame(client, QStringLiteral("fraHighScores"), QStringLiteral("High Scores"), {4, 508, 552, 210});
    HighScorePanel::Options highScoreOptions;
    highScoreOptions.hostName = objectName();
    highScoreOptions.hostLoaded = [this] { return stillLoaded(); };
    highScoreOptions.origin = {0, 10}; // below the frame's caption
    highScoreOptions.nameBoxTip = QStringLiteral("Enter a username to look up.");
    highScoreOptions.focusNameBoxAfterLookup = true;
    highScoreOptions.detailLabelsClearDetail = true;
    highScores = new HighScorePanel(fraHighScores, std::move(highScoreOptions));

    // ---- Merchant calculator ----
    calculator = new MerchantCalculator(client, QRect(564, 508, 200, 210));

    // ---- Easy World Switcher, above the game area ----
    fraWorldSwitcher = skins::frame(client, QStringLiteral("fraWorldSwitcher"), QStringLiteral("Easy World Switcher"), QRect(248, 150, 272, 150));
    fraWorldSwitcher->hide();
    auto *hint = skins::label(fraWorldSwitcher, QString(),
                              QStringLiteral("Choose a world between 1 and 159.    Keep in mind that not all worlds may be online."), QRect(8, 18, 256, 30));
    hint->setWordWrap(true);
    txtWorld = skins::textBox(fraWorldSwitcher, QStringLiteral("txtWorld"), 3, QRect(8, 52, 60, 20), QStringLiteral("Enter a world number to load."));
    cmdSwitch = skins::button(fraWorldSwitcher, QStringLiteral("cmdSwitch"), QStringLiteral("Switch"), QRect(72, 52, 60, 20),
                              QStringLiteral("Load the above world."));
    cmdHide = skins::button(fraWorldSwitcher, QStringLiteral("cmdHide"), QStringLiteral("Hide"), QRect(200, 52, 64, 20),
                            QStringLiteral("Close this sub-window."));
    skins::label(fraWorldSwitcher, QString(), QStringLiteral("Free"), QRect(8, 78, 124, 14));
    skins::label(fraWorldSwitcher, QString(), QStringLiteral("Members"), QRect(140, 78, 124, 14));
    cmdFreeLeast = skins::button(fraWorldSwitcher, QStringLiteral("cmdFreeLeast"), QStringLiteral("Least Full"), QRect(8, 94, 124, 20));
    cmdFreeMost = skins::button(fraWorldSwitcher, QStringLiteral("cmdFreeMost"), QStringLiteral("Most Full"), QRect(8, 118, 124, 20));
    cmdMemLeast = skins::button(fraWorldSwitcher, QStringLiteral("cmdMemLeast"), QStringLiteral("Least Full"), QRect(140, 94, 124, 20));
    cmdMemMost = skins::button(fraWorldSwitcher, QStringLiteral("cmdMemMost"), QStringLiteral("Most Full"), QRect(140, 118, 124, 20));

    lblResolution = skins::label(client, QStringLiteral("lblResolution"),
                                 QStringLiteral("To change your screen resolution to 1024 x 768, double click this label."), QRect(8, 8, 560, 20));
    lblResolution->hide();

    tmrClock = new QTimer(this);
    tmrClock->setObjectName(QStringLiteral("tmrClock"));
    tmrClock->setInterval(1000);
}

void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();

    mnuFileMenu = bar->addMenu(QStringLiteral("&File"));
    QMenu *options = new QMenu(QStringLiteral("Options"), this);
    addItem(options, mnuOptions, QStringLiteral("Check for Updates"));
    addItem(options, mnuOptions, QStringLiteral("News Login (Staff)"));
    addItem(options, mnuOptions, QStringLiteral("Theme Selection"));
    addItem(options, mnuOptions, QStringLiteral("-"));
    addItem(options, mnuOptions, QStringLiteral("Settings"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    QMenu *info = new QMenu(QStringLiteral("Information"), this);
    addItem(info, mnuInfo, QStringLiteral("Credits"), QKeySequence(Qt::CTRL | Qt::Key_F1));
    addItem(info, mnuInfo, QStringLiteral("Error Log"));
    addItem(info, mnuInfo, QStringLiteral("Hotkey List"));
    addItem(info, mnuInfo, QStringLiteral("Support Tavrola"));
    mnuFile.append(mnuFileMenu->addMenu(options));
    mnuFile.append(mnuFileMenu->addMenu(info));
    addItem(mnuFileMenu, mnuFile, QStringLiteral("-"));
    addItem(mnuFileMenu, mnuFile, QStringLiteral("News Page"));
    addItem(mnuFileMenu, mnuFile, QStringLiteral("Minimize to Tray"), QKeySequence(Qt::Key_F8));
    addItem(mnuFileMenu, mnuFile, QStringLiteral("RuneScape Mode"))->setCheckable(true);
    addItem(mnuFileMenu, mnuFile, QStringLiteral("Show RuneScape Only"))->setCheckable(true);
    addItem(mnuFileMenu, mnuFile, QStringLiteral("-"));
    addItem(mnuFileMenu, mnuFile, QStringLiteral("Close"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnuServersMenu = bar->addMenu(QStringLiteral("&Servers"));
    QMenu *detail = new QMenu(QStringLiteral("Select Detail"), this);
    addItem(detail, mnuDetail, QStringLiteral("Low Detail"))->setCheckable(true);
    addItem(detail, mnuDetail, QStringLiteral("High Detail"))->setCheckable(true);
    QMenu *java = new QMenu(QStringLiteral("Select Java"), this);
    for (const char *caption : {"Signed Applet Using Default Java", "Signed Applet Using SUN Java", "Signed Applet Using Microsoft Java",
                                "Unsigned Applet Using Default Java"}) {
        // One name for the control array, as the design names it.
        QAction *item = addItem(java, mnuJava, QString::fromLatin1(caption));
        item->setObjectName(QStringLiteral("mnuJava"));
        item->setCheckable(true);
    }
    mnuServers.append(mnuServersMenu->addMenu(detail));
    mnuServers.append(mnuServersMenu->addMenu(java));
    addItem(mnuServersMenu, mnuServers, QStringLiteral("-"));
    mnuFree1 = new QMenu(QStringLiteral("Free Worlds (1 - 62)"), this);
    mnuFree2 = new QMenu(QStringLiteral("Free Worlds (63 - 142)"), this);
    mnuMember1 = new QMenu(QStringLiteral("Member Worlds (2 - 76)"), this);
    mnuMember2 = new QMenu(QStringLiteral("Member Worlds (77 - 144)"), this);
    for (QMenu *m : {mnuFree1, mnuFree2, mnuMember1, mnuMember2})
        mnuServers.append(mnuServersMenu->addMenu(m));
    addItem(mnuServersMenu, mnuServers, QStringLiteral("-"));
    addItem(mnuServersMenu, mnuServers, QStringLiteral("Easy World Switcher"), QKeySequence(Qt::CTRL | Qt::Key_F3));
    addItem(mnuServersMenu, mnuServers, QStringLiteral("Server Status"), QKeySequence(Qt::CTRL | Qt::Key_F4));

    mnuLinksMenu = bar->addMenu(QStringLiteral("&Links"));
    addItem(mnuLinksMenu, mnuLinks, QStringLiteral("Tavrola Homepage"));
    addItem(mnuLinksMenu, mnuLinks, QStringLiteral("Web Search"));
    addItem(mnuLinksMenu, mnuLinks, QStringLiteral("Web Mail"));
    addItem(mnuLinksMenu, mnuLinks, QStringLiteral("Social Network"));
    addItem(mnuLinksMenu, mnuLinks, QStringLiteral("Sponsor (Hosting)"));
    addItem(mnuLinksMenu, mnuLinks, QStringLiteral("RuneScape Homepage"));
    addItem(mnuLinksMenu, mnuLinks, QStringLiteral("Video Site"));
    addItem(mnuLinksMenu, mnuLinks, QStringLiteral("-"));
    QMenu *fileUpload = new QMenu(QStringLiteral("File Uploading"), this);
    QMenu *imageUpload = new QMenu(QStringLiteral("Image Uploading"), this);
    QMenu *help = new QMenu(QStringLiteral("RuneScape Help"), this);
    mnuLinks.append(mnuLinksMenu->addMenu(fileUpload));
    mnuLinks.append(mnuLinksMenu->addMenu(imageUpload));
    mnuLinks.append(mnuLinksMenu->addMenu(help));

    mnuUtils = bar->addMenu(QStringLiteral("&Utilities"));
    QMenu *clientMenu = new QMenu(QStringLiteral("Client"), this);
    for (const char *caption : {"Credits", "Notepad", "Settings", "Theme Selection", "To Do List", "Update"})
        addItem(clientMenu, mnuClient, QString::fromLatin1(caption));
    QMenu *external = new QMenu(QStringLiteral("External"), this);
    addItem(external, mnuExternal, QStringLiteral("Calculator"));
    addItem(external, mnuExternal, QStringLiteral("Internet Explorer / Fire Fox"), QKeySequence(Qt::CTRL | Qt::Key_F5));
    addItem(external, mnuExternal, QStringLiteral("MS Paint"));
    addItem(external, mnuExternal, QStringLiteral("MSN Messenger"));
    addItem(external, mnuExternal, QStringLiteral("Notepad"));
    addItem(external, mnuExternal, QStringLiteral("Windows Explorer"));
    QMenu *game = new QMenu(QStringLiteral("RuneScape"), this);
    addItem(game, mnuRuneScape, QStringLiteral("Combat Calculator"), QKeySequence(Qt::CTRL | Qt::Key_F6));
    addItem(game, mnuRuneScape, QStringLiteral("Fighting Calculator"));
    addItem(game, mnuRuneScape, QStringLiteral("Item Database"), QKeySequence(Qt::CTRL | Qt::Key_F7));
    addItem(game, mnuRuneScape, QStringLiteral("Item Pricer"), QKeySequence(Qt::CTRL | Qt::Key_F9));
    addItem(game, mnuRuneScape, QStringLiteral("Max Hit Calculator"));
    addItem(game, mnuRuneScape, QStringLiteral("Monster Database"), QKeySequence(Qt::CTRL | Qt::Key_F11));
    addItem(game, mnuRuneScape, QStringLiteral("Pest Control Calculator"));
    addItem(game, mnuRuneScape, QStringLiteral("Server Status"), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    addItem(game, mnuRuneScape, QStringLiteral("Skill Progress Calculator"));
    addItem(game, mnuRuneScape, QStringLiteral("Statistics Lookup"));
    mnuUtilities.append(mnuUtils->addMenu(clientMenu));
    mnuUtilities.append(mnuUtils->addMenu(external));
    mnuUtilities.append(mnuUtils->addMenu(game));
    addItem(mnuUtils, mnuUtilities, QStringLiteral("-"));
    addItem(mnuUtils, mnuUtilities, QStringLiteral("Drag Screenshot"), QKeySequence(Qt::Key_F12));
    addItem(mnuUtils, mnuUtilities, QStringLiteral("Image Uploader"));
    addItem(mnuUtils, mnuUtilities, QStringLiteral("View Screenshots"));

    mnuScreenshot = bar->addAction(QStringLiteral("Take Screenshot (PrtScn Key)"));
    // Page text is plain text: an ampersand in a news title must not become an access key.
    mnuRSNews = bar->addAction(QStringLiteral("Latest RuneScape News:"));

    // The notification-area icon's pop-up menu.
    mnuSystemTrayIcon = new QMenu(this);
    for (const char *caption : {"Hide This Menu", "-", "Check for Updates", "Credits", "-", "Maximize", "Minimize", "Close"})
        addItem(mnuSystemTrayIcon, mnuSystemTray, QString::fromLatin1(caption));
    mnuSystemTray[5]->setVisible(false);
    connectTrayMenu();
}
