// Guild memberships: SAVETREE.DAT read as the game writes it and refused with the reason when it
// is not; the modern saves' guildMemberships; a rank written as its one byte or its digits and
// nothing else, with every check of the reputation's save (the game's own save since the load,
// the backups, the records the game moved).
#include "GameFolderMaker.h"
#include "UnitySaveMaker.h"
#include "core/ClassicSlot.h"
#include "core/GuildRanks.h"
#include "core/NameTables.h"
#include "core/SaveFileOps.h"
#include "core/SaveTree.h"
#include "core/SlotBackups.h"
#include "core/SlotGuilds.h"
#include "core/SlotLoad.h"
#include "core/SlotSave.h"
#include "core/UnitySlot.h"
#include "support/FailingFileOps.h"
#include "support/SameBytes.h"
#include "support/Faults.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
namespace us = unitysave;
using test::ReadBytes;
using test::TempDir;
using test::TreeSnapshot;
using test::WriteBytes;
using Bytes = std::vector<unsigned char>;

void PutU32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(at + static_cast<std::size_t>(i)) = static_cast<unsigned char>(v >> (8 * i));
}

// ---- the tree's reader -------------------------------------------------------------------------

TEST(SaveTreeRead, theMadeTreeGivesEveryMembershipAtItsRankByte)
{
    const gm::SavetreeImage image = gm::MakeSavetree(0);
    const auto plan = gm::PlanGuilds(0);
    const auto guilds = ReadSaveTreeGuilds(image.bytes);
    ASSERT_TRUE(guilds) << static_cast<int>(guilds.Why().Damaged);
    ASSERT_EQ(guilds->size(), plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*guilds)[i].Vampire, plan[i].vampire);
        EXPECT_EQ((*guilds)[i].Rank, plan[i].rank);
        EXPECT_EQ((*guilds)[i].GuildType, plan[i].guildType);
        EXPECT_EQ((*guilds)[i].FactionId, plan[i].factionId);
        EXPECT_EQ((*guilds)[i].LastRankChange, plan[i].lastRankChange);
        EXPECT_EQ((*guilds)[i].RankOffset, image.rankOffsets[i]);
    }
}

TEST(SaveTreeRead, aTreeWithoutMembershipsGivesNone)
{
    const auto guilds = ReadSaveTreeGuilds(gm::MakeSavetree(5).bytes);
    ASSERT_TRUE(guilds);
    EXPECT_TRUE(guilds->empty());
}

// The building list's length is read in whole buildings, as the game reads it: a remainder is
// not skipped, and the records start right after the last whole building.
TEST(SaveTreeRead, aRemainderOfTheBuildingListIsNotSkipped)
{
    Bytes tree = gm::EncodeSavetree({}, 0).bytes;
    tree.resize(gm::kSavetreeHeaderSize + 4 + 52);
    PutU32(tree, gm::kSavetreeHeaderSize, 52 + 25);
    const auto guilds = gm::EncodeSavetree({ { false, 7, 1, 133, 0 } }, 0);
    // Only the membership of the second file, after its own header and buildings.
    const std::size_t records = gm::kSavetreeHeaderSize + 4 + 52;
    tree.insert(tree.end(), guilds.bytes.begin() + static_cast<std::ptrdiff_t>(records), guilds.bytes.end());
    const auto read = ReadSaveTreeGuilds(tree);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().Rank, 7);
    EXPECT_EQ(read->front().RankOffset, guilds.rankOffsets.front());
}

struct DamageCase {
    const char* what;
    std::function<void(Bytes&)> damage;
    Damage expected;
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }
};

class DamagedTree : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedTree, isRefusedWithTheReason)
{
    Bytes tree = gm::MakeSavetree(0).bytes;
    GetParam().damage(tree);
    const auto read = ReadSaveTreeGuilds(tree);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Why().Kind, ProblemKind::Damaged);
    EXPECT_EQ(read.Why().Damaged, GetParam().expected);
}

// The first membership's length field: the header, the buildings, a world, an empty record, a
// light, an item before it.
std::size_t FirstGuildLength() { return gm::MakeSavetree(0).rankOffsets.front() - gm::kSavetreeRecordRoot - 4; }

