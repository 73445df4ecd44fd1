// Daggerfall Unity saves as slot documents: a load shows what the engine's texts hold, and a save
// changes the digits of the edited values and no other byte, checked against the synthetic
// saves' own text for the edited values. The checks of the classic save hold here too: a file
// the game rewrote since the load is not written over without leave, a failed write is undone.
#include "UnitySaveMaker.h"
#include "core/SlotLoad.h"
#include "core/SlotSave.h"
#include "core/UnitySave.h"
#include "core/UnitySlot.h"
#include "support/FailingFileOps.h"
#include "support/Faults.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace us = unitysave;
using test::ReadBytes;
using test::TempDir;
using test::TreeSnapshot;

// The number of factions each synthetic save lists; tests that walk every faction use it as the
// bound and first assert that the document holds exactly as many.
constexpr int kFactions = us::Landmarks::kFactionCount;
// Taken as the last column of the table. The assertion below stops the build if a column is ever
// added after the id, since the load test would then compare keys with another column's text.
constexpr int kIdColumn = static_cast<int>(kFactionColumns.size()) - 1;
static_assert(kFactionColumns[kIdColumn].Content == CellContent::Id);

// Cuts out the bytes a site covers, Offset to Offset + Length - 1, so Offset 120 with Length 3
// gives bytes 120 to 122. Offsets count from the first byte of the file, and nothing is range
// checked here: the text must be the whole file that the site belongs to.
std::string DigitsAt(const std::vector<unsigned char>& text, const ValueSite& site)
{
    return std::string(text.begin() + static_cast<std::ptrdiff_t>(site.Offset),
        text.begin() + static_cast<std::ptrdiff_t>(site.Offset + site.Length));
}

// Gives each test its own folder of freshly made saves and at most one loaded document. Tests
// load, edit the document through the returned reference, then call Save, which works on that same
// document.
class UnitySlotTest : public testing::Test {
protected:
    // The members below have their initial values before this body runs, so the folder path is
    // already set when the saves are made.
    UnitySlotTest() { us::MakeUnitySaves(saves); }

    // Replaces the document, so a reference from an earlier Load in the same test dangles after
    // this call. A load that stops early is not reported here; tests that need a whole save assert
    // Complete() themselves.
    SlotDocument& Load(int number)
    {
        doc = std::make_unique<SlotDocument>();
        LoadSlotDocument(*doc, saves.string(), number, StandardNameTables());
        return *doc;
    }
    // Needs a Load first, because it dereferences the document. Without overwrite, a save that
    // changed on disk since the load is expected to be refused; with it, the edits go on top of
    // what the disk holds now.
    SaveReport Save(bool overwrite = false)
    {
        SaveOptions options;
        options.BackupFolder = backups;
        options.OverwriteOutsideChanges = overwrite;
        options.Ops = ops;
        return SaveSlot(*doc, options);
    }
    fs::path File(int number, const char* name) const { return us::SaveFolder(saves, number) / name; }

    // Must stay ahead of the two paths below: members are initialised in the order of declaration,
    // and both paths are built from this one.
    TempDir dir;
    fs::path saves = dir / "Saves";
    // Beside the saves folder and not inside it, so the backups a save makes never show up as
    // changes in a snapshot of the saves.
    fs::path backups = dir / "backups";
    std::unique_ptr<SlotDocument> doc;
    SaveFileOps* ops = nullptr; // the system's
};

class UnitySlotLoad : public UnitySlotTest, public testing::WithParamInterface<int> {};

