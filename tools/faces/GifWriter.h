// Writes an indexed picture as a single-image GIF through GIFLIB.
#pragma once

#include "IndexedImage.h"

#include <filesystem>
#include <span>

namespace kelvar::faces {

// The palette size must be a power of two from 2 to 256. Throws std::runtime_error on failure.
void WriteGif(const std::filesystem::path& file, const IndexedImage& image, std::span<const Rgb> palette);

} // namespace kelvar::faces
