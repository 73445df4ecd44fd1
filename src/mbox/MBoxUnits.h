// Twips and the whole-pixel rounding the box uses for its fractional positions.
#pragma once

#include <algorithm>
#include <cmath>

namespace kelvar::mbox {

inline constexpr double kTwipsPerPixel = 15.0;

// Fractional coordinates (a centred button at 91.5, the icon's top at 47.5, the title band's
// quarter-pixel insets, a centred window) go to the nearest whole pixel, halves upwards. One
// rule everywhere keeps the two-button gap at exactly 8 pixels. A value that is no number at
// all lands on 0 rather than on undefined behaviour.
inline int ToPixel(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::floor(std::clamp(value, -1.0e9, 1.0e9) + 0.5));
}

inline int TwipsToPixels(double twips) { return ToPixel(twips / kTwipsPerPixel); }

} // namespace kelvar::mbox
