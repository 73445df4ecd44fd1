// The game's fixed name tables: region, faction type, social group, guild group and race codes
// turned into the English names the lists show.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvar {

inline constexpr std::size_t kRegionNameCount = 62;
inline constexpr std::size_t kFactionTypeNameCount = 16;
inline constexpr std::size_t kSocialGroupNameCount = 11;
inline constexpr std::size_t kGuildGroupNameCount = 25;
inline constexpr std::size_t kRaceNameCount = 20;

// The five tables, empty until filled.
struct NameTables {
    std::array<std::string, kRegionNameCount> RegionNames;
    std::array<std::string, kFactionTypeNameCount> FactionTypeNames;
    std::array<std::string, kSocialGroupNameCount> SocialGroupNames;
    std::array<std::string, kGuildGroupNameCount> GuildGroupNames;
    std::array<std::string, kRaceNameCount> RaceNames;

    void FillRegions();
    void FillFactionTypes();
    void FillSocialGroups();
    void FillGuildGroups();
    void FillRaces();
    void FillAll(); // all five, in the order startup runs them

    // The first region index whose name is exactly `name` (case and punctuation included).
    std::optional<std::size_t> RegionIndex(std::string_view name) const;
};

// The tables as filled, for code that has no main window (loaders in tests, benchmarks, fuzzers).
const NameTables& StandardNameTables();

} // namespace kelvar
