// Reading the game's portrait file and its palette. Both come from the player's game folder and
// may be damaged or something else altogether: every read is bounded and a doubt gives nothing.
#include "core/GamePortraits.h"

#include "core/FileDescriptor.h"
#include "core/GamePaths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kelvar {

namespace {

    // Up to `count` bytes at `offset`, fewer where the file ends; nothing on a read error.
    std::optional<std::vector<unsigned char>> ReadAt(const Fd& file, std::size_t offset, std::size_t count)
    {
        std::vector<unsigned char> bytes(count);
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = ::pread(file.get(), bytes.data() + got, count - got, static_cast<off_t>(offset + got));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return std::nullopt;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        return bytes;
    }

    std::filesystem::path Arena2File(std::string_view gameFolder, std::string_view name)
    {
        std::string text(gameFolder);
        text += "\\ARENA2\\";
        text += name;
        return ResolveGamePath(text);
    }

} // namespace

std::optional<Palette> DecodePalette(std::span<const unsigned char> file)
{
    std::size_t at = 0;
    if (file.size() == kColFileBytes)
        at = kColHeaderBytes; // the header's length and format mark are not needed to read the colours
    else if (file.size() != kPalFileBytes)
        return std::nullopt;
    Palette palette;
    for (PaletteColour& colour : palette) {
        colour = { file[at], file[at + 1], file[at + 2] };
        at += 3;
    }
    return palette;
}

std::optional<PortraitPixels> DecodePortrait(std::span<const unsigned char> faces, int face)
{
    if (face < 0)
        return std::nullopt;
    const std::size_t at = static_cast<std::size_t>(face) * kPortraitBytes;
    if (at >= faces.size() || faces.size() - at < kPortraitBytes)
        return std::nullopt;
    PortraitPixels pixels;
    std::copy_n(faces.begin() + static_cast<std::ptrdiff_t>(at), kPortraitBytes, pixels.begin());
    return pixels;
}

std::optional<Palette> ReadPalette(const std::filesystem::path& file)
{
    const Fd in = OpenRegularFile(file, O_RDONLY);
    if (in.get() < 0)
        return std::nullopt;
    // One byte more than a .COL file holds tells a longer file from a whole one.
    const auto bytes = ReadAt(in, 0, kColFileBytes + 1);
    if (!bytes)
        return std::nullopt;
    return DecodePalette(*bytes);
}

std::optional<PortraitPixels> ReadPortraitPixels(const std::filesystem::path& facesFile, int face)
{
    if (face < 0)
        return std::nullopt;
    const Fd in = OpenRegularFile(facesFile, O_RDONLY);
    if (in.get() < 0)
        return std::nullopt;
    const auto bytes = ReadAt(in, static_cast<std::size_t>(face) * kPortraitBytes, kPortraitBytes);
    if (!bytes)
        return std::nullopt;
    return DecodePortrait(*bytes, 0);
}

std::filesystem::path GameFacesFile(std::string_view gameFolder) { return Arena2File(gameFolder, "FACES.CIF"); }

std::filesystem::path GamePaletteFile(std::string_view gameFolder) { return Arena2File(gameFolder, "ART_PAL.COL"); }

std::optional<GamePortrait> ReadGamePortrait(std::string_view gameFolder, int face)
{
    const auto pixels = ReadPortraitPixels(GameFacesFile(gameFolder), face);
    if (!pixels)
        return std::nullopt;
    const auto palette = ReadPalette(GamePaletteFile(gameFolder));
    if (!palette)
        return std::nullopt;
    return GamePortrait { *pixels, *palette };
}

} // namespace kelvar
