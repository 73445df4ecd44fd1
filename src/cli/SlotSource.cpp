#include "cli/SlotSource.h"

#include "cli/Failure.h"
#include "cli/ProblemText.h"
#include "core/ClassicSlot.h"
#include "core/GameFolderCheck.h"
#include "core/GamePaths.h"
#include "core/SlotLoad.h"
#include "core/TextFile.h"
#include "core/WorkingFolder.h"

#include <algorithm>
#include <system_error>

namespace kelvar::cli {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kConfigKeyLength = 10; // "Directory="

bool IsWindowsForm(const std::string& text)
{
    const bool drive = text.size() >= 2 && text[1] == ':'
        && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    return drive || (!text.empty() && (text[0] == '/' || text[0] == '\\'));
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string CaptionList(const std::vector<SlotChoice>& choices)
{
    std::string list;
    for (const SlotChoice& c : choices)
        list += (list.empty() ? "" : ", ") + std::to_string(c.Slot) + " " + Quoted(c.Caption);
    return list;
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string UnityCaption(const SlotListing& save)
{
    return save.Name.empty() ? "SAVE" + std::to_string(save.Slot) : save.Name;
}

} // namespace

std::string ConfiguredGameFolder()
{
    std::error_code ec;
    const fs::path start = fs::current_path(ec);
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        executable.clear();
    const fs::path ini = WorkingFolderFor(start, executable, DataHome()) / "Kelvar.ini";
    // Read only, and as the editor reads it: the editor makes and writes this file, never its
    // command-line sibling.
    const FirstLineRead stored = ReadFirstLineAfter(ini, kConfigKeyLength, false, true);
    if (!stored.line)
        BadUsage("no FOLDER given, and " + ini.string()
            + (stored.opened ? " names no game folder" : " does not exist") + " (set one in kelvar, or give FOLDER)");
    return *stored.line;
}

std::string GameFolderArgument(const std::string& text)
{
    if (text.empty() || IsWindowsForm(text))
        return CheckGameFolder(text).Folder;
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    // "/games/./DAGGER/" and "../DAGGER" name the folder the editor's picker calls /games/DAGGER.
    std::string folder = (ec ? fs::path(text) : here / text).lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return CheckGameFolder(folder).Folder;
}

void RequireFolder(const std::string& gameFolder)
{
    std::error_code ec;
    if (!fs::is_directory(ResolveGamePath(gameFolder), ec))
        Refuse("game folder " + Quoted(gameFolder) + ": there is no such folder");
    if (!CheckGameFolder(gameFolder).HasSlots)
        Refuse("game folder " + Quoted(gameFolder) + ": it holds no savegame folder (SAVE0 to SAVE5)");
}

std::vector<SlotChoice> SlotChoices(const std::string& gameFolder)
{
    std::vector<SlotChoice> choices;
    const SaveLocation location = LocateSaves(gameFolder);
    if (location.Kind == SlotFormat::Unity) {
        for (const SlotListing& save : ListSlots(location))
            choices.push_back({ save.Slot, UnityCaption(save) });
        return choices;
    }
    for (int k = 0; k < kSlotCount; ++k)
        choices.push_back({ k, SlotCaption(gameFolder, k) });
    return choices;
}

bool HoldsModernSaves(const std::string& gameFolder) { return LocateSaves(gameFolder).Kind == SlotFormat::Unity; }

std::string SlotCaption(const std::string& gameFolder, int slot)
{
    if (const SaveLocation location = LocateSaves(gameFolder); location.Kind == SlotFormat::Unity) {
        for (const SlotListing& save : ListSlots(location))
            if (save.Slot == slot)
                return UnityCaption(save);
        return "SAVE" + std::to_string(slot);
    }
    const fs::path file = SlotFile(gameFolder, slot, "SAVENAME.TXT");
    std::error_code ec;
    if (fs::exists(file, ec)) {
        // The game pads the name with NULs; the caption ends at the first, as the tab's does.
        if (const auto line = ReadFirstLine(file))
            return line->substr(0, line->find('\0'));
    }
    return "Save" + std::to_string(slot);
}

int ResolveSlot(const std::string& gameFolder, const std::string& wanted)
{
    const bool modern = HoldsModernSaves(gameFolder);
    if (!modern && wanted.size() == 1 && wanted[0] >= '0' && wanted[0] < '0' + kSlotCount)
        return wanted[0] - '0';
    const std::vector<SlotChoice> choices = SlotChoices(gameFolder);
    // Daggerfall Unity numbers its saves SAVE0, SAVE1, ... with no end.
    if (modern && AllDigits(wanted)) {
        const int number = std::stoi(wanted);
        for (const SlotChoice& c : choices)
            if (c.Slot == number)
                return number;
    }
    for (const SlotChoice& c : choices)
        if (c.Caption == wanted)
            return c.Slot;
    std::vector<int> loose;
    for (const SlotChoice& c : choices)
        if (SameNameIgnoringCase(Trimmed(c.Caption), Trimmed(wanted)))
            loose.push_back(c.Slot);
    if (loose.size() == 1)
        return loose.front();
    if (loose.size() > 1) {
        std::string which;
        for (const int k : loose)
            which += (which.empty() ? "" : " and ") + std::to_string(k);
        Refuse("slot " + Quoted(wanted) + ": slots " + which + " answer to this name; give the number");
    }
    if (modern)
        Refuse("slot " + Quoted(wanted) + ": the saves are these numbers, or their names: " + CaptionList(choices));
    Refuse("slot " + Quoted(wanted) + ": the slots are 0 to 5, or their names: " + CaptionList(choices));
}

SlotPlace ResolvePlace(const std::vector<std::string>& positionals)
{
    if (positionals.empty() || positionals.size() > 2)
        BadUsage("give [FOLDER] SLOT");
    SlotPlace place;
    place.GameFolder = positionals.size() == 2 ? GameFolderArgument(positionals[0]) : ConfiguredGameFolder();
    RequireFolder(place.GameFolder);
    place.Slot = ResolveSlot(place.GameFolder, positionals.back());
    return place;
}

fs::path SavevarsPath(const std::string& gameFolder, int slot) { return SlotFile(gameFolder, slot, "SAVEVARS.DAT"); }

void LoadSlot(SlotDocument& doc, const SlotPlace& place)
{
    if (HoldsModernSaves(place.GameFolder))
        LoadSlotDocument(doc, place.GameFolder, place.Slot, StandardNameTables());
    else
        LoadClassicSlot(doc, SavevarsPath(place.GameFolder, place.Slot), StandardNameTables(), place.GameFolder, place.Slot);
    doc.SetSlotName(SlotCaption(place.GameFolder, place.Slot));
}

void LoadSavevarsFile(SlotDocument& doc, const fs::path& file)
{
    // Slot -1: a file outside any slot folder. Nothing writes it, so no backup name is needed.
    LoadClassicSlot(doc, file, StandardNameTables(), file.parent_path().parent_path().string(), -1);
    doc.SetSlotName(file.string());
}

std::string DescribeSource(const SlotDocument& doc)
{
    if (doc.Slot() < 0)
        return doc.SlotName();
    return "slot " + std::to_string(doc.Slot()) + " (" + doc.SlotName() + ")";
}

void RequireComplete(const SlotDocument& doc)
{
    if (doc.Complete())
        return;
    const std::string why = DescribeSource(doc) + ": " + ProblemText(doc.StopProblem());
    if (doc.Stop() == LoadStop::NoFile)
        Refuse(why);
    FileFailure(why);
}

} // namespace kelvar::cli
