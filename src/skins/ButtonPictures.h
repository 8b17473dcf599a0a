#pragma once
// The small pictures on the program's picture buttons (home, arrows, the computer), drawn by the
// program itself: they look the same on every desktop and cost no icon-theme search at start.

#include <QImage>

namespace skins::pictures {

enum class Picture { Home, ArrowLeft, ArrowRight, Computer };

// A size x size picture with a transparent background.
QImage draw(Picture picture, int size = 16);

} // namespace skins::pictures
