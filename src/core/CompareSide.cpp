/*
 * Loads the other side of a comparison into its own document, and turns backups into such sides.
 * LoadCompareSource picks a loader by the source's kind; LoadUnityBackup puts a modern save
 * together from two separate files. BackupSides and SideOfBackups decode no save: they only fill
 * in sources, from the backup folders or from paths the caller has, for LoadCompareSource to read
 * later. In both, a classic backup becomes a File source and a modern one a UnityBackup.
 */
#include "core/CompareSide.h"

#include "core/ClassicSlot.h"
#include "core/GameSaves.h"
#include "core/SlotBackups.h"
#include "core/UnitySlot.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace kelvar {

namespace fs = std::filesystem;

namespace {

bool EqualNoCase(const std::string& a, std::string_view b)
{
    // Sizes are compared first, since std::equal takes no end for b and would run past a shorter
    // one. The casts are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A modern save from two backups: the regions of SaveData.txt's, the factions of
// FactionData.txt's when there is one.
void LoadUnityBackup(SlotDocument& out, const CompareSource& source, const NameTables& names)
{
    SlotDocument::Builder b { out };
    b.Start(SlotFormat::Unity, names, source.SaveData.parent_path().string(), -1);
    b.SetLimits(kUnityMinimumReputation, kUnityMaximumReputation);
    // Adds the file to the document, or sets the stop and returns false, so that a caller has only
    // to return.
    auto read = [&](const fs::path& file) {
        auto read = ReadSource(file);
        if (!read) {
            b.SetStop(read.Why());
            return false;
        }
        b.Files().push_back(std::move(*read));
        return true;
    };
    // Has to be the first file added, so that its place agrees with the index given to
    // ReadUnityRegions.
    if (!read(source.SaveData))
        return;
    UnityRegionsRead regions = ReadUnityRegions(b.Files().back().Snapshot, kUnitySaveDataIndex);
    // Rows are taken before the stop is looked at, so those read ahead of a fault are kept.
    b.Regions() = std::move(regions.Rows);
    if (regions.Stop != LoadStop::Complete) {
        regions.Why.Path = source.SaveData;
        b.SetStop(std::move(regions.Why));
        return;
    }
    // A missing faction backup is a gap and not a stop: the regions loaded above remain usable.
    if (source.FactionData.empty()) {
        b.SetGap(LoadGap::NoFactionFile, source.FactionData);
        return;
    }
    if (!read(source.FactionData))
        return;
    UnityFactionsRead factions = ReadUnityFactions(b.Files().back().Snapshot, kUnityFactionDataIndex);
    b.Factions() = std::move(factions.Rows);
    if (factions.Stop != LoadStop::Complete) {
        factions.Why.Path = source.FactionData;
        b.SetStop(std::move(factions.Why));
    }
}

} // namespace

void LoadCompareSource(
    SlotDocument& out, const CompareSource& source, const NameTables& names, const GameSaves* resolved)
{
    switch (source.What) {
    case CompareSource::Kind::Slot:
        // The folders are compared as text. The same folder spelled another way is merely resolved
        // again.
        if (resolved && resolved->GameFolder == source.GameFolder)
            LoadGameSlot(out, *resolved, source.Slot, names);
        else
            LoadGameSlot(out, ResolveGameSaves(source.GameFolder), source.Slot, names);
        return;
    case CompareSource::Kind::File: {
        std::error_code ec;
        // A modern save is its folder; one of its files stands for it.
        const std::string name = source.File.filename().string();
        const bool modernFile = EqualNoCase(name, kUnitySaveDataFile) || EqualNoCase(name, kUnityFactionDataFile)
            || EqualNoCase(name, kUnitySaveInfoFile);
        // The folder test comes first, so a folder counts as a modern save whatever its name. A
        // path that cannot be examined is no folder and goes on by its name. Any name that is not
        // a modern file's is read as classic, its game folder taken two levels up:
        // game/SAVE0/SAVEVARS.DAT gives game.
        if (fs::is_directory(source.File, ec))
            LoadUnitySlot(out, source.File, names, source.File.parent_path().string(), -1);
        else if (modernFile)
            LoadUnitySlot(out, source.File.parent_path(), names, source.File.parent_path().parent_path().string(), -1);
        else
            LoadClassicSlot(out, source.File, names, source.File.parent_path().parent_path().string(), -1);
        return;
    }
    case CompareSource::Kind::UnityBackup:
        LoadUnityBackup(out, source, names);
        return;
    }
}

std::vector<BackupSide> BackupSides(const fs::path& root, const SlotDocument& doc)
{
    std::vector<BackupSide> sides;
    if (!doc.Loaded() || doc.Files().empty())
        return sides;
    // The backups of file 0 decide which sides there are, and their order is kept.
    const std::vector<BackupEntry> first = ListBackupsIn(FileBackupFolder(root, doc, 0));
    if (doc.Format() != SlotFormat::Unity) {
        for (const BackupEntry& entry : first)
            sides.push_back({ entry.When, { CompareSource::Kind::File, {}, 0, entry.File, {}, {} } });
        return sides;
    }
    // The two files of a save are backed up together, in the same second.
    const std::vector<BackupEntry> factions = doc.Files().size() > 1 ? ListBackupsIn(FileBackupFolder(root, doc, 1))
                                                                     : std::vector<BackupEntry>();
    // A SaveData.txt backup is listed even without a partner. If it was taken at 14:03:05 and the
    // nearest FactionData.txt backup at 14:03:06, FactionData stays empty and the side loads
    // regions alone.
    for (const BackupEntry& entry : first) {
        CompareSource source { CompareSource::Kind::UnityBackup, {}, 0, {}, entry.File, {} };
        for (const BackupEntry& other : factions)
            if (other.When == entry.When) {
                source.FactionData = other.File;
                break;
            }
        sides.push_back({ entry.When, std::move(source) });
    }
    return sides;
}

bool SideOfBackups(const SlotDocument& doc, const std::vector<fs::path>& files, const std::vector<fs::path>& backups,
    CompareSource& out)
{
    if (doc.Format() != SlotFormat::Unity) {
        // files and backups run in parallel and an empty path means no backup of that file. The
        // shorter list sets the bound, and the first backup present is taken.
        for (std::size_t i = 0; i < files.size() && i < backups.size(); ++i)
            if (!backups[i].empty()) {
                out = { CompareSource::Kind::File, {}, 0, backups[i], {}, {} };
                return true;
            }
        return false;
    }
    CompareSource side { CompareSource::Kind::UnityBackup, {}, 0, {}, {}, {} };
    // Files are told apart by name and not by position, so their order in the history does not
    // matter.
    for (std::size_t i = 0; i < files.size() && i < backups.size(); ++i) {
        const std::string name = files[i].filename().string();
        if (EqualNoCase(name, kUnitySaveDataFile))
            side.SaveData = backups[i];
        else if (EqualNoCase(name, kUnityFactionDataFile))
            side.FactionData = backups[i];
    }
    // Without SaveData.txt there is no side, even if a FactionData.txt backup was found; out is
    // then left untouched.
    if (side.SaveData.empty())
        return false;
    out = std::move(side);
    return true;
}

} // namespace kelvar
