// Where a command's slot comes from: the game folder (given, or the one the editor is set to in
// its Kelvar.ini), the slot (a number or its saved name) and the slot's document loaded from it.
// A game folder holds the DOS game's six slots, or the saves of Daggerfall Unity, any number of
// them, when it is a folder they are found from (see LocateSaves).
#pragma once

#include "core/GameSaves.h"
#include "core/SlotDocument.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvar::cli {

// The game folder the editor is set to: the line of the Kelvar.ini in the folder the editor
// works in when started from here. Fails (bad usage) when there is none to be had.
std::string ConfiguredGameFolder();

// A FOLDER argument as a game-folder text: made absolute, without "..", "." or a trailing "/",
// so backups are kept under the same name as the editor's; a Windows form ("C:\DAGGER") stays
// as written. As for a folder given to the editor, a slot folder stands for its parent and a
// folder that holds DAGGER for DAGGER.
std::string GameFolderArgument(const std::string& text);

// Fails (refused) unless the game folder text names a folder here with a slot folder in it.
void RequireFolder(const std::string& gameFolder);

// The game folder resolved once for the whole command: its kind, its saves folder and its slots
// with their names. Fails (refused) as RequireFolder does.
GameSaves OpenGameFolder(const std::string& gameFolder);

// A SLOT argument: "0" to "5" (for modern saves, the number n of any SAVEn there), else a slot's
// caption (exactly, else apart from letter case and surrounding blanks). Fails (refused) naming
// the slots when no slot, or more than one, answers to it.
int ResolveSlot(const GameSaves& saves, const std::string& wanted);

// The [FOLDER] SLOT positionals: one is the slot in the configured folder, two are both.
struct SlotPlace {
    GameSaves Saves;
    int Slot = 0;
};
SlotPlace ResolvePlace(const std::vector<std::string>& positionals);

// Loads a slot into a fresh document and names it.
void LoadSlot(SlotDocument& doc, const SlotPlace& place);

// "slot 2 (Wayrest, after the ball)", or the file's path for a loose file.
std::string DescribeSource(const SlotDocument& doc);

// What a complete load went without, as a sentence (empty when nothing): a modern save without
// faction data, which the game gives its default factions.
std::string GapNote(const SlotDocument& doc);

// Why the engine's Linux build would not list a save Kelvar lists (names matched by their case,
// a SaveInfo.txt it cannot read), or empty.
std::string UnlistedNote(const GameSlot& slot);

// Fails unless the load read every row: a slot without a file is refused input, a file that
// cannot be read or ends early is a file error.
void RequireComplete(const SlotDocument& doc);

} // namespace kelvar::cli
