// Saving a classic slot on real files in a synthetic game folder, compared byte for byte: only
// the edited values are written, a file the game changed since the load is not written without
// leave, a write that fails half-way is put back and said to be, backups are taken once per load
// and the ten newest kept, and no file outside the game folder or other than the one loaded is
// ever written.
#include "GameFolderMaker.h"
#include "core/ClassicSlot.h"
#include "core/NameTables.h"
#include "core/SlotSave.h"
#include "support/FailingFileOps.h"
#include "support/Faults.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
using L = gm::Landmarks;
using test::DifferingOffsets;
using test::ReadBytes;
using test::TempDir;
using test::TreeSnapshot;
using test::WriteBytes;
using Bytes = std::vector<unsigned char>;

struct Edit {
    Area area;
    int row;
    std::int16_t value;
};

std::size_t OffsetOf(const Edit& e)
{
    return e.area == Area::Regions ? gm::RegionOffset(e.row) : gm::FactionReputationOffset(e.row);
}

Bytes WithEdits(Bytes bytes, const std::vector<Edit>& edits)
{
    for (const Edit& e : edits)
        gm::PutInt16(bytes, OffsetOf(e), e.value);
    return bytes;
}

// Another file under the same name, as a program that writes a new file and renames it over the
// old one leaves it.
void ReplaceFile(const fs::path& file, const Bytes& bytes)
{
    const fs::path fresh = file.string() + ".new";
    WriteBytes(fresh, bytes);
    fs::rename(fresh, file);
}

class SlotSave : public testing::Test {
protected:
    SlotSave()
    {
        gm::MakeGameFolder(game);
        original = ReadBytes(Savevars());
        Load();
    }

    fs::path Savevars() const { return gm::SavevarsPath(game, 0); }

    // A fresh load of the slot, as choosing its tab gives.
    void Load()
    {
        SlotDocument loaded;
        LoadClassicSlot(loaded, Savevars(), StandardNameTables(), game.string(), 0);
        doc.Assign(std::move(loaded));
    }

    void Apply(const std::vector<Edit>& edits)
    {
        for (const Edit& e : edits)
            ASSERT_TRUE(doc.SetValue(e.area, e.row, e.value));
    }

    SaveReport Save(bool overwrite = false)
    {
        SaveOptions options;
        options.BackupFolder = backups;
        options.OverwriteOutsideChanges = overwrite;
        options.Ops = ops;
        return SaveSlot(doc, options);
    }

    std::vector<BackupEntry> Backups() const { return ListBackups(backups, game.string(), 0); }

    TempDir root;
    fs::path game = root / "game";
    fs::path backups = root / "backups";
    Bytes original;
    SlotDocument doc;
    SaveFileOps* ops = nullptr; // the system's
};

struct EditCase {
    const char* what;
    std::vector<Edit> edits;
    friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }
};

class EditedSave : public SlotSave, public testing::WithParamInterface<EditCase> {};

// The edited values' bytes change and no other byte of the game folder does; the document then
// holds the file as it is now, and a backup of it as it was.
TEST_P(EditedSave, writesExactlyTheEditedBytes)
{
    const auto& edits = GetParam().edits;
    Apply(edits);
    const TreeSnapshot folderBefore(game);

    const SaveReport report = Save();

    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    EXPECT_EQ(report.Why.Kind, ProblemKind::None);
    EXPECT_EQ(report.Written, static_cast<int>(edits.size()));
    EXPECT_EQ(report.Target, Savevars());
    ASSERT_EQ(report.Files.size(), 1u);
    EXPECT_EQ(report.Files[0].File, Savevars());
    EXPECT_EQ(report.Files[0].State, FileState::Written);
    EXPECT_EQ(report.Files[0].Written, static_cast<int>(edits.size()));
    EXPECT_EQ(report.Files[0].Backup, report.Backup);
    const Bytes expected = WithEdits(original, edits);
    const Bytes after = ReadBytes(Savevars());
    EXPECT_BYTES_EQ(after, expected);
    std::vector<std::size_t> offsets;
    for (const Edit& e : edits)
        for (const std::size_t at : { OffsetOf(e), OffsetOf(e) + 1 })
            if (original[at] != expected[at])
                offsets.push_back(at);
    std::sort(offsets.begin(), offsets.end());
    EXPECT_EQ(DifferingOffsets(original, after), offsets);
    EXPECT_EQ(TreeSnapshot(game).ChangesSince(folderBefore, { Savevars() }), std::vector<std::string> {});

    EXPECT_FALSE(doc.IsPending());
    for (const Edit& e : edits)
        EXPECT_EQ(doc.LoadedValue(e.area, e.row), e.value);
    EXPECT_BYTES_EQ(doc.Files()[0].Snapshot, after);
    EXPECT_EQ(doc.Files()[0].Identity, CurrentIdentity(Savevars()).Optional());
    ASSERT_FALSE(report.Backup.empty());
    EXPECT_BYTES_EQ(ReadBytes(report.Backup), original);
}

std::vector<Edit> EveryValueChanged()
{
    const gm::SavevarsPlan plan = gm::PlanSavevars(0);
    std::vector<Edit> edits;
    const auto other = [](std::int16_t v) { return static_cast<std::int16_t>(v == 32767 ? -32768 : v + 1); };
    for (int k = 0; k < gm::kRegionCount; ++k)
        edits.push_back({ Area::Regions, k, other(plan.regions[static_cast<std::size_t>(k)]) });
    for (int k = 0; k < gm::kFactionCount; ++k)
        edits.push_back({ Area::Factions, k, other(plan.factions[static_cast<std::size_t>(k)].reputation) });
    return edits;
}

