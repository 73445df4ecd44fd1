// The portraits the game itself ships for its special characters: ARENA2\FACES.CIF, a run of
// 64 x 64 pictures of one palette index per pixel, coloured by the palette ARENA2\ART_PAL.COL.
// A faction's Face picks picture number Face of the file, counting from 0 (docs/portraits.md).
#pragma once

#include "core/Problem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace kelvar {

inline constexpr int kPortraitSide = 64;
inline constexpr std::size_t kPortraitBytes = kPortraitSide * kPortraitSide;
inline constexpr int kPaletteColours = 256;
// ART_PAL.COL: an 8-byte header (its own length, then a format mark), then the colours. A file of
// the colours alone (a .PAL file) is read too, as the game's engine ports do.
inline constexpr std::size_t kColHeaderBytes = 8;
inline constexpr std::size_t kPalFileBytes = 3 * kPaletteColours;
inline constexpr std::size_t kColFileBytes = kColHeaderBytes + kPalFileBytes;

struct PaletteColour {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    bool operator==(const PaletteColour&) const = default;
};

using Palette = std::array<PaletteColour, kPaletteColours>;
// Row by row from the top, each row from the left; each byte an index into the palette.
using PortraitPixels = std::array<std::uint8_t, kPortraitBytes>;

struct GamePortrait {
    PortraitPixels Pixels {};
    Palette Colours {};
};

// The palette a .COL or .PAL file holds; WrongSize for a file of any other length.
Result<Palette> DecodePalette(std::span<const unsigned char> file);
// Picture `face` of a FACES.CIF's bytes; TooShort when the bytes end before its last pixel,
// OutOfRange for a number below 0.
Result<PortraitPixels> DecodePortrait(std::span<const unsigned char> faces, int face);

// The same from files on disk, the problem naming the file. Anything but a regular file, or a
// file that cannot be read, is Unreadable (NoFile when there is none); a FIFO or device in a
// file's place is refused without waiting on it. A portrait read takes only that picture's
// bytes, however large the file.
Result<Palette> ReadPalette(const std::filesystem::path& file);
Result<PortraitPixels> ReadPortraitPixels(const std::filesystem::path& facesFile, int face);

// The game's files on this system, for the game folder as obtained (a Windows-style text):
// gameFolder + "\ARENA2\FACES.CIF" and "\ARENA2\ART_PAL.COL", letter case ignored.
std::filesystem::path GameFacesFile(std::string_view gameFolder);
std::filesystem::path GamePaletteFile(std::string_view gameFolder);

// Picture `face` with its palette, or the first problem of the two files.
Result<GamePortrait> ReadGamePortrait(std::string_view gameFolder, int face);

} // namespace kelvar