// The expected values and offsets come from the plan that the save was made from, not from the
// loader, so a wrong value and a right value with a wrong place both fail.
TEST_P(UnitySlotLoad, showsEveryValueWithThePlaceOfItsDigits)
{
    const int number = GetParam();
    const us::SavePlan plan = us::PlanOf(number);
    const SlotDocument& d = Load(number);

    ASSERT_TRUE(d.Complete());
    EXPECT_EQ(d.Format(), SlotFormat::Unity);
    EXPECT_EQ(d.Slot(), number);
    EXPECT_EQ(d.SlotName(), plan.saveName);
    EXPECT_EQ(d.MinimumValue(), -100);
    EXPECT_EQ(d.MaximumValue(), 100);
    ASSERT_EQ(d.Files().size(), 2u);

    const auto saveData = ReadBytes(File(number, "SaveData.txt"));
    const us::Text regionText = us::SaveDataText(plan);
    // Has to hold before the loop: the expected offsets are those of the text rebuilt from the
    // plan, and they only apply to the file if the two are the same byte for byte.
    ASSERT_BYTES_EQ(saveData, regionText.bytes);
    ASSERT_EQ(d.RegionCount(), 62);
    for (int k = 0; k < 62; ++k) {
        const RegionEntry& r = d.Region(k);
        const int want = plan.legalRep[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.Index, k);
        EXPECT_EQ(r.Loaded, want) << "region " << k;
        EXPECT_EQ(r.Current, want);
        EXPECT_EQ(r.Site.File, kUnitySaveDataIndex);
        EXPECT_EQ(r.Site.Offset, regionText.offsets[static_cast<std::size_t>(k)]) << "region " << k;
        // The site has to cover the minus sign as well as the digits: for -150 it spans four
        // bytes. A site without the sign would leave a stray minus behind when a positive value is
        // saved.
        EXPECT_EQ(DigitsAt(saveData, r.Site), std::to_string(want));
    }

    const auto factionData = ReadBytes(File(number, "FactionData.txt"));
    const us::Text factionText = us::FactionDataText(plan);
    ASSERT_EQ(d.FactionCount(), kFactions);
    for (int k = 0; k < kFactions; ++k) {
        const FactionEntry& f = d.Faction(k);
        const us::Faction& want = plan.factions[static_cast<std::size_t>(k)];
        EXPECT_EQ(f.Record, k);
        EXPECT_EQ(f.Fields.Name.View(), want.name) << "faction " << k;
        EXPECT_EQ(f.Loaded(), want.rep);
        EXPECT_EQ(f.Site.File, kUnityFactionDataIndex);
        EXPECT_EQ(f.Site.Offset, factionText.offsets[static_cast<std::size_t>(k)]) << "faction " << k;
        EXPECT_EQ(DigitsAt(factionData, f.Site), std::to_string(want.rep));
        EXPECT_EQ(f.Fields.Power, want.power);
        EXPECT_EQ(f.Fields.Type, want.type);
        EXPECT_EQ(d.FactionText(k, kIdColumn), std::to_string(want.key)) << "faction " << k; // past 16 bits too
    }
    // The clan is compared as a name, the one held by another record of the same list.
    EXPECT_EQ(d.Faction(us::Landmarks::kRuler).Clan, d.Faction(us::Landmarks::kClan).Fields.Name);
    EXPECT_EQ(d.Faction(us::Landmarks::kNoRegion).Fields.Region, 255); // "none" names no region
    EXPECT_EQ(d.Region(us::RegionLandmarks::kOutside).Loaded, -150);   // shown as the file has it
}

// The suffix becomes part of the test's name, which GoogleTest requires to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(EveryStyle, UnitySlotLoad, testing::ValuesIn(us::kSaveNumbers),
    [](const auto& info) { return "SAVE" + std::to_string(info.param); });

TEST_F(UnitySlotTest, regionsCountedFromOneInAnEarlySaveAreShownCountedFromZero)
{
    // The game knows such a save by the Daggerfall faction (key 201) in region 18.
    us::SavePlan plan = us::PlanOf(0);
    // This record and its region, set on the next line, are the mark that makes the loader take
    // the whole list as counted from one. Faction 2 then shows that the shift reaches other
    // records: 18 is shown as 17 and 1 as 0, while 255 must not turn into 254.
    plan.factions[0].key = plan.factions[0].id = 201;
    plan.factions[0].region = 18;
    plan.factions[2].region = 1;
    // Writes over the save 0 that the fixture made, so it has to come before the load.
    us::WriteSave(saves, plan);

    const SlotDocument& d = Load(0);
    ASSERT_TRUE(d.Complete());
    EXPECT_EQ(d.Faction(0).Fields.Region, 17);
    EXPECT_EQ(d.Faction(2).Fields.Region, 0);
    EXPECT_EQ(d.Faction(us::Landmarks::kNoRegion).Fields.Region, 255);
}