INSTANTIATE_TEST_SUITE_P(Edits, EditedSave,
    testing::Values(EditCase { "oneFaction", { { Area::Factions, 100, -1 } } },
        EditCase { "extremes",
            { { Area::Regions, 0, -1 }, { Area::Regions, gm::RegionLandmarks::kMin, 32767 },
                { Area::Regions, gm::RegionLandmarks::kMax, -32768 } } },
        EditCase { "secondOfTwoNamesakes", { { Area::Factions, L::kDuplicateSecond, 4321 } } },
        EditCase { "firstAndLastOfEachArea",
            { { Area::Regions, 0, 7 }, { Area::Regions, 61, -7 }, { Area::Factions, 0, 8 },
                { Area::Factions, 365, -8 } } },
        EditCase { "lowByteOnly", { { Area::Regions, gm::RegionLandmarks::kOne, 2 } } },
        EditCase { "everyValue", EveryValueChanged() }),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.what); });

TEST_F(SlotSave, aValueEditedBackToWhatWasLoaded_writesNothing)
{
    const auto identity = CurrentIdentity(Savevars()).Optional();
    Apply({ { Area::Regions, 3, 99 }, { Area::Factions, 7, 99 } });
    Apply({ { Area::Regions, 3, doc.LoadedValue(Area::Regions, 3) },
        { Area::Factions, 7, doc.LoadedValue(Area::Factions, 7) } });
    const SaveReport report = Save();
    EXPECT_EQ(report.Status, SaveStatus::NothingToSave);
    EXPECT_EQ(report.Written, 0);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), original);
    EXPECT_EQ(CurrentIdentity(Savevars()).Optional(), identity);
    EXPECT_FALSE(fs::exists(backups));
}

TEST_F(SlotSave, aSecondSaveOfTheSameLoad_writesItsEditsOverTheFirst_withoutASecondBackup)
{
    const std::vector<Edit> first = { { Area::Regions, 10, 111 }, { Area::Factions, 20, 222 } };
    const std::vector<Edit> second = { { Area::Regions, 10, -111 }, { Area::Factions, 30, 333 } };
    Apply(first);
    ASSERT_EQ(Save().Status, SaveStatus::Saved);
    Apply(second);
    const SaveReport report = Save();
    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    EXPECT_EQ(report.Written, 2);
    EXPECT_TRUE(report.Backup.empty());
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), WithEdits(WithEdits(original, first), second));
    ASSERT_EQ(Backups().size(), 1u);
    EXPECT_BYTES_EQ(ReadBytes(Backups()[0].File), original);
}

struct OutsideCase {
    const char* what;
    std::function<void(Bytes&)> change; // what the game wrote after the load
    friend void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.what; }
};

class OutsideChange : public SlotSave, public testing::WithParamInterface<OutsideCase> {};

// A file the game wrote since the load is not written until the user says so; then only the
// edited values go over the game's file, and the document shows the rest as the game left it.
TEST_P(OutsideChange, isNotWrittenWithoutLeave_thenOnlyTheEditsGoOverIt)
{
    const std::vector<Edit> edits = { { Area::Regions, 5, 1234 }, { Area::Factions, 9, -1234 } };
    Apply(edits);
    Bytes changed = original;
    GetParam().change(changed);
    WriteBytes(Savevars(), changed);

    const SaveReport refused = Save();
    EXPECT_EQ(refused.Status, SaveStatus::ChangedOnDisk);
    EXPECT_EQ(refused.File, FileState::Untouched);
    EXPECT_EQ(refused.Written, 0);
    EXPECT_EQ(refused.Why.Kind, ProblemKind::ChangedSinceLoad);
    EXPECT_EQ(refused.Why.Path, Savevars());
    EXPECT_EQ(refused.Target, Savevars());
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), changed);
    EXPECT_FALSE(fs::exists(backups));
    EXPECT_EQ(doc.PendingCount(), 2);

    const SaveReport report = Save(true);
    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    EXPECT_EQ(report.Written, 2);
    const Bytes expected = WithEdits(changed, edits);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), expected);
    ASSERT_FALSE(report.Backup.empty());
    EXPECT_BYTES_EQ(ReadBytes(report.Backup), changed);

    // The values the game changed and the user did not are shown as the file holds them.
    EXPECT_FALSE(doc.IsPending());
    for (int k = 0; k < doc.RegionCount(); ++k)
        EXPECT_EQ(doc.Value(Area::Regions, k), gm::GetInt16(expected, gm::RegionOffset(k))) << k;
    for (int k = 0; k < doc.FactionCount(); ++k)
        EXPECT_EQ(doc.Value(Area::Factions, k), gm::GetInt16(expected, gm::FactionReputationOffset(k))) << k;
    EXPECT_EQ(Save().Status, SaveStatus::NothingToSave);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), expected);
}

INSTANTIATE_TEST_SUITE_P(GameWrote, OutsideChange,
    testing::Values(OutsideCase { "anUninterpretedByte", [](Bytes& b) { b[100] ^= 0xFF; } },
        OutsideCase { "otherValues",
            [](Bytes& b) {
                gm::PutInt16(b, gm::RegionOffset(7), -777);
                gm::PutInt16(b, gm::FactionReputationOffset(300), 777);
            } },
        OutsideCase { "theEditedValues",
            [](Bytes& b) {
                gm::PutInt16(b, gm::RegionOffset(5), 1);
                gm::PutInt16(b, gm::FactionReputationOffset(9), 1);
            } },
        OutsideCase { "theLastByte", [](Bytes& b) { b.back() ^= 0xFF; } },
        OutsideCase { "aLongerFile", [](Bytes& b) { b.resize(b.size() + 5000, 0x5A); } }),
    [](const testing::TestParamInfo<OutsideCase>& info) { return std::string(info.param.what); });

