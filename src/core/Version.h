#pragma once

// The running program's version: the window title, the update check at start and the update
// window all show and compare this one text.
inline constexpr const char *ProgramVersion = "1.0";
