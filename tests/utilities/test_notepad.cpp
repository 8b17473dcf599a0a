// The notepad: Notes.tvd read at load, written by Save and by a Yes to the close question; the
// question whenever the text differs from the loaded text, however the window is closed.

#include "MainWindowFixture.h"
#include "TestSandbox.h"
#include "core/Settings.h"
#include "platform/Forms.h"
#include "utilities/UtilitiesForms.h"
#include "utilities/frmNotepad.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

// The name is always joined to the sandbox folder through sb.path, so the tests read and write the
// fixture's own copy; the first test expects that copy to be absent.
const QString kNotes = QStringLiteral("Notes.tvd");

class Notepad : public ::testing::Test {
protected:
    // The theme values and form registration are set here, once per test, before any open() call
    // asks platform::Forms for the window by name.
    Notepad()
    {
        mdlRuneScape::ThemeName = QStringLiteral("Stormy Grey");
        mdlRuneScape::ThemeButton = 18;
        registerUtilitiesForms();
    }
    // Both helpers go by the name "frmNotepad"; loaded() lets a test tell that a close unloaded
    // the form rather than hiding it, which every closing path here expects.
    frmNotepad *open() { return platform::Forms::get<frmNotepad>(QStringLiteral("frmNotepad")); }
    bool loaded() const { return platform::Forms::isLoaded(QStringLiteral("frmNotepad")); }
    // Types at the end of the note (line breaks and characters no key gives included).
    static void type(frmNotepad *f, const QString &text)
    {
        // Moving to the end first makes insertPlainText append to the note instead of inserting
        // wherever the cursor was left.
        f->txtNotepad->moveCursor(QTextCursor::End);
        f->txtNotepad->insertPlainText(text);
    }
    // True only when exactly one box was shown and it is the Yes/No question with this title, text
    // and icon, so a second box, or no box, fails the check.
    bool askedToSave() const
    {
        return sb.boxes.shown().size() == 1 && sb.boxes.shown()[0].title == QStringLiteral("Save Changes") &&
               sb.boxes.shown()[0].text == QStringLiteral("Do you want to save your changes?") &&
               sb.boxes.shown()[0].icon == platform::MsgIcon::Question && sb.boxes.shown()[0].buttons == platform::MsgButtons::YesNo;
    }

    TestSandbox sb;
};

TEST_F(Notepad, WithoutANotesFileTheBoxIsEmptyAndClosingAsksNothing)
{
    frmNotepad *f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Notepad"));
    EXPECT_TRUE(f->txtNotepad->toPlainText().isEmpty());
    // Menu item 2 closes the form; the test at 112 reaches the same entry through
    // mnuFile[2]->trigger().
    f->mnuFile_Click(2);
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_FALSE(loaded());
    // An empty, unchanged note closes without a question and without writing, so no file is
    // created.
    EXPECT_FALSE(QFile::exists(sb.path(kNotes)));
}

