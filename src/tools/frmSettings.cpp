/*
 * Edits the application settings: the general flags, the screenshot type, how worlds are loaded,
 * the home world and the screen resolution. Form_Load reads the global settings into the controls.
 * Save writes them back, some directly and some through the main window, and then unloads the
 * window; Cancel and the close box unload without writing. The resolution button opens a menu of
 * fixed sizes plus Other, which shows a panel over the window where a width and a height are
 * typed. Calls to the main window go through mainWindow(), which raises an error when the main
 * window is not loaded.
 */
#include "tools/frmSettings.h"

#include "core/Display.h"
#include "core/Settings.h"
#include "core/WindowPorts.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/DisplayModes.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/ButtonPictures.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>

using namespace mdlRuneScape;

namespace {

// The main window, which opens this one; a failure when it is not loaded.
MainWindowPort &mainWindow()
{
    // Raises an error instead of returning null, so callers can use the reference directly.
    MainWindowPort *main = MainWindowPort::loaded();
    if (!main)
        vb::raise("Object required");
    return *main;
}

// A box's value into a flag: ticked True (False when inverted), unticked the opposite, greyed
// leaves the flag as it is.
void copyBox(const QCheckBox *box, bool &flag, bool inverted)
{
    // For example, chePrompt ticked with inverted true sets PromptExit to false.
    switch (box->checkState()) {
    case Qt::Checked:
        flag = !inverted;
        break;
    case Qt::Unchecked:
        flag = inverted;
        break;
    case Qt::PartiallyChecked:
        break;
    }
}

// Only ever ticks the box: a false value leaves it in whatever state it already had.
void tick(QCheckBox *box, bool ticked)
{
    if (ticked)
        box->setCheckState(Qt::Checked);
}

// The leading decimal number of a box, rounded to a whole number.
int32_t boxNumber(const QLineEdit *box) { return vb::CLng(vb::Val(box->text())); }

// Base caption of the last resolution item. CheckRes restores it and adds the current size when no
// fixed item matches.
const QString kOther = QStringLiteral("Other");

// The screenshot types in the order of the option buttons.
const QString kScreenshotTypes[4] = {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".gif"), QStringLiteral(".png")};

} // namespace

frmSettings::frmSettings(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setFixedSize(480, 290);
    // The settings controls come first and the resolution panel second, so the panel, created
    // later, sits above them.
    buildControls();
    buildResolutionControls();
    mdlFunctions::LayOutInBuiltInTheme(this);
}

