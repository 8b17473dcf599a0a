#include "runtime/Colors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vb {

namespace {
// The classic desktop scheme, by system colour index.
constexpr std::array<int32_t, 31> kSystem = {
    RGB(212, 208, 200), // 0 scroll bar
    RGB(58, 110, 165),  // 1 desktop
    RGB(10, 36, 106),   // 2 active caption
    RGB(128, 128, 128), // 3 inactive caption
    RGB(212, 208, 200), // 4 menu
    RGB(255, 255, 255), // 5 window background
    RGB(0, 0, 0),       // 6 window frame
    RGB(0, 0, 0),       // 7 menu text
    RGB(0, 0, 0),       // 8 window text
    RGB(255, 255, 255), // 9 caption text
    RGB(212, 208, 200), // 10 active border
    RGB(212, 208, 200), // 11 inactive border
    RGB(128, 128, 128), // 12 application workspace
    RGB(10, 36, 106),   // 13 highlight
    RGB(255, 255, 255), // 14 highlight text
    RGB(212, 208, 200), // 15 button face
    RGB(128, 128, 128), // 16 button shadow
    RGB(128, 128, 128), // 17 grey text
    RGB(0, 0, 0),       // 18 button text
    RGB(212, 208, 200), // 19 inactive caption text
    RGB(255, 255, 255), // 20 button highlight
    RGB(64, 64, 64),    // 21 3D dark shadow
    RGB(212, 208, 200), // 22 3D light
    RGB(0, 0, 0),       // 23 tool tip text
    RGB(255, 255, 225), // 24 tool tip background
    RGB(181, 181, 181), // 25 (unused)
    RGB(0, 0, 128),     // 26 hot light
    RGB(166, 202, 240), // 27 gradient active caption
    RGB(192, 192, 192), // 28 gradient inactive caption
    RGB(49, 106, 197),  // 29 menu highlight
    RGB(236, 233, 216), // 30 menu bar
};
} // namespace

int32_t plainColour(int64_t colour)
{
    if (isSystemColour(colour)) {
        const uint32_t index = uint32_t(colour) & 0xFFu;
        return index < kSystem.size() ? kSystem[index] : 0;
    }
    return int32_t(uint32_t(colour) & 0xFFFFFFu);
}

QColor toQColor(int64_t colour)
{
    const int32_t c = plainColour(colour);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int32_t fromQColor(const QColor &c) { return RGB(c.red(), c.green(), c.blue()); }

namespace {
double linearChannel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double relativeLuminance(int32_t colour)
{
    const int32_t c = plainColour(colour);
    return 0.2126 * linearChannel(c & 0xFF) + 0.7152 * linearChannel((c >> 8) & 0xFF) + 0.0722 * linearChannel((c >> 16) & 0xFF);
}
} // namespace

double contrastRatio(int32_t a, int32_t b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int32_t readableTextColour(int32_t text, int32_t background)
{
    if (contrastRatio(text, background) >= kLeastReadableContrast)
        return text;
    constexpr int32_t black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

} // namespace vb
