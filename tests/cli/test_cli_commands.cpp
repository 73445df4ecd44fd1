// slots lists the six slots as the tabs name them; diff prints exactly the values that differ;
// the command line's own rules: help, version, bad usage, the game folder of Kelvar.ini and
// slots by name; a file the game saved meanwhile is not written over.
#include "CliFixture.h"
#include "core/SlotSave.h"
#include "support/SameBytes.h"

#include <nlohmann/json.hpp>

namespace kelvar::test {
namespace {

using gm::Landmarks;

// ---- slots --------------------------------------------------------------------------------

TEST_F(CliTest, slots_namesEachSlotAndSaysWhetherItsFileIsThereAndLoads)
{
    // Three slots are spoiled in different ways: slot 0 loses its name file, slot 1 gets a cut-off
    // SAVEVARS.DAT and slot 3 has none. Slots 2, 4 and 5 stay as the fixture plans them.
    gm::GameFolderOptions options;
    options.slotFiles[0].writeSavename = false;
    auto shortFile = gm::MakeSavevars(1);
    // The cut leaves a file that is present but ends too early, so the row must say yes under File
    // and no under Loads.
    shortFile.resize(20000);
    options.slotFiles[1].savevars = shortFile;
    options.slotFiles[3].writeSavevars = false;
    MakeGame(options);
    // Taken after MakeGame, so that the comparison at the end sees what the three runs did and not
    // the setup.
    const auto before = Snapshot();

    const CliResult csv = Run({ "slots", Game().string(), "--format", "csv" });
    const CliResult json = Run({ "slots", Game().string(), "--format", "json" });
    const CliResult table = Run({ "slots", Game().string() });

    ASSERT_EQ(csv.Status, 0) << csv;
    ASSERT_EQ(json.Status, 0) << json;
    ASSERT_EQ(table.Status, 0) << table;
    EXPECT_EQ(csv.Err + json.Err + table.Err, "");
    // Seven lines are the caption line and one line for each of the six slots, broken slots
    // included.
    const auto lines = Lines(csv.Out);
    ASSERT_EQ(lines.size(), 7u) << csv;
    EXPECT_EQ(lines[0], "Slot,Name,File,Loads,Why");
    EXPECT_EQ(lines[1], "0,Save0,yes,yes,") << "no SAVENAME.TXT: the tab's own caption";
    // rfind with position 0 can match nowhere but at the start, so this is a "starts with" test.
    // The rest of the reason is left open.
    EXPECT_EQ(lines[2].rfind("1,Sentinel docks at dusk,yes,no,The file is too short", 0), 0u) << lines[2];
    // The name holds a comma, so the CSV cell has to be quoted or the row would gain a column.
    EXPECT_EQ(lines[3], "2,\"Wayrest, after the ball\",yes,yes,");
    EXPECT_EQ(lines[4].rfind("3,Lost in the Orvane crypts,no,no,No SAVEVARS.DAT in", 0), 0u) << lines[4];
    // The two escaped bytes are é in UTF-8, the encoding the output must use.
    EXPECT_EQ(lines[5], "4,Caf\xC3\xA9 of the Bluffs,yes,yes,");
    EXPECT_EQ(lines[6], "5, Blanks around me ,yes,yes,") << "the name as saved, blanks and all";

    // JSON gives File and Loads as booleans and Slot as a number, where CSV prints words.
    const auto list = nlohmann::json::parse(json.Out);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[5]["Name"], " Blanks around me ");
    EXPECT_EQ(list[3]["File"], false);
    EXPECT_EQ(list[1]["File"], true);
    EXPECT_EQ(list[1]["Loads"], false);
    EXPECT_EQ(list[2]["Loads"], true);
    EXPECT_EQ(list[4]["Slot"], 4);

