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

#include "core/SlotColumns.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvar {

enum class GuildKind { MagesGuild, FightersGuild, ThievesGuild, DarkBrotherhood, Temple, KnightlyOrder };

inline constexpr int kGuildRankCount = 10;
// Rank r needs at least this reputation with the guild's faction, and two guild skills at the
// levels below (one at the high level, another at least at the low one).
inline constexpr std::array<int, kGuildRankCount> kGuildRankReputation { 0, 10, 20, 30, 40, 50, 60, 70, 80, 90 };
inline constexpr std::array<int, kGuildRankCount> kGuildRankSkillHigh { 22, 23, 31, 39, 47, 55, 63, 71, 79, 87 };
inline constexpr std::array<int, kGuildRankCount> kGuildRankSkillLow { 4, 5, 9, 13, 17, 21, 25, 29, 33, 37 };
// The rank is worked out again only when the guild's services are opened, and then at most once
// in this many game days.
inline constexpr int kGuildRankCheckDays = 28;

struct GuildRules {
    GuildKind Kind;
    const char* Key; // stable, for kelvar-cli's JSON
    const char* Caption;
    bool Expels; // a negative reputation ends the membership
    std::array<const char*, kGuildRankCount> RankTitles;
};

inline constexpr std::array<GuildRules, 6> kGuilds { {
    { GuildKind::MagesGuild, "mages-guild", KELVAR_TRANSLATE_NOOP("GameRules", "Mages Guild"), true,
        { KELVAR_TRANSLATE_NOOP("GameRules", "Apprentice"), KELVAR_TRANSLATE_NOOP("GameRules", "Journeyman"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Evoker"), KELVAR_TRANSLATE_NOOP("GameRules", "Conjurer"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Magician"), KELVAR_TRANSLATE_NOOP("GameRules", "Enchanter"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Warlock"), KELVAR_TRANSLATE_NOOP("GameRules", "Wizard"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Master Wizard"), KELVAR_TRANSLATE_NOOP("GameRules", "Archmage") } },
    { GuildKind::FightersGuild, "fighters-guild", KELVAR_TRANSLATE_NOOP("GameRules", "Fighters Guild"), true,
        { KELVAR_TRANSLATE_NOOP("GameRules", "Apprentice"), KELVAR_TRANSLATE_NOOP("GameRules", "Journeyman"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Swordsman"), KELVAR_TRANSLATE_NOOP("GameRules", "Protector"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Defender"), KELVAR_TRANSLATE_NOOP("GameRules", "Warder"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Guardian"), KELVAR_TRANSLATE_NOOP("GameRules", "Champion"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Warrior"), KELVAR_TRANSLATE_NOOP("GameRules", "Master") } },
    { GuildKind::ThievesGuild, "thieves-guild", KELVAR_TRANSLATE_NOOP("GameRules", "Thieves Guild"), false,
        { KELVAR_TRANSLATE_NOOP("GameRules", "Apprentice"), KELVAR_TRANSLATE_NOOP("GameRules", "Journeyman"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Filcher"), KELVAR_TRANSLATE_NOOP("GameRules", "Crook"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Robber"), KELVAR_TRANSLATE_NOOP("GameRules", "Bandit"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Thief"), KELVAR_TRANSLATE_NOOP("GameRules", "Ringleader"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Mastermind"), KELVAR_TRANSLATE_NOOP("GameRules", "Master Thief") } },
    { GuildKind::DarkBrotherhood, "dark-brotherhood", KELVAR_TRANSLATE_NOOP("GameRules", "Dark Brotherhood"), false,
        { KELVAR_TRANSLATE_NOOP("GameRules", "Apprentice"), KELVAR_TRANSLATE_NOOP("GameRules", "Journeyman"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Operator"), KELVAR_TRANSLATE_NOOP("GameRules", "Slayer"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Executioner"), KELVAR_TRANSLATE_NOOP("GameRules", "Punisher"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Terminator"), KELVAR_TRANSLATE_NOOP("GameRules", "Assassin"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Dark Brother"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Master Assassin") } },
    { GuildKind::Temple, "temple", KELVAR_TRANSLATE_NOOP("GameRules", "Temple"), true,
        { KELVAR_TRANSLATE_NOOP("GameRules", "Novice"), KELVAR_TRANSLATE_NOOP("GameRules", "Initiate"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Acolyte"), KELVAR_TRANSLATE_NOOP("GameRules", "Adept"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Curate"), KELVAR_TRANSLATE_NOOP("GameRules", "Disciple"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Brother"), KELVAR_TRANSLATE_NOOP("GameRules", "Diviner"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Master"), KELVAR_TRANSLATE_NOOP("GameRules", "Patriarch") } },
    { GuildKind::KnightlyOrder, "knightly-order", KELVAR_TRANSLATE_NOOP("GameRules", "Knightly Order"), true,
        { KELVAR_TRANSLATE_NOOP("GameRules", "Aspirant"), KELVAR_TRANSLATE_NOOP("GameRules", "Squire"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Gallant"), KELVAR_TRANSLATE_NOOP("GameRules", "Chevalier"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Keeper"), KELVAR_TRANSLATE_NOOP("GameRules", "Knight Brother"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Commander"), KELVAR_TRANSLATE_NOOP("GameRules", "Marshall"),
            KELVAR_TRANSLATE_NOOP("GameRules", "Seneschal"), KELVAR_TRANSLATE_NOOP("GameRules", "Paladin") } },
} };

const GuildRules& Guild(GuildKind kind);

// The faction ids whose reputation decides a guild's ranks: the guild's own faction, a temple's
// god (Temple.Divines), a knightly order's faction (KnightlyOrder.Orders).
struct GuildFaction {
    std::int16_t Id;
    GuildKind Kind;
};
inline constexpr std::array<GuildFaction, 22> kGuildFactions { {
    { 40, GuildKind::MagesGuild }, { 41, GuildKind::FightersGuild }, { 42, GuildKind::ThievesGuild },
    { 108, GuildKind::DarkBrotherhood }, { 21, GuildKind::Temple }, // Arkay
    { 22, GuildKind::Temple },                                      // Zenithar
    { 24, GuildKind::Temple },                                      // Mara
    { 26, GuildKind::Temple },                                      // Akatosh
    { 27, GuildKind::Temple },                                      // Julianos
    { 29, GuildKind::Temple },                                      // Dibella
    { 33, GuildKind::Temple },                                      // Stendarr
    { 35, GuildKind::Temple },                                      // Kynareth
    { 368, GuildKind::KnightlyOrder },                              // Dragon
    { 408, GuildKind::KnightlyOrder },                              // Candle
    { 409, GuildKind::KnightlyOrder },                              // Rose
    { 410, GuildKind::KnightlyOrder },                              // Flame
    { 411, GuildKind::KnightlyOrder },                              // Horn
    { 413, GuildKind::KnightlyOrder },                              // Owl
    { 414, GuildKind::KnightlyOrder },                              // Raven
    { 415, GuildKind::KnightlyOrder },                              // Wheel
    { 416, GuildKind::KnightlyOrder },                              // Scarab
    { 417, GuildKind::KnightlyOrder }, // Hawk (412, the True Horn, is no order the engine knows)
} };

// Guild groups (a faction's GuildGroup, FactionFile.GuildGroups) that have members and ranks.
enum class GuildGroup {
    DarkBrotherhood = 3,
    ThievesGuild = 4, // the general populace group, whose underworld faction is the guild
    KnightlyOrder = 9,
    MagesGuild = 10,
    FightersGuild = 11,
    HolyOrder = 17, // the temples
};

// The guild whose ranks a membership of a guild group holds; nullopt for a group without ranks.
std::optional<GuildKind> GuildKindOfGroup(int guildGroup);

// The faction a guild of fixed faction stands for; nullopt for the temples and knightly orders,
// whose faction is the membership's own (its variant in the modern saves).
std::optional<int> GuildFactionId(int guildGroup);

// The reputation with the guild's faction that a rank needs (10 a rank, as far as any rank goes).
constexpr int ReputationForRank(int rank)
{
    return rank >= 0 && rank < kGuildRankCount ? kGuildRankReputation[static_cast<std::size_t>(rank)]
                                               : kGuildRankReputation[1] * rank;
}

// Whether the game's next check would take the rank back: the reputation is below what it needs.
constexpr bool RankAtRisk(int rank, int reputation) { return reputation < ReputationForRank(rank); }

// The game's English title of a rank in a guild group (kGuilds' own, to be translated in the
// "GameRules" context); empty for a group or rank it has none for.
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
