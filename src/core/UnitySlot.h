// A save of Daggerfall Unity as a slot document. Each save is a folder SAVEn of JSON text files
// written by the engine's serializer; the editor reads two of them: SaveData.txt, whose
// playerData.playerEntity.regionData holds the 62 regions' legal reputation (LegalRep), and
// FactionData.txt, whose factionDict lists every faction with its reputation (rep). Every value
// keeps the place of its digits, so a save rewrites those digits and nothing else.
// docs/unity-saves.md says which fields are read and where the engine defines them.
#pragma once

#include "core/ClassicSlot.h"
#include "core/SlotDocument.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvar {

inline constexpr const char* kUnitySaveInfoFile = "SaveInfo.txt";
inline constexpr const char* kUnitySaveDataFile = "SaveData.txt";
inline constexpr const char* kUnityFactionDataFile = "FactionData.txt";
// The document's files, in this order: ValueSite::File of a region or a faction value.
inline constexpr int kUnitySaveDataIndex = 0;
inline constexpr int kUnityFactionDataIndex = 1;

// The engine keeps a region's legal reputation within these when it loads a save, and a
// faction's reputation whenever the game changes it.
inline constexpr std::int16_t kUnityMinimumReputation = -100;
inline constexpr std::int16_t kUnityMaximumReputation = 100;

// What one of the files yields: the rows read in file order (each complete), and how the read
// ended. A stop other than Complete comes with its problem.
struct UnityRegionsRead {
    std::vector<RegionEntry> Rows;
    // playerData.playerEntity.crimeCommitted, when it is there as the engine writes it.
    RecordField Crime;
    LoadStop Stop = LoadStop::Complete;
    Problem Why;
};

struct UnityFactionsRead {
    std::vector<FactionEntry> Rows;
    std::vector<std::int64_t> Keys; // each row's key in factionDict
    LoadStop Stop = LoadStop::Complete;
    Problem Why;
};

struct UnitySaveInfo {
    std::string SaveName;
    std::string CharacterName;
};

// The guild memberships of a SaveData.txt text (playerData.guildMemberships, then or before
// vampireMemberships), their ranks' sites in file `file`; none, and why, when they are not laid
// out as the game writes them.
struct UnityGuildsRead {
    std::vector<GuildEntry> Rows;
    Problem Why;
};

// The regions of a SaveData.txt text, their sites in file `file` of the document; with `guilds`,
// its memberships too, from the same pass.
UnityRegionsRead ReadUnityRegions(
    std::span<const unsigned char> saveData, int file = kUnitySaveDataIndex, UnityGuildsRead* guilds = nullptr);

// The guild memberships alone.
UnityGuildsRead ReadUnityGuilds(std::span<const unsigned char> saveData, int file = kUnitySaveDataIndex);

// The factions of a FactionData.txt text, their sites in file `file`; a ruler's clan is named
// from the rows as in the classic slots.
UnityFactionsRead ReadUnityFactions(std::span<const unsigned char> factionData, int file = kUnityFactionDataIndex);

// The names SaveInfo.txt gives the save, or why it cannot be read.
Result<UnitySaveInfo> ReadUnitySaveInfo(std::span<const unsigned char> saveInfo);

// The same, from the save folder's SaveInfo.txt.
Result<UnitySaveInfo> ReadUnitySaveInfoFile(const std::filesystem::path& saveFolder);

// Reads one save folder (SAVEn) into `out`, a fresh document: its SaveData.txt and
// FactionData.txt, each once, whole; the slot's name from SaveInfo.txt. `savesFolder` is the
// folder that holds the SAVEn folders, kept as the document's game folder: backups are filed
// under it, and no file outside it is written. A file that cannot be read as the engine writes
// it stops the load (LoadStop::Damaged) with the rows read before.
void LoadUnitySlot(SlotDocument& out, const std::filesystem::path& saveFolder, const NameTables& names,
    std::string savesFolder, int slot, const ProgressFn& progress = {});

// The same for a save whose name is known already (ListUnitySaves read its SaveInfo.txt), which
// is not read again.
void LoadUnitySlotNamed(SlotDocument& out, const std::filesystem::path& saveFolder, std::string slotName,
    const NameTables& names, std::string savesFolder, int slot, const ProgressFn& progress = {});

// A loose SaveData.txt or FactionData.txt (a backup, the bytes of a pipe), told apart by what it
// holds, as a document of that file's area alone: the area it holds.
Area LoadUnityFile(SlotDocument& out, SourceFile source, const NameTables& names);

} // namespace kelvar
