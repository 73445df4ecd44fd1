// kelvar-cli and the guild memberships: show --guilds in each format, set --guild writing the
// rank's one byte (the DOS game) or its digits (Daggerfall Unity) and nothing else, and the
// ranks and guilds it refuses.
#include "CliFixture.h"
#include "UnitySaveMaker.h"

namespace kelvar::test {
namespace {

namespace us = kelvar::unitysave;
using GL = gm::GuildLandmarks;

// Takes the name from slot 0's plan, so the expected rows follow the made game's data. Tests on
// slot 1 use it as well, which holds only while both slots name the faction at index k alike.
std::string FactionName(int k) { return gm::PlanSavevars(0).factions[static_cast<std::size_t>(k)].name; }

TEST_F(CliTest, showGuilds_listsEachMembershipWithItsTitleAndWhatItNeeds)
{
    const CliResult r = Run({ "show", Game().string(), "0", "--guilds", "--format", "csv" });
    ASSERT_EQ(r.Status, 0) << r;
    const auto lines = Lines(r.Out);
    // The captions and three memberships, in the order fighters, mages, temple.
    ASSERT_EQ(lines.size(), 4u) << r;
    EXPECT_EQ(lines[0], "Guild,Group,Rank,Title,Since,Reputation,Needs,At risk,Kept aside");
    // Reputation 45 meets the 40 needed, so "At risk" stays blank. The mages' row below has 12
    // against 50 and reads yes.
    EXPECT_EQ(lines[1], FactionName(GL::kFighters) + ",11,4,Defender,14 Morning Star 3E405,45,40,,");
    EXPECT_EQ(lines[2], FactionName(GL::kMages) + ",10,5,Enchanter,14 Sun's Dawn 3E405,12,50,yes,");
    // The temple's row is checked only at its two ends: the start up to the title, and the last
    // column, "Kept aside". Its date and reputation are left open.
    EXPECT_TRUE(lines[3].starts_with(FactionName(GL::kTemple) + ",17,2,Acolyte,")) << lines[3];
    EXPECT_TRUE(lines[3].ends_with(",yes")) << lines[3];

    const CliResult json = Run({ "show", Game().string(), "0", "--guilds", "--format", "json" });
    ASSERT_EQ(json.Status, 0) << json;
    EXPECT_NE(json.Out.find("\"Rank\": 5"), std::string::npos) << json;
    EXPECT_NE(json.Out.find("\"AtRisk\": true"), std::string::npos) << json;

    const CliResult none = Run({ "show", Game().string(), "5", "--guilds" });
    ASSERT_EQ(none.Status, 0) << none;
    EXPECT_EQ(Lines(none.Out).size(), 2u) << none; // the captions and their rule
}

TEST_F(CliTest, setGuild_writesTheRanksByteAndNothingElse)
{
    const auto savevars = ReadBytes(Savevars(0));
    // Not const: this copy becomes the expected file once the one rank byte is changed in it.
    auto tree = ReadBytes(gm::SavetreePath(Game(), 0));
    const CliResult r = Run({ "set", Game().string(), "0", "--guild", FactionName(GL::kMages), "3" });
    ASSERT_EQ(r.Status, 0) << r;
    // Index 1 is the mages' membership, whose rank goes from 5 to 3. The offset comes from a
    // freshly made tree, so it is right only while the fixture's slot 0 holds that same tree.
    // Comparing the whole file then shows that no other byte moved.
    tree[gm::MakeSavetree(0).rankOffsets[1]] = 3;
    EXPECT_EQ(ReadBytes(gm::SavetreePath(Game(), 0)), tree);
    EXPECT_EQ(ReadBytes(Savevars(0)), savevars);
    EXPECT_NE(r.Err.find("wrote 1 value into " + gm::SavetreePath(Game(), 0).string()), std::string::npos) << r;
}

TEST_F(CliTest, setGuild_refusesWhatIsNoRankOrNoMembershipAndWritesNothing)
{
    // Taken once, before all the commands, and compared after the dry run: a write by any of them
    // fails the test, though not by telling which one wrote.
    const TreeSnapshot before(Game());
    // Ranks 10 and -1 lie just outside what is accepted; the dry run below takes 9. The last case
    // pairs a good guild edit with an unknown region, so one bad edit must keep the good one from
    // being written too.
    for (const std::vector<std::string>& args : {
             std::vector<std::string> { "--guild", FactionName(GL::kMages), "10" },
             std::vector<std::string> { "--guild", FactionName(GL::kMages), "-1" },
             std::vector<std::string> { "--guild", "No Such Guild", "2" },
             std::vector<std::string> { "--guild", FactionName(GL::kMages), "2", "--region", "Nowhere", "3" },
         }) {
        std::vector<std::string> command { "set", Game().string(), "0" };
        command.insert(command.end(), args.begin(), args.end());
        const CliResult r = Run(command);
        EXPECT_EQ(r.Status, 1) << r;
    }
    // A dry run checks and reports the edit as a real one would, 4 -> 9 with status 0, but must
    // leave the folder as it was.
    const CliResult dry = Run({ "set", Game().string(), "0", "--guild", FactionName(GL::kFighters), "9", "--dry-run" });
    EXPECT_EQ(dry.Status, 0) << dry;
    EXPECT_NE(dry.Err.find("would write guild"), std::string::npos) << dry;
    EXPECT_NE(dry.Err.find(": 4 -> 9"), std::string::npos) << dry;
    EXPECT_TRUE(TreeSnapshot(Game()).ChangesSince(before).empty());
}

// Each test gets a newly made data folder. The commands are given that folder itself, while the
// files compared lie under its Saves folder.
class CliUnityGuilds : public CliTest {
protected:
    CliUnityGuilds() { us::MakeUnityDataFolder(Data()); }
    std::filesystem::path Data() const { return Temp("Daggerfall Unity"); }
    std::filesystem::path SaveData(int number) const
    {
        return us::SaveFolder(Data() / "Saves", number) / "SaveData.txt";
    }
};

TEST_F(CliUnityGuilds, showAndSetTheRankDigits)
{
    const CliResult show = Run({ "show", Data().string(), "1", "--guilds", "--format", "csv" });
    ASSERT_EQ(show.Status, 0) << show;
    const auto lines = Lines(show.Out);
    ASSERT_EQ(lines.size(), 5u) << show;
    EXPECT_NE(lines[1].find(",11,4,Defender,"), std::string::npos) << lines[1];
    EXPECT_TRUE(lines[4].ends_with(",yes")) << lines[4]; // the mages' guild, kept aside

    const CliResult set = Run({ "set", Data().string(), "1", "--guild", "Ninefold Lantern", "8" });
    ASSERT_EQ(set.Status, 0) << set;
    // The expected text is made anew from the plan with a single rank changed, so equality covers
    // the whole of SaveData.txt, layout included.
    us::SavePlan plan = us::PlanOf(1);
    plan.guilds[1].rank = 8;
    EXPECT_EQ(ReadBytes(SaveData(1)), us::SaveDataText(plan).bytes);
}

} // namespace
} // namespace kelvar::test

