// Every registered window, as the user first sees it and with each of its sub-windows open, in
// the built-in theme and in applied dark themes: captions whole and readable, controls apart
// unless the design stacks them. Button captions are read as drawn, released and (for tabs)
// pressed, each enabled, hovered and disabled.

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

// Dark themes unlike the built-in one. Midnight: light captions on dark blue panels, cyan buttons
// with a yellow pressed caption. Slate: slate buttons whose pressed caption is near black.
struct Theme {
    const char *name;
    QByteArray file;
};
const Theme kDarkThemes[] = {
    {"Midnight", "12623920\r\n4210752\r\n16777215\r\n65535\r\n4202528\r\n16777215\r\n3152400\r\n14729440\r\n8454143\r\n5251088\r\n"},
    {"Slate", "4667183\r\n3154460\r\n15259856\r\n2101264\r\n2892832\r\n16777215\r\n2366488\r\n14207168\r\n16777215\r\n3352611\r\n"},
};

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

TEST_F(WindowLayout, EveryWindowIsWholeAndReadableInAppliedDarkThemes)
{
    QDir().mkpath(sb.path(QStringLiteral("Themes")));
    for (const Theme &theme : kDarkThemes) {
        const QString name = QString::fromLatin1(theme.name);
        sb.writeFile(QStringLiteral("Themes/%1.tvt").arg(name), theme.file);
        mdlRuneScape::ThemeName = name;
        const QStringList found = everyWindowsProblems();
        EXPECT_EQ(mdlFunctions::LoadedThemeName, name);
        EXPECT_TRUE(found.isEmpty()) << theme.name << ": " << found.size() << " problems:\n" << found.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
