// The theme manager window: its commands with scripted message boxes, a fake clipboard and a
// temporary program folder.

#include "TestSandbox.h"
#include "core/Settings.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "runtime/Colors.h"
#include "skins/PictureBox.h"
#include "skins/SkinsForms.h"
#include "skins/ThemeEngine.h"
#include "skins/frmThemes.h"
#include "skins/skinButton.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using mdlRuneScape::ThemeButton;
using mdlRuneScape::ThemeName;
using platform::MsgAnswer;

namespace {

// Ten values as the window writes them.
QByteArray themeBytes(int first)
{
    QByteArray b;
    for (int i = 0; i < 10; ++i)
        b += QByteArray::number(first + i) + "\r\n";
    return b;
}

const QByteArray kNine = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n";

// A second window to apply themes and styles to.
class OtherWindow : public QWidget {
public:
    OtherWindow()
    {
        label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblOther"));
        button = skinButton::standard(this, QStringLiteral("cmdOther"), QStringLiteral("x"));
    }
    QLabel *label;
    skinButton *button;
};

class ThemeManager : public ::testing::Test {
protected:
    ThemeManager()
    {
        mdlFunctions::resetThemeState();
        ThemeName = QStringLiteral("Stormy Grey");
        ThemeButton = 18;
        mdlFunctions::registerSkinsForms();
        platform::Forms::registerForm(QStringLiteral("frmOther"), [] { return new OtherWindow; });
        QDir().mkpath(sb.path(QStringLiteral("Themes")));
        writeTheme("Ocean", themeBytes(100));
        writeTheme("desert", themeBytes(200));
        writeTheme("Short", kNine);
    }
    ~ThemeManager() override
    {
        platform::Forms::unregisterForm(QStringLiteral("frmOther"));
        mdlFunctions::resetThemeState();
    }

