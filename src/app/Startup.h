#pragma once
// The start-up: the settings read at start, the splash window and the hand-over to the main
// window or the update window.

#include <chrono>

namespace mdlFunctions {

// How long the start-up waits for the web, all its waits together (the update check, the news
// item, the home world's lists, ...), counted from the start: a wait still running then ends as a
// transfer that received nothing does, and the program goes on as when the host is down.
// Transfers after the start keep their own timeout.
inline constexpr std::chrono::seconds kStartUpWait{10};

// The start-up procedure: removes a leftover launcher, reads the start-up settings, shows the
// splash window and calls its BeginLaunch. Every wait for the web until the main window (or the
// update window) is on screen ends by kStartUpWait.
void Main();
// Registers the windows of the start-up (the splash window) with the window registry.
void registerAppForms();
// Registers every window of the program, of every layer (the program's main and the tests that
// walk all windows).
void registerAllForms();

} // namespace mdlFunctions