// The game saved after Kelvar's first save of the load; Overwrite writes over the game's save, so
// that save is backed up first, and the mark left while the write runs names that backup: a kill
// then offers the game's save back, not the file from before it.
TEST_F(SlotSave, overwritingTheGamesSave_backsItUpFirst_andTheMarkNamesThatBackup)
{
    Apply({ { Area::Regions, 1, 11 } });
    ASSERT_EQ(Save().Status, SaveStatus::Saved);
    Bytes games = ReadBytes(Savevars());
    gm::PutInt16(games, gm::RegionOffset(7), -777);
    WriteBytes(Savevars(), games);
    Apply({ { Area::Regions, 2, 22 } });
    ASSERT_EQ(Save().Status, SaveStatus::ChangedOnDisk);

    test::FailingFileOps faults;
    std::optional<UnfinishedSave> marked;
    faults.OnWriteAt = [&](int nth) {
        if (nth == 0)
            marked = FindUnfinishedSave(SlotBackupFolder(backups, game.string(), 0));
    };
    ops = &faults;
    const SaveReport report = Save(true);
    ops = nullptr;

    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    ASSERT_FALSE(report.Backup.empty());
    EXPECT_EQ(ReadBytes(report.Backup), games);
    ASSERT_EQ(Backups().size(), 2u);
    EXPECT_EQ(ReadBytes(Backups().back().File), original); // the file as Kelvar first found it
    ASSERT_TRUE(marked);
    ASSERT_EQ(marked->Files.size(), 1u);
    EXPECT_EQ(ReadBytes(marked->Files[0].Backup), games);
}

// The game cut the file short since the load: with leave or without, a value that no longer
// has its place in it is not written, and nor is any other.
TEST_F(SlotSave, aFileCutShortSinceTheLoad_isNotWritten)
{
    Apply({ { Area::Regions, 0, 5 }, { Area::Factions, 365, 5 } });
    Bytes cut = original;
    cut.resize(39000);
    WriteBytes(Savevars(), cut);
    EXPECT_EQ(Save().Status, SaveStatus::ChangedOnDisk);
    const SaveReport report = Save(true);
    EXPECT_EQ(report.Status, SaveStatus::Failed);
    EXPECT_EQ(report.File, FileState::Untouched);
    EXPECT_EQ(report.Why.Kind, ProblemKind::TooShort);
    EXPECT_EQ(report.Why.Path, Savevars());
    EXPECT_EQ(report.Why.Count, 39000);
    EXPECT_EQ(report.Why.Expected, static_cast<int>(gm::FactionReputationOffset(365)) + 2);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), cut);
    EXPECT_FALSE(fs::exists(backups));
}

struct FaultCase {
    int failAt; // 0-based value, or the number of values for the flush at the end
    bool failRollback;
};

class WriteFault : public SlotSave, public testing::WithParamInterface<FaultCase> {
protected:
    // Five values, in the order the save writes them: regions, then factions, each by row.
    const std::vector<Edit> edits = { { Area::Regions, 2, 11 }, { Area::Regions, 40, -22 }, { Area::Factions, 0, 33 },
        { Area::Factions, 150, -44 }, { Area::Factions, 365, 55 } };
};

// A write that stops half-way: the report says how far it got and what the file holds, and the
// file holds exactly that. Put back, it is the loaded file; not put back, it holds the values
// written before the failure and nothing else. The edits stay pending, and a later save
// finishes them.
TEST_P(WriteFault, theReportSaysWhatTheFileHolds)
{
    const FaultCase c = GetParam();
    const int total = static_cast<int>(edits.size());
    const int written = std::min(c.failAt, total);
    Apply(edits);
    test::FailingFileOps faults;
    // A write of one value, or the flush after the last; a roll-back's writes and flush fail too.
    if (c.failAt < total)
        faults.FailAt(test::FailingFileOps::Op::Write, c.failAt, EIO, c.failRollback);
    else {
        faults.FailAt(test::FailingFileOps::Op::SyncFile, 0, EIO, c.failRollback);
        if (c.failRollback)
            faults.FailAt(test::FailingFileOps::Op::Write, total, EIO, true);
    }
    ops = &faults;

    const SaveReport report = Save();
    ops = nullptr;

    EXPECT_EQ(report.Status, SaveStatus::Failed);
    EXPECT_EQ(report.Written, written);
    EXPECT_EQ(report.Why.Kind, c.failAt < total ? ProblemKind::NotWritten : ProblemKind::SyncFailed);
    EXPECT_EQ(report.Why.SystemError, EIO);
    EXPECT_EQ(report.Why.Path, Savevars());
    EXPECT_EQ(report.Target, Savevars());
    const Bytes now = ReadBytes(Savevars());
    if (c.failRollback) {
        // Read back, the file is told as it is: wholly old, wholly new, or a mix.
        EXPECT_EQ(report.File,
            written == 0           ? FileState::Restored
                : written == total ? FileState::Written
                                   : FileState::PartlyWritten);
        EXPECT_BYTES_EQ(now, WithEdits(original, std::vector<Edit>(edits.begin(), edits.begin() + written)));
    } else {
        EXPECT_EQ(report.File, FileState::Restored);
        EXPECT_BYTES_EQ(now, original);
    }
    ASSERT_FALSE(report.Backup.empty());
    EXPECT_BYTES_EQ(ReadBytes(report.Backup), original);
    EXPECT_EQ(doc.PendingCount(), total);
    // A file put back is the one loaded; one left half-written is taken as it is now, so the next
    // save does not take Kelvar's own bytes for the game's.
    EXPECT_BYTES_EQ(doc.Files()[0].Snapshot, c.failRollback ? now : original);
    // Kelvar's own writes and put-backs are not the game's: the document knows the file as it is.
    EXPECT_EQ(doc.Files()[0].Identity, *CurrentIdentity(Savevars()));

    const SaveReport again = Save(false);
    ASSERT_EQ(again.Status, SaveStatus::Saved) << test::Describe(again);
    EXPECT_TRUE(again.Backup.empty());
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), WithEdits(original, edits));
    EXPECT_EQ(Backups().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFault,
    testing::Values(FaultCase { 0, false }, FaultCase { 1, false }, FaultCase { 3, false }, FaultCase { 4, false },
        FaultCase { 5, false }, FaultCase { 0, true }, FaultCase { 2, true }, FaultCase { 5, true }),
    [](const testing::TestParamInfo<FaultCase>& info) {
        return (info.param.failAt == 5 ? std::string("atTheEnd") : "atValue" + std::to_string(info.param.failAt))
            + (info.param.failRollback ? "_rollBackFails" : "");
    });

