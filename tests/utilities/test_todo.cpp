// The to-do list: ten rows read from and, on Save only, written to the settings store.

#include "TestSandbox.h"
#include "core/Settings.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "skins/skinButton.h"
#include "utilities/UtilitiesForms.h"
#include "utilities/frmToDoList.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Default that stored() returns for an absent key, so a test can tell a key that was never written
// from one written as an empty string; the Save test expects empty strings for untouched rows,
// which an empty default would not tell apart.
const QString kMissing = QStringLiteral("<missing>");

// Each test gets a fresh fixture; the constructor sets the theme globals before the forms are
// registered, so a form made by open() uses button style 18 unless a test changes ThemeButton
// first, as TheCurrentButtonStyleIsApplied does with 7.
class ToDoList : public ::testing::Test {
protected:
    ToDoList()
    {
        // These globals are set here so each test starts from the same theme, whatever an earlier
        // test left behind.
        mdlRuneScape::ThemeName = QStringLiteral("Stormy Grey");
        mdlRuneScape::ThemeButton = 18;
        // Makes "frmToDoList" known to platform::Forms so open() can get it by that name.
        registerUtilitiesForms();
    }
    // Save, Cancel and the close box all unload the form, so a later open() builds a new form that
    // reads the store again.
    frmToDoList *open() { return platform::Forms::get<frmToDoList>(QStringLiteral("frmToDoList")); }
    bool loaded() const { return platform::Forms::isLoaded(QStringLiteral("frmToDoList")); }
    // Reads from the "settings" section; an absent key gives kMissing.
    static QString stored(const QString &key) { return platform::getSetting(QStringLiteral("settings"), key, kMissing); }
    static void store(const QString &key, const QString &value) { platform::saveSetting(QStringLiteral("settings"), key, value); }
    static QString task(int i) { return QStringLiteral("todolist") + QString::number(i); }
    static QString done(int i) { return QStringLiteral("todolistdone") + QString::number(i); }

    // Tests read the error log through this member's errorLogLines().
    TestSandbox sb;
};

TEST_F(ToDoList, FirstUseShowsTenEmptyUntickedRows)
{
    frmToDoList *f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("To Do List"));
    for (int i = 0; i < frmToDoList::RowCount; ++i) {
        EXPECT_TRUE(f->txtToDo[size_t(i)]->text().isEmpty()) << i;
        EXPECT_EQ(f->cheComplete[size_t(i)]->checkState(), Qt::Unchecked) << i;
    }
    // The rows show empty and unticked on first use, yet no key exists until Save.
    EXPECT_EQ(stored(task(0)), kMissing) << "opening writes nothing";
}

TEST_F(ToDoList, SaveWritesAllTwentyKeysAndCloses)
{
    frmToDoList *f = open();
    // The form is shown so the simulated click reaches cmdSave.
    f->show();
    f->txtToDo[2]->setText(QStringLiteral("Train agility"));
    f->txtToDo[5]->setText(QStringLiteral("Buy runes"));
    f->cheComplete[5]->setChecked(true);
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    // Save unloads the form at once as well as writing.
    EXPECT_FALSE(loaded());
    for (int i = 0; i < frmToDoList::RowCount; ++i) {
        // Rows 2 and 5 hold their typed text; every other row is written as an empty string, not
        // left absent, which would read as kMissing.
        const QString text = i == 2 ? QStringLiteral("Train agility") : i == 5 ? QStringLiteral("Buy runes") : QString();
        EXPECT_EQ(stored(task(i)), text) << i;
        // A ticked box is written as "1" and an unticked one as "0", so row 5 gives "1" and the
        // other nine "0".
        EXPECT_EQ(stored(done(i)), i == 5 ? QStringLiteral("1") : QStringLiteral("0")) << i;
    }
    // On disk, not only in the store's memory.
    QFile ini(platform::settingsFilePath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("todolist5=Buy runes"));
}

