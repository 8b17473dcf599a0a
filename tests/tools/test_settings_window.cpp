// The settings window over the real main window (fake browser and display): the globals shown and
// copied back, the main window's Java items and detail box, the home-world box and the display
// resolution menu.

#include "MainWindowFixture.h"
#include "skins/SkinsForms.h"
#include "tools/ToolsForms.h"
#include "tools/frmSettings.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace mdlRuneScape;

namespace {

// Fixture that opens the real main window before each test, so the settings window can read and
// write the main window's Java menu, detail box and home button. The `main` pointer is set once in
// SetUp.
struct SettingsWindow : MainWindowFixture {
    frmMain *main = nullptr;

    // Registering the skins and tools forms lets settings() load frmSettings by name in every
    // test. A fatal ASSERT failure inside SetUp makes gtest skip the test body, so no test runs
    // with a null main window.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        mdlFunctions::registerSkinsForms();
        registerToolsForms();
        main = open();
        ASSERT_NE(main, nullptr);
    }
    // Each call after a save, a cancel or a close loads a new window from the current globals. The
    // tests rely on this to change a global first and then see it shown.
    frmSettings *settings() { return platform::Forms::get<frmSettings>(QStringLiteral("frmSettings")); }
    // Returns the index of the first checked radio button, or -1 when none is checked. For
    // example, JavaMode 7 matches no option, so optJava gives -1.
    static int selected(const QVector<QRadioButton *> &options)
    {
        for (int i = 0; i < options.size(); ++i)
            if (options[i]->isChecked())
                return i;
        return -1;
    }
    // Returns the indexes of the checked items in the main window's Java menu. An empty list means
    // no item is checked.
    QList<int> checkedJavaItems() const
    {
        QList<int> checked;
        for (int i = 0; i < main->mnuJava.size(); ++i)
            if (main->mnuJava[i]->isChecked())
                checked.append(i);
        return checked;
    }
    // Returns the same kind of index list as checkedJavaItems for any action vector, such as the
    // window's own mnuResolution. Several tests expect exactly one index in it.
    static QList<int> checkedItems(const QVector<QAction *> &items)
    {
        QList<int> checked;
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isChecked())
                checked.append(i);
        return checked;
    }
};