TEST_F(SlotSave, backupsAreOnePerLoad_newestFirst)
{
    Apply({ { Area::Regions, 1, 1 } });
    ASSERT_EQ(Save().Status, SaveStatus::Saved);
    const Bytes afterFirst = ReadBytes(Savevars());
    Apply({ { Area::Regions, 2, 2 } });
    ASSERT_EQ(Save().Status, SaveStatus::Saved);
    const Bytes afterSecond = ReadBytes(Savevars());
    ASSERT_EQ(Backups().size(), 1u);

    Load();
    Apply({ { Area::Regions, 3, 3 } });
    const SaveReport report = Save();
    ASSERT_EQ(report.Status, SaveStatus::Saved);
    const auto entries = Backups();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].File, report.Backup);
    EXPECT_BYTES_EQ(ReadBytes(entries[0].File), afterSecond);
    EXPECT_BYTES_EQ(ReadBytes(entries[1].File), original);
    EXPECT_EQ(entries[0].Size, original.size());
    EXPECT_NE(afterFirst, afterSecond);
}

// Twelve saves in a row, each after a load of its own: the ten newest backups stay, and so does
// the first, the file as Kelvar first found it, which no run of saves may push out.
TEST_F(SlotSave, twelveSavesInARow_keepTheTenNewestBackups_andTheFirst)
{
    std::vector<Bytes> before;
    for (int i = 0; i < 12; ++i) {
        Load();
        Apply({ { Area::Regions, 0, static_cast<std::int16_t>(i + 1) } });
        before.push_back(ReadBytes(Savevars()));
        ASSERT_EQ(Save().Status, SaveStatus::Saved);
    }
    const auto entries = Backups();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kBackupsKept) + 1);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kBackupsKept); ++i)
        EXPECT_BYTES_EQ(ReadBytes(entries[i].File), before[11 - i]) << i;
    EXPECT_BYTES_EQ(ReadBytes(entries.back().File), original);
    EXPECT_BYTES_EQ(before.front(), original);
}

// The mark of the save under way cannot be cleared after a save that went through (here it
// cannot be rewritten nor removed): the report says so, so that the next load's "did not
// finish" does not come unannounced; a mark that is gone is not told.
TEST_F(SlotSave, aMarkThatCannotBeCleared_isTold)
{
    const fs::path folder = SlotBackupFolder(backups, game.string(), 0);
    std::optional<test::Unwritable> stuck;
    test::FailingFileOps faults;
    faults.OnWriteAt = [&](int nth) {
        if (nth == 0)
            stuck.emplace(folder / "save-underway");
    };
    ops = &faults;
    Apply({ { Area::Regions, 0, 5 } });
    const SaveReport report = Save();
    ops = nullptr;
    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    ASSERT_TRUE(stuck && stuck->Active());
    const bool left = FindUnfinishedSave(folder).has_value();
    EXPECT_EQ(static_cast<bool>(report.MarkNotCleared), left);
    if (left) {
        EXPECT_EQ(report.MarkNotCleared.Kind, ProblemKind::MarkFailed);
        EXPECT_EQ(report.MarkNotCleared.Folder, folder);
    }
    stuck.reset();
    EXPECT_TRUE(ClearSaveMark(folder));
    EXPECT_FALSE(FindUnfinishedSave(folder));
}

// A mark that is there and cannot be read is not taken for "no unfinished save".
TEST_F(SlotSave, aMarkThatCannotBeRead_saysSo)
{
    const fs::path folder = SlotBackupFolder(backups, game.string(), 0);
    EXPECT_FALSE(FindUnfinishedSave(folder));
    fs::create_directories(folder / "save-underway");
    const auto unknown = FindUnfinishedSave(folder);
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown->Files.empty());
    EXPECT_EQ(unknown->Unreadable.Kind, ProblemKind::Unreadable);
    EXPECT_EQ(unknown->Unreadable.Path, folder / "save-underway");
}

// The clock read later than now at some saves and earlier at others (a time zone changed, summer
// time ended, the clock was set): the file as Kelvar first found it is known by the note the
// first backup left, not by the smallest name, and stays; so does the backup just taken.
struct ClockCase {
    const char* name;
    bool earlierVersion; // the first backups were taken by a version that left no note
};

class ClockChange : public SlotSave, public testing::WithParamInterface<ClockCase> {};

TEST_P(ClockChange, keepsTheOriginal_andTheBackupJustTaken)
{
    const fs::path folder = SlotBackupFolder(backups, game.string(), 0);
    fs::path first;
    if (GetParam().earlierVersion) {
        fs::create_directories(folder);
        first = folder / "2001-02-03_04-05-06.789.dat";
        WriteBytes(first, original);
        WriteBytes(folder / "2001-02-04_04-05-06.789.dat", Bytes(4, 1));
    }
    Apply({ { Area::Regions, 0, 5 } });
    const SaveReport report = Save();
    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    if (!GetParam().earlierVersion)
        first = report.Backup;
    EXPECT_EQ(OriginalBackupIn(folder), first);
    // Later backups, some under a clock years ahead, one under a clock set far back.
    for (int i = 0; i < kBackupsKept; ++i)
        WriteBytes(folder / ("2090-01-01_00-00-0" + std::to_string(i % 10) + ".00" + std::to_string(i % 10) + ".dat"),
            Bytes(4, 2));
    WriteBytes(folder / "1999-01-01_00-00-00.000.dat", Bytes(4, 3));

    Load();
    Apply({ { Area::Regions, 0, 6 } });
    const SaveReport next = Save();
    ASSERT_EQ(next.Status, SaveStatus::Saved) << test::Describe(next);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(ReadBytes(first), original);
    EXPECT_TRUE(fs::exists(next.Backup));
    EXPECT_EQ(OriginalBackupIn(folder), first);
    EXPECT_FALSE(fs::exists(folder / "1999-01-01_00-00-00.000.dat"));
}

