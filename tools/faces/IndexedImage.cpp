// Shape filling tests pixel centres, so shapes keep the same outline at any position.
#include "IndexedImage.h"

#include <algorithm>
#include <cmath>

namespace kelvar::faces {

// Pixels lie row by row, so (x, y) is at y * width + x. The product is formed as an int and must
// fit one.
IndexedImage::IndexedImage(int width, int height, std::uint8_t fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height), fill)
{
}

void IndexedImage::Set(int x, int y, std::uint8_t colour)
{
    // The shapes below rely on this test for clipping, so they may run past the edges.
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[static_cast<std::size_t>(y * m_width + x)] = colour;
}

void IndexedImage::FillRect(int x0, int y0, int x1, int y1, std::uint8_t colour)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            Set(x, y, colour);
}

void IndexedImage::FillEllipse(double cx, double cy, double rx, double ry, std::uint8_t colour, int yFrom, int yTo)
{
    // The row range is the overlap of picture, yFrom..yTo and ellipse. With cy 20, ry 9 and yTo 19
    // it is 11..19; an empty overlap draws nothing.
    const int top = std::max({ 0, yFrom, static_cast<int>(std::floor(cy - ry)) });
    const int bottom = std::min({ m_height - 1, yTo, static_cast<int>(std::ceil(cy + ry)) });
    for (int y = top; y <= bottom; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        for (int x = 0; x < m_width; ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            if (dx * dx + dy * dy <= 1.0)
                Set(x, y, colour);
        }
    }
}

void IndexedImage::FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, std::uint8_t colour)
{
    // Twice the signed area of a triangle; the sign tells on which side of a-b the point lies.
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const double area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0)
        return;
    for (int y = std::min({ y0, y1, y2 }); y <= std::max({ y0, y1, y2 }); ++y) {
        for (int x = std::min({ x0, x1, x2 }); x <= std::max({ x0, x1, x2 }); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Dividing by the area makes the three weights positive inside for either corner
            // order. For (19,11), (22,3), (25,11) the area is 48, and pixel (22,5) gets 11.5, 3.5
            // and 33 over 48, so it is filled.
            const double a = edge(x0, y0, x1, y1, px, py) / area;
            const double b = edge(x1, y1, x2, y2, px, py) / area;
            const double c = edge(x2, y2, x0, y0, px, py) / area;
            if (a >= 0 && b >= 0 && c >= 0)
                Set(x, y, colour);
        }
    }
}

} // namespace kelvar::faces
