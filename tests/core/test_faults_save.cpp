// Saves of both kinds against what happens to the files while a save runs: the game writing a
// file at the very moment Kelvar opens it for the write, a link swapped in at that moment, a
// kill part way through the write. The game's bytes always win, nothing outside the game folder
// is written, and a save that never finished is noticed from the mark it leaves.
#include "GameFolderMaker.h"
#include "UnitySaveMaker.h"
#include "core/ClassicSlot.h"
#include "core/NameTables.h"
#include "core/SlotLoad.h"
#include "core/SlotSave.h"
#include "core/UnitySlot.h"
#include "support/FailingFileOps.h"
#include "support/Faults.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string_view>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
namespace us = unitysave;
using test::FailingFileOps;
using test::ReadBytes;
using test::TempDir;
using test::TreeSnapshot;
using test::WriteBytes;
using Bytes = std::vector<unsigned char>;

// How the game puts its new bytes in a file's place.
enum class GameWrite {
    InPlace, // opened, truncated and written: the same file
    NewFile, // a new file renamed over the old one
};

void GameWrites(const fs::path& file, const Bytes& bytes, GameWrite how)
{
    if (how == GameWrite::InPlace) {
        WriteBytes(file, bytes);
        return;
    }
    const fs::path fresh = file.string() + ".game";
    WriteBytes(fresh, bytes);
    fs::rename(fresh, file);
}

struct AtTheWriteCase {
    const char* name;
    bool modern; // a Daggerfall Unity save (else the classic SAVEVARS.DAT)
    GameWrite how;
};

class SaveFolders : public testing::Test {
protected:
    SaveFolders()
    {
        gm::MakeGameFolder(game);
        us::MakeUnitySaves(saves);
    }

    SaveReport Save(SlotDocument& doc, SaveFileOps& ops)
    {
        SaveOptions options;
        options.BackupFolder = backups;
        options.Ops = &ops;
        return SaveSlot(doc, options);
    }

    TempDir root;
    fs::path game = root / "game";
    fs::path saves = root / "Saves";
    fs::path backups = root / "backups";
};

class GameSavesAtTheWrite : public SaveFolders, public testing::WithParamInterface<AtTheWriteCase> {};

// The game saves at the moment Kelvar opens the file for its write: the file keeps the game's
// bytes, the report says the game wrote it and that nothing was written to it, every other file
// of the slot is as it was (a file this save had already replaced is put back), and the next
// save does not write over the game's save either.
TEST_P(GameSavesAtTheWrite, keepsTheGamesBytes_andSaysNothingWasWrittenToThatFile)
{
    const AtTheWriteCase& c = GetParam();
    SlotDocument doc;
    fs::path target;
    Bytes gameBytes;
    if (c.modern) {
        LoadSlotDocument(doc, saves.string(), 1, StandardNameTables());
        ASSERT_TRUE(doc.Complete());
        ASSERT_TRUE(doc.SetValue(Area::Regions, 10, 55)); // SaveData.txt, written first
        ASSERT_TRUE(doc.SetValue(Area::Factions, 3, 42)); // FactionData.txt
        target = us::SaveFolder(saves, 1) / "FactionData.txt";
        us::SavePlan played = us::PlanOf(1);
        played.factions[3].rep = 37;
        gameBytes = us::FactionDataText(played).bytes;
    } else {
        LoadClassicSlot(doc, gm::SavevarsPath(game, 0), StandardNameTables(), game.string(), 0);
        ASSERT_TRUE(doc.SetValue(Area::Factions, 3, 42));
        target = gm::SavevarsPath(game, 0);
        gameBytes = ReadBytes(target);
        gm::PutInt16(gameBytes, gm::FactionReputationOffset(3), 37);
    }
    const fs::path tree = c.modern ? saves : game;
    const TreeSnapshot before(tree);

    FailingFileOps ops;
    int calls = 0;
    ops.OnBeforeWrite = [&](const fs::path& file) {
        if (file.filename() == target.filename() && calls++ == 0)
            GameWrites(target, gameBytes, c.how);
    };
    const SaveReport report = Save(doc, ops);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(report.Status, SaveStatus::Failed) << test::Describe(report);
    EXPECT_EQ(report.Why.Kind, ProblemKind::ChangedDuringSave) << test::Describe(report);
    EXPECT_EQ(report.Why.Path, target);
    EXPECT_EQ(report.Target, target);
    EXPECT_BYTES_EQ(ReadBytes(target), gameBytes);
    for (const FileReport& f : report.Files) {
        EXPECT_EQ(f.State, f.File == target ? FileState::Untouched : FileState::Restored) << f.File;
        EXPECT_FALSE(f.Backup.empty()) << f.File;
    }
    EXPECT_EQ(TreeSnapshot(tree).ChangesSince(before, { target }), std::vector<std::string> {});
    EXPECT_FALSE(FindUnfinishedSave(SlotBackupFolder(backups, doc.GameFolder(), doc.Slot())));
    EXPECT_TRUE(doc.IsPending());

    // Asked again, the save sees the game's save: it asks first about a file rewritten, and
    // refuses a file replaced (the slot must be loaded again).
    FailingFileOps quiet;
    const SaveReport again = Save(doc, quiet);
    EXPECT_EQ(again.Why.Kind, c.how == GameWrite::InPlace ? ProblemKind::ChangedSinceLoad : ProblemKind::Replaced)
        << test::Describe(again);
    EXPECT_EQ(again.Target, target);
    EXPECT_BYTES_EQ(ReadBytes(target), gameBytes);
}