TEST_F(SettingsWindow, FreshInstallShowsTheDefaults)
{
    // GetNews is set true here, yet the box below is expected unticked. The news, update and
    // prompt boxes show their flag inverted.
    GetNews = true;
    HomeWorld = 0;
    frmSettings *w = settings();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Settings"));
    // Index 3 is the ".png" option, as the round-trip table below shows.
    EXPECT_EQ(selected(w->optFileType), 3);
    EXPECT_TRUE(w->cheRSScreen->isChecked());
    EXPECT_EQ(selected(w->optJava), 0);
    EXPECT_EQ(w->txtHomeWorld->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->cheStealRS->isChecked());
    EXPECT_FALSE(w->cheLiveConnect->isChecked());
    EXPECT_FALSE(w->cheHomeWorld->isChecked());
    EXPECT_FALSE(w->chePrompt->isChecked());
    EXPECT_FALSE(w->cheUpdate->isChecked());
    EXPECT_FALSE(w->cheGetNews->isChecked());
    // The resolution frame stays hidden until "Other" is chosen from the resolution menu.
    EXPECT_FALSE(w->fraResolution->isVisible());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

// Each stored ScreenshotType selects an option, and saving writes back that option's extension.
// The match is exact: ".JPG" and "" select nothing of their own, so they fall to option 3 and save
// as ".png".
TEST_F(SettingsWindow, ScreenshotTypeRoundTrips)
{
    const struct {
        const char *stored;
        int option;
        const char *saved;
    } cases[] = {{".bmp", 0, ".bmp"}, {".jpg", 1, ".jpg"}, {".gif", 2, ".gif"}, {".png", 3, ".png"}, {".JPG", 3, ".png"}, {"", 3, ".png"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        ScreenshotType = QString::fromLatin1(c.stored);
        frmSettings *w = settings();
        EXPECT_EQ(selected(w->optFileType), c.option);
        w->cmdSave_Click();
        EXPECT_EQ(ScreenshotType, QString::fromLatin1(c.saved));
        // Saving unloads the window, so the next iteration's settings() shows the newly stored
        // type.
        EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmSettings")));
    }
}

TEST_F(SettingsWindow, JavaOptionFollowsTheModeAndTheMainMenu)
{
    // The main window's menu item chosen, and the option the window then selects.
    const struct {
        int menuItem;
        int option;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menuItem);
        main->mnuJava_Click(c.menuItem);
        frmSettings *w = settings();
        EXPECT_EQ(selected(w->optJava), c.option);
        // Cancel unloads the window, so the next case reads the mode that the menu click has just
        // set.
        w->cmdCancel_Click();
    }
}

// Choosing option 2 and saving stores JavaMode 1, so the option index and the mode number differ.
// The main window's menu follows the option index and checks item 2, and a newly loaded window
// selects option 2 again.
TEST_F(SettingsWindow, SavingMicrosoftJavaChecksTheMainMenuItemAndShowsAgain)
{
    main->mnuJava_Click(0);
    frmSettings *w = settings();
    w->optJava[2]->setChecked(true);
    // Emitting the button's Click signal goes through the wired slot rather than calling
    // cmdSave_Click directly.
    emit w->cmdSave->Click();
    EXPECT_EQ(JavaMode, 1);
    EXPECT_EQ(checkedJavaItems(), QList<int>{2});
    EXPECT_EQ(selected(settings()->optJava), 2);
}

// With JavaMode 7 no option is selected. Saving then keeps the mode as it was and unchecks every
// main menu item, including item 3, which the click had checked.
TEST_F(SettingsWindow, SavingWithNoJavaOptionUnchecksEveryItemAndKeepsTheMode)
{
    main->mnuJava_Click(3);
    JavaMode = 7; // no option matches
    frmSettings *w = settings();
    EXPECT_EQ(selected(w->optJava), -1);
    w->cmdSave_Click();
    EXPECT_EQ(JavaMode, 7);
    EXPECT_TRUE(checkedJavaItems().isEmpty());
}

// Each Box pairs a checkbox, by pointer to member, with the global flag it edits. `inverted` marks
// boxes that show the flag negated. Every state is tried from both starting flag values, which
// covers 3 × 2 loads and saves.
TEST_F(SettingsWindow, BoxesCopyTickedUntickedAndGreyed)
{
    struct Box {
        QCheckBox *frmSettings::*box;
        bool *flag;
        bool inverted;
    };
    const Box boxes[] = {{&frmSettings::cheRSScreen, &RSScreenOnly, false}, {&frmSettings::cheHomeWorld, &LoadHomeWorld, false},
                         {&frmSettings::cheLiveConnect, &UseLiveSwitch, false}, {&frmSettings::cheStealRS, &UseStealRS, false},
                         {&frmSettings::cheGetNews, &GetNews, true},          {&frmSettings::cheUpdate, &AutoUpdate, true},
                         {&frmSettings::chePrompt, &PromptExit, true}};
    for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked}) {
        SCOPED_TRACE(int(state));
        for (const bool before : {false, true}) {
            for (const Box &b : boxes)
                *b.flag = before;
            frmSettings *w = settings();
            for (const Box &b : boxes) {
                // What the box shows of the flag.
                EXPECT_EQ((w->*b.box)->isChecked(), before != b.inverted) << (w->*b.box)->objectName().toStdString();
                (w->*b.box)->setCheckState(state);
            }
            w->cmdSave_Click();
            for (const Box &b : boxes) {
                // A greyed box leaves the flag as it was. Otherwise, for example, ticking
                // cheGetNews (inverted) saves GetNews false, while ticking cheRSScreen saves
                // RSScreenOnly true.
                const bool expected = state == Qt::PartiallyChecked ? before : (state == Qt::Checked) != b.inverted;
                EXPECT_EQ(*b.flag, expected) << (w->*b.box)->objectName().toStdString();
            }
        }
    }
}

// mnuDetail_Click(1) ticks the main window's detail box, and the settings box mirrors it.
// Unticking and saving stores LowDetail 1, unticks the main box and moves the menu check from item
// 1 to item 0. Ticking again reverses all of this.
TEST_F(SettingsWindow, DetailBoxGoesThroughTheMainWindowsBox)
{
    main->mnuDetail_Click(1);
    frmSettings *w = settings();
    EXPECT_TRUE(w->cheDetail->isChecked());
    w->cheDetail->setCheckState(Qt::Unchecked);
    w->cmdSave_Click();
    EXPECT_EQ(LowDetail, 1);
    EXPECT_FALSE(main->cheDetail->isChecked());
    EXPECT_TRUE(main->mnuDetail[0]->isChecked());
    EXPECT_FALSE(main->mnuDetail[1]->isChecked());

    w = settings();
    EXPECT_FALSE(w->cheDetail->isChecked());
    w->cheDetail->setCheckState(Qt::Checked);
    w->cmdSave_Click();
    EXPECT_EQ(LowDetail, 0);
    EXPECT_TRUE(main->mnuDetail[1]->isChecked());
}

