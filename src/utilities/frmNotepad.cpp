/*
 * Shows and edits one notes file, Notes.tvd in the program folder, in a window with a File menu
 * for Save and Close. Form_Load fills the box from the file and keeps its text as OriginalText;
 * closing compares the current text with it and asks whether to save. noteText is the single form
 * of the text used both for saving and for that comparison, with every line ending as CR LF.
 */
#include "utilities/frmNotepad.h"

#include "core/mdlFunctions.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString NotesPath() { return platform::programPath(QStringLiteral("Notes.tvd")); }
} // namespace

frmNotepad::frmNotepad(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmNotepad"));
    setWindowTitle(QStringLiteral("Notepad"));
    resize(480, 360);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmNotepadClient"));
    setCentralWidget(client);

    // The box fills the window below the menu bar, whatever the window's size.
    txtNotepad = skins::place(new QPlainTextEdit(client), QStringLiteral("txtNotepad"), client->rect());
    // Lines never wrap, and both scroll bars stay shown whatever the text.
    txtNotepad->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtNotepad->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotepad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), skinButton::standardFontFamily()});
    font.setPointSizeF(8.25);
    txtNotepad->setFont(font);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtNotepad);

    mnuFileMenu = menuBar()->addMenu(QStringLiteral("File"));
    mnuFileMenu->setObjectName(QStringLiteral("mnuFileMenu"));
    mnuFile.append(mnuFileMenu->addAction(QStringLiteral("Save")));
    // The separator is also an action, so the indices are 0 Save, 1 separator, 2 Close, as
    // mnuFile_Click expects.
    mnuFile.append(mnuFileMenu->addSeparator());
    mnuFile.append(mnuFileMenu->addAction(QStringLiteral("Close")));
    for (int i = 0; i < mnuFile.size(); ++i) {
        mnuFile[i]->setObjectName(QStringLiteral("mnuFile"));
        connect(mnuFile[i], &QAction::triggered, this, [this, i] { mnuFile_Click(i); });
    }

    mdlFunctions::LayOutInBuiltInTheme(this);
}

QString frmNotepad::noteText() const
{
    // The raw text keeps non-breaking spaces (plain text would turn them into blanks); lines and
    // paragraphs are separated by their own characters there.
    QString text = txtNotepad->document()->toRawText();
    // Both separators become CR LF: "a" then a paragraph break then "b" gives "a\r\nb".
    text.replace(QChar::ParagraphSeparator, kCrLf);
    text.replace(QChar::LineSeparator, kCrLf);
    return text;
}

void frmNotepad::Form_Load()
{
    LoadNotes();
    // OriginalText is taken after loading and in noteText's form, so closing an unedited window
    // asks nothing.
    OriginalText = noteText();
    mdlFunctions::ThemePrologue(this);
}

void frmNotepad::LoadNotes()
{
    vb::Procedure proc("frmNotepad.LoadNotes");
    proc.step([&] {
        const QString path = NotesPath();
        // A missing notes file leaves the box empty; it is created on the first save.
        if (mdlFunctions::FileExists(path))
            txtNotepad->setPlainText(mdlFunctions::LoadFile(path));
    });
}

void frmNotepad::SaveNotes()
{
    vb::Procedure proc("frmNotepad.SaveNotes");
    proc.step([&] { mdlFunctions::SaveFile(NotesPath(), noteText()); });
}

void frmNotepad::mnuFile_Click(int index)
{
    if (index == 0)
        SaveNotes();
    else if (index == 2)
        close();
}

void frmNotepad::Form_QueryUnload()
{
    // Only a text that differs from what was loaded leads to the question.
    if (noteText() == OriginalText)
        return;
    // Answering No discards the changes; the window closes in both cases.
    if (platform::msgBox(QStringLiteral("Do you want to save your changes?"), platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                         QStringLiteral("Save Changes")) == platform::MsgAnswer::Yes)
        SaveNotes();
}

void frmNotepad::closeEvent(QCloseEvent *event)
{
    // Closing cannot be cancelled; the question is asked once, however the window is closed.
    event->accept();
    if (m_unloading)
        return;
    m_unloading = true;
    Form_QueryUnload();
    platform::Forms::unload(objectName());
}
