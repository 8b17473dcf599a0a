// The theme engine: theme files into the theme state, the colours each kind of control takes on
// each window, the button style, and the theme prologue.

#include "TestSandbox.h"
#include "core/Settings.h"
#include "runtime/Colors.h"
#include "skins/ControlKind.h"
#include "skins/PictureBox.h"
#include "skins/ThemeEngine.h"
#include "skins/VbLine.h"
#include "skins/skinButton.h"
#include "skins/vbProgress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace mdlFunctions;

namespace {

class ThemeTest : public ::testing::Test {
protected:
    ThemeTest()
    {
        resetThemeState();
        QDir().mkpath(sb.path(QStringLiteral("Themes")));
    }
    ~ThemeTest() override { resetThemeState(); }

    void writeTheme(const QString &name, const QByteArray &bytes) { sb.writeFile(QStringLiteral("Themes/") + name + QStringLiteral(".tvt"), bytes); }

    QStringList themeSlots() const
    {
        QStringList s;
        for (int i = 0; i < ThemeColourCount; ++i)
            s << ThemeColour(i);
        return s;
    }

    TestSandbox sb;
};

const QByteArray kTen = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";
const QStringList kTenSlots = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const QStringList kBuiltIn = {"13092807", "0", "0", "16777215", "3355443", "16777215", "0", "10066329", "16777215", "2171169"};

struct FileCase {
    const char *label;
    const char *name;    // the theme asked for
    const char *file;    // the file written (under Themes/, without .tvt); nullptr for none
    QByteArray bytes;
    const char *loaded;  // LoadedThemeName afterwards
    QStringList colours;
};

void PrintTo(const FileCase &c, std::ostream *os) { *os << c.label; }

class ThemeFileTable : public ThemeTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ThemeFileTable, ReadsTheThemeStateOrTheBuiltInTheme)
{
    const FileCase c = GetParam();
    if (c.file)
        sb.writeFile(QString::fromLatin1(c.file), c.bytes);
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    LoadThemeData(QString::fromLatin1(c.name), &window);
    EXPECT_EQ(LoadedThemeName, QString::fromLatin1(c.loaded));
    EXPECT_EQ(themeSlots(), c.colours);
    EXPECT_TRUE(sb.errorLogLines().isEmpty()) << sb.errorLogLines().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Theme, ThemeFileTable,
    ::testing::Values(
        FileCase{"ten", "Ocean", "Themes/Ocean.tvt", kTen, "Ocean", kTenSlots},
        FileCase{"nine", "Ocean", "Themes/Ocean.tvt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n", "Stormy Grey", kBuiltIn},
        FileCase{"tenthWithoutLineEnd", "Ocean", "Themes/Ocean.tvt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10", "Stormy Grey", kBuiltIn},
        FileCase{"twelve", "Ocean", "Themes/Ocean.tvt", kTen + "11\r\n12\r\n", "Ocean", kTenSlots},
        FileCase{"leadingBlanks", "Ocean", "Themes/Ocean.tvt", "\r\n  \r\n" + kTen, "Ocean", kTenSlots},
        FileCase{"innerBlankAndText", "Ocean", "Themes/Ocean.tvt", "1\r\n\r\nabc\r\n12.5\r\n1e20\r\n-2147483633\r\n7\r\n8\r\n9\r\n10\r\n", "Ocean",
                 {"1", "0", "0", "12.5", "1E+20", "-2147483633", "7", "8", "9", "10"}},
        FileCase{"lfLineEnds", "Ocean", "Themes/Ocean.tvt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", "Ocean", kTenSlots},
        FileCase{"otherLetterCase", "ocean", "Themes/OCEAN.tvt", kTen, "ocean", kTenSlots},
        FileCase{"missing", "Ocean", nullptr, {}, "Stormy Grey", kBuiltIn},
        FileCase{"pathOutsideThemes", "../Ocean", "Ocean.tvt", kTen, "Stormy Grey", kBuiltIn},
        FileCase{"hiddenName", ".Ocean", "Themes/.Ocean.tvt", kTen, "Stormy Grey", kBuiltIn}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(ThemeNames, PlainNamesOnly)
{
    for (const char *good : {"Ocean", "My Theme 2", "a.b", "Ünïcode"})
        EXPECT_TRUE(isPlainThemeName(QString::fromUtf8(good))) << good;
    for (const char *bad : {"", "..", ".hidden", "a/b", "a\\b", "../x", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "a\tb", "a\nb"})
        EXPECT_FALSE(isPlainThemeName(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(ThemeFilePath(QStringLiteral("../x")).isEmpty());
}

// ---- Colours on a window ----

constexpr int32_t kSentinel = 0x123456;
// Theme colours that tell the slots apart: slot i has red 0x11 * (i + 1).
int32_t slotColour(int slot) { return 0x11 * (slot + 1); }
enum { BB, BO, BF, FO, TB, TF, FB, LF, SF, PB };

// A window with one control of each kind, and the names the engine treats specially.
struct FixtureWindow {
    explicit FixtureWindow(const QString &name)
    {
        window.setObjectName(name);
        auto named = [](QWidget *w, const char *n) {
            w->setObjectName(QString::fromLatin1(n));
            return w;
        };
        named(new QLabel(&window), "lblRank");
        named(new QLabel(&window), "lblOther");
        button = skinButton::standard(&window, QStringLiteral("cmdGo"), QStringLiteral("Go"));
        auto *panel = named(new QGroupBox(&window), "fraHighScores");
        named(new QLabel(panel), "lblLevel");
        new QLabel(panel); // an unnamed part: not a control
        named(new QGroupBox(&window), "fraOther");
        named(new QCheckBox(&window), "cheDetail");
        named(new QCheckBox(&window), "cheOther");
        named(new QRadioButton(&window), "optA");
        named(new QLineEdit(&window), "txtA");
        named(new QPlainTextEdit(&window), "txtB");
        named(new QListWidget(&window), "lstA");
        named(new QComboBox(&window), "cboA");
        named(new VbLine(&window), "linA");
        named(new PictureBox(&window), "picA");
        named(new vbProgress(&window), "prgA");
        QWidget *image = named(new QLabel(&window), "imgA");
        skins::setControlKind(image, skins::kind::image);
        // Every palette-coloured control starts with its own sentinel colours.
        skins::forEachControl(&window, [](QWidget *w) {
            QPalette p = w->palette();
            for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text})
                p.setColor(role, vb::toQColor(kSentinel));
            w->setPalette(p);
            if (auto *pic = qobject_cast<PictureBox *>(w))
                pic->setBackColor(kSentinel);
            if (auto *line = qobject_cast<VbLine *>(w))
                line->setBorderColor(kSentinel);
        });
    }
    QWidget *control(const char *name) const { return window.findChild<QWidget *>(QString::fromLatin1(name)); }

    QWidget window;
    skinButton *button = nullptr;
};

int32_t role(const QWidget *w, QPalette::ColorRole r) { return vb::fromQColor(w->palette().color(r)); }
int32_t backOf(const QWidget *w)
{
    if (auto *pic = qobject_cast<const PictureBox *>(w))
        return pic->BackColor();
    if (auto *bar = qobject_cast<const vbProgress *>(w))
        return bar->BackColor();
    const QString kind = skins::controlKind(w);
    return role(w, kind == "textbox" || kind == "listbox" || kind == "combobox" ? QPalette::Base : QPalette::Window);
}
int32_t foreOf(const QWidget *w)
{
    const QString kind = skins::controlKind(w);
    return role(w, kind == "textbox" || kind == "listbox" || kind == "combobox" ? QPalette::Text : QPalette::WindowText);
}

struct ColourCase {
    const char *window;
    const char *control;
    std::optional<int> back; // the slot, or nullopt: keeps its own colour
    std::optional<int> fore;
};

void PrintTo(const ColourCase &c, std::ostream *os) { *os << c.window << "." << c.control; }

class ThemeColourTable : public ThemeTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ThemeColourTable, EachControlTakesTheColoursOfItsRow)
{
    const ColourCase c = GetParam();
    for (int i = 0; i < ThemeColourCount; ++i)
        ThemeColour(i) = QString::number(slotColour(i));
    FixtureWindow f(QString::fromLatin1(c.window));
    LoadTheme(&f.window);
    const QWidget *w = f.control(c.control);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(backOf(w), c.back ? slotColour(*c.back) : (qobject_cast<const vbProgress *>(w) ? 0xFFFFFF : kSentinel)) << "back";
    if (!qobject_cast<const PictureBox *>(w) && !qobject_cast<const vbProgress *>(w)) {
        EXPECT_EQ(foreOf(w), c.fore ? slotColour(*c.fore) : kSentinel) << "fore";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Theme, ThemeColourTable,
    ::testing::Values(
        ColourCase{"frmMain", "lblRank", {}, SF}, ColourCase{"frmMain", "lblLevel", {}, SF}, ColourCase{"frmMain", "lblOther", {}, LF},
        ColourCase{"frmStatsLookup", "lblRank", {}, SF}, ColourCase{"frmOther", "lblRank", {}, LF},
        ColourCase{"frmMain", "fraHighScores", PB, LF}, ColourCase{"frmStatsLookup", "fraHighScores", FB, LF},
        ColourCase{"frmMain", "fraOther", FB, LF}, ColourCase{"frmSettings", "fraOther", PB, LF},
        ColourCase{"frmMain", "cheDetail", PB, LF}, ColourCase{"frmOther", "cheDetail", FB, LF}, ColourCase{"frmMain", "cheOther", FB, LF},
        ColourCase{"frmSettings", "cheOther", PB, LF}, ColourCase{"frmSettings", "optA", PB, LF}, ColourCase{"frmMain", "optA", FB, LF},
        ColourCase{"frmMain", "txtA", TB, TF}, ColourCase{"frmMain", "txtB", TB, TF}, ColourCase{"frmCredits", "txtA", FB, TF},
        ColourCase{"frmMain", "lstA", TB, TF}, ColourCase{"frmCredits", "cboA", TB, TF},
        ColourCase{"frmOther", "picA", FB, {}}, ColourCase{"frmThemes", "picA", {}, {}},
        ColourCase{"frmMain", "prgA", {}, {}}, ColourCase{"frmMain", "imgA", {}, {}}));

TEST_F(ThemeTest, ADisabledControlKeepsItsColoursAndGreysItsText)
{
    // The built-in theme as windows are laid out in it, then a dark theme.
    const QStringList slate = {"4667183", "3154460", "15259856", "2101264", "2892832", "16777215", "2366488", "14207168", "16777215", "3352611"};
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "built-in");
        FixtureWindow f(QStringLiteral("frmMain"));
        // A frame's base stays the desktop's white; its heading lies on the window colour.
        QPalette light = f.control("fraOther")->palette();
        light.setColor(QPalette::Base, Qt::white);
        f.control("fraOther")->setPalette(light);
        if (dark) {
            for (int i = 0; i < ThemeColourCount; ++i)
                ThemeColour(i) = slate[i];
            LoadTheme(&f.window);
        } else {
            LayOutInBuiltInTheme(&f.window);
        }
        struct Text {
            const char *control;
            QPalette::ColorRole text, back;
        };
        using R = QPalette;
        const Text texts[] = {{"lblOther", R::WindowText, R::Window}, {"fraOther", R::WindowText, R::Window}, {"fraOther", R::Text, R::Window},
                              {"cheOther", R::WindowText, R::Window}, {"optA", R::WindowText, R::Window},   {"txtA", R::Text, R::Base},
                              {"txtB", R::Text, R::Base},           {"lstA", R::Text, R::Base},             {"cboA", R::Text, R::Base},
                              {"cboA", R::ButtonText, R::Button}};
        for (const auto &[name, text, back] : texts) {
            SCOPED_TRACE(name);
            const QWidget *w = f.control(name);
            const QPalette &p = w->palette();
            EXPECT_EQ(p.color(QPalette::Disabled, back), p.color(QPalette::Active, back)) << "the colours stay";
            const int32_t backColour = vb::fromQColor(p.color(QPalette::Active, back));
            const double enabled = vb::contrastRatio(vb::fromQColor(p.color(QPalette::Active, text)), backColour);
            const double disabled = vb::contrastRatio(vb::fromQColor(p.color(QPalette::Disabled, text)), backColour);
            EXPECT_LT(disabled, enabled) << "the text greyed";
            EXPECT_GT(disabled, 1.2) << "and still there";
        }
    }
}