INSTANTIATE_TEST_SUITE_P(Clocks, ClockChange,
    testing::Values(ClockCase { "firstBackupNoted", false }, ClockCase { "firstBackupsOfAnEarlierVersion", true }),
    [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

// Backups and the mark are filed by where the game folder really is: the folder by another
// spelling (through a link) finds them, and two folders are never mixed. Backups filed under
// the spelling by an earlier version are found too.
TEST_F(SlotSave, backupsAreFiledByTheFolderItself_notByItsSpelling)
{
    Apply({ { Area::Regions, 0, 5 } });
    ASSERT_EQ(Save().Status, SaveStatus::Saved);
    const fs::path link = root / "link-to-game";
    fs::create_directory_symlink(game, link);
    EXPECT_EQ(SlotBackupFolder(backups, link.string(), 0), SlotBackupFolder(backups, game.string(), 0));
    EXPECT_EQ(ListBackups(backups, link.string(), 0).size(), 1u);
    EXPECT_EQ(SlotBackupFolder(backups, (game / "." / "").string(), 0), SlotBackupFolder(backups, game.string(), 0));

    const fs::path other = root / "other";
    gm::MakeGameFolder(other);
    EXPECT_NE(SlotBackupFolder(backups, other.string(), 0), SlotBackupFolder(backups, game.string(), 0));
    EXPECT_TRUE(ListBackups(backups, other.string(), 0).empty());
}

// Two Wine prefixes, each with its C:\DAGGER: one spelling, two folders, two sets of backups
// and marks.
TEST_F(SlotSave, oneSpellingInTwoWinePrefixes_keepsTwoSetsOfBackups)
{
    std::vector<fs::path> folders;
    for (const char* name : { "prefixA", "prefixB" }) {
        const fs::path prefix = root / name;
        fs::create_directories(prefix / "dosdevices");
        gm::MakeGameFolder(prefix / "drive_c" / "DAGGER");
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        const test::ScopedEnv env("WINEPREFIX", prefix.c_str());
        folders.push_back(SlotBackupFolder(backups, "C:\\DAGGER", 0));
        EXPECT_EQ(folders.back(), SlotBackupFolder(backups, (prefix / "drive_c" / "DAGGER").string(), 0)) << name;
    }
    EXPECT_NE(folders[0], folders[1]);
}

// Backups filed under the folder's spelling (as an earlier version filed them all, and as a
// folder that cannot be found is filed) are found once the folder is there, and stay usable.
TEST_F(SlotSave, backupsFiledUnderTheSpelling_areFoundWhereTheFolderIs)
{
    const fs::path later = root / "later";
    const auto taken = MakeBackup(backups, later.string(), 0, Savevars());
    ASSERT_TRUE(taken) << static_cast<int>(taken.Why().Kind);
    gm::MakeGameFolder(later);
    const auto listed = ListBackups(backups, later.string(), 0);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(ReadBytes(listed[0].File), original);
    EXPECT_EQ(OriginalBackupIn(listed[0].File.parent_path()), listed[0].File);
}

// A backup a killed run left under its temporary name is gone after the next backup of the
// slot; a file of another kind in the folder is left alone.
TEST_F(SlotSave, aHalfWrittenBackupLeftByAKill_isRemovedByTheNextBackup)
{
    const fs::path folder = SlotBackupFolder(backups, game.string(), 0);
    fs::create_directories(folder);
    const fs::path partial = folder / "2001-02-03_04-05-06.789.dat.part";
    const fs::path other = folder / "notes.part";
    WriteBytes(partial, Bytes(100, 0x11));
    WriteBytes(other, Bytes(3, 0x22));
    Apply({ { Area::Regions, 0, 5 } });
    const SaveReport report = Save();
    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_TRUE(fs::exists(other));
    ASSERT_EQ(Backups().size(), 1u);
    EXPECT_BYTES_EQ(ReadBytes(Backups()[0].File), original);
}

// Backups taken within the same millisecond are told apart by a number after the time; the
// order they were taken in is still the order they are listed and kept in.
TEST_F(SlotSave, backupsOfOneMillisecond_keepTheOrderTheyWereTakenIn)
{
    const fs::path folder = SlotBackupFolder(backups, game.string(), 0);
    fs::create_directories(folder);
    const std::string stamp = "2001-02-03_04-05-06.789";
    std::vector<std::string> taken = { stamp + ".dat" };
    for (int n = 2; n <= 11; ++n)
        taken.push_back(stamp + "-" + std::to_string(n) + ".dat");
    for (std::size_t i = 0; i < taken.size(); ++i)
        WriteBytes(folder / taken[i], Bytes(4, static_cast<unsigned char>(i)));

    std::vector<std::string> listed;
    for (const BackupEntry& e : Backups())
        listed.push_back(e.File.filename().string());
    EXPECT_EQ(listed, std::vector<std::string>(taken.rbegin(), taken.rend()));
    EXPECT_EQ(Backups().front().When, "2001-02-03 04:05:06");

    // One more backup leaves the ten newest and the oldest: the second taken goes.
    const auto made = MakeBackup(backups, game.string(), 0, Savevars());
    ASSERT_TRUE(made);
    listed.clear();
    for (const BackupEntry& e : Backups())
        listed.push_back(e.File.filename().string());
    std::vector<std::string> kept = { made->filename().string() };
    for (std::size_t i = taken.size(); i-- > 2;)
        kept.push_back(taken[i]);
    kept.push_back(taken[0]);
    EXPECT_EQ(listed, kept);
}

TEST_F(SlotSave, restoringABackup_givesTheOldFileBack_afterBackingUpTheCurrentOne)
{
    const std::vector<Edit> edits = { { Area::Factions, 44, 4444 } };
    Apply(edits);
    const SaveReport saved = Save();
    ASSERT_EQ(saved.Status, SaveStatus::Saved);
    const Bytes edited = ReadBytes(Savevars());
    const auto identity = CurrentIdentity(Savevars());

    const RestoreReport restored = RestoreBackup(backups, game.string(), 0, saved.Backup, Savevars());
    ASSERT_TRUE(restored.Done()) << static_cast<int>(restored.Why.Kind);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), original);
    EXPECT_EQ(CurrentIdentity(Savevars())->Inode, identity->Inode); // the same file, rewritten
    const auto entries = Backups();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_BYTES_EQ(ReadBytes(entries[0].File), edited);
    EXPECT_BYTES_EQ(ReadBytes(entries[1].File), original);
    EXPECT_EQ(restored.Replaced, entries[0].File);

    // For the document loaded before, the restore is a change made outside.
    Apply({ { Area::Factions, 45, 5 } });
    EXPECT_EQ(Save().Status, SaveStatus::ChangedOnDisk);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), original);
}