void frmSettings::buildControls()
{
    // The check boxes of a frame, one under the other.
    auto box = [](QWidget *frame, const char *name, const char *caption, int y, const char *tip) {
        // Every check box is 210 wide at x 10 within its frame.
        return skins::checkBox(frame, QString::fromLatin1(name), QString::fromLatin1(caption), {10, y, 210, 20}, QString::fromLatin1(tip));
    };

    Frame1 = skins::frame(this, QStringLiteral("Frame1"), QStringLiteral("General Settings"), {8, 8, 228, 98});
    chePrompt = box(Frame1, "chePrompt", "Don't Prompt me Before Exit", 22, "Tick this box to NOT be prompted before exit.");
    cheUpdate = box(Frame1, "cheUpdate", "Don't Auto Update", 46, "Tick this box to ignore updates when you open Tavrola Portable.");
    cheGetNews = box(Frame1, "cheGetNews", "Don't Get RS News on Start Up", 70, "Tick this box to NOT get the latest RuneScape news item.");

    fraScreenshot = skins::frame(this, QStringLiteral("fraScreenshot"), QStringLiteral("Screenshot Settings"), {8, 112, 228, 76});
    // Four option buttons side by side, 54 apart, so optFileType[i] stands for
    // kScreenshotTypes[i].
    for (int i = 0; i < 4; ++i) {
        const QString type = kScreenshotTypes[i];
        optFileType.append(skins::optionButton(fraScreenshot, QStringLiteral("optFileType"), type, {8 + i * 54, 22, 54, 20},
                                               QStringLiteral("Save your screenshots as a ") + type + QStringLiteral(" extension.")));
    }
    cheRSScreen = box(fraScreenshot, "cheRSScreen", "Capture RS Screen Only", 46,
                      "Tick this box so that when you take a screenshot, it only snapshots the RuneScape screen.");

    fraWorldSwitching = skins::frame(this, QStringLiteral("fraWorldSwitching"), QStringLiteral("World Switching Settings"), {244, 8, 228, 240});
    // Through SaveSettings' table, optJava index i maps to JavaMode as follows: 0 to 0, 1 and 2 to
    // 1, and 3 to 2.
    const char *const javaCaptions[4] = {"Use Signed Default Java", "Use Signed SUN Java", "Use Signed Microsoft Java", "Use Unsigned Default Java"};
    const char *const javaTips[4] = {"Load the java applet using signed default java.", "Load the java applet using signed sun java.",
                                     "Load the java applet using signed microsoft java.", "Load the java applet using unsigned default java."};
    for (int i = 0; i < 4; ++i)
        optJava.append(skins::optionButton(fraWorldSwitching, QStringLiteral("optJava"), QString::fromLatin1(javaCaptions[i]),
                                           {10, 22 + i * 22, 210, 20}, QString::fromLatin1(javaTips[i])));
    cheStealRS = box(fraWorldSwitching, "cheStealRS", "Use StealRS", 114, "Leave this box ticked unless you can see ads on the RuneScape screen.");
    cheLiveConnect = box(fraWorldSwitching, "cheLiveConnect", "Use Live Connect", 136, "Only tick this box if your worlds are not loading.");
    cheDetail = box(fraWorldSwitching, "cheDetail", "Use High Detail", 158, "Tick this box to load worlds in high detail mode.");
    cheHomeWorld = box(fraWorldSwitching, "cheHomeWorld", "Load Home World on Start Up", 180,
                       "Tick this box to load your home world when you open Tavrola Portable.");
    lblHomeWorld = skins::label(fraWorldSwitching, QStringLiteral("lblHomeWorld"), QStringLiteral("Home World:"), {10, 208, 80, 18});
    txtHomeWorld = skins::textBox(fraWorldSwitching, QStringLiteral("txtHomeWorld"), 3, {92, 206, 40, 20}, QStringLiteral("Enter your home world."));
    // Digits only. txtHomeWorld_Change then limits the value to a world number or 0.
    mdlFunctions::installNumbersOnly(txtHomeWorld);
    connect(txtHomeWorld, &QLineEdit::textChanged, this, &frmSettings::txtHomeWorld_Change);

    lblResolution = skins::label(this, QStringLiteral("lblResolution"), QString(), {8, 200, 201, 18});
    cmdChange = skins::button(this, QStringLiteral("cmdChange"), QString(), {210, 196, 26, 26}, QStringLiteral("Change your screen resolution."));
    cmdChange->setPicture(skins::pictures::draw(skins::pictures::Picture::Computer));
    connect(cmdChange, &skinButton::Click, this, &frmSettings::cmdChange_Click);

    // Popup menu under cmdChange. Its items are checkable so CheckRes can mark the current size.
    mnuScreen = new QMenu(this);
    mnuScreen->setObjectName(QStringLiteral("mnuScreen"));
    for (const char *caption : {"800 x 600", "1024 x 768 (Recommended)", "1280 x 1024", "Other"}) {
        QAction *item = mnuScreen->addAction(QString::fromLatin1(caption));
        item->setObjectName(QStringLiteral("mnuResolution"));
        item->setCheckable(true);
        // The item's position in mnuResolution, captured by value so each item calls
        // mnuResolution_Click with its own index from 0 to 3, where 3 is Other.
        const int index = int(mnuResolution.size());
        connect(item, &QAction::triggered, this, [this, index] { mnuResolution_Click(index); });
        mnuResolution.append(item);
    }

    cmdSave = skins::button(this, QStringLiteral("cmdSave"), QStringLiteral("Save"), {316, 258, 75, 24},
                            QStringLiteral("Save your changes and close this window."));
    cmdCancel = skins::button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), {397, 258, 75, 24},
                              QStringLiteral("Cancel your changes and close this window."));
    connect(cmdSave, &skinButton::Click, this, &frmSettings::cmdSave_Click);
    connect(cmdCancel, &skinButton::Click, this, &frmSettings::cmdCancel_Click);
}