INSTANTIATE_TEST_SUITE_P(SaveTree, DamagedTree,
    testing::Values(DamageCase { "empty", [](Bytes& b) { b.clear(); }, Damage::TreeTooShort },
        DamageCase { "cutInTheHeader", [](Bytes& b) { b.resize(10); }, Damage::TreeTooShort },
        DamageCase { "cutBeforeTheBuildingsLength", [](Bytes& b) { b.resize(gm::kSavetreeHeaderSize + 2); },
            Damage::TreeTooShort },
        DamageCase { "anotherVersion", [](Bytes& b) { PutU32(b, 0, 0x125); }, Damage::TreeVersion },
        DamageCase { "buildingsPastTheEnd", [](Bytes& b) { PutU32(b, gm::kSavetreeHeaderSize, 0x7FFFFFF0); },
            Damage::TreeRecordPastEnd },
        DamageCase { "aRecordPastTheEnd",
            [](Bytes& b) { PutU32(b, FirstGuildLength(), static_cast<std::uint32_t>(b.size())); },
            Damage::TreeRecordPastEnd },
        DamageCase { "cutInTheLastRecord", [](Bytes& b) { b.pop_back(); }, Damage::TreeRecordPastEnd },
        DamageCase { "cutInALength",
            [](Bytes& b) {
                b.insert(b.end(), { 1, 0 });
            },
            Damage::TreeRecordPastEnd },
        DamageCase { "aLightPastTheEnd",
            [](Bytes& b) {
                // The light's length, 2, after the world (4 + 91 bytes) and the empty record.
                const std::size_t light = gm::kSavetreeHeaderSize + 4 + 52 + 4 + 91 + 4;
                PutU32(b, light, static_cast<std::uint32_t>(b.size() / 39 + 1));
            },
            Damage::TreeRecordPastEnd },
        DamageCase { "aMembershipTooShort",
            [](Bytes& b) {
                // Shortened to 80 bytes, the membership's last three become a record of their own
                // that would run past the end; the reader stops at the membership first.
                PutU32(b, FirstGuildLength(), 80);
            },
            Damage::TreeGuildTooShort }));

// Every cut of the file either reads (at a record's end: the memberships before it) or is
// refused; none reads a membership that is not whole.
TEST(SaveTreeRead, everyCutOfTheFileIsReadWholeOrRefused)
{
    const Bytes whole = gm::MakeSavetree(0).bytes;
    const auto full = ReadSaveTreeGuilds(whole);
    ASSERT_TRUE(full);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const auto cut = ReadSaveTreeGuilds(std::span(whole.data(), size));
        if (!cut)
            continue;
        ASSERT_LE(cut->size(), full->size()) << size;
        for (std::size_t i = 0; i < cut->size(); ++i)
            ASSERT_LT((*cut)[i].RankOffset, size) << size;
    }
}

// ---- ranks, titles and dates -------------------------------------------------------------------

TEST(GuildRanks, titlesAndNeedsAreTheGamesOwn)
{
    EXPECT_EQ(GuildRankTitle(11, 0), "Apprentice");
    EXPECT_EQ(GuildRankTitle(11, 9), "Master");
    EXPECT_EQ(GuildRankTitle(10, 9), "Archmage");
    EXPECT_EQ(GuildRankTitle(17, 6), "Brother");
    EXPECT_EQ(GuildRankTitle(9, 7), "Marshall");
    EXPECT_EQ(GuildRankTitle(3, 9), "Master Assassin");
    EXPECT_EQ(GuildRankTitle(4, 9), "Master Thief");
    EXPECT_EQ(GuildRankTitle(11, 10), "");
    EXPECT_EQ(GuildRankTitle(5, 0), "");
    EXPECT_EQ(ReputationForRank(4), 40);
    EXPECT_FALSE(RankAtRisk(4, 40));
    EXPECT_TRUE(RankAtRisk(4, 39));
    EXPECT_FALSE(RankAtRisk(0, 0));
}

TEST(GuildRanks, datesAreTheGamesCalendar)
{
    // The game's start in the DOS game: 523530 minutes, 13:30 on 4 Morning Star 3E405.
    EXPECT_EQ(GameDateText(GameDateOfClassicMinutes(523530)), "4 Morning Star 3E405");
    EXPECT_EQ(GameDateText(GameDateOfClassicMinutes(0)), "1 Morning Star 3E404");
    // Days since the year 0, the first day of a year counting 1.
    ASSERT_TRUE(GameDateOfDaySinceZero(145804));
    EXPECT_EQ(GameDateText(*GameDateOfDaySinceZero(145804)), "4 Morning Star 3E405");
    EXPECT_EQ(GameDateText(*GameDateOfDaySinceZero(145800)), "30 Evening Star 3E404");
    EXPECT_FALSE(GameDateOfDaySinceZero(0));
}

