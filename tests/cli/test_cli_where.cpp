// show's JSON says what each value means in the game; --where chooses rows for show and set with
// the find field's terms.
#include "CliFixture.h"
#include "UnitySaveMaker.h"

#include <nlohmann/json.hpp>

namespace kelvar::test {
namespace {

// These constants are places in the plan's lists, and so in the full JSON arrays too. They are not
// faction ids, which the constructor sets apart from them.
constexpr int kMages = 10;        // id 40, reputation 50
constexpr int kThieves = 11;      // id 42, reputation -5
constexpr int kTempleA = 12;      // type Temple, reputation -3
constexpr int kTempleB = 13;      // type Temple, reputation 7
constexpr int kGuardsRegion = 40; // -11

// Puts a few rows with known ids, types and reputations into slot 0, so that the tests can say
// exactly which rows a term must choose.
class Where : public CliTest {
protected:
    Where()
    {
        gm::GameFolderOptions options;
        m_plan = gm::PlanSavevars(0);
        m_plan.factions[kMages].id = 40;
        m_plan.factions[kMages].reputation = 50;
        m_plan.factions[kThieves].id = 42;
        m_plan.factions[kThieves].reputation = -5;
        m_plan.factions[kTempleA].type = 9;
        m_plan.factions[kTempleA].reputation = -3;
        m_plan.factions[kTempleB].type = 9;
        m_plan.factions[kTempleB].reputation = 7;
        // No other record is a temple.
        for (int k = 0; k < gm::kFactionCount; ++k)
            if (k != kTempleA && k != kTempleB && m_plan.factions[static_cast<std::size_t>(k)].type == 9)
                m_plan.factions[static_cast<std::size_t>(k)].type = 2;
        m_plan.regions[kGuardsRegion] = -11;
        // The plan is turned into bytes here, so edits to it have to come before this line. A
        // later change to m_plan would not reach the file.
        options.slotFiles[0].savevars = gm::EncodeSavevars(m_plan, 0);
        MakeGame(options);
    }

    // Shows slot 0 as JSON, with any further options put at the end of the command. The status is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value. Text
    // that is not JSON makes parse throw, which fails the test.
    nlohmann::json Shown(const std::vector<std::string>& more)
    {
        std::vector<std::string> args { "show", Game().string(), "0", "--format", "json" };
        args.insert(args.end(), more.begin(), more.end());
        const CliResult r = Run(args);
        EXPECT_EQ(r.Status, 0) << r;
        return nlohmann::json::parse(r.Out);
    }