// One edit of one value. The row is a region or a faction index according to the area, and the
// name becomes the test's name.
struct EditCase {
    const char* name;
    int number; // which save, and so which spacing
    Area area;
    int row;
    std::int16_t value;
};

class UnitySlotEdit : public UnitySlotTest, public testing::WithParamInterface<EditCase> {};

// The expected file is rebuilt from the plan with the one value changed and compared whole, so a
// lost byte order mark, a changed line ending or a reformatted neighbour fails as surely as a
// wrong digit.
TEST_P(UnitySlotEdit, aSaveChangesThatValuesDigitsAndNothingElse)
{
    const EditCase& c = GetParam();
    us::SavePlan plan = us::PlanOf(c.number);
    SlotDocument& d = Load(c.number);
    ASSERT_TRUE(d.Complete());
    const TreeSnapshot before(saves);

    ASSERT_TRUE(d.SetValue(c.area, c.row, c.value));
    const SaveReport report = Save();
    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    EXPECT_EQ(report.Written, 1);

    const char* written = c.area == Area::Regions ? "SaveData.txt" : "FactionData.txt";
    // The written file is the one path allowed to differ; its contents are checked in full just
    // below. An empty list means everything else in the saves folder stayed as it was.
    EXPECT_EQ(TreeSnapshot(saves).ChangesSince(before, { File(c.number, written) }), std::vector<std::string> {});
    if (c.area == Area::Regions) {
        plan.legalRep[static_cast<std::size_t>(c.row)] = c.value;
        EXPECT_BYTES_EQ(ReadBytes(File(c.number, written)), us::SaveDataText(plan).bytes);
    } else {
        plan.factions[static_cast<std::size_t>(c.row)].rep = c.value;
        EXPECT_BYTES_EQ(ReadBytes(File(c.number, written)), us::FactionDataText(plan).bytes);
    }
    EXPECT_FALSE(d.IsPending());

    // A load of the saved folder reads what the document holds.
    SlotDocument again;
    // A fresh load finds the digits by reading the file, which makes it the reference for the
    // places that the saved document worked out for itself.
    LoadSlotDocument(again, saves.string(), c.number, StandardNameTables());
    ASSERT_TRUE(again.Complete());
    EXPECT_EQ(again.Value(c.area, c.row), c.value);
    // The saved document knows where every value's digits went, moved or not.
    for (int row = 0; row < 62; ++row)
        EXPECT_EQ(again.Region(row).Site, d.Region(row).Site) << "region " << row;
    for (int row = 0; row < kFactions; ++row)
        EXPECT_EQ(again.Faction(row).Site, d.Faction(row).Site) << "faction " << row;
}

