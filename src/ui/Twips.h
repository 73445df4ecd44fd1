// The forms were designed in twips; the screen is drawn in pixels, 15 twips to a pixel.
#pragma once

#include <QRect>
#include <cmath>

namespace kelvar {

inline constexpr double kTwipsPerPixel = 15.0;

inline int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline QRect TwipsRect(double left, double top, double width, double height)
{
    return { TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height) };
}

} // namespace kelvar