INSTANTIATE_TEST_SUITE_P(Writes, GameSavesAtTheWrite,
    testing::Values(AtTheWriteCase { "classicInPlace", false, GameWrite::InPlace },
        AtTheWriteCase { "classicNewFile", false, GameWrite::NewFile },
        AtTheWriteCase { "modernFactionDataInPlace", true, GameWrite::InPlace },
        AtTheWriteCase { "modernFactionDataNewFile", true, GameWrite::NewFile }),
    [](const testing::TestParamInfo<AtTheWriteCase>& info) { return std::string(info.param.name); });

// A link out of the game folder swapped in between the check and the open: the file it leads to
// is never written, whichever way the format writes.
TEST_P(GameSavesAtTheWrite, aLinkSwappedInAtTheWrite_isNeverFollowed)
{
    const AtTheWriteCase& c = GetParam();
    SlotDocument doc;
    fs::path target;
    if (c.modern) {
        LoadSlotDocument(doc, saves.string(), 1, StandardNameTables());
        ASSERT_TRUE(doc.SetValue(Area::Factions, 3, 42));
        target = us::SaveFolder(saves, 1) / "FactionData.txt";
    } else {
        LoadClassicSlot(doc, gm::SavevarsPath(game, 0), StandardNameTables(), game.string(), 0);
        ASSERT_TRUE(doc.SetValue(Area::Factions, 3, 42));
        target = gm::SavevarsPath(game, 0);
    }
    const fs::path outside = root / "outside" / target.filename();
    fs::create_directories(outside.parent_path());
    const Bytes bytes = ReadBytes(target);
    WriteBytes(outside, bytes);

    FailingFileOps ops;
    ops.OnBeforeWrite = [&](const fs::path&) {
        fs::rename(target, root / "kept");
        fs::create_symlink(outside, target);
    };
    const SaveReport report = Save(doc, ops);

    EXPECT_EQ(report.Status, SaveStatus::Failed) << test::Describe(report);
    EXPECT_TRUE(report.Why.Kind == ProblemKind::LinkOutside || report.Why.Kind == ProblemKind::ChangedDuringSave)
        << test::Describe(report);
    EXPECT_BYTES_EQ(ReadBytes(outside), bytes);
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_BYTES_EQ(ReadBytes(root / "kept"), bytes);
}

// A modern save puts a new file in the old one's place; it never writes the game's file in
// place, where a cut-off write would leave half a file.
TEST_F(GameSavesAtTheWrite, aModernSave_replacesTheFile_notWritingItInPlace)
{
    SlotDocument doc;
    LoadSlotDocument(doc, saves.string(), 4, StandardNameTables());
    ASSERT_TRUE(doc.SetValue(Area::Regions, 0, 9));
    const fs::path file = us::SaveFolder(saves, 4) / "SaveData.txt";
    const fs::path hardLink = root / "SaveData.seen";
    fs::create_hard_link(file, hardLink);
    const Bytes before = ReadBytes(file);
    const auto identity = CurrentIdentity(file);

    FailingFileOps ops;
    const SaveReport report = Save(doc, ops);

    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    EXPECT_NE(CurrentIdentity(file)->Inode, identity->Inode);
    EXPECT_BYTES_EQ(ReadBytes(hardLink), before); // the old file, untouched
    EXPECT_NE(ReadBytes(file), before);
    EXPECT_EQ(ops.Calls(FailingFileOps::Op::Rename), 1);
}

