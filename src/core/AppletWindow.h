#pragma once
// Lifting the game applet's window out of the embedded browser into the main window.

class QWidget;

namespace mdlRuneScape {

// Finds the applet's window below the main window's browser windows and makes it a child of the
// main window at its top-left corner, with `keepAbove` (the world switcher) kept above it. Finds
// nothing (and changes nothing) when no applet window exists.
void StealRS(QWidget *mainWindow, QWidget *keepAbove);

} // namespace mdlRuneScape