    EXPECT_EQ(Lines(table.Out).size(), 8u) << "captions, rule, six slots";
    // An empty list of changes means that listing the slots, damaged ones too, touched no file.
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
}

// ---- diff ---------------------------------------------------------------------------------

// A script reads what it asked for even then: nothing as a table, the header as CSV, [] as JSON.
TEST_F(CliTest, diff_ofASlotWithItself_printsNoRow)
{
    // A side of diff may be written as FOLDER:SLOT or as the path of a loose file. The pairs below
    // mix both forms, and the last one names the slot by its saved name instead of its number.
    const std::string slot2 = Game().string() + ":2";
    const std::string file2 = Savevars(2).string();
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>> { { slot2, slot2 }, { file2, file2 },
             { file2, slot2 }, { Game().string() + ":Wayrest, after the ball", slot2 } }) {
        SCOPED_TRACE(a + " against " + b);
        for (const auto& [format, out] : std::vector<std::pair<std::string, std::string>> {
                 { "table", "" }, { "csv", "Area,Number,Id,Name,A,B,Number B\r\n" }, { "json", "[]\n" } }) {
            // With --exit-code a difference would end in another status, so 0 here also shows that
            // the two sides were found alike.
            const CliResult r = Run({ "diff", a, b, "--format", format, "--exit-code" });
            EXPECT_EQ(r.Status, 0) << r;
            EXPECT_EQ(r.Out, out) << format;
            EXPECT_EQ(r.Err, "");
        }
    }
}

TEST_F(CliTest, diff_listsEveryValueThatDiffersAndNoOther)
{
    // Without --exit-code, differing sides still end in status 0.
    const CliResult r = Run({ "diff", Game().string() + ":1", Game().string() + ":2", "--format", "json" });
    ASSERT_EQ(r.Status, 0) << r;

    const auto a = gm::PlanSavevars(1);
    const auto b = gm::PlanSavevars(2);
    // The expected rows are built from the plans and not by reading the files back. JSON arrays
    // compare in order, so the blocks below must follow the order diff prints: regions, factions,
    // punishments, the crime, then guilds.
    nlohmann::json expected = nlohmann::json::array();
    // Region rows are expected with a null Id and without a Name, because Name is erased from the
    // found rows before the comparison.
    for (int k = 0; k < gm::kRegionCount; ++k)
        if (a.regions[static_cast<std::size_t>(k)] != b.regions[static_cast<std::size_t>(k)])
            expected.push_back({ { "Area", "Region" }, { "Number", k }, { "Id", nullptr },
                { "A", a.regions[static_cast<std::size_t>(k)] }, { "B", b.regions[static_cast<std::size_t>(k)] },
                { "Number B", k } });
    // Both plans must hold the same faction at the same index, as id and name are taken from slot
    // 1 alone. The name is converted from Windows-1252 because the JSON output is UTF-8.
    for (int k = 0; k < gm::kFactionCount; ++k) {
        const auto& fa = a.factions[static_cast<std::size_t>(k)];
        const auto& fb = b.factions[static_cast<std::size_t>(k)];
        if (fa.reputation != fb.reputation)
            expected.push_back(
                { { "Area", "Faction" }, { "Number", k }, { "Id", fa.id }, { "Name", gm::Cp1252ToUtf8(fa.name) },
                    { "A", fa.reputation }, { "B", fb.reputation }, { "Number B", k } });
    }
    // Then the legal record: slot 2 is banished and sentenced where slot 1 is not, and pursued
    // for a loan default.
    for (int k = 0; k < gm::kRegionCount; ++k)
        if (a.punishments[static_cast<std::size_t>(k)] != b.punishments[static_cast<std::size_t>(k)])
            expected.push_back({ { "Area", "Punishment" }, { "Number", k }, { "Id", nullptr },
                { "A", a.punishments[static_cast<std::size_t>(k)] },
                { "B", b.punishments[static_cast<std::size_t>(k)] }, { "Number B", k } });
    // This row is added without a comparison, so the plans of slots 1 and 2 must keep different
    // crimes. If they were made equal, diff would print no such row and the test would fail.
    expected.push_back({ { "Area", "Crime" }, { "Number", 0 }, { "Id", nullptr }, { "Name", "pending crime" },
        { "A", a.crime }, { "B", b.crime }, { "Number B", 0 } });
    // Then the guild ranks, paired by guild.
    const auto ga = gm::PlanGuilds(1);
    // Both lists are walked with one index, so the two plans must name the same guilds in the same
    // order.
    const auto gb = gm::PlanGuilds(2);
    for (std::size_t k = 0; k < ga.size(); ++k)
        if (ga[k].rank != gb[k].rank) {
            // Planned faction ids run from 100 in steps of 3, so (id - 100) / 3 gives the place in
            // the plan: id 130 gives 30 / 3 = 10. The row's Number is that faction's guildGroup
            // and not its record number.
            const int record = gm::PlanSavevars(1)
                                   .factions[static_cast<std::size_t>(ga[k].factionId - 100) / 3]
                                   .guildGroup;
            expected.push_back({ { "Area", "Guild" }, { "Number", record }, { "Id", ga[k].factionId },
                { "Name", a.factions[static_cast<std::size_t>(ga[k].factionId - 100) / 3].name }, { "A", ga[k].rank },
                { "B", gb[k].rank }, { "Number B", record } });
        }
    // Guards against an empty proof: if the plans became nearly alike, the comparison below could
    // pass while checking next to nothing.
    ASSERT_GT(expected.size(), 2u);
    auto found = nlohmann::json::parse(r.Out);
    for (auto& row : found)
        if (row["Area"] == "Region" || row["Area"] == "Punishment")
            row.erase("Name"); // region names are checked below
    // Comparing whole arrays catches a missing row, an extra row and a wrong order alike.
    EXPECT_EQ(found, expected);
    // The output is parsed afresh because the names were erased from the first copy.
    EXPECT_EQ(nlohmann::json::parse(r.Out)[0]["Name"], "Alik'r Desert");
}