// A kill part way through the write (here, the process ends at its second value): the mark the
// save left names the file and the backup that holds it as it was, and a save that finishes
// afterwards removes it.
TEST_F(GameSavesAtTheWrite, aKillMidSave_leavesAMarkThatNamesTheBackup)
{
    const fs::path savevars = gm::SavevarsPath(game, 0);
    const Bytes original = ReadBytes(savevars);
    const auto edit = [](SlotDocument& doc) {
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(doc.SetValue(Area::Regions, k, static_cast<std::int16_t>(100 + k)));
    };
    EXPECT_EXIT(
        {
            SlotDocument doc;
            LoadClassicSlot(doc, savevars, StandardNameTables(), game.string(), 0);
            edit(doc);
            struct Killer final : SaveFileOps {
                int writes = 0;
                ssize_t WriteAt(int fd, const void* bytes, std::size_t count, off_t offset) override
                {
                    if (writes++ == 1)
                        ::_exit(9);
                    return SaveFileOps::WriteAt(fd, bytes, count, offset);
                }
            } killer;
            SaveOptions options;
            options.BackupFolder = backups;
            options.Ops = &killer;
            SaveSlot(doc, options);
            ::_exit(0);
        },
        testing::ExitedWithCode(9), "");

    const fs::path slotFolder = SlotBackupFolder(backups, game.string(), 0);
    const auto unfinished = FindUnfinishedSave(slotFolder);
    ASSERT_TRUE(unfinished);
    ASSERT_EQ(unfinished->Files.size(), 1u);
    EXPECT_EQ(unfinished->Files[0].Path, savevars);
    EXPECT_BYTES_EQ(ReadBytes(unfinished->Files[0].Backup), original);
    EXPECT_NE(ReadBytes(savevars), original); // one value went in before the kill

    SlotDocument doc;
    LoadClassicSlot(doc, savevars, StandardNameTables(), game.string(), 0);
    edit(doc);
    FailingFileOps ops;
    ASSERT_EQ(Save(doc, ops).Status, SaveStatus::Saved);
    EXPECT_FALSE(FindUnfinishedSave(slotFolder));
}

// The game saves a modern slot (both files, as it always does) in the moment between a file's
// last look and its rename, or after the rename of SaveData.txt and before FactionData.txt's:
// whatever the game wrote stays, nothing of Kelvar's is put back over it, and the report says
// which file holds whose save.
struct RaceCase {
    const char* name;
    const char* when; // "beforeRename" of that file, or "atLastLook" of it
    const char* file; // the file whose moment it is
    bool both;        // the game writes both files (else only that one)
    GameWrite how;
    bool noExchange;    // the file system cannot exchange two names
    FileState saveData; // what each file holds then
    FileState factionData;
};

class ModernRace : public SaveFolders, public testing::WithParamInterface<RaceCase> {};

TEST_P(ModernRace, theGamesSaveIsNeverLost)
{
    const RaceCase& c = GetParam();
    SlotDocument doc;
    LoadSlotDocument(doc, saves.string(), 1, StandardNameTables());
    ASSERT_TRUE(doc.Complete());
    ASSERT_TRUE(doc.SetValue(Area::Regions, 10, 55)); // SaveData.txt, written first
    ASSERT_TRUE(doc.SetValue(Area::Factions, 3, 42)); // FactionData.txt
    const fs::path saveData = us::SaveFolder(saves, 1) / "SaveData.txt";
    const fs::path factionData = us::SaveFolder(saves, 1) / "FactionData.txt";
    const Bytes oldSaveData = ReadBytes(saveData);
    const Bytes oldFactionData = ReadBytes(factionData);
    us::SavePlan gamePlan = us::PlanOf(1);
    gamePlan.legalRep[10] = 7;
    gamePlan.factions[3].rep = 37;
    const Bytes gameSaveData = us::SaveDataText(gamePlan).bytes;
    const Bytes gameFactionData = us::FactionDataText(gamePlan).bytes;

    FailingFileOps ops;
    ops.NoExchange = c.noExchange;
    bool played = false;
    const auto game = [&](const fs::path& file) {
        if (played || file.filename() != c.file)
            return;
        played = true;
        if (c.both || file.filename() == "SaveData.txt")
            GameWrites(saveData, gameSaveData, c.how);
        if (c.both || file.filename() == "FactionData.txt")
            GameWrites(factionData, gameFactionData, c.how);
    };
    if (std::string_view(c.when) == "beforeRename")
        ops.OnBeforeRename = game;
    else
        ops.OnBeforeWrite = game;
    const SaveReport report = Save(doc, ops);

    ASSERT_TRUE(played);
    EXPECT_EQ(report.Status, SaveStatus::Failed) << test::Describe(report);
    EXPECT_EQ(report.Why.Kind, ProblemKind::ChangedDuringSave) << test::Describe(report);
    ASSERT_EQ(report.Files.size(), 2u);
    EXPECT_EQ(report.Files[0].State, c.saveData) << test::Describe(report);
    EXPECT_EQ(report.Files[1].State, c.factionData) << test::Describe(report);
    const bool gameWroteSaveData = c.both || std::string_view(c.file) == "SaveData.txt";
    EXPECT_EQ(ReadBytes(saveData), gameWroteSaveData ? gameSaveData : oldSaveData);
    const bool gameWroteFactionData = c.both || std::string_view(c.file) == "FactionData.txt";
    EXPECT_EQ(ReadBytes(factionData), gameWroteFactionData ? gameFactionData : oldFactionData);
    for (const auto& entry : fs::directory_iterator(us::SaveFolder(saves, 1)))
        EXPECT_EQ(entry.path().filename().string().find(".kelvar-"), std::string::npos) << entry.path();
    EXPECT_TRUE(doc.IsPending());
}

