// The guild memberships of a classic slot, from its SAVETREE.DAT: the game's tree of objects,
// a header, the buildings' list and then records one after the other, each led by its length.
// Only the lengths and the record types are looked at on the way; of the records themselves only
// the guild memberships are read.
//
// The layout follows the modern engine's reader of the classic saves (Daggerfall Unity):
// Assets/Scripts/API/Save/SaveTree.cs (the walk over length-prefixed records, light records
// being 39 times their length), SaveTreeHeader.cs (19 bytes, version 0x126 first),
// SaveTreeBuildingRecords.cs (a length, then buildings of 26 bytes), SaveTreeBaseRecord.cs (the
// record's first 71 bytes, its type first) and GuildMembershipRecord.cs (record types 0x0A, a
// guild, and 0x1D, the guilds kept while the player is a vampire or a werebeast; after the 71
// bytes: the rank, a byte the guild notes, the guild type, the faction id in 16 bits and the time
// of the last rank change in 32).
#pragma once

#include "core/Problem.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvar {

inline constexpr const char* kSaveTreeFile = "SAVETREE.DAT";

inline constexpr std::size_t kSaveTreeHeaderSize = 19;
inline constexpr std::int32_t kSaveTreeVersion = 0x126;
inline constexpr std::size_t kSaveTreeBuildingSize = 26;
inline constexpr std::size_t kSaveTreeRecordRootSize = 71;
inline constexpr std::size_t kSaveTreeLightFactor = 39;
inline constexpr std::uint8_t kSaveTreeLightType = 0x07;
inline constexpr std::uint8_t kSaveTreeGuildType = 0x0A;
inline constexpr std::uint8_t kSaveTreeOldGuildType = 0x1D;
// The membership's fields after the record's first 71 bytes, and how many bytes the engine reads.
inline constexpr std::size_t kGuildRankField = 0;
inline constexpr std::size_t kGuildTypeField = 2;
inline constexpr std::size_t kGuildFactionField = 3;
inline constexpr std::size_t kGuildTimeField = 5;
inline constexpr std::size_t kGuildDataSize = 12;

struct SaveTreeGuild {
    bool Vampire = false; // an OldGuild record: kept while the player is transformed
    std::uint8_t Rank = 0;
    std::uint8_t GuildType = 0;
    std::uint16_t FactionId = 0;
    std::uint32_t LastRankChange = 0; // minutes of the game's clock
    std::size_t RankOffset = 0;       // the rank's byte in the file
    std::size_t RecordOffset = 0;     // the record's first byte (its type)
};

// The memberships in file order; Damaged (with a Damage of the save tree's, Count the byte it
// is about) when the file is not a tree the game wrote: too short for its header, another
// version, a list or a record that runs past the end, a membership too short to hold its fields.
// The Problem's Path is left empty for the caller.
Result<std::vector<SaveTreeGuild>> ReadSaveTreeGuilds(std::span<const unsigned char> bytes);

} // namespace kelvar
