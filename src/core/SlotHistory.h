// What each save Kelvar made of a slot changed, kept beside the slot's backups: the time, each
// file written with the backup that holds it as it was before the load's first save, and every
// value (row, name, old and new). The record of a save is appended once the save has finished;
// one that a killed run left half written is not read back.
#pragma once

#include "core/SlotColumns.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvar {

class SlotDocument;
struct GameSaves;

// What of a row a change is about: its reputation, a region's punishment flags, the pending
// crime (no row: Number 0), or a guild membership's rank (Number: the membership's row).
enum class HistoryKind { Reputation, Punishment, Crime, Rank };

struct HistoryChange {
    int File = 0; // index into the save's Files (the document's files)
    Area Where = Area::Regions;
    int Number = 0;                 // the region's index, or the faction's record
    std::optional<std::int64_t> Id; // a faction's id
    std::string Name;
    std::int16_t Old = 0;
    std::int16_t New = 0;
    HistoryKind Kind = HistoryKind::Reputation;
    friend bool operator==(const HistoryChange&, const HistoryChange&) = default;
};

struct HistoryFile {
    std::filesystem::path Path;
    std::filesystem::path Backup; // empty when Kelvar has none of it
    friend bool operator==(const HistoryFile&, const HistoryFile&) = default;
};

struct HistorySave {
    std::string When;               // "2026-12-22 14:03:05", local time
    std::vector<HistoryFile> Files; // every file of the slot, written or not
    std::vector<HistoryChange> Changes;
    friend bool operator==(const HistorySave&, const HistorySave&) = default;
};

// The backup folder that keeps slot `slot`'s history: the one its save marks and its classic
// backups are in.
std::filesystem::path SlotHistoryFolder(const std::filesystem::path& root, const GameSaves& saves, int slot);

// The file of the records in a slot's backup folder.
std::filesystem::path HistoryFileIn(const std::filesystem::path& slotBackupFolder);

// The values of the document that differ from its files, as the record of a save about to write
// them; `backups` gives each file's backup, by the document's file index.
HistorySave HistoryOfPendingEdits(const SlotDocument& doc, const std::vector<std::filesystem::path>& backups);

// The history of a slot is kept below this size: past it, the oldest saves' records go.
inline constexpr std::size_t kHistoryKeptBytes = 4u << 20;

// Appends the record. False when it could not be written whole. A history grown past
// `keptBytes` is written anew with the newest records that fit in half of it.
bool AppendHistory(
    const std::filesystem::path& slotBackupFolder, const HistorySave& save, std::size_t keptBytes = kHistoryKeptBytes);

// The slot's saves, newest first; none when there is no record.
std::vector<HistorySave> ReadHistory(const std::filesystem::path& slotBackupFolder);

} // namespace kelvar