TEST_F(ThemeTest, FormLinesAndButtonsTakeTheirColoursAndButtonsStyle18)
{
    for (int i = 0; i < ThemeColourCount; ++i)
        ThemeColour(i) = QString::number(slotColour(i));
    FixtureWindow f(QStringLiteral("frmOther"));
    f.button->setButtonType(5);
    LoadTheme(&f.window);
    EXPECT_EQ(role(&f.window, QPalette::Window), slotColour(FB));
    EXPECT_EQ(qobject_cast<VbLine *>(f.control("linA"))->BorderColor(), slotColour(LF));
    EXPECT_EQ(f.button->BackColor(), slotColour(BB));
    EXPECT_EQ(f.button->BackOver(), slotColour(BO));
    EXPECT_EQ(f.button->ForeColor(), slotColour(BF));
    EXPECT_EQ(f.button->ForeOver(), slotColour(FO));
    EXPECT_EQ(f.button->ButtonType(), 18);
    EXPECT_EQ(ThemeButtonType, 18);
    EXPECT_EQ(LoadedThemeName, QStringLiteral("Stormy Grey"));
}

TEST_F(ThemeTest, BlankSlotsTakeTheBuiltInColoursAndZeroStaysBlack)
{
    ThemeColour(FB) = QStringLiteral("  ");
    ThemeColour(LF) = QStringLiteral("0");
    FixtureWindow f(QStringLiteral("frmOther"));
    LoadTheme(&f.window);
    EXPECT_EQ(ThemeColour(FB), QStringLiteral("0"));
    EXPECT_EQ(ThemeColour(TB), QStringLiteral("3355443"));
    EXPECT_EQ(foreOf(f.control("lblOther")), 0);
    EXPECT_EQ(backOf(f.control("txtA")), 3355443);
}

