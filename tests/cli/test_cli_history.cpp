// kelvar-cli history: what each of Kelvar's saves of a slot changed, newest first, in every
// format, with the backup that holds the file as it was; a slot never saved has no history.
#include "CliFixture.h"

#include <nlohmann/json.hpp>

namespace kelvar::test {
namespace {

using gm::Landmarks;

// The tests share one pair of edits, so the JSON, CSV and table checks describe the same history:
// region 3 goes to -40, then faction record 250 goes to 5.
class CliHistory : public CliTest {
protected:
    // Two saves of slot 2, each by a load of its own: a region first, then a faction.
    void SaveTwice()
    {
        // A failed ASSERT in this helper returns from SaveTwice and not from the test that called
        // it, so the tests still check the history's size before they index into it.
        const CliResult first = Run({ "set", Game().string(), "2", "--index", "3", "-40" });
        ASSERT_EQ(first.Status, 0) << first;
        const CliResult second = Run({ "set", Game().string(), "2", "--record", "250", "5" });
        ASSERT_EQ(second.Status, 0) << second;
    }
};

TEST_F(CliHistory, json_listsEachSaveNewestFirst_withItsValuesAndTheBackupThatHoldsTheFileAsItWas)
{
    SaveTwice();
    const CliResult r = Run({ "history", Game().string(), "2", "--format", "json" });
    ASSERT_EQ(r.Status, 0) << r;
    const auto saves = nlohmann::json::parse(r.Out);
    // The size is asserted before saves[0] and saves[1] are read, because indexing a const JSON
    // array past its end is undefined.
    ASSERT_EQ(saves.size(), 2u) << r;

    // The expected old values come from the plan of slot 2. They hold for both saves because the
    // two edits touch different values: the first save leaves record 250 as the plan has it.
    const auto plan = gm::PlanSavevars(2);
    const auto& newest = saves[0];
    ASSERT_EQ(newest["Changes"].size(), 1u);
    EXPECT_EQ(newest["Changes"][0]["Area"], "Faction");
    EXPECT_EQ(newest["Changes"][0]["Number"], Landmarks::kDuplicateSecond);
    EXPECT_EQ(newest["Changes"][0]["Id"], plan.factions[Landmarks::kDuplicateSecond].id);
    EXPECT_EQ(newest["Changes"][0]["Name"], "Order of the Silver Eel");
    EXPECT_EQ(newest["Changes"][0]["Old"], plan.factions[Landmarks::kDuplicateSecond].reputation);
    EXPECT_EQ(newest["Changes"][0]["New"], 5);
    EXPECT_EQ(newest["Changes"][0]["File"], Savevars(2).string());

    const auto& oldest = saves[1];
    ASSERT_EQ(oldest["Changes"].size(), 1u);
    EXPECT_EQ(oldest["Changes"][0]["Area"], "Region");
    EXPECT_EQ(oldest["Changes"][0]["Number"], 3);
    // A region has a number but no id, so Id is null here and an empty cell in the CSV.
    EXPECT_TRUE(oldest["Changes"][0]["Id"].is_null());
    EXPECT_EQ(oldest["Changes"][0]["Old"], plan.regions[3]);
    EXPECT_EQ(oldest["Changes"][0]["New"], -40);

    // Each save's backup is the file as the load found it: the first holds the game's bytes.
    const std::string backup = oldest["Files"][0]["Backup"];
    EXPECT_EQ(ReadBytes(backup), gm::MakeSavevars(2));
    const std::string later = newest["Files"][0]["Backup"];
    const auto laterBytes = ReadBytes(later);
    // Empty bytes would also differ from the original and let the next check pass, so the backup
    // must first be shown to hold something.
    ASSERT_GT(laterBytes.size(), 0u);
    EXPECT_NE(laterBytes, gm::MakeSavevars(2)) << "the second save's backup holds the first save's value";
}

TEST_F(CliHistory, tableAndCsv_holdOneLinePerValue_newestFirst)
{
    SaveTwice();
    const CliResult csv = Run({ "history", Game().string(), "2", "--format", "csv" });
    ASSERT_EQ(csv.Status, 0) << csv;
    const auto lines = Lines(csv.Out);
    // One header and two value lines: the count follows the values changed, and here each of the
    // two saves changed one.
    ASSERT_EQ(lines.size(), 3u) << csv;
    EXPECT_EQ(lines[0], "Saved,File,Area,Number,Id,Name,Old,New,Backup");
    EXPECT_NE(lines[1].find(",Faction,250,"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(",Order of the Silver Eel,"), std::string::npos) << lines[1];
    // The doubled comma is the empty Id cell between the region's number and its name.
    EXPECT_NE(lines[2].find(",Region,3,,"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find(",-40,"), std::string::npos) << lines[2];

    const CliResult table = Run({ "history", Game().string(), "2" });
    ASSERT_EQ(table.Status, 0) << table;
    const auto rows = Lines(table.Out);
    ASSERT_GE(rows.size(), 3u) << table;
    EXPECT_NE(rows[0].find("Saved"), std::string::npos);
    EXPECT_NE(table.Out.find("Order of the Silver Eel"), std::string::npos);
    // Order is judged by position in the text: the faction belongs to the second save, so it must
    // stand before the region of the first.
    EXPECT_LT(table.Out.find("Order of the Silver Eel"), table.Out.find("Region "));
}

// The format words are added to the end of the command; an empty list leaves the default, the
// table.
struct NeverSavedCase {
    const char* name;
    std::vector<std::string> format;
    std::string out;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in
    // place of the struct's raw bytes.
    friend void PrintTo(const NeverSavedCase& c, std::ostream* os) { *os << c.name; }
};

class CliHistoryNeverSaved : public CliTest, public ::testing::WithParamInterface<NeverSavedCase> {};

TEST_P(CliHistoryNeverSaved, printsNothingButWhatTheFormatNeeds)
{
    std::vector<std::string> args { "history", Game().string(), "1" };
    args.insert(args.end(), GetParam().format.begin(), GetParam().format.end());
    const CliResult r = Run(args);
    ASSERT_EQ(r.Status, 0) << r;
    // The whole output is compared: nothing for the table, the header with its CRLF for CSV, and
    // an empty array for JSON, so a script can parse the result without a special case.
    EXPECT_EQ(r.Out, GetParam().out);
    EXPECT_EQ(r.Err, "");
}

INSTANTIATE_TEST_SUITE_P(Formats, CliHistoryNeverSaved,
    ::testing::Values(NeverSavedCase { "table", {}, "" },
        NeverSavedCase { "csv", { "--format", "csv" }, "Saved,File,Area,Number,Id,Name,Old,New,Backup\r\n" },
        NeverSavedCase { "json", { "--format", "json" }, "[]\n" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, history_withoutSlot_isBadUsage)
{
    const CliResult r = Run({ "history" });
    EXPECT_EQ(r.Status, 2) << r;
    EXPECT_NE(r.Err.find("history: give [FOLDER] SLOT"), std::string::npos) << r;
}

} // namespace
} // namespace kelvar::test