TEST_F(SlotSave, restoringOverAFileThatIsGone_putsItBack)
{
    Apply({ { Area::Regions, 9, 9 } });
    const SaveReport saved = Save();
    ASSERT_EQ(saved.Status, SaveStatus::Saved);
    fs::remove(Savevars());
    const RestoreReport restored = RestoreBackup(backups, game.string(), 0, saved.Backup, Savevars());
    ASSERT_TRUE(restored.Done()) << static_cast<int>(restored.Why.Kind);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), original);
    EXPECT_TRUE(restored.Replaced.empty());
    EXPECT_EQ(Backups().size(), 1u); // nothing was there to back up
}

TEST_F(SlotSave, restoringAnUnreadableBackup_changesNothing)
{
    const RestoreReport restored = RestoreBackup(backups, game.string(), 0, root / "no such backup.dat", Savevars());
    EXPECT_FALSE(restored.Done());
    EXPECT_EQ(restored.Why.Kind, ProblemKind::Unreadable);
    EXPECT_EQ(restored.Why.Path, root / "no such backup.dat");
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), original);
    EXPECT_TRUE(Backups().empty());
}

// A restore that cannot go through leaves the slot's file as it is and says why, about which file.
struct RestoreStopCase {
    const char* what;
    // Makes the fault; false when this system cannot make it.
    std::function<bool(const fs::path& savevars, const fs::path& backups, const fs::path& outside)> make;
    ProblemKind kind;
    bool aboutTheBackupFolder; // Folder names where the file there now was to be backed up
    bool systemError;
    friend void PrintTo(const RestoreStopCase& c, std::ostream* os) { *os << c.what; }
};

class RestoreStop : public SlotSave, public testing::WithParamInterface<RestoreStopCase> {};

TEST_P(RestoreStop, changesNothingAndSaysWhy)
{
    const RestoreStopCase& c = GetParam();
    const fs::path backup = root / "kept.dat";
    Bytes old = original;
    gm::PutInt16(old, gm::RegionOffset(0), 77);
    WriteBytes(backup, old);
    const fs::path outside = root / "elsewhere" / "SAVEVARS.DAT";
    fs::create_directories(outside.parent_path());
    WriteBytes(outside, original);
    std::optional<test::Unwritable> readOnly;
    if (c.kind == ProblemKind::CannotOpen) {
        readOnly.emplace(Savevars());
        if (!readOnly->Active())
            GTEST_SKIP() << "cannot make a file read-only here";
    } else {
        ASSERT_TRUE(c.make(Savevars(), backups, outside));
    }

    const RestoreReport restored = RestoreBackup(backups, game.string(), 0, backup, Savevars());

    EXPECT_FALSE(restored.Done());
    EXPECT_EQ(restored.Why.Kind, c.kind);
    EXPECT_EQ(restored.Why.Path, Savevars());
    EXPECT_EQ(restored.Why.Folder, c.aboutTheBackupFolder ? SlotBackupFolder(backups, game.string(), 0) : fs::path());
    EXPECT_EQ(restored.Why.SystemError != 0, c.systemError) << restored.Why.SystemError;
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), original);
    EXPECT_BYTES_EQ(ReadBytes(outside), original);
    EXPECT_BYTES_EQ(ReadBytes(backup), old);
}

INSTANTIATE_TEST_SUITE_P(Faults, RestoreStop,
    testing::Values(RestoreStopCase { "theFileLeadsOutside",
                        [](const fs::path& file, const fs::path&, const fs::path& outside) {
                            fs::remove(file);
                            fs::create_symlink(outside, file);
                            return true;
                        },
                        ProblemKind::LinkOutside, false, false },
        RestoreStopCase { "theFileThereNowCannotBeBackedUp",
            [](const fs::path&, const fs::path& backups, const fs::path&) {
                WriteBytes(backups, { 'x' }); // a file where the backup folder should go
                return true;
            },
            ProblemKind::BackupFailed, true, true },
        RestoreStopCase { "theFileIsReadOnly", nullptr, ProblemKind::CannotOpen, false, true }),
    [](const testing::TestParamInfo<RestoreStopCase>& info) { return std::string(info.param.what); });

// Ways a slot's file can lead out of the game folder: the file a link, its slot folder a link,
// a chain of links, a relative link.
struct LinkCase {
    const char* what;
    std::function<void(const fs::path& savevars, const fs::path& outside)> make;
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.what; }
};

class LinkOutside : public SlotSave, public testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override
    {
        fs::create_directories(elsewhere);
        WriteBytes(outside, original);
    }
    void MakeLink() { GetParam().make(Savevars(), outside); }
    void ExpectNothingWritten(const SaveReport& report)
    {
        EXPECT_EQ(report.Status, SaveStatus::Refused);
        EXPECT_EQ(report.File, FileState::Untouched);
        EXPECT_EQ(report.Written, 0);
        EXPECT_EQ(report.Why.Kind, !report.Why.Cause ? ProblemKind::LinkOutside : ProblemKind::RefusedAtLoad);
        EXPECT_BYTES_EQ(ReadBytes(outside), original);
        EXPECT_FALSE(fs::exists(backups));
    }
    // A sibling whose name starts like the game folder's: outside all the same.
    fs::path elsewhere = root / "game-old";
    fs::path outside = elsewhere / "SAVEVARS.DAT";
};