INSTANTIATE_TEST_SUITE_P(Moments, ModernRace,
    testing::Values(
        // Kelvar's SaveData.txt is in place when the game saves both files over it.
        RaceCase { "bothAtFactionDataLastLook_inPlace", "atLastLook", "FactionData.txt", true, GameWrite::InPlace,
            false, FileState::GameSaved, FileState::Untouched },
        RaceCase { "bothAtFactionDataLastLook_newFiles", "atLastLook", "FactionData.txt", true, GameWrite::NewFile,
            false, FileState::GameSaved, FileState::Untouched },
        // Between the last look and the rename.
        RaceCase { "factionDataBeforeItsRename_inPlace", "beforeRename", "FactionData.txt", false, GameWrite::InPlace,
            false, FileState::Restored, FileState::Untouched },
        RaceCase { "factionDataBeforeItsRename_newFile", "beforeRename", "FactionData.txt", false, GameWrite::NewFile,
            false, FileState::Restored, FileState::Untouched },
        RaceCase { "bothBeforeFactionDataRename", "beforeRename", "FactionData.txt", true, GameWrite::InPlace, false,
            FileState::GameSaved, FileState::Untouched },
        RaceCase { "saveDataBeforeItsRename_newFile", "beforeRename", "SaveData.txt", false, GameWrite::NewFile, false,
            FileState::Untouched, FileState::Untouched },
        RaceCase { "factionDataBeforeItsRename_inPlace_noExchange", "beforeRename", "FactionData.txt", false,
            GameWrite::InPlace, true, FileState::Restored, FileState::Untouched }),
    [](const testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

// A classic SAVEVARS.DAT is read again after the write: a game save that lands between the last
// look and the writes, or a new file the game renames in among them, is told as the game's save,
// with as many of the edited values as the file really holds.
struct ClassicRaceCase {
    const char* name;
    int atWrite; // the write before which the game saves
    GameWrite how;
    int ours; // the edited values the file holds then
};

class ClassicRace : public SaveFolders, public testing::WithParamInterface<ClassicRaceCase> {};

TEST_P(ClassicRace, theReportSaysWhatTheFileHolds)
{
    const ClassicRaceCase& c = GetParam();
    const fs::path savevars = gm::SavevarsPath(game, 0);
    SlotDocument doc;
    LoadClassicSlot(doc, savevars, StandardNameTables(), game.string(), 0);
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(doc.SetValue(Area::Factions, k, static_cast<std::int16_t>(40 + k)));
    Bytes gameBytes = ReadBytes(savevars);
    gm::PutInt16(gameBytes, gm::RegionOffset(5), 1234);

    FailingFileOps ops;
    ops.OnWriteAt = [&](int nth) {
        if (nth == c.atWrite)
            GameWrites(savevars, gameBytes, c.how);
    };
    const SaveReport report = Save(doc, ops);

    EXPECT_EQ(report.Status, SaveStatus::Failed) << test::Describe(report);
    EXPECT_EQ(report.Why.Kind, ProblemKind::ChangedDuringSave) << test::Describe(report);
    ASSERT_EQ(report.Files.size(), 1u);
    EXPECT_EQ(report.Files[0].State, FileState::GameSaved) << test::Describe(report);
    EXPECT_EQ(report.Files[0].Written, c.ours);
    EXPECT_EQ(report.Written, c.ours);
    const Bytes now = ReadBytes(savevars);
    EXPECT_EQ(gm::GetInt16(now, gm::RegionOffset(5)), 1234); // the game's save is there
    int held = 0;
    for (int k = 0; k < 3; ++k)
        held += gm::GetInt16(now, gm::FactionReputationOffset(k)) == 40 + k;
    EXPECT_EQ(held, c.ours);
    EXPECT_TRUE(doc.IsPending());
    // The next save sees the game's save and asks first.
    FailingFileOps quiet;
    EXPECT_EQ(Save(doc, quiet).Status, c.how == GameWrite::InPlace ? SaveStatus::ChangedOnDisk : SaveStatus::Refused);
}

INSTANTIATE_TEST_SUITE_P(Moments, ClassicRace,
    testing::Values(ClassicRaceCase { "inPlaceBeforeTheFirstWrite", 0, GameWrite::InPlace, 3 },
        ClassicRaceCase { "newFileBeforeTheFirstWrite", 0, GameWrite::NewFile, 0 },
        ClassicRaceCase { "newFileAmongTheWrites", 2, GameWrite::NewFile, 0 }),
    [](const testing::TestParamInfo<ClassicRaceCase>& info) { return std::string(info.param.name); });

// A classic write that fails after the game saved the file in the middle of it: the roll-back
// looks first and finds bytes it did not write, so it writes nothing; the game's save, its own
// value for an edited row included, is what the file keeps.
TEST_F(SaveFolders, aClassicRollBackAfterTheGamesSave_writesNothingOverIt)
{
    const fs::path savevars = gm::SavevarsPath(game, 0);
    SlotDocument doc;
    LoadClassicSlot(doc, savevars, StandardNameTables(), game.string(), 0);
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(doc.SetValue(Area::Factions, k, static_cast<std::int16_t>(40 + k)));
    Bytes gameBytes = ReadBytes(savevars);
    gm::PutInt16(gameBytes, gm::FactionReputationOffset(0), 777);
    gm::PutInt16(gameBytes, gm::RegionOffset(5), 1234);

    FailingFileOps ops;
    ops.OnWriteAt = [&](int nth) {
        if (nth == 2)
            GameWrites(savevars, gameBytes, GameWrite::InPlace);
    };
    ops.FailAt(FailingFileOps::Op::Write, 2);
    const SaveReport report = Save(doc, ops);

    EXPECT_EQ(report.Status, SaveStatus::Failed) << test::Describe(report);
    EXPECT_EQ(report.Why.Kind, ProblemKind::ChangedDuringSave) << test::Describe(report);
    ASSERT_EQ(report.Files.size(), 1u);
    EXPECT_EQ(report.Files[0].State, FileState::GameSaved);
    EXPECT_EQ(report.Files[0].Written, 0);
    EXPECT_EQ(ReadBytes(savevars), gameBytes);
    EXPECT_TRUE(doc.IsPending());
}

// New files that runs killed before their rename left beside a modern save are removed by the
// next save there, as half-written backups are; one of a run still going is left to it.
TEST_F(SaveFolders, newFilesLeftByKilledRuns_areRemovedByTheNextSave)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const fs::path folder = us::SaveFolder(saves, 1);
    const fs::path dead = folder / (".SaveData.txt.kelvar-" + std::to_string(child));
    const fs::path running = folder / (".SaveData.txt.kelvar-" + std::to_string(::getppid()));
    const fs::path other = folder / ".SaveData.txt.kelvar-notes";
    for (const fs::path& file : { dead, running, other })
        WriteBytes(file, Bytes(10, 0x41));

    SlotDocument doc;
    LoadSlotDocument(doc, saves.string(), 1, StandardNameTables());
    ASSERT_TRUE(doc.SetValue(Area::Regions, 0, 9));
    FailingFileOps ops;
    ASSERT_EQ(Save(doc, ops).Status, SaveStatus::Saved);

    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
}

// A save the user made read-only (mode 444) is refused the same way whichever way its format
// writes: a modern save's new file is never renamed over it.
class ReadOnlySave : public SaveFolders, public testing::WithParamInterface<bool> {};

TEST_P(ReadOnlySave, isRefusedAlike)
{
    const bool modern = GetParam();
    SlotDocument doc;
    fs::path file;
    if (modern) {
        LoadSlotDocument(doc, saves.string(), 1, StandardNameTables());
        ASSERT_TRUE(doc.SetValue(Area::Factions, 3, 42));
        file = us::SaveFolder(saves, 1) / "FactionData.txt";
    } else {
        LoadClassicSlot(doc, gm::SavevarsPath(game, 0), StandardNameTables(), game.string(), 0);
        ASSERT_TRUE(doc.SetValue(Area::Factions, 3, 42));
        file = gm::SavevarsPath(game, 0);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const TreeSnapshot before(modern ? saves : game);
    const auto identity = CurrentIdentity(file);

    FailingFileOps ops;
    const SaveReport report = Save(doc, ops);

    EXPECT_EQ(report.Status, SaveStatus::Failed) << test::Describe(report);
    EXPECT_EQ(report.Why.Kind, ProblemKind::CannotOpen) << test::Describe(report);
    EXPECT_EQ(report.Why.Path, file);
    EXPECT_EQ(report.Why.SystemError, EACCES);
    EXPECT_EQ(TreeSnapshot(modern ? saves : game).ChangesSince(before), std::vector<std::string> {});
    EXPECT_EQ(CurrentIdentity(file)->Inode, identity->Inode);
    EXPECT_FALSE(fs::exists(backups));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlySave, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "modern" : "classic"); });