TEST_F(Notepad, TheNoteIsReadAsLoadFileGivesItAndAnUnchangedNoteClosesSilently)
{
    struct Case {
        QByteArray file;
        QString shown;
    };
    // Each case pairs the bytes on disk with the text the box shows. Every case loses its final
    // line break; the third also loses its leading empty line and the line of spaces; the fourth
    // shows the single bytes as the characters written in its expected string.
    const Case cases[] = {
        {"a\r\nb\r\n", "a\nb"},
        {"ends with a break\r\n\r\n", "ends with a break\n"},
        {"\r\n  \r\nx\r\n\r\ny\r\n", "x\n\ny"},
        {"caf\xe9 \xa0!\r\n", QStringLiteral("caf\u00e9 \u00a0!")},
    };
    for (const Case &c : cases) {
        sb.writeFile(kNotes, c.file);
        frmNotepad *f = open();
        // toRawText keeps the paragraph separators QTextDocument puts between blocks, so mapping
        // them to '\n' compares the lines as they appear.
        EXPECT_EQ(f->txtNotepad->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), c.shown) << c.file.constData();
        f->close();
        EXPECT_TRUE(sb.boxes.shown().empty()) << c.file.constData();
        // The close asked nothing, so the file keeps its exact bytes, including the blank lines
        // the box dropped.
        EXPECT_EQ(sb.readFile(kNotes), c.file) << "the file is not rewritten";
        // Delivers any deferred deletion the close posted, before the next case opens the form
        // again under the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Notepad, ANoteReadsBackAsItWasSaved)
{
    frmNotepad *f = open();
    type(f, QStringLiteral("first\nsecond \u00a0 line\n"));
    sb.boxes.queue(MsgAnswer::Yes);
    f->close();
    EXPECT_TRUE(askedToSave());
    // The typed text ends in a break, so its last line is empty; each line is written with CRLF,
    // which gives "line\r\n\r\n", and the no-break space is written as one byte.
    EXPECT_EQ(sb.readFile(kNotes), QByteArray("first\r\nsecond \xa0 line\r\n\r\n"));
    EXPECT_FALSE(loaded());

    sb.boxes.clear();
    f = open();
    // After the reload, noteText() has one of the two trailing breaks dropped and matches what the
    // box holds, so the close below counts the note as unchanged.
    EXPECT_EQ(f->noteText(), QStringLiteral("first\r\nsecond \u00a0 line\r\n"));
    f->close();
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(Notepad, AnsweringNoClosesWithoutWriting)
{
    sb.writeFile(kNotes, "old\r\n");
    frmNotepad *f = open();
    type(f, QStringLiteral(" and new"));
    sb.boxes.queue(MsgAnswer::No);
    // The No answer is queued before the click because the question is shown during the close
    // itself.
    f->mnuFile_Click(2);
    EXPECT_TRUE(askedToSave());
    EXPECT_FALSE(loaded()) << "closing cannot be cancelled";
    EXPECT_EQ(sb.readFile(kNotes), QByteArray("old\r\n"));
}

TEST_F(Notepad, SaveWritesAtOnceAndTheCloseStillAsks)
{
    frmNotepad *f = open();
    type(f, QStringLiteral("kept"));
    // Item 0 is Save: it writes "kept" with a trailing CRLF at once and shows no box.
    f->mnuFile[0]->trigger();
    EXPECT_EQ(sb.readFile(kNotes), QByteArray("kept\r\n"));
    EXPECT_TRUE(sb.boxes.shown().empty());
    sb.boxes.queue(MsgAnswer::No);
    f->mnuFile[2]->trigger();
    EXPECT_TRUE(askedToSave()) << "the loaded text is still the one compared against";
    EXPECT_EQ(sb.readFile(kNotes), QByteArray("kept\r\n"));
}

TEST_F(Notepad, TypingAndDeletingBackAsksNothing)
{
    sb.writeFile(kNotes, "\r\nnote\r\n");
    frmNotepad *f = open();
    f->txtNotepad->moveCursor(QTextCursor::End);
    // Real key events edit the document: two characters typed and then two Backspaces give back
    // the loaded text, so the comparison at close finds no change.
    QTest::keyClicks(f->txtNotepad, QStringLiteral("xy"));
    QTest::keyClick(f->txtNotepad, Qt::Key_Backspace);
    QTest::keyClick(f->txtNotepad, Qt::Key_Backspace);
    f->close();
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_EQ(sb.readFile(kNotes), QByteArray("\r\nnote\r\n")) << "the leading blank line is only dropped when the note is saved";
}

TEST_F(Notepad, TheBoxFillsTheWindowBelowTheMenu)
{
    frmNotepad *f = open();
    // At 500 by 300 the box matches the central widget's size and the full window width after the
    // events are processed; the smaller resize checks that it follows the window.
    f->resize(500, 300);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->txtNotepad->size(), f->centralWidget()->size());
    EXPECT_EQ(f->txtNotepad->width(), 500);
    f->resize(120, 90);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->txtNotepad->size(), f->centralWidget()->size());
}

// The main window's exit closes every other window; the note's question comes on the way.
class NotepadAtExit : public MainWindowFixture {};

// open() here is MainWindowFixture's and returns the main window, so the notepad is fetched from
// platform::Forms directly.
TEST_F(NotepadAtExit, TheQuestionIsAskedDuringTheExit)
{
    registerUtilitiesForms();
    frmMain *main = open();
    auto *f = platform::Forms::get<frmNotepad>(QStringLiteral("frmNotepad"));
    f->show();
    // The note now differs from the empty text it was loaded with, so closing it during the exit
    // asks the question.
    f->txtNotepad->setPlainText(QStringLiteral("unsaved"));
    // Answers are taken in the order the boxes appear, so the quit question's Yes must come first.
    sb.boxes.queue(MsgAnswer::Yes); // Quit?
    sb.boxes.queue(MsgAnswer::Yes); // Save Changes
    EXPECT_TRUE(main->close());
    ASSERT_EQ(sb.boxes.shown().size(), 2u);
    EXPECT_EQ(sb.boxes.shown()[1].title, QStringLiteral("Save Changes"));
    // A Yes during the exit writes the same CRLF-ended text that Save would write.
    EXPECT_EQ(sb.readFile(QStringLiteral("Notes.tvd")), QByteArray("unsaved\r\n"));
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmNotepad")));
}

} // namespace
