#pragma once
// Fontconfig reads its configuration and its font caches the first time a font is asked for: a
// few milliseconds on a small system, tens on a desktop with many fonts. The program starts that
// read on a thread of its own while it connects to the display, so the first text it draws (the
// splash) does not wait for it. Fontconfig takes the configuration from whichever thread finishes
// first.

namespace platform {

// Starts fontconfig's set-up on a short-lived thread; returns at once. Call it first in main.
void startFontSetUp();

} // namespace platform
