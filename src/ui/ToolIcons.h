// ilsOutils: the four 16 x 16 tool bar pictures, drawn here: a floppy disk (key "imgSave"),
// a folder, and two books for the French and English readmes.
#pragma once

#include "ui/ImageList.h"

namespace kelvar {

const ImageList& ToolIcons();
// The window's own icon: a shield with a K, at several sizes.
QIcon ApplicationIcon();

} // namespace kelvar
