// The game's rules at each of their thresholds: people's reaction, guild ranks and expulsion,
// the law in a region, and what the modern engine reads of a value beyond its limits.
#include "core/GameRules.h"
#include "core/NameTables.h"

#include <gtest/gtest.h>

namespace kelvar {
namespace {

// Builds a document with one region and one faction, asks MeaningOf what a value would mean there,
// and compares the answer with a table of thresholds. The value is handed over as an argument and
// not stored in the row, so row 0 serves every case in either area. Modern documents get limits of
// -100 to 100 and classic ones none, which decides whether a value is read as written. The later
// tests check the choices offered for setting a value and the order of the bands behind them.
// Documents are filled through a Builder on a local one and then moved into the caller's.
void Make(SlotDocument& doc, SlotFormat format, std::int16_t factionId)
{
    SlotDocument made;
    SlotDocument::Builder b { made };
    b.Start(format, StandardNameTables(), "game", 0);
    if (format == SlotFormat::Unity)
        b.SetLimits(-100, 100);
    b.Regions().push_back(RegionEntry {});
    FactionEntry e;
    e.Fields.Id = factionId;
    b.Factions().push_back(e);
    doc.Assign(std::move(made));
}

struct RuleCase {
    const char* name;
    SlotFormat format;
    Area area;
    std::int16_t factionId; // the row's faction: 40 Mages Guild, 42 Thieves Guild, 21 Arkay, 409 Rose, 7 none
    int value;
    // What the meaning must hold.
    const char* band;        // reaction or legal band key
    // No rank and rank 0 are different answers: 0 is a member at the lowest rank, while an
    // expelled member has none.
    std::optional<int> rank; // for a guild's faction; nullopt: expelled or no guild
    bool guild;              // the row is a guild's faction
    // The value after the limits are applied, equal to the value itself when there are none or it
    // lies within them.
    int readsAs;
    ReadAsWhen when;
    // Compared for regions only; faction rows carry 0 as filler.
    int banishment; // regions
};

class GameRules : public testing::TestWithParam<RuleCase> {};

TEST_P(GameRules, meaningAtTheThreshold)
{
    const RuleCase& c = GetParam();
    SlotDocument doc;
    Make(doc, c.format, c.factionId);
    const ValueMeaning m = MeaningOf(doc, c.area, 0, c.value);
    EXPECT_EQ(m.Value, c.value);
    EXPECT_EQ(m.Read.Value, c.readsAs);
    EXPECT_EQ(m.Read.When, c.when);
    // A warning goes with exactly those values that will be read differently from how they are
    // written.
    EXPECT_EQ(m.Warns(), c.when != ReadAsWhen::AsWritten);
    if (c.area == Area::Regions) {
        ASSERT_NE(m.Legal, nullptr);
        EXPECT_STREQ(m.Legal->Key, c.band);
        EXPECT_EQ(m.BanishmentPercent, c.banishment);
        EXPECT_EQ(m.Reaction, nullptr);
        // Regions have no reaction, so going on would fail at the check for one below.
        return;
    }
    ASSERT_NE(m.Reaction, nullptr);
    EXPECT_STREQ(m.Reaction->Key, c.band);
    // Expulsion takes the rank but not the guild: at -1 the Mages Guild is still named while the
    // rank is empty.
    EXPECT_EQ(m.Guild.has_value(), c.guild);
    EXPECT_EQ(m.Rank, c.rank);
}

constexpr auto C = SlotFormat::Classic;
constexpr auto U = SlotFormat::Unity;
constexpr auto R = Area::Regions;
constexpr auto F = Area::Factions;
constexpr auto W = ReadAsWhen::AsWritten;

// A Mages Guild value of 50 gives 50 / 10 = rank 5, and 32767 stops at rank 9. A modern region at
// -150 is read as -100 and so has that value's 87 percent, while a classic one keeps -150 and has
// 93. Percentages are whole numbers, so -20 and -21 share 28 although the band changes between
// them.
INSTANTIATE_TEST_SUITE_P(Thresholds, GameRules,
    testing::Values(
        // People's reaction: no answer below -20, hostile below 0, likes from 10, very much from 30.
        RuleCase { "noAnswerBelowMinus20", C, F, 7, -21, "no-answer", {}, false, -21, W, 0 },
        RuleCase { "minus20StillAnswers", C, F, 7, -20, "dislikes", {}, false, -20, W, 0 },
        RuleCase { "minus1Dislikes", C, F, 7, -1, "dislikes", {}, false, -1, W, 0 },
        RuleCase { "zeroNeutral", C, F, 7, 0, "neutral", {}, false, 0, W, 0 },
        RuleCase { "nineNeutral", C, F, 7, 9, "neutral", {}, false, 9, W, 0 },
        RuleCase { "tenLikes", C, F, 7, 10, "likes", {}, false, 10, W, 0 },
        RuleCase { "twentyNineLikes", C, F, 7, 29, "likes", {}, false, 29, W, 0 },
        RuleCase { "thirtyLikesVeryMuch", C, F, 7, 30, "likes-very-much", {}, false, 30, W, 0 },
        RuleCase { "lowestNoAnswer", C, F, 7, -32768, "no-answer", {}, false, -32768, W, 0 },
        // Guild ranks: 10 r for rank r, at most 9; below 0 expelled, except by thieves.
        RuleCase { "mages0Rank0", C, F, 40, 0, "neutral", 0, true, 0, W, 0 },
        RuleCase { "mages9Rank0", C, F, 40, 9, "neutral", 0, true, 9, W, 0 },
        RuleCase { "mages10Rank1", C, F, 40, 10, "likes", 1, true, 10, W, 0 },
        RuleCase { "mages50Rank5", C, F, 40, 50, "likes-very-much", 5, true, 50, W, 0 },
        RuleCase { "mages90Rank9", C, F, 40, 90, "likes-very-much", 9, true, 90, W, 0 },
        RuleCase { "mages32767Rank9", C, F, 40, 32767, "likes-very-much", 9, true, 32767, W, 0 },
        RuleCase { "magesMinus1Expelled", C, F, 40, -1, "dislikes", {}, true, -1, W, 0 },
        RuleCase { "thievesMinus1Kept", C, F, 42, -1, "dislikes", 0, true, -1, W, 0 },
        RuleCase { "brotherhoodMinus50Kept", C, F, 108, -50, "no-answer", 0, true, -50, W, 0 },
        RuleCase { "templeOfArkay29Rank2", C, F, 21, 29, "likes", 2, true, 29, W, 0 },
        RuleCase { "roseMinus5Expelled", C, F, 409, -5, "dislikes", {}, true, -5, W, 0 },
        // A modern save's faction beyond the limits: read as written until it next changes.
        RuleCase { "unityFaction150", U, F, 40, 150, "likes-very-much", 9, true, 100, ReadAsWhen::NextChange, 0 },
        RuleCase { "unityFaction100", U, F, 40, 100, "likes-very-much", 9, true, 100, W, 0 },
        RuleCase { "unityFactionMinus101", U, F, 42, -101, "no-answer", 0, true, -100, ReadAsWhen::NextChange, 0 },
        // The law: guards below -10, only a surrender below -20, banishment growing as it falls.
        RuleCase { "region0Free", C, R, 0, 0, "free", {}, false, 0, W, 0 },
        RuleCase { "region100Free", C, R, 0, 100, "free", {}, false, 100, W, 0 },
        RuleCase { "regionMinus1", C, R, 0, -1, "free", {}, false, -1, W, 1 },
        RuleCase { "regionMinus10NoGuards", C, R, 0, -10, "free", {}, false, -10, W, 14 },
        RuleCase { "regionMinus11Guards", C, R, 0, -11, "guards", {}, false, -11, W, 15 },
        RuleCase { "regionMinus20Guards", C, R, 0, -20, "guards", {}, false, -20, W, 28 },
        RuleCase { "regionMinus21SurrenderOnly", C, R, 0, -21, "surrender-only", {}, false, -21, W, 28 },
        RuleCase { "regionMinus75", C, R, 0, -75, "surrender-only", {}, false, -75, W, 84 },
        RuleCase { "regionMinus150Classic", C, R, 0, -150, "surrender-only", {}, false, -150, W, 93 },
        // A modern save's legal reputation beyond the limits: clamped at load, and the law sees that.
        RuleCase { "unityRegion300", U, R, 0, 300, "free", {}, false, 100, ReadAsWhen::AtLoad, 0 },
        RuleCase { "unityRegionMinus150", U, R, 0, -150, "surrender-only", {}, false, -100, ReadAsWhen::AtLoad, 87 },
        RuleCase { "unityRegionMinus100", U, R, 0, -100, "surrender-only", {}, false, -100, W, 87 }),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(GameRules, aTemplesOwnFactionSaysItsRanksFollowTheGod)
{
    SlotDocument doc;
    Make(doc, SlotFormat::Classic, 7);
    SlotDocument::Builder b { doc };
    // Faction 7 is no guild itself; being in this group is what makes it a temple whose ranks
    // follow its god.
    b.Factions()[0].Fields.GuildGroup = kHolyOrderGuildGroup;
    const ValueMeaning temple = MeaningOf(doc, Area::Factions, 0, 40);
    EXPECT_TRUE(temple.RanksFollowGod);
    EXPECT_FALSE(temple.Guild.has_value());
    // The group stays the same and only the id changes. Arkay's faction has ranks of its own, so
    // there is no other faction to point to.
    b.Factions()[0].Fields.Id = 21; // Arkay himself
    EXPECT_FALSE(MeaningOf(doc, Area::Factions, 0, 40).RanksFollowGod);
}

TEST(GameRules, setChoicesOfaGuildListItsRanksAndOfMixedRowsOnlyTheBands)
{
    SlotDocument doc;
    SlotDocument made;
    SlotDocument::Builder b { made };
    b.Start(SlotFormat::Unity, StandardNameTables(), "game", 0);
    b.SetLimits(-100, 100);
    // Rows 0, 1 and 2 become the Mages Guild, another faction and one that is no guild, which the
    // calls below pick by row number.
    for (const std::int16_t id : { 40, 41, 7 }) {
        FactionEntry e;
        e.Fields.Id = id;
        b.Factions().push_back(e);
    }
    doc.Assign(std::move(made));

    const std::vector<SetChoice> mages = SetChoices(doc, Area::Factions, { 0 });
    // The five bands come first and the ranks after them, so the choice for rank r is at 5 + r.
    ASSERT_EQ(mages.size(), kReactionBands.size() + kGuildRankCount);
    EXPECT_EQ(mages[4].Value, 30);
    EXPECT_STREQ(mages[4].Caption, "Likes very much");
    EXPECT_EQ(mages[5 + 5].What, SetChoice::Rank);
    // Rank 5 begins at 10 * 5 = 50, the value that choosing it would set.
    EXPECT_EQ(mages[5 + 5].Value, 50);
    EXPECT_STREQ(mages[5 + 5].Caption, "Enchanter");
    // Two factions chosen together have no titles in common to offer, so only the bands remain,
    // just as for a row that is no guild.
    EXPECT_EQ(SetChoices(doc, Area::Factions, { 0, 1 }).size(), kReactionBands.size());
    EXPECT_EQ(SetChoices(doc, Area::Factions, { 2 }).size(), kReactionBands.size());
    const std::vector<SetChoice> law = SetChoices(doc, Area::Regions, { 0 });
    ASSERT_EQ(law.size(), 3u);
    // Guards come below -10 and only a surrender below -20, so each choice sets the mildest value
    // that still falls in its band.
    EXPECT_EQ(law[1].Value, -11);
    EXPECT_EQ(law[2].Value, -21);
}

TEST(GameRules, everyGuildHasTenTitlesAndEachBandStartsAboveTheLast)
{
    for (const GuildRules& g : kGuilds)
        for (const char* title : g.RankTitles)
            EXPECT_NE(std::string(title), "") << g.Key;
    for (std::size_t i = 1; i < kReactionBands.size(); ++i) {
        EXPECT_GT(kReactionBands[i].Lowest, kReactionBands[i - 1].Lowest);
        // Setting a band's value and looking that value up must come back to the same band.
        // Comparing addresses shows it is the table's own entry, so the lookup has to return a
        // reference into the table and not to a copy.
        EXPECT_EQ(&ReactionOf(kReactionBands[i].SetValue), &kReactionBands[i]);
    }
    // The same round trip for the law: a choice whose value fell into a neighbouring band would
    // set something other than what it says.
    for (const LegalBandInfo& b : kLegalBands)
        EXPECT_EQ(&LegalBandOf(b.SetValue), &b);
}

} // namespace
} // namespace kelvar
