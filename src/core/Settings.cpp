/*
 * Sets every settings global back to false, 0 or empty, as before the first read from the store.
 */
#include "core/Settings.h"

namespace mdlRuneScape {

void resetSettingsGlobals()
{
    AutoUpdate = false;
    ScreenshotType.clear();
    RSScreenOnly = false;
    HomeWorld = 0;
    GetNews = false;
    LoadHomeWorld = false;
    PromptExit = false;
    UseLiveSwitch = false;
    UseStealRS = false;
    ThemeName.clear();
    ThemeButton = 0;
    JavaMode = 0;
    LowDetail = 0;
}

} // namespace mdlRuneScape
