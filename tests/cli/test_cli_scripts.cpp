// kelvar-cli as scripts drive it: show's own output applied back to a save that holds a value the
// game would clamp; diff pairing factions by id, whatever their order or side; numbers beyond any
// value; a zero written "-0"; inputs that are pipes, folders, huge or missing, and an output that
// cannot be written; Kelvar.ini and control characters; and a modern save without faction data.
#include "CliFixture.h"
#include "UnitySaveMaker.h"
#include "support/SameBytes.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <functional>
#include <thread>

namespace kelvar::test {
namespace {

namespace us = kelvar::unitysave;
using nlohmann::json;

// These tests work on modern saves written straight into a folder named Saves. Each test writes
// the plans it needs, and the classic game folder of CliTest stays at hand for comparisons between
// the two kinds.
class CliScripts : public CliTest {
protected:
    CliScripts() { std::filesystem::create_directories(Saves()); }
    std::filesystem::path Saves() const { return Temp("Saves"); }
    std::filesystem::path File(int number, const char* name) const { return us::SaveFolder(Saves(), number) / name; }
    // The plan's own number decides the save's folder, so a test adds a second save by changing
    // plan.number and writing the plan again.
    void Write(const us::SavePlan& plan) const { us::WriteSave(Saves(), plan); }
    // diff takes a save as FOLDER:SLOT in one word, unlike the other commands, which take the
    // folder and the slot as two.
    std::string At(int number) const { return Saves().string() + ":" + std::to_string(number); }
};

// The bytes are taken one for one, zero bytes included, so an offset into the bytes is also an
// offset into the string.
std::string Text(const std::vector<unsigned char>& bytes) { return { bytes.begin(), bytes.end() }; }

// ---- an unchanged value is never refused ------------------------------------------------------

TEST_F(CliScripts, applyOfShowsOutput_toASaveHoldingAValueBeyondTheGamesLimits_writesNothing)
{
    Write(us::PlanOf(0)); // region 4 holds -150
    // The test has a point only while the plan holds a value outside -100 to 100, so that is
    // checked before anything else.
    ASSERT_EQ(us::PlanOf(0).legalRep[us::RegionLandmarks::kOutside], -150);
    for (const char* format : { "csv", "json" }) {
        SCOPED_TRACE(format);
        const CliResult shown = Run({ "show", Saves().string(), "0", "--regions", "--format", format });
        ASSERT_EQ(shown.Status, 0) << shown;
        const auto file = Temp(std::string("regions.") + format);
        WriteText(file, shown.Out);
        // The snapshot is taken after the input file is written; otherwise that file would itself
        // be listed as a change.
        const auto before = Snapshot();
        const CliResult r = Run({ "apply", Saves().string(), "0", file.string() });
        EXPECT_EQ(r.Status, 0) << r;
        EXPECT_NE(r.Err.find("nothing to write"), std::string::npos) << r;
        EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
    }
    // A value that does change is held to the limits, even on that row.
    const CliResult beyond = Run({ "set", Saves().string(), "0", "--index", "4", "-151" });
    EXPECT_EQ(beyond.Status, 1) << beyond;
    EXPECT_NE(beyond.Err.find("\"-151\" is not a number between -100 and 100"), std::string::npos) << beyond;
}

// ---- diff pairs factions by id ----------------------------------------------------------------

TEST_F(CliScripts, diff_ofTwoSavesAlikeButForTheOrderOfTheirFactions_findsNoDifference)
{
    us::SavePlan plan = us::PlanOf(1);
    Write(plan);
    plan.number = 2;
    // Reversing the list moves the factions to other record numbers while their ids and values
    // stay the same. Pairing by position would report differences, and so would treating a changed
    // record number as one.
    std::reverse(plan.factions.begin(), plan.factions.end());
    Write(plan);
    // With --exit-code, status 0 means that no difference was found; the next test shows 4 when
    // there is one.
    const CliResult r = Run({ "diff", At(1), At(2), "--format", "json", "--exit-code" });
    EXPECT_EQ(r.Status, 0) << r;
    EXPECT_EQ(r.Out, "[]\n");
}

TEST_F(CliScripts, diff_ofAFactionOnlyOneSideHolds_isARowWithTheOtherSideEmpty)
{
    us::SavePlan plan = us::PlanOf(1);
    Write(plan);
    // This has to be a copy: erasing the first element below shifts the others down, and a
    // reference would then show a different faction.
    const us::Faction dropped = plan.factions[0];
    plan.number = 2;
    // The later factions now stand one record lower than in save 1, so only pairing by id can give
    // a single row.
    plan.factions.erase(plan.factions.begin());
    Write(plan);

    const CliResult r = Run({ "diff", At(1), At(2), "--format", "json", "--exit-code" });
    EXPECT_EQ(r.Status, 4) << r;
    // Comparing parsed documents ignores spacing and the order of keys but still demands exactly
    // one row. The name goes through dump() so that quotes or backslashes in it are escaped.
    EXPECT_EQ(json::parse(r.Out),
        json::parse(R"([{"Area": "Faction", "Number": 0, "Id": )" + std::to_string(dropped.key) + R"(, "Name": )"
            + json(dropped.name).dump() + R"(, "A": )" + std::to_string(dropped.rep)
            + R"(, "B": null, "Number B": null}])"))
        << r;
    // Swapped, the missing side is A: its cell is empty between the two commas, B holds the value,
    // and the last cell is the record number on B's side.
    const CliResult reversed = Run({ "diff", At(2), At(1), "--format", "csv" });
    EXPECT_EQ(Lines(reversed.Out).at(1),
        "Faction,0," + std::to_string(dropped.key) + "," + dropped.name + ",," + std::to_string(dropped.rep) + ",0")
        << reversed;
}

// A modern save listing three of a classic slot's factions, in another order: only the one whose
// value differs pairs into a row with both values; none of the three is missing from either side.
TEST_F(CliScripts, diff_ofAClassicSlotAgainstAModernSave_pairsTheSameFactions)
{
    const gm::SavevarsPlan classic = gm::PlanSavevars(2);
    us::SavePlan plan = us::PlanOf(0);
    plan.factions.clear();
    // The order 142, 0, 143 puts the three factions at records 0, 1 and 2 of the modern save, so
    // none keeps the record number it has in the classic slot.
    for (const int record : { 142, 0, 143 }) {
        us::Faction f = us::PlanOf(0).factions[0];
        const auto& c = classic.factions[static_cast<std::size_t>(record)];
        f.key = f.id = c.id;
        // Classic names are Windows-1252 bytes and a modern save holds UTF-8, so the name is
        // converted to stay the same name on both sides.
        f.name = gm::Cp1252ToUtf8(c.name);
        // Record 0 is given 7 and the other two keep the classic value, so a correct pairing
        // leaves one row with both sides filled.
        f.rep = record == 0 ? 7 : c.reputation;
        plan.factions.push_back(f);
    }
    Write(plan);

    const CliResult r = Run({ "diff", Game().string() + ":2", At(0), "--format", "json" });
    ASSERT_EQ(r.Status, 0) << r;
    std::vector<json> both;
    for (const json& row : json::parse(r.Out)) {
        // The regions of the two saves may differ as well, and such rows say nothing about the
        // pairing of factions.
        if (row["Area"] != "Faction")
            continue;
        EXPECT_FALSE(row["A"].is_null()) << row; // the modern save holds nothing the slot lacks
        // The classic slot's other factions are missing from the modern save and rightly appear
        // with B null, so they are not collected.
        if (!row["B"].is_null())
            both.push_back(row);
    }
    ASSERT_EQ(both.size(), 1u) << r;
    EXPECT_EQ(both[0]["Id"], classic.factions[0].id);
    EXPECT_EQ(both[0]["A"], classic.factions[0].reputation);
    EXPECT_EQ(both[0]["B"], 7);
}

// ---- numbers beyond any value -----------------------------------------------------------------

struct HugeNumber {
    // The file is the JSON text given to apply, and says is what must follow the file's path in
    // the message, beginning with the list and the row.
    const char* name;
    std::string file;
    const char* says;
};

void PrintTo(const HugeNumber& c, std::ostream* out) { *out << c.name; }

class CliHugeNumber : public CliScripts, public ::testing::WithParamInterface<HugeNumber> {};

TEST_P(CliHugeNumber, isRefusedNamingTheFileAndRow)
{
    Write(us::PlanOf(0));
    const auto file = Temp("values.json");
    WriteText(file, GetParam().file);
    const auto before = Snapshot();
    const CliResult r = Run({ "apply", Saves().string(), "0", file.string() });
    EXPECT_EQ(r.Status, 1) << r;
    EXPECT_NE(r.Err.find(file.string() + ", " + GetParam().says), std::string::npos) << r;
    // Nothing may be written even when an earlier row is good: in the first case record 1 could
    // take its 5, but the bad second row stops the whole apply.
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
}

// These numbers lie beyond the range of a double, which ends near 1.8e308, so the message has to
// quote the text of the file, as in "-1E+999", and not a converted value. Rows count from 0:
// factions[1] is the second entry.
INSTANTIATE_TEST_SUITE_P(Apply, CliHugeNumber,
    ::testing::Values(HugeNumber { "reputation",
                          R"({"factions": [{"Record": 1, "Reputation": 5}, {"Record": 2, "Reputation": 1e400}]})",
                          "factions[1]: Reputation 1e400 is not a number between -100 and 100" },
        HugeNumber { "negative", R"({"regions": [{"Index": 3, "Reputation": -1E+999}]})",
            "regions[0]: Reputation -1E+999 is not a number between -100 and 100" },
        HugeNumber { "record", R"({"factions": [{"Record": 1e500, "Reputation": 5}]})",
            "factions[0]: Record 1e500 is too large" }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a zero written -0 ------------------------------------------------------------------------

TEST_F(CliScripts, aLegalRepWrittenMinusZero_isZero_andCanBeEdited)
{
    const us::SavePlan plan = us::PlanOf(0);
    Write(plan);
    const us::Text data = us::SaveDataText(plan);
    std::string text = Text(data.bytes);
    // The offset gives the place of region 3's number in the text. The check that "0," stands
    // there makes sure that the inserted sign turns a whole number 0 into -0 and not the front of
    // some longer number.
    const std::size_t at = data.offsets[us::RegionLandmarks::kZero];
    ASSERT_EQ(text.substr(at, 2), "0,");
    text.insert(at, "-");
    WriteText(File(0, "SaveData.txt"), text);

    // -0 and 0 are the same value, so setting 0 must leave the minus sign in the file alone.
    const CliResult same = Run({ "set", Saves().string(), "0", "--index", "3", "0" });
    EXPECT_EQ(same.Status, 0) << same;
    EXPECT_NE(same.Err.find("nothing to write"), std::string::npos) << same;

    const CliResult r = Run({ "set", Saves().string(), "0", "--index", "3", "25" });
    ASSERT_EQ(r.Status, 0) << r;
    std::string expected = text;
    // The offset now points at the minus sign, so the two characters "-0" give way to "25". The
    // comma and all that follows keep their places.
    expected.replace(at, 2, "25");
    EXPECT_EQ(ReadText(File(0, "SaveData.txt")), expected);
}

// ---- inputs and outputs -----------------------------------------------------------------------

struct BadInput {
    const char* name;
    // The argument is made by a function because the cases are built before any test has a
    // temporary folder to put a file in.
    std::function<std::string(const std::filesystem::path& dir)> make; // the FILE argument
    const char* says;
};

void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

class CliBadInput : public CliTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(CliBadInput, saysWhyItCannotBeRead)
{
    const std::string file = GetParam().make(m_dir.path());
    const auto before = Snapshot();
    const CliResult r = Run({ "apply", Game().string(), "2", file });
    // An input that cannot be read gives status 3, where a readable file with a bad value gives 1.
    EXPECT_EQ(r.Status, 3) << r;
    EXPECT_EQ(r.Err, "kelvar-cli: " + file + ": " + GetParam().says + "\n") << r;
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
}

// Each case breaks one thing. The folder is named values.csv, so its name is no reason to refuse
// it, and the huge file is one byte over the limit: 64 << 20 is 67,108,864, plus 1. It is sparse,
// so it takes hardly any disk space.
INSTANTIATE_TEST_SUITE_P(Apply, CliBadInput,
    ::testing::Values(
        BadInput { "missing", [](const auto& dir) { return (dir / "nowhere.csv").string(); }, "there is no such file" },
        BadInput { "aFolder",
            [](const auto& dir) {
                std::filesystem::create_directories(dir / "values.csv");
                return (dir / "values.csv").string();
            },
            "it is a folder, not a file" },
        BadInput { "huge",
            [](const auto& dir) {
                WriteSparseFile(dir / "huge.csv", "Index,Reputation\n", (64u << 20) + 1);
                return (dir / "huge.csv").string();
            },
            "it holds more than 64 MiB, far more than any file show writes" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, apply_readsAFifo_asAProcessSubstitutionIsRead)
{
    const auto fifo = Temp("values.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int in = ::open("/dev/null", O_RDONLY);
    // The program must be started before the FIFO is opened for writing: that open waits for a
    // reader, and with none running the test would hang.
    const pid_t pid = Start({ "apply", Game().string(), "2", fifo.string(), "--format", "csv" }, in);
    ::close(in);
    const int out = ::open(fifo.c_str(), O_WRONLY); // waits for the program to open it
    ASSERT_GE(out, 0);
    const std::string text = "Index,Reputation\n5,42\n";
    EXPECT_EQ(::write(out, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(out);
    // The program is waited for after the writing end is closed, because that close is what gives
    // it the end of its input.
    const CliResult r = Finish(pid);
    EXPECT_EQ(r.Status, 0) << r;
    EXPECT_NE(r.Err.find("wrote 1 value"), std::string::npos) << r;

    // Standard input by its /dev/fd name, a pipe as <(...) is.
    const CliResult piped = RunFeeding(
        { "apply", Game().string(), "2", "/dev/stdin" }, "Index,Reputation\n5,43\n", [] {});
    EXPECT_EQ(piped.Status, 0) << piped;
    // The piped value is 43 because the first apply left 42 in the region; the same number again
    // would be nothing to write.
    EXPECT_NE(piped.Err.find("wrote 1 value"), std::string::npos) << piped;
}

// A pipe is read no further than a file would be.
TEST_F(CliTest, apply_ofAPipeBeyond64MiB_stopsReadingIt)
{
    const auto fifo = Temp("endless.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int in = ::open("/dev/null", O_RDONLY);
    const pid_t pid = Start({ "apply", Game().string(), "2", fifo.string() }, in);
    ::close(in);
    // With SIGPIPE ignored, a write to the closed pipe fails and ends the loop instead of killing
    // the test. This is done after Start because an ignored signal stays ignored in a program
    // started later, and the program should run with the usual setting.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    std::size_t written = 0;
    {
        const int out = ::open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(out, 0);
        const std::string block(1 << 20, ' ');
        // The loop stops at 80 MiB so that a program that reads on without limit fails the test
        // and does not run for ever. The room above 64 MiB allows for what the pipe itself holds.
        while (written < (80u << 20)) {
            const ssize_t n = ::write(out, block.data(), block.size());
            if (n <= 0)
                break; // the program closed its end
            written += static_cast<std::size_t>(n);
        }
        ::close(out);
    }
    std::signal(SIGPIPE, previous);
    const CliResult r = Finish(pid);
    EXPECT_EQ(r.Status, 3) << r;
    EXPECT_NE(r.Err.find("it holds more than 64 MiB"), std::string::npos) << r;
    // Fewer than 80 MiB accepted means that a write failed, so the program closed its end before
    // the input ran out.
    EXPECT_LT(written, 80u << 20);
}

TEST_F(CliTest, anOutputThatCannotBeWritten_isReported)
{
    // A table, a JSON list and the help text are tried because all three must report the failure
    // in the same way. A write to /dev/full fails as on a full disk.
    for (const std::vector<std::string>& args : { std::vector<std::string> { "show", Game().string(), "2" },
             std::vector<std::string> { "slots", Game().string(), "--format", "json" },
             std::vector<std::string> { "show", "--help" } }) {
        const CliResult r = RunWritingTo("/dev/full", args);
        EXPECT_EQ(r.Status, 3) << r;
        EXPECT_EQ(r.Err, "kelvar-cli: the output could not be written: No space left on device\n") << r;
    }
}

// ---- Kelvar.ini and control characters --------------------------------------------------------

struct IniText {
    const char* name;
    std::string before; // what stands before the folder
    int status;
    const char* says;
};

void PrintTo(const IniText& c, std::ostream* out) { *out << c.name; }

class CliIniKey : public CliTest, public ::testing::WithParamInterface<IniText> {};

TEST_P(CliIniKey, isChecked)
{
    const IniText& c = GetParam();
    WriteText(RunFolder() / "Kelvar.ini", c.before + (c.status == 0 ? Game().string() : std::string()));
    // One word is given, the slot, so the folder has to come from Kelvar.ini.
    const CliResult r = Run({ "show", "2", "--regions", "--format", "json" });
    EXPECT_EQ(r.Status, c.status) << r;
    if (c.status == 0)
        EXPECT_EQ(json::parse(r.Out)["file"], Savevars(2).string());
    else
        EXPECT_NE(r.Err.find(c.says), std::string::npos) << r;
}

// The byte order mark is a literal of its own because a hex escape takes as many hex digits as
// follow, and the D of Directory is one. In the case with a line end, the value stops there:
// "more" on the next line is not taken for a folder.
INSTANTIATE_TEST_SUITE_P(KelvarIni, CliIniKey,
    ::testing::Values(IniText { "byteOrderMark",
                          "\xEF\xBB\xBF"
                          "Directory=",
                          0, "" },
        IniText { "keyInOtherLetterCase", "DIRECTORY=", 0, "" },
        IniText { "emptyValue", "Directory=", 2, "names no game folder" },
        IniText { "emptyValueAndLineEnd", "Directory=\r\nmore", 2, "names no game folder" },
        IniText { "anotherKey", "Dictionary=/somewhere", 2, "does not start with \"Directory=\"" }),
    [](const auto& info) { return std::string(info.param.name); });

// A Kelvar.ini that cannot be read at all is named with the reason, in the words the file's text
// problems above are given in.
struct IniPlace {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* says; // after the file's path
};

void PrintTo(const IniPlace& c, std::ostream* out) { *out << c.name; }

class CliIniPlace : public CliTest, public ::testing::WithParamInterface<IniPlace> {};

TEST_P(CliIniPlace, isNamedWithTheReason)
{
    const std::filesystem::path ini = RunFolder() / "Kelvar.ini";
    GetParam().make(ini);
    const CliResult r = Run({ "show", "2", "--regions" });
    // The status is 2, as for bad usage, and not 3: the command lacks a folder, and the unreadable
    // Kelvar.ini is the reason it could not be filled in.
    EXPECT_EQ(r.Status, 2) << r;
    EXPECT_NE(
        r.Err.find("no FOLDER given, and " + ini.string() + GetParam().says + " (set one in kelvar, or give FOLDER)"),
        std::string::npos)
        << r;
}

// For "missing" nothing is made, as the run folder starts without a Kelvar.ini. The link's target
// is its own file name, which is resolved in the link's own folder, so following it leads back to
// itself.
INSTANTIATE_TEST_SUITE_P(KelvarIni, CliIniPlace,
    ::testing::Values(IniPlace { "missing", [](const std::filesystem::path&) {}, " does not exist" },
        IniPlace { "folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
            " cannot be read (it is not a regular file)" },
        IniPlace { "linkToItself",
            [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.filename(), p); },
            " cannot be read (Too many levels of symbolic links)" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliScripts, namesWithControlCharacters_areEscapedInTablesAndCsv_andApplyReadsThemBack)
{
    Write(us::PlanOf(0));
    const CliResult csv = Run({ "show", Saves().string(), "0", "--factions", "--format", "csv" });
    const CliResult table = Run({ "show", Saves().string(), "0", "--factions" });
    ASSERT_EQ(csv.Status, 0) << csv;
    ASSERT_EQ(table.Status, 0) << table;
    for (const std::string& out : { csv.Out, table.Out }) {
        // The length 4 is given because the set holds a zero byte, at which a plain literal would
        // end, leaving the escape character unsearched.
        EXPECT_EQ(out.find_first_of(std::string("\a\t\0\x1b", 4)), std::string::npos);
        const auto lines = Lines(out);
        // Finds a record's line in either format: the table pads the number on the left, and it is
        // followed by two spaces there and by a comma in the CSV. The separator is part of the
        // match, so record 1 does not find the line of record 12.
        const auto row = [&](int record) {
            for (const std::string& line : lines) {
                const std::string cell = line.substr(line.find_first_not_of(' '));
                if (cell.starts_with(std::to_string(record) + ",") || cell.starts_with(std::to_string(record) + "  "))
                    return line;
            }
            // With no such line the result is empty, and the searches below then fail.
            return std::string();
        };
        EXPECT_NE(row(us::Landmarks::kBell).find("Bell\\aRingers"), std::string::npos) << out;
        EXPECT_NE(row(us::Landmarks::kNul).find("\\0"), std::string::npos) << out;
        EXPECT_NE(row(us::Landmarks::kTab).find("\\t"), std::string::npos) << out;
    }
    const auto file = Temp("factions.csv");
    WriteText(file, csv.Out);
    // Applying the output unchanged must write nothing, which shows that the escaped names are
    // accepted for the factions they came from.
    const CliResult back = Run({ "apply", Saves().string(), "0", file.string() });
    EXPECT_EQ(back.Status, 0) << back;
    EXPECT_NE(back.Err.find("nothing to write"), std::string::npos) << back;
}

// ---- a modern save without faction data -------------------------------------------------------

struct NoFactions {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
    const char* says;
};

void PrintTo(const NoFactions& c, std::ostream* out) { *out << c.name; }

class CliNoFactions : public CliScripts, public ::testing::WithParamInterface<NoFactions> {};

TEST_P(CliNoFactions, showsAndEditsTheRegions_andSaysWhyThereAreNoFactions)
{
    const us::SavePlan plan = us::PlanOf(0);
    Write(plan);
    // The faction file is removed or emptied after the save is written, since writing the save
    // creates it.
    GetParam().make(File(0, "FactionData.txt"));

    const CliResult slots = Run({ "slots", Saves().string(), "--format", "json" });
    ASSERT_EQ(slots.Status, 0) << slots;
    const json listed = json::parse(slots.Out).at(0);
    // The save still counts as one that loads; Why then explains what is missing and not a
    // failure.
    EXPECT_EQ(listed["Loads"], true);
    EXPECT_NE(listed["Why"].get<std::string>().find(GetParam().says), std::string::npos) << slots;

    const CliResult show = Run({ "show", Saves().string(), "0", "--format", "json" });
    ASSERT_EQ(show.Status, 0) << show;
    const json shown = json::parse(show.Out);
    EXPECT_EQ(shown["regions"].size(), 62u);
    // The factions are an empty array, not null or absent, so a script can loop over them as
    // usual. The reason goes to the error output, which keeps the JSON whole.
    EXPECT_EQ(shown["factions"], json::array());
    EXPECT_NE(show.Err.find(GetParam().says), std::string::npos) << show;
    EXPECT_NE(show.Err.find("default factions"), std::string::npos) << show;

    const CliResult set = Run({ "set", Saves().string(), "0", "--region", "Dwynnen", "-7" });
    ASSERT_EQ(set.Status, 0) << set;
    us::SavePlan edited = plan;
    edited.legalRep[5] = -7;
    // The edit is held to the one number: the file must equal the plan's text with region 5,
    // Dwynnen, at -7.
    EXPECT_BYTES_EQ(ReadBytes(File(0, "SaveData.txt")), us::SaveDataText(edited).bytes);
}

INSTANTIATE_TEST_SUITE_P(Modern, CliNoFactions,
    ::testing::Values(
        NoFactions { "missing", [](const auto& file) { std::filesystem::remove(file); }, "No FactionData.txt in" },
        NoFactions { "empty", [](const auto& file) { WriteText(file, ""); }, "FactionData.txt is empty" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvar::test

namespace kelvar::test {
namespace {

// ---- what scripts ask of set and apply --------------------------------------------------------

TEST_F(CliScripts, dryRun_saysEachValueItWouldWrite_andWritesNothing_norTakesABackup)
{
    Write(us::PlanOf(1));
    const auto csv = Temp("regions.csv");
    WriteText(csv, "Index,Reputation\n5,-9\n");
    const auto before = Snapshot();
    // Both commands ask for -9 in region 5, one by option and one by file, so the same message is
    // expected of them.
    const std::vector<std::vector<std::string>> commands = {
        { "set", Saves().string(), "1", "--region", "Dwynnen", "-9", "--record", "3", "42", "--dry-run" },
        { "apply", Saves().string(), "1", csv.string(), "--dry-run" },
    };
    for (const auto& args : commands) {
        const CliResult r = Run(args);
        ASSERT_EQ(r.Status, 0) << r;
        EXPECT_NE(r.Err.find("would write region 5 (Dwynnen) into " + File(1, "SaveData.txt").string() + ": "
                      + std::to_string(us::PlanOf(1).legalRep[5]) + " -> -9"),
            std::string::npos)
            << r;
        EXPECT_NE(r.Err.find("nothing was written"), std::string::npos) << r;
    }
    // This run changes a faction and no region, so FactionData.txt is the first entry of the
    // report; the file that would not change is not listed before it.
    const CliResult json = Run(
        { "set", Saves().string(), "1", "--record", "3", "42", "--dry-run", "--format", "json" });
    ASSERT_EQ(json.Status, 0) << json;
    const auto report = json::parse(json.Out);
    EXPECT_EQ(report["status"], "dry run");
    EXPECT_EQ(report["files"][0]["file"], File(1, "FactionData.txt").string());
    // The backup is null because a dry run takes none, while a real save gives a path here.
    EXPECT_EQ(report["files"][0]["backup"], nullptr);
    EXPECT_EQ(report["files"][0]["values"][0]["new"], 42);
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>()); // no file, no backup
}

// A script reads what was written without parsing a sentence: each file, its backup, each value.
TEST_F(CliScripts, formatJson_reportsEachFileItsBackupAndEachValue)
{
    const us::SavePlan plan = us::PlanOf(1);
    Write(plan);
    const CliResult r = Run(
        { "set", Saves().string(), "1", "--index", "5", "-9", "--record", "3", "42", "--format", "json" });
    ASSERT_EQ(r.Status, 0) << r;
    const auto report = json::parse(r.Out);
    EXPECT_EQ(report["status"], "saved");
    ASSERT_EQ(report["files"].size(), 2u) << r;
    const auto& data = report["files"][0];
    EXPECT_EQ(data["file"], File(1, "SaveData.txt").string());
    EXPECT_EQ(data["state"], "written");
    // The whole array is compared, so a second value listed for this file would fail the test as
    // surely as a wrong one.
    EXPECT_EQ(data["values"],
        json::parse(R"([{"area": "Region", "number": 5, "name": "Dwynnen", "old": )" + std::to_string(plan.legalRep[5])
            + R"(, "new": -9}])"));
    EXPECT_EQ(report["files"][1]["values"][0]["old"], plan.factions[3].rep);
    for (const auto& file : report["files"]) {
        // The type is asserted first because reading a null backup as a string would throw and
        // hide which file lacked one.
        ASSERT_TRUE(file["backup"].is_string()) << file;
        const std::filesystem::path backup = file["backup"].get<std::string>();
        EXPECT_TRUE(std::filesystem::is_regular_file(backup)) << backup;
        // Each backup must equal its own file as planned before the save, so a swapped pair or a
        // copy taken after the write would fail.
        EXPECT_BYTES_EQ(ReadBytes(backup),
            file["file"] == File(1, "SaveData.txt").string() ? us::SaveDataText(plan).bytes
                                                             : us::FactionDataText(plan).bytes);
    }

    // The value is -8 because -9 was written just above: this has to be a real save for the
    // silence to mean something.
    const CliResult quiet = Run({ "set", Saves().string(), "1", "--index", "5", "-8", "--quiet" });
    EXPECT_EQ(quiet.Status, 0) << quiet;
    EXPECT_EQ(quiet.Err + quiet.Out, "");
    // -800 lies outside -100 to 100 and is refused. --quiet hides the report of a success and not
    // the reason for a failure.
    const CliResult refused = Run({ "set", Saves().string(), "1", "--index", "5", "-800", "--quiet" });
    EXPECT_EQ(refused.Status, 1) << refused;
    EXPECT_NE(refused.Err, "") << "a refusal is said however quiet";
}

} // namespace
} // namespace kelvar::test