// The cases cover both files, the last row (61 of 0 to 61), and edits that lengthen or shorten the
// text. Bringing the -150 that the load test expects down to -100 keeps four characters, so there
// nothing behind the value moves.
INSTANTIATE_TEST_SUITE_P(Table, UnitySlotEdit,
    testing::Values(EditCase { "regionGrows", 0, Area::Regions, 0, -100 },
        EditCase { "regionShrinksBehindAByteOrderMarkAndCrLf", 1, Area::Regions, us::RegionLandmarks::kMin, 7 },
        EditCase { "regionOutsideTheLimitsBroughtIn", 12, Area::Regions, us::RegionLandmarks::kOutside, -100 },
        EditCase { "lastRegion", 4, Area::Regions, 61, 42 },
        EditCase { "factionInTheCompactForm", 4, Area::Factions, us::Landmarks::kRepMax, -5 },
        EditCase { "factionWithAnEscapedName", 12, Area::Factions, us::Landmarks::kNul, 100 },
        EditCase { "factionToZero", 0, Area::Factions, us::Landmarks::kRepMin, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// One document is saved three times without a new load, so each save depends on the places the one
// before it left. A stale offset would put digits into the wrong spot, and the whole-file
// comparison would show it.
TEST_F(UnitySlotTest, savesInARowFollowTheDigitsAsTheyMove)
{
    us::SavePlan plan = us::PlanOf(0);
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.Complete());

    // -100 takes more digits than the value it replaces, so every later value moves.
    for (const auto& [row, value] : { std::pair { 0, -100 }, std::pair { 5, 3 }, std::pair { 0, 1 } }) {
        ASSERT_TRUE(d.SetValue(Area::Regions, row, static_cast<std::int16_t>(value)));
        // The opposite sign makes the two files move by different amounts: in the first round the
        // region gets -100, four characters, and the faction 100, three. The last round shortens
        // both again, to 1 and -1.
        ASSERT_TRUE(d.SetValue(Area::Factions, row, static_cast<std::int16_t>(-value)));
        const SaveReport report = Save();
        ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
        // The plan gathers the edits of all rounds, because each file must still hold the earlier
        // ones.
        plan.legalRep[static_cast<std::size_t>(row)] = value;
        plan.factions[static_cast<std::size_t>(row)].rep = -value;
        ASSERT_BYTES_EQ(ReadBytes(File(0, "SaveData.txt")), us::SaveDataText(plan).bytes) << "after region " << row;
        ASSERT_BYTES_EQ(ReadBytes(File(0, "FactionData.txt")), us::FactionDataText(plan).bytes);
    }
    EXPECT_EQ(Save().Status, SaveStatus::NothingToSave);
}

// The first save edits only a faction and the second only a region, yet both files must end up
// with a single copy holding the bytes from before either save.
TEST_F(UnitySlotTest, theFirstSaveAfterALoadBacksUpEveryFileOnce)
{
    // Read before anything is saved, since these are the bytes the backups must hold.
    const auto saveData = ReadBytes(File(4, "SaveData.txt"));
    const auto factionData = ReadBytes(File(4, "FactionData.txt"));
    SlotDocument& d = Load(4);
    ASSERT_TRUE(d.SetValue(Area::Factions, 0, 1));
    const SaveReport first = Save();
    ASSERT_EQ(first.Status, SaveStatus::Saved) << test::Describe(first);
    ASSERT_TRUE(d.SetValue(Area::Regions, 0, 1));
    ASSERT_EQ(Save().Status, SaveStatus::Saved);

    const fs::path slotFolder = SlotBackupFolder(backups, saves.string(), 4);
    for (const auto& [name, bytes] :
        { std::pair { "SaveData.txt", saveData }, std::pair { "FactionData.txt", factionData } }) {
        const std::vector<BackupEntry> copies = ListBackupsIn(slotFolder / name);
        ASSERT_EQ(copies.size(), 1u) << name;
        EXPECT_BYTES_EQ(ReadBytes(copies[0].File), bytes) << name;
        EXPECT_EQ(OriginalBackupIn(slotFolder / name), copies[0].File) << name;
    }
    // The report's own backup is that of the file it wrote, although the other file was copied as
    // well.
    EXPECT_EQ(first.Backup.parent_path(), slotFolder / "FactionData.txt");
}

// The edit belongs to SaveData.txt while the game's change is in FactionData.txt: a change in
// either file blocks the save, not just one in the file about to be written.
TEST_F(UnitySlotTest, aSaveTheGameMadeSinceTheLoadIsNotWrittenOverWithoutLeave)
{
    SlotDocument& d = Load(1);
    ASSERT_TRUE(d.SetValue(Area::Regions, 10, 55));

    // The game saves: a faction's reputation moved, so FactionData.txt changed.
    us::SavePlan game = us::PlanOf(1);
    game.factions[3].rep = 42;
    us::WriteSave(saves, game);
    const TreeSnapshot before(saves);

    const SaveReport refused = Save();
    EXPECT_EQ(refused.Status, SaveStatus::ChangedOnDisk);
    EXPECT_EQ(refused.Why.Kind, ProblemKind::ChangedSinceLoad);
    EXPECT_EQ(refused.Why.Path, File(1, "FactionData.txt"));
    EXPECT_EQ(refused.Target, File(1, "FactionData.txt"));
    EXPECT_EQ(TreeSnapshot(saves).ChangesSince(before), std::vector<std::string> {});
    // A refusal must keep the edit, or the second try below would have nothing to save.
    EXPECT_TRUE(d.IsPending());

    // With leave: the edit goes in, the game's other values stay, and the document has them.
    const SaveReport saved = Save(true);
    ASSERT_EQ(saved.Status, SaveStatus::Saved) << test::Describe(saved);
    // The expected result is the game's save plus this one edit; the values from the time of the
    // load play no part.
    game.legalRep[10] = 55;
    EXPECT_BYTES_EQ(ReadBytes(File(1, "SaveData.txt")), us::SaveDataText(game).bytes);
    EXPECT_BYTES_EQ(ReadBytes(File(1, "FactionData.txt")), us::FactionDataText(game).bytes);
    EXPECT_EQ(d.Value(Area::Factions, 3), 42);
    EXPECT_FALSE(d.IsPending());
    ASSERT_TRUE(d.SetValue(Area::Factions, 3, -42));
    // Goes through without leave, which shows that the overwrite also renewed what the document
    // takes to be on disk.
    EXPECT_EQ(Save().Status, SaveStatus::Saved);
}

// Overwrite after an earlier save of the same load: the game's save it writes over is backed up
// first, every file of it together.
TEST_F(UnitySlotTest, overwritingTheGamesSave_backsItUpFirst)
{
    SlotDocument& d = Load(1);
    ASSERT_TRUE(d.SetValue(Area::Regions, 10, 55));
    ASSERT_EQ(Save().Status, SaveStatus::Saved);
    us::SavePlan game = us::PlanOf(1);
    // The game's save includes the value already written, so its SaveData.txt matches what the
    // document last saved and only the faction file differs.
    game.legalRep[10] = 55;
    game.factions[3].rep = 42;
    us::WriteSave(saves, game);
    const auto gameSaveData = ReadBytes(File(1, "SaveData.txt"));
    const auto gameFactionData = ReadBytes(File(1, "FactionData.txt"));
    ASSERT_TRUE(d.SetValue(Area::Regions, 11, -5));
    ASSERT_EQ(Save().Status, SaveStatus::ChangedOnDisk);

    const SaveReport saved = Save(true);
    ASSERT_EQ(saved.Status, SaveStatus::Saved) << test::Describe(saved);
    // Only a region is pending, so FactionData.txt is not among the files written, even though it
    // gets a backup.
    ASSERT_EQ(saved.Files.size(), 1u);
    EXPECT_EQ(ReadBytes(saved.Files[0].Backup), gameSaveData);
    const auto factionBackups = ListBackupsIn(UnityBackupFolder(backups, saves.string(), 1, "FactionData.txt"));
    // One copy from the first save and one of the game's version, made although this file was not
    // written. The front entry is the later of the two.
    ASSERT_EQ(factionBackups.size(), 2u);
    EXPECT_EQ(ReadBytes(factionBackups.front().File), gameFactionData);
}

// Writing at the offset found by the load would damage a neighbouring value here. The edit has to
// be carried by region index and placed where region 30's digits are now.
TEST_F(UnitySlotTest, withLeaveTheEditFindsItsDigitsWhereTheGameMovedThem)
{
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.SetValue(Area::Regions, 30, -7));
    us::SavePlan game = us::PlanOf(0);
    game.legalRep[0] = -88; // more digits before region 30's
    us::WriteSave(saves, game);

    ASSERT_EQ(Save().Status, SaveStatus::ChangedOnDisk);
    const SaveReport saved = Save(true);
    ASSERT_EQ(saved.Status, SaveStatus::Saved) << test::Describe(saved);
    game.legalRep[30] = -7;
    EXPECT_BYTES_EQ(ReadBytes(File(0, "SaveData.txt")), us::SaveDataText(game).bytes);
    // The document takes over the values the game changed, not only the places of the digits.
    EXPECT_EQ(d.Value(Area::Regions, 0), -88);
}

TEST_F(UnitySlotTest, aSaveThatNoLongerListsTheSameFactionsIsRefusedEvenWithLeave)
{
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.SetValue(Area::Factions, 2, 9));
    us::SavePlan game = us::PlanOf(0);
    // Drops the last faction, not the edited one: row 2 is still there, and the save must be
    // refused all the same because the list as a whole no longer matches.
    game.factions.pop_back();
    us::WriteSave(saves, game);
    const TreeSnapshot before(saves);

    const SaveReport report = Save(true);
    EXPECT_EQ(report.Status, SaveStatus::Refused);
    EXPECT_EQ(report.Why.Kind, ProblemKind::RowsChanged) << test::Describe(report);
    EXPECT_EQ(report.Why.Path, File(0, "FactionData.txt"));
    EXPECT_EQ(TreeSnapshot(saves).ChangesSince(before), std::vector<std::string> {});
}

