// A game folder resolved once: which kind of saves it holds, where they are, and every slot with
// its folder, its files and its saved name, each name file read once. A front end keeps this value
// for as long as the folder stays the same and resolves it again when the folder changes (or
// when it wants to see slots the game has added since); loading a slot from it finds no folder
// again.
#pragma once

#include "core/ClassicSlot.h"
#include "core/SlotDocument.h"
#include "core/UnitySaves.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvar {

struct NameTables;

// Whether a DOS game's slot has a Savename.txt that gave its name.
enum class NameFileState {
    Missing,    // no Savename.txt
    Read,       // its first line is Name (which may be empty)
    Unreadable, // there, but yields no line
};

struct GameSlot {
    int Number = 0;                                  // n of SAVEn: 0..5 for the DOS game, any for Daggerfall Unity
    std::string Name;                                // Savename.txt's first line up to its first NUL, or SaveInfo.txt's
                                                     // saveName; empty when there is none or it cannot be read
    NameFileState NameFile = NameFileState::Missing; // the DOS game's Savename.txt
    std::string Character;                           // Daggerfall Unity: SaveInfo.txt's characterName
    std::filesystem::path Folder;                    // the SAVEn folder as found here (letter case, Wine drives)
    std::vector<std::filesystem::path> Files;        // the files a load reads, in the document's order:
                                                     // SAVEVARS.DAT, or SaveData.txt and FactionData.txt
    bool Present = false;                            // the slot can be loaded: its SAVEVARS.DAT, or the save's folder
                                                     // with its SaveInfo.txt, is there
    EngineListing Listing = EngineListing::Listed;   // Daggerfall Unity: whether the engine lists it

    // What a tab calls the slot: its name, else "Save" + n (the DOS game's) or "SAVE" + n.
    std::string Caption(SlotFormat kind) const;
};

struct GameSaves {
    SlotFormat Kind = SlotFormat::Classic;
    std::string GameFolder;            // as given
    std::filesystem::path SavesFolder; // the folder that holds the SAVEn folders, as found here
    std::vector<GameSlot> Slots;       // the DOS game's six, present or not; every modern save by number

    // The slot numbered n, or null.
    const GameSlot* Find(int number) const;
    // The slot's caption, or the caption a slot of that number would have.
    std::string Caption(int number) const;
};

// Resolves the folder: a folder with a classic slot (any SAVEn/SAVEVARS.DAT of the six) is the DOS
// game's, whatever else it holds; otherwise one from which Daggerfall Unity's saves are found is
// the engine's; any other folder is taken as the DOS game's, with its six slots absent.
GameSaves ResolveGameSaves(const std::string& gameFolder);

// Loads slot `number` into `out` (a fresh document) from the files the value names, with the
// loader of its kind, and names the document after the slot's caption. A slot the value does not
// list, or whose files are gone, leaves a document stopped with LoadStop::NoFile.
void LoadGameSlot(
    SlotDocument& out, const GameSaves& saves, int number, const NameTables& names, const ProgressFn& progress = {});

} // namespace kelvar
