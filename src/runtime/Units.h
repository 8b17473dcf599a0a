#pragma once
// Positions and sizes of the original layout are in twips: 15 twips to a pixel.

namespace vb {

constexpr int TwipsPerPixel = 15;
constexpr int twipsToPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

} // namespace vb
