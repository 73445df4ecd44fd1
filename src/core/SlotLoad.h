// One way in for every front end: which kind of saves a game folder holds, its slots, and a
// slot's load by the loader of that kind. The DOS game's folder holds SAVE0..SAVE5 with a
// SAVEVARS.DAT each; Daggerfall Unity's saves are folders SAVEn of JSON texts, found from the
// folder the user chose as UnitySaveFolderCandidates says.
#pragma once

#include "core/ClassicSlot.h"
#include "core/NameTables.h"
#include "core/SlotDocument.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvar {

inline constexpr int kClassicSlotCount = 6;

struct SaveLocation {
    SlotFormat Kind = SlotFormat::Classic;
    std::string GameFolder;            // as the user gave it
    std::filesystem::path SavesFolder; // Unity: the folder that holds the SAVEn folders
};

// A folder with a classic slot (any SAVEn/SAVEVARS.DAT of the six) is the DOS game's, whatever
// else it holds; otherwise one in which Daggerfall Unity's saves are found is the engine's; any
// other folder is taken as the DOS game's, as it always was.
SaveLocation LocateSaves(const std::string& gameFolder);

struct SlotListing {
    int Slot = 0;        // the folder's number: SAVE0..SAVE5, or n of SAVEn
    std::string Name;    // the saved name: Savename.txt's first line, or SaveInfo.txt's saveName
    bool Present = true; // a classic slot's SAVEVARS.DAT exists
};

// The slots to offer: the six classic ones (each, present or not), or every modern save by
// number.
std::vector<SlotListing> ListSlots(const SaveLocation& location);

// Loads slot `slot` of the game folder into `out` (a fresh document) with the loader of the
// folder's kind. A slot that is not there leaves a document stopped with LoadStop::NoFile.
void LoadSlotDocument(SlotDocument& out, const std::string& gameFolder, int slot, const NameTables& names,
    const ProgressFn& progress = {});
void LoadSlotDocument(SlotDocument& out, const SaveLocation& location, int slot, const NameTables& names,
    const ProgressFn& progress = {});

} // namespace kelvar
