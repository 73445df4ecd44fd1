// kelvar-cli when the files change under a save: the game saving at the very moment the program
// opens FactionData.txt for its write, and a folder flush that fails after the rename. The
// program's process is the real one; the game's write and the failing disk are played by a
// library preloaded into it (tests/support/GameWritesAtSave.cpp). Also, the numbers of a JSON
// apply are rounded as the edit box rounds them.
#include "CliFixture.h"
#include "UnitySaveMaker.h"
#include "support/SameBytes.h"

#include <nlohmann/json.hpp>

#include <csignal>

namespace kelvar::test {
namespace {

namespace fs = std::filesystem;
namespace us = kelvar::unitysave;

class CliSaveFaults : public CliTest {
protected:
    CliSaveFaults()
    {
        us::MakeUnityDataFolder(Data());
        AddEnv(std::string("LD_PRELOAD=") + KELVAR_GAME_WRITES);
        // The preloaded library stands before the sanitizers' runtime in a sanitized build.
        AddEnv("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
    }
    fs::path Data() const { return Temp("Daggerfall Unity"); }
    fs::path File(int number, const char* name) const { return us::SaveFolder(Data() / "Saves", number) / name; }
    // Dwynnen's legal reputation (SaveData.txt) and record 3's reputation (FactionData.txt).
    CliResult SetBoth() const
    {
        return Run({ "set", Data().string(), "1", "--region", "Dwynnen", "-100", "--record", "3", "42" });
    }
    std::vector<std::string> SlotChanges(const TreeSnapshot& before) const
    {
        std::vector<std::string> changes = ChangesSince(before);
        std::erase_if(
            changes, [](const std::string& c) { return c == "added data" || c.starts_with("added data/kelvar"); });
        return changes;
    }
};

struct GameWriteCase {
    const char* name;
    const char* how;
};

class CliGameSavesAtTheWrite : public CliSaveFaults, public testing::WithParamInterface<GameWriteCase> {};

// The game's bytes are what FactionData.txt holds afterwards, the message says the game wrote it
// and nothing was written to it, and every other file of the slot is as it was.
TEST_P(CliGameSavesAtTheWrite, keepsTheGamesBytes_andEveryOtherFileAsItWas)
{
    us::SavePlan played = us::PlanOf(1);
    played.factions[3].rep = 37;
    const std::vector<unsigned char> gameBytes = us::FactionDataText(played).bytes;
    WriteBytes(Temp("game-faction-data"), gameBytes);
    AddEnv("KELVAR_TEST_GAME_FILE=FactionData.txt");
    AddEnv("KELVAR_TEST_GAME_BYTES=" + Temp("game-faction-data").string());
    AddEnv(std::string("KELVAR_TEST_GAME_HOW=") + GetParam().how);
    const auto saveData = ReadBytes(File(1, "SaveData.txt"));
    const auto before = Snapshot();

    const CliResult r = SetBoth();

    EXPECT_EQ(r.Status, 3) << r;
    const std::string factionData = File(1, "FactionData.txt").string();
    EXPECT_NE(r.Err.find("The game wrote " + factionData + " while Kelvar was saving."), std::string::npos) << r;
    EXPECT_NE(r.Err.find("Nothing was written to " + factionData + "."), std::string::npos) << r;
    EXPECT_EQ(r.Err.find("wrote 2 values"), std::string::npos) << r;
    EXPECT_BYTES_EQ(ReadBytes(File(1, "FactionData.txt")), gameBytes);
    EXPECT_BYTES_EQ(ReadBytes(File(1, "SaveData.txt")), saveData);
    EXPECT_EQ(SlotChanges(before), std::vector<std::string> { "changed Daggerfall Unity/Saves/SAVE1/FactionData.txt" });
}

// The JSON report of the same: a failure, whose exit status and status agree, with the reason a
// script tests and each file's state.
TEST_P(CliGameSavesAtTheWrite, reportsAFailure_asJson)
{
    us::SavePlan played = us::PlanOf(1);
    played.factions[3].rep = 37;
    WriteBytes(Temp("game-faction-data"), us::FactionDataText(played).bytes);
    AddEnv("KELVAR_TEST_GAME_FILE=FactionData.txt");
    AddEnv("KELVAR_TEST_GAME_BYTES=" + Temp("game-faction-data").string());
    AddEnv(std::string("KELVAR_TEST_GAME_HOW=") + GetParam().how);

    const CliResult r = Run(
        { "set", Data().string(), "1", "--region", "Dwynnen", "-100", "--record", "3", "42", "--format", "json" });

    EXPECT_EQ(r.Status, 3) << r;
    const auto report = nlohmann::json::parse(r.Out);
    EXPECT_EQ(report["status"], "failed") << r;
    EXPECT_EQ(report["reason"], "changed-during-save") << r;
    EXPECT_NE(report["message"].get<std::string>().find("while Kelvar was saving"), std::string::npos) << r;
    ASSERT_EQ(report["files"].size(), 2u) << r;
    EXPECT_EQ(report["files"][1]["file"], File(1, "FactionData.txt").string());
    EXPECT_EQ(report["files"][1]["state"], "untouched") << r;
}

INSTANTIATE_TEST_SUITE_P(Writes, CliGameSavesAtTheWrite,
    testing::Values(GameWriteCase { "rewritesIt", "inplace" }, GameWriteCase { "replacesIt", "newfile" }),
    [](const testing::TestParamInfo<GameWriteCase>& info) { return std::string(info.param.name); });

// The folder flush after SaveData.txt's rename fails: the message says that file is the new one,
// what that means, and where its backup is; FactionData.txt is not written.
TEST_F(CliSaveFaults, aFolderFlushThatFailsAfterTheRename_saysWhichFileIsNewAndWhereItsBackupIs)
{
    AddEnv("KELVAR_TEST_FAIL_FOLDER_SYNC=" + fs::canonical(us::SaveFolder(Data() / "Saves", 1)).string());
    const auto factionData = ReadBytes(File(1, "FactionData.txt"));

    const CliResult r = SetBoth();

    EXPECT_EQ(r.Status, 3) << r;
    const std::string saveData = File(1, "SaveData.txt").string();
    EXPECT_NE(r.Err.find("The folder of " + saveData + " could not be flushed to the disk: Input/output error."),
        std::string::npos)
        << r;
    EXPECT_NE(
        r.Err.find(saveData + " is the new file and in place, but it is not yet safe on the disk"), std::string::npos)
        << r;
    const auto at = r.Err.find("The file as it was is in ");
    ASSERT_NE(at, std::string::npos) << r;
    const std::string rest = r.Err.substr(at + 25);
    const fs::path backup = rest.substr(0, rest.find(".dat") + 4);
    EXPECT_EQ(backup.parent_path().filename(), "SaveData.txt") << r;
    EXPECT_NE(ReadBytes(backup), ReadBytes(File(1, "SaveData.txt")));
    EXPECT_BYTES_EQ(ReadBytes(File(1, "FactionData.txt")), factionData);
    EXPECT_NE(r.Err.find("Nothing was written to " + File(1, "FactionData.txt").string()), std::string::npos) << r;
}

// kelvar-cli killed as it writes the second of three values into a classic slot: the next load
// of that slot says the last save did not finish, names the file and the backup that holds it as
// it was; a save that finishes afterwards removes the notice.
TEST_F(CliSaveFaults, aKillMidSave_isToldAtTheNextLoad_withTheBackup)
{
    const auto original = ReadBytes(Savevars(0));
    AddEnv("KELVAR_TEST_KILL_AT_VALUE=1");
    AddEnv("KELVAR_TEST_KILL_TOKEN=" + Temp("kill-once").string());
    WriteText(Temp("kill-once"), "");
    const CliResult killed = Run(
        { "set", Game().string(), "0", "--record", "0", "5", "--record", "1", "6", "--record", "2", "7" });
    EXPECT_EQ(killed.Status, 128 + SIGKILL) << killed;
    EXPECT_NE(ReadBytes(Savevars(0)), original);

    const CliResult shown = Run({ "show", Game().string(), "0", "--regions", "--format", "csv" });
    ASSERT_EQ(shown.Status, 0) << shown;
    const std::string says = "the last save of slot 0 (";
    const auto at = shown.Err.find(says);
    ASSERT_NE(at, std::string::npos) << shown;
    const std::string line = shown.Err.substr(at, shown.Err.find('\n', at) - at);
    EXPECT_NE(line.find(") did not finish: " + Savevars(0).string()
                  + " may hold part of it; the file as it was before is in "),
        std::string::npos)
        << line;
    const fs::path backup = line.substr(line.rfind(" is in ") + 7);
    EXPECT_BYTES_EQ(ReadBytes(backup), original);

    const CliResult saved = Run(
        { "set", Game().string(), "0", "--record", "0", "5", "--record", "1", "6", "--record", "2", "7" });
    ASSERT_EQ(saved.Status, 0) << saved;
    const CliResult again = Run({ "show", Game().string(), "0", "--regions" });
    EXPECT_EQ(again.Err.find("did not finish"), std::string::npos) << again;
}

struct RoundingCase {
    const char* name;
    const char* number; // as the JSON file has it
    std::int16_t value;
};

class CliApplyRounding : public CliTest, public testing::WithParamInterface<RoundingCase> {};

// A JSON number with a fraction is rounded to the nearest whole number, a half to the even
// neighbour, as the edit box does.
TEST_P(CliApplyRounding, roundsAHalfToTheEvenNeighbour)
{
    WriteText(Temp("mine.json"),
        std::string(R"({"regions": [{"Region": "Dwynnen", "Reputation": )") + GetParam().number + "}]}");
    const CliResult r = Run({ "apply", Game().string(), "2", Temp("mine.json").string() });
    ASSERT_EQ(r.Status, 0) << r;
    EXPECT_EQ(gm::GetInt16(ReadBytes(Savevars(2)), gm::RegionOffset(5)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Numbers, CliApplyRounding,
    testing::Values(RoundingCase { "twoAndAHalf", "2.5", 2 }, RoundingCase { "minusThreeAndAHalf", "-3.5", -4 },
        RoundingCase { "threeAndAHalf", "3.5", 4 }, RoundingCase { "minusTwoAndAHalf", "-2.5", -2 },
        RoundingCase { "aHalf", "0.5", 0 }, RoundingCase { "anExponent", "2.5e1", 25 }),
    [](const testing::TestParamInfo<RoundingCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvar::test