// A save that did not load whole is not written, and the report holds where the load stopped.
TEST_F(UnitySlotTest, aSaveThatDidNotLoadWholeIsRefused)
{
    auto factions = ReadBytes(File(0, "FactionData.txt"));
    factions.resize(factions.size() / 2); // the text ends inside the faction list
    test::WriteBytes(File(0, "FactionData.txt"), factions);
    SlotDocument& d = Load(0);
    ASSERT_FALSE(d.Complete());
    ASSERT_TRUE(d.StopProblem());
    // The edit is accepted because the regions come from the other file, which is undamaged. The
    // refusal therefore comes from the incomplete load and not from a missing value.
    ASSERT_TRUE(d.SetValue(Area::Regions, 2, 9));
    const TreeSnapshot before(saves);

    const SaveReport report = Save(true);
    EXPECT_EQ(report.Status, SaveStatus::Refused);
    EXPECT_EQ(report.Why.Kind, ProblemKind::NotLoadedWhole) << test::Describe(report);
    // The outer problem says why the save was refused; the cause inside it must be the same
    // problem that stopped the load.
    ASSERT_TRUE(report.Why.Cause);
    EXPECT_EQ(report.Why.Cause->Kind, d.StopProblem().Kind);
    EXPECT_EQ(report.Why.Cause->Path, d.StopProblem().Path);
    EXPECT_EQ(TreeSnapshot(saves).ChangesSince(before), std::vector<std::string> {});
}