namespace kelvar::test {
namespace {

TEST_F(CliTest, diff_pairsTheRanksByGuild)
{
    ASSERT_EQ(Run({ "set", Game().string(), "1", "--guild", FactionName(GL::kFighters), "8" }).Status, 0);
    const CliResult r = Run({ "diff", Game().string() + ":0", Game().string() + ":1", "--format", "csv" });
    ASSERT_EQ(r.Status, 0) << r;
    const auto lines = Lines(r.Out);
    // Slot 1's mages' rank is 6 where slot 0's is 5 (the made folder's), the fighters' 8 now; B
    // holds each membership, so "Number B" gives its guild group too.
    std::vector<std::string> guilds;
    // The diff may hold rows of other kinds, so only the guild rows are kept, in their printed
    // order.
    for (const std::string& line : lines)
        if (line.starts_with("Guild,"))
            guilds.push_back(line);
    // The temple has no row here because its rank is the same in both slots.
    ASSERT_EQ(guilds.size(), 2u) << r;
    // After the name come slot 0's rank, slot 1's rank and the group as B holds it: 4, 8, 11.
    EXPECT_EQ(guilds[0],
        "Guild,11," + std::to_string(gm::PlanGuilds(0)[0].factionId) + "," + FactionName(GL::kFighters) + ",4,8,11");
    EXPECT_EQ(guilds[1],
        "Guild,10," + std::to_string(gm::PlanGuilds(0)[1].factionId) + "," + FactionName(GL::kMages) + ",5,6,10");

    // A slot without memberships: each of the other's is a difference.
    const CliResult none = Run({ "diff", Game().string() + ":0", Game().string() + ":5", "--format", "csv" });
    // Finding differences is no failure: the status is still 0.
    ASSERT_EQ(none.Status, 0) << none;
    // Group 17 is the temple, absent from the diff above and listed now because slot 5 has no such
    // membership.
    EXPECT_NE(none.Out.find("Guild,17,"), std::string::npos) << none;
}

} // namespace
} // namespace kelvar::test

namespace kelvar::test {
namespace {

TEST_F(CliTest, aDamagedTreeIsSaidAndItsRanksAreNotWritten)
{
    auto tree = gm::MakeSavetree(0).bytes;
    // The version is stored low byte first: 0x25 with the 0x01 after it gives 256 + 37 = 293, the
    // number the message shows.
    tree[0] = 0x25; // version 0x125
    gm::GameFolderOptions options;
    options.slotFiles[0].savetree = tree;
    MakeGame(options);
    const CliResult show = Run({ "show", Game().string(), "0", "--guilds" });
    EXPECT_EQ(show.Status, 3) << show;
    EXPECT_NE(show.Err.find("SAVETREE.DAT is of version 293"), std::string::npos) << show;

    // The guild and the rank are both acceptable in themselves, so the refusal can come only from
    // the damaged tree.
    const CliResult set = Run({ "set", Game().string(), "0", "--guild", FactionName(GL::kMages), "2" });
    EXPECT_EQ(set.Status, 1) << set;
    EXPECT_EQ(ReadBytes(gm::SavetreePath(Game(), 0)), tree);
    // The reputation is written all the same.
    EXPECT_EQ(Run({ "set", Game().string(), "0", "--index", "3", "9" }).Status, 0);
}

} // namespace
} // namespace kelvar::test
