// The settings table: the defaults of an empty store, the texts the exit writes and the start-up
// reads back, and a stored text the conversion refuses.

#include "core/SettingsTable.h"

#include "TestSandbox.h"
#include "core/Settings.h"
#include "platform/SettingsStore.h"
#include "runtime/VbError.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace mdlRuneScape;
using settingsTable::WindowSetting;

namespace {

QString stored(const char *key)
{
    return platform::getSetting(QString::fromLatin1(settingsTable::Section), QString::fromLatin1(key), QStringLiteral("<none>"));
}

void readEveryGlobal()
{
    for (const settingsTable::Setting &setting : settingsTable::rows())
        settingsTable::readGlobal(setting);
}

} // namespace

TEST(SettingsTable, EveryKeyOnceAndEachWindowSettingInItsRow)
{
    QSet<QString> keys;
    for (const settingsTable::Setting &setting : settingsTable::rows()) {
        const QString key = QString::fromLatin1(setting.key);
        EXPECT_FALSE(keys.contains(key)) << setting.key;
        keys.insert(key);
    }
    for (WindowSetting own : {WindowSetting::DisableWorlds, WindowSetting::AutoRefresh, WindowSetting::Java, WindowSetting::Detail,
                              WindowSetting::ShowWorlds}) {
        const WindowSetting *found = settingsTable::row(own).windowSetting();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, own);
    }
}

TEST(SettingsTable, AnEmptyStoreGivesTheDefaults)
{
    TestSandbox sb;
    readEveryGlobal();
    EXPECT_TRUE(AutoUpdate);
    EXPECT_EQ(ScreenshotType, QStringLiteral(".png"));
    EXPECT_TRUE(RSScreenOnly);
    EXPECT_EQ(HomeWorld, 0);
    EXPECT_TRUE(GetNews);
    EXPECT_FALSE(LoadHomeWorld);
    EXPECT_TRUE(PromptExit);
    EXPECT_FALSE(UseLiveSwitch);
    EXPECT_TRUE(UseStealRS);
    EXPECT_EQ(ThemeName, QStringLiteral("Stormy Grey"));
    EXPECT_EQ(ThemeButton, 18);

    const std::pair<WindowSetting, const char *> own[] = {{WindowSetting::DisableWorlds, "0"}, {WindowSetting::AutoRefresh, "0"},
                                                          {WindowSetting::Java, "0"},          {WindowSetting::Detail, "0"},
                                                          {WindowSetting::ShowWorlds, "true"}};
    for (const auto &[setting, text] : own)
        EXPECT_EQ(settingsTable::storedText(setting), QString::fromLatin1(text)) << settingsTable::row(setting).key;
}

TEST(SettingsTable, GlobalsGoOutAsTheirTextsAndComeBackTheSame)
{
    TestSandbox sb;
    AutoUpdate = false;
    ScreenshotType = QStringLiteral(".gif");
    RSScreenOnly = false;
    HomeWorld = -3;
    GetNews = false;
    LoadHomeWorld = true;
    PromptExit = false;
    UseLiveSwitch = true;
    UseStealRS = false;
    ThemeName = QStringLiteral("Grüne Wiese");
    ThemeButton = 7;
    for (const settingsTable::Setting &setting : settingsTable::rows())
        if (!setting.windowSetting())
            settingsTable::write(setting, settingsTable::globalText(setting));

    const std::pair<const char *, const char *> written[] = {
        {"screenshottype", ".gif"}, {"runescape", "False"}, {"homeworld", "-3"},      {"getnews", "False"},
        {"loadhomeworld", "True"},  {"autoupdate", "False"}, {"promptexit", "False"}, {"liveswitch", "True"},
        {"stealrs", "False"},       {"themename", "Grüne Wiese"}, {"themebutton", "7"},
    };
    for (const auto &[key, text] : written)
        EXPECT_EQ(stored(key), QString::fromUtf8(text)) << key;
    // The main window's rows are the window's to write.
    for (const char *key : {"disableworlds", "autorefresh", "java", "detail", "showworlds"})
        EXPECT_EQ(stored(key), QStringLiteral("<none>")) << key;

    ASSERT_TRUE(platform::syncSettings());
    resetSettingsGlobals();
    readEveryGlobal();
    EXPECT_FALSE(AutoUpdate);
    EXPECT_EQ(ScreenshotType, QStringLiteral(".gif"));
    EXPECT_FALSE(RSScreenOnly);
    EXPECT_EQ(HomeWorld, -3);
    EXPECT_FALSE(GetNews);
    EXPECT_TRUE(LoadHomeWorld);
    EXPECT_FALSE(PromptExit);
    EXPECT_TRUE(UseLiveSwitch);
    EXPECT_FALSE(UseStealRS);
    EXPECT_EQ(ThemeName, QStringLiteral("Grüne Wiese"));
    EXPECT_EQ(ThemeButton, 7);
}

TEST(SettingsTable, AStoredTextTheConversionRefusesFailsAndKeepsTheGlobal)
{
    TestSandbox sb;
    struct Case { const char *key, *text, *failure; std::function<bool()> kept; };
    const Case cases[] = {
        {"autoupdate", "yes", vb::kTypeMismatch, [] { return !AutoUpdate; }},
        {"promptexit", "", vb::kTypeMismatch, [] { return !PromptExit; }},
        {"homeworld", "", vb::kTypeMismatch, [] { return HomeWorld == 55; }},
        {"homeworld", "3000000000", vb::kOverflow, [] { return HomeWorld == 55; }},
        {"themebutton", "x", vb::kTypeMismatch, [] { return ThemeButton == 55; }},
    };
    for (const Case &c : cases) {
        resetSettingsGlobals();
        HomeWorld = 55;
        ThemeButton = 55;
        platform::saveSetting(QString::fromLatin1(settingsTable::Section), QString::fromLatin1(c.key), QString::fromLatin1(c.text));
        for (const settingsTable::Setting &setting : settingsTable::rows()) {
            if (qstrcmp(setting.key, c.key) != 0)
                continue;
            try {
                settingsTable::readGlobal(setting);
                ADD_FAILURE() << c.key << "=" << c.text << " was read";
            } catch (const vb::VbError &e) {
                EXPECT_EQ(e.description(), QString::fromLatin1(c.failure)) << c.key << "=" << c.text;
            }
        }
        EXPECT_TRUE(c.kept()) << c.key << "=" << c.text;
    }
}
