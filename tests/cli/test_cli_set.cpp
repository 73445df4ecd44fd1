// set writes exactly the values it names, read by the edit box's rules, after a backup; every
// refused input, of set and of apply, leaves every byte where it was.
#include "CliFixture.h"
#include "support/RowNames.h"
#include "support/SameBytes.h"

namespace kelvar::test {
namespace {

using gm::Landmarks;

// Names two regions and two faction records in one command, by name and by number, then compares
// the whole file with the old bytes patched at those four offsets. A stray write anywhere else
// fails the test just as a wrong value does.
TEST_F(CliTest, set_changesExactlyTheBytesOfTheValuesNamed)
{
    const auto before = ReadBytes(Savevars(2));

    const CliResult r = Run({ "set", Game().string(), "2", "--region", "Dwynnen", "2.5", "--faction",
        "Cercle de L\xC3\xA9mure", "-7.5", "--record", "250", "-", "--region", "glenpoint FOOTHILLS", "0" });

    ASSERT_EQ(r.Status, 0) << r;
    EXPECT_EQ(r.Out, "");
    std::vector<unsigned char> expected = before;
    gm::PutInt16(expected, gm::RegionOffset(5), 2);
    // Halves go to the even neighbour: -7.5 becomes -8, and the 2.5 given to region 5 becomes 2,
    // not 3.
    gm::PutInt16(expected, gm::FactionReputationOffset(Landmarks::kAccentName), -8);
    // The lone "-" given to record 250 reads as 0 and is not refused.
    gm::PutInt16(expected, gm::FactionReputationOffset(Landmarks::kDuplicateSecond), 0);
    // "glenpoint FOOTHILLS" still finds region 2, so the lookup by name must ignore case.
    gm::PutInt16(expected, gm::RegionOffset(2), 0);
    EXPECT_BYTES_EQ(ReadBytes(Savevars(2)), expected);
    EXPECT_NE(r.Err.find("wrote 4 values into " + Savevars(2).string()), std::string::npos) << r;

    // The backup holds the file as it was, and the message names it.
    std::vector<std::filesystem::path> backups;
    // The walk has to be recursive because the copies lie in folders below the backup root. A
    // copy's parent folder tells which file it was taken from.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Backups()))
        // Not the save's mark, nor the copy of SAVETREE.DAT taken with it.
        if (entry.is_regular_file() && entry.path().extension() == ".dat"
            && entry.path().parent_path().filename() != "SAVETREE.DAT")
            backups.push_back(entry.path());
    // Fatal on purpose, since front() on an empty vector is undefined behaviour.
    ASSERT_EQ(backups.size(), 1u);
    // The bytes were read ahead of the command, so a backup taken after the write would not match
    // them.
    EXPECT_BYTES_EQ(ReadBytes(backups.front()), before);
    EXPECT_NE(r.Err.find(backups.front().string()), std::string::npos) << r;
}

// Giving a row the number it already holds counts as success with nothing to do, so the status is
// 0 and the file is not even rewritten with equal bytes.
TEST_F(CliTest, set_ofTheValuesTheFileHolds_writesNothing)
{
    const auto before = Snapshot();
    // The content alone cannot show a rewrite with the same bytes; the modification time can.
    const auto modified = ModifiedNs(Savevars(1));

    // 32767.2 rounds to 32767, the number record 141 holds. The comparison must therefore be made
    // on the rounded value, or this would count as a change.
    const CliResult r = Run(
        { "set", Game().string(), "1", "--region", "Alik'r Desert", "1001", "--record", "141", "32767.2" });

    EXPECT_EQ(r.Status, 0) << r;
    EXPECT_NE(r.Err.find("nothing to write"), std::string::npos) << r;
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
    EXPECT_EQ(ModifiedNs(Savevars(1)), modified);
}

struct NumberCase {
    const char* text;
    // What the file must hold afterwards. Halves round to even, so 1.5 and 2.5 both give 2 and
    // -3.5 gives -4. The range is checked after rounding: -32768.5 becomes -32768 and passes,
    // while 32767.5 would become 32768 and stands among the refusals below.
    std::int16_t value;
};

class SetNumber : public CliTest, public ::testing::WithParamInterface<NumberCase> {};

// Writes the text to record 0 and compares the whole file, so each case checks both how the text
// is read and that two bytes at most have changed.
TEST_P(SetNumber, readsAsTheEditBoxDoes)
{
    const auto before = ReadBytes(Savevars(0));
    const CliResult r = Run({ "set", Game().string(), "0", "--record", "0", GetParam().text });
    ASSERT_EQ(r.Status, 0) << r;
    std::vector<unsigned char> expected = before;
    gm::PutInt16(expected, gm::FactionReputationOffset(0), GetParam().value);
    EXPECT_BYTES_EQ(ReadBytes(Savevars(0)), expected);
}

// Record 0 of slot 0 holds -1000, which none of these is.
INSTANTIATE_TEST_SUITE_P(Rules, SetNumber,
    ::testing::Values(NumberCase { "0.5", 0 }, NumberCase { "1.5", 2 }, NumberCase { "2.5", 2 },
        NumberCase { "-2.5", -2 }, NumberCase { "-3.5", -4 }, NumberCase { "1e2", 100 }, NumberCase { "2.5E1", 25 },
        NumberCase { " 7 ", 7 }, NumberCase { "-", 0 }, NumberCase { "-32768", -32768 },
        NumberCase { "32767.4", 32767 }, NumberCase { "-32768.5", -32768 }, NumberCase { "+12", 12 },
        NumberCase { ".5", 0 }),
    ByText());

// Each case prepares the game folder, runs one command and expects it refused with its
// status and a message naming the input; no byte of anything may change.
struct RefusalCase {
    // Also the test's name through the generator at the end of each list, so it must be unique
    // within its list and hold only letters, digits and underscores. The same name may appear
    // under both Set and Apply.
    const char* what;
    std::vector<std::string> args; // "GAME" is the game folder, "FILE" the file written from `file`
    // In these cases 1 stands for arguments or values that cannot be used, including a slot
    // without its file, and 3 for a save file that is cut short or damaged or a values file that
    // does not exist.
    int status;
    // Only a part of the error text, so a case can leave out what varies, such as the path of the
    // game folder.
    std::string message;
    std::string file = {};
    // Changes the options from which the game folder is rebuilt; null keeps the folder the fixture
    // made. A set case that needs it passes {} for `file` to reach this member.
    void (*prepare)(gm::GameFolderOptions&) = nullptr;
};

// One body serves both commands; the Set and Apply lists below each feed it.
class Refusal : public CliTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, changesNoByteAndSaysWhy)
{
    const RefusalCase& c = GetParam();
    // The rebuild has to come before the snapshot, or the new folder would itself show up as a
    // change.
    if (c.prepare) {
        gm::GameFolderOptions options;
        c.prepare(options);
        MakeGame(options);
    }
    // Written for the set cases too, where it is empty and unused. The name has no extension, so
    // an apply case depends on the content or on --input-format to tell CSV from JSON, and
    // messages about the file begin with "input".
    WriteText(Temp("input"), c.file);
    std::vector<std::string> args;
    // Only an argument that is exactly GAME or FILE is replaced; the rest pass through unchanged,
    // among them the paths that do not exist.
    for (const std::string& a : c.args)
        args.push_back(a == "GAME" ? Game().string() : a == "FILE" ? Temp("input").string() : a);
    const auto before = Snapshot();
    std::vector<std::int64_t> modified;
    // Covers every slot, not just the one named, so a write to the wrong save is caught. With
    // NoFileInSlot3 the path asked about for slot 3 has no file.
    for (int slot = 0; slot < gm::kSlotCount; ++slot)
        modified.push_back(ModifiedNs(Savevars(slot)));

