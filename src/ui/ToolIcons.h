// ilsOutils: the four 16 x 16 tool bar pictures, drawn here: a floppy disk (key "imgSave"),
// a folder, and two books for the French and English readmes.
#pragma once

#include "ui/ImageList.h"

namespace kelvar {

const ImageList& ToolIcons();
// The application's icon, which every window shows: a shield with a K, offered from 16 to 64 pixels, the sizes window
// managers show a window's own icon at (X11 converts every offered size when the window is
// shown); larger pictures come from the installed SVG icon.
QIcon ApplicationIcon();

} // namespace kelvar
