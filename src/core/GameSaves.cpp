/*
 * Turns a game folder into a list of save slots, then loads one of those slots into a document.
 * Resolving tries the six classic slots first and looks for Unity saves only when none of them is
 * present. The resulting value carries the kind, folders and file paths, and captions and loading
 * work from it, so it must be resolved before a slot is loaded.
 */
#include "core/GameSaves.h"

#include "core/GamePaths.h"
#include "core/NameTables.h"
#include "core/SlotLoad.h"
#include "core/TextFile.h"
#include "core/UnitySaves.h"
#include "core/UnitySlot.h"

#include <algorithm>

namespace kelvar {

namespace fs = std::filesystem;

namespace {

// The DOS game's slot k: SAVEk and its files as the game folder's text resolves them, each
// folder listed at most once to match a name's letter case.
GameSlot ClassicSlotOf(const fs::path& gameFolder, int k)
{
    GameSlot slot;
    slot.Number = k;
    slot.Folder = FindFileNoCase(gameFolder, "Save" + std::to_string(k));
    slot.Files = { FindFileNoCase(slot.Folder, "SAVEVARS.DAT") };
    // Only SAVEVARS.DAT decides presence; a slot without a name file still counts.
    slot.Present = PathExists(slot.Files.front());
    const fs::path nameFile = FindFileNoCase(slot.Folder, "SAVENAME.TXT");
    if (PathExists(nameFile)) {
        // Set before the read, so a file that yields no line keeps this state; a successful read
        // replaces it two lines down.
        slot.NameFile = NameFileState::Unreadable;
        if (const auto line = ReadFirstLine(nameFile)) {
            slot.Name = line->substr(0, line->find('\0')); // the game pads the name with NULs
            slot.NameFile = NameFileState::Read;
        }
    }
    return slot;
}

} // namespace

std::string GameSlot::Caption(SlotFormat kind) const
{
    // A name file that was read but is empty lands here too, so slot 3 becomes "Save3" or "SAVE3".
    if (!Name.empty())
        return Name;
    return (kind == SlotFormat::Unity ? "SAVE" : "Save") + std::to_string(Number);
}

const GameSlot* GameSaves::Find(int number) const
{
    const auto it = std::find_if(
        Slots.begin(), Slots.end(), [number](const GameSlot& s) { return s.Number == number; });
    // The pointer refers into Slots, so it is good only while this value lives and its Slots stay
    // unchanged.
    return it == Slots.end() ? nullptr : &*it;
}

std::string GameSaves::Caption(int number) const
{
    if (const GameSlot* slot = Find(number))
        return slot->Caption(Kind);
    // A nameless temporary slot makes Caption take its numbered form.
    GameSlot absent;
    absent.Number = number;
    return absent.Caption(Kind);
}

GameSaves ResolveGameSaves(const std::string& gameFolder)
{
    GameSaves saves;
    saves.GameFolder = gameFolder;
    const fs::path here = ResolveGamePath(gameFolder);
    for (int k = 0; k < kClassicSlotCount; ++k)
        saves.Slots.push_back(ClassicSlotOf(here, k));
    const bool classic = std::any_of(
        saves.Slots.begin(), saves.Slots.end(), [](const GameSlot& s) { return s.Present; });
    if (!classic)
        if (const auto found = FindUnitySavesFolder(here)) {
            saves.Kind = SlotFormat::Unity;
            saves.SavesFolder = *found;
            // Drops the six absent classic slots gathered above, which would otherwise share
            // numbers with the Unity ones.
            saves.Slots.clear();
            for (UnitySave& save : ListUnitySaves(*found)) {
                GameSlot slot;
                slot.Number = save.Number;
                slot.Name = std::move(save.Name);
                slot.Character = std::move(save.Character);
                slot.Files = { FindFileNoCase(save.Folder, kUnitySaveDataFile),
                    FindFileNoCase(save.Folder, kUnityFactionDataFile) };
                // Moved only after Files is built, because both lookups above still need
                // save.Folder.
                slot.Folder = std::move(save.Folder);
                slot.Present = true;
                slot.Listing = save.Listing;
                saves.Slots.push_back(std::move(slot));
            }
            return saves;
        }
    // Reached for a classic folder and for one with no saves at all; Kind keeps its Classic
    // default.
    saves.SavesFolder = here;
    return saves;
}

void LoadGameSlot(
    SlotDocument& out, const GameSaves& saves, int number, const NameTables& names, const ProgressFn& progress)
{
    const GameSlot* slot = saves.Find(number);
    if (saves.Kind == SlotFormat::Classic) {
        // An unlisted number still gets a conventional path, so the classic loader is called
        // either way.
        const fs::path file = slot ? slot->Files.front()
                                   : saves.SavesFolder / ("Save" + std::to_string(number)) / "SAVEVARS.DAT";
        LoadClassicSlot(out, file, names, saves.GameFolder, number, progress);
    } else if (slot) {
        LoadUnitySlotNamed(out, slot->Folder, slot->Name, names, saves.SavesFolder.string(), number, progress);
    } else {
        SlotDocument::Builder b { out };
        b.Start(SlotFormat::Unity, names, saves.SavesFolder.string(), number);
        b.SetLimits(kUnityMinimumReputation, kUnityMaximumReputation);
        b.SetStop(Problem(ProblemKind::NoSave, saves.SavesFolder).Counts(number));
    }
    // Runs after all three branches, so a stopped document gets a caption too.
    out.SetSlotName(saves.Caption(number));
}

} // namespace kelvar
