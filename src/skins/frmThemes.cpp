/*
 * A theme manager window that lists the theme files, shows the ten colours of a clicked theme, and
 * lets the user create, edit, rename, delete, apply, export and import themes and pick a button
 * style. The constructor builds the main controls, then three hidden sub-windows (export, import,
 * colour selector), then colours everything in the built-in theme; Form_Load then fills the list
 * and applies the current theme. An enabled txtTheme marks editing mode, and Apply and Save check
 * it. txtThemeTag holds the name of the theme loaded into the editor (empty for a new one).
 * cmdSelectTag holds the index of the swatch open in the colour selector.
 */
#include "skins/frmThemes.h"

#include "core/Settings.h"
#include "core/mdlFunctions.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/PictureBox.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QValidator>

using mdlRuneScape::ThemeButton;
using mdlRuneScape::ThemeName;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Line end for message text and for the theme lines saved, imported or copied.
const QString kCrLf = QStringLiteral("\r\n");
// Colour of every swatch when editing starts from scratch or ends.
constexpr int32_t kWhite = 0xFFFFFF;

// Captions of the ten colour slots in file order: index i labels picColour[i] and picSelect[i],
// and the selector tips reuse them lowercased and without the colon.
const char *const kSlotLabels[10] = {"Button BackColour:", "Button BackOver:",     "Button ForeColour:",   "Button ForeOver:",
                                     "TextBox BackColour:", "TextBox ForeColour:", "Form BackColour:",     "General Text Colour:",
                                     "HighScores ForeColour:", "Utilities BackColour:"};

// Pairs a combo box caption with the style number handed to LoadThemeButton.
struct ButtonStyle {
    const char *text;
    int style;
};
// Combo order is this table's order. The numbers are not consecutive; "Galaxy" is 18, the style
// ThemePrologue and Apply leave alone, and "Borderless" (99) is the fallback in both lookups.
const ButtonStyle kStyles[] = {{"Windows 16-bit", 1}, {"Windows 32-bit", 2}, {"Windows XP", 3},     {"Mac", 4},
                               {"Java Metal", 5},     {"Netscape 6", 6},     {"Simple Flat", 7},    {"Flat Hover", 8},
                               {"Office XP", 9},      {"Transparent", 11},   {"3D Hover", 12},      {"Galaxy", 18},
                               {"Oval Flat", 13},     {"KDE 2", 14},         {"Communicator Fixed", 15},
                               {"Communicator Hover", 16}, {"Mozilla", 17},  {"Borderless", 99}};

// The window's message boxes.
enum class Msg {
    // Numbered from 1; each value is only a switch key in message.
    ApplyWhileEditing = 1, ApplyNothingSelected, DeleteNothingSelected, DeleteInUse, DeleteConfirm, FileMissing,
    EditNothingSelected, ExportNothingSelected, SaveBlankName, Overwrite, ImportBlankName, InvalidImport, CorruptTheme,
};

