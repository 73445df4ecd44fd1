// What a reputation does in the game: how people react to it, which guild rank it allows, what
// the law does about it, and what the modern engine makes of a value it will not keep. One table
// of the game's own rules, read by the window and by kelvar-cli alike.
//
// Every number here is the modern engine's (the public Daggerfall Unity source; docs/game-rules.md
// names the place of each):
//   reactions     Assets/Scripts/Game/TalkManager.cs (minNeutralReaction, minLikeReaction,
//                 minVeryLikeReaction, "reactionToPlayer < -20" before any answer)
//   guild ranks   Assets/Scripts/Game/Guilds/Guild.cs (rankReqReputation, rankReqSkillHigh,
//                 rankReqSkillLow, UpdateRank's 28 days, CalculateNewRank's expulsion below 0);
//                 ThievesGuild.cs and DarkBrotherhood.cs (AllowGuildExpulsion: never expel);
//                 MagesGuild.cs, FightersGuild.cs, Temple.cs (Divines), KnightlyOrder.cs (Orders)
//                 for each guild's faction; the rank titles are the engine's English texts
//                 (Assets/StreamingAssets/Text/Master Localization CSV Files/Internal_Strings.csv:
//                 magesRanks, fightersRanks, thievesRanks, darkBrotherhoodRanks, templeRanks,
//                 knightlyOrderRanks)
//   the law       Assets/Scripts/Game/Entities/PlayerEntity.cs (guards below -10 at 5 % a game
//                 minute, SurrenderToCityGuards below -20, NormalizeReputations every 112 days,
//                 ClampLegalReputations), DaggerfallCourtWindow.cs (the severe punishment's
//                 two rolls)
//   the limits    PlayerEntity.cs ClampLegalReputations (called at every load from
//                 Serialization/SaveLoadManager.cs), Player/PersistentFactionData.cs
//                 (minReputation, maxReputation, ChangeReputation), Questing/Quest.cs
//                 (QuestSuccessRep, QuestFailureRep)
#pragma once

#include "core/GuildRanks.h"
#include "core/SlotColumns.h"
#include "core/SlotDocument.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvar {

// ---- People's reaction to the player (a faction's reputation) ----------------------------------

enum class Reaction { NoAnswer, Dislikes, Neutral, Likes, LikesVeryMuch };

struct ReactionBand {
    Reaction Band;
    int Lowest;      // the band holds Lowest up to the next band's Lowest - 1
    int SetValue;    // what "Set to" gives a row: the band's value nearest 0
    const char* Key; // stable, for kelvar-cli's JSON
    const char* Caption;
    const char* Effect; // what the player meets
};

// In the order of the values. The engine adds the biography's and the social group's modifiers
// to the faction's reputation before it compares; the bands are of the reputation alone.
inline constexpr std::array<ReactionBand, 5> kReactionBands { {
    { Reaction::NoAnswer, -32768, -21, "no-answer", KELVAR_TRANSLATE_NOOP("GameRules", "Will not answer"),
        KELVAR_TRANSLATE_NOOP("GameRules", "people give no answer") },
    { Reaction::Dislikes, -20, -1, "dislikes", KELVAR_TRANSLATE_NOOP("GameRules", "Dislikes"),
        KELVAR_TRANSLATE_NOOP("GameRules", "a hostile greeting") },
    { Reaction::Neutral, 0, 0, "neutral", KELVAR_TRANSLATE_NOOP("GameRules", "Neutral"),
        KELVAR_TRANSLATE_NOOP("GameRules", "a neutral greeting") },
    { Reaction::Likes, 10, 10, "likes", KELVAR_TRANSLATE_NOOP("GameRules", "Likes"),
        KELVAR_TRANSLATE_NOOP("GameRules", "a friendly greeting") },
    { Reaction::LikesVeryMuch, 30, 30, "likes-very-much", KELVAR_TRANSLATE_NOOP("GameRules", "Likes very much"),
        KELVAR_TRANSLATE_NOOP("GameRules", "a warm greeting by name") },
} };

const ReactionBand& ReactionOf(int reputation);

// ---- Guild ranks: the guilds, their ranks' needs and titles are core/GuildRanks.h ------------

// A temple's own factions (guild group Holy Order, FactionFile.cs GuildGroups.HolyOrder) lead to
// their god (Temple.GetDivine, by the faction's parent): the temple's ranks follow the god's
// reputation, not theirs.
inline constexpr int kHolyOrderGuildGroup = static_cast<int>(GuildGroup::HolyOrder);

