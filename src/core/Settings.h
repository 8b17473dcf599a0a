#pragma once
// The settings globals: read from the settings store at start (mdlFunctions::Main), changed by
// the settings window, the theme window and the main window's menus, written back only when the
// main window closes. Before the first read a flag is False, a number 0 and a text empty.

#include <QString>
#include <cstdint>

namespace mdlRuneScape {

inline bool AutoUpdate = false;      // "autoupdate": look for a newer version at start
inline QString ScreenshotType;       // "screenshottype": screenshot file extension with its dot
inline bool RSScreenOnly = false;    // "runescape": screenshots take the game area only
inline int32_t HomeWorld = 0;        // "homeworld": below 1 means none
inline bool GetNews = false;         // "getnews": show the latest news item at start
inline bool LoadHomeWorld = false;   // "loadhomeworld": connect to the home world at start
inline bool PromptExit = false;      // "promptexit": ask before the program exits
inline bool UseLiveSwitch = false;   // "liveswitch": server prefix from the live world list
inline bool UseStealRS = false;      // "stealrs": lift the game applet out of the browser
inline QString ThemeName;            // "themename": the current theme
inline int32_t ThemeButton = 0;      // "themebutton": the current button style
inline int32_t JavaMode = 0;         // from the Java menu index ("java"): 0, 1 or 2
inline int32_t LowDetail = 0;        // from the detail menu index ("detail"): 1 low, 0 high

// Back to the values before the first read (tests).
void resetSettingsGlobals();

} // namespace mdlRuneScape

namespace settingsKeys {
inline constexpr const char *Section = "settings";
}