// The new file has the same name and the same bytes, so only its identity tells it apart from the
// loaded one. Leave to overwrite covers changed contents, not a different file.
TEST_F(UnitySlotTest, aFileReplacedSinceTheLoadIsRefused)
{
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.SetValue(Area::Regions, 0, 3));
    const auto bytes = ReadBytes(File(0, "SaveData.txt"));
    fs::rename(File(0, "SaveData.txt"), dir / "SaveData.old"); // kept, so its inode is not reused
    test::WriteBytes(File(0, "SaveData.txt"), bytes);
    const TreeSnapshot before(saves);

    const SaveReport report = Save(true);
    EXPECT_EQ(report.Status, SaveStatus::Refused);
    EXPECT_EQ(report.Why.Kind, ProblemKind::Replaced) << test::Describe(report);
    EXPECT_EQ(report.Why.Path, File(0, "SaveData.txt"));
    EXPECT_EQ(TreeSnapshot(saves).ChangesSince(before), std::vector<std::string> {});
}

// Reading through the link is allowed, so the load completes; only the save is refused. The target
// is checked by its own path, so a write that followed the link would be seen.
TEST_F(UnitySlotTest, aLinkOutOfTheSavesFolderIsNeverWritten)
{
    const fs::path outside = dir / "elsewhere.txt";
    fs::copy_file(File(0, "SaveData.txt"), outside);
    // The old file has to go first, because creating a link fails when the name is taken.
    fs::remove(File(0, "SaveData.txt"));
    fs::create_symlink(outside, File(0, "SaveData.txt"));
    const auto bytes = ReadBytes(outside);

    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.Complete());
    ASSERT_TRUE(d.SetValue(Area::Regions, 0, 3));
    EXPECT_EQ(Save().Status, SaveStatus::Refused);
    EXPECT_BYTES_EQ(ReadBytes(outside), bytes);
}

// One injected failure and the state each file must then be in. The count starts from zero, so 1
// means the second call of that kind.
struct FaultCase {
    const char* name;
    test::FailingFileOps::Op op; // the kind of call that fails
    int nth;                     // which of them (SaveData.txt is written first, FactionData.txt second)
    bool andLater;               // the roll-back's calls of that kind fail too
    FileState saveData;          // what each file holds then
    FileState factionData;
};

class UnitySlotFault : public UnitySlotTest, public testing::WithParamInterface<FaultCase> {};

