#pragma once
// The display helpers: the small-screen check, the display-mode switch and the home button's
// tooltip text. The small-screen check asks the main window for its compact layout.

#include <QMargins>
#include <QSize>
#include <QString>

namespace mdlFunctions {

// A screen narrower than 1024 pixels: with prompt, offers 1024 x 768, or else the compact layout.
void CheckResolution(bool prompt);
// Switches the display to width x height; false when the display refused (nothing changes).
bool ChangeRes(int width, int height);
// ChangeRes for a size the program offers the user ("RuneScape Mode", the 1024 x 768 offers, the
// settings window's sizes and its typed size): a display that refuses it is told in one
// information box.
bool ChangeResOrTell(int width, int height);
// "Show RuneScape Only": the whole window, title bar, menu bar and borders included, is the size
// of the game area with the design's frame, 11610 x 8355 twips.
QSize GameOnlyFrameSize();
// The client area that gives a window with these frame margins the game-only size.
QSize GameOnlyClientSize(const QMargins &frameMargins);
// The home button's tooltip for HomeWorld.
QString HomeToolTip();

} // namespace mdlFunctions