// ---- the classic slot --------------------------------------------------------------------------

class ClassicGuilds : public testing::Test {
protected:
    ClassicGuilds()
    {
        gm::MakeGameFolder(game);
        Load();
    }

    fs::path Savevars() const { return gm::SavevarsPath(game, slot); }
    fs::path Savetree() const { return gm::SavetreePath(game, slot); }

    void Load()
    {
        SlotDocument loaded;
        LoadClassicSlot(loaded, Savevars(), StandardNameTables(), game.string(), slot);
        doc.Assign(std::move(loaded));
        ReadSlotGuilds(doc);
    }

    SaveReport Save(bool overwrite = false)
    {
        SaveOptions options;
        options.BackupFolder = backups;
        options.OverwriteOutsideChanges = overwrite;
        return SaveSlot(doc, options);
    }

    TempDir root;
    fs::path game = root / "game";
    fs::path backups = root / "backups";
    int slot = 0;
    SlotDocument doc;
};

// The load reads SAVEVARS.DAT alone; the memberships come when first wanted.
TEST_F(ClassicGuilds, theLoadLeavesTheTreeUntilTheMembershipsAreWanted)
{
    SlotDocument loaded;
    LoadClassicSlot(loaded, Savevars(), StandardNameTables(), game.string(), slot);
    EXPECT_FALSE(loaded.GuildsRead());
    EXPECT_EQ(loaded.Files().size(), 1u);
    EXPECT_EQ(loaded.GuildCount(), 0);
    ReadSlotGuilds(loaded);
    EXPECT_TRUE(loaded.GuildsRead());
    EXPECT_EQ(loaded.Files().size(), 2u);
    EXPECT_EQ(loaded.GuildCount(), 3);
    ReadSlotGuilds(loaded); // once
    EXPECT_EQ(loaded.Files().size(), 2u);
    EXPECT_EQ(loaded.GuildCount(), 3);
}

TEST_F(ClassicGuilds, theLoadListsTheMembershipsWithTheirGuildsAndFactions)
{
    ASSERT_TRUE(doc.Complete());
    EXPECT_FALSE(doc.GuildProblem());
    ASSERT_EQ(doc.Files().size(), 2u);
    EXPECT_EQ(doc.Files()[1].Path, Savetree());
    ASSERT_EQ(doc.GuildCount(), 3);
    const GuildEntry& fighters = doc.Guild(0);
    EXPECT_EQ(fighters.GuildGroup, 11);
    EXPECT_EQ(fighters.Loaded, 4);
    EXPECT_TRUE(fighters.ClassicTime);
    EXPECT_FALSE(fighters.Vampire);
    ASSERT_TRUE(doc.GuildFactionRow(0));
    EXPECT_EQ(*doc.GuildFactionRow(0), gm::GuildLandmarks::kFighters);
    EXPECT_EQ(doc.Faction(gm::GuildLandmarks::kFighters).Current, gm::GuildLandmarks::kFightersReputation);
    EXPECT_EQ(doc.Guild(1).GuildGroup, 10);
    EXPECT_TRUE(doc.Guild(2).Vampire);
    EXPECT_EQ(doc.Guild(2).GuildGroup, 17);
}

TEST_F(ClassicGuilds, aSlotWithoutMembershipsHasNoneAndNoProblem)
{
    slot = 5;
    Load();
    EXPECT_EQ(doc.GuildCount(), 0);
    EXPECT_FALSE(doc.GuildProblem());
}

TEST_F(ClassicGuilds, aMissingOrDamagedTreeLeavesTheReputationEditable)
{
    fs::remove(Savetree());
    Load();
    EXPECT_TRUE(doc.Complete());
    EXPECT_EQ(doc.Files().size(), 1u);
    EXPECT_EQ(doc.GuildProblem().Kind, ProblemKind::NoFile);

    Bytes damaged = gm::MakeSavetree(0).bytes;
    PutU32(damaged, 0, 7);
    WriteBytes(Savetree(), damaged);
    Load();
    EXPECT_TRUE(doc.Complete());
    EXPECT_EQ(doc.GuildCount(), 0);
    EXPECT_EQ(doc.GuildProblem().Kind, ProblemKind::Damaged);
    EXPECT_EQ(doc.GuildProblem().Damaged, Damage::TreeVersion);
    EXPECT_EQ(doc.GuildProblem().Path, Savetree());
    // The reputation still saves.
    ASSERT_TRUE(doc.SetValue(Area::Regions, 7, 12));
    EXPECT_EQ(Save().Status, SaveStatus::Saved);
}

