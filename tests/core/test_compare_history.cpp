// Comparing two slots and a slot's history, on real files: rows pair by region index and faction
// id (duplicated ids in file order, a DOS game's slot against a modern save too), the other side
// of a comparison is read from a slot, a loose file or a backup, and each save leaves a record of
// what it changed beside its backup that reads back newest first.
#include "GameFolderMaker.h"
#include "UnitySaveMaker.h"
#include "core/ClassicSlot.h"
#include "core/CompareSide.h"
#include "core/NameTables.h"
#include "core/SlotBackups.h"
#include "core/SlotHistory.h"
#include "core/SlotLoad.h"
#include "core/SlotPairing.h"
#include "core/SlotSave.h"
#include "core/UnitySlot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
namespace us = unitysave;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using Bytes = std::vector<unsigned char>;

// Each test gets its own DOS game folder and set of modern saves, so it may overwrite them freely.
// The backups go to a third folder beside them, which does not exist until a save makes it.
class CompareHistoryTest : public testing::Test {
protected:
    CompareHistoryTest()
    {
        gm::MakeGameFolder(game);
        us::MakeUnitySaves(saves);
    }

    // Reads from disk on every call, so a second call after a save sees the saved values. The load
    // is not checked here: tests that rely on it assert Complete() themselves.
    std::unique_ptr<SlotDocument> Classic(int slot) const
    {
        auto doc = std::make_unique<SlotDocument>();
        LoadSlotDocument(*doc, game.string(), slot, StandardNameTables());
        return doc;
    }
    std::unique_ptr<SlotDocument> Unity(int number) const
    {
        auto doc = std::make_unique<SlotDocument>();
        LoadSlotDocument(*doc, saves.string(), number, StandardNameTables());
        return doc;
    }
    // Every save in these tests must go through here, or pass a BackupFolder of its own, so that
    // backups and history land where the tests look for them.
    SaveReport Save(SlotDocument& doc) const
    {
        SaveOptions options;
        options.BackupFolder = backups;
        return SaveSlot(doc, options);
    }

    // Has to stay first: the three paths below are built from it while the members are
    // initialized, and the constructor then fills two of them.
    TempDir dir;
    fs::path game = dir / "Game";
    fs::path saves = dir / "Saves";
    fs::path backups = dir / "backups";
};

// Every row of each side is in exactly one pair, and both rows of a pair are the same row of the
// game: the same region index, the same faction id. (The synthetic modern saves give their
// factions ids of their own, so only the regions of a DOS game's slot meet theirs.)
void ExpectSoundPairs(const SlotDocument& a, const SlotDocument& b)
{
    const bool sameGame = a.Format() == b.Format();
    for (const Area area : { Area::Regions, Area::Factions }) {
        // Multisets keep a row that turns up twice. The size check against RowCount finds missing
        // or extra rows, and comparing with a plain set of the same rows finds repeats. Together
        // they show that each row is used exactly once.
        std::multiset<int> seenA;
        std::multiset<int> seenB;
        int both = 0;
        for (const RowPair& pair : PairRows(a, b, area)) {
            // A failed assertion leaves only this function, not the calling test, and it is also
            // why the function must return void.
            ASSERT_TRUE(pair.A >= 0 || pair.B >= 0);
            if (pair.A >= 0)
                seenA.insert(pair.A);
            if (pair.B >= 0)
                seenB.insert(pair.B);
            // A row without a partner has been counted above, and there is no second row to
            // compare it with.
            if (pair.A < 0 || pair.B < 0)
                continue;
            ++both;
            if (area == Area::Regions)
                EXPECT_EQ(a.Region(pair.A).Index, b.Region(pair.B).Index);
            else
                EXPECT_EQ(FactionPairId(a, pair.A), FactionPairId(b, pair.B));
        }
        EXPECT_EQ(static_cast<int>(seenA.size()), a.RowCount(area));
        EXPECT_EQ(static_cast<int>(seenB.size()), b.RowCount(area));
        EXPECT_EQ(std::set<int>(seenA.begin(), seenA.end()).size(), seenA.size());
        EXPECT_EQ(std::set<int>(seenB.begin(), seenB.end()).size(), seenB.size());
        // Without this check, a pairing that matched nothing would pass as long as each row stood
        // alone. Factions are exempt when the formats differ, since there no shared id is
        // promised.
        if (area == Area::Regions || sameGame) {
            EXPECT_GT(both, 0);
        }
    }
}

TEST_F(CompareHistoryTest, pairs_areSound_classicWithClassic_classicWithModern_andModernWithModern)
{
    const auto one = Classic(1);
    const auto two = Classic(2);
    const auto modern = Unity(us::kSaveNumbers[0]);
    const auto other = Unity(us::kSaveNumbers[1]);
    ASSERT_TRUE(one->Complete() && two->Complete() && modern->Complete() && other->Complete());
    ExpectSoundPairs(*one, *two);
    ExpectSoundPairs(*one, *modern);
    // The same two slots as the line before, swapped, because pairing must hold whichever format
    // is side A.
    ExpectSoundPairs(*modern, *one);
    ExpectSoundPairs(*modern, *other);
}