// Shows the box for m and returns the user's answer. name fills the quoted name of DeleteInUse and
// DeleteConfirm (name "Dark" gives "Dark" in quotes, then a full stop) and the path shown by
// FileMissing.
MsgAnswer message(Msg m, const QString &name = QString())
{
    // Built for every message, though only two of them show it.
    const QString quoted = QLatin1Char('"') + name + QStringLiteral("\".");
    switch (m) {
    case Msg::ApplyWhileEditing:
        return platform::msgBox(QStringLiteral("It seems you are in the middle of creating a new theme.") + kCrLf +
                                    QStringLiteral("Please finish making your theme and save it, before you try applying it."),
                                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Theme in Use"));
    case Msg::ApplyNothingSelected:
        return platform::msgBox(QStringLiteral("Please select a theme in the theme list you would like to apply."), MsgButtons::OK,
                                MsgIcon::Information, QStringLiteral("Apply a Theme"));
    case Msg::DeleteNothingSelected:
        return platform::msgBox(QStringLiteral("Please select a theme in the theme list you would like to delete."), MsgButtons::OK,
                                MsgIcon::Information, QStringLiteral("Delete a Theme"));
    case Msg::DeleteInUse:
        return platform::msgBox(QStringLiteral("You cannot delete a theme that is currently in use.") + kCrLf +
                                    QStringLiteral("Please change your theme before trying to delete the theme named ") + quoted,
                                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Theme in Use"));
    case Msg::DeleteConfirm:
        return platform::msgBox(QStringLiteral("Are you sure you want to delete the theme named ") + quoted + kCrLf +
                                    QStringLiteral("Once a theme is deleted it is irreversible."),
                                MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Delete Theme"));
    case Msg::FileMissing:
        // The path is shown with the platform's own separators.
        return platform::msgBox(QStringLiteral("It appears that the following file no longer exists:") + kCrLf +
                                    QLatin1Char('"') + QDir::toNativeSeparators(mdlFunctions::ThemesFolder() + QLatin1Char('/') + name) +
                                    QStringLiteral("\"."),
                                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("File Missing"));
    case Msg::EditNothingSelected:
        return platform::msgBox(QStringLiteral("Please select a theme in the theme list you would like to edit."), MsgButtons::OK,
                                MsgIcon::Information, QStringLiteral("Edit a Theme"));
    case Msg::ExportNothingSelected:
        return platform::msgBox(QStringLiteral("Please select a theme in the theme list you would like to export."), MsgButtons::OK,
                                MsgIcon::Information, QStringLiteral("Export a Theme"));
    case Msg::SaveBlankName:
        return platform::msgBox(QStringLiteral("You MUST enter a theme name to be able to save your theme."), MsgButtons::OK,
                                MsgIcon::Exclamation, QStringLiteral("Theme Name"));
    case Msg::Overwrite:
        return platform::msgBox(QStringLiteral("A file with that name already exists.") + kCrLf + QStringLiteral("Do you want to overwrite it?"),
                                MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Overwrite Theme"));
    case Msg::ImportBlankName:
        return platform::msgBox(QStringLiteral("You MUST enter a name to call your imported theme."), MsgButtons::OK, MsgIcon::Exclamation,
                                QStringLiteral("Enter a Name"));
    case Msg::InvalidImport:
        return platform::msgBox(QStringLiteral("The data you have imported does not match that of which a theme file is built.") + kCrLf +
                                    QStringLiteral("Please make sure you have copied ALL of the original text."),
                                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Invalid Import Data"));
    case Msg::CorruptTheme:
        return platform::msgBox(QStringLiteral("This theme file seems to be corrupt and cannot be loaded.") + kCrLf +
                                    QStringLiteral("Try loading a different theme."),
                                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Corrupt Theme File"));
    }
    // Reached only for a value outside the enum.
    return MsgAnswer::OK;
}

// Name boxes drop the characters a theme's file name cannot hold, typed or pasted alike.
class ThemeNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rebuilds the text from the characters it keeps, so pasted text is filtered as typed text is.
    // The cursor moves back by the characters dropped before it: "a<TAB>b" with pos 3 becomes "ab"
    // with pos 2.
    State validate(QString &input, int &pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            int key = c.unicode();
            // NoInvalidFileChars takes key by reference; when it leaves 0 the character is
            // dropped.
            mdlFunctions::NoInvalidFileChars(key);
            // Control characters are tested on the original character, whatever key was changed
            // to.
            if (key == 0 || c.unicode() < 32 || c.unicode() == 127)
                continue;
            kept += c;
            // Only kept characters before the old cursor count, so the cursor stays after the same
            // kept text.
            if (i < pos)
                ++keptBeforeCursor;
        }
        input = kept;
        pos = keptBeforeCursor;
        // Always Acceptable: the input is stripped rather than refused, so no keystroke is
        // blocked.
        return Acceptable;
    }
};

// The colour picture: hue across from red back to red, lightness down from white to black.
QImage paletteImage()
{
    // Built once, on the first call. Hue x/180 runs from 0 to 179/180 across, so the last column
    // stays just short of red; lightness 1 - y/119 runs from 1 on row 0 to exactly 0 on row 119,
    // with full saturation.
    static const QImage image = [] {
        QImage img(180, 120, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, QColor::fromHslF(x / 180.0, 1.0, 1.0 - y / 119.0).rgb());
        return img;
    }();
    return image;
}

} // namespace

// Matches the caption ignoring case, so "galaxy" gives 18; text not in kStyles gives 99.
int frmThemes::styleOfText(const QString &text)
{
    const QString lower = text.toLower();
    for (const ButtonStyle &s : kStyles)
        if (QString::fromLatin1(s.text).toLower() == lower)
            return s.style;
    return 99;
}

// The sub-windows are created after the main controls, so as later siblings they lie above them.
// LayOutInBuiltInTheme colours the window without touching the theme state; Form_Load applies the
// current theme later.
frmThemes::frmThemes(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmThemes"));
    setWindowTitle(QStringLiteral("Select a Theme"));
    setFixedSize(392, 330);
    buildControls();
    buildSubWindows();
    mdlFunctions::LayOutInBuiltInTheme(this);
}

void frmThemes::buildControls()
{
    // Wraps skins::button for buttons on this window, turning the Latin-1 texts into QStrings.
    auto button = [this](const char *name, const char *caption, QRect box, const char *tip) {
        return skins::button(this, QString::fromLatin1(name), QString::fromLatin1(caption), box, QString::fromLatin1(tip));
    };

    lstThemes = skins::listBox(this, QStringLiteral("lstThemes"), {8, 8, 150, 206},
                               QStringLiteral("Click a theme to display its settings in the adjacent data fields."));
    // One item at a time, so the current item is the selected theme.
    lstThemes->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(lstThemes, &QListWidget::itemClicked, this, &frmThemes::lstThemes_Click);

    cmdApply = button("cmdApply", "Apply", {8, 220, 73, 22}, "Apply the selected theme.");
    cmdDelete = button("cmdDelete", "Delete", {85, 220, 73, 22}, "Delete the selected theme.");
    cmdExport = button("cmdExport", "Export", {8, 246, 73, 22}, "Export a theme to your clipboard.");
    cmdImport = button("cmdImport", "Import", {85, 246, 73, 22}, "Import a theme from your clipboard.");

    txtTheme = skins::textBox(this, QStringLiteral("txtTheme"), 20, {168, 8, 216, 20});
    // Name box of the editor; the validator keeps file-name characters out. It stays disabled
    // until New or Edit, and its enabled state is the editing flag.
    txtTheme->setValidator(new ThemeNameValidator(txtTheme));
    txtTheme->setEnabled(false);

    // Row i sits at y = 34 + 18i, so row 9 is at 196. All labels share the name "lblName" and all
    // swatches "picColour"; the arrays tell them apart by index. Swatches take clicks only while
    // editing.
    for (int i = 0; i < 10; ++i) {
        lblName[i] = skins::label(this, QStringLiteral("lblName"), QString::fromLatin1(kSlotLabels[i]), {168, 34 + i * 18, 150, 16});
        picColour[i] = skins::place(new PictureBox(this), QStringLiteral("picColour"), {324, 34 + i * 18, 60, 15},
                                    QStringLiteral("Click this to open up the theme colour selecter."));
        picColour[i]->setEnabled(false);
        // i is captured by value so each swatch reports its own slot.
        connect(picColour[i], &PictureBox::Click, this, [this, i] { picColour_Click(i); });
    }

    cmdNew = button("cmdNew", "New", {168, 220, 70, 22}, "Design your very own theme.");
    cmdEdit = button("cmdEdit", "Edit", {242, 220, 70, 22}, "Edit the selected theme.");
    // Takes the Edit button's spot (x 242) while editing and is swapped with it by New, Edit,
    // Cancel and Save.
    cmdCancel = button("cmdCancel", "C", {242, 220, 22, 22}, "Cancel your theme changes.");
    cmdCancel->hide();
    cmdSave = button("cmdSave", "Save", {316, 220, 68, 22}, "Save your theme settings.");

    QStringList styles;
    for (const ButtonStyle &s : kStyles)
        styles << QString::fromLatin1(s.text);
    cboButton = skins::comboBox(this, QStringLiteral("cboButton"), styles, {168, 250, 140, 22}, QStringLiteral("Select a button style."));
    // The first style shows until the load shows the current one.
    cboButton->setCurrentIndex(0);
    cmdChange = button("cmdChange", "Apply", {316, 250, 68, 22}, "Change your button style.");

    // Shows the current theme name, written by showCurrentTheme.
    lblTheme = skins::label(this, QStringLiteral("lblTheme"), QString(), {8, 300, 376, 18});

    connect(cmdApply, &skinButton::Click, this, &frmThemes::cmdApply_Click);
    connect(cmdDelete, &skinButton::Click, this, &frmThemes::cmdDelete_Click);
    connect(cmdExport, &skinButton::Click, this, &frmThemes::cmdExport_Click);
    connect(cmdImport, &skinButton::Click, this, &frmThemes::cmdImport_Click);
    connect(cmdNew, &skinButton::Click, this, &frmThemes::cmdNew_Click);
    connect(cmdEdit, &skinButton::Click, this, &frmThemes::cmdEdit_Click);
    connect(cmdCancel, &skinButton::Click, this, &frmThemes::cmdCancel_Click);
    connect(cmdSave, &skinButton::Click, this, &frmThemes::cmdSave_Click);
    connect(cmdChange, &skinButton::Click, this, &frmThemes::cmdChange_Click);
}

void frmThemes::buildSubWindows()
{
    const QString closeTip = QStringLiteral("Close this sub-window.");
    // The sub-windows lie over the whole window, hidden until opened.
    auto frame = [this](const char *name, const char *caption) {
        // Every sub-window covers the list and the editor; opening one calls raise() as well.
        QGroupBox *f = skins::frame(this, QString::fromLatin1(name), QString::fromLatin1(caption), {8, 8, 376, 286});
        f->hide();
        return f;
    };
    auto button = [](QWidget *parent, const char *name, const char *caption, QRect box, const QString &tip) {
        return skins::button(parent, QString::fromLatin1(name), QString::fromLatin1(caption), box, tip);
    };

    fraExport = frame("fraExport", "Export Theme");
    txtExport = skins::place(new QPlainTextEdit(fraExport), QStringLiteral("txtExport"), {10, 22, 356, 222},
                             QStringLiteral("Double click to copy this theme to your clipboard."));
    txtExport->setReadOnly(true);
    // Mouse double clicks on a QPlainTextEdit reach its viewport, not the editor, so the filter
    // watches the viewport.
    txtExport->viewport()->installEventFilter(this);
    cmdCopy = button(fraExport, "cmdCopy", "Export", {10, 252, 100, 24}, QStringLiteral("Copy the above text to your clipboard."));
    cmdClose = button(fraExport, "cmdClose", "Close", {266, 252, 100, 24}, closeTip);
    connect(cmdCopy, &skinButton::Click, this, &frmThemes::cmdCopy_Click);
    connect(cmdClose, &skinButton::Click, this, &frmThemes::cmdClose_Click);

    fraImport = frame("fraImport", "Import Theme");
    skins::label(fraImport, QStringLiteral("lblImportName"), QStringLiteral("Theme Name:"), {10, 24, 90, 18});
    txtImportName = skins::textBox(fraImport, QStringLiteral("txtImportName"), 20, {104, 22, 262, 20});
    txtImportName->setValidator(new ThemeNameValidator(txtImportName));
    txtImport = skins::place(new QPlainTextEdit(fraImport), QStringLiteral("txtImport"), {10, 48, 356, 196});
    // Filled only from the clipboard by cmdImport2_Click.
    txtImport->setReadOnly(true);
    cmdImport2 = button(fraImport, "cmdImport2", "Import", {10, 252, 100, 24},
                        QStringLiteral("Pastes your clipboard to the above box. (Make sure you copy a theme before clicking import)"));
    cmdCloseI = button(fraImport, "cmdCloseI", "Close", {266, 252, 100, 24}, closeTip);
    connect(cmdImport2, &skinButton::Click, this, &frmThemes::cmdImport2_Click);
    connect(cmdCloseI, &skinButton::Click, this, &frmThemes::cmdCloseI_Click);

    fraColour = frame("fraColour", "Colour Selecter");
    picColourp = skins::place(new PictureBox(fraColour), QStringLiteral("picColourp"), {10, 24, 180, 120},
                              QStringLiteral("Click and drag your mouse around to select a colour."));
    picColourp->setBorderStyle(0);
    picColourp->setPicture(paletteImage());
    connect(picColourp, &PictureBox::MouseDown, this, &frmThemes::picColourp_MouseDown);
    connect(picColourp, &PictureBox::MouseMove, this, &frmThemes::picColourp_MouseMove);
    // The release position is not needed, so the arguments are dropped.
    connect(picColourp, &PictureBox::MouseUp, this, [this] { picColourp_MouseUp(); });
    skins::label(fraColour, QStringLiteral("lblSelection"), QStringLiteral("Current Selection:"), {204, 24, 160, 18});
    picSelection = skins::place(new PictureBox(fraColour), QStringLiteral("picSelection"), {204, 46, 160, 40});
    for (int k = 0; k < 10; ++k) {
        // Box k sits at x = 10 + 36k, so box 9 ends at 364, inside the 376-wide frame. The tip of
        // slot 0 reads "button backcolour".
        picSelect[k] = skins::place(new PictureBox(fraColour), QStringLiteral("picSelect"), {10 + k * 36, 156, 30, 30},
                                    QStringLiteral("Selected theme ") + QString::fromLatin1(kSlotLabels[k]).chopped(1).toLower() +
                                        QStringLiteral(" - Click this colour to copy it to your current selection."));
        connect(picSelect[k], &PictureBox::Click, this, [this, k] { picSelect_Click(k); });
    }
    cmdSelect = button(fraColour, "cmdSelect", "Select", {10, 252, 100, 24}, QStringLiteral("Set your current selection to your control colour."));
    cmdCloseC = button(fraColour, "cmdCloseC", "C", {342, 252, 24, 24}, closeTip);
    connect(cmdSelect, &skinButton::Click, this, &frmThemes::cmdSelect_Click);
    connect(cmdCloseC, &skinButton::Click, this, &frmThemes::cmdCloseC_Click);
}

bool frmThemes::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on, so the editor's own double-click handling also runs.
    if (watched == txtExport->viewport() && event->type() == QEvent::MouseButtonDblClick)
        txtExport_DblClick();
    return QWidget::eventFilter(watched, event);
}

// ---- Loading and the list ----

void frmThemes::Form_Load()
{
    // Makes sure the Themes folder exists before the list is read; mkpath also creates missing
    // parents and succeeds when the folder is already there.
    vb::Procedure proc("frmThemes.Form_Load");
    proc.step([&] {
        if (!QDir().mkpath(mdlFunctions::ThemesFolder()))
            vb::raise("Path/File access error");
    });
    // Order: the list and the current-theme label are filled before the prologue recolours the
    // window, and the combo is set to the stored style last.
    LoadThemeList();
    showCurrentTheme();
    mdlFunctions::ThemePrologue(this);
    ShowButtonStyle();
}

// The list is filled without serving the event loop: a Save or Delete clicked in the middle would
// clear and refill it while this fill goes on.
void frmThemes::LoadThemeList()
{
    vb::Procedure proc("frmThemes.LoadThemeList");
    // Appends to what the list holds; refreshList clears it first.
    proc.step([&] { lstThemes->addItems(mdlFunctions::ThemeNames()); });
}

void frmThemes::refreshList()
{
    // Clears first, since LoadThemeList only appends.
    lstThemes->clear();
    LoadThemeList();
}

// Shows the first kStyles caption whose number is ThemeButton; a number not in the table, such as
// 0 or 10, shows "Borderless".
void frmThemes::ShowButtonStyle()
{
    for (const ButtonStyle &s : kStyles) {
        if (s.style == ThemeButton) {
            cboButton->setCurrentText(QString::fromLatin1(s.text));
            return;
        }
    }
    cboButton->setCurrentText(QStringLiteral("Borderless"));
}

// A current item can exist with nothing selected, so both are required.
bool frmThemes::themeSelected() const { return !lstThemes->selectedItems().isEmpty() && lstThemes->currentItem(); }

// Empty when the list has no current item.
QString frmThemes::currentTheme() const { return lstThemes->currentItem() ? lstThemes->currentItem()->text() : QString(); }

void frmThemes::lstThemes_Click()
{
    if (lstThemes->currentItem())
        PopList(currentTheme());
}

// Fewer than ten lines reports a corrupt file and leaves the editor as it was. Otherwise the name
// goes to the box and to txtThemeTag, which lets Save tell a rename from a new theme. Swatch i
// gets line i as a number, and lines past the tenth are ignored.
void frmThemes::PopList(const QString &name)
{
    vb::Procedure proc("frmThemes.PopList", name);
    QStringList lines;
    proc.step([&] { lines = mdlFunctions::ThemeFileLines(mdlFunctions::ThemeFilePath(name)); });
    if (lines.size() < mdlFunctions::ThemeColourCount) {
        message(Msg::CorruptTheme);
        return;
    }
    txtTheme->setText(name);
    txtThemeTag = name;
    for (int i = 0; i < 10; ++i)
        proc.step([&] { picColour[i]->setBackColor(vb::CLng(lines[i])); });
}

// ---- Editing ----

void frmThemes::whiteSwatches(bool enabled)
{
    // Resets all ten swatches to white; enabled says whether they open the colour selector.
    for (PictureBox *swatch : picColour) {
        swatch->setBackColor(kWhite);
        swatch->setEnabled(enabled);
    }
}

void frmThemes::cmdNew_Click()
{
    // Starts an empty theme: the cleared tag makes Save write a new file with no rename, and the
    // disabled list keeps a click from loading another theme over the editor.
    vb::Procedure proc("frmThemes.cmdNew_Click");
    proc.step([&] {
        whiteSwatches(true);
        lstThemes->setEnabled(false);
        txtTheme->clear();
        txtThemeTag.clear();
        txtTheme->setEnabled(true);
        cmdCancel->show();
        cmdEdit->hide();
        txtTheme->setFocus();
    });
}

void frmThemes::cmdEdit_Click()
{
    vb::Procedure proc("frmThemes.cmdEdit_Click");
    proc.step([&] {
        // Editing needs a theme shown by PopList; its colours and tag are kept, so Save can
        // compare the new name with the old one.
        if (vb::Trim(txtTheme->text()).isEmpty()) {
            message(Msg::EditNothingSelected);
            return;
        }
        cmdCancel->show();
        cmdEdit->hide();
        txtTheme->setEnabled(true);
        lstThemes->setEnabled(false);
        for (PictureBox *swatch : picColour)
            swatch->setEnabled(true);
    });
}

void frmThemes::cmdCancel_Click()
{
    // Leaves editing without touching any file.
    whiteSwatches(false);
    txtTheme->clear();
    txtThemeTag.clear();
    txtTheme->setEnabled(false);
    lstThemes->setEnabled(true);
    cmdEdit->show();
    cmdCancel->hide();
}

void frmThemes::cmdSave_Click()
{
    // Acts only in editing mode.
    if (!txtTheme->isEnabled())
        return;
    vb::Procedure proc("frmThemes.cmdSave_Click");
    const QString name = vb::Trim(txtTheme->text());
    if (name.isEmpty()) {
        message(Msg::SaveBlankName);
        txtTheme->setFocus();
        return;
    }
    // The name becomes a file name; one that could leave the folder Themes is refused, and the
    // editor stays as it is.
    if (!mdlFunctions::isPlainThemeName(name)) {
        proc.fail(QStringLiteral("Bad file name or number"));
        return;
    }
    QStringList values;
    for (const PictureBox *swatch : picColour)
        values << QString::number(swatch->BackColor());
    // Each swatch colour as a decimal number, slot order kept, joined by CR LF.
    const QString data = values.join(kCrLf);
    const QString tag = vb::Trim(txtThemeTag);

    // Another theme of that name (in any letter case) is replaced only when the user says so.
    const bool otherTheme = name.compare(tag, Qt::CaseInsensitive) != 0;
    // A new theme (empty tag) always counts as another theme, so an existing file of that name
    // prompts first.
    if (otherTheme && mdlFunctions::FileExists(mdlFunctions::ThemeFilePath(name)) && message(Msg::Overwrite) != MsgAnswer::Yes)
        return;

    // A name that differs from the tag, even only in letter case, renames the old file first. Tag
    // "Dark" with name "dark" asks nothing, since only case differs, but still renames Dark.tvt to
    // dark.tvt.
    if (!tag.isEmpty() && tag != name) {
        proc.step([&] {
            const QString from = mdlFunctions::ThemeFilePath(tag);
            const QString to = QDir(mdlFunctions::ThemesFolder()).filePath(name + QStringLiteral(".tvt"));
            const QString existing = mdlFunctions::ThemeFilePath(name);
            if (from.isEmpty() || !QFileInfo::exists(from))
                vb::raise("File not found");
            // existing is the file ThemeFilePath finds for the new name; on a case-only rename
            // that is the source itself, which does not block the rename.
            if (QFileInfo::exists(to) || (existing != from && QFileInfo::exists(existing)))
                vb::raise("File already exists");
            if (!QFile::rename(from, to))
                vb::raise("Path/File access error");
            // The theme in use keeps being the current theme under its new name.
            if (tag.compare(ThemeName, Qt::CaseInsensitive) == 0) {
                ThemeName = name;
                showCurrentTheme();
            }
        });
    }
    // Writes the colours to the file the name now resolves to, after any rename.
    mdlFunctions::SaveFile(mdlFunctions::ThemeFilePath(name), data);

    // Back to idle: Edit shown, editor emptied and locked, list refreshed and enabled.
    cmdEdit->show();
    cmdCancel->hide();
    refreshList();
    whiteSwatches(false);
    txtTheme->clear();
    txtThemeTag.clear();
    txtTheme->setEnabled(false);
    lstThemes->setEnabled(true);
}

// ---- Apply, delete, button style ----

bool frmThemes::forEachVisibleWindow(const std::function<void(QWidget *)> &visit)
{
    // The event loop is served between windows (each is recoloured whole); every window is looked
    // up again by name, so one closed in the meantime is passed over, and the walk stops when
    // this window was closed (it may even be gone: nothing of it is touched then).
    const QPointer<frmThemes> self(this);
    // Each name is looked up again, so a window closed meanwhile is skipped; hidden windows are
    // skipped too.
    for (const QString &formName : platform::Forms::loadedNames()) {
        QWidget *window = platform::Forms::loaded(formName);
        if (!window || !window->isVisible())
            continue;
        visit(window);
        vb::serveEventLoop();
        // self is null once this window is destroyed; another object under the name "frmThemes"
        // means this one was closed. Either way the walk stops and false is returned.
        if (!self || platform::Forms::loaded(QStringLiteral("frmThemes")) != self)
            return false;
    }
    return true;
}

// Reads ThemeName, so call it after every change of ThemeName.
void frmThemes::showCurrentTheme() { lblTheme->setText(QStringLiteral("Current Theme:  ") + ThemeName); }

void frmThemes::cmdApply_Click()
{
    vb::Procedure proc("frmThemes.cmdApply_Click");
    // Refused while editing or when nothing is selected.
    if (txtTheme->isEnabled()) {
        message(Msg::ApplyWhileEditing);
        return;
    }
    if (!themeSelected()) {
        message(Msg::ApplyNothingSelected);
        return;
    }
    const QString name = currentTheme();
    const bool finished = forEachVisibleWindow([&](QWidget *window) {
        proc.step([&] {
            mdlFunctions::LoadThemeData(name, window);
            // Style 18 is skipped, as in ThemePrologue.
            if (ThemeButton != 18)
                mdlFunctions::LoadThemeButton(window, ThemeButton);
        });
    });
    // When this window was closed during the walk, nothing of it is touched.
    if (!finished)
        return;
    // Takes the name from the theme state that LoadThemeData filled, not from the list.
    ThemeName = mdlFunctions::LoadedThemeName;
    showCurrentTheme();
}

void frmThemes::cmdDelete_Click()
{
    vb::Procedure proc("frmThemes.cmdDelete_Click");
    if (!themeSelected()) {
        message(Msg::DeleteNothingSelected);
        return;
    }
    const QString name = currentTheme();
    // Compared ignoring case, so the current theme cannot be deleted under another spelling.
    if (name.toLower() == ThemeName.toLower()) {
        message(Msg::DeleteInUse, name);
        return;
    }
    if (message(Msg::DeleteConfirm, name) != MsgAnswer::Yes)
        return;
    const QString path = mdlFunctions::ThemeFilePath(name);
    // The list is refreshed whether or not the file was found, so a theme whose file disappeared
    // drops out of it.
    if (mdlFunctions::FileExists(path)) {
        proc.step([&] {
            if (!QFile::remove(path))
                vb::raise("Permission denied");
        });
        // When the editor shows the deleted theme, its colours and name are cleared too.
        if (vb::Trim(txtTheme->text()) == name) {
            for (PictureBox *swatch : picColour)
                swatch->setBackColor(kWhite);
            txtTheme->clear();
            txtThemeTag.clear();
        }
    } else {
        message(Msg::FileMissing, name);
    }
    refreshList();
}

void frmThemes::cmdChange_Click()
{
    // ThemeButton is set before the walk, so it keeps the new style even if this window closes
    // midway. Unlike Apply, style 18 is applied here too.
    ThemeButton = styleOfText(cboButton->currentText());
    forEachVisibleWindow([](QWidget *window) { mdlFunctions::LoadThemeButton(window, ThemeButton); });
}

// ---- Export and import ----

void frmThemes::cmdExport_Click()
{
    vb::Procedure proc("frmThemes.cmdExport_Click");
    if (!themeSelected()) {
        message(Msg::ExportNothingSelected);
        return;
    }
    // The file text is trimmed before it is shown.
    proc.step([&] { txtExport->setPlainText(vb::Trim(mdlFunctions::LoadFile(mdlFunctions::ThemeFilePath(currentTheme())))); });
    fraExport->show();
    fraExport->raise();
}

// Double-clicking the export box calls this as well.
void frmThemes::cmdCopy_Click()
{
    // The box shows the lines; the copied text ends them with CR LF, as the file does.
    QString text = txtExport->toPlainText();
    // QPlainTextEdit gives its lines joined by a bare LF; "1\n2" becomes "1\r\nCR LF2" with CR LF
    // in place of the LF, as in the file.
    text.replace(QLatin1Char('\n'), kCrLf);
    platform::setClipboardText(vb::Trim(text));
}

void frmThemes::txtExport_DblClick() { cmdCopy_Click(); }

void frmThemes::cmdClose_Click()
{
    // Closing clears the box, so a stale export is never shown on reopening.
    fraExport->hide();
    txtExport->clear();
}

void frmThemes::cmdImport_Click()
{
    fraImport->show();
    fraImport->raise();
}

void frmThemes::cmdCloseI_Click()
{
    // Clears both boxes, so the next import starts empty.
    fraImport->hide();
    txtImport->clear();
    txtImportName->clear();
}

void frmThemes::cmdImport2_Click()
{
    vb::Procedure proc("frmThemes.cmdImport2_Click");
    // A name is required before the clipboard is read.
    const QString name = vb::Trim(txtImportName->text());
    if (name.isEmpty()) {
        message(Msg::ImportBlankName);
        txtImportName->setFocus();
        return;
    }
    // Text copied on Linux ends its lines with LF alone; it counts like CR LF text.
    QString pasted = platform::clipboardText();
    // CR LF is reduced to LF, then lines are split on LF, trimmed and blank ones dropped:
    // "1\r\n\r\n 2 \n" keeps "1" and "2".
    pasted.replace(kCrLf, QStringLiteral("\n"));
    QStringList kept;
    for (const QString &line : pasted.split(QLatin1Char('\n'))) {
        const QString trimmed = vb::Trim(line);
        if (!trimmed.isEmpty())
            kept << trimmed;
    }
    const QString data = kept.join(kCrLf);
    // A multi-line box shows CR LF as two line breaks; it shows the lines.
    txtImport->setPlainText(kept.join(QLatin1Char('\n')));
    // An empty clipboard leaves the box empty and shows no message.
    if (data.isEmpty())
        return;
    // Fewer than ten non-blank lines is not a theme; extra lines are saved but PopList reads only
    // the first ten.
    if (kept.size() < mdlFunctions::ThemeColourCount) {
        message(Msg::InvalidImport);
        txtImport->clear();
        return;
    }
    SaveImport(data, name);
    refreshList();
    cmdCloseI_Click();
}

void frmThemes::SaveImport(const QString &data, const QString &name)
{
    // The name is checked again, since the validator strips characters but does not reject names
    // such as one that starts with a dot.
    vb::Procedure proc("frmThemes.SaveImport", data, name);
    proc.step([&] {
        if (!mdlFunctions::isPlainThemeName(name))
            vb::raise("Bad file name or number");
        const QString path = mdlFunctions::ThemeFilePath(name);
        if (mdlFunctions::FileExists(path) && message(Msg::Overwrite) != MsgAnswer::Yes)
            return;
        mdlFunctions::SaveFile(path, data);
    });
}

// ---- Colour selector ----

void frmThemes::picColour_Click(int index)
{
    // Opens the selector for slot index: the preview takes that swatch's colour, the slot number
    // is kept as text in cmdSelectTag, and the row of ten boxes shows all current swatch colours.
    picSelection->setBackColor(picColour[index]->BackColor());
    cmdSelectTag = QString::number(index);
    for (int k = 0; k < 10; ++k)
        picSelect[k]->setBackColor(picColour[k]->BackColor());
    fraColour->show();
    fraColour->raise();
}

void frmThemes::pickFromPalette(int x, int y)
{
    // A negative result from Point is treated as no colour and ignored.
    const int64_t colour = picColourp->Point(x, y);
    if (colour < 0)
        return;
    picSelection->setBackColor(int32_t(colour));
    bool ok = false;
    const int index = cmdSelectTag.toInt(&ok);
    // The slot's box in the row follows the preview, so the row shows the pick in context.
    if (ok && index >= 0 && index < 10)
        picSelect[index]->setBackColor(int32_t(colour));
}

void frmThemes::picColourp_MouseDown(int x, int y)
{
    // Picking follows the mouse from press to release; bMouseDown gates the move handler.
    bMouseDown = true;
    pickFromPalette(x, y);
}

void frmThemes::picColourp_MouseMove(int x, int y)
{
    if (bMouseDown)
        pickFromPalette(x, y);
}

void frmThemes::picColourp_MouseUp() { bMouseDown = false; }

// Copies one of the row's colours into the preview.
void frmThemes::picSelect_Click(int index) { picSelection->setBackColor(picSelect[index]->BackColor()); }

void frmThemes::cmdSelect_Click()
{
    bool ok = false;
    const int index = cmdSelectTag.toInt(&ok);
    // The tag check keeps a missing or bad slot number from writing any swatch.
    if (ok && index >= 0 && index < 10)
        picColour[index]->setBackColor(picSelection->BackColor());
    cmdCloseC_Click();
}

void frmThemes::cmdCloseC_Click()
{
    // Resets the preview to white and forgets the slot, so a later move or Select writes nothing.
    fraColour->hide();
    picSelection->setBackColor(kWhite);
    cmdSelectTag.clear();
}
