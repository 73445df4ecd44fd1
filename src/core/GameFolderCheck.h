// What a folder chosen as the game folder (in the picker, by a drop, or on the command line)
// stands for: the folder of a slot means its parent, a folder that holds DAGGER means DAGGER,
// a folder from which Daggerfall Unity's saves are found stands for itself (one save's folder
// for the saves folder), and a folder with no slot folder under it is no game folder at all.
// A file stands for the folder it is in (what a file manager passes for SAVEVARS.DAT), and the
// folder of a slot or of one save names that slot too.
#pragma once

#include <string>

namespace kelvar {

struct CheckedGameFolder {
    std::string Folder;    // the game folder the choice stands for
    bool HasSlots = false; // it holds at least one of SAVE0..SAVE5 (any letter case), or modern saves
    int Slot = -1;         // the slot the choice named (SAVE3, a file in it, one modern save), or -1
};

CheckedGameFolder CheckGameFolder(const std::string& chosen);

// The sentence that refuses a folder without slots.
std::string NoSlotsMessage(const std::string& chosen);

} // namespace kelvar