    gm::SavevarsPlan m_plan;
};

TEST_F(Where, showJsonGivesEachRowsMeaningUnderStableKeys)
{
    const nlohmann::json shown = Shown({});
    // Without --where the array holds all the records in file order, so a record number can serve
    // as its index. In a filtered list it cannot, and the tests below read the Record field
    // instead.
    const nlohmann::json& mages = shown["factions"][kMages]["meaning"];
    EXPECT_EQ(mages["band"], "likes-very-much");
    EXPECT_EQ(mages["bandCaption"], "Likes very much");
    EXPECT_EQ(mages["guild"], "mages-guild");
    // Reputation 50 gives rank 5, while the -5 of the Thieves record below gives rank 0 without
    // expulsion.
    EXPECT_EQ(mages["rank"], 5);
    EXPECT_EQ(mages["rankTitle"], "Enchanter");
    EXPECT_EQ(mages["expelled"], false);
    EXPECT_EQ(mages["gameReads"], 50);
    EXPECT_EQ(mages["gameReadsWhen"], "as-written");

    const nlohmann::json& thieves = shown["factions"][kThieves]["meaning"];
    EXPECT_EQ(thieves["band"], "dislikes");
    EXPECT_EQ(thieves["rank"], 0); // the Thieves Guild expels no one
    EXPECT_EQ(thieves["expelled"], false);

    // A faction outside the guilds keeps the guild and rank keys and holds null in them. A
    // region's meaning has no guild key at all, as the last check of this test requires.
    const nlohmann::json& none = shown["factions"][kTempleA]["meaning"];
    EXPECT_TRUE(none["guild"].is_null());
    EXPECT_TRUE(none["rank"].is_null());

    const nlohmann::json& region = shown["regions"][kGuardsRegion]["meaning"];
    EXPECT_EQ(region["band"], "guards");
    EXPECT_EQ(region["banishmentChance"], 15);
    EXPECT_EQ(region["gameReads"], -11);
    EXPECT_FALSE(region.contains("guild"));
}

TEST_F(Where, showListsOnlyTheRowsTheTermsChoose)
{
    const nlohmann::json temples = Shown({ "--factions", "--where", "type:temple" });
    ASSERT_EQ(temples["factions"].size(), 2u);
    EXPECT_EQ(temples["factions"][0]["Record"], kTempleA);
    EXPECT_EQ(temples["factions"][1]["Record"], kTempleB);

    // Terms separated by a blank must all be met: of the temples at -3 and 7 only the first
    // remains. With no list option, both lists are printed and both are filtered.
    const nlohmann::json negativeTemples = Shown({ "--where", "type:temple rep<0" });
    ASSERT_EQ(negativeTemples["factions"].size(), 1u);
    EXPECT_EQ(negativeTemples["factions"][0]["Record"], kTempleA);
    // The regions have no type: no region meets the term.
    EXPECT_EQ(negativeTemples["regions"].size(), 0u);

    // The constructor gives region 40 the value -11, so at least one row meets the term whatever
    // the rest of the plan holds.
    const CliResult table = Run({ "show", Game().string(), "0", "--regions", "--where", "rep=-11" });
    ASSERT_EQ(table.Status, 0) << table;
    const auto lines = Lines(table.Out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(table.Out.find("-11"), std::string::npos);
}

TEST_F(Where, setWritesTheValueIntoEveryChosenRowAndNothingElse)
{
    // The expected file is the old one with two 16-bit numbers replaced, so a write to any other
    // row or byte would show. The temples start at -3 and 7, and both must end at 30.
    const auto before = ReadBytes(Savevars(0));
    const CliResult r = Run({ "set", Game().string(), "0", "--factions", "--where", "type:temple", "30" });
    ASSERT_EQ(r.Status, 0) << r;
    auto expected = before;
    gm::PutInt16(expected, gm::FactionReputationOffset(kTempleA), 30);
    gm::PutInt16(expected, gm::FactionReputationOffset(kTempleB), 30);
    EXPECT_EQ(ReadBytes(Savevars(0)), expected);
}

TEST_F(Where, setRefusesTermsWithoutAListOrWithoutARow)
{
    const auto before = Snapshot();
    // Status 2 answers a command that lacks a part it needs, here the list that the terms apply
    // to. Status 1 below answers a complete command that finds no row.
    const CliResult noList = Run({ "set", Game().string(), "0", "--where", "rep<0", "0" });
    EXPECT_EQ(noList.Status, 2) << noList;
    const CliResult listAlone = Run({ "set", Game().string(), "0", "--regions", "--index", "3", "0" });
    EXPECT_EQ(listAlone.Status, 2) << listAlone;
    // A 16-bit reputation ends at 32767, so no region can exceed 40000, whatever the plan holds.
    const CliResult noRow = Run({ "set", Game().string(), "0", "--regions", "--where", "rep>40000", "0" });
    EXPECT_EQ(noRow.Status, 1) << noRow;
    EXPECT_NE(noRow.Err.find("no region meets it"), std::string::npos) << noRow;
    EXPECT_TRUE(ChangesSince(before).empty());
}

} // namespace
} // namespace kelvar::test

namespace kelvar::test {
namespace {

// A modern save's legal reputation beyond -100..100: the game reads it within them at its load.
class WhereUnity : public CliTest {
protected:
    WhereUnity() { unitysave::MakeUnityDataFolder(Data()); }
    std::filesystem::path Data() const { return Temp("Daggerfall Unity"); }
};

TEST_F(WhereUnity, showSaysWhatTheGameReadsOfAValueBeyondItsLimits)
{
    const CliResult r = Run({ "show", Data().string(), "0", "--regions", "--where", "rep<-100", "--format", "json" });
    ASSERT_EQ(r.Status, 0) << r;
    const nlohmann::json shown = nlohmann::json::parse(r.Out);
    // The term is strict, so a region at exactly -100 would not be listed. One region of save 0
    // lies below it.
    ASSERT_EQ(shown["regions"].size(), 1u) << r;
    // This is the first row listed, not region 0. Its Index field says which region it is.
    const nlohmann::json& row = shown["regions"][0];
    EXPECT_EQ(row["Index"], unitysave::RegionLandmarks::kOutside);
    EXPECT_EQ(row["Reputation"], -150);
    // The stored -150 is shown unchanged as Reputation, while gameReads gives the nearer limit,
    // -100. For the DOS saves above the two are equal and the moment is "as-written".
    EXPECT_EQ(row["meaning"]["gameReads"], -100);
    EXPECT_EQ(row["meaning"]["gameReadsWhen"], "at-load");
    EXPECT_EQ(row["meaning"]["banishmentChance"], 87);
}

} // namespace
} // namespace kelvar::test
