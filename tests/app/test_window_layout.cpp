// Every registered window, as the user first sees it and with each of its sub-windows open, in
// the built-in theme and in an applied dark theme: captions whole and readable, controls apart
// unless the design stacks them.

#include "LayoutCheck.h"
#include "MainWindowFixture.h"
#include "app/Startup.h"
#include "skins/ThemeEngine.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// The overlaps the design means. Keep this list short: each line is a picture or panel the design
// puts behind or over other controls on purpose.
const QList<layoutcheck::Stack> kDesignStacks = {
    {"imgMenuBorder", "*"},              // the side panel's border picture, behind the side panel
    {"imgStatsBorder", "fraHighScores"}, // the high-score panel's border picture, behind its frame
    {"fraItemDB", "fraMarketDB"},        // the database window's three pages share one place;
    {"fraItemDB", "fraMonsterDB"},       // one shows at a time
    {"fraMarketDB", "fraMonsterDB"},
};

// A dark theme unlike the built-in one: light captions on dark blue panels.
const QByteArray kMidnight = "12623920\r\n4210752\r\n16777215\r\n65535\r\n4202528\r\n16777215\r\n3152400\r\n14729440\r\n8454143\r\n5251088\r\n";

class WindowLayout : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        mdlFunctions::registerAllForms();
        mdlFunctions::resetThemeState();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        mdlFunctions::resetThemeState();
    }

    // The problems of every registered window, each loaded alone and shown.
    QStringList everyWindowsProblems()
    {
        QStringList out;
        const QStringList names = platform::Forms::registeredNames();
        EXPECT_GE(names.size(), 10) << "the program's windows are registered";
        for (const QString &name : names) {
            QWidget *window = platform::Forms::get(name);
            if (!window) {
                out << name + QStringLiteral(": does not load");
                continue;
            }
            window->show();
            QApplication::processEvents();
            out << layoutcheck::windowProblems(window, kDesignStacks);
            platform::Forms::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return out;
    }
};

TEST_F(WindowLayout, EveryWindowIsWholeAndReadableInTheBuiltInTheme)
{
    const QStringList found = everyWindowsProblems();
    EXPECT_TRUE(found.isEmpty()) << found.size() << " problems:\n" << found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowLayout, EveryWindowIsWholeAndReadableInAnAppliedDarkTheme)
{
    QDir().mkpath(sb.path(QStringLiteral("Themes")));
    sb.writeFile(QStringLiteral("Themes/Midnight.tvt"), kMidnight);
    mdlRuneScape::ThemeName = QStringLiteral("Midnight");
    const QStringList found = everyWindowsProblems();
    EXPECT_EQ(mdlFunctions::LoadedThemeName, QStringLiteral("Midnight"));
    EXPECT_TRUE(found.isEmpty()) << found.size() << " problems:\n" << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
