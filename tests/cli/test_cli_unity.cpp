// kelvar-cli on Daggerfall Unity's saves: the same commands on a folder the engine's saves are
// found from; a save is named by its number n of SAVEn or by its saved name, and set writes the
// digits of the values it names, within the game's limits, and nothing else.
#include "CliFixture.h"
#include "UnitySaveMaker.h"
#include "support/SameBytes.h"

namespace kelvar::test {
namespace {

namespace us = kelvar::unitysave;

// GoogleTest builds this fixture anew for each test, and the constructor makes the data folder
// before the test body runs, so a Snapshot taken at the top of a body already holds the made
// saves.
class CliUnity : public CliTest {
protected:
    CliUnity() { us::MakeUnityDataFolder(Data()); }
    std::filesystem::path Data() const { return Temp("Daggerfall Unity"); }
    // The number is the n of SAVEn, not a place in the list that slots prints.
    std::filesystem::path File(int number, const char* name) const
    {
        return us::SaveFolder(Data() / "Saves", number) / name;
    }
};

TEST_F(CliUnity, slots_listsEverySaveByNumberAndName)
{
    const CliResult r = Run({ "slots", Data().string(), "--format", "csv" });
    ASSERT_EQ(r.Status, 0) << r;
    const auto lines = Lines(r.Out);
    // One header line and four saves. The last of them is number 12, so a row's place says nothing
    // about the save's number.
    ASSERT_EQ(lines.size(), 5u) << r;
    EXPECT_EQ(lines[0], "Slot,Name,File,Loads,Why");
    // The name holds quotation marks, so CSV wraps the field in quotes and doubles those inside
    // it. The three escaped bytes are an em dash in UTF-8, and nothing follows the last comma
    // because a save that loads has no reason to give.
    EXPECT_EQ(lines[4], "12,\"Journey 12 \xE2\x80\x94 \"\"Wayrest\"\"\",yes,yes,");
}

TEST_F(CliUnity, show_printsTheLegalReputationAndTheFactions)
{
    const us::SavePlan plan = us::PlanOf(4);
    const CliResult r = Run({ "show", Data().string(), "4", "--regions", "--format", "csv" });
    ASSERT_EQ(r.Status, 0) << r;
    const auto lines = Lines(r.Out);
    // The header and 62 regions. Region k therefore stands at lines[k + 1], and lines[6] is region
    // 5.
    ASSERT_EQ(lines.size(), 63u) << r;
    // The first comma is at position 1, so a search from 2 finds the one after the name, at 9, and
    // the first ten characters are compared.
    EXPECT_EQ(lines[6].substr(0, lines[6].find(',', 2) + 1), "5,Dwynnen,");
    // The commas on both sides make the match a whole cell: a value of 12 would not be found
    // inside 120.
    EXPECT_NE(lines[6].find("," + std::to_string(plan.legalRep[5]) + ","), std::string::npos) << lines[6];

    const CliResult f = Run({ "show", Data().string(), "4", "--factions", "--format", "json" });
    ASSERT_EQ(f.Status, 0) << f;
    // The literal is split because a hex escape takes in every hex digit that follows it, and the
    // b of "bon" is one.
    EXPECT_NE(f.Out.find("\"Cult of the \xC3\x89"
                         "bon Star\""),
        std::string::npos)
        << f;
}

TEST_F(CliUnity, set_writesThoseDigitsAndNothingElse_bySavedNameToo)
{
    const auto before = Snapshot();
    // One command names a region by name and a faction by record number, and each new value
    // follows its own selector. The value -100 is the lower limit itself and must still be
    // accepted.
    const CliResult r = Run({ "set", Data().string(), "Journey 1 \xE2\x80\x94 \"Wayrest\"", "--region", "Dwynnen",
        "-100", "--record", "3", "42" });
    ASSERT_EQ(r.Status, 0) << r;
    EXPECT_NE(r.Err.find("wrote 2 values"), std::string::npos) << r;

    // The expected files are made again from the same plan with two values changed, so the
    // comparison covers every other byte as well. Dwynnen is region 5, as the show test checks.
    us::SavePlan plan = us::PlanOf(1);
    plan.legalRep[5] = -100;
    plan.factions[3].rep = 42;
    EXPECT_BYTES_EQ(ReadBytes(File(1, "SaveData.txt")), us::SaveDataText(plan).bytes);
    EXPECT_BYTES_EQ(ReadBytes(File(1, "FactionData.txt")), us::FactionDataText(plan).bytes);
    // The two files written and their backups: nothing else.
    std::vector<std::string> changes = ChangesSince(before);
    // Only additions under data are dropped here. A change or an addition in another save's folder
    // stays in the list and fails the comparison below.
    std::erase_if(
        changes, [](const std::string& c) { return c == "added data" || c.starts_with("added data/kelvar"); });
    EXPECT_EQ(changes,
        (std::vector<std::string> { "changed Daggerfall Unity/Saves/SAVE1/FactionData.txt",
            "changed Daggerfall Unity/Saves/SAVE1/SaveData.txt" }));
}

TEST_F(CliUnity, refusedInputsWriteNothing)
{
    // One snapshot serves all the cases, so a write by any of them shows in the single comparison
    // at the end.
    const auto before = Snapshot();
    // The values 101 and -101 lie one step outside the limits, one tried on a region and the other
    // on a faction. The last two cases name saves that do not exist, and the message must then
    // offer the ones that do.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        { { "set", Data().string(), "0", "--region", "Dwynnen", "101" }, "a number between -100 and 100" },
        { { "set", Data().string(), "0", "--record", "2", "-101" }, "a number between -100 and 100" },
        { { "set", Data().string(), "3", "--region", "Dwynnen", "1" },
            "the saves are these numbers, or their names: 0 " },
        { { "show", Data().string(), "Nowhere" }, "12 \"Journey 12" },
    };
    for (const auto& c : cases) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.Status, 1) << r;
        EXPECT_NE(r.Err.find(c.says), std::string::npos) << r;
    }
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
}

TEST_F(CliUnity, diff_comparesTwoSaves)
{
    // A save is written here as its folder, a colon and its number.
    const CliResult r = Run({ "diff", Data().string() + ":0", Data().string() + ":12", "--format", "csv" });
    ASSERT_EQ(r.Status, 0) << r;
    // Region 0 holds the save's number, and the first and last factions stand apart in each.
    const auto lines = Lines(r.Out);
    ASSERT_GE(lines.size(), 2u) << r;
    EXPECT_NE(r.Out.find("Region,0,"), std::string::npos) << r;
    // The row gives the faction's key between its record number and its name, then the values in
    // the order the saves were named: -1 in save 0, -13 in save 12.
    EXPECT_NE(r.Out.find("Faction,0," + std::to_string(us::PlanOf(0).factions[0].key) + ",The Silver Eel Order,-1,-13"),
        std::string::npos)
        << r;
}

} // namespace
} // namespace kelvar::test