TEST_F(ThemeTest, AColourOutOfRangeIsLostAloneAndLogged)
{
    for (int i = 0; i < ThemeColourCount; ++i)
        ThemeColour(i) = QString::number(slotColour(i));
    ThemeColour(LF) = QStringLiteral("99999999999");
    FixtureWindow f(QStringLiteral("frmOther"));
    // More labels in the same colour: the same failure for each is one log line.
    for (const char *name : {"lblMore1", "lblMore2"})
        (new QLabel(&f.window))->setObjectName(QString::fromLatin1(name));
    LoadTheme(&f.window);
    EXPECT_EQ(foreOf(f.control("lblOther")), kSentinel);
    EXPECT_EQ(backOf(f.control("fraOther")), slotColour(FB)) << "the frame's other colour is still set";
    EXPECT_EQ(foreOf(f.control("txtA")), slotColour(TF));
    const QStringList log = sb.errorLogLines();
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log.first().endsWith(QStringLiteral("Error in procedure mdlFunctions.LoadTheme(frmOther): Overflow"))) << log.first().toStdString();
    // A second application is a second procedure: its failure is logged again.
    LoadTheme(&f.window);
    EXPECT_EQ(sb.errorLogLines().size(), 2);
}

TEST_F(ThemeTest, SystemColourNumbersAreTranslated)
{
    ThemeColour(LF) = QStringLiteral("-2147483633"); // button face
    FixtureWindow f(QStringLiteral("frmOther"));
    LoadTheme(&f.window);
    EXPECT_EQ(foreOf(f.control("lblOther")), vb::plainColour(vb::vbButtonFace));
}

