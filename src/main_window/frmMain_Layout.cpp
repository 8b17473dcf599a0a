// The main window's controls and menus, laid out in pixels (the design's twips divided by 15).
// The game area (765 x 503) sits at the client area's top-left corner; the side panel is to its
// right, the high-score panel and the calculator below it.

#include "main_window/frmMain.h"

#include "panels/HighScorePanel.h"
#include "platform/GameBrowser.h"
#include "skins/ControlKind.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>

namespace {

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, int x, int y, int w, int h)
{
    auto *l = new QLabel(parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setGeometry(x, y, w, h);
    return l;
}

QLabel *makeImage(QWidget *parent, const QString &name, int x, int y, int w, int h)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    skins::setControlKind(l, skins::kind::image);
    l->setGeometry(x, y, w, h);
    return l;
}

QLineEdit *makeTextBox(QWidget *parent, const QString &name, int maxLength, int x, int y, int w, int h)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setMaxLength(maxLength);
    t->setGeometry(x, y, w, h);
    return t;
}

skinButton *makeButton(QWidget *parent, const QString &name, const QString &caption, int x, int y, int w, int h)
{
    skinButton *b = skinButton::standard(parent, name, caption);
    b->setGeometry(x, y, w, h);
    return b;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &caption, int x, int y, int w, int h)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setGeometry(x, y, w, h);
    return c;
}

QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &caption, int x, int y, int w, int h)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    f->setGeometry(x, y, w, h);
    return f;
}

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
    imgMenuBorder = makeImage(client, QStringLiteral("imgMenuBorder"), 768, 0, 256, 506);
    cmdWorldMenu = makeButton(client, QStringLiteral("cmdWorldMenu"), QStringLiteral("World Menu"), 772, 4, 122, 22);
    cmdWorldMenu->setCheckBoxBehaviour(true);
    cmdWorldMenu->setToolTip(QStringLiteral("Switch to the World Switching Menu."));
    cmdItemPricer = makeButton(client, QStringLiteral("cmdItemPricer"), QStringLiteral("Item Pricer"), 898, 4, 122, 22);
    cmdItemPricer->setCheckBoxBehaviour(true);
    cmdItemPricer->setToolTip(QStringLiteral("Switch to the Item Pricer."));

    fraWorldMenu = makeFrame(client, QStringLiteral("fraWorldMenu"), QStringLiteral("World Menu"), 772, 30, 248, 250);
    fraWorldMenu->hide();
    txtWorld2 = makeTextBox(fraWorldMenu, QStringLiteral("txtWorld2"), 3, 8, 22, 60, 20);
    txtWorld2->setToolTip(QStringLiteral("Enter a world number to load."));
    cmdSwitch2 = makeButton(fraWorldMenu, QStringLiteral("cmdSwitch2"), QStringLiteral("Switch"), 72, 22, 60, 20);
    cmdSwitch2->setToolTip(QStringLiteral("Load the above world."));
    makeLabel(fraWorldMenu, QString(), QStringLiteral("Free"), 8, 50, 112, 14);
    makeLabel(fraWorldMenu, QString(), QStringLiteral("Members"), 128, 50, 112, 14);
    cmdFreeLeast2 = makeButton(fraWorldMenu, QStringLiteral("cmdFreeLeast2"), QStringLiteral("Least Full"), 8, 66, 112, 20);
    cmdFreeMost2 = makeButton(fraWorldMenu, QStringLiteral("cmdFreeMost2"), QStringLiteral("Most Full"), 8, 88, 112, 20);
    cmdMemLeast2 = makeButton(fraWorldMenu, QStringLiteral("cmdMemLeast2"), QStringLiteral("Least Full"), 128, 66, 112, 20);
    cmdMemMost2 = makeButton(fraWorldMenu, QStringLiteral("cmdMemMost2"), QStringLiteral("Most Full"), 128, 88, 112, 20);
    cboFree = new QComboBox(fraWorldMenu);
    cboFree->setObjectName(QStringLiteral("cboFree"));
    cboFree->setGeometry(8, 116, 112, 22);
    cboFree->setEditable(true);
    cboFree->setToolTip(QStringLiteral("A list of all the available free worlds."));
    cboMembers = new QComboBox(fraWorldMenu);
    cboMembers->setObjectName(QStringLiteral("cboMembers"));
    cboMembers->setGeometry(128, 116, 112, 22);
    cboMembers->setEditable(true);
    cboMembers->setToolTip(QStringLiteral("A list of all the available members worlds."));
    cmdHome = makeButton(fraWorldMenu, QStringLiteral("cmdHome"), QString(), 8, 148, 40, 30);
    cmdHome->setPicture(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(16, 16).toImage());
    cmdSetHome = makeButton(fraWorldMenu, QStringLiteral("cmdSetHome"), QStringLiteral("S"), 8, 178, 40, 16);
    cmdSetHome->setToolTip(QStringLiteral("Set your current world as your home world."));
    cmdSetHome->hide();
    cheDisableWorlds = makeCheckBox(fraWorldMenu, QStringLiteral("cheDisableWorlds"), QStringLiteral("Disable World Menu"), 60, 150, 180, 20);
    cheDisableWorlds->setToolTip(QStringLiteral("Tick this box to disable all the world switching controls."));
    cheDetail = makeCheckBox(fraWorldMenu, QStringLiteral("cheDetail"), QStringLiteral("High Detail"), 60, 174, 180, 20);
    cheDetail->setToolTip(QStringLiteral("Tick this box to use high detail when loading worlds."));

    fraItemPricer = makeFrame(client, QStringLiteral("fraItemPricer"), QStringLiteral("Item Pricer"), 772, 30, 248, 250);
    fraItemPricer->hide();
    txtItem = makeTextBox(fraItemPricer, QStringLiteral("txtItem"), 25, 8, 22, 160, 20);
    txtItem->setToolTip(QStringLiteral("Enter part or all of the item name you would like to search for."));
    cmdPrice = makeButton(fraItemPricer, QStringLiteral("cmdPrice"), QStringLiteral("Price"), 172, 22, 68, 20);
    cmdPrice->setToolTip(QStringLiteral("Begin searching the Market Price Database."));
    lblItem = makeLabel(fraItemPricer, QStringLiteral("lblItem"), QString(), 8, 46, 232, 16);
    lstItem = new QListWidget(fraItemPricer);
    lstItem->setObjectName(QStringLiteral("lstItem"));
    lstItem->setGeometry(8, 64, 232, 156);
    lstItem->setToolTip(QStringLiteral("Your search results are displayed here."));
    lstPrice = new QListWidget(fraItemPricer);
    lstPrice->setObjectName(QStringLiteral("lstPrice"));
    lstPrice->hide();
    lblPrice = makeLabel(fraItemPricer, QStringLiteral("lblPrice"), QString(), 8, 224, 232, 16);

    // ---- Server information ----
    fraServerInfo = makeFrame(client, QStringLiteral("fraServerInfo"), QStringLiteral("Server Information"), 772, 284, 248, 186);
    const QStringList captions = {QStringLiteral("World:"), QStringLiteral("Type:"), QStringLiteral("Location:"),
                                  QStringLiteral("Players:"), QStringLiteral("Activity:"), QStringLiteral("Total Players:")};
    QLabel **values[] = {&lblWorld, &lblType, &lblLocation, &lblWorldPlayers, &lblActivity, &lblTotalPlayers};
    const QStringList valueNames = {QStringLiteral("lblWorld"), QStringLiteral("lblType"), QStringLiteral("lblLocation"),
                                    QStringLiteral("lblWorldPlayers"), QStringLiteral("lblActivity"), QStringLiteral("lblTotalPlayers")};
    for (int i = 0; i < 6; ++i) {
        makeLabel(fraServerInfo, QString(), captions[i], 8, 20 + i * 20, 84, 16);
        *values[i] = makeLabel(fraServerInfo, valueNames[i], QStringLiteral("Unavailable"), 94, 20 + i * 20, 148, 16);
    }
    cmdRefresh = makeButton(fraServerInfo, QStringLiteral("cmdRefresh"), QStringLiteral("Refresh"), 8, 156, 80, 20);
    cmdRefresh->setToolTip(QStringLiteral("Refresh the above server information."));
    cheRefresh = makeCheckBox(fraServerInfo, QStringLiteral("cheRefresh"), QStringLiteral("Auto Refresh"), 96, 156, 144, 20);
    cheRefresh->setToolTip(QStringLiteral("Tick this box to automatically refresh the above server information every 60 seconds."));

    Label4 = makeLabel(client, QStringLiteral("Label4"), QStringLiteral("Client Duration:"), 776, 478, 100, 16);
    lblClient = makeLabel(client, QStringLiteral("lblClient"), QStringLiteral("00:00:00"), 880, 478, 90, 16);

    // ---- High-score panel ----
    imgStatsBorder = makeImage(client, QStringLiteral("imgStatsBorder"), 0, 506, 560, 216);
    fraHighScores = makeFrame(client, QStringLiteral("fraHighScores"), QStringLiteral("High Scores"), 4, 508, 552, 210);
    HighScorePanel::Options highScoreOptions;
    highScoreOptions.hostName = objectName();
    highScoreOptions.hostLoaded = [this] { return stillLoaded(); };
    highScoreOptions.origin = {0, 10}; // below the frame's caption
    highScoreOptions.nameBoxTip = QStringLiteral("Enter a username to look up.");
    highScoreOptions.focusNameBoxAfterLookup = true;
    highScoreOptions.detailLabelsClearDetail = true;
    highScores = new HighScorePanel(fraHighScores, std::move(highScoreOptions));

    // ---- Merchant calculator ----
    fraCalc = makeFrame(client, QStringLiteral("fraCalc"), QStringLiteral("Merchant Calculator"), 564, 508, 200, 210);
    txtDisplay = makeTextBox(fraCalc, QStringLiteral("txtDisplay"), 20, 8, 20, 184, 20);
    txtDisplay->setAlignment(Qt::AlignRight);
    lblShow = makeLabel(fraCalc, QStringLiteral("lblShow"), QString(), 8, 42, 184, 16);
    const QStringList keyCaptions = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                     QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                     QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("+"), QStringLiteral("-"),
                                     QStringLiteral("x"), QStringLiteral("/"), QStringLiteral("Calculate"), QStringLiteral("Clear"),
                                     QStringLiteral(".")};
    // Pad rows: 7 8 9 /, 4 5 6 x, 1 2 3 -, 0 . Clear +, then Calculate.
    const int pad[4][4] = {{6, 7, 8, 13}, {3, 4, 5, 12}, {0, 1, 2, 11}, {9, 16, 15, 10}};
    cmdCalcNum.resize(17);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const int key = pad[r][c];
            cmdCalcNum[key] = makeButton(fraCalc, QStringLiteral("cmdCalcNum"), keyCaptions[key], 8 + c * 46, 62 + r * 26, 44, 24);
        }
    cmdCalcNum[14] = makeButton(fraCalc, QStringLiteral("cmdCalcNum"), keyCaptions[14], 8, 168, 184, 24);
    cmdCalcNum[14]->setToolTip(QStringLiteral("Calculates your sum."));
    for (int i = 0; i < cmdCalcNum.size(); ++i)
        cmdCalcNum[i]->setProperty("Index", i);

    // ---- Easy World Switcher, above the game area ----
    fraWorldSwitcher = makeFrame(client, QStringLiteral("fraWorldSwitcher"), QStringLiteral("Easy World Switcher"), 248, 150, 272, 150);
    fraWorldSwitcher->hide();
    auto *hint = makeLabel(fraWorldSwitcher, QString(),
                           QStringLiteral("Choose a world between 1 and 159.    Keep in mind that not all worlds may be online."), 8, 18, 256, 30);
    hint->setWordWrap(true);
    txtWorld = makeTextBox(fraWorldSwitcher, QStringLiteral("txtWorld"), 3, 8, 52, 60, 20);
    txtWorld->setToolTip(QStringLiteral("Enter a world number to load."));
    cmdSwitch = makeButton(fraWorldSwitcher, QStringLiteral("cmdSwitch"), QStringLiteral("Switch"), 72, 52, 60, 20);
    cmdSwitch->setToolTip(QStringLiteral("Load the above world."));
    cmdHide = makeButton(fraWorldSwitcher, QStringLiteral("cmdHide"), QStringLiteral("Hide"), 200, 52, 64, 20);
    cmdHide->setToolTip(QStringLiteral("Close this sub-window."));
    makeLabel(fraWorldSwitcher, QString(), QStringLiteral("Free"), 8, 78, 124, 14);
    makeLabel(fraWorldSwitcher, QString(), QStringLiteral("Members"), 140, 78, 124, 14);
    cmdFreeLeast = makeButton(fraWorldSwitcher, QStringLiteral("cmdFreeLeast"), QStringLiteral("Least Full"), 8, 94, 124, 20);
    cmdFreeMost = makeButton(fraWorldSwitcher, QStringLiteral("cmdFreeMost"), QStringLiteral("Most Full"), 8, 118, 124, 20);
    cmdMemLeast = makeButton(fraWorldSwitcher, QStringLiteral("cmdMemLeast"), QStringLiteral("Least Full"), 140, 94, 124, 20);
    cmdMemMost = makeButton(fraWorldSwitcher, QStringLiteral("cmdMemMost"), QStringLiteral("Most Full"), 140, 118, 124, 20);

    lblResolution = makeLabel(client, QStringLiteral("lblResolution"),
                              QStringLiteral("To change your screen resolution to 1024 x 768, double click this label."), 8, 8, 560, 20);
    lblResolution->hide();

    tmrClock = new QTimer(this);
    tmrClock->setObjectName(QStringLiteral("tmrClock"));
    tmrClock->setInterval(1000);
    tmrRefresh = new QTimer(this);
    tmrRefresh->setObjectName(QStringLiteral("tmrRefresh"));
    tmrRefresh->setInterval(60000);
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
        // Named so that the settings window finds the items through the window registry.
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
}
