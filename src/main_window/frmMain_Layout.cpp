// The main window's controls, laid out in pixels (the design's twips divided by 15).
// The game area (765 x 503) sits at the client area's top-left corner; the side panel is to its
// right, the high-score panel and the calculator below it. The panel classes build their own
// controls inside their frames; this file places the frames.

#include "main_window/frmMain.h"

#include "panels/HighScorePanel.h"
#include "panels/ItemPricer.h"
#include "panels/MerchantCalculator.h"
#include "panels/ServerInfoPanel.h"
#include "skins/ButtonPictures.h"
#include "skins/Controls.h"
#include "skins/skinButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTimer>

// Makes a plain central widget, and every rectangle below is in pixels relative to it. The panels
// get a stillLoaded callback so they can stop long work once the window is gone.
void frmMain::buildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(client);

    // The game area (webMain) is filled by CreateBrowser once the window is on screen.

    // ---- Side panel ----
    imgMenuBorder = skins::image(client, QStringLiteral("imgMenuBorder"), QRect(768, 0, 256, 506));
    // The two side-panel buttons sit side by side, each 122 px wide with a 4 px gap between them
    // (772 + 122 + 4 = 898). They sit above fraWorldMenu and the item pricer, which share the same
    // rectangle (772, 30, 248, 250).
    cmdWorldMenu = skins::button(client, QStringLiteral("cmdWorldMenu"), QStringLiteral("World Menu"), QRect(772, 4, 122, 22),
                                 QStringLiteral("Switch to the World Switching Menu."));
    cmdWorldMenu->setCheckBoxBehaviour(true);
    cmdItemPricer = skins::button(client, QStringLiteral("cmdItemPricer"), QStringLiteral("Item Pricer"), QRect(898, 4, 122, 22),
                                  QStringLiteral("Switch to the Item Pricer."));
    cmdItemPricer->setCheckBoxBehaviour(true);

    fraWorldMenu = skins::frame(client, QStringLiteral("fraWorldMenu"), QStringLiteral("World Menu"), QRect(772, 30, 248, 250));
    // The world menu starts hidden, so the item pricer, placed in the same rectangle, is what
    // shows at first.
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
    // Both world lists are editable, so a world can be typed as well as picked.
    cboFree->setEditable(true);
    cboMembers = skins::comboBox(fraWorldMenu, QStringLiteral("cboMembers"), {}, QRect(128, 116, 112, 22),
                                 QStringLiteral("A list of all the available members worlds."));
    cboMembers->setEditable(true);
    cmdHome = skins::button(fraWorldMenu, QStringLiteral("cmdHome"), QString(), QRect(8, 148, 40, 30));
    cmdHome->setPicture(skins::pictures::draw(skins::pictures::Picture::Home));
    // The S button sits directly below the 30 px high home button (148 + 30 = 178) and starts
    // hidden.
    cmdSetHome = skins::button(fraWorldMenu, QStringLiteral("cmdSetHome"), QStringLiteral("S"), QRect(8, 178, 40, 16),
                               QStringLiteral("Set your current world as your home world."));
    cmdSetHome->hide();
    cheDisableWorlds = skins::checkBox(fraWorldMenu, QStringLiteral("cheDisableWorlds"), QStringLiteral("Disable World Menu"), QRect(60, 150, 180, 20),
                                       QStringLiteral("Tick this box to disable all the world switching controls."));
    cheDetail = skins::checkBox(fraWorldMenu, QStringLiteral("cheDetail"), QStringLiteral("High Detail"), QRect(60, 174, 180, 20),
                                QStringLiteral("Tick this box to use high detail when loading worlds."));

    // The panels stop their long operations once this window is unloaded.
    const auto loaded = [this] { return stillLoaded(); };
    // The same loaded callback goes to the item pricer and the server panel.
    itemPricer = new ItemPricer(client, QRect(772, 30, 248, 250), loaded);

    // ---- Server information ----
    serverInfo = new ServerInfoPanel(client, QRect(772, 284, 248, 186), loaded);

    // ---- Clock ----
    Label4 = skins::label(client, QStringLiteral("Label4"), QStringLiteral("Client Duration:"), QRect(776, 478, 100, 16));
    // lblClient starts at 00:00:00. tmrClock, made at the end, is created stopped:
    // UndoCompactLayout starts it and ShowCompactLayout stops it.
    lblClient = skins::label(client, QStringLiteral("lblClient"), QStringLiteral("00:00:00"), QRect(880, 478, 90, 16));

    // ---- High-score panel ----
    imgStatsBorder = skins::image(client, QStringLiteral("imgStatsBorder"), {0, 506, 560, 216});
    // The high-score frame sits 4 px in from the border image and is 8 px narrower and 6 px
    // shorter (552 x 210 inside 560 x 216).
    fraHighScores = skins::frame(client, QStringLiteral("fraHighScores"), QStringLiteral("High Scores"), {4, 508, 552, 210});
    HighScorePanel::Options highScoreOptions;
    highScoreOptions.hostName = objectName();
    highScoreOptions.hostLoaded = [this] { return stillLoaded(); };
    // The origin is 10 px down so the panel's controls clear the frame's caption.
    highScoreOptions.origin = {0, 10}; // below the frame's caption
    highScoreOptions.nameBoxTip = QStringLiteral("Enter a username to look up.");
    highScoreOptions.focusNameBoxAfterLookup = true;
    highScoreOptions.detailLabelsClearDetail = true;
    // The options are moved into the panel, so highScoreOptions is not used after this line.
    highScores = new HighScorePanel(fraHighScores, std::move(highScoreOptions));

    // ---- Merchant calculator ----
    calculator = new MerchantCalculator(client, QRect(564, 508, 200, 210));

    // ---- Easy World Switcher, above the game area ----
    fraWorldSwitcher = skins::frame(client, QStringLiteral("fraWorldSwitcher"), QStringLiteral("Easy World Switcher"), QRect(248, 150, 272, 150));
    // The switcher frame lies over the game area, from 248 to 520 across and 150 to 300 down,
    // inside the 765 x 503 region; it starts hidden.
    fraWorldSwitcher->hide();
    auto *hint = skins::label(fraWorldSwitcher, QString(),
                              QStringLiteral("Choose a world between 1 and 159.    Keep in mind that not all worlds may be online."), QRect(8, 18, 256, 30));
    // Word wrap lets the hint take two lines within its 30 px height.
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

    // This label also sits over the game area. ShowCompactLayout shows it and UndoCompactLayout
    // hides it, and a double click on it sets 1024 x 768.
    lblResolution = skins::label(client, QStringLiteral("lblResolution"),
                                 QStringLiteral("To change your screen resolution to 1024 x 768, double click this label."), QRect(8, 8, 560, 20));
    lblResolution->hide();

    // The timer is a child of the window, so it is deleted with the window; 1000 ms is one tick
    // per second for the clock label.
    tmrClock = new QTimer(this);
    tmrClock->setObjectName(QStringLiteral("tmrClock"));
    tmrClock->setInterval(1000);
}
