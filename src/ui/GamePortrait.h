// The game's own portrait for a faction's Face, as the faction page shows it: the picture of
// ARENA2\FACES.CIF in the colours of ARENA2\ART_PAL.COL, one pixel per pixel of the file.
#pragma once

#include <QImage>

#include <string_view>

namespace kelvar {

// A null image unless the game folder's files are there and hold that picture; the page then
// shows its own picture instead.
QImage GamePortraitImage(std::string_view gameFolder, int face);

} // namespace kelvar