TEST_P(LinkOutside, isReadButRefusedAtTheLoad)
{
    MakeLink();
    Load();
    EXPECT_TRUE(doc.Complete());
    EXPECT_EQ(doc.WriteRefusal().Kind, ProblemKind::LinkOutside);
    Apply({ { Area::Regions, 0, 5 } });
    const SaveReport report = Save();
    ExpectNothingWritten(report);
    EXPECT_EQ(report.Why.Kind, ProblemKind::RefusedAtLoad);
    ASSERT_TRUE(report.Why.Cause);
    EXPECT_EQ(report.Why.Cause->Kind, ProblemKind::LinkOutside);
    EXPECT_EQ(report.Why.Cause->Path, doc.WriteRefusal().Path);
    ExpectNothingWritten(Save(true));
}

TEST_P(LinkOutside, swappedInAfterTheLoad_isRefusedAtTheSave)
{
    ASSERT_FALSE(doc.WriteRefusal());
    Apply({ { Area::Regions, 0, 5 } });
    const fs::path moved = game / "SAVEVARS.KEPT";
    fs::rename(Savevars(), moved);
    MakeLink();
    ExpectNothingWritten(Save());
    ExpectNothingWritten(Save(true));
    EXPECT_BYTES_EQ(ReadBytes(moved), original);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkOutside,
    testing::Values(LinkCase { "fileLink",
                        [](const fs::path& file, const fs::path& outside) {
                            fs::remove(file);
                            fs::create_symlink(outside, file);
                        } },
        LinkCase { "relativeFileLink",
            [](const fs::path& file, const fs::path&) {
                fs::remove(file);
                fs::create_symlink("../../game-old/SAVEVARS.DAT", file);
            } },
        LinkCase { "linkToALink",
            [](const fs::path& file, const fs::path& outside) {
                fs::remove(file);
                fs::create_symlink(outside, file.parent_path() / "hop");
                fs::create_symlink("hop", file);
            } },
        LinkCase { "slotFolderLink",
            [](const fs::path& file, const fs::path& outside) {
                fs::remove_all(file.parent_path());
                fs::create_directory_symlink(outside.parent_path(), file.parent_path());
            } }),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.what); });

// A game folder reached through a link is still the game folder: its files are written.
TEST_F(SlotSave, aGameFolderReachedThroughALink_isWritten)
{
    const fs::path link = root / "dagger";
    fs::create_directory_symlink(game, link);
    SlotDocument loaded;
    LoadClassicSlot(loaded, gm::SavevarsPath(link, 0), StandardNameTables(), link.string(), 0);
    doc.Assign(std::move(loaded));
    EXPECT_FALSE(doc.WriteRefusal()) << doc.WriteRefusal().Path;
    const std::vector<Edit> edits = { { Area::Factions, 3, 3 } };
    Apply(edits);
    const SaveReport report = Save();
    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), WithEdits(original, edits));
}

struct GoneCase {
    const char* what;
    std::function<void(const fs::path& savevars, const Bytes& original)> make;
    SaveStatus status;
    ProblemKind problem;
    int error;
    friend void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.what; }
};

class NotTheLoadedFile : public SlotSave, public testing::WithParamInterface<GoneCase> {};

// What stands under the file's name now is not the file the load read: nothing is written to
// it, whatever the user allows.
TEST_P(NotTheLoadedFile, isNeverWritten)
{
    Apply({ { Area::Regions, 0, 5 } });
    GetParam().make(Savevars(), original);
    const TreeSnapshot before(root.path());
    for (const bool overwrite : { false, true }) {
        const SaveReport report = Save(overwrite);
        EXPECT_EQ(report.Status, GetParam().status);
        EXPECT_EQ(report.File, FileState::Untouched);
        EXPECT_EQ(report.Why.Kind, GetParam().problem);
        EXPECT_EQ(report.Why.SystemError, GetParam().error);
        EXPECT_EQ(report.Why.Path, Savevars());
        EXPECT_EQ(report.Target, Savevars());
    }
    EXPECT_EQ(TreeSnapshot(root.path()).ChangesSince(before), std::vector<std::string> {});
    EXPECT_TRUE(doc.IsPending());
}

INSTANTIATE_TEST_SUITE_P(InItsPlace, NotTheLoadedFile,
    testing::Values(GoneCase { "replacedBySameBytes", [](const fs::path& f, const Bytes& b) { ReplaceFile(f, b); },
                        SaveStatus::Refused, ProblemKind::Replaced, 0 },
        GoneCase { "replacedByChangedBytes",
            [](const fs::path& f, const Bytes& b) {
                Bytes changed = b;
                changed[0] ^= 1;
                ReplaceFile(f, changed);
            },
            SaveStatus::Refused, ProblemKind::Replaced, 0 },
        GoneCase { "removed", [](const fs::path& f, const Bytes&) { fs::remove(f); }, SaveStatus::Failed,
            ProblemKind::CannotOpen, ENOENT },
        GoneCase { "folder",
            [](const fs::path& f, const Bytes&) {
                fs::remove(f);
                fs::create_directory(f);
            },
            SaveStatus::Failed, ProblemKind::CannotOpen, EISDIR }),
    [](const testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.what); });

TEST_F(SlotSave, aReadOnlyFile_isNotWritten_andNoBackupIsTaken)
{
    const test::Unwritable readOnly(Savevars());
    if (!readOnly.Active())
        GTEST_SKIP() << "cannot make a file read-only here (neither the immutable attribute nor permissions)";
    Apply({ { Area::Regions, 0, 5 } });
    const SaveReport report = Save();
    EXPECT_EQ(report.Status, SaveStatus::Failed);
    EXPECT_EQ(report.File, FileState::Untouched);
    EXPECT_EQ(report.Why.Kind, ProblemKind::CannotOpen) << test::Describe(report);
    EXPECT_NE(report.Why.SystemError, 0);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), original);
    EXPECT_FALSE(fs::exists(backups));
    EXPECT_FALSE(doc.BackedUp());
}

