// The legal record through the built kelvar-cli: show gives each region's punishment in every
// format and the pending crime; set takes a region's punishment and the crime; pardon does what
// Edition > Clear Criminal Record... does, with --dry-run, --format json and --quiet; diff
// compares these fields too. Each write changes exactly its bytes (or digits) and nothing else.
#include "CliFixture.h"
#include "UnitySaveMaker.h"

#include <nlohmann/json.hpp>

namespace kelvar::test {
namespace {

namespace us = kelvar::unitysave;
using GR = gm::RegionLandmarks;

TEST_F(CliTest, show_givesThePunishmentInEveryFormatAndTheCrime)
{
    const CliResult table = Run({ "show", Game().string(), "0", "--regions" });
    ASSERT_EQ(table.Status, 0) << table;
    // The line end in the searched text ties the punishment to the last column, and the line ends
    // around the crime below make it a line of its own.
    EXPECT_NE(table.Out.find("banished, sentenced to death\n"), std::string::npos) << table.Out;
    EXPECT_NE(table.Out.find("\nPending crime: Criminal Conspiracy\n"), std::string::npos) << table.Out;

    const CliResult csv = Run({ "show", Game().string(), "0", "--regions", "--format", "csv" });
    ASSERT_EQ(csv.Status, 0) << csv;
    const auto lines = Lines(csv.Out);
    // 62 regions and the header make 63 lines, so region k stands at lines[1 + k].
    ASSERT_EQ(lines.size(), 63u);
    EXPECT_EQ(lines[0], "Index,Region,Reputation,Status,Punishment");
    EXPECT_TRUE(lines[1 + GR::kBanished].ends_with(",banished")) << lines[1 + GR::kBanished];
    // The joined text holds a comma itself, so the CSV cell has to be quoted; a single punishment,
    // as in the row above, is not.
    EXPECT_TRUE(lines[1 + GR::kBoth].ends_with(",\"banished, sentenced to death\"")) << lines[1 + GR::kBoth];

    const CliResult json = Run({ "show", Game().string(), "0", "--regions", "--format", "json" });
    ASSERT_EQ(json.Status, 0) << json;
    const auto j = nlohmann::json::parse(json.Out);
    EXPECT_EQ(j["regions"][GR::kSentenced]["Punishment"], "sentenced to death");
    // The flags are bits: 1 is banished, 2 is sentenced to death, and 3 is both. A region with
    // neither gives the number 0, not null.
    EXPECT_EQ(j["regions"][GR::kSentenced]["punishmentFlags"], 2);
    EXPECT_EQ(j["regions"][0]["punishmentFlags"], 0);
    EXPECT_EQ(j["crime"]["number"], 7);
    EXPECT_EQ(j["crime"]["name"], "Criminal Conspiracy");
}

TEST_F(CliTest, set_writesAPunishmentAndTheCrimeAsTheirOneByteEach)
{
    const auto before = ReadBytes(Savevars(1));
    // Regions are given once by name and once by index, and punishments once as a comma-separated
    // list and once by the short word "death". Dwynnen is region 5 and 61 is the last of the 62.
    const CliResult r = Run({ "set", Game().string(), "1", "--punishment", "Dwynnen", "banished,sentenced to death",
        "--punishment", "61", "death", "--crime", "Loan Default" });
    ASSERT_EQ(r.Status, 0) << r;
    // The expectation is a copy of the file as it was with three bytes altered, so a stray write
    // anywhere else fails the comparison.
    std::vector<unsigned char> expected = before;
    // Banished (1) and sentenced to death (2) share one byte, giving 3, and count as one value:
    // the three written are two punishments and a crime.
    expected[gm::PunishmentOffset(5)] = 3;
    expected[gm::PunishmentOffset(61)] = 2;
    expected[gm::kCrimeOffset] = 15;
    EXPECT_EQ(ReadBytes(Savevars(1)), expected);
    EXPECT_NE(r.Err.find("wrote 3 values"), std::string::npos) << r;
}

TEST_F(CliTest, set_refusesWhatTheRecordCannotHold_andWritesNothing)
{
    const auto before = Snapshot();
    // The cases are an unknown punishment, a number one past what a byte holds (255), an unknown
    // crime and an unknown region. Each list names its type because a range-for cannot deduce one
    // from nested braces.
    for (const std::vector<std::string>& args : { std::vector<std::string> { "--punishment", "Dwynnen", "exiled" },
             std::vector<std::string> { "--punishment", "Dwynnen", "256" },
             std::vector<std::string> { "--crime", "jaywalking" },
             std::vector<std::string> { "--punishment", "Nowhere", "banished" } }) {
        std::vector<std::string> command { "set", Game().string(), "1" };
        command.insert(command.end(), args.begin(), args.end());
        const CliResult r = Run(command);
        EXPECT_EQ(r.Status, 1) << r;
        EXPECT_EQ(ChangesSince(before), std::vector<std::string>()) << args[2];
    }
}

TEST_F(CliTest, pardon_clearsTheWholeRecordAsTheMenuDoes)
{
    const auto before = ReadBytes(Savevars(0));
    const gm::SavevarsPlan plan = gm::PlanSavevars(0);

    // The dry run comes first, on the untouched file, so that its list of values can be counted
    // against what the real pardon then changes.
    const CliResult dry = Run({ "pardon", Game().string(), "0", "--dry-run", "--format", "json" });
    ASSERT_EQ(dry.Status, 0) << dry;
    EXPECT_EQ(ReadBytes(Savevars(0)), before);
    const auto report = nlohmann::json::parse(dry.Out);
    EXPECT_EQ(report["status"], "dry run");
    const auto& values = report["files"][0]["values"];
    EXPECT_EQ(values.back()["area"], "Crime");
    EXPECT_EQ(values.back()["oldText"], "Criminal Conspiracy");

    const CliResult r = Run({ "pardon", Game().string(), "0", "--quiet" });
    ASSERT_EQ(r.Status, 0) << r;
    EXPECT_EQ(r.Err, "");
    std::vector<unsigned char> expected = before;
    int written = 0;
    // A pardon raises negative reputations to 0 and leaves the others alone, and clears any
    // punishment. The two are separate values: a region at -20 that is also banished adds 2 to the
    // count.
    for (int k = 0; k < gm::kRegionCount; ++k) {
        if (plan.regions[static_cast<std::size_t>(k)] < 0) {
            gm::PutInt16(expected, gm::RegionOffset(k), 0);
            ++written;
        }
        if (plan.punishments[static_cast<std::size_t>(k)] != 0) {
            expected[gm::PunishmentOffset(k)] = 0;
            ++written;
        }
    }
    expected[gm::kCrimeOffset] = 0;
    EXPECT_EQ(ReadBytes(Savevars(0)), expected);
    // The extra one is the pending crime, which the loop over the regions does not count.
    EXPECT_EQ(static_cast<int>(values.size()), written + 1);

    // A second pardon finds nothing left to clear, and that is a success with exit status 0, not a
    // refusal.
    const CliResult again = Run({ "pardon", Game().string(), "0" });
    EXPECT_EQ(again.Status, 0) << again;
    EXPECT_NE(again.Err.find("nothing to write"), std::string::npos) << again;
}

TEST_F(CliTest, pardon_ofChosenRegionsLeavesTheOthers)
{
    const auto before = ReadBytes(Savevars(2));
    // --index and --region add up: both regions are pardoned, not just the one named last.
    const CliResult r = Run(
        { "pardon", Game().string(), "2", "--index", std::to_string(GR::kSentenced), "--region", "Dwynnen" });
    ASSERT_EQ(r.Status, 0) << r;
    std::vector<unsigned char> expected = before;
    const gm::SavevarsPlan plan = gm::PlanSavevars(2);
    for (const int k : { static_cast<int>(GR::kSentenced), 5 })
        if (plan.regions[static_cast<std::size_t>(k)] < 0)
            gm::PutInt16(expected, gm::RegionOffset(k), 0);
    expected[gm::PunishmentOffset(GR::kSentenced)] = 0;
    // The pending crime belongs to the whole record, so it is cleared even when the pardon is
    // limited to some regions.
    expected[gm::kCrimeOffset] = 0;
    EXPECT_EQ(ReadBytes(Savevars(2)), expected);
    // This shows that a punishment did exist outside the chosen regions and survived; the
    // comparison above would also pass if there had been none to keep.
    EXPECT_EQ(ReadBytes(Savevars(2))[gm::PunishmentOffset(GR::kBanished)], 1);
}

// --where chooses the regions as the find field does: only those below -50 are pardoned here,
// and terms that choose no region write nothing.
TEST_F(CliTest, pardon_ofTheRegionsTheTermsChoose)
{
    const auto before = ReadBytes(Savevars(2));
    const gm::SavevarsPlan plan = gm::PlanSavevars(2);
    const CliResult r = Run({ "pardon", Game().string(), "2", "--where", "rep<-50" });
    ASSERT_EQ(r.Status, 0) << r;
    std::vector<unsigned char> expected = before;
    int pardoned = 0;
    // The term is strict, so a region at exactly -50 is left alone. A chosen region loses its
    // punishment too; where there was none, writing 0 changes nothing.
    for (int k = 0; k < gm::kRegionCount; ++k)
        if (plan.regions[static_cast<std::size_t>(k)] < -50) {
            gm::PutInt16(expected, gm::RegionOffset(k), 0);
            expected[gm::PunishmentOffset(k)] = 0;
            ++pardoned;
        }
    expected[gm::kCrimeOffset] = 0;
    // Without a region below -50 in the plan, the comparison would test no more than the clearing
    // of the crime.
    ASSERT_GT(pardoned, 0);
    EXPECT_EQ(ReadBytes(Savevars(2)), expected);

    const auto now = ReadBytes(Savevars(2));
    // Reputations are 16-bit here, at most 32767, so no region can meet this term. Choosing
    // nothing is refused with status 1, unlike a pardon that finds its regions already clear.
    const CliResult none = Run({ "pardon", Game().string(), "2", "--where", "rep>99999" });
    EXPECT_EQ(none.Status, 1) << none;
    EXPECT_NE(none.Err.find("no region meets these terms"), std::string::npos) << none;
    EXPECT_EQ(ReadBytes(Savevars(2)), now);
}

// Each --region, --index and --crime takes one word, so the slot may follow them.
TEST_F(CliTest, theRecordsOptionsTakeOneWordEach)
{
    // If --index took more than one word it would swallow the "0" that is meant as the slot.
    const CliResult pardon = Run(
        { "pardon", Game().string(), "--index", std::to_string(GR::kBanished), "0", "--dry-run" });
    EXPECT_EQ(pardon.Status, 0) << pardon;
    EXPECT_NE(pardon.Err.find("punishment into " + Savevars(0).string() + ": banished -> none"), std::string::npos)
        << pardon;
    // The crime is matched whatever its letter case, and the message gives it back in its own
    // spelling: "murder" is reported as "Murder".
    const CliResult set = Run({ "set", Game().string(), "--crime", "murder", "1", "--dry-run" });
    EXPECT_EQ(set.Status, 0) << set;
    EXPECT_NE(set.Err.find("the pending crime into " + Savevars(1).string() + ": none -> Murder"), std::string::npos)
        << set;
}

TEST_F(CliTest, diff_listsThePunishmentsAndTheCrimeThatDiffer)
{
    const CliResult r = Run({ "diff", Game().string() + ":0", Game().string() + ":1", "--format", "json" });
    // Differences alone leave the exit status at 0, because --exit-code is not given.
    ASSERT_EQ(r.Status, 0) << r;
    const auto rows = nlohmann::json::parse(r.Out);
    int punishments = 0;
    bool crime = false;
    for (const auto& row : rows) {
        if (row["Area"] == "Punishment") {
            ++punishments;
            // A is the first save named and B the second; slot 1 holds no punishments and no
            // crime, so B is 0 in these rows.
            EXPECT_EQ(row["B"], 0);
        }
        if (row["Area"] == "Crime") {
            crime = true;
            EXPECT_EQ(row["A"], 7);
            EXPECT_EQ(row["B"], 0);
        }
    }
    // Slot 0 has three punished regions: one banished, one sentenced and one with both.
    EXPECT_EQ(punishments, 3);
    EXPECT_TRUE(crime);
}

class CliUnityRecord : public CliTest {
protected:
    // The data folder is made in the constructor, so it is there before a test's body runs its
    // first command.
    CliUnityRecord() { us::MakeUnityDataFolder(Data()); }
    std::filesystem::path Data() const { return Temp("Daggerfall Unity"); }
    std::filesystem::path File(int number) const { return us::SaveFolder(Data() / "Saves", number) / "SaveData.txt"; }
};

TEST_F(CliUnityRecord, pardonAndSetWriteTheDigitsAndTheCrimesName)
{
    // The plan is a model of the save: each edit made through the program is repeated on it, and
    // the text made from it must then equal the file byte for byte.
    us::SavePlan plan = us::PlanOf(0);
    const CliResult show = Run({ "show", Data().string(), "0", "--regions", "--format", "json" });
    ASSERT_EQ(show.Status, 0) << show;
    EXPECT_EQ(nlohmann::json::parse(show.Out)["crime"]["name"], "Criminal Conspiracy");

    const CliResult set = Run({ "set", Data().string(), "0", "--crime", "Murder", "--punishment", "40", "banished" });
    ASSERT_EQ(set.Status, 0) << set;
    plan.crime = 5;
    plan.punishment[40] = 1;
    EXPECT_EQ(ReadBytes(File(0)), us::SaveDataText(plan).bytes);

    const CliResult pardon = Run({ "pardon", Data().string(), "0", "--quiet" });
    ASSERT_EQ(pardon.Status, 0) << pardon;
    plan.crime = 0;
    for (int k = 0; k < us::kRegionCount; ++k) {
        plan.punishment[static_cast<std::size_t>(k)] = 0;
        // As in a classic save, a negative reputation becomes 0 and a positive one stays: max(0,
        // -30) is 0 and max(0, 12) is 12.
        plan.legalRep[static_cast<std::size_t>(k)] = std::max(0, plan.legalRep[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(ReadBytes(File(0)), us::SaveDataText(plan).bytes);
}

} // namespace
} // namespace kelvar::test