    const CliResult r = Run(args);

    EXPECT_EQ(r.Status, c.status) << r;
    EXPECT_EQ(r.Out, "");
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the program's name.
    EXPECT_EQ(r.Err.rfind("kelvar-cli: ", 0), 0u) << r;
    EXPECT_NE(r.Err.find(c.message), std::string::npos) << r;
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
    for (int slot = 0; slot < gm::kSlotCount; ++slot)
        EXPECT_EQ(ModifiedNs(Savevars(slot)), modified[static_cast<std::size_t>(slot)]) << slot;
    // The refusal must come before the backup step, so not even an empty backup folder may be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(Backups()));
}

// The slot keeps its name without the file: the message expected still calls it "Lost in the
// Orvane crypts".
void NoFileInSlot3(gm::GameFolderOptions& o) { o.slotFiles[3].writeSavevars = false; }
// The cut falls inside the faction records, yet the set case that uses it names a region. A file
// that does not decode as a whole is refused, whichever row is to be changed.
void ShortSlot1(gm::GameFolderOptions& o)
{
    auto bytes = gm::MakeSavevars(1);
    bytes.resize(20000);
    o.slotFiles[1].savevars = bytes;
}
void ShortRegionsSlot1(gm::GameFolderOptions& o)
{
    auto bytes = gm::MakeSavevars(1);
    // The offset of region 10 is the length that keeps regions 0 to 9 whole, hence "10 of 62
    // regions" in the message. Dwynnen, the region to be set, is number 5 and still intact, but
    // the write is refused all the same.
    bytes.resize(gm::RegionOffset(10));
    o.slotFiles[1].savevars = bytes;
}
// The damage is in record 200 while the case sets record 3, so one bad record blocks changes to
// the others.
void BadTypeSlot1(gm::GameFolderOptions& o)
{
    auto bytes = gm::MakeSavevars(1);
    bytes[gm::FactionOffset(200)] = 16; // a type past the table
    o.slotFiles[1].savevars = bytes;
}

// The fixed end of the range message, joined to the quoted text in the Apply cases. It must stay
// above the list that uses it.
const std::string kRange = "is not a number between -32768 and 32767";

// The numbers sit just outside the range: 32768, -32769, and 32767.5, which rounds to 32768. A
// name shared by two records is refused with both numbers, and "ashen hand " matches 33 and 34
// despite its case and trailing blank. In oneBadAmongGood the valid values before and after 99999
// must not be written either. In twoValuesForOneRecord another change stands between the two for
// record 12, so the clash must be found across the whole command.
INSTANTIATE_TEST_SUITE_P(Set, Refusal,
    ::testing::Values(RefusalCase { "tooHigh", { "set", "GAME", "2", "--region", "Dwynnen", "32768" }, 1,
                          "--region \"Dwynnen\": \"32768\" is not a number between -32768 and 32767" },
        RefusalCase {
            "tooLow", { "set", "GAME", "2", "--record", "3", "-32769" }, 1, "\"-32769\" is not a number between" },
        RefusalCase { "roundsPastTheTop", { "set", "GAME", "2", "--record", "3", "32767.5" }, 1,
            "\"32767.5\" is not a number between" },
        RefusalCase {
            "notANumber", { "set", "GAME", "2", "--record", "3", "abc" }, 1, "\"abc\" is not a number between" },
        RefusalCase {
            "commaDecimal", { "set", "GAME", "2", "--record", "3", "1,5" }, 1, "\"1,5\" is not a number between" },
        RefusalCase {
            "hexadecimal", { "set", "GAME", "2", "--record", "3", "0x10" }, 1, "\"0x10\" is not a number between" },
        RefusalCase { "unknownRegion", { "set", "GAME", "2", "--region", "Atlantis", "5" }, 1,
            "--region: no region is named \"Atlantis\"" },
        RefusalCase { "unknownFaction", { "set", "GAME", "2", "--faction", "Nobody at all", "5" }, 1,
            "--faction: no faction is named \"Nobody at all\"" },
        RefusalCase { "twinName", { "set", "GAME", "2", "--faction", "Order of the Silver Eel", "5" }, 1,
            "(records 12 and 250)" },
        RefusalCase {
            "twinApartFromCase", { "set", "GAME", "2", "--faction", "ashen hand ", "5" }, 1, "(records 33 and 34)" },
        RefusalCase { "recordPastTheEnd", { "set", "GAME", "2", "--record", "366", "5" }, 1,
            "no faction record has the number 366" },
        RefusalCase { "recordNotANumber", { "set", "GAME", "2", "--record", "twelve", "5" }, 1,
            "--record \"twelve\": a record number is 0 to 365" },
        RefusalCase { "oneBadAmongGood",
            { "set", "GAME", "2", "--region", "Dwynnen", "5", "--record", "3", "99999", "--record", "4", "1" }, 1,
            "\"99999\" is not a number" },
        RefusalCase { "twoValuesForOneRecord",
            { "set", "GAME", "2", "--record", "12", "1", "--faction", "Cercle de L\xC3\xA9mure", "3", "--record", "12",
                "2" },
            1, "record 12 (Order of the Silver Eel) is given two values, 1 (--record \"12\") and 2" },
        RefusalCase { "slotWithoutFile", { "set", "GAME", "3", "--record", "3", "1" }, 1,
            "slot 3 (Lost in the Orvane crypts): No SAVEVARS.DAT in", {}, NoFileInSlot3 },
        RefusalCase { "shortFile", { "set", "GAME", "1", "--region", "Dwynnen", "1" }, 3,
            "slot 1 (Sentinel docks at dusk): The file is too short: it ends inside the faction records", {},
            ShortSlot1 },
        RefusalCase { "shortRegions", { "set", "GAME", "1", "--region", "Dwynnen", "1" }, 3,
            "it ends inside the region values (10 of 62 regions", {}, ShortRegionsSlot1 },
        RefusalCase { "damagedFactionType", { "set", "GAME", "1", "--record", "3", "1" }, 3,
            "Faction record 200 has a type that names nothing", {}, BadTypeSlot1 },
        RefusalCase { "unknownSlotName", { "set", "GAME", "Nowhere", "--record", "3", "1" }, 1,
            "slot \"Nowhere\": the slots are 0 to 5, or their names: 0 \"Before the Direnni tower\"" },
        RefusalCase {
            "slotPastTheEnd", { "set", "GAME", "6", "--record", "3", "1" }, 1, "slot \"6\": the slots are 0 to 5" },
        RefusalCase { "noSuchFolder", { "set", "/nonexistent/dagger", "2", "--record", "3", "1" }, 1,
            "game folder \"/nonexistent/dagger\": there is no such folder" }),
    [](const auto& info) { return std::string(info.param.what); });

INSTANTIATE_TEST_SUITE_P(Apply, Refusal,
    ::testing::Values(
        RefusalCase { "nameIsNotTheRows", { "apply", "GAME", "2", "FILE" }, 1,
            "input, line 3: region 5 is \"Dwynnen\" in slot 2 (Wayrest, after the ball), not \"Daggerfall\"",
            "Index,Region,Reputation\r\n4,Yeorth Burrowland,3\r\n5,Daggerfall,3\r\n" },
        RefusalCase { "recordNameIsNotTheRows", { "apply", "GAME", "2", "FILE", "--input-format", "json" }, 1,
            "factions[0]: record 12 is \"Order of the Silver Eel\"",
            R"({"factions": [{"Record": 12, "Faction": "Ashen Hand", "Reputation": 1}]})" },
        RefusalCase { "valueOutOfRange", { "apply", "GAME", "2", "FILE" }, 1, "input, line 2: \"40000\" " + kRange,
            "Index,Reputation\n5,40000\n" },
        RefusalCase { "valueNotANumber", { "apply", "GAME", "2", "FILE" }, 1, "input, line 3: \"ten\" " + kRange,
            "Faction,Reputation\nAshen Hand,1\nCercle de L\xC3\xA9mure,ten\n" },
        RefusalCase { "jsonValueRoundsPastTheTop", { "apply", "GAME", "2", "FILE" }, 1,
            "regions[0]: the value is not a number between -32768 and 32767",
            R"({"regions": [{"Index": 1, "Reputation": 32767.5}]})" },
        RefusalCase { "jsonValueNeither", { "apply", "GAME", "2", "FILE" }, 1,
            "Reputation is neither a number nor a text", R"({"regions": [{"Index": 1, "Reputation": true}]})" },
        RefusalCase { "twinNameWithoutRecord", { "apply", "GAME", "2", "FILE" }, 1, "(records 12 and 250)",
            "Faction,Reputation\nOrder of the Silver Eel,1\n" },
        RefusalCase { "unknownRegion", { "apply", "GAME", "2", "FILE" }, 1, "line 2: no region is named \"Atlantis\"",
            "Region,Reputation\nAtlantis,1\n" },
        RefusalCase { "recordPastTheEnd", { "apply", "GAME", "2", "FILE" }, 1,
            "line 2: no faction record has the number 400", "Record,Reputation\n400,1\n" },
        RefusalCase { "rowTwiceWithTwoValues", { "apply", "GAME", "2", "FILE" }, 1,
            "line 3: region 5 (Dwynnen) is given two values", "Index,Region,Reputation\n5,Dwynnen,1\n5,Dwynnen,2\n" },
        RefusalCase { "noReputationColumn", { "apply", "GAME", "2", "FILE" }, 1,
            "line 1: the first line must name the columns", "Index,Region,Status\n5,Dwynnen,revered\n" },
        RefusalCase { "unclosedQuote", { "apply", "GAME", "2", "FILE" }, 1,
            "input, line 2: this is not CSV: a quoted field is not closed", "Region,Reputation\n\"Dwynnen,5\n" },
        RefusalCase { "notJson", { "apply", "GAME", "2", "FILE" }, 1, "input: this is not JSON", "{\"regions\": [" },
        RefusalCase { "jsonWithoutLists", { "apply", "GAME", "2", "FILE" }, 1,
            "the file must be an object with \"regions\" or \"factions\"", "{\"rows\": []}" },
        RefusalCase { "noSuchFile", { "apply", "GAME", "2", "/nonexistent/values.csv" }, 3,
            "/nonexistent/values.csv: there is no such file" },
        RefusalCase { "slotWithoutFile", { "apply", "GAME", "3", "FILE" }, 1, "No SAVEVARS.DAT in",
            "Index,Reputation\n5,1\n", NoFileInSlot3 },
        RefusalCase { "shortFile", { "apply", "GAME", "1", "FILE" }, 3, "The file is too short",
            "Index,Reputation\n5,1\n", ShortSlot1 }),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace kelvar::test