// Without a backup nothing is written; once one can be taken, the save goes through.
TEST_F(SlotSave, aBackupThatCannotBeTaken_stopsTheSaveBeforeItWrites)
{
    WriteBytes(backups, { 'x' }); // a file where the backup folder should go
    const std::vector<Edit> edits = { { Area::Regions, 0, 5 } };
    Apply(edits);
    const SaveReport report = Save();
    EXPECT_EQ(report.Status, SaveStatus::Failed);
    EXPECT_EQ(report.File, FileState::Untouched);
    EXPECT_EQ(report.Why.Kind, ProblemKind::BackupFailed) << test::Describe(report);
    EXPECT_EQ(report.Why.Path, Savevars());
    EXPECT_EQ(report.Target, Savevars());
    EXPECT_EQ(report.Why.Folder, SlotBackupFolder(backups, game.string(), 0));
    EXPECT_NE(report.Why.SystemError, 0);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), original);
    EXPECT_FALSE(doc.BackedUp());

    fs::remove(backups);
    const SaveReport again = Save();
    ASSERT_EQ(again.Status, SaveStatus::Saved) << test::Describe(again);
    EXPECT_BYTES_EQ(ReadBytes(again.Backup), original);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), WithEdits(original, edits));
}

// The mark of a save under way cannot be left beside the backups: nothing is written, and the
// report names the folder and the system's reason.
TEST_F(SlotSave, aMarkThatCannotBeLeft_stopsTheSaveBeforeItWrites)
{
    const fs::path slotFolder = SlotBackupFolder(backups, game.string(), 0);
    fs::create_directories(slotFolder / "save-underway"); // a folder where the mark should go
    Apply({ { Area::Regions, 0, 5 } });
    const SaveReport report = Save();
    EXPECT_EQ(report.Status, SaveStatus::Failed);
    EXPECT_EQ(report.File, FileState::Untouched);
    EXPECT_EQ(report.Why.Kind, ProblemKind::MarkFailed) << test::Describe(report);
    EXPECT_EQ(report.Why.Folder, slotFolder);
    EXPECT_EQ(report.Why.Path, Savevars());
    EXPECT_EQ(report.Why.SystemError, EISDIR);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), original);
    EXPECT_TRUE(doc.IsPending());
}

struct IncompleteCase {
    std::size_t size;
    ProblemKind problem;
};

class IncompleteSlot : public SlotSave, public testing::WithParamInterface<IncompleteCase> {};

// A slot that loaded in part is never written, even where the values it did load lie.
TEST_P(IncompleteSlot, isRefused)
{
    Bytes cut = original;
    cut.resize(GetParam().size);
    WriteBytes(Savevars(), cut);
    Load();
    ASSERT_FALSE(doc.Complete());
    if (doc.RegionCount() > 0)
        Apply({ { Area::Regions, 0, 5 } });
    const SaveReport report = Save();
    EXPECT_EQ(report.Status, SaveStatus::Refused);
    EXPECT_EQ(report.Why.Kind, GetParam().problem);
    EXPECT_EQ(report.Why.Count,
        GetParam().problem == ProblemKind::RegionsIncomplete ? doc.RegionCount() : doc.FactionCount());
    EXPECT_EQ(report.Why.Expected, GetParam().problem == ProblemKind::RegionsIncomplete ? kRegionCount : kFactionCount);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), cut);
    EXPECT_FALSE(fs::exists(backups));
}

INSTANTIATE_TEST_SUITE_P(Sizes, IncompleteSlot,
    testing::Values(IncompleteCase { 3000, ProblemKind::RegionsIncomplete },
        IncompleteCase { 39767, ProblemKind::FactionsIncomplete }),
    [](const testing::TestParamInfo<IncompleteCase>& info) { return "size" + std::to_string(info.param.size); });

TEST(SlotSaveWithoutASlot, isRefused)
{
    SlotDocument empty;
    const SaveReport report = SaveSlot(empty);
    EXPECT_EQ(report.Status, SaveStatus::Refused);
    EXPECT_EQ(report.Why.Kind, ProblemKind::NoSlot);
}

// A backup that cannot be taken says why: the file's own read problem, or the backup folder's.
struct BackupCase {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& backups)> make;
    ProblemKind why;
    int error;
    bool aboutTheFile; // the problem names the game's file, else a place under the backup folder
};

void PrintTo(const BackupCase& c, std::ostream* out) { *out << c.name; }

class BackupNotTaken : public SlotSave, public testing::WithParamInterface<BackupCase> {};

TEST_P(BackupNotTaken, saysWhy_andLeavesTheFileAsItWas)
{
    const BackupCase& c = GetParam();
    c.make(Savevars(), backups);
    const bool fileThere = fs::is_regular_file(Savevars());
    const auto made = MakeBackup(backups, game.string(), 0, Savevars());
    EXPECT_FALSE(made);
    EXPECT_EQ(made.Why().Kind, c.why);
    EXPECT_EQ(made.Why().SystemError, c.error);
    if (c.aboutTheFile) {
        EXPECT_EQ(made.Why().Path, Savevars());
    } else {
        EXPECT_EQ(made.Why().Path.string().rfind(backups.string(), 0), 0u) << made.Why().Path;
    }
    if (fileThere) {
        EXPECT_BYTES_EQ(ReadBytes(Savevars()), original);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, BackupNotTaken,
    testing::Values(BackupCase { "noFile", [](const fs::path& f, const fs::path&) { fs::remove(f); },
                        ProblemKind::Unreadable, ENOENT, true },
        BackupCase { "folderInItsPlace",
            [](const fs::path& f, const fs::path&) {
                fs::remove(f);
                fs::create_directory(f);
            },
            ProblemKind::Unreadable, 0, true },
        BackupCase { "backupFolderIsAFile",
            [](const fs::path&, const fs::path& b) { test::WriteText(b, "not a folder"); }, ProblemKind::NotWritten,
            ENOTDIR, false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvar
