#pragma once
// The main window's display helpers: the small-screen check, the display-mode switch and the
// home button's tooltip. They reach the main window through the window registry.

#include <QStringList>

namespace mdlFunctions {

// A screen narrower than 1024 pixels: with prompt, offers 1024 x 768, or else the compact layout.
void CheckResolution(bool prompt);
// Switches the display to width x height; false when the display refused (nothing changes).
bool ChangeRes(int width, int height);
// cmdHome's tooltip from HomeWorld.
void SetHomeToolTip();

// The main window's controls that the compact layout hides (lblResolution shows instead, and
// the clock stops).
const QStringList &CompactLayoutControls();

} // namespace mdlFunctions
