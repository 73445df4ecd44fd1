#include "core/GuildRanks.h"

#include <array>

namespace kelvar {

namespace {

using Titles = std::array<std::string_view, kGuildRankCount>;

// Internal_Strings.csv of the engine, in rank order.
constexpr Titles kFighters = { "Apprentice", "Journeyman", "Swordsman", "Protector", "Defender", "Warder", "Guardian",
    "Champion", "Warrior", "Master" };
constexpr Titles kMages = { "Apprentice", "Journeyman", "Evoker", "Conjurer", "Magician", "Enchanter", "Warlock",
    "Wizard", "Master Wizard", "Archmage" };
constexpr Titles kThieves = { "Apprentice", "Journeyman", "Filcher", "Crook", "Robber", "Bandit", "Thief", "Ringleader",
    "Mastermind", "Master Thief" };
constexpr Titles kDarkBrotherhood = { "Apprentice", "Journeyman", "Operator", "Slayer", "Executioner", "Punisher",
    "Terminator", "Assassin", "Dark Brother", "Master Assassin" };
constexpr Titles kTemple = { "Novice", "Initiate", "Acolyte", "Adept", "Curate", "Disciple", "Brother", "Diviner",
    "Master", "Patriarch" };
constexpr Titles kKnightlyOrder = { "Aspirant", "Squire", "Gallant", "Chevalier", "Keeper", "Knight Brother",
    "Commander", "Marshall", "Seneschal", "Paladin" };

const Titles* TitlesOf(int guildGroup)
{
    switch (static_cast<GuildKind>(guildGroup)) {
    case GuildKind::FightersGuild:
        return &kFighters;
    case GuildKind::MagesGuild:
        return &kMages;
    case GuildKind::ThievesGuild:
        return &kThieves;
    case GuildKind::DarkBrotherhood:
        return &kDarkBrotherhood;
    case GuildKind::Temple:
        return &kTemple;
    case GuildKind::KnightlyOrder:
        return &kKnightlyOrder;
    }
    return nullptr;
}

} // namespace

std::optional<int> GuildFactionId(int guildGroup)
{
    // FactionFile.FactionIDs: The_Mages_Guild 40, The_Fighters_Guild 41, The_Thieves_Guild 42,
    // The_Dark_Brotherhood 108.
    switch (static_cast<GuildKind>(guildGroup)) {
    case GuildKind::FightersGuild:
        return 41;
    case GuildKind::MagesGuild:
        return 40;
    case GuildKind::ThievesGuild:
        return 42;
    case GuildKind::DarkBrotherhood:
        return 108;
    case GuildKind::Temple:
    case GuildKind::KnightlyOrder:
        break;
    }
    return std::nullopt;
}

std::string_view GuildRankTitle(int guildGroup, int rank)
{
    const Titles* titles = TitlesOf(guildGroup);
    if (!titles || rank < 0 || rank >= kGuildRankCount)
        return {};
    return (*titles)[static_cast<std::size_t>(rank)];
}

} // namespace kelvar

namespace kelvar {

namespace {

constexpr int kDaysPerMonth = 30;
constexpr int kDaysPerYear = 360;
constexpr std::int64_t kClassicEpochDays = 404 * kDaysPerYear; // 12566016000 seconds
constexpr std::array<std::string_view, 12> kMonthNames = { "Morning Star", "Sun's Dawn", "First Seed", "Rain's Hand",
    "Second Seed", "Midyear", "Sun's Height", "Last Seed", "Hearthfire", "Frostfall", "Sun's Dusk", "Evening Star" };

GameDate DateOfDayIndex(std::int64_t day)
{
    GameDate date;
    date.Year = static_cast<int>(day / kDaysPerYear);
    const int ofYear = static_cast<int>(day % kDaysPerYear);
    date.Month = ofYear / kDaysPerMonth;
    date.Day = ofYear % kDaysPerMonth + 1;
    return date;
}

} // namespace

GameDate GameDateOfClassicMinutes(std::uint32_t minutes) { return DateOfDayIndex(kClassicEpochDays + minutes / 1440); }

std::optional<GameDate> GameDateOfDaySinceZero(std::int64_t days)
{
    if (days <= 0 || days > (std::int64_t { 1 } << 40))
        return std::nullopt;
    return DateOfDayIndex(days - 1);
}

std::string GameDateText(const GameDate& date)
{
    const std::size_t month = static_cast<std::size_t>(date.Month) % kMonthNames.size();
    return std::to_string(date.Day) + " " + std::string(kMonthNames[month]) + " 3E" + std::to_string(date.Year);
}

} // namespace kelvar