TEST_F(ThemeTest, LoadThemeButtonGivesEveryButtonTheStyleAndZeroBecomes18)
{
    FixtureWindow f(QStringLiteral("frmOther"));
    auto *second = skinButton::standard(f.control("fraOther"), QStringLiteral("cmdInside"), QStringLiteral("x"));
    int32_t style = 7;
    LoadThemeButton(&f.window, style);
    EXPECT_EQ(f.button->ButtonType(), 7);
    EXPECT_EQ(second->ButtonType(), 7);
    style = 0;
    LoadThemeButton(&f.window, style);
    EXPECT_EQ(style, 18);
    EXPECT_EQ(second->ButtonType(), 18);
}

TEST_F(ThemeTest, PrologueLeavesStormyGreyInAnyCaseAlone)
{
    mdlRuneScape::ThemeName = QStringLiteral("STORMY grey");
    mdlRuneScape::ThemeButton = 18;
    LoadedThemeName = QStringLiteral("Previous");
    FixtureWindow f(QStringLiteral("frmOther"));
    f.button->setButtonType(5);
    ThemePrologue(&f.window);
    EXPECT_EQ(LoadedThemeName, QStringLiteral("Previous"));
    EXPECT_EQ(foreOf(f.control("lblOther")), kSentinel);
    EXPECT_EQ(f.button->ButtonType(), 5);
}

