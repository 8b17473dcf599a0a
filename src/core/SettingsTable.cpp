/*
 * Holds the fixed table of sixteen rows and moves values between the rows and the settings store.
 * Each row pairs a key and a default text with a variant holder. readGlobal and globalText
 * dispatch on that holder through an overload set built from lambdas. Rows holding a WindowSetting
 * are skipped or give empty text, so the main window handles them itself. storedText and write use
 * the store under the one Section.
 */
#include "core/SettingsTable.h"

#include "core/Settings.h"
#include "platform/SettingsStore.h"
#include "runtime/Numbers.h"
#include "runtime/VbError.h"

#include <array>

namespace settingsTable {

namespace {

using namespace mdlRuneScape;

// Eleven rows feed settings globals and five feed the main window's own settings. A default here
// reaches its global only through readGlobal, so before the read AutoUpdate is false even though
// its default text is "true".
const std::array<Setting, 16> kRows = {{
    {"screenshottype", ".png", &ScreenshotType},
    {"runescape", "true", &RSScreenOnly},
    {"homeworld", "0", &HomeWorld},
    {"getnews", "true", &GetNews},
    {"loadhomeworld", "false", &LoadHomeWorld},
    {"autoupdate", "true", &AutoUpdate},
    {"promptexit", "true", &PromptExit},
    {"liveswitch", "false", &UseLiveSwitch},
    {"stealrs", "true", &UseStealRS},
    {"disableworlds", "0", WindowSetting::DisableWorlds},
    {"autorefresh", "0", WindowSetting::AutoRefresh},
    {"themename", "Stormy Grey", &ThemeName},
    {"themebutton", "18", &ThemeButton},
    {"java", "0", WindowSetting::Java},
    {"detail", "0", WindowSetting::Detail},
    {"showworlds", "true", WindowSetting::ShowWorlds},
}};

// One handler for each kind of row.
template <class... F>
struct Handlers : F... {
    using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang before 17).
template <class... F>
Handlers(F...) -> Handlers<F...>;

} // namespace

std::span<const Setting> rows() { return kRows; }

// A linear search over the rows. Each of the five WindowSetting values has exactly one row in
// kRows, so the loop returns before reaching the unreachable mark.
const Setting &row(WindowSetting setting)
{
    for (const Setting &s : kRows)
        if (const WindowSetting *own = s.windowSetting(); own && *own == setting)
            return s;
    // Every window setting has its row.
    Q_UNREACHABLE();
}

QString storedText(const Setting &setting)
{
    return platform::getSetting(QString::fromLatin1(Section), QString::fromLatin1(setting.key), QString::fromLatin1(setting.defaultText));
}

QString storedText(WindowSetting setting) { return storedText(row(setting)); }

void readGlobal(const Setting &setting)
{
    // Window rows return before the store is read, so their stored text is never fetched here.
    if (setting.windowSetting())
        return;
    const QString stored = storedText(setting);
    // The lambda matching the holder's alternative runs. Each assigns only after its conversion
    // returns, so a conversion that throws leaves the global unchanged.
    std::visit(Handlers{
                   [&](bool *flag) { *flag = vb::CBool(stored); },
                   [&](int32_t *number) { *number = vb::CLng(stored); },
                   [&](QString *text) { *text = stored; },
                   [](WindowSetting) {},
               },
               setting.holder);
}

QString globalText(const Setting &setting)
{
    // Mirrors readGlobal's dispatch: a flag goes out through vb::argText and a number in decimal,
    // so a HomeWorld of 0 writes "0".
    return std::visit(Handlers{
                          [](bool *flag) { return vb::argText(*flag); },
                          [](int32_t *number) { return QString::number(*number); },
                          [](QString *text) { return *text; },
                          [](WindowSetting) { return QString(); },
                      },
                      setting.holder);
}

void write(const Setting &setting, const QString &text)
{
    platform::saveSetting(QString::fromLatin1(Section), QString::fromLatin1(setting.key), text);
}

} // namespace settingsTable