// A write that fails part way: every file holds what the report says, by its own name, and a
// file this save had replaced before the failure gets its bytes back.
TEST_P(UnitySlotFault, aWriteThatFailsPutsTheSaveBack)
{
    const FaultCase& c = GetParam();
    const auto saveData = ReadBytes(File(12, "SaveData.txt"));
    const auto factionData = ReadBytes(File(12, "FactionData.txt"));
    SlotDocument& d = Load(12);
    // One edit for each file, so that the save has two files to write and can fail between them.
    ASSERT_TRUE(d.SetValue(Area::Regions, 2, -9));
    ASSERT_TRUE(d.SetValue(Area::Factions, 5, 77));

    test::FailingFileOps faults;
    faults.FailAt(c.op, c.nth, EIO, c.andLater);
    ops = &faults;
    const SaveReport report = Save();
    // The failing operations are local to this test, and the retry further down has to run on the
    // system's own.
    ops = nullptr;
    EXPECT_EQ(report.Status, SaveStatus::Failed);
    EXPECT_EQ(report.Why.SystemError, EIO);
    ASSERT_EQ(report.Files.size(), 2u);
    EXPECT_EQ(report.Files[0].File, File(12, "SaveData.txt"));
    EXPECT_EQ(report.Files[0].State, c.saveData) << test::Describe(report);
    EXPECT_EQ(report.Files[1].File, File(12, "FactionData.txt"));
    EXPECT_EQ(report.Files[1].State, c.factionData) << test::Describe(report);
    EXPECT_BYTES_EQ(ReadBytes(report.Files[0].Backup), saveData);
    EXPECT_BYTES_EQ(ReadBytes(report.Files[1].Backup), factionData);
    us::SavePlan plan = us::PlanOf(12);
    plan.legalRep[2] = -9;
    plan.factions[5].rep = 77;
    // Tells which bytes to expect on disk. NotFlushed counts as new, since the file was already
    // renamed into place and only the folder's flush failed; Untouched and Restored mean the old
    // bytes.
    const auto holds = [](FileState state) {
        return state == FileState::Written || state == FileState::NotFlushed || state == FileState::PartlyWritten;
    };
    EXPECT_BYTES_EQ(ReadBytes(File(12, "SaveData.txt")), holds(c.saveData) ? us::SaveDataText(plan).bytes : saveData);
    EXPECT_BYTES_EQ(
        ReadBytes(File(12, "FactionData.txt")), holds(c.factionData) ? us::FactionDataText(plan).bytes : factionData);
    // Neither the failed write nor the roll-back may leave a working file behind in the save's
    // folder.
    for (const auto& entry : fs::directory_iterator(us::SaveFolder(saves, 12)))
        EXPECT_EQ(entry.path().filename().string().find(".kelvar-"), std::string::npos) << entry.path();
    // A value this save put in its file for good is no longer pending; the others are.
    const auto saved = [](FileState state) { return state == FileState::Written || state == FileState::NotFlushed; };
    EXPECT_EQ(d.Value(Area::Regions, 2) != d.LoadedValue(Area::Regions, 2), !saved(c.saveData));
    EXPECT_EQ(d.Value(Area::Factions, 5) != d.LoadedValue(Area::Factions, 5), !saved(c.factionData));

    if (c.saveData == FileState::PartlyWritten)
        return;
    // Once the fault is gone the same edits save as if nothing had happened.
    const bool pending = d.IsPending();
    // Runs without leave, so it would be refused if the document did not recognise the files as
    // the failed save and its roll-back left them.
    const SaveReport again = Save();
    ASSERT_EQ(again.Status, pending ? SaveStatus::Saved : SaveStatus::NothingToSave) << test::Describe(again);
    EXPECT_BYTES_EQ(ReadBytes(File(12, "SaveData.txt")), us::SaveDataText(plan).bytes);
    EXPECT_BYTES_EQ(ReadBytes(File(12, "FactionData.txt")), us::FactionDataText(plan).bytes);
}