    frmThemes *open()
    {
        auto *f = platform::Forms::get<frmThemes>(QStringLiteral("frmThemes"));
        f->show();
        return f;
    }
    OtherWindow *openOther(bool shown = true)
    {
        auto *w = dynamic_cast<OtherWindow *>(platform::Forms::get(QStringLiteral("frmOther")));
        if (shown)
            w->show();
        return w;
    }
    static void closeAll()
    {
        platform::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void writeTheme(const char *name, const QByteArray &bytes) { sb.writeFile(QStringLiteral("Themes/%1.tvt").arg(QLatin1String(name)), bytes); }
    QByteArray theme(const char *name) const { return sb.readFile(QStringLiteral("Themes/%1.tvt").arg(QLatin1String(name))); }
    bool themeExists(const char *name) const { return QFile::exists(sb.path(QStringLiteral("Themes/%1.tvt").arg(QLatin1String(name)))); }

    static QStringList items(const frmThemes *f)
    {
        QStringList l;
        for (int i = 0; i < f->lstThemes->count(); ++i)
            l << f->lstThemes->item(i)->text();
        return l;
    }
    static void select(frmThemes *f, const QString &name)
    {
        const auto found = f->lstThemes->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        f->lstThemes->setCurrentItem(found.first());
    }
    static void click(frmThemes *f, const QString &name)
    {
        select(f, name);
        f->lstThemes_Click();
    }
    static QList<int32_t> swatches(const frmThemes *f)
    {
        QList<int32_t> c;
        for (const PictureBox *p : f->picColour)
            c << p->BackColor();
        return c;
    }
    QStringList titles() const
    {
        QStringList t;
        for (const auto &b : sb.boxes.shown())
            t << b.title;
        return t;
    }

    TestSandbox sb;
    platform::ClipboardFake clipboard;
};

QList<int32_t> run(int first)
{
    QList<int32_t> c;
    for (int i = 0; i < 10; ++i)
        c << first + i;
    return c;
}
const QList<int32_t> kWhite(10, 0xFFFFFF);

// ---- Loading and showing a theme ----

TEST_F(ThemeManager, LoadListsTheThemeFilesAndShowsTheCurrentThemeAndStyle)
{
    QDir(sb.path(QStringLiteral("Themes"))).removeRecursively();
    ThemeName = QStringLiteral("Ocean");
    frmThemes *f = open();
    EXPECT_TRUE(QDir(sb.path(QStringLiteral("Themes"))).exists()) << "the window creates the folder";
    EXPECT_TRUE(items(f).isEmpty());
    EXPECT_EQ(f->lblTheme->text(), QStringLiteral("Current Theme:  Ocean"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Select a Theme"));
}

TEST_F(ThemeManager, ListIsSortedIgnoringCaseAndHoldsOnlyThemeFiles)
{
    sb.writeFile(QStringLiteral("Themes/notes.txt"), "x");
    sb.writeFile(QStringLiteral("Themes/Big.TVT"), themeBytes(1));
    frmThemes *f = open();
    EXPECT_EQ(items(f), (QStringList{"Big", "desert", "Ocean", "Short"}));
}

TEST_F(ThemeManager, StyleChooserShowsTheCurrentStyle)
{
    const struct {
        int style;
        const char *shown;
    } cases[] = {{18, "Galaxy"}, {3, "Windows XP"}, {11, "Transparent"}, {10, "Borderless"}, {99, "Borderless"}, {25, "Borderless"},
                   {0, "Galaxy"}}; // the theme prologue turned 0 into 18
    for (const auto &c : cases) {
        ThemeButton = c.style;
        frmThemes *f = open();
        EXPECT_EQ(f->cboButton->currentText(), QString::fromLatin1(c.shown)) << c.style;
        closeAll();
    }
    EXPECT_EQ(frmThemes::styleOfText(QStringLiteral("kde 2")), 14);
    EXPECT_EQ(frmThemes::styleOfText(QStringLiteral("Borderless")), 99);
    EXPECT_EQ(frmThemes::styleOfText(QStringLiteral("anything")), 99);
}

TEST_F(ThemeManager, ClickingAThemeShowsItsNameAndColours)
{
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    EXPECT_EQ(f->txtTheme->text(), QStringLiteral("Ocean"));
    EXPECT_EQ(f->txtThemeTag, QStringLiteral("Ocean"));
    EXPECT_EQ(swatches(f), run(100));
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(ThemeManager, ClickingAShortThemeSaysCorruptAndLeavesTheEditor)
{
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    click(f, QStringLiteral("Short"));
    ASSERT_EQ(titles(), QStringList{"Corrupt Theme File"});
    EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("This theme file seems to be corrupt and cannot be loaded.\r\nTry loading a different theme."));
    EXPECT_EQ(f->txtTheme->text(), QStringLiteral("Ocean"));
    EXPECT_EQ(swatches(f), run(100));
}

TEST_F(ThemeManager, ANonNumericLineFailsThatSwatchOnly)
{
    writeTheme("Odd", "1\r\nabc\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");
    frmThemes *f = open();
    click(f, QStringLiteral("Odd"));
    EXPECT_EQ(swatches(f), (QList<int32_t>{1, 0xFFFFFF, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines()[0].endsWith(QStringLiteral("frmThemes.PopList(Odd): Type mismatch")));
}

// ---- Editing and saving ----

TEST_F(ThemeManager, NewEditAndCancelSwitchTheEditorStates)
{
    frmThemes *f = open();
    EXPECT_FALSE(f->txtTheme->isEnabled());
    EXPECT_FALSE(f->picColour[0]->isEnabled());
    f->cmdEdit_Click();
    EXPECT_EQ(titles(), QStringList{"Edit a Theme"});

    click(f, QStringLiteral("Ocean"));
    f->cmdEdit_Click();
    EXPECT_TRUE(f->txtTheme->isEnabled());
    EXPECT_FALSE(f->lstThemes->isEnabled());
    EXPECT_TRUE(f->picColour[9]->isEnabled());
    EXPECT_TRUE(f->cmdCancel->isVisible());
    EXPECT_FALSE(f->cmdEdit->isVisible());
    EXPECT_EQ(swatches(f), run(100)) << "edit keeps the colours shown";

    f->cmdCancel_Click();
    EXPECT_EQ(swatches(f), kWhite);
    EXPECT_TRUE(f->txtTheme->text().isEmpty());
    EXPECT_TRUE(f->txtThemeTag.isEmpty());
    EXPECT_FALSE(f->txtTheme->isEnabled());
    EXPECT_TRUE(f->lstThemes->isEnabled());
    EXPECT_TRUE(f->cmdEdit->isVisible());
    EXPECT_FALSE(f->cmdCancel->isVisible());

    click(f, QStringLiteral("Ocean"));
    f->cmdNew_Click();
    EXPECT_EQ(swatches(f), kWhite);
    EXPECT_TRUE(f->picColour[0]->isEnabled());
    EXPECT_TRUE(f->txtTheme->text().isEmpty());
    EXPECT_TRUE(f->txtThemeTag.isEmpty());
    EXPECT_FALSE(f->lstThemes->isEnabled());
}

TEST_F(ThemeManager, SaveOfANewThemeWritesTenLinesAndReturnsToViewing)
{
    frmThemes *f = open();
    f->cmdNew_Click();
    f->txtTheme->setText(QStringLiteral("  Fresh  "));
    f->picColour[0]->setBackColor(vb::vbButtonFace);
    f->cmdSave_Click();
    EXPECT_EQ(theme("Fresh"), "-2147483633\r\n" + QByteArray("16777215\r\n").repeated(9));
    EXPECT_TRUE(items(f).contains(QStringLiteral("Fresh")));
    EXPECT_FALSE(f->txtTheme->isEnabled());
    EXPECT_TRUE(f->lstThemes->isEnabled());
    EXPECT_EQ(swatches(f), kWhite);
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(ThemeManager, SaveUnderTheSameNameWritesInPlaceAndLogsNothing)
{
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    f->cmdEdit_Click();
    f->picColour[2]->setBackColor(5);
    f->cmdSave_Click();
    QByteArray expected = themeBytes(100);
    expected.replace("102\r\n", "5\r\n");
    EXPECT_EQ(theme("Ocean"), expected);
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(ThemeManager, SaveUnderAnotherThemesNameAsksFirst)
{
    struct Case {
        bool newTheme;
        MsgAnswer answer;
    };
    for (const Case c : {Case{false, MsgAnswer::No}, Case{false, MsgAnswer::Yes}, Case{true, MsgAnswer::No}, Case{true, MsgAnswer::Yes}}) {
        SCOPED_TRACE(testing::Message() << "new " << c.newTheme << " answer " << int(c.answer));
        writeTheme("Ocean", themeBytes(100));
        writeTheme("desert", themeBytes(200));
        sb.boxes.clear();
        frmThemes *f = open();
        click(f, QStringLiteral("Ocean"));
        c.newTheme ? f->cmdNew_Click() : f->cmdEdit_Click();
        f->txtTheme->setText(QStringLiteral("DESERT"));
        f->picColour[0]->setBackColor(7);
        sb.boxes.queue(c.answer);
        f->cmdSave_Click();
        ASSERT_EQ(titles(), QStringList{"Overwrite Theme"});
        EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("A file with that name already exists.\r\nDo you want to overwrite it?"));
        if (c.answer == MsgAnswer::No) {
            EXPECT_EQ(theme("desert"), themeBytes(200));
            EXPECT_TRUE(f->txtTheme->isEnabled()) << "still editing";
        } else {
            EXPECT_TRUE(theme("desert").startsWith("7\r\n"));
            EXPECT_FALSE(f->txtTheme->isEnabled());
        }
        EXPECT_EQ(theme("Ocean"), themeBytes(100)) << "the edited theme's file stays";
        closeAll();
    }
}

TEST_F(ThemeManager, RenamingTheCurrentThemeKeepsItCurrent)
{
    ThemeName = QStringLiteral("OCEAN");
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    f->cmdEdit_Click();
    f->txtTheme->setText(QStringLiteral("Sea"));
    f->cmdSave_Click();
    EXPECT_FALSE(themeExists("Ocean"));
    EXPECT_EQ(theme("Sea"), themeBytes(100));
    EXPECT_EQ(ThemeName, QStringLiteral("Sea"));
    EXPECT_EQ(f->lblTheme->text(), QStringLiteral("Current Theme:  Sea"));
    EXPECT_EQ(items(f), (QStringList{"desert", "Sea", "Short"}));
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(ThemeManager, RenamingAnotherThemeLeavesTheCurrentOne)
{
    ThemeName = QStringLiteral("desert");
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    f->cmdEdit_Click();
    f->txtTheme->setText(QStringLiteral("Sea"));
    f->cmdSave_Click();
    EXPECT_EQ(ThemeName, QStringLiteral("desert"));
    EXPECT_TRUE(themeExists("Sea"));
}

TEST_F(ThemeManager, SaveRefusesBlankAndUnsafeNames)
{
    frmThemes *f = open();
    f->cmdNew_Click();
    f->txtTheme->setText(QStringLiteral("   "));
    f->cmdSave_Click();
    EXPECT_EQ(titles(), QStringList{"Theme Name"});
    EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("You MUST enter a theme name to be able to save your theme."));

    f->txtTheme->setText(QStringLiteral(".."));
    f->cmdSave_Click();
    EXPECT_TRUE(f->txtTheme->isEnabled()) << "the editor keeps the theme";
    EXPECT_EQ(QDir(sb.path(QStringLiteral("Themes"))).entryList(QDir::Files | QDir::Hidden).size(), 3);
    EXPECT_EQ(QDir(sb.folder()).entryList({"*.tvt"}, QDir::Files | QDir::Hidden).size(), 0);
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines()[0].endsWith(QStringLiteral("frmThemes.cmdSave_Click(): Bad file name or number")));
}

TEST_F(ThemeManager, SaveDoesNothingOutsideTheEditor)
{
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    f->cmdSave_Click();
    EXPECT_EQ(f->txtTheme->text(), QStringLiteral("Ocean"));
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(ThemeManager, NameBoxesDropReservedCharactersTypedOrPastedAndHoldTwenty)
{
    frmThemes *f = open();
    f->cmdNew_Click();
    for (QLineEdit *box : {f->txtTheme, f->txtImportName}) {
        box->clear();
        QTest::keyClicks(box, QStringLiteral("a\\b/c:d*e?f\"g<h>i|j"));
        EXPECT_EQ(box->text(), QStringLiteral("abcdefghij"));
        box->clear();
        box->insert(QStringLiteral("../../x\ty"));
        EXPECT_EQ(box->text(), QStringLiteral("....xy"));
        box->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("p/q"));
        box->paste();
        ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("p/q"));
            EXPECT_EQ(box->text(), QStringLiteral("pq"));
        box->clear();
        QTest::keyClicks(box, QString(25, QLatin1Char('x')));
        EXPECT_EQ(box->text().size(), 20);
    }
}

// ---- Apply, delete, button style ----

TEST_F(ThemeManager, ApplyRecoloursEveryVisibleWindowAndMakesTheThemeCurrent)
{
    ThemeButton = 4;
    OtherWindow *other = openOther();
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    f->cmdApply_Click();
    EXPECT_EQ(ThemeName, QStringLiteral("Ocean"));
    EXPECT_EQ(f->lblTheme->text(), QStringLiteral("Current Theme:  Ocean"));
    EXPECT_EQ(vb::fromQColor(other->label->palette().color(QPalette::WindowText)), 107);
    EXPECT_EQ(other->button->BackColor(), 100);
    EXPECT_EQ(other->button->ButtonType(), 4);
    EXPECT_EQ(vb::fromQColor(f->palette().color(QPalette::Window)), 106);
    EXPECT_EQ(f->cmdApply->ButtonType(), 4);
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(ThemeManager, ApplyStopsWhenTheWindowIsClosedBetweenWindows)
{
    openOther();
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    // Closing the theme manager is waiting when the first window has been recoloured.
    QMetaObject::invokeMethod(qApp, [] { platform::Forms::unload(QStringLiteral("frmThemes")); }, Qt::QueuedConnection);
    f->cmdApply_Click();
    EXPECT_EQ(ThemeName, QStringLiteral("Stormy Grey"));
}

TEST_F(ThemeManager, ApplyPassesOverHiddenWindows)
{
    OtherWindow *other = openOther(false);
    const QColor before = other->label->palette().color(QPalette::WindowText);
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    f->cmdApply_Click();
    EXPECT_EQ(other->label->palette().color(QPalette::WindowText), before);
}

TEST_F(ThemeManager, ApplyRefusesWhileEditingOrWithNothingSelected)
{
    frmThemes *f = open();
    f->cmdApply_Click();
    f->cmdNew_Click();
    f->cmdApply_Click();
    EXPECT_EQ(titles(), (QStringList{"Apply a Theme", "Theme in Use"}));
    EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("Please select a theme in the theme list you would like to apply."));
    EXPECT_EQ(sb.boxes.shown()[1].text, QStringLiteral("It seems you are in the middle of creating a new theme.\r\n"
                                                      "Please finish making your theme and save it, before you try applying it."));
    EXPECT_EQ(sb.boxes.shown()[1].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(ThemeName, QStringLiteral("Stormy Grey"));
}

TEST_F(ThemeManager, ApplyOfAFileThatBecameShortMakesStormyGreyCurrent)
{
    ThemeName = QStringLiteral("desert");
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    writeTheme("Ocean", kNine);
    f->cmdApply_Click();
    EXPECT_EQ(ThemeName, QStringLiteral("Stormy Grey"));
    EXPECT_EQ(f->lblTheme->text(), QStringLiteral("Current Theme:  Stormy Grey"));
}

TEST_F(ThemeManager, DeleteAsksAndRemovesTheFile)
{
    frmThemes *f = open();
    f->cmdDelete_Click();
    click(f, QStringLiteral("Ocean"));
    f->cmdDelete_Click(); // No
    EXPECT_TRUE(themeExists("Ocean"));
    sb.boxes.queue(MsgAnswer::Yes);
    f->cmdDelete_Click();
    EXPECT_FALSE(themeExists("Ocean"));
    EXPECT_EQ(items(f), (QStringList{"desert", "Short"}));
    EXPECT_TRUE(f->txtTheme->text().isEmpty()) << "the editor showed the deleted theme";
    EXPECT_EQ(swatches(f), kWhite);
    EXPECT_EQ(titles(), (QStringList{"Delete a Theme", "Delete Theme", "Delete Theme"}));
    EXPECT_EQ(sb.boxes.shown()[1].text, QStringLiteral("Are you sure you want to delete the theme named \"Ocean\".\r\n"
                                                      "Once a theme is deleted it is irreversible."));
    EXPECT_EQ(sb.boxes.shown()[1].buttons, platform::MsgButtons::YesNo);
}

TEST_F(ThemeManager, DeleteRefusesTheCurrentThemeInAnyCase)
{
    ThemeName = QStringLiteral("OCEAN");
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    f->cmdDelete_Click();
    ASSERT_EQ(titles(), QStringList{"Theme in Use"});
    EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("You cannot delete a theme that is currently in use.\r\n"
                                                      "Please change your theme before trying to delete the theme named \"Ocean\"."));
    EXPECT_TRUE(themeExists("Ocean"));
}

TEST_F(ThemeManager, DeleteOfAVanishedFileSaysSoAndRefreshesTheList)
{
    frmThemes *f = open();
    click(f, QStringLiteral("desert"));
    QFile::remove(sb.path(QStringLiteral("Themes/desert.tvt")));
    sb.boxes.queue(MsgAnswer::Yes);
    f->cmdDelete_Click();
    ASSERT_EQ(titles(), (QStringList{"Delete Theme", "File Missing"}));
    EXPECT_EQ(sb.boxes.shown()[1].text, QStringLiteral("It appears that the following file no longer exists:\r\n\"") + sb.folder() +
                                            QStringLiteral("/Themes/desert\"."));
    EXPECT_EQ(items(f), (QStringList{"Ocean", "Short"}));
}

TEST_F(ThemeManager, ChangeGivesEveryVisibleWindowTheStyleInEitherEditorState)
{
    OtherWindow *other = openOther();
    frmThemes *f = open();
    f->cmdNew_Click();
    f->cboButton->setCurrentText(QStringLiteral("Mac"));
    f->cmdChange_Click();
    EXPECT_EQ(ThemeButton, 4);
    EXPECT_EQ(other->button->ButtonType(), 4);
    EXPECT_EQ(f->cmdSave->ButtonType(), 4);
    EXPECT_EQ(f->cmdCopy->ButtonType(), 4) << "buttons of the sub-windows too";
    f->cboButton->setCurrentText(QStringLiteral("Borderless"));
    f->cmdChange_Click();
    EXPECT_EQ(ThemeButton, 99);
    EXPECT_EQ(other->button->ButtonType(), 99);
}

TEST_F(ThemeManager, ButtonsAreWiredToTheirHandlers)
{
    frmThemes *f = open();
    QTest::mouseClick(f->cmdNew, Qt::LeftButton);
    EXPECT_TRUE(f->txtTheme->isEnabled());
    QTest::mouseClick(f->picColour[3], Qt::LeftButton);
    EXPECT_TRUE(f->fraColour->isVisible());
    EXPECT_EQ(f->cmdSelectTag, QStringLiteral("3"));
}

// ---- Export and import ----

TEST_F(ThemeManager, ExportThenImportGivesAnIdenticalFile)
{
    frmThemes *f = open();
    f->cmdExport_Click();
    EXPECT_EQ(titles(), QStringList{"Export a Theme"});
    click(f, QStringLiteral("Ocean"));
    f->cmdExport_Click();
    EXPECT_TRUE(f->fraExport->isVisible());
    f->cmdCopy_Click();
    EXPECT_EQ(clipboard.text, QString::fromLatin1(themeBytes(100).chopped(2)));
    f->cmdClose_Click();
    EXPECT_FALSE(f->fraExport->isVisible());
    EXPECT_TRUE(f->txtExport->toPlainText().isEmpty());

    f->cmdImport_Click();
    f->txtImportName->setText(QStringLiteral("Copy"));
    f->cmdImport2_Click();
    EXPECT_EQ(theme("Copy"), themeBytes(100));
    EXPECT_TRUE(items(f).contains(QStringLiteral("Copy")));
    EXPECT_FALSE(f->fraImport->isVisible());
    EXPECT_TRUE(f->txtImportName->text().isEmpty());
}

TEST_F(ThemeManager, DoubleClickOnTheExportCopiesIt)
{
    frmThemes *f = open();
    click(f, QStringLiteral("desert"));
    f->cmdExport_Click();
    QTest::mouseDClick(f->txtExport->viewport(), Qt::LeftButton);
    EXPECT_EQ(clipboard.text, QString::fromLatin1(themeBytes(200).chopped(2)));
}

struct ImportCase {
    const char *label;
    const char *clipboard;
    const char *written; // nullptr: nothing written
    const char *box;     // the box shown, or ""
    bool stillOpen;
};

void PrintTo(const ImportCase &c, std::ostream *os) { *os << c.label; }

class ImportTable : public ThemeManager, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportTable, CleansCountsAndSaves)
{
    const ImportCase c = GetParam();
    frmThemes *f = open();
    f->cmdImport_Click();
    f->txtImportName->setText(QStringLiteral(" New "));
    clipboard.text = QString::fromLatin1(c.clipboard);
    f->cmdImport2_Click();
    if (c.written)
        EXPECT_EQ(theme("New"), QByteArray(c.written));
    else
        EXPECT_FALSE(themeExists("New"));
    EXPECT_EQ(titles().join(','), QString::fromLatin1(c.box));
    EXPECT_EQ(f->fraImport->isVisible(), c.stillOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Theme, ImportTable,
    ::testing::Values(
        ImportCase{"padded", "\r\n  1  \r\n2\r\n\r\n  \r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n",
                   "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n", "", false},
        ImportCase{"lfOnly", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n", "", false},
        ImportCase{"tabLineCounts", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n\t", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n\t\r\n", "", false},
        ImportCase{"nine", "1\r\n2\r\n\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n 9 \r\n", nullptr, "Invalid Import Data", true},
        ImportCase{"empty", " \r\n\r\n", nullptr, "", true}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(ThemeManager, NineImportedLinesEmptyTheBox)
{
    frmThemes *f = open();
    f->cmdImport_Click();
    f->txtImportName->setText(QStringLiteral("New"));
    clipboard.text = QString::fromLatin1(kNine);
    f->cmdImport2_Click();
    EXPECT_TRUE(f->txtImport->toPlainText().isEmpty());
    EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("The data you have imported does not match that of which a theme file is built.\r\n"
                                                      "Please make sure you have copied ALL of the original text."));
}

TEST_F(ThemeManager, ImportOverAnExistingThemeAsksAndClosesEitherWay)
{
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        sb.boxes.clear();
        frmThemes *f = open();
        f->cmdImport_Click();
        f->txtImportName->setText(QStringLiteral("ocean"));
        clipboard.text = QString::fromLatin1(themeBytes(300));
        sb.boxes.queue(answer);
        f->cmdImport2_Click();
        EXPECT_EQ(titles(), QStringList{"Overwrite Theme"});
        EXPECT_EQ(theme("Ocean"), answer == MsgAnswer::Yes ? themeBytes(300) : themeBytes(100));
        EXPECT_FALSE(themeExists("ocean")) << "the existing file is the theme's, in any letter case";
        EXPECT_FALSE(f->fraImport->isVisible());
        EXPECT_TRUE(f->txtImport->toPlainText().isEmpty());
        EXPECT_TRUE(f->txtImportName->text().isEmpty());
    }
}

TEST_F(ThemeManager, ImportWithABlankNameAsksForItAndFocusesTheNameBox)
{
    frmThemes *f = open();
    f->activateWindow();
    f->cmdImport_Click();
    clipboard.text = QString::fromLatin1(themeBytes(1));
    f->cmdImport2_Click();
    EXPECT_EQ(titles(), QStringList{"Enter a Name"});
    EXPECT_EQ(f->focusWidget(), f->txtImportName);
    EXPECT_TRUE(f->txtImport->toPlainText().isEmpty()) << "the clipboard is not read";
}

TEST_F(ThemeManager, ImportOfAnUnsafeNameWritesNothing)
{
    frmThemes *f = open();
    f->cmdImport_Click();
    f->txtImportName->setText(QStringLiteral(".hidden")); // set directly, past the box's filter
    clipboard.text = QString::fromLatin1(themeBytes(1));
    f->cmdImport2_Click();
    EXPECT_EQ(QDir(sb.path(QStringLiteral("Themes"))).entryList(QDir::Files | QDir::Hidden).size(), 3);
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines()[0].contains(QStringLiteral("frmThemes.SaveImport(1\\r\\n2")));
    EXPECT_TRUE(sb.errorLogLines()[0].endsWith(QStringLiteral(", .hidden): Bad file name or number")));
}

// ---- Colour selector ----

TEST_F(ThemeManager, ColourSelectorPicksOnlyIntoTheSelectionUntilSelect)
{
    frmThemes *f = open();
    click(f, QStringLiteral("Ocean"));
    f->cmdEdit_Click();
    f->picColour_Click(2);
    EXPECT_TRUE(f->fraColour->isVisible());
    EXPECT_EQ(f->picSelection->BackColor(), 102);
    EXPECT_EQ(f->picSelect[7]->BackColor(), 107);

    f->picColourp_MouseDown(0, 0);
    EXPECT_EQ(f->picSelection->BackColor(), 0xFFFFFF) << "white at the top";
    f->picColourp_MouseMove(0, 119);
    EXPECT_EQ(f->picSelection->BackColor(), 0) << "black at the bottom";
    f->picColourp_MouseUp();
    f->picColourp_MouseMove(0, 0);
    EXPECT_EQ(f->picSelection->BackColor(), 0) << "no pick without a held button";
    f->picColourp_MouseDown(500, 10);
    EXPECT_EQ(f->picSelection->BackColor(), 0) << "outside the picture";
    EXPECT_EQ(f->picSelect[2]->BackColor(), 0);
    EXPECT_EQ(f->picSelect[3]->BackColor(), 103);
    EXPECT_EQ(f->picColour[2]->BackColor(), 102) << "the swatch changes only on Select";

    f->picSelect_Click(5);
    EXPECT_EQ(f->picSelection->BackColor(), 105);
    f->cmdSelect_Click();
    EXPECT_EQ(f->picColour[2]->BackColor(), 105);
    EXPECT_FALSE(f->fraColour->isVisible());
    EXPECT_EQ(f->picSelection->BackColor(), 0xFFFFFF);
    EXPECT_TRUE(f->cmdSelectTag.isEmpty());

    f->picColour_Click(4);
    f->picColourp_MouseDown(0, 119);
    f->cmdCloseC_Click();
    EXPECT_EQ(f->picColour[4]->BackColor(), 104) << "Close keeps the swatch";
}

TEST_F(ThemeManager, PaletteRunsThroughTheHuesAcrossAndFromWhiteToBlackDown)
{
    frmThemes *f = open();
    const QImage p = f->picColourp->Picture();
    ASSERT_EQ(p.size(), QSize(180, 120));
    EXPECT_EQ(QColor(p.pixel(0, 60)).hue(), 0);
    EXPECT_NEAR(QColor(p.pixel(60, 60)).hue(), 120, 2);
    EXPECT_NEAR(QColor(p.pixel(120, 60)).hue(), 240, 2);
    EXPECT_EQ(QColor(p.pixel(90, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(p.pixel(90, 119)), QColor(Qt::black));
}

} // namespace
