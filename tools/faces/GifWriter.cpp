// GIFLIB's encoder, wrapped so that every error path closes the file and frees the colour map.
#include "GifWriter.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvar::faces {
namespace {

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

std::runtime_error GifError(const std::filesystem::path& file, int code)
{
    // GIFLIB returns null for a code it does not know, and adding a null pointer to a string is
    // undefined.
    const char* text = GifErrorString(code);
    return std::runtime_error("cannot write " + file.string() + ": " + (text ? text : "unknown GIF error"));
}

} // namespace

void WriteGif(const std::filesystem::path& file, const IndexedImage& image, std::span<const Rgb> palette)
{
    std::vector<GifColorType> colours;
    for (const Rgb& c : palette)
        colours.push_back(GifColorType { c.r, c.g, c.b });
    // GIFLIB copies the colours into a map of its own and returns null when the count is not a
    // power of two.
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
    if (!map)
        throw std::runtime_error("palette size must be a power of two up to 256");

    int error = 0;
    GifFileType* gif = EGifOpenFileName(file.string().c_str(), false, &error);
    if (!gif)
        throw GifError(file, error);
    // The first failure stops the chain and keeps the row loop below from starting.
    bool ok = EGifPutScreenDesc(gif, image.Width(), image.Height(), 8, 0, map.get()) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, image.Width(), image.Height(), false, nullptr) == GIF_OK;
    // EGifPutLine wants a writable row, so each one is copied out of the const image.
    std::vector<GifPixelType> line(static_cast<std::size_t>(image.Width()));
    for (int y = 0; ok && y < image.Height(); ++y) {
        line.assign(image.Row(y), image.Row(y) + image.Width());
        ok = EGifPutLine(gif, line.data(), image.Width()) == GIF_OK;
    }
    // Read before closing, because EGifCloseFile frees the object that holds it. The file is
    // closed after a failed write too, and the write's error is then reported ahead of any closing
    // error.
    const int lastError = gif->Error;
    int closeError = 0;
    const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;
    if (!ok)
        throw GifError(file, lastError);
    if (!closed)
        throw GifError(file, closeError);
}

} // namespace kelvar::faces