TEST_F(CompareHistoryTest, pairs_ofAnIdHeldTwice_goInFileOrder_andAnIdOnlyOneSideHolds_pairsWithNothing)
{
    // Records 40 and 41 share one id on both sides; record 50 of B has an id A lacks.
    auto planA = gm::PlanSavevars(1);
    // The plans are edited before they are encoded and written, so the duplicated ids reach the
    // pairing through a normal load.
    auto planB = gm::PlanSavevars(2);
    for (auto* plan : { &planA, &planB })
        plan->factions[41].id = plan->factions[40].id;
    // Changing B's id also strands row 50 of A, whose old id B no longer holds. One edit thus
    // gives an unpaired row on each side.
    planB.factions[50].id = 32001;
    WriteBytes(gm::SavevarsPath(game, 1), gm::EncodeSavevars(planA, 1));
    WriteBytes(gm::SavevarsPath(game, 2), gm::EncodeSavevars(planB, 2));
    const auto a = Classic(1);
    const auto b = Classic(2);
    ASSERT_TRUE(a->Complete() && b->Complete());

    // Indexed by A's row and holding B's row, or -1 where B has no partner. Rows that only B holds
    // cannot show up here, which is why PairRows is checked as well.
    const std::vector<int> partners = PartnersInB(*a, *b, Area::Factions);
    EXPECT_EQ(partners[40], 40);
    EXPECT_EQ(partners[41], 41);
    EXPECT_EQ(partners[50], -1);
    const auto pairs = PairRows(*a, *b, Area::Factions);
    ASSERT_FALSE(pairs.empty());
    // Rows that only B holds come after all of A's rows, so B's row 50 is the last pair.
    EXPECT_EQ(pairs.back().A, -1);
    EXPECT_EQ(pairs.back().B, 50);
}

TEST_F(CompareHistoryTest, sides_readASlot_aLooseFile_andTheBackupOfTheSlotAsItWas)
{
    auto doc = Classic(2);
    const std::int16_t was = doc->Value(Area::Regions, 3);
    // Picks a value that surely differs from the present one: 7 normally, or 8 if it is 7 already.
    // An unchanged value would leave nothing to save and so no backup. The cast is needed because
    // the conditional yields an int.
    ASSERT_TRUE(doc->SetValue(Area::Regions, 3, static_cast<std::int16_t>(was == 7 ? 8 : 7)));
    ASSERT_EQ(Save(*doc).Status, SaveStatus::Saved);

    const std::vector<BackupSide> backupSides = BackupSides(backups, *doc);
    ASSERT_EQ(backupSides.size(), 1u);
    struct Case {
        const char* name;
        CompareSource source;
        std::int16_t region3;
    };
    // Built after the save, so the slot and file rows expect the new value from doc, while the
    // backup must still give the value noted before the edit.
    const Case cases[] = {
        { "slot", { CompareSource::Kind::Slot, game.string(), 2, {}, {}, {} }, doc->Value(Area::Regions, 3) },
        { "file", { CompareSource::Kind::File, {}, 0, gm::SavevarsPath(game, 2), {}, {} },
            doc->Value(Area::Regions, 3) },
        { "backup", backupSides.front().Source, was },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotDocument side;
        LoadCompareSource(side, c.source);
        ASSERT_TRUE(side.Complete());
        EXPECT_EQ(side.Value(Area::Regions, 3), c.region3);
        EXPECT_EQ(side.FactionCount(), doc->FactionCount());
    }
    // A modern save by its folder, or by one of its files.
    const fs::path modern = us::SaveFolder(saves, us::kSaveNumbers[0]);
    // Either path must lead to the whole save: naming only the faction file still has to give a
    // complete document.
    for (const fs::path& side : { modern, modern / kUnityFactionDataFile }) {
        SCOPED_TRACE(side.string());
        SlotDocument read;
        LoadCompareSource(read, { CompareSource::Kind::File, {}, 0, side, {}, {} });
        EXPECT_TRUE(read.Complete());
        EXPECT_EQ(read.Format(), SlotFormat::Unity);
        EXPECT_GT(read.FactionCount(), 0);
    }
    // A path that leads nowhere leaves an incomplete document and throws nothing, so callers have
    // to check Complete().
    SlotDocument missing;
    LoadCompareSource(missing, { CompareSource::Kind::File, {}, 0, dir / "none" / "SAVEVARS.DAT", {}, {} });
    EXPECT_FALSE(missing.Complete());
}

