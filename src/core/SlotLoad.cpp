/*
 * Settles once whether a folder is the DOS game's or Daggerfall Unity's and keeps the answer in a
 * SaveLocation, on which both the listing and the load then branch. Classic paths are built from
 * its GameFolder, Unity ones from its SavesFolder, which stays empty for a classic location. The
 * load itself is left to the loader of that kind, which fills the caller's document.
 */
#include "core/SlotLoad.h"

#include "core/GamePaths.h"
#include "core/TextFile.h"
#include "core/UnitySaves.h"
#include "core/UnitySlot.h"

#include <system_error>

namespace kelvar {

namespace fs = std::filesystem;

SaveLocation LocateSaves(const std::string& gameFolder)
{
    SaveLocation location;
    location.GameFolder = gameFolder;
    for (int k = 0; k < kClassicSlotCount; ++k)
        if (PathExists(SlotFile(gameFolder, k, "Savevars.dat")))
            return location;
    if (const auto saves = FindUnitySavesFolder(ResolveGamePath(gameFolder))) {
        location.Kind = SlotFormat::Unity;
        location.SavesFolder = *saves;
    }
    return location;
}

std::vector<SlotListing> ListSlots(const SaveLocation& location)
{
    std::vector<SlotListing> slots;
    if (location.Kind == SlotFormat::Unity) {
        // Only saves that were found are listed, so each is present, and Slot is the save's own
        // number rather than its place in the list.
        for (const UnitySave& save : ListUnitySaves(location.SavesFolder))
            slots.push_back({ save.Number, save.Name, true });
        return slots;
    }
    for (int k = 0; k < kClassicSlotCount; ++k) {
        SlotListing slot { k, {}, PathExists(SlotFile(location.GameFolder, k, "Savevars.dat")) };
        // Read even when Savevars.dat is missing, so a slot can have a name and still not be
        // present. Without a NUL, find gives npos and substr keeps the whole line.
        if (const auto line = ReadFirstLine(SlotFile(location.GameFolder, k, "Savename.txt")))
            slot.Name = line->substr(0, line->find('\0')); // the game pads the name with NULs
        slots.push_back(std::move(slot));
    }
    return slots;
}

void LoadSlotDocument(
    SlotDocument& out, const SaveLocation& location, int slot, const NameTables& names, const ProgressFn& progress)
{
    if (location.Kind == SlotFormat::Classic) {
        LoadClassicSlot(
            out, SlotFile(location.GameFolder, slot, "Savevars.dat"), names, location.GameFolder, slot, progress);
        return;
    }
    if (const auto folder = UnitySaveFolder(location.SavesFolder, slot)) {
        LoadUnitySlot(out, *folder, names, location.SavesFolder.string(), slot, progress);
        return;
    }
    // No folder has this number: the document still gets its format, names, slot and limits, and
    // the stop carries the slot number.
    SlotDocument::Builder b { out };
    b.Start(SlotFormat::Unity, names, location.SavesFolder.string(), slot);
    b.SetLimits(kUnityMinimumReputation, kUnityMaximumReputation);
    b.SetStop(Problem(ProblemKind::NoSave, location.SavesFolder).Counts(slot));
}

void LoadSlotDocument(
    SlotDocument& out, const std::string& gameFolder, int slot, const NameTables& names, const ProgressFn& progress)
{
    LoadSlotDocument(out, LocateSaves(gameFolder), slot, names, progress);
}

} // namespace kelvar
