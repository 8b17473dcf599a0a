// The credits window: the text, its start below the frame, the 10-twip steps every 15 ms, the
// return below the frame, and the colours it is laid out in and takes from a theme.

#include "TestSandbox.h"
#include "core/Settings.h"
#include "platform/Forms.h"
#include "runtime/Colors.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"
#include "utilities/UtilitiesForms.h"
#include "utilities/frmCredits.h"

#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test starts from reset theme state with a theme name and button number set. It registers
// the forms so open() can build frmCredits by name. The destructor resets the theme state again,
// so no test sees another's theme.
class Credits : public ::testing::Test {
protected:
    Credits()
    {
        mdlFunctions::resetThemeState();
        mdlRuneScape::ThemeName = QStringLiteral("Stormy Grey");
        mdlRuneScape::ThemeButton = 18;
        registerUtilitiesForms();
    }
    ~Credits() override { mdlFunctions::resetThemeState(); }
    // Used both for the first open and to reopen after an unload, which gives a newly built form.
    frmCredits *open() { return platform::Forms::get<frmCredits>(QStringLiteral("frmCredits")); }
    // Calls the timer handler directly, so the scroll can be stepped exactly without waiting on
    // the real timer.
    static void tick(frmCredits *f, int times)
    {
        for (int i = 0; i < times; ++i)
            f->Timer1_Timer();
    }

    TestSandbox sb;
};

TEST_F(Credits, TheTextThanksFivePeopleInOrder)
{
    const QStringList lines = frmCredits::creditsText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7) << "six lines, each ended by CR LF";
    EXPECT_TRUE(lines[6].isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("Special Thanks to:"));
    const char *contributions[] = {"Hosting Tavrola Portable", "Download Picture Function", "ProgressBar UserControl", "GFX", "GFX"};
    for (int i = 0; i < 5; ++i) {
        // Each thanks line is a name, then " - ", then the contribution. Only the contribution is
        // checked exactly; the name just has to be non-blank.
        const QStringList parts = lines[i + 1].split(QStringLiteral(" - "));
        ASSERT_EQ(parts.size(), 2) << i;
        EXPECT_FALSE(parts[0].trimmed().isEmpty()) << i;
        EXPECT_EQ(parts[1], QString::fromLatin1(contributions[i])) << i;
    }
}

TEST_F(Credits, OpeningStartsBelowTheFrameWithTheTimerRunning)
{
    frmCredits *f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Credits"));
    EXPECT_EQ(f->Frame2->parentWidget(), f->Frame1);
    EXPECT_EQ(f->Frame2->height(), 1335 / 15);
    EXPECT_EQ(f->txtCredits->parentWidget(), f->Frame2);
    EXPECT_EQ(f->txtCredits->width(), f->Frame2->width());
    EXPECT_EQ(f->txtCredits->x(), 0);
    // The top is kept in twips at 15 twips per pixel. 1500 twips is 100 pixels down, below the
    // frame, which is 1335 / 15 = 89 pixels tall.
    EXPECT_EQ(f->txtCreditsTop(), 1500);
    EXPECT_EQ(f->txtCredits->y(), 100);
    EXPECT_EQ(f->txtCredits->height(), QFontMetrics(f->font()).lineSpacing() * 6) << "six lines in the window's font";
    EXPECT_TRUE(f->txtCredits->isReadOnly());
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 15);
}

TEST_F(Credits, TheTextComesIntoTheFrameOnTheSeventeenthTick)
{
    frmCredits *f = open();
    // Each tick raises the top by 10 twips. 16 ticks give 1500 - 160 = 1340 twips, which rounds
    // down to 89 pixels, still at the frame's bottom edge. The 17th tick gives 1330, or 88 pixels,
    // so the text starts to show.
    tick(f, 16);
    EXPECT_EQ(f->txtCreditsTop(), 1340);
    EXPECT_GE(f->txtCredits->y(), f->Frame2->height()) << "nothing shows yet";
    tick(f, 1);
    EXPECT_EQ(f->txtCreditsTop(), 1330);
    EXPECT_LT(f->txtCredits->y(), f->Frame2->height());
}