TEST_F(ThemeTest, PrologueAppliesTheThemeThenTheCurrentStyle)
{
    writeTheme(QStringLiteral("Ocean"), kTen);
    mdlRuneScape::ThemeName = QStringLiteral("Ocean");
    mdlRuneScape::ThemeButton = 3;
    FixtureWindow f(QStringLiteral("frmOther"));
    ThemePrologue(&f.window);
    EXPECT_EQ(LoadedThemeName, QStringLiteral("Ocean"));
    EXPECT_EQ(foreOf(f.control("lblOther")), 8);
    EXPECT_EQ(f.button->ButtonType(), 3);

    mdlRuneScape::ThemeButton = 0;
    ThemePrologue(&f.window);
    EXPECT_EQ(mdlRuneScape::ThemeButton, 18);
    EXPECT_EQ(f.button->ButtonType(), 18);
}

TEST_F(ThemeTest, MissingThemeGivesTheBuiltInColoursAndKeepsThemeName)
{
    mdlRuneScape::ThemeName = QStringLiteral("Gone");
    mdlRuneScape::ThemeButton = 18;
    FixtureWindow f(QStringLiteral("frmOther"));
    ThemePrologue(&f.window);
    EXPECT_EQ(LoadedThemeName, QStringLiteral("Stormy Grey"));
    EXPECT_EQ(mdlRuneScape::ThemeName, QStringLiteral("Gone"));
    EXPECT_EQ(foreOf(f.control("lblOther")), 10066329);
}

TEST_F(ThemeTest, ControlsTheEngineSkipsKeepTheirOwnLookOnARecolouredWindow)
{
    for (int i = 0; i < ThemeColourCount; ++i)
        ThemeColour(i) = QString::number(slotColour(i));
    FixtureWindow f(QStringLiteral("frmThemes"));
    f.window.resize(300, 300);
    auto *bar = qobject_cast<vbProgress *>(f.control("prgA"));
    auto *pic = qobject_cast<PictureBox *>(f.control("picA"));
    bar->setGeometry(0, 0, 50, 10);
    bar->setBorderStyle(0);
    pic->setGeometry(60, 0, 20, 10);
    LoadTheme(&f.window);
    const QImage shot = f.window.grab().toImage();
    EXPECT_EQ(vb::fromQColor(QColor(shot.pixel(5, 5))), 0xFFFFFF) << "the bar's own back colour";
    EXPECT_EQ(vb::fromQColor(QColor(shot.pixel(65, 5))), kSentinel) << "the swatch's own colour";
    EXPECT_EQ(vb::fromQColor(QColor(shot.pixel(200, 200))), slotColour(FB)) << "the window's colour";
}

} // namespace
