#pragma once
// The start-up: the settings read at start, the splash window and the hand-over to the main
// window or the update window.

namespace mdlFunctions {

// The start-up procedure: removes a leftover launcher, reads the start-up settings, shows the
// splash window and calls its BeginLaunch.
void Main();
// Registers the windows of the start-up (the splash window) with the window registry.
void registerAppForms();
// Registers every window of the program, of every layer (the program's main and the tests that
// walk all windows).
void registerAllForms();

} // namespace mdlFunctions