// After a set, the backup against the slot is exactly the value set: diff of a loose file.
TEST_F(CliTest, diff_ofTheBackupAgainstTheSlot_isTheValueSet)
{
    // Record 250 is the one the Landmarks constant below stands for. The two must stay in step, or
    // the expected old value and id would belong to another record.
    const CliResult set = Run({ "set", Game().string(), "2", "--record", "250", "5" });
    ASSERT_EQ(set.Status, 0) << set;
    // The backup's own file name is not assumed: the tree is searched, and the last match is kept.
    // An empty path afterwards means the set made no backup.
    std::filesystem::path backup;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Backups()))
        // Not the save's mark, nor the copy of SAVETREE.DAT taken with it.
        if (entry.is_regular_file() && entry.path().extension() == ".dat"
            && entry.path().parent_path().filename() != "SAVETREE.DAT")
            backup = entry.path();
    ASSERT_FALSE(backup.empty());
    // The old value comes from the plan, since the slot itself already holds 5 by now.
    const int was = gm::PlanSavevars(2).factions[Landmarks::kDuplicateSecond].reputation;

    // The backup is side A, so the old value must stand under A and the new 5 under B.
    const CliResult r = Run({ "diff", backup.string(), Game().string() + ":2", "--format", "csv" });

    ASSERT_EQ(r.Status, 0) << r;
    const int id = gm::PlanSavevars(2).factions[Landmarks::kDuplicateSecond].id;
    EXPECT_EQ(r.Out,
        "Area,Number,Id,Name,A,B,Number B\r\nFaction,250," + std::to_string(id) + ",Order of the Silver Eel,"
            + std::to_string(was) + ",5,250\r\n");
}

TEST_F(CliTest, diff_ofASideThatCannotBeRead_printsNothingAndSaysWhich)
{
    // The two failures differ in status: a slot without its file is refused with 1, while a path
    // that cannot be opened fails with 3.
    gm::GameFolderOptions options;
    options.slotFiles[3].writeSavevars = false;
    MakeGame(options);
    const std::string slot2 = Game().string() + ":2";

    const CliResult noSlotFile = Run({ "diff", slot2, Game().string() + ":3" });
    // Nothing in this test puts a SAVEVARS.DAT under that folder, so the path names a missing
    // file.
    const CliResult noFile = Run({ "diff", (Temp("nowhere") / "SAVEVARS.DAT").string(), slot2 });

    EXPECT_EQ(noSlotFile.Status, 1) << noSlotFile;
    EXPECT_NE(noSlotFile.Err.find("slot 3 (Lost in the Orvane crypts): No SAVEVARS.DAT in"), std::string::npos)
        << noSlotFile;
    EXPECT_EQ(noFile.Status, 3) << noFile;
    EXPECT_NE(noFile.Err.find(Temp("nowhere").string() + "/SAVEVARS.DAT: there is no such file"), std::string::npos)
        << noFile;
    EXPECT_EQ(noSlotFile.Out + noFile.Out, "");
}

// ---- show of a slot that does not load ----------------------------------------------------

