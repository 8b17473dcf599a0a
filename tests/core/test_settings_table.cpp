// The settings table: the defaults of an empty store, the texts the exit writes and the start-up
// reads back, and a stored text the conversion refuses.

#include "core/SettingsTable.h"

#include "TestSandbox.h"
#include "core/Settings.h"
#include "platform/SettingsStore.h"
#include "runtime/VbError.h"

#include <gtest/gtest.h>

using namespace mdlRuneScape;
using settingsTable::WindowSetting;

namespace {

QString stored(const char *key)
{
    return platform::getSetting(QString::fromLatin1(settingsTable::Section), QString::fromLatin1(key), QStringLiteral("<none>"));
}

// Each row's readGlobal converts the stored text into its global. On an empty store this leaves
// every global at its default.
void readEveryGlobal()
{
    for (const settingsTable::Setting &setting : settingsTable::rows())
        settingsTable::readGlobal(setting);
}

} // namespace

TEST(SettingsTable, EachWindowSettingHasItsOwnRow)
{
    for (WindowSetting own : {WindowSetting::DisableWorlds, WindowSetting::AutoRefresh, WindowSetting::Java, WindowSetting::Detail,
                              WindowSetting::ShowWorlds}) {
        // Looking a row up by its WindowSetting must give back that same setting. Rows that are
        // not the window's return null from windowSetting(), which the later tests rely on.
        const WindowSetting *found = settingsTable::row(own).windowSetting();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, own);
    }
}

TEST(SettingsTable, AnEmptyStoreGivesTheDefaultsAndTheExitWritesThemInItsOrder)
{
    TestSandbox sb;
    readEveryGlobal();
    // What the first exit writes, key by key, in the order it writes them.
    const std::pair<const char *, const char *> expected[] = {
        {"screenshottype", ".png"}, {"runescape", "True"},    {"homeworld", "0"},       {"getnews", "True"},
        {"loadhomeworld", "False"}, {"autoupdate", "True"},   {"promptexit", "True"},   {"liveswitch", "False"},
        {"stealrs", "True"},        {"disableworlds", "0"},   {"autorefresh", "0"},     {"themename", "Stormy Grey"},
        {"themebutton", "18"},      {"java", "0"},            {"detail", "0"},          {"showworlds", "true"},
    };
    // The rows come in the order the exit writes them. There are 16, and the size check keeps the
    // index comparison below from running past either array.
    const std::span<const settingsTable::Setting> rows = settingsTable::rows();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        const settingsTable::Setting &row = rows[i];
        EXPECT_STREQ(row.key, expected[i].first);
        // The main window's rows: what its controls show, read through the row.
        const QString text = row.windowSetting() ? settingsTable::storedText(row) : settingsTable::globalText(row);
        EXPECT_EQ(text, QString::fromLatin1(expected[i].second)) << row.key;
    }
}

TEST(SettingsTable, StoredTextsComeBackAsTheExitWritesThem)
{
    TestSandbox sb;
    // Every global away from its default.
    const std::pair<const char *, const char *> texts[] = {
        {"screenshottype", ".gif"}, {"runescape", "False"},   {"homeworld", "-3"},     {"getnews", "False"},
        {"loadhomeworld", "True"},  {"autoupdate", "False"},  {"promptexit", "False"}, {"liveswitch", "True"},
        {"stealrs", "False"},       {"themename", "Grüne Wiese"}, {"themebutton", "7"},
    };
    // The texts go straight into the store, and readEveryGlobal then converts them into the
    // globals.
    for (const auto &[key, text] : texts)
        platform::saveSetting(QString::fromLatin1(settingsTable::Section), QString::fromLatin1(key), QString::fromUtf8(text));
    readEveryGlobal();

    // Clearing the store first means anything found afterwards came only from write.
    platform::clearAllSettings();
    // Only global rows are written. The negative home world and the non-ASCII theme name must come
    // back byte for byte as they were stored.
    for (const settingsTable::Setting &setting : settingsTable::rows())
        if (!setting.windowSetting())
            settingsTable::write(setting, settingsTable::globalText(setting));
    for (const auto &[key, text] : texts)
        EXPECT_EQ(stored(key), QString::fromUtf8(text)) << key;
    // The main window's rows are the window's to write.
    for (const char *key : {"disableworlds", "autorefresh", "java", "detail", "showworlds"})
        EXPECT_EQ(stored(key), QStringLiteral("<none>")) << key;
}

TEST(SettingsTable, AStoredTextTheConversionRefusesFailsAndKeepsTheGlobal)
{
    TestSandbox sb;
    // The kept field checks, after the failed read, that the global still holds what it had before
    // the read.
    struct Case { const char *key, *text, *failure; std::function<bool()> kept; };
    const Case cases[] = {
        {"autoupdate", "yes", vb::kTypeMismatch, [] { return !AutoUpdate; }},
        {"promptexit", "", vb::kTypeMismatch, [] { return !PromptExit; }},
        {"homeworld", "", vb::kTypeMismatch, [] { return HomeWorld == 55; }},
        {"homeworld", "3000000000", vb::kOverflow, [] { return HomeWorld == 55; }},
        {"themebutton", "x", vb::kTypeMismatch, [] { return ThemeButton == 55; }},
    };
    for (const Case &c : cases) {
        // Setting the two numeric globals to 55 after the reset makes a kept value distinguishable
        // from a default of 0 written by a read.
        resetSettingsGlobals();
        HomeWorld = 55;
        ThemeButton = 55;
        platform::saveSetting(QString::fromLatin1(settingsTable::Section), QString::fromLatin1(c.key), QString::fromLatin1(c.text));
        for (const settingsTable::Setting &setting : settingsTable::rows()) {
            // Only the row whose key matches the case is read. The strings are compared by
            // content, not by pointer.
            if (qstrcmp(setting.key, c.key) != 0)
                continue;
            try {
                // A read that returns without throwing means the conversion accepted text it
                // should refuse, such as "yes" for a boolean or "3000000000", which must overflow.
                settingsTable::readGlobal(setting);
                ADD_FAILURE() << c.key << "=" << c.text << " was read";
            } catch (const vb::VbError &e) {
                EXPECT_EQ(e.description(), QString::fromLatin1(c.failure)) << c.key << "=" << c.text;
            }
        }
        EXPECT_TRUE(c.kept()) << c.key << "=" << c.text;
    }
}