// The identity check without the file system's birth time: another inode is another file.
struct IdentityCase {
    const char* name;
    FileIdentity loaded;
    FileIdentity now;
    bool same;
};

class FileIdentityCheck : public testing::TestWithParam<IdentityCase> {};

TEST_P(FileIdentityCheck, tellsAReplacedFile)
{
    EXPECT_EQ(GetParam().now.SameFileAs(GetParam().loaded), GetParam().same);
    EXPECT_EQ(GetParam().loaded.SameFileAs(GetParam().now), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(Identities, FileIdentityCheck,
    testing::Values(IdentityCase { "sameInode_noBirthTime", { 10, 1, 3, 77, 0 }, { 12, 2, 3, 77, 0 }, true },
        IdentityCase { "otherInode_noBirthTime", { 10, 1, 3, 77, 0 }, { 10, 1, 3, 78, 0 }, false },
        IdentityCase { "otherDevice_noBirthTime", { 10, 1, 3, 77, 0 }, { 10, 1, 4, 77, 0 }, false },
        IdentityCase { "sameInode_birthKnownOnOneSide", { 10, 1, 3, 77, 5 }, { 10, 1, 3, 77, 0 }, true },
        IdentityCase { "inodeHandedOn_otherBirth", { 10, 1, 3, 77, 5 }, { 10, 1, 3, 77, 6 }, false }),
    [](const testing::TestParamInfo<IdentityCase>& info) { return std::string(info.param.name); });

// A region record of the modern save that holds an object of its own with a LegalRep: the
// record's own LegalRep is the region's, and the nested one is never taken or written.
TEST(UnityRegionRecord, aNestedObjectsLegalRep_isNotTheRegions)
{
    const us::SavePlan plan = us::PlanOf(0);
    const us::Text text = us::SaveDataText(plan);
    const UnityRegionsRead plain = ReadUnityRegions(text.bytes);
    ASSERT_EQ(plain.Stop, LoadStop::Complete);
    std::string saveData(text.bytes.begin(), text.bytes.end());
    // Before region 0's "LegalRep" key: an object of the record's own that has one too.
    const std::size_t key = saveData.rfind("\"LegalRep\"", plain.Rows[0].Site.Offset);
    ASSERT_NE(key, std::string::npos);
    const std::string nested = "\"Nested\": {\"LegalRep\": 99, \"Deeper\": [{\"LegalRep\": -5}]}, ";
    saveData.insert(key, nested);

    const UnityRegionsRead read = ReadUnityRegions(Bytes(saveData.begin(), saveData.end()));
    ASSERT_EQ(read.Stop, LoadStop::Complete);
    ASSERT_EQ(read.Rows.size(), plain.Rows.size());
    EXPECT_EQ(read.Rows[0].Loaded, plan.legalRep[0]);
    EXPECT_EQ(read.Rows[0].Site.Offset, plain.Rows[0].Site.Offset + nested.size());
    EXPECT_EQ(read.Rows[1].Site.Offset, plain.Rows[1].Site.Offset + nested.size());
}

} // namespace
} // namespace kelvar