// The sub-window for a typed size: a panel over the window, hidden until "Other" is chosen.
void frmSettings::buildResolutionControls()
{
    // Covers the same area as the three setting frames and the resolution row, so it hides them
    // while shown. Save and Cancel below it stay visible.
    fraResolution = skins::frame(this, QStringLiteral("fraResolution"), QStringLiteral("Screen Resolution"), {8, 8, 464, 240});
    fraResolution->hide();

    lblNotice = skins::label(fraResolution, QStringLiteral("lblNotice"),
                             QStringLiteral("Please enter the screen dimensions you wish to set your screen resolution.  If you do not know "
                                            "what you are doing please do NOT continue, instead click \"Close\"."),
                             {10, 22, 444, 48});
    lblNotice->setWordWrap(true);

    // A size box with its caption; Enter in it applies the size (eventFilter).
    auto sizeBox = [this](const char *labelName, const char *caption, const char *name, int y, const char *tip, QLabel *&label) {
        label = skins::label(fraResolution, QString::fromLatin1(labelName), QString::fromLatin1(caption), {10, y + 2, 90, 18});
        QLineEdit *box = skins::textBox(fraResolution, QString::fromLatin1(name), 4, {104, y, 50, 20}, QString::fromLatin1(tip));
        mdlFunctions::installNumbersOnly(box);
        // The window filters this box's keys so eventFilter can turn Enter into Apply.
        box->installEventFilter(this);
        return box;
    };
    txtWidth = sizeBox("lblWidth", "Screen Width:", "txtWidth", 80, "Enter the width in pixels you would like to set your screen resolution to.",
                       lblWidth);
    txtHeight = sizeBox("lblHeight", "Screen Height:", "txtHeight", 106,
                        "Enter the height in pixels you would like to set your screen resolution to.", lblHeight);

    cmdApply = skins::button(fraResolution, QStringLiteral("cmdApply"), QStringLiteral("Apply"), {10, 206, 100, 24},
                             QStringLiteral("Attempt to set your screen resolution. (Your screen may flicker)"));
    cmdClose = skins::button(fraResolution, QStringLiteral("cmdClose"), QStringLiteral("Close"), {354, 206, 100, 24},
                             QStringLiteral("Close this sub-window."));
    connect(cmdApply, &skinButton::Click, this, &frmSettings::cmdApply_Click);
    connect(cmdClose, &skinButton::Click, this, &frmSettings::cmdClose_Click);
}

void frmSettings::Form_Load()
{
    // The resolution label and menu checks are set before the saved settings fill the other
    // controls.
    CheckRes();
    LoadSettings();
    mdlFunctions::ThemePrologue(this);
}

void frmSettings::LoadSettings()
{
    vb::Procedure proc("frmSettings.LoadSettings");
    proc.step([&] {
        // Defaults to the fourth type. Only the first three are compared, so any stored type other
        // than those three selects the fourth button.
        int index = 3;
        for (int i = 0; i < 3; ++i) {
            if (ScreenshotType == kScreenshotTypes[i]) {
                index = i;
                break;
            }
        }
        optFileType[index]->setChecked(true);
    });
    proc.step([&] { tick(cheRSScreen, RSScreenOnly); });
    proc.step([&] {
        // JavaMode 1 covers two buttons, and the main window's Java item 1 decides between buttons
        // 1 and 2. Any other JavaMode leaves the Java buttons as they are.
        if (JavaMode == 0)
            optJava[0]->setChecked(true);
        else if (JavaMode == 1)
            optJava[mainWindow().JavaItemChecked(1) ? 1 : 2]->setChecked(true);
        else if (JavaMode == 2)
            optJava[3]->setChecked(true);
    });
    proc.step([&] { txtHomeWorld->setText(QString::number(HomeWorld)); });
    proc.step([&] { tick(cheHomeWorld, LoadHomeWorld); });
    // High detail is ticked when LowDetail is 0.
    proc.step([&] { tick(cheDetail, LowDetail == 0); });
    proc.step([&] { tick(cheLiveConnect, UseLiveSwitch); });
    proc.step([&] { tick(cheStealRS, UseStealRS); });
    // These three General boxes are worded as refusals, so each one is ticked when its flag is
    // false.
    proc.step([&] { tick(cheGetNews, !GetNews); });
    proc.step([&] { tick(cheUpdate, !AutoUpdate); });
    proc.step([&] { tick(chePrompt, !PromptExit); });
}