TEST_F(CliTest, show_ofASlotWithoutFile_isRefused_andOfAShortFile_showsTheRowsBeforeItsEnd)
{
    gm::GameFolderOptions options;
    options.slotFiles[3].writeSavevars = false;
    auto shortFile = gm::MakeSavevars(1);
    // The cut falls exactly where record 10 begins, so records 0 to 9 are whole and nothing of the
    // eleventh is left.
    shortFile.resize(gm::FactionOffset(10));
    options.slotFiles[1].savevars = shortFile;
    MakeGame(options);

    const CliResult none = Run({ "show", Game().string(), "3" });
    const CliResult cut = Run({ "show", Game().string(), "1", "--factions", "--format", "csv" });

    EXPECT_EQ(none.Status, 1) << none;
    EXPECT_EQ(none.Out, "");
    EXPECT_NE(none.Err.find("slot 3 (Lost in the Orvane crypts): No SAVEVARS.DAT in"), std::string::npos) << none;
    // Rows were printed, yet the status is still 3, so a script can tell a partial list from a
    // whole one.
    EXPECT_EQ(cut.Status, 3) << cut;
    EXPECT_EQ(Lines(cut.Out).size(), 1u + 10u) << "the captions and the ten whole records";
    EXPECT_NE(cut.Err.find("The file is too short"), std::string::npos) << cut;
}

// ---- The command line ---------------------------------------------------------------------

TEST_F(CliTest, help_ofTheProgramAndOfEachCommand_goesToStdoutWithItsUsage)
{
    // The empty string stands for the program itself, asked with --help alone. Its usage line
    // shows COMMAND where the others show their own name.
    for (const char* command : { "", "slots", "show", "set", "apply", "diff", "history" }) {
        SCOPED_TRACE(command);
        const std::string name = command;
        const CliResult r = Run(
            name.empty() ? std::vector<std::string> { "--help" } : std::vector<std::string> { name, "--help" });
        EXPECT_EQ(r.Status, 0) << r;
        EXPECT_EQ(r.Err, "");
        EXPECT_NE(r.Out.find("Usage: kelvar-cli " + (name.empty() ? std::string("COMMAND") : name)), std::string::npos)
            << r;
    }
    const CliResult version = Run({ "--version" });
    EXPECT_EQ(version.Status, 0) << version;
    // The whole output is compared, so the version line may carry nothing but the program's name,
    // the version and one newline.
    EXPECT_EQ(version.Out, std::string("kelvar-cli ") + KELVAR_VERSION + "\n");
}

struct UsageCase {
    // Used as the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* what;
    std::vector<std::string> args; // "GAME" is the game folder
    // The message is matched from its beginning, after the "kelvar-cli: " prefix; what follows it
    // may change freely.
    std::string message;
};

class BadUsage : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(BadUsage, exitsWith2AndWritesNothing)
{
    std::vector<std::string> args;
    // The game folder is not known when the table of cases is built, so it is filled in here. Only
    // a word equal to GAME is replaced: "GAME:2" in diffOneSide goes through as it stands, which
    // does no harm because the missing second side is what gets refused.
    for (const std::string& a : GetParam().args)
        args.push_back(a == "GAME" ? Game().string() : a);
    const auto before = Snapshot();

    const CliResult r = Run(args);

    EXPECT_EQ(r.Status, 2) << r;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err.rfind("kelvar-cli: " + GetParam().message, 0), 0u) << r;
    // Bad usage must be found before anything is written, even when earlier words, such as a full
    // --record pair, were good.
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
}

