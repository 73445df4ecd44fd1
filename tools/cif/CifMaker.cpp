/*
 * Computes the bytes of a picture file and its palette from plain arithmetic and writes both under
 * a game folder. Each pixel and colour depends only on its indices, so a test can recompute the
 * value it expects from PicturePixel or PaletteColour. WritePortraitFiles ties the parts together:
 * it passes one letter-case flag to each path helper, so that folder and file names agree.
 */
#include "CifMaker.h"

#include <fstream>
#include <stdexcept>

namespace kelvar::cifmaker {

namespace {

void WriteFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close, because a failed open, a short write and a failed flush of the buffer
    // leave the stream in a failed state alike.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

// Sums wrap at 256. Picture 2 at (9, 5) gives 9 + 15 + 14 + (45 >> 3) = 43.
std::uint8_t PicturePixel(int picture, int x, int y)
{
    // The x * y term bends the diagonal bands, so no row is another row or picture moved along.
    return static_cast<std::uint8_t>((x + 3 * y + 7 * picture + ((x * y) >> 3)) & 0xFF);
}

// Red is the index itself, which keeps 0..255 distinct; index 10 gives 10, 245, 21.
Colour PaletteColour(int index)
{
    const auto i = static_cast<unsigned>(index);
    return { static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
        static_cast<std::uint8_t>((i * 77 + 19) & 0xFF) };
}

std::vector<unsigned char> MakeFacesCif(int count)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(kPictureBytes * static_cast<std::size_t>(count));
    for (int picture = 0; picture < count; ++picture)
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                bytes.push_back(PicturePixel(picture, x, y));
    return bytes;
}

std::vector<unsigned char> MakePalColours()
{
    std::vector<unsigned char> bytes;
    for (int index = 0; index < 256; ++index) {
        const Colour c = PaletteColour(index);
        bytes.insert(bytes.end(), { c.red, c.green, c.blue });
    }
    return bytes;
}

std::vector<unsigned char> MakeArtPalCol()
{
    // Little-endian: the file's length (776), then the format mark 0xB123 and a zero word.
    std::vector<unsigned char> bytes = { 0x08, 0x03, 0x00, 0x00, 0x23, 0xB1, 0x00, 0x00 };
    const std::vector<unsigned char> colours = MakePalColours();
    bytes.insert(bytes.end(), colours.begin(), colours.end());
    return bytes;
}

std::filesystem::path Arena2Folder(const std::filesystem::path& gameRoot, bool lowerCase)
{
    return gameRoot / (lowerCase ? "arena2" : "ARENA2");
}

std::filesystem::path FacesCifPath(const std::filesystem::path& gameRoot, bool lowerCase)
{
    return Arena2Folder(gameRoot, lowerCase) / (lowerCase ? "faces.cif" : "FACES.CIF");
}

std::filesystem::path ArtPalPath(const std::filesystem::path& gameRoot, bool lowerCase)
{
    return Arena2Folder(gameRoot, lowerCase) / (lowerCase ? "art_pal.col" : "ART_PAL.COL");
}

void WritePortraitFiles(const std::filesystem::path& gameRoot, const PortraitFiles& files)
{
    // The folder comes first, since opening a stream does not create missing folders.
    std::filesystem::create_directories(Arena2Folder(gameRoot, files.lowerCaseNames));
    WriteFile(FacesCifPath(gameRoot, files.lowerCaseNames), MakeFacesCif(files.pictureCount));
    WriteFile(ArtPalPath(gameRoot, files.lowerCaseNames), MakeArtPalCol());
}

} // namespace kelvar::cifmaker
