/*
 * Finds the slot a command line names and loads it. ResolvePlace takes the folder from the
 * arguments or from the settings, has OpenGameFolder check it and list its saves, and lets
 * ResolveSlot turn the user's number or name into a slot number. LoadSlot then fills the document
 * and warns of a save left unfinished, and RequireComplete stops commands that need all of it. The
 * remaining functions word the notes about a slot. Errors end in BadUsage, Refuse or FileFailure,
 * which carry the text and, for the last two, a reason word.
 */
#include "cli/SlotSource.h"

#include "cli/Failure.h"
#include "cli/Message.h"
#include "cli/ProblemText.h"
#include "cli/Table.h"
#include "core/ClassicSlot.h"
#include "core/GameFolderCheck.h"
#include "core/GameFolderConfig.h"
#include "core/GamePaths.h"
#include "core/SlotBackups.h"
#include "core/SlotLoad.h"
#include "core/TextFile.h"
#include "core/WorkingFolder.h"

#include <algorithm>
#include <iostream>
#include <system_error>

namespace kelvar::cli {

namespace fs = std::filesystem;

namespace {

// True for a drive letter with a colon and for a leading slash or backslash: "C:\DAGGER" and
// "/games/DAGGER" both count, "games/DAGGER" does not. GameFolderArgument hands such a path on
// without joining it to the current folder.
bool IsWindowsForm(const std::string& text)
{
    const bool drive = text.size() >= 2 && text[1] == ':'
        && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    return drive || (!text.empty() && (text[0] == '/' || text[0] == '\\'));
}

std::string CaptionList(const GameSaves& saves)
{
    std::string list;
    for (const GameSlot& slot : saves.Slots)
        list += (list.empty() ? "" : ", ") + std::to_string(slot.Number) + " " + Quoted(slot.Caption(saves.Kind));
    return list;
}

// Nine digits at most keep std::stoi within an int: 999999999 fits, while ten digits could
// overflow and throw.
bool AllDigits(const std::string& text)
{
    return !text.empty() && text.size() <= 9
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string ConfiguredGameFolder()
{
    std::error_code ec;
    const fs::path start = fs::current_path(ec);
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable link the search goes on with an empty executable path.
    if (ec)
        executable.clear();
    const fs::path ini = WorkingFolderFor(start, executable, DataHome()) / "Kelvar.ini";
    // Read only: the editor makes and writes this file, never its command-line sibling.
    const auto stored = ReadGameFolderConfig(ini);
    if (stored)
        return *stored;
    // BadUsage must not come back, as there is no folder to return after it.
    BadUsage("no FOLDER given, and " + SettingsProblemText(stored.Why()) + " (set one in kelvar, or give FOLDER)");
}

std::string GameFolderArgument(const std::string& text)
{
    // An empty text is left for CheckGameFolder too: joined to the current folder, it would
    // quietly mean that folder.
    if (text.empty() || IsWindowsForm(text))
        return CheckGameFolder(text).Folder;
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    // "/games/./DAGGER/" and "../DAGGER" name the folder the editor's picker calls /games/DAGGER.
    std::string folder = (ec ? fs::path(text) : here / text).lexically_normal().string();
    // lexically_normal keeps a trailing slash, so "../DAGGER/" given in /games/tools is
    // "/games/DAGGER/" until this loop. A lone "/" is kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return CheckGameFolder(folder).Folder;
}

void RequireFolder(const std::string& gameFolder)
{
    std::error_code ec;
    // With an error code, is_directory gives false instead of throwing, so a path that cannot be
    // examined is also reported as no such folder. This test comes first so that a missing folder
    // is not described as one without saves.
    if (!fs::is_directory(ResolveGamePath(gameFolder), ec))
        Refuse("game folder " + Quoted(gameFolder) + ": there is no such folder", reason::kNoSuchFolder);
    if (!CheckGameFolder(gameFolder).HasSlots)
        Refuse("game folder " + Quoted(gameFolder) + ": it holds no savegame folder (SAVE0 to SAVE5)",
            reason::kNoSlotFolders);
}

GameSaves OpenGameFolder(const std::string& gameFolder)
{
    RequireFolder(gameFolder);
    return ResolveGameSaves(gameFolder);
}

// Numbers are tried before names, and an exact name wins over one that differs in case or in what
// TrimmedSlotName removes. Returns only with a single match.
int ResolveSlot(const GameSaves& saves, const std::string& wanted)
{
    const bool modern = saves.Kind == SlotFormat::Unity;
    // A classic slot number is taken without asking whether the slot holds a save; loading finds
    // that out.
    if (!modern && wanted.size() == 1 && wanted[0] >= '0' && wanted[0] < '0' + kClassicSlotCount)
        return wanted[0] - '0';
    // Daggerfall Unity numbers its saves SAVE0, SAVE1, ... with no end.
    if (modern && AllDigits(wanted))
        if (saves.Find(std::stoi(wanted)))
            return std::stoi(wanted);
    // Digits that are no modern save's number also come this far and are tried as a name.
    std::vector<int> exact;
    std::vector<int> loose;
    // slots prints a name's control characters escaped: the printed form names the slot too.
    const std::string unescaped = UnescapeControls(wanted);
    // The text as typed goes first, and its unescaped form only when that found nothing. When the
    // two are equal the loop stops after one round, since a second would repeat the first.
    for (const std::string* name : { &wanted, &unescaped }) {
        for (const GameSlot& slot : saves.Slots) {
            const std::string caption = slot.Caption(saves.Kind);
            if (caption == *name)
                exact.push_back(slot.Number);
            else if (SameNameIgnoringCase(TrimmedSlotName(caption), TrimmedSlotName(*name)))
                loose.push_back(slot.Number);
        }
        if (!exact.empty() || !loose.empty() || unescaped == wanted)
            break;
    }
    // A name two slots share, however exactly, could mean either: writing into the first of them
    // would be a guess.
    const std::vector<int>& found = exact.empty() ? loose : exact;
    if (found.size() == 1)
        return found.front();
    if (found.size() > 1) {
        std::string which;
        // Slots 1, 3 and 4 come out as "1, 3 and 4", two slots as "1 and 3".
        for (std::size_t k = 0; k < found.size(); ++k)
            which += (k == 0 ? "" : k + 1 == found.size() ? " and " : ", ") + std::to_string(found[k]);
        Refuse("slot " + Quoted(wanted) + ": slots " + which + " answer to this name; give the number",
            reason::kAmbiguousSlot);
    }
    if (modern)
        Refuse("slot " + Quoted(wanted) + ": the saves are these numbers, or their names: " + CaptionList(saves),
            reason::kNoSuchSlot);
    // Refuse must not return either: no slot number follows it.
    Refuse("slot " + Quoted(wanted) + ": the slots are 0 to 5, or their names: " + CaptionList(saves),
        reason::kNoSuchSlot);
}

SlotPlace ResolvePlace(const std::vector<std::string>& positionals)
{
    // The slot is the last argument in either form; a folder can only stand before it.
    if (positionals.empty() || positionals.size() > 2)
        BadUsage("give [FOLDER] SLOT");
    SlotPlace place;
    // The settings are read only when no folder was given, so a missing Kelvar.ini does not matter
    // to a command that names one.
    place.Saves = OpenGameFolder(positionals.size() == 2 ? GameFolderArgument(positionals[0]) : ConfiguredGameFolder());
    place.Slot = ResolveSlot(place.Saves, positionals.back());
    return place;
}

void LoadSlot(SlotDocument& doc, const SlotPlace& place)
{
    LoadGameSlot(doc, place.Saves, place.Slot, StandardNameTables());
    // A failed load is not reported here: the caller has to look at the document, for instance
    // through RequireComplete.
    if (!doc.Loaded())
        return;
    // A save that began writing and never finished: said before anything else, with the backup
    // that holds each file as it was.
    const auto unfinished = FindUnfinishedSave(SlotBackupFolder(BackupRoot(), doc.GameFolder(), doc.Slot()));
    // A note that cannot be read does not prove a save unfinished, so the message says only that
    // it is not known.
    if (unfinished && unfinished->Unreadable)
        std::cerr << "kelvar-cli: cannot tell whether the last save of " << DescribeSource(doc)
                  << " finished: its note " << unfinished->Unreadable.Path.string() << " cannot be read"
                  << cli::ErrorEnding(unfinished->Unreadable) << '\n';
    // One message for each file, as each has its own backup or none.
    if (unfinished)
        for (const UnfinishedSave::File& file : unfinished->Files)
            Say("the last save of " + DescribeSource(doc) + " did not finish: " + file.Path.string()
                + " may hold part of it"
                + (file.Backup.empty() ? std::string("; Kelvar has no backup of it")
                                       : "; the file as it was before is in " + file.Backup.string()));
}

// "slot 2 (NAME)" for a numbered slot, the name alone when the number is negative.
std::string DescribeSource(const SlotDocument& doc)
{
    if (doc.Slot() < 0)
        return doc.SlotName();
    return "slot " + std::to_string(doc.Slot()) + " (" + doc.SlotName() + ")";
}

std::string GapNote(const SlotDocument& doc)
{
    const std::string file = doc.GapFile().filename().string();
    // The shared ending of the three notes; each puts in front what was wrong with the faction
    // file.
    const std::string rest = ": the game gives such a save its default factions when it loads it, so there are no "
                             "factions to show or edit; the regions are the save's own";
    switch (doc.Gap()) {
    case LoadGap::None:
        return {};
    case LoadGap::NoFactionFile:
        return "No " + file + " in " + doc.GapFile().parent_path().string() + rest;
    case LoadGap::EmptyFactionFile:
        return doc.GapFile().string() + " is empty" + rest;
    case LoadGap::UnreadableFactionFile:
        return doc.GapFile().string() + " cannot be read" + rest;
    }
    return {};
}

// Empty for a save the game lists, so a caller can test the text itself.
std::string UnlistedNote(const GameSlot& slot)
{
    const std::string lead = "the game on Linux does not list this save: ";
    switch (slot.Listing) {
    case EngineListing::Listed:
        return {};
    case EngineListing::FolderCase:
        return lead + "its folder is not spelt SAVE" + std::to_string(slot.Number);
    case EngineListing::InfoFileCase:
        return lead + "its file is not spelt SaveInfo.txt";
    case EngineListing::InfoUnreadable:
        return lead + "its SaveInfo.txt is empty or cannot be read";
    }
    return {};
}

void RequireComplete(const SlotDocument& doc)
{
    if (doc.Complete())
        return;
    const std::string why = DescribeSource(doc) + ": " + ProblemText(doc.StopProblem());
    // A missing file is a refusal, while a file that is there but stopped the load is a file
    // failure. Both carry the same text and the cause's word from ProblemReason.
    if (doc.Stop() == LoadStop::NoFile)
        Refuse(why, ProblemReason(doc.StopProblem()));
    FileFailure(why, ProblemReason(doc.StopProblem()));
}

} // namespace kelvar::cli