TEST_F(ToDoList, CancelAndTheCloseBoxWriteNothing)
{
    // Cancel (closeBox false) and the close box (true) run the same checks; each pass stores row 0
    // again first so both start from the same store.
    for (const bool closeBox : {false, true}) {
        store(task(0), QStringLiteral("saved task"));
        store(done(0), QStringLiteral("1"));
        frmToDoList *f = open();
        f->show();
        f->txtToDo[0]->setText(QStringLiteral("edited"));
        // Row 0 was stored ticked and row 9 absent; neither edit may reach the store.
        f->cheComplete[0]->setChecked(false);
        f->txtToDo[9]->setText(QStringLiteral("new"));
        if (closeBox)
            f->close();
        else
            f->cmdCancel_Click();
        EXPECT_FALSE(loaded()) << closeBox;
        // Runs the pending deferred deletes so the unloaded form is destroyed before the store is
        // checked and the form is opened again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Row 9's key is still absent, so not even an empty value was written.
        EXPECT_EQ(stored(task(9)), kMissing) << closeBox;
        f = open();
        EXPECT_EQ(f->txtToDo[0]->text(), QStringLiteral("saved task")) << closeBox;
        EXPECT_EQ(f->cheComplete[0]->checkState(), Qt::Checked) << closeBox;
        EXPECT_TRUE(f->txtToDo[9]->text().isEmpty()) << closeBox;
        // Unloaded and flushed so the next pass's open() builds a new form from the values stored
        // again.
        platform::Forms::unload(QStringLiteral("frmToDoList"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ToDoList, StoredDoneValuesAreReadAsWholeNumbersAndWrittenBack)
{
    // stored is the value put in the store, shown the check state after opening, saved the value
    // written back by Save.
    struct Case {
        const char *stored;
        Qt::CheckState shown;
        const char *saved;
    };
    // A value that is not a whole number from 0 to 2 (a store edited by hand) is not done.
    const Case cases[] = {
        {"0", Qt::Unchecked, "0"},  {"1", Qt::Checked, "1"},   {"2", Qt::PartiallyChecked, "2"}, {"1.4", Qt::Checked, "1"},
        {"abc", Qt::Unchecked, "0"}, {"3", Qt::Unchecked, "0"}, {"-1", Qt::Unchecked, "0"},      {"", Qt::Unchecked, "0"},
    };
    // n is 8, so only rows 0 to 7 get stored values.
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i)
        store(done(i), QString::fromLatin1(cases[i].stored));
    frmToDoList *f = open();
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(f->cheComplete[size_t(i)]->checkState(), cases[i].shown) << cases[i].stored;
    // Values such as "abc" or "3" are taken as not done without writing to the error log.
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
    // Save writes each flag from the shown state: "1.4" was shown ticked, so it comes back as "1";
    // "2" was shown greyed and comes back as "2"; "-1" was unticked and comes back as "0".
    f->cmdSave_Click();
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(stored(done(i)), QString::fromLatin1(cases[i].saved)) << cases[i].stored;
}

TEST_F(ToDoList, AClickedGreyedMarkTogglesAsAnyOther)
{
    // "2" opens row 3 greyed (PartiallyChecked).
    store(done(3), QStringLiteral("2"));
    frmToDoList *f = open();
    f->show();
    QCheckBox *box = f->cheComplete[3];
    // The first click on a greyed box ticks it, later clicks alternate unticked and ticked, and
    // the greyed state is not reached again by clicking.
    for (const Qt::CheckState next : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        EXPECT_EQ(box->checkState(), next);
    }
}

TEST_F(ToDoList, ATaskHoldsSixtyCharacters)
{
    frmToDoList *f = open();
    f->show();
    const QString sixty = QString(60, QLatin1Char('x'));
    // Sixty-one characters are typed; the 61st, "y", is refused, and the sixty x's are what Save
    // stores.
    QTest::keyClicks(f->txtToDo[0], sixty + QStringLiteral("y"));
    EXPECT_EQ(f->txtToDo[0]->text(), sixty);
    f->cmdSave_Click();
    EXPECT_EQ(stored(task(0)), sixty);
}

TEST_F(ToDoList, AStoreThatCannotBeWrittenIsLogged)
{
    frmToDoList *f = open();
    f->txtToDo[0]->setText(QStringLiteral("lost"));
    // A folder where the store's file should be: the store cannot be written.
    const QString ini = platform::settingsFilePath();
    QFile::remove(ini);
    // A directory now sits at the file's path, so the write on Save fails.
    ASSERT_TRUE(QDir().mkpath(ini));
    f->cmdSave_Click();
    // The form is unloaded even though the write failed.
    EXPECT_FALSE(loaded());
    const QStringList log = sb.errorLogLines();
    ASSERT_EQ(log.size(), 1);
    // Only the text after "]: " is checked: the procedure name and the message.
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("]: Error in procedure frmToDoList.SaveToDoList(): The settings store could not be written")))
        << log[0].toStdString();
    ASSERT_TRUE(QDir(ini).removeRecursively());
    // Once the directory is gone, syncSettings succeeds.
    EXPECT_TRUE(platform::syncSettings()) << "the store recovers once its file can be written";
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The value set before the failed write reaches the file at this later sync.
    EXPECT_TRUE(file.readAll().contains("todolist0=lost")) << "the values not written stay pending";
}

TEST_F(ToDoList, TheCurrentButtonStyleIsApplied)
{
    mdlRuneScape::ThemeButton = 7;
    frmToDoList *f = open();
    // The button style is taken from ThemeButton when the form is made, 7 here instead of the
    // fixture's 18.
    EXPECT_EQ(f->cmdSave->ButtonType(), 7);
    EXPECT_EQ(f->cmdCancel->ButtonType(), 7);
}

} // namespace