void frmSettings::SaveSettings()
{
    vb::Procedure proc("frmSettings.SaveSettings");
    proc.step([&] {
        // Same rule as LoadSettings: the fourth type unless one of the first three buttons is
        // checked.
        int index = 3;
        for (int i = 0; i < 3; ++i) {
            if (optFileType[i]->isChecked()) {
                index = i;
                break;
            }
        }
        ScreenshotType = kScreenshotTypes[index];
    });
    proc.step([&] { copyBox(cheRSScreen, RSScreenOnly, false); });
    proc.step([&] {
        MainWindowPort &main = mainWindow();
        // Button index to JavaMode: buttons 1 and 2 both store 1. CheckJavaItem gets the button
        // index, and LoadSettings reads item 1 back to choose between those two buttons.
        static const int32_t modes[4] = {0, 1, 1, 2};
        // Stays -1 when no Java button is checked. JavaMode then keeps its value and -1 goes to
        // CheckJavaItem.
        int chosen = -1;
        for (int i = 0; i < 4; ++i) {
            if (optJava[i]->isChecked()) {
                JavaMode = modes[i];
                chosen = i;
                break;
            }
        }
        main.CheckJavaItem(chosen);
    });
    proc.step([&] {
        // The box's leading number, rounded, where 0 stands for no home world. The main window's
        // home tooltip is refreshed right after.
        HomeWorld = boxNumber(txtHomeWorld);
        mainWindow().SetHomeToolTip();
    });
    proc.step([&] { copyBox(cheHomeWorld, LoadHomeWorld, false); });
    // The main window's own handler of its box sets LowDetail and the detail menu.
    proc.step([&] { mainWindow().SetDetailBox(cheDetail->checkState()); });
    proc.step([&] { copyBox(cheLiveConnect, UseLiveSwitch, false); });
    proc.step([&] { copyBox(cheStealRS, UseStealRS, false); });
    // Inverted because these boxes are worded as refusals, so a ticked box stores false.
    proc.step([&] { copyBox(cheGetNews, GetNews, true); });
    proc.step([&] { copyBox(cheUpdate, AutoUpdate, true); });
    proc.step([&] { copyBox(chePrompt, PromptExit, true); });
}

void frmSettings::cmdSave_Click()
{
    // Hidden first so the window disappears at once. Unloading comes last so SaveSettings can
    // still read the controls.
    hide();
    SaveSettings();
    platform::Forms::unload(objectName());
}

void frmSettings::cmdCancel_Click()
{
    hide();
    platform::Forms::unload(objectName());
}

// The close box unloads the window like Cancel.
void frmSettings::closeEvent(QCloseEvent *event)
{
    // Accepted in any case. Cancel runs only while this object is still the loaded frmSettings, so
    // a close that comes from unloading does not unload a second time.
    event->accept();
    if (platform::Forms::loaded(objectName()) == this)
        cmdCancel_Click();
}

