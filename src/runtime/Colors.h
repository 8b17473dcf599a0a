#pragma once
// Colour numbers: red in the low byte, then green, then blue. A number with the high bit set
// names a system colour (its low byte is the system colour's index), translated through one
// fixed table so that drawing is the same on every desktop.

#include <QColor>
#include <cstdint>

namespace vb {

constexpr int32_t RGB(int r, int g, int b) { return int32_t((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }
constexpr bool isSystemColour(int64_t colour) { return (uint32_t(colour) & 0x80000000u) != 0; }

// System colour numbers (0x80000000 | index).
constexpr int32_t vbButtonFace = int32_t(0x8000000Fu);
constexpr int32_t vbButtonText = int32_t(0x80000012u);
constexpr int32_t vbWindowBackground = int32_t(0x80000005u);
constexpr int32_t vbWindowText = int32_t(0x80000008u);

// The plain colour number of a colour number (system colours translated).
int32_t plainColour(int64_t colour);
QColor toQColor(int64_t colour);
int32_t fromQColor(const QColor &c);

// Readability of text on a background, by relative luminance: (lighter + 0.05) / (darker + 0.05),
// from 1 (the same colour) to 21 (black on white).
double contrastRatio(int32_t a, int32_t b);
// The least contrast at which a caption counts as readable.
inline constexpr double kLeastReadableContrast = 3.0;
// The colour to draw text of the given colour in on a background: the text's own colour when it
// is readable there, otherwise black or white, whichever stands out more.
int32_t readableTextColour(int32_t text, int32_t background);

} // namespace vb