// The cases cover the program without a command, unknown words, too few or too many arguments, and
// options that clash or lack a value.
INSTANTIATE_TEST_SUITE_P(CommandLine, BadUsage,
    ::testing::Values(UsageCase { "noCommand", {}, "give a command" },
        UsageCase { "unknownCommand", { "edit", "GAME", "2" }, "\"edit\": there is no such command" },
        UsageCase { "unknownOption", { "set", "GAME", "2", "--record", "3", "1", "--force" },
            "The following argument was not expected: --force" },
        UsageCase { "slotsTwoFolders", { "slots", "GAME", "GAME" }, "slots: give at most one FOLDER" },
        UsageCase { "showNoSlot", { "show" }, "show: give [FOLDER] SLOT" },
        UsageCase { "showTooMany", { "show", "GAME", "2", "3" }, "show: give [FOLDER] SLOT" },
        UsageCase {
            "showBothLists", { "show", "GAME", "2", "--regions", "--factions" }, "--regions excludes --factions" },
        UsageCase { "showCsvOfBoth", { "show", "GAME", "2", "--format", "csv" }, "show: a CSV file holds one table" },
        UsageCase { "unknownFormat", { "show", "GAME", "2", "--format", "xml" }, "--format: xml not in" },
        UsageCase { "setNoValues", { "set", "GAME", "2" }, "set: name at least one value" },
        UsageCase {
            "setNameWithoutValue", { "set", "GAME", "2", "--record", "3" }, "set: --record \"3\" has no value" },
        UsageCase { "setOptionAlone", { "set", "GAME", "2", "--record" }, "--record: 1 required" },
        UsageCase { "applyNoFile", { "apply", "GAME" }, "apply: give [FOLDER] SLOT FILE" },
        UsageCase { "diffOneSide", { "diff", "GAME:2" }, "diff: give A and B" },
        // Without FOLDER the editor's Kelvar.ini names it, and this run folder has none.
        UsageCase { "noFolderNoIni", { "show", "2" }, "no FOLDER given, and" }),
    [](const auto& info) { return std::string(info.param.what); });

// With a Kelvar.ini in the folder it runs in, FOLDER may be left out, as the editor would
// find the file when started there; SLOT may be a slot's name.
TEST_F(CliTest, withoutFolder_theEditorsGameFolderIsUsed_andSlotsAnswerToTheirNames)
{
    WriteText(RunFolder() / "Kelvar.ini", "Directory=" + Game().string());
    // The run with FOLDER spelled out is the yardstick: the runs without it must print the same
    // text.
    const CliResult given = Run({ "show", Game().string(), "2", "--regions", "--format", "csv" });
    ASSERT_EQ(given.Status, 0) << given;

    // The third spelling has blanks in front and other capitals, so a name must match without
    // regard to either.
    for (const char* slot : { "2", "Wayrest, after the ball", "  WAYREST, after THE ball" }) {
        SCOPED_TRACE(slot);
        const CliResult r = Run({ "show", slot, "--regions", "--format", "csv" });
        EXPECT_EQ(r.Status, 0) << r;
        EXPECT_EQ(r.Out, given.Out);
    }
    // The name is saved with blanks around it and typed without them, so blanks are ignored on the
    // saved side as well.
    const CliResult blanks = Run({ "show", "blanks around me", "--format", "json" });
    ASSERT_EQ(blanks.Status, 0) << blanks;
    EXPECT_EQ(nlohmann::json::parse(blanks.Out)["slot"], 5);
    const CliResult slots = Run({ "slots", "--format", "csv" });
    EXPECT_EQ(slots.Status, 0) << slots;
    EXPECT_EQ(Lines(slots.Out).at(3), "2,\"Wayrest, after the ball\",yes,yes,");
    EXPECT_EQ(Run({ "diff", "1", "Sentinel docks at dusk" }).Out, "");

    // Read before the set, so that the expected file is the old one with a single value changed.
    const auto before = ReadBytes(Savevars(4));
    // The value -9 begins like an option but must be taken as the number for the region before it.
    const CliResult set = Run({ "set", "Caf\xC3\xA9 of the Bluffs", "--region", "Dwynnen", "-9" });
    ASSERT_EQ(set.Status, 0) << set;
    auto expected = before;
    // Dwynnen is region 5. Comparing the whole file afterwards shows that no other byte moved.
    gm::PutInt16(expected, gm::RegionOffset(5), -9);
    EXPECT_BYTES_EQ(ReadBytes(Savevars(4)), expected);
}

