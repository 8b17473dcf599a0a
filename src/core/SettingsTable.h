#pragma once
// The program's settings in the store's "settings" section, one row per key: the key, its default
// text and what holds its value, in the order the main window's exit writes them. The start-up
// reads the rows of the settings globals into their globals; the main window reads its own rows
// (its controls hold those values) when it loads, and writes every row when it closes.

#include <QString>
#include <cstdint>
#include <span>
#include <variant>

namespace settingsTable {

inline constexpr const char *Section = "settings";

// The main window's own settings.
enum class WindowSetting { DisableWorlds, AutoRefresh, Java, Detail, ShowWorlds };

struct Setting {
    const char *key;
    const char *defaultText;
    // The global it fills: a flag (read with vb::CBool, written "True"/"False"), a whole number
    // (read with vb::CLng, written in decimal) or a text (as it is); or one of the main window's
    // own settings, which the window reads and writes itself.
    std::variant<bool *, int32_t *, QString *, WindowSetting> holder;

    // The main window's setting of the row; null for a global's row.
    const WindowSetting *windowSetting() const { return std::get_if<WindowSetting>(&holder); }
};

// Every row, in the order the exit writes them.
std::span<const Setting> rows();
// The row of one of the main window's own settings.
const Setting &row(WindowSetting setting);

// The stored text of a row; its default when the store has none.
QString storedText(const Setting &setting);
QString storedText(WindowSetting setting);
// Reads a global's row into its global. A stored text the conversion refuses fails ("Type
// mismatch") and leaves the global as it was. Nothing for the main window's rows.
void readGlobal(const Setting &setting);
// The text the exit writes for a global's row; empty for the main window's rows.
QString globalText(const Setting &setting);
// Writes a row's text into the store.
void write(const Setting &setting, const QString &text);

} // namespace settingsTable
