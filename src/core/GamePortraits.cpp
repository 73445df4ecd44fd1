// Reading the game's portrait file and its palette. Both come from the player's game folder and
// may be damaged or something else altogether: every read is bounded and a doubt gives no picture.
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

// Up to `count` bytes at `offset`, fewer where the file ends.
Result<std::vector<unsigned char>> ReadAt(
    const Fd& file, const std::filesystem::path& path, std::size_t offset, std::size_t count)
{
    std::vector<unsigned char> bytes(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(file.get(), bytes.data() + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Problem(ProblemKind::Unreadable, path).WithSystemError(errno);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// The decoders know bytes, not files: the problem is told of the file they came from.
Problem OfFile(Problem problem, const std::filesystem::path& file)
{
    problem.Path = file;
    return problem;
}

std::filesystem::path Arena2File(std::string_view gameFolder, std::string_view name)
{
    std::string text(gameFolder);
    text += "\\ARENA2\\";
    text += name;
    return ResolveGamePath(text);
}

} // namespace

Result<Palette> DecodePalette(std::span<const unsigned char> file)
{
    std::size_t at = 0;
    if (file.size() == kColFileBytes)
        at = kColHeaderBytes; // the header's length and format mark are not needed to read the colours
    else if (file.size() != kPalFileBytes)
        return Problem(ProblemKind::WrongSize, {}).Counts(CountOf(file.size()), static_cast<int>(kColFileBytes));
    Palette palette;
    for (PaletteColour& colour : palette) {
        colour = { file[at], file[at + 1], file[at + 2] };
        at += 3;
    }
    return palette;
}

Result<PortraitPixels> DecodePortrait(std::span<const unsigned char> faces, int face)
{
    if (face < 0)
        return Problem(ProblemKind::OutOfRange, {}).Counts(face);
    const std::size_t at = static_cast<std::size_t>(face) * kPortraitBytes;
    if (at >= faces.size() || faces.size() - at < kPortraitBytes)
        return Problem(ProblemKind::TooShort, {}).Counts(CountOf(faces.size()), CountOf(at + kPortraitBytes));
    PortraitPixels pixels;
    std::copy_n(faces.begin() + static_cast<std::ptrdiff_t>(at), kPortraitBytes, pixels.begin());
    return pixels;
}

Result<Palette> ReadPalette(const std::filesystem::path& file)
{
    const auto in = OpenRegularFile(file, O_RDONLY);
    if (!in)
        return in.Why();
    // One byte more than a .COL file holds tells a longer file from a whole one.
    const auto bytes = ReadAt(*in, file, 0, kColFileBytes + 1);
    if (!bytes)
        return bytes.Why();
    auto palette = DecodePalette(*bytes);
    if (!palette) {
        Problem problem = OfFile(palette.Why(), file);
        if (problem.Kind == ProblemKind::WrongSize)
            problem.Count = FileSizeCount(
                *in, static_cast<std::uintmax_t>(problem.Count)); // not just what was read of it
        return problem;
    }
    return palette;
}

Result<PortraitPixels> ReadPortraitPixels(const std::filesystem::path& facesFile, int face)
{
    if (face < 0)
        return Problem(ProblemKind::OutOfRange, facesFile).Counts(face);
    const auto in = OpenRegularFile(facesFile, O_RDONLY);
    if (!in)
        return in.Why();
    const std::size_t at = static_cast<std::size_t>(face) * kPortraitBytes;
    const auto bytes = ReadAt(*in, facesFile, at, kPortraitBytes);
    if (!bytes)
        return bytes.Why();
    if (bytes->size() < kPortraitBytes)
        return Problem(ProblemKind::TooShort, facesFile)
            .Counts(FileSizeCount(*in, at + bytes->size()), CountOf(at + kPortraitBytes));
    return DecodePortrait(*bytes, 0);
}

std::filesystem::path GameFacesFile(std::string_view gameFolder) { return Arena2File(gameFolder, "FACES.CIF"); }

std::filesystem::path GamePaletteFile(std::string_view gameFolder) { return Arena2File(gameFolder, "ART_PAL.COL"); }

Result<GamePortrait> ReadGamePortrait(std::string_view gameFolder, int face)
{
    const auto pixels = ReadPortraitPixels(GameFacesFile(gameFolder), face);
    if (!pixels)
        return pixels.Why();
    const auto palette = ReadPalette(GamePaletteFile(gameFolder));
    if (!palette)
        return palette.Why();
    return GamePortrait { *pixels, *palette };
}

} // namespace kelvar