TEST_F(CompareHistoryTest, sides_ofAModernSave_pairTheBackupsOfItsTwoFiles)
{
    const int number = us::kSaveNumbers[0];
    auto doc = Unity(number);
    ASSERT_TRUE(doc->Complete());
    const std::int16_t was = doc->Value(Area::Factions, 0);
    ASSERT_TRUE(doc->SetValue(Area::Factions, 0, static_cast<std::int16_t>(was == 9 ? 10 : 9)));
    ASSERT_EQ(Save(*doc).Status, SaveStatus::Saved);

    const std::vector<BackupSide> sides = BackupSides(backups, *doc);
    // One save of a modern slot backs up two files, yet it must show up as one side, not two.
    // FactionData carries the second file.
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_FALSE(sides.front().Source.FactionData.empty());
    SlotDocument side;
    LoadCompareSource(side, sides.front().Source);
    ASSERT_TRUE(side.Complete());
    EXPECT_EQ(side.Value(Area::Factions, 0), was);
    EXPECT_EQ(side.RegionCount(), doc->RegionCount());

    // The history names both backups, and they make the same side.
    const auto history = ReadHistory(SlotBackupFolder(backups, doc->GameFolder(), doc->Slot()));
    ASSERT_EQ(history.size(), 1u);
    // The two lists run in parallel: entry i of kept is the backup of entry i of files.
    // SideOfBackups relies on that to tell which backup stands for which file.
    std::vector<fs::path> files;
    std::vector<fs::path> kept;
    for (const HistoryFile& f : history.front().Files) {
        files.push_back(f.Path);
        kept.push_back(f.Backup);
    }
    CompareSource fromHistory;
    ASSERT_TRUE(SideOfBackups(*doc, files, kept, fromHistory));
    EXPECT_EQ(fromHistory, sides.front().Source);
}

TEST_F(CompareHistoryTest, history_recordsEachSave_newestFirst_withTheBackupThatHoldsTheFileAsItWas)
{
    // Read before the first save, so it can be held against the oldest backup at the end.
    const Bytes original = ReadBytes(gm::SavevarsPath(game, 2));
    auto first = Classic(2);
    const std::int16_t region = first->Value(Area::Regions, 5);
    ASSERT_TRUE(first->SetValue(Area::Regions, 5, -123));
    ASSERT_EQ(Save(*first).Status, SaveStatus::Saved);
    // Loaded again after the first save, so its starting value for region 5 is -123. That is why
    // the newest record runs from -123 to -124 and not from the original value.
    auto second = Classic(2);
    const std::int16_t faction = second->Value(Area::Factions, 7);
    ASSERT_TRUE(second->SetValue(Area::Factions, 7, 456));
    ASSERT_TRUE(second->SetValue(Area::Regions, 5, -124));
    ASSERT_EQ(Save(*second).Status, SaveStatus::Saved);
    // A save with nothing to write leaves no record.
    ASSERT_EQ(Save(*second).Status, SaveStatus::NothingToSave);

    const auto history = ReadHistory(SlotBackupFolder(backups, game.string(), 2));
    ASSERT_EQ(history.size(), 2u);
    const HistorySave& newest = history[0];
    ASSERT_EQ(newest.Changes.size(), 2u);
    // The region comes first although the faction was edited first, so a record does not follow
    // the order of the edits. Regions carry no id, hence the nullopt, while a faction also records
    // its pairing id.
    EXPECT_EQ(
        newest.Changes[0], (HistoryChange { 0, Area::Regions, 5, std::nullopt, second->RegionText(5, 0), -123, -124 }));
    EXPECT_EQ(newest.Changes[1],
        (HistoryChange { 0, Area::Factions, 7, FactionPairId(*second, 7), second->FactionText(7, 0), faction, 456 }));
    const HistorySave& oldest = history[1];
    ASSERT_EQ(oldest.Changes.size(), 1u);
    EXPECT_EQ(oldest.Changes[0].Old, region);
    EXPECT_EQ(oldest.Changes[0].New, -123);
    ASSERT_EQ(oldest.Files.size(), 1u);
    EXPECT_EQ(oldest.Files[0].Path, gm::SavevarsPath(game, 2));
    // The backup holds the file as it was before that save, so the oldest one equals the bytes
    // read at the start.
    EXPECT_EQ(ReadBytes(oldest.Files[0].Backup), original);
    // The two saves may fall within the same second, and still neither may overwrite the other's
    // backup.
    EXPECT_NE(newest.Files[0].Backup, oldest.Files[0].Backup);
    // The length of a time written as "2026-01-02 03:04:05": ten characters of date, a space and
    // eight of time.
    EXPECT_EQ(oldest.When.size(), 19u);
}