// The home-world box drops non-digits ("a1x2" shows "12") and turns any value above 159 into "0"
// ("160", "999"). Saving stores the number and puts it in the main window's home button tooltip.
TEST_F(SettingsWindow, HomeWorldBoxKeepsOnlyWorldsAndSaves)
{
    frmSettings *w = settings();
    const struct {
        const char *typed;
        const char *shown;
    } cases[] = {{"159", "159"}, {"160", "0"}, {"a1x2", "12"}, {"999", "0"}, {"0", "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        w->txtHomeWorld->clear();
        EXPECT_EQ(w->txtHomeWorld->text(), QStringLiteral("0")); // emptied reads "0" at once
        // Selecting all first makes the typed text replace the "0" rather than being inserted
        // beside it.
        w->txtHomeWorld->selectAll();
        QTest::keyClicks(w->txtHomeWorld, QString::fromLatin1(c.typed));
        EXPECT_EQ(w->txtHomeWorld->text(), QString::fromLatin1(c.shown));
    }
    w->txtHomeWorld->selectAll();
    QTest::keyClicks(w->txtHomeWorld, QStringLiteral("66"));
    w->cmdSave_Click();
    EXPECT_EQ(HomeWorld, 66);
    EXPECT_EQ(main->cmdHome->toolTip(), QStringLiteral("Load your home world. (Your home world is 66)"));

    // A stored world outside the box's range is loaded as "0", the same as no home world.
    HomeWorld = 200; // out of range: shown as no home world
    EXPECT_EQ(settings()->txtHomeWorld->text(), QStringLiteral("0"));
}

// Backspacing "12" to empty resets the box to "0" with the caret before it. The next digits then
// replace that "0", so "7" shows "7" and not "70". A value above 159 still resets to "0".
TEST_F(SettingsWindow, AfterTheResetToZeroTheNextDigitsReplaceIt)
{
    frmSettings *w = settings();
    w->show();
    w->txtHomeWorld->setFocus();
    const struct {
        const char *typed;
        const char *shown;
    } cases[] = {{"160", "0"}, {"159", "159"}, {"7", "7"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Backspace from the end of the box: "0" again, the caret before it.
        w->txtHomeWorld->setText(QStringLiteral("12"));
        // end(false) moves the caret to the end without selecting.
        w->txtHomeWorld->end(false);
        QTest::keyClick(w->txtHomeWorld, Qt::Key_Backspace);
        QTest::keyClick(w->txtHomeWorld, Qt::Key_Backspace);
        ASSERT_EQ(w->txtHomeWorld->text(), QStringLiteral("0"));
        EXPECT_EQ(w->txtHomeWorld->cursorPosition(), 0);
        QTest::keyClicks(w->txtHomeWorld, QString::fromLatin1(c.typed));
        EXPECT_EQ(w->txtHomeWorld->text(), QString::fromLatin1(c.shown));
    }
}

// Both the Cancel button and the window's close box drop every change made in the window. The
// expected values not set in this test are those the fixture starts with. LowDetail 0 follows from
// the mnuDetail_Click(1) before the loop.
TEST_F(SettingsWindow, CancelAndCloseBoxChangeNothing)
{
    main->mnuDetail_Click(1);
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        HomeWorld = 5;
        frmSettings *w = settings();
        w->show();
        w->cheRSScreen->setCheckState(Qt::Unchecked);
        w->chePrompt->setCheckState(Qt::Checked);
        w->optFileType[0]->setChecked(true);
        w->optJava[3]->setChecked(true);
        w->txtHomeWorld->setText(QStringLiteral("12"));
        w->cheDetail->setCheckState(Qt::Unchecked);
        if (closeBox)
            w->close();
        else
            emit w->cmdCancel->Click();
        EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmSettings")));
        EXPECT_TRUE(RSScreenOnly);
        EXPECT_TRUE(PromptExit);
        EXPECT_EQ(ScreenshotType, QStringLiteral(".png"));
        EXPECT_EQ(JavaMode, 0);
        EXPECT_EQ(HomeWorld, 5);
        EXPECT_EQ(LowDetail, 0);
        EXPECT_TRUE(main->cheDetail->isChecked());
    }
}

// With frmMain unloaded, loading selects no Java option and saving leaves JavaMode at 1. Each of
// these steps logs an error under its routine's name. The other steps still run: chePrompt still
// mirrors PromptExit inverted, and home world 42 is saved.
TEST_F(SettingsWindow, WithoutTheMainWindowTheJavaStepsFailAndTheRestGoesOn)
{
    platform::Forms::unload(QStringLiteral("frmMain"));
    JavaMode = 1;
    HomeWorld = 0;
    frmSettings *w = settings();
    EXPECT_EQ(selected(w->optJava), -1);
    EXPECT_TRUE(w->chePrompt->isChecked() == !PromptExit);
    w->optJava[0]->setChecked(true);
    w->txtHomeWorld->setText(QStringLiteral("42"));
    w->cmdSave_Click();
    EXPECT_EQ(JavaMode, 1);
    EXPECT_EQ(HomeWorld, 42);
    const QString log = sb.errorLogLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("frmSettings.LoadSettings()"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("frmSettings.SaveSettings()"))) << log.toStdString();
}