TEST_F(ClassicGuilds, aRankIsItsOneByteAndNothingElse)
{
    const Bytes savevars = ReadBytes(Savevars());
    Bytes tree = ReadBytes(Savetree());
    const TreeSnapshot before(game);
    ASSERT_TRUE(doc.SetGuildRank(0, 9));
    EXPECT_TRUE(doc.IsPending());
    EXPECT_EQ(doc.PendingCount(), 1);

    const SaveReport report = Save();

    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    tree[gm::MakeSavetree(0).rankOffsets[0]] = 9;
    EXPECT_EQ(ReadBytes(Savetree()), tree);
    EXPECT_EQ(ReadBytes(Savevars()), savevars);
    EXPECT_EQ(TreeSnapshot(game).ChangesSince(before, { Savetree() }), std::vector<std::string> {});
    EXPECT_FALSE(doc.IsPending());
    EXPECT_EQ(doc.Guild(0).Loaded, 9);
    EXPECT_EQ(doc.Files()[1].Snapshot, tree);
}

TEST_F(ClassicGuilds, aRankAndAReputationSaveTogetherAndBothFilesAreBackedUp)
{
    const Bytes savevars = ReadBytes(Savevars());
    const Bytes tree = ReadBytes(Savetree());
    ASSERT_TRUE(doc.SetGuildRank(1, 0));
    ASSERT_TRUE(doc.SetValue(Area::Factions, gm::GuildLandmarks::kMages, 50));

    ASSERT_EQ(Save().Status, SaveStatus::Saved);

    const auto vars = ListBackupsIn(FileBackupFolder(backups, doc, 0));
    const auto trees = ListBackupsIn(FileBackupFolder(backups, doc, 1));
    ASSERT_EQ(vars.size(), 1u);
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(ReadBytes(vars.front().File), savevars);
    EXPECT_EQ(ReadBytes(trees.front().File), tree);
    EXPECT_NE(FileBackupFolder(backups, doc, 0), FileBackupFolder(backups, doc, 1));
    EXPECT_EQ(gm::GetInt16(ReadBytes(Savevars()), gm::FactionReputationOffset(gm::GuildLandmarks::kMages)), 50);
    EXPECT_EQ(ReadBytes(Savetree())[gm::MakeSavetree(0).rankOffsets[1]], 0);
}

TEST_F(ClassicGuilds, aTreeTheGameSavedSinceIsNotWrittenWithoutLeave)
{
    Bytes tree = ReadBytes(Savetree());
    tree.back() ^= 0x55; // the game's save: a byte of another record
    WriteBytes(Savetree(), tree);
    ASSERT_TRUE(doc.SetGuildRank(0, 2));

    const SaveReport refused = Save();
    EXPECT_EQ(refused.Status, SaveStatus::ChangedOnDisk);
    EXPECT_EQ(refused.Why.Path, Savetree());
    EXPECT_EQ(ReadBytes(Savetree()), tree);

    ASSERT_EQ(Save(true).Status, SaveStatus::Saved);
    tree[gm::MakeSavetree(0).rankOffsets[0]] = 2;
    EXPECT_EQ(ReadBytes(Savetree()), tree);
}

// The game moved its records (a new one before the memberships): the rank goes to the byte where
// the game now keeps it, and the other memberships take the game's ranks.
TEST_F(ClassicGuilds, overTheGamesSaveTheRankFollowsItsRecord)
{
    auto plan = gm::PlanGuilds(0);
    plan[1].rank = 8; // the game's own promotion
    gm::SavetreeImage moved = gm::EncodeSavetree(plan, 0);
    // A record of 80 bytes before all others.
    const std::size_t first = gm::kSavetreeHeaderSize + 4 + 52;
    Bytes record(84, 0x33);
    PutU32(record, 0, 80);
    record[4] = 0x02;
    moved.bytes.insert(moved.bytes.begin() + static_cast<std::ptrdiff_t>(first), record.begin(), record.end());
    for (std::size_t& at : moved.rankOffsets)
        at += record.size();
    WriteBytes(Savetree(), moved.bytes);
    ASSERT_TRUE(doc.SetGuildRank(0, 3));

    ASSERT_EQ(Save(true).Status, SaveStatus::Saved);

    moved.bytes[moved.rankOffsets[0]] = 3;
    EXPECT_EQ(ReadBytes(Savetree()), moved.bytes);
    EXPECT_EQ(doc.Guild(1).Current, 8);
    EXPECT_EQ(doc.Guild(1).Loaded, 8);
    EXPECT_EQ(doc.Guild(0).Site.Offset, moved.rankOffsets[0]);
}

