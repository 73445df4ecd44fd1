#include "ui/GamePortrait.h"

#include "core/GamePortraits.h"

#include <QList>

#include <cstring>

namespace kelvar {

QImage GamePortraitImage(std::string_view gameFolder, int face)
{
    const auto portrait = ReadGamePortrait(gameFolder, face);
    if (!portrait)
        return {};
    // An indexed image keeps the file's own pixels and palette; every colour is opaque, since
    // the page has no backdrop of the game's to show through palette index 0.
    QImage image(kPortraitSide, kPortraitSide, QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    QList<QRgb> colours;
    colours.reserve(kPaletteColours);
    for (const PaletteColour& c : portrait->Colours)
        colours.append(qRgb(c.Red, c.Green, c.Blue));
    image.setColorTable(colours);
    for (int y = 0; y < kPortraitSide; ++y)
        std::memcpy(
            image.scanLine(y), portrait->Pixels.data() + static_cast<std::size_t>(y) * kPortraitSide, kPortraitSide);
    return image;
}

} // namespace kelvar
