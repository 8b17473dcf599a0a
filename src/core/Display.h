#pragma once
// The display helpers: the small-screen check, the display-mode switch and the home button's
// tooltip text. The small-screen check asks the main window for its compact layout.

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
// The game area: 765 x 503 pixels at the main window's client area's top-left corner.
QSize GameArea();
// "Show RuneScape Only" shows the game's part of the main window, whatever frame the window
// manager draws around it: what the window of 11610 x 8355 twips (774 x 557 pixels) shows below
// its menu bar on Windows XP, 766 x 503 pixels, one column wider than the game area.
QSize GameOnlyGamePart();
// The client area of "Show RuneScape Only": a menu bar of this height above the game's part.
QSize GameOnlyClientSize(int menuBarHeight);
// The home button's tooltip for HomeWorld.
QString HomeToolTip();

} // namespace mdlFunctions
