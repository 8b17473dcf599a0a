#pragma once
// The settings globals: read from the settings store at start (mdlFunctions::Main), changed by
// the settings window, the theme window and the main window's menus, written back only when the
// main window closes. Their keys and defaults are rows of the settings table (SettingsTable.h).
// Before the first read a flag is False, a number 0 and a text empty.

#include <QString>
#include <cstdint>

namespace mdlRuneScape {

inline bool AutoUpdate = false;      // look for a newer version at start
inline QString ScreenshotType;       // screenshot file extension with its dot
inline bool RSScreenOnly = false;    // screenshots take the game area only
inline int32_t HomeWorld = 0;        // below 1 means none
inline bool GetNews = false;         // show the latest news item at start
inline bool LoadHomeWorld = false;   // connect to the home world at start
inline bool PromptExit = false;      // ask before the program exits
inline bool UseLiveSwitch = false;   // server prefix from the live world list
inline bool UseStealRS = false;      // lift the game applet out of the browser
inline QString ThemeName;            // the current theme
inline int32_t ThemeButton = 0;      // the current button style
// Not stored themselves: set from the main window's Java and detail menus.
inline int32_t JavaMode = 0;         // from the Java menu index: 0, 1 or 2
inline int32_t LowDetail = 0;        // from the detail menu index: 1 low, 0 high

// Back to the values before the first read (tests).
void resetSettingsGlobals();

} // namespace mdlRuneScape
