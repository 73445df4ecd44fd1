// The other side of a comparison with the slot on screen: another slot of a game folder (this
// one or another), a SAVEVARS.DAT anywhere (a backup is one), a modern save's folder, or the
// backups of a modern save's two files taken together. It is only ever read.
#pragma once

#include "core/NameTables.h"
#include "core/SlotDocument.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvar {

struct CompareSource {
    enum class Kind {
        Slot,        // slot Slot of GameFolder
        File,        // File: a SAVEVARS.DAT, or a modern save's folder or one of its files
        UnityBackup, // the backups of a modern save's SaveData.txt and FactionData.txt
    };
    Kind What = Kind::Slot;
    std::string GameFolder;
    int Slot = 0;
    std::filesystem::path File;
    std::filesystem::path SaveData;
    std::filesystem::path FactionData; // may be empty: the regions alone
    friend bool operator==(const CompareSource&, const CompareSource&) = default;
};

struct GameSaves;

// Reads the side into `out`, a fresh document. A side that is not there leaves it stopped with
// LoadStop::NoFile. `resolved`, when it is the side's game folder resolved already, saves
// resolving it again.
void LoadCompareSource(SlotDocument& out, const CompareSource& source, const NameTables& names = StandardNameTables(),
    const GameSaves* resolved = nullptr);

// A backup of the slot of `doc`, as a side: when it was taken, and how to read it.
struct BackupSide {
    std::string When; // "2026-12-22 14:03:05"
    CompareSource Source;
};

// The slot's backups under `root`, newest first: each SAVEVARS.DAT backup, or for a modern save
// each backup of its SaveData.txt with the FactionData.txt backup taken in the same second.
std::vector<BackupSide> BackupSides(const std::filesystem::path& root, const SlotDocument& doc);

// The side that holds the files of a save as they were before it, from the backups a save's
// history names (a SAVEVARS.DAT's, or a modern save's two). False when it names none.
bool SideOfBackups(const SlotDocument& doc, const std::vector<std::filesystem::path>& files,
    const std::vector<std::filesystem::path>& backups, CompareSource& out);

} // namespace kelvar