// The three listed sizes check items 0 to 2. Any other size checks item 3, whose text gains the
// size in parentheses. The label has two spaces after the colon.
TEST_F(SettingsWindow, ResolutionLabelAndMenuShowTheScreenSize)
{
    const struct {
        QSize size;
        int item;
        const char *label;
        const char *other;
    } cases[] = {{{800, 600}, 0, "Current Resolution:  800 x 600", "Other"},
                 {{1024, 768}, 1, "Current Resolution:  1024 x 768", "Other"},
                 {{1280, 1024}, 2, "Current Resolution:  1280 x 1024", "Other"},
                 {{1152, 864}, 3, "Current Resolution:  1152 x 864", "Other (1152 x 864)"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        display.size = c.size;
        frmSettings *w = settings();
        EXPECT_EQ(w->lblResolution->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(checkedItems(w->mnuResolution), QList<int>{c.item});
        EXPECT_EQ(w->mnuResolution[3]->text(), QString::fromLatin1(c.other));
        w->cmdCancel_Click();
    }
}

TEST_F(SettingsWindow, ResolutionMenuSwitchesTheDisplayAtOnce)
{
    display.size = QSize(1152, 864);
    frmSettings *w = settings();
    w->show();
    // cmdChange pops up the resolution menu. It is hidden again before the item is triggered
    // directly.
    emit w->cmdChange->Click();
    EXPECT_TRUE(w->mnuScreen->isVisible());
    w->mnuScreen->hide();
    w->mnuResolution[0]->trigger();
    // display.requested records each size the window asked the fake display to switch to, so
    // exactly one request was made here.
    EXPECT_EQ(display.requested, QList<QSize>{QSize(800, 600)});
    EXPECT_EQ(w->lblResolution->text(), QStringLiteral("Current Resolution:  800 x 600"));
    EXPECT_EQ(checkedItems(w->mnuResolution), QList<int>{0});
    EXPECT_EQ(w->mnuResolution[3]->text(), QStringLiteral("Other"));
    // The small screen is not offered the larger size again from here.
    EXPECT_TRUE(sb.boxes.shown().empty());

    // Choosing an item switches the display at once, and Cancel later does not undo the switch.
    w->mnuResolution_Click(1);
    EXPECT_EQ(display.size, QSize(1024, 768));
    w->cmdCancel_Click();
    EXPECT_EQ(display.size, QSize(1024, 768)); // Cancel does not undo it
}

// Every size the window offers is told in the main window's box when the display refuses it; the
// display, the label and the menu check stay on the real size.
TEST_F(SettingsWindow, ADisplayThatRefusesAnOfferedSizeSaysSo)
{
    display.size = QSize(1152, 864);
    // Only the current size is offered, so the display refuses every other size. A refused size
    // must show one box and leave the window on 1152 x 864.
    display.offered = {QSize(1152, 864)};
    // Types a size into the "Other" sub-window and applies it with the button or Enter.
    auto typed = [](frmSettings *w, const char *width, const char *height, bool enter) {
        // Item 3 opens the "Other" frame, which empties both boxes before the new size is typed.
        w->mnuResolution_Click(3);
        w->txtWidth->setText(QString::fromLatin1(width));
        w->txtHeight->setText(QString::fromLatin1(height));
        if (enter)
            QTest::keyClick(w->txtHeight, Qt::Key_Return);
        else
            emit w->cmdApply->Click();
    };
    struct Case {
        const char *offer;
        std::function<void(frmSettings *)> choose;
        const char *text;
    };
    const Case cases[] = {
        {"800 x 600", [](frmSettings *w) { w->mnuResolution[0]->trigger(); }, "The display cannot switch to 800 x 600."},
        {"1024 x 768 (Recommended)", [](frmSettings *w) { w->mnuResolution[1]->trigger(); }, "The display cannot switch to 1024 x 768."},
        {"1280 x 1024", [](frmSettings *w) { w->mnuResolution[2]->trigger(); }, "The display cannot switch to 1280 x 1024."},
        {"Other, Apply", [typed](frmSettings *w) { typed(w, "800", "600", false); }, "The display cannot switch to 800 x 600."},
        {"Other, Enter", [typed](frmSettings *w) { typed(w, "640", "480", true); }, "The display cannot switch to 640 x 480."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offer);
        frmSettings *w = settings();
        w->show();
        // Boxes are cleared after the window is shown, so only a box raised by the choice itself
        // is counted.
        sb.boxes.clear();
        c.choose(w);
        ASSERT_EQ(sb.boxes.shown().size(), 1u);
        const platform::ShownBox &box = sb.boxes.shown().back();
        EXPECT_EQ(box.text, QString::fromLatin1(c.text));
        EXPECT_EQ(box.title, QStringLiteral("Screen Resolution"));
        EXPECT_EQ(box.icon, platform::MsgIcon::Information);
        EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
        EXPECT_EQ(display.size, QSize(1152, 864));
        EXPECT_EQ(w->lblResolution->text(), QStringLiteral("Current Resolution:  1152 x 864"));
        EXPECT_EQ(checkedItems(w->mnuResolution), QList<int>{3});
        // Cancel unloads the window, so each case starts from a freshly loaded one.
        w->cmdCancel_Click();
    }
    // A size the display takes is not told.
    display.offered.append(QSize(800, 600));
    // Once 800 x 600 is in the offered list, the same trigger switches the display and raises no
    // box.
    sb.boxes.clear();
    settings()->mnuResolution[0]->trigger();
    EXPECT_EQ(display.size, QSize(800, 600));
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(SettingsWindow, TypedResolutionAppliesOnApplyOrEnter)
{
    frmSettings *w = settings();
    w->show();
    w->txtWidth->setText(QStringLiteral("1"));
    // Opening "Other" empties the width set just before and requests nothing from the display.
    w->mnuResolution_Click(3);
    EXPECT_TRUE(w->fraResolution->isVisible());
    EXPECT_TRUE(w->txtWidth->text().isEmpty());
    EXPECT_TRUE(w->txtHeight->text().isEmpty());
    EXPECT_TRUE(display.requested.isEmpty());

    // Enter with the height empty does nothing and types nothing.
    QTest::keyClicks(w->txtWidth, QStringLiteral("8x00"));
    QTest::keyClick(w->txtWidth, Qt::Key_Return);
    EXPECT_EQ(w->txtWidth->text(), QStringLiteral("800"));
    EXPECT_TRUE(display.requested.isEmpty());
    EXPECT_TRUE(w->fraResolution->isVisible());

    // A size the display refuses changes nothing; the label still shows the real size.
    QTest::keyClicks(w->txtHeight, QStringLiteral("601"));
    // Key_Enter is the keypad key and Key_Return the main one, and both apply the size. The fake
    // display starts at 1280 x 1024 and refuses 800 x 601, so the label keeps the real size while
    // the frame closes.
    QTest::keyClick(w->txtHeight, Qt::Key_Enter);
    EXPECT_EQ(display.requested, QList<QSize>{QSize(800, 601)});
    EXPECT_FALSE(w->fraResolution->isVisible());
    EXPECT_EQ(w->lblResolution->text(), QStringLiteral("Current Resolution:  1280 x 1024"));

    w->mnuResolution_Click(3);
    w->txtWidth->setText(QStringLiteral("1024"));
    w->txtHeight->setText(QStringLiteral("768"));
    // A typed size equal to a listed one is accepted and checks that item, here item 1 for 1024 x
    // 768.
    emit w->cmdApply->Click();
    EXPECT_EQ(display.size, QSize(1024, 768));
    EXPECT_EQ(checkedItems(w->mnuResolution), QList<int>{1});

    w->mnuResolution_Click(3);
    // The frame's close button hides the frame without applying anything.
    emit w->cmdClose->Click();
    EXPECT_FALSE(w->fraResolution->isVisible());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

} // namespace
