// The guilds' ranks as the game has them: how many there are, the reputation each one needs, and
// the title the game gives it. Shared by the window's guild page, kelvar-cli and the tests.
//
// From the modern engine's source (Daggerfall Unity): Assets/Scripts/Game/Guilds/Guild.cs
// (rankReqReputation: rank r needs a reputation of 10 x r with the guild's faction; a guild checks
// it at the member's next visit once 28 days have passed since the last rank change and demotes to
// the highest rank the reputation reaches, or expels below 0), the guild classes beside it
// (FightersGuild.cs, MagesGuild.cs, ThievesGuild.cs, DarkBrotherhood.cs, Temple.cs,
// KnightlyOrder.cs: each guild's faction and its list of titles) and the titles themselves in
// Assets/StreamingAssets/Text/Master Localization CSV Files/Internal_Strings.csv (fightersRanks,
// magesRanks, thievesRanks, darkBrotherhoodRanks, templeRanks, knightlyOrderRanks). The guild
// group numbers are FactionFile.GuildGroups of Assets/Scripts/API/FactionFile.cs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvar {

inline constexpr int kGuildRankCount = 10; // ranks 0..9
inline constexpr int kGuildRankReputationStep = 10;

// Guild groups (a faction's GuildGroup) that have members and ranks.
enum class GuildKind {
    DarkBrotherhood = 3,
    ThievesGuild = 4, // the general populace group, whose underworld faction is the guild
    KnightlyOrder = 9,
    MagesGuild = 10,
    FightersGuild = 11,
    Temple = 17, // the holy orders
};

// The faction a guild of fixed faction stands for; nullopt for the temples and knightly orders,
// whose faction is the membership's own (its variant in the modern saves).
std::optional<int> GuildFactionId(int guildGroup);

// The reputation with the guild's faction that a rank needs.
constexpr int ReputationForRank(int rank) { return kGuildRankReputationStep * rank; }

// Whether the game's next check would take the rank back: the reputation is below what it needs.
constexpr bool RankAtRisk(int rank, int reputation) { return reputation < ReputationForRank(rank); }

// The game's English title of a rank in a guild group; empty for a group or rank it has none for.
std::string_view GuildRankTitle(int guildGroup, int rank);

} // namespace kelvar

namespace kelvar {

// A day of the game's calendar: twelve months of thirty days, the years of the third era.
struct GameDate {
    int Year = 0;
    int Month = 0; // 0..11
    int Day = 1;   // 1..30
    friend bool operator==(const GameDate&, const GameDate&) = default;
};

// The classic saves count the time of a rank change in minutes of the game's clock
// (DaggerfallDateTime.FromClassicDaggerfallTime: its epoch lies 404 years before the engine's).
GameDate GameDateOfClassicMinutes(std::uint32_t minutes);
// The modern saves count it in days since the year 0, the first day of a year being 1
// (Guild.CalculateDaySinceZero); nullopt for 0 or less, which no rank change can have.
std::optional<GameDate> GameDateOfDaySinceZero(std::int64_t days);
// "4 Morning Star 3E405", as the game writes its dates (its month names, monthNames of
// Internal_Strings.csv).
std::string GameDateText(const GameDate& date);

} // namespace kelvar
