// The game's portrait file and palette of any length and content. The input's first two bytes
// (little-endian) say how many of the bytes after them are ART_PAL.COL; the rest is FACES.CIF.
// A palette is there exactly when its file has the length of one of the two formats, a picture
// exactly when the file holds its every pixel; both then carry the file's very bytes, and the
// reads from disk agree with the reads from memory.
#include "FuzzSupport.h"
#include "core/GamePortraits.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace {

using namespace kelvar;

void CheckPalette(std::span<const std::uint8_t> file, const Result<Palette>& palette)
{
    FUZZ_CHECK(palette.HasValue() == (file.size() == kPalFileBytes || file.size() == kColFileBytes));
    if (!palette) {
        FUZZ_CHECK(palette.Why().Kind == ProblemKind::WrongSize);
        return;
    }
    const std::size_t header = file.size() == kColFileBytes ? 8 : 0;
    for (std::size_t i = 0; i < palette->size(); ++i) {
        const PaletteColour& c = (*palette)[i];
        FUZZ_CHECK(c.Red == file[header + 3 * i]);
        FUZZ_CHECK(c.Green == file[header + 3 * i + 1]);
        FUZZ_CHECK(c.Blue == file[header + 3 * i + 2]);
    }
}

void CheckPortrait(std::span<const std::uint8_t> file, int face, const Result<PortraitPixels>& pixels)
{
    const bool whole = face >= 0 && (static_cast<std::size_t>(face) + 1) * 4096 <= file.size();
    FUZZ_CHECK(pixels.HasValue() == whole);
    FUZZ_CHECK(pixels || pixels.Why().Kind == (face < 0 ? ProblemKind::OutOfRange : ProblemKind::TooShort));
    if (pixels)
        FUZZ_CHECK(std::equal(pixels->begin(), pixels->end(), file.begin() + static_cast<std::ptrdiff_t>(face) * 4096));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t paletteSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    const std::span<const std::uint8_t> palette(data + 2, paletteSize);
    const std::span<const std::uint8_t> faces(data + 2 + paletteSize, size - 2 - paletteSize);

    const auto decodedPalette = DecodePalette(palette);
    CheckPalette(palette, decodedPalette);
    const int pictures = static_cast<int>(faces.size() / 4096);
    const int choices[] = { -1, 0, 1, pictures - 1, pictures, pictures + 1, 60, 255, 256 };
    for (const int face : choices)
        CheckPortrait(faces, face, DecodePortrait(faces, face));

    // The same bytes as the game folder's files, the portrait file under a name in other case.
    const std::filesystem::path arena2 = fuzz::ProcessTempDir() / "ARENA2";
    std::filesystem::create_directories(arena2);
    fuzz::WriteFile(arena2 / "ART_PAL.COL", palette.data(), palette.size());
    fuzz::WriteFile(arena2 / "Faces.cif", faces.data(), faces.size());
    const std::string folder = fuzz::ProcessTempDir().string();
    const auto paletteFromDisk = ReadPalette(GamePaletteFile(folder));
    FUZZ_CHECK(paletteFromDisk.HasValue() == decodedPalette.HasValue());
    FUZZ_CHECK(!paletteFromDisk || *paletteFromDisk == *decodedPalette);
    for (const int face : choices) {
        const auto fromDisk = ReadGamePortrait(folder, face);
        const auto pixels = DecodePortrait(faces, face);
        FUZZ_CHECK(fromDisk.HasValue() == (pixels && decodedPalette));
        if (fromDisk) {
            FUZZ_CHECK(fromDisk->Pixels == *pixels);
            FUZZ_CHECK(fromDisk->Colours == *decodedPalette);
        }
    }
    return 0;
}
