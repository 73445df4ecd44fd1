// What a script may rely on from kelvar-cli: no slip of the keyboard writes a value; diff's
// "they differ" is a status of its own and names each side's record; every outcome of a JSON
// report is one object whose status the exit status follows; a name is escaped wherever it is
// printed and its printed form taken back; diff reads what apply reads; a refused slot prints no
// JSON document; and the small things a message must get right.
#include "CliFixture.h"
#include "UnitySaveMaker.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace kelvar::test {
namespace {

namespace us = kelvar::unitysave;
using nlohmann::json;

// Common ground for the tests below: it adds a folder of modern saves beside the classic game
// folder of CliTest, with helpers to write a save, name its files and spell it as a side of diff.
class CliContract : public CliTest {
protected:
    // The folder is made up front but left empty; a test that needs a save in it has to call Write
    // first.
    CliContract() { std::filesystem::create_directories(Saves()); }
    std::filesystem::path Saves() const { return Temp("Saves"); }
    std::filesystem::path File(int number, const char* name) const { return us::SaveFolder(Saves(), number) / name; }
    // The plan's number picks the save that is written, so changing it and calling Write again
    // makes a second save.
    void Write(const us::SavePlan& plan) const { us::WriteSave(Saves(), plan); }
    // Gives the FOLDER:SLOT form that diff takes, so At(1) ends in "Saves:1".
    std::string At(int number) const { return Saves().string() + ":" + std::to_string(number); }
    // "GAME" stands for the classic game folder, "SAVES" for the modern saves folder.
    std::vector<std::string> Args(const std::vector<std::string>& args) const
    {
        // Only whole words are replaced, since the folders are not known when the case tables are
        // built. Other words pass unchanged.
        std::vector<std::string> out;
        for (const std::string& a : args)
            out.push_back(a == "GAME" ? Game().string() : a == "SAVES" ? Saves().string() : a);
        return out;
    }
};

// ---- a name or index without its value --------------------------------------------------------

struct SlipCase {
    const char* name;
    std::vector<std::string> args;
    // Looked for anywhere in the error text, so a case may give just the part that names the lone
    // word.
    const char* says;
};

// GoogleTest finds this by argument type and prints the case's name in its reports instead of the
// bytes of the struct.
void PrintTo(const SlipCase& c, std::ostream* out) { *out << c.name; }

class CliSlip : public CliContract, public ::testing::WithParamInterface<SlipCase> {};

TEST_P(CliSlip, isBadUsage_namesTheWordLeftAlone_andWritesNothing)
{
    // Written for every case because some name SAVES, and before the snapshot so that it does not
    // count as a change.
    Write(us::PlanOf(1));
    const auto before = Snapshot();
    const CliResult r = Run(Args(GetParam().args));
    EXPECT_EQ(r.Status, 2) << r;
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find(GetParam().says), std::string::npos) << r;
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());

    // The same slip asked for a JSON report answers on standard output, as bad usage.
    std::vector<std::string> args = Args(GetParam().args);
    // The report option goes at the end, right after the word without a value. In "--record 4
    // --format json" the 4 must stay alone, as an option cannot serve as its value.
    args.insert(args.end(), { "--format", "json" });
    const CliResult j = Run(args);
    EXPECT_EQ(j.Status, 2) << j;
    // Parsing the whole output also proves that nothing but the one report was printed there.
    const json report = json::parse(j.Out);
    EXPECT_EQ(report["status"], "bad usage");
    EXPECT_EQ(report["reason"], "bad-usage");
    EXPECT_EQ(report["files"], json::array());
    // Still measured against the first snapshot, so it covers both runs.
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
}

