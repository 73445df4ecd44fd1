/*
 * Builds the Savevars.dat path anew from the current folder and slot.
 */
#include "ui/EditorState.h"

#include "core/GamePaths.h"

namespace kelvar {

std::filesystem::path EditorState::SavevarsPath() const { return SlotFile(GameFolder, CurrentSlot, "Savevars.dat"); }

} // namespace kelvar