void frmSettings::CheckRes()
{
    vb::Procedure proc("frmSettings.CheckRes");
    QString width, height;
    // The size is turned into two decimal strings, which both the label and the menu comparison
    // use.
    proc.step([&] {
        const QSize size = platform::displayModes().screenSize();
        width = QString::number(size.width());
        height = QString::number(size.height());
    });
    proc.step([&] { lblResolution->setText(QStringLiteral("Current Resolution:  ") + width + QStringLiteral(" x ") + height); });
    proc.step([&] {
        // Every item is unchecked and Other's caption reset before one is checked, so at most one
        // item ends up checked.
        for (QAction *item : mnuResolution)
            if (item->isChecked())
                item->setChecked(false);
        mnuResolution[3]->setText(kOther);
    });
    proc.step([&] {
        const QString size = width + QStringLiteral(" x ") + height;
        if (size == QLatin1String("800 x 600"))
            mnuResolution[0]->setChecked(true);
        else if (size == QLatin1String("1024 x 768"))
            mnuResolution[1]->setChecked(true);
        else if (size == QLatin1String("1280 x 1024"))
            mnuResolution[2]->setChecked(true);
        else {
            // For example, at 1366 x 768 no fixed item matches, so Other is checked and reads
            // "Other (1366 x 768)".
            mnuResolution[3]->setChecked(true);
            mnuResolution[3]->setText(kOther + QStringLiteral(" (") + size + QLatin1Char(')'));
        }
    });
}

void frmSettings::cmdChange_Click()
{
    // The menu opens just under the button's bottom-left corner, mapped from window coordinates to
    // screen coordinates.
    mnuScreen->popup(mapToGlobal(QPoint(cmdChange->x(), cmdChange->y() + cmdChange->height())));
}

// The display services log their own failures; nothing here can fail on its own. Every size the
// window offers, chosen or typed, tells the user when the display refuses it.
void frmSettings::mnuResolution_Click(int Index)
{
    // Items 0 to 2 change the size at once. Item 3 only opens the typed-size panel with empty
    // boxes and focus on the width, and the size changes later through cmdApply_Click.
    switch (Index) {
    case 0:
        mdlFunctions::ChangeResOrTell(800, 600);
        break;
    case 1:
        mdlFunctions::ChangeResOrTell(1024, 768);
        break;
    case 2:
        mdlFunctions::ChangeResOrTell(1280, 1024);
        break;
    case 3:
        fraResolution->show();
        fraResolution->raise();
        txtWidth->clear();
        txtHeight->clear();
        txtWidth->setFocus();
        break;
    default:
        break;
    }
    // A window unloaded meanwhile must not refresh its label or menu.
    if (platform::Forms::loaded(objectName()) != this)
        return;
    CheckRes();
    mdlFunctions::CheckResolution(false);
}

void frmSettings::cmdApply_Click()
{
    // Both sizes must be typed; with a blank box nothing happens and the panel stays open.
    if (vb::Trim(txtWidth->text()).isEmpty() || vb::Trim(txtHeight->text()).isEmpty())
        return;
    // The values are the boxes' leading numbers, rounded.
    mdlFunctions::ChangeResOrTell(boxNumber(txtWidth), boxNumber(txtHeight));
    if (platform::Forms::loaded(objectName()) != this)
        return;
    // The panel closes only after a change attempt that the window survived, and CheckRes then
    // shows the size now in effect.
    fraResolution->hide();
    CheckRes();
}

void frmSettings::cmdClose_Click() { fraResolution->hide(); }

// Below world 1 or past the last world the box reads "0": no home world. The caret goes to the
// start of the "0", which stays selected, so the next digit typed replaces it.
void frmSettings::txtHomeWorld_Change()
{
    const double world = vb::Val(txtHomeWorld->text());
    // Setting "0" fires textChanged again, and the "0" test stops that second call from resetting
    // once more. For example, typing a number above kMaxWorld turns the box to 0.
    if ((world < 1 || world > kMaxWorld) && txtHomeWorld->text() != QLatin1String("0")) {
        txtHomeWorld->setText(QStringLiteral("0"));
        txtHomeWorld->setSelection(1, -1);
    }
}

// Enter in a size box applies the size and types nothing.
bool frmSettings::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == txtWidth || watched == txtHeight) && event->type() == QEvent::KeyPress) {
        // Returning true keeps the key from reaching the box.
        if (platform::keyAscii(*static_cast<QKeyEvent *>(event)) == 13) {
            cmdApply_Click();
            return true;
        }
    }
    // Every other event, including other keys in the size boxes, takes the normal path.
    return QWidget::eventFilter(watched, event);
}
