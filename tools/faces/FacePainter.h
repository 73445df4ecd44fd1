// The portraits shown for faction members: one drawn face per picture number 1..256, whose
// features are a one-to-one function of the number so no two pictures are alike.
#pragma once

#include "IndexedImage.h"

#include <array>

namespace kelvar::faces {

inline constexpr int kFaceCount = 256;
inline constexpr int kFaceSize = 64;
inline constexpr int kPaletteSize = 32; // a power of two, as a GIF colour table must be

const std::array<Rgb, kPaletteSize>& FacePalette();
IndexedImage DrawFace(int number); // number 1..256

} // namespace kelvar::faces
