/*
 * Answers lookups on the guild tables and converts the two save formats' day counts into calendar
 * dates. Guild group numbers are first mapped to a guild kind, which then selects a faction or a
 * rank title. Both date conversions reduce their input to a day index counted from 0 and share one
 * routine to split it.
 */
#include "core/GuildRanks.h"

#include <array>

namespace kelvar {

const GuildRules& Guild(GuildKind kind)
{
    for (const GuildRules& g : kGuilds)
        if (g.Kind == kind)
            return g;
    // Reached only for a value outside the table; it keeps the returned reference valid.
    return kGuilds.front();
}

std::optional<GuildKind> GuildKindOfGroup(int guildGroup)
{
    // Any int may be cast here, and numbers without a case fall through to nullopt.
    switch (static_cast<GuildGroup>(guildGroup)) {
    case GuildGroup::FightersGuild:
        return GuildKind::FightersGuild;
    case GuildGroup::MagesGuild:
        return GuildKind::MagesGuild;
    case GuildGroup::ThievesGuild:
        return GuildKind::ThievesGuild;
    case GuildGroup::DarkBrotherhood:
        return GuildKind::DarkBrotherhood;
    case GuildGroup::HolyOrder:
        return GuildKind::Temple;
    case GuildGroup::KnightlyOrder:
        return GuildKind::KnightlyOrder;
    }
    return std::nullopt;
}

std::optional<int> GuildFactionId(int guildGroup)
{
    // The temples and knightly orders have a faction each; the other guilds one alone.
    const std::optional<GuildKind> kind = GuildKindOfGroup(guildGroup);
    if (!kind || *kind == GuildKind::Temple || *kind == GuildKind::KnightlyOrder)
        return std::nullopt;
    // Each kind left at this point has one table entry, so the first match is the answer: group 11
    // gives 41.
    for (const GuildFaction& f : kGuildFactions)
        if (f.Kind == *kind)
            return f.Id;
    return std::nullopt;
}

std::string_view GuildRankTitle(int guildGroup, int rank)
{
    const std::optional<GuildKind> kind = GuildKindOfGroup(guildGroup);
    if (!kind || rank < 0 || rank >= kGuildRankCount)
        return {};
    // The view points at a string literal, so it never dangles; group 17 with rank 2 gives
    // "Acolyte".
    return Guild(*kind).RankTitles[static_cast<std::size_t>(rank)];
}

} // namespace kelvar

namespace kelvar {

namespace {

constexpr int kDaysPerMonth = 30;
constexpr int kDaysPerYear = 360;
constexpr std::int64_t kClassicEpochDays = 404 * kDaysPerYear; // 12566016000 seconds
constexpr std::array<std::string_view, 12> kMonthNames = { "Morning Star", "Sun's Dawn", "First Seed", "Rain's Hand",
    "Second Seed", "Midyear", "Sun's Height", "Last Seed", "Hearthfire", "Frostfall", "Sun's Dusk", "Evening Star" };

// Day 0 is the first day of year 0. Index 145443 gives year 404 with 3 days left over, so month 0
// and day 4.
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

// Division drops the unfinished day: 4320 minutes are 3 days, giving 4 Morning Star 3E404.
GameDate GameDateOfClassicMinutes(std::uint32_t minutes) { return DateOfDayIndex(kClassicEpochDays + minutes / 1440); }

std::optional<GameDate> GameDateOfDaySinceZero(std::int64_t days)
{
    if (days <= 0 || days > (std::int64_t { 1 } << 40))
        return std::nullopt;
    // Saved days start at 1 and the index at 0, hence the subtraction.
    return DateOfDayIndex(days - 1);
}

std::string GameDateText(const GameDate& date)
{
    // The remainder keeps the index inside the table, so month 12 reads as Morning Star with the
    // year unchanged.
    const std::size_t month = static_cast<std::size_t>(date.Month) % kMonthNames.size();
    return std::to_string(date.Day) + " " + std::string(kMonthNames[month]) + " 3E" + std::to_string(date.Year);
}

} // namespace kelvar