// A save of the legal record is recorded too: a region's punishment by the region's index, the
// crime without a row, each by its own kind, and read back as written.
TEST_F(CompareHistoryTest, history_recordsAPunishmentAndTheCrime_eachByItsKind)
{
    auto doc = Classic(1);
    const int oldCrime = doc->Crime();
    const int oldFlags = doc->LoadedPunishment(5);
    // Compares with the loaded flags and picks another value, 0 for 1 and 1 for anything else, so
    // that there is a change to record.
    ASSERT_TRUE(doc->SetPunishment(5, oldFlags == 1 ? 0 : 1));
    ASSERT_TRUE(doc->SetCrime(oldCrime == 3 ? 4 : 3));
    ASSERT_EQ(Save(*doc).Status, SaveStatus::Saved);

    const auto history = ReadHistory(SlotBackupFolder(backups, game.string(), 1));
    ASSERT_EQ(history.size(), 1u);
    const auto& changes = history[0].Changes;
    ASSERT_EQ(changes.size(), 2u);
    // Found by kind, so the test does not depend on which of the two is written first.
    const auto punishment = std::find_if(
        changes.begin(), changes.end(), [](const HistoryChange& c) { return c.Kind == HistoryKind::Punishment; });
    const auto crime = std::find_if(
        changes.begin(), changes.end(), [](const HistoryChange& c) { return c.Kind == HistoryKind::Crime; });
    ASSERT_NE(punishment, changes.end());
    ASSERT_NE(crime, changes.end());
    EXPECT_EQ(punishment->Number, doc->Region(5).Index);
    EXPECT_EQ(punishment->Old, oldFlags);
    EXPECT_EQ(punishment->New, oldFlags == 1 ? 0 : 1);
    EXPECT_EQ(crime->Old, oldCrime);
    EXPECT_EQ(crime->New, oldCrime == 3 ? 4 : 3);
}

TEST_F(CompareHistoryTest, history_keepsAnyByteOfANameOrPath_andPassesOverARecordCutShort)
{
    const fs::path folder = dir / "slot";
    // Tabs separate the fields and line ends separate the lines of the history file, so a name or
    // path holding them, or a backslash, must be escaped on writing and restored on reading. The
    // backslash at the end of the name would otherwise run into the separator after it.
    const HistorySave odd { "2026-01-02 03:04:05", { { "/a\tb/c\nd\\e", "" } },
        { { 0, Area::Factions, 9, 123456789, "Name\twith\ttabs\r\nand lines\\", -5, 6 } } };
    ASSERT_TRUE(AppendHistory(folder, odd));
    {
        std::ofstream cut(HistoryFileIn(folder), std::ios::app | std::ios::binary);
        // Looks like a save interrupted while writing: the lines are well formed, but the one that
        // closes a record is absent. Only this record may be dropped, and the whole one before it
        // must still be read.
        cut << "save\t2026-01-02 03:04:06\nfile\t/x\t/y\nchange\t0\tregion\t1\t\tA\t1\t2\n"; // no end
    }
    const auto history = ReadHistory(folder);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.front(), odd);
    // A slot never saved has no history folder, which reads as an empty history and not as a
    // failure.
    EXPECT_TRUE(ReadHistory(dir / "nowhere").empty());
}

TEST_F(CompareHistoryTest, history_grownPastItsBound_keepsTheNewestSaves)
{
    const fs::path folder = dir / "slot";
    // Small enough that forty records outgrow it, yet large enough for more than three. The two
    // size checks at the end depend on both.
    constexpr std::size_t kBound = 2000;
    std::vector<HistorySave> written;
    for (int i = 0; i < 40; ++i) {
        // Starting at 10 keeps the seconds at two digits, from 10 to 49, so every stamp has the
        // same length and the records differ in their stamp, number and name.
        HistorySave save { "2026-01-02 03:04:" + std::to_string(10 + i), { { "/game/SAVE0/SAVEVARS.DAT", "/b" } },
            { { 0, Area::Regions, i, std::nullopt, "Region " + std::to_string(i), 1, static_cast<std::int16_t>(i) } } };
        ASSERT_TRUE(AppendHistory(folder, save, kBound));
        written.push_back(std::move(save));
        // Checked after each append, since the file may not exceed the bound even for a moment
        // between saves.
        ASSERT_LE(fs::file_size(HistoryFileIn(folder)), kBound);
    }
    const auto history = ReadHistory(folder);
    ASSERT_GT(history.size(), 3u);
    ASSERT_LT(history.size(), written.size());
    // Newest first, the newest of all among them, and none missing between.
    for (std::size_t i = 0; i < history.size(); ++i)
        EXPECT_EQ(history[i], written[written.size() - 1 - i]) << i;
    // No ".part" file may be left beside the history once the appends are done.
    EXPECT_FALSE(fs::exists(HistoryFileIn(folder).string() + ".part"));
}

} // namespace
} // namespace kelvar