// Values are taken in pairs: in "Dwynnen 20 Devilrock" the first two words pair up and Devilrock
// is left over. A pair may not reach across the next option either: in "--index 5 20 7 --index 9
// 9" the 7 must not take the 9. Good pairs before the slip do not save the command.
INSTANTIATE_TEST_SUITE_P(Set, CliSlip,
    ::testing::Values(SlipCase { "regionWithoutValue", { "set", "GAME", "2", "--region", "Dwynnen", "20", "Devilrock" },
                          "set: --region \"Devilrock\" has no value" },
        SlipCase { "indexWithoutValueBeforeAnother",
            { "set", "GAME", "2", "--index", "5", "20", "7", "--index", "9", "9" }, "set: --index \"7\" has no value" },
        SlipCase { "factionAlone", { "set", "GAME", "2", "--faction", "Ashen Hand" },
            "--faction \"Ashen Hand\" has no value" },
        SlipCase { "recordAfterGoodPairs",
            { "set", "GAME", "2", "--record", "3", "1", "--region", "Dwynnen", "2", "--record", "4" },
            "--record \"4\" has no value" },
        SlipCase { "emptyValue", { "set", "GAME", "2", "--region", "Dwynnen", "" },
            "--region \"Dwynnen\" is given an empty VALUE" },
        SlipCase {
            "blankValue", { "set", "SAVES", "1", "--record", "3", " " }, "--record \"3\" is given an empty VALUE" },
        SlipCase { "unknownOption", { "set", "GAME", "2", "--regio", "Dwynnen", "20" }, "--regio" },
        SlipCase { "termsWithoutValue", { "set", "GAME", "2", "--regions", "--where", "rep<0" },
            "set: --where \"rep<0\" has no value" },
        SlipCase { "termsWithEmptyValue", { "set", "GAME", "2", "--regions", "--where", "rep<0", "" },
            "--where \"rep<0\" is given an empty VALUE" },
        SlipCase { "guildWithoutRank", { "set", "GAME", "2", "--guild", "Clan of Penhollow" },
            "set: --guild \"Clan of Penhollow\" has no value: each --guild takes a NAME and its RANK" },
        SlipCase { "guildWithoutRankBeforeARegion",
            { "set", "GAME", "2", "--guild", "Clan of Penhollow", "4", "Keepers of Carrowind", "--region", "Dwynnen",
                "2" },
            "--guild \"Keepers of Carrowind\" has no value" },
        SlipCase { "guildWithEmptyRank", { "set", "GAME", "2", "--guild", "Clan of Penhollow", "" },
            "--guild \"Clan of Penhollow\" is given an empty VALUE" }),
    [](const auto& info) { return std::string(info.param.name); });

// A lone "-" is still 0 as the edit box reads it, and an empty CSV cell too.
TEST_F(CliContract, aLoneMinusAndAnEmptyCsvCell_areStillZero)
{
    // Slot 2 starts with 1 for Dwynnen, so finding 0 afterwards shows that the lone minus was
    // written as a value.
    const CliResult set = Run({ "set", Game().string(), "2", "--region", "Dwynnen", "-" });
    ASSERT_EQ(set.Status, 0) << set;
    EXPECT_EQ(gm::GetInt16(ReadBytes(Savevars(2)), gm::RegionOffset(5)), 0);
    // The row for region 6 ends right after its comma, which makes the Reputation cell empty
    // rather than missing.
    WriteText(Temp("values.csv"), "Index,Reputation\n6,\n");
    const CliResult apply = Run({ "apply", Game().string(), "2", Temp("values.csv").string() });
    ASSERT_EQ(apply.Status, 0) << apply;
    EXPECT_EQ(gm::GetInt16(ReadBytes(Savevars(2)), gm::RegionOffset(6)), 0);
}

// ---- diff --exit-code and each side's record --------------------------------------------------