// The guild whose ranks a faction's reputation decides, if any.
std::optional<GuildKind> GuildOfFaction(std::int16_t factionId);

// The highest rank a reputation allows (the skills permitting), 0..9; nullopt where the guild
// expels the player for it.
std::optional<int> HighestRank(GuildKind kind, int reputation);

// ---- The law (a region's legal reputation) -----------------------------------------------------

// Below this the guards may be sent, each game minute with this chance.
inline constexpr int kGuardsBelow = -10;
inline constexpr int kGuardsChancePercent = 5;
// Below this the guards take only a surrender the player offers.
inline constexpr int kSurrenderOnlyBelow = -20;
// Each value moves 1 toward 0 once in this many game days (regions and factions).
inline constexpr int kNormalizeDays = 112;
// A quest's end changes its faction's reputation so, rippling to allies, enemies and family.
inline constexpr int kQuestSuccessChange = 5;
inline constexpr int kQuestFailureChange = -2;

enum class LegalBand { Free, Guards, SurrenderOnly };

struct LegalBandInfo {
    LegalBand Band;
    int Highest;  // the band holds values up to this one, down to the next band's Highest + 1
    int SetValue; // what "Set to" gives a row
    const char* Key;
    const char* Caption;
};

inline constexpr std::array<LegalBandInfo, 3> kLegalBands { {
    { LegalBand::Free, 32767, 0, "free", KELVAR_TRANSLATE_NOOP("GameRules", "No guards sent") },
    { LegalBand::Guards, kGuardsBelow - 1, kGuardsBelow - 1, "guards",
        KELVAR_TRANSLATE_NOOP("GameRules", "Guards may be sent") },
    { LegalBand::SurrenderOnly, kSurrenderOnlyBelow - 1, kSurrenderOnlyBelow - 1, "surrender-only",
        KELVAR_TRANSLATE_NOOP("GameRules", "Guards take only a surrender") },
} };

const LegalBandInfo& LegalBandOf(int reputation);

// The chance, in percent rounded down, that a guilty verdict in the region's court is banishment
// rather than a fine or prison: two rolls of min(-rep, 75) and min(-rep / 2, 75), either enough.
int BanishmentChancePercent(int reputation);

// ---- What the modern engine reads ---------------------------------------------------------------

inline constexpr int kEngineLowest = -100;
inline constexpr int kEngineHighest = 100;

enum class ReadAsWhen {
    AsWritten,  // the game reads the value as it is
    AtLoad,     // a region's legal reputation: brought within the limits when the save loads
    NextChange, // a faction's: read as written, brought within the limits at its next change
};

struct ReadAs {
    int Value = 0; // what the game makes of it
    ReadAsWhen When = ReadAsWhen::AsWritten;
};

// What the game makes of `value` in a save of `format`: the DOS game reads every value as it is.
ReadAs GameReadsAs(SlotFormat format, Area area, int value);

// ---- One row's meaning -------------------------------------------------------------------------

struct ValueMeaning {
    Area Where = Area::Regions;
    int Value = 0;
    ReadAs Read;
    // Factions
    const ReactionBand* Reaction = nullptr;
    std::optional<GuildKind> Guild;
    std::optional<int> Rank;     // with Guild: the highest rank allowed, nullopt when expelled
    bool RanksFollowGod = false; // a temple's faction whose ranks its god's reputation decides
    // Regions
    const LegalBandInfo* Legal = nullptr;
    int BanishmentPercent = 0;

    bool Warns() const { return Read.When != ReadAsWhen::AsWritten; }
};

// The meaning of `value` on a row of the document (the row's own value need not be it: the
// window asks while the user types).
ValueMeaning MeaningOf(const SlotDocument& document, Area area, int row, int value);

// ---- "Set to": the values that reach a band or a rank ------------------------------------------

struct SetChoice {
    enum Kind { Band, Rank } What = Band;
    int Value = 0;
    const char* Caption = nullptr; // a band's caption; for a rank, its title
    int RankNumber = 0;            // for a rank
};

// The bands of the area and, where every row is of the same guild, its ranks; values outside the
// document's limits are left out.
std::vector<SetChoice> SetChoices(const SlotDocument& document, Area area, const std::vector<int>& rows);

} // namespace kelvar