// FOLDER is taken as the editor takes a folder given to it: a slot folder stands for the game
// folder, a folder that holds DAGGER for DAGGER; the backups are kept under that folder's name.
TEST_F(CliTest, folderArgument_standsForTheGameFolderAsInTheEditor)
{
    const auto dos = Temp("dos");
    const auto dagger = dos / "DAGGER";
    gm::MakeGameFolder(dagger, gm::GameFolderOptions {});
    std::filesystem::create_directories(Temp("empty"));

    // SAVE4 is given as the folder while slot 2 is asked for: the folder leads to the game folder,
    // and the SLOT argument alone picks the slot. The trailing slashes must not end up in the path
    // that is reported.
    for (const std::string& folder : { dos.string(), (dagger / "SAVE4").string() + "/", dagger.string() + "/" }) {
        SCOPED_TRACE(folder);
        const CliResult r = Run({ "show", folder, "2", "--regions", "--format", "json" });
        ASSERT_EQ(r.Status, 0) << r;
        EXPECT_EQ(nlohmann::json::parse(r.Out)["file"], gm::SavevarsPath(dagger, 2).string());
    }
    // A relative folder is resolved from the folder the program runs in. The backup must still be
    // found under the full path of DAGGER, or one game would have several sets of backups.
    const CliResult set = Run({ "set", "../dos", "2", "--region", "Dwynnen", "3" });
    ASSERT_EQ(set.Status, 0) << set;
    EXPECT_EQ(ListBackups(Backups(), dagger.string(), 2).size(), 1u) << set;

    // This folder exists but holds no slot folder, which is refused with 1.
    const CliResult none = Run({ "slots", Temp("empty").string() });
    EXPECT_EQ(none.Status, 1) << none;
    EXPECT_EQ(none.Err,
        "kelvar-cli: game folder \"" + Temp("empty").string() + "\": it holds no savegame folder (SAVE0 to SAVE5)\n");
}

// Kelvar.ini holds the folder in Windows-1252 when every character fits, else in UTF-8.
struct IniCase {
    const char* what;
    std::string folderName; // UTF-8, as on disk
    std::string iniBytes;   // the same name as Kelvar.ini holds it
};

class IniFolder : public CliTest, public ::testing::WithParamInterface<IniCase> {};

TEST_P(IniFolder, isReadAsTheEditorWritesIt)
{
    // On disk the folder has its UTF-8 name in both cases; what varies is the bytes in Kelvar.ini.
    const auto game = Temp(GetParam().folderName);
    gm::MakeGameFolder(game, gm::GameFolderOptions {});
    // The name goes through a path as raw bytes, so the lone E9 of the Windows-1252 case, which is
    // not valid UTF-8, reaches the file unchanged.
    WriteText(RunFolder() / "Kelvar.ini", "Directory=" + Temp(GetParam().iniBytes).string());

    const CliResult r = Run({ "show", "2", "--format", "json" });

    ASSERT_EQ(r.Status, 0) << r;
    EXPECT_EQ(nlohmann::json::parse(r.Out)["file"], gm::SavevarsPath(game, 2).string());
}

// é exists in Windows-1252 as the one byte E9, while the check mark has no place there and stays
// as its three UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(Encodings, IniFolder,
    ::testing::Values(IniCase { "windows1252", "Caf\xC3\xA9 DAGGER", "Caf\xE9 DAGGER" },
        IniCase { "utf8", "DAGGER \xE2\x9C\x93", "DAGGER \xE2\x9C\x93" }),
    [](const auto& info) { return std::string(info.param.what); });

// ---- A file that changes underneath -------------------------------------------------------

// The game saves the slot after kelvar-cli has read it and before it writes: nothing is
// written over the game's save, and no backup is taken.
TEST_F(CliTest, apply_whenTheFileChangedSinceItWasRead_writesNothing)
{
    // Filled inside the callback and compared after the run, so it has to outlive the lambda that
    // captures it by reference.
    std::vector<unsigned char> saved;
    // The "-" makes apply take its values from standard input, which gives the callback its moment
    // to change the slot while the command is under way.
    const CliResult r = RunFeeding(
        { "apply", Game().string(), "2", "-", "--format", "csv" }, "Index,Reputation\r\n5,44\r\n", [&] {
            saved = ReadBytes(Savevars(2));
            // The change hits region 20 while the CSV sets region 5. The command must refuse
            // because the file changed at all, not because the same value was touched.
            gm::PutInt16(saved, gm::RegionOffset(20), 1234);
            WriteBytes(Savevars(2), saved);
        });

    EXPECT_EQ(r.Status, 3) << r;
    EXPECT_NE(
        r.Err.find(
            "has changed since the slot was loaded (the game has saved since). Nothing was written; run the command again."),
        std::string::npos)
        << r;
    // The file must be the game's save to the byte: 1234 kept in region 20 and no 44 in region 5.
    EXPECT_BYTES_EQ(ReadBytes(Savevars(2)), saved);
    EXPECT_FALSE(std::filesystem::exists(Backups()));
}

} // namespace
} // namespace kelvar::test