using Op = test::FailingFileOps::Op;
// When the second file fails before its rename, the first is put back, which takes another write.
// That write succeeds when only call 1 fails, giving Restored, but fails too when later calls do,
// so the first file stays Written. A failed folder flush comes after the rename, so that file
// keeps its new bytes and is not rolled back.
INSTANTIATE_TEST_SUITE_P(Table, UnitySlotFault,
    testing::Values(
        FaultCase { "writeOfTheFirstFile", Op::Write, 0, false, FileState::Untouched, FileState::Untouched },
        FaultCase { "writeOfTheSecondFile", Op::Write, 1, false, FileState::Restored, FileState::Untouched },
        FaultCase { "flushOfTheSecondFile", Op::SyncFile, 1, false, FileState::Restored, FileState::Untouched },
        FaultCase { "renameOfTheSecondFile", Op::Rename, 1, false, FileState::Restored, FileState::Untouched },
        FaultCase {
            "folderFlushAfterTheFirstRename", Op::SyncFolder, 0, false, FileState::NotFlushed, FileState::Untouched },
        FaultCase {
            "folderFlushAfterTheLastRename", Op::SyncFolder, 1, false, FileState::Written, FileState::NotFlushed },
        FaultCase { "secondFileAndThePutBack_leaveTheFirstWhollyNew", Op::Write, 1, true, FileState::Written,
            FileState::Untouched }),
    [](const auto& info) { return std::string(info.param.name); });

// Both files have edits, and the save must stop at the first one, SaveData.txt, before either is
// touched.
TEST_F(UnitySlotTest, aFolderThatTakesNoNewFileChangesNothing)
{
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.SetValue(Area::Regions, 0, 3));
    ASSERT_TRUE(d.SetValue(Area::Factions, 0, 3));
    const TreeSnapshot before(saves);
    {
        // Lives only to the end of this block, so the folder is writable again for the snapshot
        // and for the removal of the temporary folder.
        test::Unwritable locked(us::SaveFolder(saves, 0));
        // A user such as root is not held back by folder permissions, and the save would then
        // simply succeed.
        if (!locked.Active())
            GTEST_SKIP() << "cannot make a folder unwritable here";
        const SaveReport report = Save();
        EXPECT_EQ(report.Status, SaveStatus::Failed);
        // Here File is the state of the target; in the entries of Files the member of that name is
        // a path.
        EXPECT_EQ(report.File, FileState::Untouched);
        EXPECT_EQ(report.Target, File(0, "SaveData.txt")) << test::Describe(report);
    }
    EXPECT_EQ(TreeSnapshot(saves).ChangesSince(before), std::vector<std::string> {});
}

TEST_F(UnitySlotTest, aMissingSaveLeavesADocumentThatSaysSo)
{
    // No save 3 is made by the fixture. The document still counts as loaded, but not as complete,
    // and the problem's count carries the number that was asked for.
    SlotDocument& d = Load(3);
    EXPECT_TRUE(d.Loaded());
    EXPECT_FALSE(d.Complete());
    EXPECT_EQ(d.Stop(), LoadStop::NoFile);
    EXPECT_EQ(d.StopProblem().Kind, ProblemKind::NoSave);
    EXPECT_EQ(d.StopProblem().Count, 3);
    EXPECT_EQ(Save().Status, SaveStatus::Refused);
}

// The engine's serializer holds whole numbers as 64-bit ones and never writes one beyond them:
// no synthetic save holds one (the reader's own tests keep that form as a fixture of its own).
TEST(UnitySynthetic, everyWholeNumber_isOneTheEnginesSerializerWrites)
{
    for (const int number : us::kSaveNumbers) {
        const us::SavePlan plan = us::PlanOf(number);
        for (const auto& bytes : { us::SaveDataText(plan).bytes, us::FactionDataText(plan).bytes }) {
            const std::string text(bytes.begin(), bytes.end());
            for (std::size_t at = text.find_first_of("0123456789"); at != std::string::npos;
                 at = text.find_first_of("0123456789", at)) {
                // The search gives npos when the digits run to the end of the text; taking the
                // smaller value turns that into the text's length, so the length below is right
                // and the next search ends the loop.
                const std::size_t end = std::min(text.find_first_not_of("0123456789", at), text.size());
                const std::string digits = text.substr(at, end - at);
                // Up to 18 digits always fit a signed 64-bit number. With 19, texts of equal
                // length compare in the same order as the numbers they spell, so
                // 9223372036854775807 passes and 9223372036854775808 fails without a conversion
                // that could overflow.
                EXPECT_TRUE(digits.size() < 19 || (digits.size() == 19 && digits <= "9223372036854775807"))
                    << number << ": " << digits;
                at = end;
            }
        }
    }
}

} // namespace
} // namespace kelvar