TEST_F(CliContract, diffExitCode_theSidesDifferIsAStatusNoFailureShares)
{
    // Status 4 appears in one row alone: sides that differ, with the flag given. Without the flag
    // the same two sides end in 0, and the failures keep 1, 2 and 3 with the flag set.
    const struct {
        const char* what;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        { "alike", { "diff", "G:2", "G:2", "--exit-code" }, 0 },
        { "differ", { "diff", "G:1", "G:2", "--exit-code" }, 4 },
        { "differWithoutTheFlag", { "diff", "G:1", "G:2" }, 0 },
        { "noSuchSlot", { "diff", "G:2", "G:9", "--exit-code" }, 1 },
        { "noSuchFile", { "diff", "G:2", "/nonexistent/SAVEVARS.DAT", "--exit-code" }, 3 },
        { "oneSide", { "diff", "G:2", "--exit-code" }, 2 },
    };
    for (const auto& c : cases) {
        std::vector<std::string> args;
        // "G:2" becomes the game folder followed by ":2", because substr(1) keeps the colon. The
        // /nonexistent path is left as it is.
        for (const std::string& a : c.args)
            args.push_back(a.starts_with("G:") ? Game().string() + a.substr(1) : a);
        const CliResult r = Run(args);
        EXPECT_EQ(r.Status, c.status) << c.what << "\n" << r;
    }
}

// Two saves listing their factions in opposite orders: the row gives B's record too, and that
// record names the same faction in B, so set --record edits the faction the row is about.
TEST_F(CliContract, diff_printsBothSidesRecordNumbers_andBsNamesTheSameFactionInB)
{
    // One plan is written twice, the second time reversed, so record k of save 1 is record last -
    // k of save 2.
    us::SavePlan plan = us::PlanOf(1);
    Write(plan);
    plan.number = 2;
    std::reverse(plan.factions.begin(), plan.factions.end());
    // Picks 7, or 8 if the value is 7 already, so that the two saves are sure to differ in this
    // one faction.
    plan.factions[1].rep = plan.factions[1].rep == 7 ? 8 : 7; // record 1 of B is record 12 of A
    Write(plan);
    const int last = us::Landmarks::kFactionCount - 1;

    const CliResult r = Run({ "diff", At(1), At(2), "--format", "json" });
    ASSERT_EQ(r.Status, 0) << r;
    std::vector<json> factions;
    // Just the faction rows are kept, as this test is about how factions are paired.
    for (const json& row : json::parse(r.Out))
        if (row["Area"] == "Faction")
            factions.push_back(row);
    // A single row means that factions were matched by who they are. Matching by position would
    // have compared different factions all along the reversed list.
    ASSERT_EQ(factions.size(), 1u) << r;
    // With 14 factions last is 13, so the changed one is record 12 in A and record 1 in B.
    EXPECT_EQ(factions[0]["Number"], last - 1);
    EXPECT_EQ(factions[0]["Number B"], 1);
    for (const char* format : { "csv", "table" }) {
        const CliResult t = Run({ "diff", At(1), At(2), "--format", format });
        EXPECT_NE(t.Out.find("Number B"), std::string::npos) << t;
    }

    // The row is used as a script would use it: Number B picks the record in save 2 and A gives
    // the value. Taking Number instead would edit record 12 of save 2, another faction.
    const CliResult set = Run({ "set", Saves().string(), "2", "--record", factions[0]["Number B"].dump(),
        std::to_string(factions[0]["A"].get<int>()) });
    ASSERT_EQ(set.Status, 0) << set;
    // Status 0 with the flag shows that the edit hit the right faction, and that a different order
    // alone is not a difference.
    const CliResult again = Run({ "diff", At(1), At(2), "--exit-code" });
    EXPECT_EQ(again.Status, 0) << again;
}

// ---- the JSON report of set and apply ---------------------------------------------------------