// Over the game's save, a write that fails and cannot be put back: the document takes the file
// as it is, the ranks' new places with it, so that the next save writes the rank where the game
// keeps it and nowhere else.
TEST_F(ClassicGuilds, aFailedWriteOverTheGamesSaveKeepsTheRanksNewPlaces)
{
    gm::SavetreeImage moved = gm::EncodeSavetree(gm::PlanGuilds(0), 0);
    const std::size_t first = gm::kSavetreeHeaderSize + 4 + 52;
    Bytes record(84, 0x33);
    PutU32(record, 0, 80);
    record[4] = 0x02;
    moved.bytes.insert(moved.bytes.begin() + static_cast<std::ptrdiff_t>(first), record.begin(), record.end());
    for (std::size_t& at : moved.rankOffsets)
        at += record.size();
    WriteBytes(Savetree(), moved.bytes);
    ASSERT_TRUE(doc.SetGuildRank(0, 3));
    ASSERT_TRUE(doc.SetGuildRank(1, 2));

    // The first rank is written; the second fails, and so does every write that would put the
    // first back.
    test::FailingFileOps failing;
    failing.FailAt(test::FailingFileOps::Op::Write, 1, EIO, true);
    SaveOptions options;
    options.BackupFolder = backups;
    options.OverwriteOutsideChanges = true;
    options.Ops = &failing;
    const SaveReport failed = SaveSlot(doc, options);
    ASSERT_EQ(failed.Status, SaveStatus::Failed);
    ASSERT_EQ(failed.File, FileState::PartlyWritten);
    moved.bytes[moved.rankOffsets[0]] = 3;
    EXPECT_BYTES_EQ(ReadBytes(Savetree()), moved.bytes);
    EXPECT_EQ(doc.Guild(0).Site.Offset, moved.rankOffsets[0]);
    EXPECT_EQ(doc.Guild(1).Site.Offset, moved.rankOffsets[1]);

    ASSERT_EQ(Save().Status, SaveStatus::Saved);
    moved.bytes[moved.rankOffsets[1]] = 2;
    EXPECT_BYTES_EQ(ReadBytes(Savetree()), moved.bytes);
}

TEST_F(ClassicGuilds, overAGameSaveWithOtherMembershipsTheRankIsNotWritten)
{
    auto plan = gm::PlanGuilds(0);
    plan.pop_back();
    const Bytes tree = gm::EncodeSavetree(plan, 0).bytes;
    WriteBytes(Savetree(), tree);
    ASSERT_TRUE(doc.SetGuildRank(0, 3));

    const SaveReport report = Save(true);
    EXPECT_EQ(report.Status, SaveStatus::Refused);
    EXPECT_EQ(report.Why.Kind, ProblemKind::RowsChanged);
    EXPECT_EQ(ReadBytes(Savetree()), tree);
}

// With no rank edited, the game's new memberships are no reason to refuse the reputation: the
// document takes the game's list.
TEST_F(ClassicGuilds, overAGameSaveWithOtherMembershipsAReputationIsWrittenAndTheListIsTheGames)
{
    auto plan = gm::PlanGuilds(0);
    plan.push_back({ false, 1, 3, 109, 523530 }); // the Dark Brotherhood's record of the plan
    const gm::SavetreeImage game = gm::EncodeSavetree(plan, 0);
    WriteBytes(Savetree(), game.bytes);
    int resets = 0;
    doc.AddGuildsResetObserver([&](bool begin) { resets += begin; });
    ASSERT_TRUE(doc.SetValue(Area::Regions, 9, 33));

    ASSERT_EQ(Save(true).Status, SaveStatus::Saved);

    EXPECT_EQ(ReadBytes(Savetree()), game.bytes);
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(doc.GuildCount(), 4);
    EXPECT_EQ(doc.Guild(3).Site.Offset, game.rankOffsets[3]);
    EXPECT_EQ(doc.Guild(3).GuildGroup, gm::PlanSavevars(0).factions[3].guildGroup);
    // A rank of the new list is written where the game keeps it.
    ASSERT_TRUE(doc.SetGuildRank(3, 2));
    ASSERT_EQ(Save().Status, SaveStatus::Saved);
    Bytes expected = game.bytes;
    expected[game.rankOffsets[3]] = 2;
    EXPECT_EQ(ReadBytes(Savetree()), expected);
}

