// A made-up ARENA2\FACES.CIF and ARENA2\ART_PAL.COL, written from the files' documented layout
// (docs/portraits.md): every picture and every palette colour differs from the others, and no
// picture looks the same turned, mirrored or shifted by a row, so a reader that gets the order
// of pictures, rows or colours wrong cannot pass for right.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kelvar::cifmaker {

inline constexpr int kSide = 64;
inline constexpr std::size_t kPictureBytes = kSide * kSide;
// As many pictures as the game's own file: its engine port takes Face 0..60 from it.
inline constexpr int kGamePictureCount = 61;

struct Colour {
    std::uint8_t red, green, blue;
};

// Pixel (x, y) of picture `picture`, counted from the top left; all 256 indices occur in each.
std::uint8_t PicturePixel(int picture, int x, int y);
// The colour of palette index `index`: no two alike.
Colour PaletteColour(int index);

// `count` pictures, one after the other, without any header.
std::vector<unsigned char> MakeFacesCif(int count = kGamePictureCount);
// The 776-byte .COL file: length 776, format mark 0xB123, then 256 colours red, green, blue.
std::vector<unsigned char> MakeArtPalCol();
// The colours alone, as a 768-byte .PAL file holds them.
std::vector<unsigned char> MakePalColours();

struct PortraitFiles {
    int pictureCount = kGamePictureCount;
    bool lowerCaseNames = false; // arena2/faces.cif and arena2/art_pal.col
};

std::filesystem::path Arena2Folder(const std::filesystem::path& gameRoot, bool lowerCase = false);
std::filesystem::path FacesCifPath(const std::filesystem::path& gameRoot, bool lowerCase = false);
std::filesystem::path ArtPalPath(const std::filesystem::path& gameRoot, bool lowerCase = false);

// Creates the ARENA2 folder (if needed) and both files; throws std::runtime_error when a file
// cannot be written.
void WritePortraitFiles(const std::filesystem::path& gameRoot, const PortraitFiles& files = {});

} // namespace kelvar::cifmaker