struct ReportCase {
    const char* name;
    std::vector<std::string> args; // the JSON report is asked for by the test
    int status;
    const char* statusText;
    // A null pointer here means that the report's reason must be JSON null, as it is for the
    // outcomes that end in 0.
    const char* reason;
    // Has a default so that cases without an input file can leave it out.
    std::string file = {}; // written to FILE
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class CliJsonReport : public CliContract, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(CliJsonReport, isOneObject_whoseStatusTheExitStatusFollows)
{
    const ReportCase& c = GetParam();
    Write(us::PlanOf(1));
    // Written for every case, and simply empty where no file is used.
    WriteText(Temp("input.csv"), c.file);
    std::vector<std::string> args;
    // Args has already put in the folders; this pass fills in the input file's path.
    for (const std::string& a : Args(c.args))
        args.push_back(a == "FILE" ? Temp("input.csv").string() : a);
    args.insert(args.end(), { "--format", "json" });

    const CliResult r = Run(args);

    EXPECT_EQ(r.Status, c.status) << r;
    // parse throws on any text after the object, so this checks that the report is a single
    // document.
    const json report = json::parse(r.Out);
    EXPECT_EQ(report["status"], c.statusText) << r;
    if (c.reason)
        EXPECT_EQ(report["reason"], c.reason) << r;
    else
        EXPECT_TRUE(report["reason"].is_null()) << r;
    // A message is there exactly when the exit status is not 0.
    EXPECT_EQ(report["message"].is_null(), c.status == 0) << r;
    EXPECT_TRUE(report["files"].is_array()) << r;
    EXPECT_TRUE(report["dryRun"].is_boolean()) << r;
}

// The table ties exit status to report: 0 goes with saved, nothing to write and dry run, 1 with
// refused, 2 with bad usage and 3 with failed. nothingToWrite relies on Dwynnen being 1 in slot 2
// already, and twinName on two factions sharing that name. In applyNotCsv the quote before Dwynnen
// is never closed.
INSTANTIATE_TEST_SUITE_P(Outcomes, CliJsonReport,
    ::testing::Values(ReportCase { "saved", { "set", "GAME", "2", "--region", "Dwynnen", "9" }, 0, "saved", nullptr },
        ReportCase {
            "nothingToWrite", { "set", "GAME", "2", "--region", "Dwynnen", "1" }, 0, "nothing to write", nullptr },
        ReportCase { "dryRun", { "set", "GAME", "2", "--region", "Dwynnen", "9", "--dry-run" }, 0, "dry run", nullptr },
        ReportCase {
            "unknownRegion", { "set", "GAME", "2", "--region", "Atlantis", "9" }, 1, "refused", "no-such-row" },
        ReportCase { "twinName", { "set", "GAME", "2", "--faction", "Order of the Silver Eel", "5" }, 1, "refused",
            "ambiguous-name" },
        ReportCase { "outOfRange", { "set", "SAVES", "1", "--record", "3", "101" }, 1, "refused", "not-a-value" },
        ReportCase { "noSuchSlot", { "set", "GAME", "9", "--record", "3", "1" }, 1, "refused", "no-such-slot" },
        ReportCase { "noSuchFolder", { "set", "/nonexistent/dagger", "2", "--record", "3", "1" }, 1, "refused",
            "no-such-folder" },
        ReportCase { "applyNotCsv", { "apply", "GAME", "2", "FILE" }, 1, "refused", "not-show-form",
            "Region,Reputation\n\"Dwynnen,5\n" },
        ReportCase { "applyRepeatedColumn", { "apply", "GAME", "2", "FILE" }, 1, "refused", "repeated-member",
            "Index,Reputation,Reputation\n5,1,2\n" },
        ReportCase {
            "applyMissingFile", { "apply", "GAME", "2", "/nonexistent/values.csv" }, 3, "failed", "input-unreadable" },
        ReportCase { "noValue", { "set", "GAME", "2", "--region", "Dwynnen" }, 2, "bad usage", "bad-usage" }),
    [](const auto& info) { return std::string(info.param.name); });

// A slot that does not load whole: the load's problem is the reason.
TEST_F(CliContract, jsonReport_ofASlotThatDoesNotLoad_givesTheLoadsProblemAsTheReason)
{
    gm::GameFolderOptions options;
    // Slot 1 gets a file cut in its factions and slot 3 no file at all, so the two loads fail for
    // different reasons.
    auto bytes = gm::MakeSavevars(1);
    bytes.resize(20000);
    options.slotFiles[1].savevars = bytes;
    options.slotFiles[3].writeSavevars = false;
    MakeGame(options);
    const CliResult shortFile = Run({ "set", Game().string(), "1", "--record", "3", "1", "--format", "json" });
    // A damaged file is a failure with 3, while the missing file below is a refusal with 1. The
    // reason tells a script which it was.
    EXPECT_EQ(shortFile.Status, 3) << shortFile;
    EXPECT_EQ(json::parse(shortFile.Out)["reason"], "short-factions") << shortFile;
    EXPECT_EQ(json::parse(shortFile.Out)["status"], "failed") << shortFile;
    const CliResult noFile = Run({ "set", Game().string(), "3", "--record", "3", "1", "--format", "json" });
    EXPECT_EQ(noFile.Status, 1) << noFile;
    EXPECT_EQ(json::parse(noFile.Out)["reason"], "no-file") << noFile;
}

// The save is done: an output that cannot take its report does not turn it into a failure.
TEST_F(CliContract, aReportThatCannotBeWritten_afterTheSave_exitsZero)
{
    // On Linux, writes to /dev/full fail with "no space left", so the save can succeed while its
    // report cannot be delivered.
    const CliResult r = RunWritingTo(
        "/dev/full", { "set", Game().string(), "2", "--region", "Dwynnen", "9", "--format", "json" });
    EXPECT_EQ(r.Status, 0) << r;
    EXPECT_NE(
        r.Err.find("the output could not be written: No space left on device; the command was done"), std::string::npos)
        << r;
    // The file is checked as well, since status 0 would be wrong if the value had not been saved.
    EXPECT_EQ(gm::GetInt16(ReadBytes(Savevars(2)), gm::RegionOffset(5)), 9);
}

// ---- control characters wherever a name is printed --------------------------------------------

class CliHiddenCharacters : public CliContract {
protected:
    // The base constructor has made the saves folder by the time this body runs, so the save can
    // be written at once. Its first two factions get the awkward names.
    CliHiddenCharacters()
    {
        us::SavePlan plan = us::PlanOf(0);
        plan.factions[0].name = kEscName;
        plan.factions[1].name = kReversedName;
        Write(plan);
    }
    // Holds an escape character and a line break, either of which could upset a terminal or split
    // a message.
    static constexpr const char* kEscName = "Red\x1b[31mHand\nline two";
    // The literal is split because the "e" of "evol" is a hex digit and would be read as part of
    // the \xAE escape. The bytes are U+202E, which reverses the text after it, and U+0085, a line
    // break.
    static constexpr const char* kReversedName = "Order \xE2\x80\xAE"
                                                 "evol\xC2\x85";
};

TEST_F(CliHiddenCharacters, areEscapedInTablesAndMessages_andTheirPrintedFormIsTakenBack)
{
    const CliResult table = Run({ "show", Saves().string(), "0", "--factions" });
    ASSERT_EQ(table.Status, 0) << table;
    // The doubled backslashes stand for single ones in the output: the table shows the characters
    // \x1b and \n as plain text.
    EXPECT_NE(table.Out.find("Red\\x1b[31mHand\\nline two"), std::string::npos) << table;
    EXPECT_NE(table.Out.find("Order \\u202eevol\\u0085"), std::string::npos) << table;
    // The escaped form must replace the raw characters, not stand beside them.
    EXPECT_EQ(table.Out.find("\xE2\x80\xAE"), std::string::npos);
    EXPECT_EQ(table.Out.find("\xC2\x85"), std::string::npos);
    EXPECT_EQ(table.Out.find('\x1b'), std::string::npos);

    // A message naming the faction: one line, no raw ESC, no reversing mark.
    const CliResult refused = Run(
        { "set", Saves().string(), "0", "--record", "0", "101", "--record", "1", "0", "--record", "0", "100" });
    EXPECT_EQ(refused.Status, 1) << refused;
    EXPECT_EQ(refused.Err.find('\x1b'), std::string::npos) << refused;
    // The faction's name holds a line break, so a raw copy of it would make the count more than
    // one.
    EXPECT_EQ(std::count(refused.Err.begin(), refused.Err.end(), '\n'), 1) << refused;

    // The names are typed just as the table prints them, backslashes and all, and must find the
    // same two factions.
    const CliResult dry = Run({ "set", Saves().string(), "0", "--faction", "Red\\x1b[31mHand\\nline two", "5",
        "--faction", "Order \\u202eevol\\u0085", "6", "--dry-run" });
    ASSERT_EQ(dry.Status, 0) << dry;
    EXPECT_NE(dry.Err.find("would write record 0 (Red\\x1b[31mHand\\nline two)"), std::string::npos) << dry;
    EXPECT_NE(dry.Err.find("would write record 1 (Order \\u202eevol\\u0085)"), std::string::npos) << dry;
    EXPECT_EQ(dry.Err.find('\x1b'), std::string::npos) << dry;
    EXPECT_EQ(dry.Err.find("\xE2\x80\xAE"), std::string::npos) << dry;
    // Three lines in all; an unescaped line break in the first name would add a fourth.
    EXPECT_EQ(std::count(dry.Err.begin(), dry.Err.end(), '\n'), 3) << dry;

    // The name as the save has it names the faction too.
    const CliResult raw = Run({ "set", Saves().string(), "0", "--faction", kReversedName, "6", "--dry-run" });
    EXPECT_EQ(raw.Status, 0) << raw;

    // CSV from show, applied back: nothing to write.
    const CliResult csv = Run({ "show", Saves().string(), "0", "--factions", "--format", "csv" });
    ASSERT_EQ(csv.Status, 0) << csv;
    // The CSV is fed back untouched. If escaping the names on the way out kept apply from finding
    // the factions again, this round trip would fail.
    WriteText(Temp("factions.csv"), csv.Out);
    const CliResult back = Run({ "apply", Saves().string(), "0", Temp("factions.csv").string() });
    EXPECT_EQ(back.Status, 0) << back;
    EXPECT_NE(back.Err.find("nothing to write"), std::string::npos) << back;
}

// ---- diff reads what apply reads --------------------------------------------------------------

TEST_F(CliContract, diff_readsAFifoAndAPipe_andSaysWhyAFolderIsNoSide)
{
    const auto fifo = Temp("slot2.fifo");
    // A fifo has no size to ask for and cannot be read twice, so diff has to take it in as one
    // stream.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int in = ::open("/dev/null", O_RDONLY);
    // The program must be started before the write end is opened, because that open waits for a
    // reader. The other way round, the test would hang.
    const pid_t pid = Start({ "diff", fifo.string(), Game().string() + ":2", "--exit-code" }, in);
    ::close(in);
    // Returns once diff has opened the fifo for reading. The descriptor must be closed again
    // before Finish: the reader sees the end of the file only then, and Finish would otherwise
    // wait for a program that is itself waiting.
    const int out = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(out, 0);
    const auto bytes = ReadBytes(Savevars(2));
    EXPECT_EQ(::write(out, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(out);
    const CliResult fromFifo = Finish(pid);
    EXPECT_EQ(fromFifo.Status, 0) << fromFifo;

    // Built from a range, so the zero bytes of the save are kept; a C string would stop at the
    // first one.
    const std::string text(bytes.begin(), bytes.end());
    // Slot 2 comes in through the pipe and is compared with slot 1, which differs, so rows must
    // follow the captions.
    const CliResult piped = RunFeeding(
        { "diff", "/dev/stdin", Game().string() + ":1", "--format", "csv" }, text, [] {});
    EXPECT_EQ(piped.Status, 0) << piped;
    EXPECT_GT(Lines(piped.Out).size(), 2u) << piped;

    // Without ":SLOT" the word is taken as a file's path, and the message has to say that it is a
    // folder.
    const CliResult folder = Run({ "diff", Game().string(), Game().string() + ":2" });
    EXPECT_EQ(folder.Status, 3) << folder;
    EXPECT_NE(folder.Err.find(Game().string() + ": it is a folder, not a file"), std::string::npos) << folder;
}

// A modern save's SaveData.txt or FactionData.txt, or a backup of one, is told by its content and
// compared with the save's list it holds; the other list is left out, not taken for empty.
TEST_F(CliContract, diff_ofAModernSavesFile_comparesTheListItHolds)
{
    us::SavePlan plan = us::PlanOf(1);
    Write(plan);
    const auto oldFactions = Temp("FactionData.backup");
    const auto oldRegions = Temp("SaveData.backup");
    // Both copies are taken before the set below, so they hold the old values.
    WriteBytes(oldFactions, ReadBytes(File(1, "FactionData.txt")));
    WriteBytes(oldRegions, ReadBytes(File(1, "SaveData.txt")));
    // One command changes a value in each of the save's two files: a faction's in FactionData.txt
    // and a region's in SaveData.txt.
    const CliResult set = Run({ "set", Saves().string(), "1", "--record", "3", "42", "--index", "5", "-9" });
    ASSERT_EQ(set.Status, 0) << set;

    const CliResult factions = Run({ "diff", oldFactions.string(), At(1), "--format", "json" });
    ASSERT_EQ(factions.Status, 0) << factions;
    const json f = json::parse(factions.Out);
    // The region changed too, but the faction file says nothing of regions. One row shows that its
    // missing list was left out and not compared as empty.
    ASSERT_EQ(f.size(), 1u) << factions;
    EXPECT_EQ(f[0]["Area"], "Faction");
    EXPECT_EQ(f[0]["Number"], 3);
    EXPECT_EQ(f[0]["B"], 42);

    const CliResult regions = Run({ "diff", At(1), oldRegions.string(), "--format", "json" });
    ASSERT_EQ(regions.Status, 0) << regions;
    const json g = json::parse(regions.Out);
    ASSERT_EQ(g.size(), 1u) << regions;
    EXPECT_EQ(g[0]["Area"], "Region");
    // The save is side A this time, so the new -9 stands under A.
    EXPECT_EQ(g[0]["A"], -9);

    // One file holds regions and the other factions, which leaves nothing to compare. That is
    // refused, as an empty result would read as "alike".
    const CliResult neither = Run({ "diff", oldRegions.string(), oldFactions.string() });
    EXPECT_EQ(neither.Status, 1) << neither;
    EXPECT_NE(neither.Err.find("hold no list in common"), std::string::npos) << neither;
}

// ---- a refused slot prints no JSON document ---------------------------------------------------

TEST_F(CliContract, showJson_ofASlotThatDoesNotLoadWhole_printsNoDocument)
{
    us::SavePlan plan = us::PlanOf(1);
    Write(plan);
    // The text breaks off inside the array, so the factions cannot be read while the regions in
    // SaveData.txt still can.
    WriteText(File(1, "FactionData.txt"), "{\"factionDict\": [");
    const CliResult damaged = Run({ "show", Saves().string(), "1", "--format", "json" });
    EXPECT_EQ(damaged.Status, 3) << damaged;
    // The readable regions must not be printed either: a script would take a document without the
    // factions for the whole save.
    EXPECT_EQ(damaged.Out, "");
    EXPECT_NE(damaged.Err.find("FactionData.txt"), std::string::npos) << damaged;

    // Now the region file is spoiled as well, and asking for the regions alone must fail in the
    // same way.
    WriteText(File(1, "SaveData.txt"), "not a save");
    const CliResult noRegions = Run({ "show", Saves().string(), "1", "--regions", "--format", "json" });
    EXPECT_EQ(noRegions.Status, 3) << noRegions;
    EXPECT_EQ(noRegions.Out, "");
}

// ---- the small things -------------------------------------------------------------------------

TEST_F(CliContract, nothingToWrite_namesTheFileTheValuesLieIn)
{
    const us::SavePlan plan = us::PlanOf(1);
    Write(plan);
    // The value comes from the plan the save was written from, so the record holds it already.
    const CliResult r = Run({ "set", Saves().string(), "1", "--record", "3", std::to_string(plan.factions[3].rep) });
    EXPECT_EQ(r.Status, 0) << r;
    EXPECT_NE(r.Err.find("nothing to write: " + File(1, "FactionData.txt").string() + " holds these values already"),
        std::string::npos)
        << r;
    // One value lies in each file, so both are named, with "hold" in place of "holds".
    // SaveData.txt comes first although the record was given first.
    const CliResult both = Run({ "set", Saves().string(), "1", "--record", "3", std::to_string(plan.factions[3].rep),
        "--index", "5", std::to_string(plan.legalRep[5]) });
    EXPECT_NE(both.Err.find(File(1, "SaveData.txt").string() + " and " + File(1, "FactionData.txt").string()
                  + " hold these values already"),
        std::string::npos)
        << both;
}

TEST_F(CliContract, aRecordOfASaveWithoutFactions_saysThereAreNone)
{
    Write(us::PlanOf(1));
    // The save still loads without this file, as one with no factions, so the refusal is about the
    // record and ends in 1.
    std::filesystem::remove(File(1, "FactionData.txt"));
    const CliResult r = Run({ "set", Saves().string(), "1", "--record", "0", "5" });
    EXPECT_EQ(r.Status, 1) << r;
    EXPECT_NE(r.Err.find("no faction record has the number 0 (the save holds no factions)"), std::string::npos) << r;
    // With no factions the highest record number would work out as 0 - 1, and a message offering
    // the range up to it would print -1.
    EXPECT_EQ(r.Err.find("-1"), std::string::npos) << r;
}

// Record numbers count from 0 in messages as in show and set.
TEST_F(CliContract, aDamagedFactionIsNamedByItsRecordNumber)
{
    us::SavePlan plan = us::PlanOf(1);
    Write(plan);
    std::string text = ReadText(File(1, "FactionData.txt"));
    // The offset comes from laying out the same plan again, so it fits the file just as long as
    // the text read here is unchanged since Write.
    const std::size_t rep = us::FactionDataText(plan).offsets[1];
    // Searching backwards from record 1's offset finds the key that belongs to this record and not
    // one of a later record.
    const std::size_t key = text.rfind("\"rep\"", rep);
    ASSERT_NE(key, std::string::npos);
    // "rep" with its quotes is five characters and so is its replacement, which leaves the JSON
    // well formed and the record merely without its value.
    text.replace(key, 5, "\"xyz\""); // record 1 loses its rep
    WriteText(File(1, "FactionData.txt"), text);
    const CliResult r = Run({ "show", Saves().string(), "1", "--factions" });
    EXPECT_EQ(r.Status, 3) << r;
    // The second faction of the file must be called record 1, the number that set --record takes.
    EXPECT_NE(r.Err.find("record 1 (Key " + std::to_string(plan.factions[1].key) + ") has no rep"), std::string::npos)
        << r;
}

TEST_F(CliContract, applyJson_ofARowNamingAMemberTwice_isRefusedNamingTheRow)
{
    // The first row is good and the second names Reputation twice, so the message must point to
    // regions[1], counted from 0.
    WriteText(Temp("twice.json"),
        R"({"regions": [{"Index": 4, "Reputation": 1}, {"Index": 5, "Reputation": 1, "Reputation": 2}]})");
    // Taken after the input file is written, so that file cannot show up as a change.
    const auto before = Snapshot();
    const CliResult r = Run({ "apply", Game().string(), "2", Temp("twice.json").string() });
    EXPECT_EQ(r.Status, 1) << r;
    EXPECT_NE(r.Err.find("twice.json, regions[1]: \"Reputation\" is given twice"), std::string::npos) << r;
    // The good first row must not be written either: one bad row refuses the whole file.
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
}

} // namespace
} // namespace kelvar::test