TEST_F(Credits, ATopOfExactlyMinusTheHeightStartsAgainBelow)
{
    frmCredits *f = open();
    // 90 pixels = 1350 twips: 285 ticks bring the top from 1500 to exactly -1350.
    f->txtCredits->resize(f->txtCredits->width(), 90);
    // 284 ticks leave the top at -1340, still above minus the 1350-twip height, so the scroll goes
    // on. Pixels round down, so -89.3 shows as -90.
    tick(f, 284);
    EXPECT_EQ(f->txtCreditsTop(), -1340);
    EXPECT_EQ(f->txtCredits->y(), -90);
    tick(f, 1);
    EXPECT_EQ(f->txtCreditsTop(), 1500);
    EXPECT_EQ(f->txtCredits->y(), 100);
    tick(f, 1);
    EXPECT_EQ(f->txtCreditsTop(), 1490);
    EXPECT_EQ(f->txtCredits->y(), 99);
}

TEST_F(Credits, TheTimerMovesTheText)
{
    frmCredits *f = open();
    // Here the real timer drives the scroll. However many ticks have run, the top has moved by a
    // whole multiple of 10 twips.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->txtCreditsTop() < 1500; }, 30000));
    EXPECT_EQ((1500 - f->txtCreditsTop()) % 10, 0);
}

TEST_F(Credits, ClosingStopsTheScrollAndReopeningStartsBelowAgain)
{
    // Both ways out, the close button and closing the window, must unload the form, hide it and
    // stop its timer.
    for (const bool closeBox : {false, true}) {
        frmCredits *f = open();
        f->show();
        tick(f, 40);
        // The timer pointer is kept so the timer can still be checked after the close.
        QTimer *timer = f->Timer1;
        if (closeBox)
            f->close();
        else
            QTest::mouseClick(f->cmdClose, Qt::LeftButton);
        EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmCredits"))) << closeBox;
        EXPECT_FALSE(f->isVisible()) << closeBox;
        EXPECT_FALSE(timer->isActive()) << closeBox;
        // Carries out pending deferred deletions before open() builds a new form, whose top must
        // start at 1500 again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = open();
        EXPECT_EQ(f->txtCreditsTop(), 1500) << closeBox;
        platform::Forms::unload(QStringLiteral("frmCredits"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Credits, GreyOnBlackUntilAThemeGivesTheWindowAndTextBoxColours)
{
    frmCredits *f = open();
    // Before any theme colours are applied, the text box shows grey text on a black base.
    EXPECT_EQ(f->txtCredits->palette().color(QPalette::Base), vb::toQColor(0));
    EXPECT_EQ(f->txtCredits->palette().color(QPalette::Text), vb::toQColor(0x999999));
    platform::Forms::unload(QStringLiteral("frmCredits"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Form back colour (line 7) 0x102030, text box fore colour (line 6) 0x405060.
    QDir().mkpath(sb.path(QStringLiteral("Themes")));
    // Colours are decimal numbers, one per CR LF line. The first form was unloaded, so this open
    // builds a new form under the Dusk theme name.
    sb.writeFile(QStringLiteral("Themes/Dusk.tvt"), "1\r\n2\r\n3\r\n4\r\n5\r\n4214880\r\n1056816\r\n8\r\n9\r\n10\r\n");
    mdlRuneScape::ThemeName = QStringLiteral("Dusk");
    f = open();
    EXPECT_EQ(f->txtCredits->palette().color(QPalette::Base), vb::toQColor(0x102030));
    EXPECT_EQ(f->txtCredits->palette().color(QPalette::Text), vb::toQColor(0x405060));
}

} // namespace
