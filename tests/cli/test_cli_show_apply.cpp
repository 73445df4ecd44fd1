// show prints every row with the window's columns; apply of show's own output, CSV or JSON,
// writes nothing; apply of an edited copy writes exactly the rows edited.
#include "CliFixture.h"
#include "support/SameBytes.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kelvar::test {
namespace {

using gm::Landmarks;

const char* const kQuotedName = "The \"Quoted\", Few";
// The break is the same CR LF that ends a CSV record, so only a reader that keeps track of quotes
// can tell the two apart.
const char* const kBrokenName = "Line\r\nBreak";
// The record numbers in slot 0 that take the two names; the tests search for rows beginning with 5
// and 6.
constexpr int kQuotedRecord = 5;
constexpr int kBrokenRecord = 6;

// Slot 0 carries two faction names CSV must quote: one with quotes and a comma, one with a
// line break.
class ShowApply : public CliTest {
protected:
    // The names go into the plan before it is encoded, and MakeGame then builds the folder from
    // it. Doing this in the constructor gives each test its own fresh game, with slot 0 replaced
    // and the other slots left at the defaults.
    ShowApply()
    {
        gm::GameFolderOptions options;
        auto plan = gm::PlanSavevars(0);
        plan.factions[kQuotedRecord].name = kQuotedName;
        plan.factions[kBrokenRecord].name = kBrokenName;
        options.slotFiles[0].savevars = gm::EncodeSavevars(plan, 0);
        MakeGame(options);
    }
};

struct RoundTrip {
    const char* what;
    // Added after the game folder and slot. With neither --regions nor --factions, show gives both
    // lists.
    std::vector<std::string> showOptions;
    // The name under which the output is saved for apply. Two cases use .txt, which forces the
    // format to be found from the content.
    const char* fileName;
};

class ShowApplyRoundTrip : public ShowApply, public ::testing::WithParamInterface<RoundTrip> {};

// Saves what show prints, hands it back to apply unchanged, and expects no write. This holds only
// if quoting, encoding and numbers all survive the trip and apply compares each value with the one
// in the file.
TEST_P(ShowApplyRoundTrip, applyOfShowsOwnOutput_writesNothing)
{
    const RoundTrip& c = GetParam();
    // Slot 0 brings the names that need quoting. Slot 2 brings accented names and one shared by
    // records 12 and 250, whose rows can be told apart only by the record number show prints.
    for (const int slot : { 0, 2 }) {
        SCOPED_TRACE(slot);
        std::vector<std::string> args = { "show", Game().string(), std::to_string(slot) };
        args.insert(args.end(), c.showOptions.begin(), c.showOptions.end());
        const CliResult shown = Run(args);
        ASSERT_EQ(shown.Status, 0) << shown;
        const auto file = Temp(c.fileName);
        WriteText(file, shown.Out);
        // Taken after the output file is written, so that file cannot count as a change made by
        // apply.
        const auto before = Snapshot();
        const auto modified = ModifiedNs(Savevars(slot));

        // No --input-format is given, so apply has to work out the format by itself.
        const CliResult applied = Run({ "apply", Game().string(), std::to_string(slot), file.string() });

        EXPECT_EQ(applied.Status, 0) << applied;
        EXPECT_EQ(applied.Out, "");
        EXPECT_NE(applied.Err.find("nothing to write"), std::string::npos) << applied;
        EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
        EXPECT_EQ(ModifiedNs(Savevars(slot)), modified);
        EXPECT_FALSE(std::filesystem::exists(Backups())) << "no write, so no backup";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ShowApplyRoundTrip,
    ::testing::Values(RoundTrip { "csvRegions", { "--regions", "--format", "csv" }, "regions.csv" },
        RoundTrip { "csvFactions", { "--factions", "--format", "csv" }, "factions.csv" },
        RoundTrip { "jsonBoth", { "--format", "json" }, "slot.json" },
        RoundTrip { "jsonFactions", { "--factions", "--format", "json" }, "factions.json" },
        // The format told by the first character, the name saying nothing.
        RoundTrip { "jsonUnnamed", { "--regions", "--format", "json" }, "values.txt" },
        RoundTrip { "csvUnnamed", { "--factions", "--format", "csv" }, "values.txt" }),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ShowApply, csv_isRfc4180WithTheWindowsCaptions)
{
    const CliResult regions = Run({ "show", Game().string(), "0", "--regions", "--format", "csv" });
    const CliResult factions = Run({ "show", Game().string(), "0", "--factions", "--format", "csv" });
    ASSERT_EQ(regions.Status, 0) << regions;
    ASSERT_EQ(factions.Status, 0) << factions;

    // Takes the text up to and including the first line feed, so the CR LF is checked along with
    // the captions.
    EXPECT_EQ(regions.Out.substr(0, regions.Out.find('\n') + 1), "Index,Region,Reputation,Status,Punishment\r\n");
    EXPECT_EQ(factions.Out.substr(0, factions.Out.find('\n') + 1),
        "Record,Faction,Reputation,Power,Faction Type,Social Group,Guild Group,Region,Race,Vampire Clan,Ruler,Id\r\n");
    // Every record ends in CR LF; the only other line break is the one inside a quoted name.
    for (const std::string* text : { &regions.Out, &factions.Out })
        for (std::size_t at = text->find('\n'); at != std::string::npos; at = text->find('\n', at + 1))
            EXPECT_EQ((*text)[at - 1], '\r') << "at " << at;
    EXPECT_EQ(std::count(regions.Out.begin(), regions.Out.end(), '\n'), 1 + 62);
    // One header, 366 records and the one break inside a quoted name make 368 line feeds.
    EXPECT_EQ(std::count(factions.Out.begin(), factions.Out.end(), '\n'), 1 + 366 + 1);
    // Quotes within a field are doubled and the field is enclosed. Starting the search at the CR
    // LF ties the 5 to the start of a record, so a 5 elsewhere cannot match.
    EXPECT_NE(factions.Out.find("\r\n5,\"The \"\"Quoted\"\", Few\","), std::string::npos);
    EXPECT_NE(factions.Out.find("\r\n6,\"Line\r\nBreak\","), std::string::npos);
    // The comma before the CR LF stays although the Punishment field is empty, so each row keeps
    // five fields.
    EXPECT_NE(regions.Out.find("\r\n0,Alik'r Desert,1000,revered,\r\n"), std::string::npos) << regions.Out;
}

TEST_F(ShowApply, factionRows_carryTheListsTextsAndTheRecordNumber)
{
    const CliResult shown = Run({ "show", Game().string(), "2", "--factions", "--format", "csv" });
    ASSERT_EQ(shown.Status, 0) << shown;
    const auto lines = Lines(shown.Out);
    auto row = [&](int record) { return lines.at(static_cast<std::size_t>(record) + 1); };
    // A ruler's clan is the first record with the id its VampireClan names.
    EXPECT_EQ(row(Landmarks::kClanRuler).find(std::to_string(Landmarks::kClanRuler) + ","), 0u);
    // Vampire Clan and Ruler are neighbouring columns, so one search checks the clan shown as a
    // name and the ruler as the number 3.
    EXPECT_NE(row(Landmarks::kClanRuler).find(",Clan of the Pale Thorn,3,"), std::string::npos)
        << row(Landmarks::kClanRuler);
    EXPECT_NE(row(Landmarks::kAccentName).find(",Cercle de L\xC3\xA9mure,"), std::string::npos);
    // Reputation and Power stand side by side, and both hold the lowest 16-bit value here.
    EXPECT_NE(row(Landmarks::kReputationMin).find(",-32768,-32768,"), std::string::npos);
    EXPECT_EQ(row(Landmarks::kLastRecord).find("365,"), 0u);
    EXPECT_NE(row(Landmarks::kLastRecord).find(",1002,"), std::string::npos);
}

TEST_F(ShowApply, json_givesEveryDecodedFieldOfARecord)
{
    const CliResult shown = Run({ "show", Game().string(), "2", "--format", "json" });
    ASSERT_EQ(shown.Status, 0) << shown;
    const auto json = nlohmann::json::parse(shown.Out);
    EXPECT_EQ(json["slot"], 2);
    EXPECT_EQ(json["name"], "Wayrest, after the ball");
    // The sizes are asserted before any indexing, because operator[] on a const JSON array does
    // not check its bounds.
    ASSERT_EQ(json["regions"].size(), 62u);
    ASSERT_EQ(json["factions"].size(), 366u);
    // The expected values come from the plan behind the save, not from reading the file again, so
    // a decoding error cannot hide on both sides.
    const auto plan = gm::PlanSavevars(2);
    for (const int record : { Landmarks::kAllyTwice, Landmarks::kNoAllies, Landmarks::kClanRuler,
             Landmarks::kNegativeId, Landmarks::kFace255, Landmarks::kCp1252Name }) {
        SCOPED_TRACE(record);
        const auto& want = plan.factions[static_cast<std::size_t>(record)];
        const auto& row = json["factions"][static_cast<std::size_t>(record)];
        EXPECT_EQ(row["Record"], record);
        EXPECT_EQ(row["Reputation"], want.reputation);
        EXPECT_EQ(row["Power"], want.power);
        EXPECT_EQ(row["Id"], want.id);
        // Beside the columns of the list, each row has a "fields" object with the decoded values
        // as numbers. Reputation, power and id appear in both places and are checked in both.
        const auto& f = row["fields"];
        EXPECT_EQ(f["type"], want.type);
        EXPECT_EQ(f["region"], want.region);
        EXPECT_EQ(f["ruler"], want.ruler);
        // The plan holds the name in code page 1252, while JSON text is UTF-8, so the expected
        // name is converted first.
        EXPECT_EQ(f["name"], gm::Cp1252ToUtf8(want.name));
        EXPECT_EQ(f["reputation"], want.reputation);
        EXPECT_EQ(f["power"], want.power);
        EXPECT_EQ(f["id"], want.id);
        EXPECT_EQ(f["vampireClan"], want.vampireClan);
        EXPECT_EQ(f["face"], want.face);
        EXPECT_EQ(f["race"], want.race);
        EXPECT_EQ(f["socialGroup"], want.socialGroup);
        EXPECT_EQ(f["guildGroup"], want.guildGroup);
        for (std::size_t w = 0; w < 3; ++w) {
            // The plan's three values are expected at entries 0, 2 and 4 of the JSON list; the
            // entries between them are not compared here.
            EXPECT_EQ(f["allies"][2 * w], want.allies[w]);
            EXPECT_EQ(f["enemies"][2 * w], want.enemies[w]);
        }
    }
    EXPECT_TRUE(json["factions"][0]["Ruler"].is_null()) << "the list leaves a ruler 0 blank";
    EXPECT_EQ(json["regions"][5]["Region"], "Dwynnen");
    EXPECT_EQ(json["regions"][5]["Index"], 5);
}

// Widths count characters, not bytes: a name with é or Š lines up with the others.
TEST_F(ShowApply, table_alignsColumnsByCharactersNotBytes)
{
    const CliResult shown = Run({ "show", Game().string(), "2", "--factions" });
    ASSERT_EQ(shown.Status, 0) << shown;
    const auto lines = Lines(shown.Out);
    // Counts the characters in the first `bytes` bytes by skipping UTF-8 continuation bytes, whose
    // top two bits are 10. For é, stored as C3 A9, C3 counts and A9 does not, giving one.
    auto characters = [](const std::string& s, std::size_t bytes) {
        return static_cast<std::size_t>(std::count_if(
            s.begin(), s.begin() + static_cast<std::ptrdiff_t>(bytes), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    // Numbers are aligned to the right, so each value must end where the caption ends. The
    // captions up to here are plain ASCII, so this byte position is also a character position.
    const std::size_t header = lines.at(0).find("Reputation") + std::string("Reputation").size();
    for (const int record : { Landmarks::kAccentName, Landmarks::kCp1252Name, Landmarks::kLongName, 0 }) {
        SCOPED_TRACE(record);
        // In the table two lines come before record 0, against one in the CSV.
        const std::string& line = lines.at(static_cast<std::size_t>(record) + 2);
        const std::string value = std::to_string(
            gm::PlanSavevars(2).factions[static_cast<std::size_t>(record)].reputation);
        // The blanks on both sides keep the value from matching inside a longer number. Adding 1
        // skips the leading blank, so `end` lies just past the last digit.
        const std::size_t end = line.find(" " + value + " ") + 1 + value.size();
        EXPECT_EQ(characters(line, end), header) << line;
    }
    for (const std::string& line : lines)
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "no blanks at a line's end: [" << line << "]";
}

TEST_F(ShowApply, editedCsv_writesOnlyTheRowsEdited)
{
    const CliResult shown = Run({ "show", Game().string(), "0", "--factions", "--format", "csv" });
    ASSERT_EQ(shown.Status, 0) << shown;
    std::string csv = shown.Out;
    // Record 5 (the quoted name) to 4321; record 0 to "-2.5", which the edit box makes -2.
    const std::string quotedRow = "\r\n5,\"The \"\"Quoted\"\", Few\",";
    // Points just past the comma after the name, where the reputation begins; the replacement runs
    // up to the next comma.
    const auto at = csv.find(quotedRow) + quotedRow.size();
    csv.replace(at, csv.find(',', at) - at, "4321");
    // The 2 skips the CR LF, so `first` stands on the record number.
    const auto first = csv.find("\r\n0,") + 2;
    // The inner find gives the comma after the record number and the outer one the comma after the
    // name. That is enough only because the name of record 0 has no comma, unlike that of record
    // 5.
    const auto value = csv.find(',', csv.find(',', first) + 1) + 1;
    // The number is put in quotes to show that a quoted field is read just like a bare one.
    csv.replace(value, csv.find(',', value) - value, "\"-2.5\"");
    WriteText(Temp("edited.csv"), csv);
    const auto before = ReadBytes(Savevars(0));

    const CliResult applied = Run({ "apply", Game().string(), "0", Temp("edited.csv").string() });

    ASSERT_EQ(applied.Status, 0) << applied;
    std::vector<unsigned char> expected = before;
    gm::PutInt16(expected, gm::FactionReputationOffset(kQuotedRecord), 4321);
    gm::PutInt16(expected, gm::FactionReputationOffset(0), -2);
    EXPECT_BYTES_EQ(ReadBytes(Savevars(0)), expected);
    // The file still carries all 366 rows, but only the two whose values differ are counted.
    EXPECT_NE(applied.Err.find("wrote 2 values"), std::string::npos) << applied;
}

// Rows found by name alone, in a JSON file written by hand, from the standard input.
TEST_F(ShowApply, handWrittenJson_fromStandardInput_findsRowsByName)
{
    WriteText(Temp("mine.json"),
        R"({"regions": [{"Region": "Dwynnen", "Reputation": 77}],
                "factions": [{"Faction": "Cercle de L\u00e9mure", "Reputation": "12.5"}, {"Record": 250, "Reputation": -3}]})");
    const auto before = ReadBytes(Savevars(2));

    // "-" in place of a file name makes apply read the standard input, which Run takes from the
    // file in its second argument.
    const CliResult applied = Run({ "apply", Game().string(), "2", "-" }, Temp("mine.json"));

    ASSERT_EQ(applied.Status, 0) << applied;
    const auto after = ReadBytes(Savevars(2));
    // The single values come first so that a failure names the wrong one; the comparison of the
    // whole file below then rules out any other change.
    EXPECT_EQ(gm::GetInt16(after, gm::RegionOffset(5)), 77);
    EXPECT_EQ(gm::GetInt16(after, gm::FactionReputationOffset(Landmarks::kAccentName)), 12);
    EXPECT_EQ(gm::GetInt16(after, gm::FactionReputationOffset(Landmarks::kDuplicateSecond)), -3);
    std::vector<unsigned char> expected = before;
    gm::PutInt16(expected, gm::RegionOffset(5), 77);
    gm::PutInt16(expected, gm::FactionReputationOffset(Landmarks::kAccentName), 12);
    gm::PutInt16(expected, gm::FactionReputationOffset(Landmarks::kDuplicateSecond), -3);
    EXPECT_BYTES_EQ(after, expected);
}

} // namespace
} // namespace kelvar::test