// A kill as the rank is written: the mark names both files of the slot with their backups; the
// tree's backup puts the tree back as it was.
TEST_F(ClassicGuilds, aKillAtTheRanksWriteLeavesAMarkThatNamesTheTreesBackup)
{
    const Bytes savevars = ReadBytes(Savevars());
    const Bytes tree = ReadBytes(Savetree());
    EXPECT_EXIT(
        {
            ASSERT_TRUE(doc.SetValue(Area::Regions, 2, 5));
            ASSERT_TRUE(doc.SetGuildRank(1, 9));
            struct Killer final : SaveFileOps {
                int writes = 0;
                ssize_t WriteAt(int fd, const void* bytes, std::size_t count, off_t offset) override
                {
                    if (count == 1) // the rank's byte, after SAVEVARS.DAT's value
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

    const auto unfinished = FindUnfinishedSave(SlotBackupFolder(backups, game.string(), slot));
    ASSERT_TRUE(unfinished);
    ASSERT_EQ(unfinished->Files.size(), 2u);
    EXPECT_EQ(unfinished->Files[0].Path, Savevars());
    EXPECT_EQ(ReadBytes(unfinished->Files[0].Backup), savevars);
    EXPECT_EQ(unfinished->Files[1].Path, Savetree());
    EXPECT_EQ(ReadBytes(unfinished->Files[1].Backup), tree);
    EXPECT_EQ(unfinished->Files[1].Backup.parent_path(), FileBackupFolder(backups, doc, 1));

    // Restore Backup of the tree, as the window offers it.
    Bytes changed = tree;
    changed[gm::MakeSavetree(0).rankOffsets[1]] = 9;
    WriteBytes(Savetree(), changed);
    const RestoreReport restored = RestoreBackupInto(
        FileBackupFolder(backups, doc, 1), game.string(), unfinished->Files[1].Backup, Savetree());
    ASSERT_TRUE(restored.Done());
    EXPECT_EQ(ReadBytes(Savetree()), tree);
    EXPECT_FALSE(FindUnfinishedSave(SlotBackupFolder(backups, game.string(), slot)));
}

// The memberships read after a save of the reputation: the tree still gets its backup before the
// first write into it, and the mark of that save names it.
TEST_F(ClassicGuilds, aTreeReadAfterASaveIsBackedUpBeforeItsFirstWrite)
{
    const Bytes tree = ReadBytes(Savetree());
    SlotDocument fresh;
    LoadClassicSlot(fresh, Savevars(), StandardNameTables(), game.string(), slot);
    doc.Assign(std::move(fresh));
    ASSERT_TRUE(doc.SetValue(Area::Regions, 4, 21));
    ASSERT_EQ(Save().Status, SaveStatus::Saved);
    ASSERT_TRUE(doc.BackedUp());

    ReadSlotGuilds(doc);
    ASSERT_EQ(doc.Files().size(), 2u);
    ASSERT_TRUE(doc.SetGuildRank(0, 7));
    const SaveReport report = Save();
    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);

    const auto trees = ListBackupsIn(FileBackupFolder(backups, doc, 1));
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(ReadBytes(trees.front().File), tree);
    ASSERT_EQ(report.Files.size(), 1u);
    EXPECT_EQ(report.Files[0].Backup, trees.front().File);
}

TEST_F(ClassicGuilds, ranksStayWithinTheGamesAndRevertGoesBack)
{
    EXPECT_FALSE(doc.SetGuildRank(0, 10));
    EXPECT_FALSE(doc.SetGuildRank(0, -1));
    EXPECT_FALSE(doc.SetGuildRank(3, 1));
    int told = 0;
    doc.AddGuildObserver([&](int row) { told += row == 0; });
    ASSERT_TRUE(doc.SetGuildRank(0, 0));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(doc.GuildDiffers(0));
    doc.Revert();
    EXPECT_EQ(told, 2);
    EXPECT_EQ(doc.Guild(0).Current, 4);
    EXPECT_FALSE(doc.IsPending());
}

// ---- the modern saves --------------------------------------------------------------------------

class UnityGuilds : public testing::Test {
protected:
    UnityGuilds() { us::MakeUnitySaves(saves); }

    SlotDocument& Load(int number)
    {
        doc = std::make_unique<SlotDocument>();
        LoadSlotDocument(*doc, saves.string(), number, StandardNameTables());
        ReadSlotGuilds(*doc);
        return *doc;
    }
    SaveReport Save(bool overwrite = false)
    {
        SaveOptions options;
        options.BackupFolder = backups;
        options.OverwriteOutsideChanges = overwrite;
        return SaveSlot(*doc, options);
    }
    fs::path SaveData(int number) const { return us::SaveFolder(saves, number) / kUnitySaveDataFile; }

    TempDir dir;
    fs::path saves = dir / "Saves";
    fs::path backups = dir / "backups";
    std::unique_ptr<SlotDocument> doc;
};

TEST_F(UnityGuilds, theMembershipsAreReadInEveryStyleAtTheirDigits)
{
    for (const int number : us::kSaveNumbers) {
        SCOPED_TRACE(number);
        const us::SavePlan plan = us::PlanOf(number);
        const us::Text text = us::SaveDataText(plan);
        Load(number);
        ASSERT_TRUE(doc->Complete());
        EXPECT_FALSE(doc->GuildProblem());
        ASSERT_EQ(doc->GuildCount(), static_cast<int>(plan.guilds.size() + plan.vampireGuilds.size()));
        for (int row = 0; row < doc->GuildCount(); ++row) {
            const bool vampire = row >= static_cast<int>(plan.guilds.size());
            const us::Membership& m = vampire ? plan.vampireGuilds[static_cast<std::size_t>(row) - plan.guilds.size()]
                                              : plan.guilds[static_cast<std::size_t>(row)];
            const GuildEntry& g = doc->Guild(row);
            EXPECT_EQ(g.Vampire, vampire);
            EXPECT_EQ(g.GuildGroup, m.key);
            EXPECT_EQ(g.Loaded, m.rank);
            EXPECT_EQ(g.LastRankChange, m.lastRankChange);
            EXPECT_EQ(g.Variant, m.variant);
            EXPECT_EQ(g.Flags, m.flags);
            EXPECT_FALSE(g.ClassicTime);
            EXPECT_EQ(g.Site.Offset, text.offsets[static_cast<std::size_t>(us::kRegionCount + row)]);
        }
    }
}

TEST_F(UnityGuilds, theFactionIsTheGuildsOwnOrTheVariants)
{
    Load(0);
    ASSERT_EQ(doc->GuildCount(), 4);
    EXPECT_EQ(doc->Guild(0).FactionId, 41); // the fighters' guild, which the made saves do not list
    EXPECT_FALSE(doc->GuildFactionRow(0));
    ASSERT_TRUE(doc->GuildFactionRow(1)); // the temple
    EXPECT_EQ(*doc->GuildFactionRow(1), us::GuildLandmarks::kTempleFaction);
    EXPECT_EQ(doc->Guild(3).FactionId, 40); // the mages' guild, kept aside
}

TEST_F(UnityGuilds, aRanksDigitsChangeAndNothingElse)
{
    Load(1);
    const us::SavePlan plan = us::PlanOf(1);
    const Bytes before = ReadBytes(SaveData(1));
    ASSERT_TRUE(doc->SetGuildRank(0, 9));
    ASSERT_TRUE(doc->SetGuildRank(2, 0));
    ASSERT_TRUE(doc->SetValue(Area::Regions, 7, 50));

    ASSERT_EQ(Save().Status, SaveStatus::Saved);

    us::SavePlan edited = plan;
    edited.guilds[0].rank = 9;
    edited.guilds[2].rank = 0;
    edited.legalRep[7] = 50;
    const us::Text expected = us::SaveDataText(edited);
    EXPECT_EQ(ReadBytes(SaveData(1)), expected.bytes);
    EXPECT_NE(ReadBytes(SaveData(1)), before);
    // The document knows the new text: a second save finds every site.
    ASSERT_TRUE(doc->SetGuildRank(0, 1));
    ASSERT_EQ(Save().Status, SaveStatus::Saved);
    edited.guilds[0].rank = 1;
    EXPECT_EQ(ReadBytes(SaveData(1)), us::SaveDataText(edited).bytes);
}

TEST_F(UnityGuilds, aSaveWithoutMembershipsHasNone)
{
    Load(us::GuildLandmarks::kEmptySave);
    EXPECT_EQ(doc->GuildCount(), 0);
    EXPECT_FALSE(doc->GuildProblem());
}

TEST_F(UnityGuilds, overTheGamesSaveTheRankFollowsItsDigits)
{
    Load(0);
    us::SavePlan game = us::PlanOf(0);
    game.guilds[1].rank = 5; // the game's promotion
    game.legalRep[9] = -33;
    test::WriteBytes(SaveData(0), us::SaveDataText(game).bytes);
    ASSERT_TRUE(doc->SetGuildRank(0, 7));

    ASSERT_EQ(Save(true).Status, SaveStatus::Saved);

    game.guilds[0].rank = 7;
    EXPECT_EQ(ReadBytes(SaveData(0)), us::SaveDataText(game).bytes);
    EXPECT_EQ(doc->Guild(1).Current, 5);
    EXPECT_FALSE(doc->IsPending());
}

TEST_F(UnityGuilds, overAGameSaveWithOtherMembershipsAReputationIsWrittenAndTheListIsTheGames)
{
    Load(0);
    us::SavePlan game = us::PlanOf(0);
    game.guilds.pop_back(); // the knightly order has left the player
    test::WriteBytes(SaveData(0), us::SaveDataText(game).bytes);
    ASSERT_TRUE(doc->SetValue(Area::Regions, 3, 44));
    ASSERT_TRUE(doc->SetValue(Area::Regions, 5, -7));

    ASSERT_EQ(Save(true).Status, SaveStatus::Saved);

    game.legalRep[3] = 44;
    game.legalRep[5] = -7;
    const us::Text text = us::SaveDataText(game);
    EXPECT_EQ(ReadBytes(SaveData(0)), text.bytes);
    ASSERT_EQ(doc->GuildCount(), 3);
    for (int row = 0; row < doc->GuildCount(); ++row)
        EXPECT_EQ(doc->Guild(row).Site.Offset, text.offsets[static_cast<std::size_t>(us::kRegionCount + row)]) << row;
    // With a rank edited, another list refuses the save.
    ASSERT_TRUE(doc->SetGuildRank(0, 1));
    us::SavePlan again = game;
    again.guilds.pop_back();
    test::WriteBytes(SaveData(0), us::SaveDataText(again).bytes);
    const SaveReport refused = Save(true);
    EXPECT_EQ(refused.Status, SaveStatus::Refused);
    EXPECT_EQ(refused.Why.Kind, ProblemKind::RowsChanged);
}

TEST(UnityGuildsRead, membershipsNotLaidOutAsTheGameWritesThemAreRefusedAlone)
{
    const auto read = [](std::string_view text) {
        return ReadUnityGuilds(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    };
    EXPECT_TRUE(read(R"({"playerData":{"guildMemberships":null,"vampireMemberships":[]}})").Rows.empty());
    EXPECT_FALSE(read(R"({"playerData":{"guildMemberships":null}})").Why);
    for (const std::string_view bad : {
             R"({"playerData":{"guildMemberships":{}}})",
             R"({"playerData":{"guildMemberships":[3]}})",
             R"({"playerData":{"guildMemberships":[{"Key":"a","Value":{"rank":1}}]}})",
             R"({"playerData":{"guildMemberships":[{"Key":1,"Value":{"rank":1.5}}]}})",
             R"({"playerData":{"guildMemberships":[{"Key":1,"Value":{}}]}})",
             R"({"playerData":{"guildMemberships":[{"Value":{"rank":1}}]}})",
             R"({"playerData":{"guildMemberships":[{"Key":1,"Value":{"rank":1}},{"Key":1,"Value":{"rank":2}}]}})",
         }) {
        SCOPED_TRACE(bad);
        const auto guilds = read(bad);
        EXPECT_TRUE(guilds.Rows.empty());
        EXPECT_EQ(guilds.Why.Damaged, Damage::GuildLayout);
    }
    // A rank elsewhere is not a membership's.
    const auto elsewhere = read(
        R"({"playerData":{"playerEntity":{"guildMemberships":[{"Key":1,"Value":{"rank":1}}]}}})");
    EXPECT_TRUE(elsewhere.Rows.empty());
    EXPECT_FALSE(elsewhere.Why);
}

} // namespace
} // namespace kelvar
