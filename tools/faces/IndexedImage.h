// A small palette picture held as one colour index per pixel, with the few shapes the
// portraits are drawn from.
#pragma once

#include <cstdint>
#include <vector>

namespace kelvar::faces {

struct Rgb {
    std::uint8_t r, g, b;
};

class IndexedImage final {
public:
    IndexedImage(int width, int height, std::uint8_t fill);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint8_t At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_width + x)]; }
    const std::uint8_t* Row(int y) const { return m_pixels.data() + y * m_width; }

    void Set(int x, int y, std::uint8_t colour); // ignores points outside the picture
    // Inclusive bounds.
    void FillRect(int x0, int y0, int x1, int y1, std::uint8_t colour);
    // Only the rows yFrom..yTo (inclusive) of the ellipse, so caps and chins need no masks.
    void FillEllipse(
        double cx, double cy, double rx, double ry, std::uint8_t colour, int yFrom = -1000, int yTo = 1000);
    void FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, std::uint8_t colour);

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace kelvar::faces
