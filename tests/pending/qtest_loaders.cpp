// LoadRegions and LoadFactions into real lists, and the save back from them, on synthetic
// Savevars.dat files compared byte for byte.
#include "GameFolderMaker.h"
#include "core/NameTables.h"
#include "ui/ProgressWindow.h"
#include "ui/ReputationSaver.h"
#include "core/SavevarsLayout.h"
#include "ui/TableLoaders.h"
#include "support/TempDir.h"
#include "ui/ListView.h"

#include <QTest>

#include <gtest/gtest.h>

#include <numeric>

namespace kelvar {
namespace {

namespace gm = gamemaker;
using L = gm::Landmarks;
using test::DifferingOffsets;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// One call of the progress observer, stored so that a test can check the whole sequence after the
// window has closed.
struct ProgressStep {
    QString caption;
    int value;
    int maximum;
};

// Fixture with a fresh folder and a fresh save file for each test, so a test may cut, overwrite or
// delete the file freely. The lists start empty; a test calls LoadBoth or a single loader itself.
class LoaderTest : public testing::Test {
public:
    void SetUp() override
    {
        file = dir / "SAVEVARS.DAT";
        original = gm::MakeSavevars(0);
        WriteBytes(file, original);
        // The lambda holds this and stays registered outside the fixture, so TearDown has to take
        // it away again. Left in place, a later progress step would push into a destroyed vector.
        ProgressWindow::SetObserver([this](const QString& caption, int value, int maximum) {
            steps.push_back({ caption, value, maximum });
        });
    }
    void TearDown() override
    {
        ProgressWindow::SetObserver({});
        // Some tests leave the window open, such as the one with a type of 16. Since Instance
        // hands out an existing window again, closing it here keeps one test's window out of the
        // next.
        ProgressWindow::CloseWindow();
    }

    // List rows count from 1 and the result from 0, so the name of row 1 is at index 0. Right
    // after a load the index is therefore also the record number; after a sort it is not.
    QStringList FactionNamesOf(const ListView& list) const
    {
        QStringList names;
        for (int row = 1; row <= list.RowCount(); ++row)
            names << list.RowText(row);
        return names;
    }

    // An ASSERT in a helper leaves only the helper. If the faction load fails, the calling test is
    // marked as failed but still runs on with whatever the lists hold.
    void LoadBoth()
    {
        LoadRegions(regions, names, file);
        ASSERT_TRUE(LoadFactions(factions, names, file));
    }

    TempDir dir;
    std::filesystem::path file;
    std::vector<unsigned char> original;
    const NameTables& names = StandardNameTables();
    ListView regions;
    ListView factions;
    std::vector<ProgressStep> steps;
};

TEST_F(LoaderTest, regionsIn_fileOrder_withValueWordAndIcon)
{
    LoadRegions(regions, names, file);
    // The plan for the same slot supplies the expected numbers, so the check does not depend on
    // decoding the file a second time. Its index is zero-based, hence row - 1 below.
    const auto plan = gm::PlanSavevars(0);
    ASSERT_EQ(regions.RowCount(), 62);
    ASSERT_EQ(regions.columnCount(), 3);
    EXPECT_EQ(regions.ColumnCaption(0), "Region");
    EXPECT_EQ(regions.ColumnCaption(1), "Reputation");
    EXPECT_EQ(regions.ColumnCaption(2), "Status");
    EXPECT_EQ(regions.RowText(1), "Alik'r Desert");
    EXPECT_EQ(regions.RowText(62), "Cybiades");
    for (int row = 1; row <= 62; ++row) {
        const int value = plan.regions[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(regions.SubItemCount(row), 2);
        EXPECT_EQ(regions.SubItemText(row, 1), QString::number(value));
        // The icon follows the sign alone: 2 for a positive value, 1 for zero, 3 for a negative
        // one.
        EXPECT_EQ(regions.SmallIcon(row), value > 0 ? 2 : value == 0 ? 1 : 3);
    }
    // Region 1 holds -32768, 2 holds 32767, 3 holds 0.
    EXPECT_EQ(regions.SubItemText(2, 1), "-32768");
    // Record 1 stands in row 2, as rows count from 1. Sub-item 1 is the number and sub-item 2 the
    // word for it.
    EXPECT_EQ(regions.SubItemText(2, 2), "hated");
    EXPECT_EQ(regions.SubItemText(3, 1), "32767");
    EXPECT_EQ(regions.SubItemText(4, 1), "0");
    EXPECT_EQ(regions.SubItemText(4, 2), "common citizen");
    EXPECT_EQ(regions.SmallIcon(4), 1);
}

TEST_F(LoaderTest, progressRunsTo62And366AndTheWindowCloses)
{
    LoadBoth();
    std::vector<int> regionValues;
    std::vector<int> factionValues;
    // Both loads report to the same observer, so the caption is what separates their steps.
    for (const auto& s : steps) {
        if (s.caption == "Reading Region Reputation") {
            EXPECT_EQ(s.maximum, 62);
            regionValues.push_back(s.value);
        } else if (s.caption == "Reading Faction Reputation") {
            EXPECT_EQ(s.maximum, 366);
            factionValues.push_back(s.value);
        }
    }
    // Both ends are reported: 0 before the first row and 62 after the last make 63 steps for the
    // regions, and 0 to 366 make 367 for the factions. Comparing whole vectors also catches a
    // skipped or repeated step.
    std::vector<int> expectedRegions(63);
    std::iota(expectedRegions.begin(), expectedRegions.end(), 0);
    std::vector<int> expectedFactions(367);
    std::iota(expectedFactions.begin(), expectedFactions.end(), 0);
    EXPECT_EQ(regionValues, expectedRegions);
    EXPECT_EQ(factionValues, expectedFactions);
    EXPECT_EQ(ProgressWindow::Existing(), nullptr);
}

TEST_F(LoaderTest, progressWindowIsASmallFixedToolWindow)
{
    ProgressWindow& window = ProgressWindow::Instance();
    EXPECT_EQ(window.objectName(), "frmProgressBar");
    EXPECT_EQ(window.size(), QSize(282, 32));
    EXPECT_TRUE(window.windowFlags() & Qt::Tool);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window.isModal());
    auto* bar = window.findChild<QWidget*>("prgReputation");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->geometry(), QRect(8, 8, 265, 17));
    // Reused while open, without moving.
    window.move(10, 20);
    // A second call has to return the same object at the place it was moved to. An Instance that
    // positioned the window on every call would fail the next check.
    EXPECT_EQ(&ProgressWindow::Instance(), &window);
    EXPECT_EQ(ProgressWindow::Instance().pos(), QPoint(10, 20));
}

TEST_F(LoaderTest, factionsInFileOrderWithAllTenSubItems)
{
    LoadBoth();
    ASSERT_EQ(factions.RowCount(), 366);
    ASSERT_EQ(factions.columnCount(), 11);
    const QStringList captions = { "Faction", "Reputation", "Power", "Faction Type", "Social Group", "Guild Group",
        "Region", "Race", "Vampire Clan", "Ruler", "Id" };
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(factions.ColumnCaption(c), captions.at(c));
    const auto plan = gm::PlanSavevars(0);
    for (int row = 1; row <= 366; ++row) {
        const auto& p = plan.factions[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(factions.SubItemCount(row), 10) << row;
        // The record index is zero-based and belongs to the row itself: row 366 carries 365. It
        // still names the right record once sorting has moved the row.
        EXPECT_EQ(factions.RecordIndex(row), row - 1);
        // The planned name is in code page 1252, so it goes through UTF-8 before it can be
        // compared with the text in the list.
        EXPECT_EQ(factions.RowText(row), QString::fromStdString(gm::Cp1252ToUtf8(p.name))) << row;
        EXPECT_EQ(factions.SubItemText(row, 1), QString::number(p.reputation)) << row;
        EXPECT_EQ(factions.SubItemText(row, 2), QString::number(p.power)) << row;
        EXPECT_EQ(factions.SubItemText(row, 3), QString::fromStdString(names.FactionTypeNames[p.type])) << row;
        EXPECT_EQ(factions.SubItemText(row, 10), QString::number(p.id)) << row;
        EXPECT_EQ(factions.SmallIcon(row), p.reputation > 0 ? 2 : p.reputation == 0 ? 1 : 3);
        // A ruler of 0 means none and empties two cells, the clan in 8 as well as the ruler in 9.
        // Any other ruler is shown as its number; the clan names have their own test.
        if (p.ruler == 0) {
            EXPECT_EQ(factions.SubItemText(row, 8), "") << row;
            EXPECT_EQ(factions.SubItemText(row, 9), "") << row;
        } else {
            EXPECT_EQ(factions.SubItemText(row, 9), QString::number(p.ruler)) << row;
        }
    }
}

TEST_F(LoaderTest, codesPastTheirTablesGiveEmptyCells)
{
    LoadBoth();
    // Landmarks are zero-based record numbers, so the helper adds 1 to reach the row.
    const auto cell = [&](int record, int subItem) { return factions.SubItemText(record + 1, subItem); };
    EXPECT_EQ(cell(L::kSocialGroup11, 4), "");
    EXPECT_EQ(cell(L::kSocialGroup255, 4), "");
    EXPECT_EQ(cell(L::kGuildGroup25, 5), "");
    EXPECT_EQ(cell(L::kRegion62, 6), "");
    EXPECT_EQ(cell(L::kRegion200, 6), "");
    EXPECT_EQ(cell(L::kRace20, 7), "");
    // The counterpart of the empty cells above: all four codes of this record still find a name.
    // Cybiades is the last of the 62 region rows.
    EXPECT_EQ(cell(L::kLastCodes, 4), "Intelligent Artifacts?!");
    EXPECT_EQ(cell(L::kLastCodes, 5), "Orsinium");
    EXPECT_EQ(cell(L::kLastCodes, 6), "Cybiades");
    EXPECT_EQ(cell(L::kLastCodes, 7), "Fey");
    EXPECT_EQ(cell(L::kFace0, 3), "Individual");
    // An empty type name does not stop the load: LoadBoth has already asserted that it ran to the
    // end with these two records in the file. A type of 16 does stop it.
    EXPECT_EQ(cell(L::kType10, 3), "");
    EXPECT_EQ(cell(L::kType11, 3), "");
    EXPECT_EQ(cell(L::kType15, 3), "People");
    EXPECT_EQ(cell(L::kReputationMin, 1), "-32768");
    EXPECT_EQ(cell(L::kReputationMin, 2), "-32768");
    EXPECT_EQ(cell(L::kReputationMax, 1), "32767");
    // Negative ids and powers keep their sign. Read as an unsigned 16-bit number, -300 would show
    // as 65236.
    EXPECT_EQ(cell(L::kNegativeId, 10), "-42");
    EXPECT_EQ(cell(L::kNegativeId, 2), "-300");
}

// The clan cell holds the name of a record found by id, which may be the row's own record. Where
// several records share the id, the first in the file wins. The target may come later in the file,
// so the lookup cannot rely on the rows added so far.
TEST_F(LoaderTest, vampireClanIsTheFirstRecordWithThatId)
{
    LoadBoth();
    const auto clan = [&](int record) { return factions.SubItemText(record + 1, 8); };
    const auto name = [&](int record) { return factions.RowText(record + 1); };
    EXPECT_EQ(clan(L::kClanRuler), name(L::kClanFirst));
    EXPECT_EQ(factions.SubItemText(L::kClanRuler + 1, 9), "3");
    EXPECT_EQ(clan(L::kClanSelf), name(L::kClanSelf));
    EXPECT_EQ(clan(L::kClanForward), name(L::kClanForwardTarget)); // a record not yet listed
    EXPECT_EQ(clan(L::kRulerZeroClan), "");
    EXPECT_EQ(factions.SubItemText(L::kRulerZeroClan + 1, 9), "");
    EXPECT_EQ(factions.SubItemText(L::kRulerMax + 1, 9), "255");
    // A clan id nobody carries names nobody: an empty cell, as every other code that names nothing.
    EXPECT_EQ(clan(L::kClanNoMatch), "");
}

TEST_F(LoaderTest, loadingTwiceGivesTheSameRowsAndForgetsAnEarlierSort)
{
    LoadBoth();
    const QStringList first = FactionNamesOf(factions);
    // Leaves the list sorted downwards by reputation before the second load. If sorting stayed on,
    // the new rows would not remain in file order.
    factions.SetSortKey(1);
    factions.SetSortOrder(Qt::DescendingOrder);
    factions.SetSorted(true);
    factions.SetCellText(1, 1, "999");
    LoadBoth();
    EXPECT_EQ(FactionNamesOf(factions), first);
    EXPECT_FALSE(factions.Sorted());
    EXPECT_EQ(factions.RecordIndex(366), 365);
}

// A file size in bytes with the row counts expected from it. The last field is the result expected
// from LoadFactions, which is false even when just one byte of the last record is missing.
struct ShortFileCase {
    std::size_t size;
    int regionRows;
    int factionRows;
    bool factionsComplete;
};

class ShortFile : public LoaderTest, public testing::WithParamInterface<ShortFileCase> {};

// A file that ends early shows the values it holds, each row whole, and nothing after.
TEST_P(ShortFile, showsTheCompleteRowsItHolds)
{
    const ShortFileCase c = GetParam();
    // SetUp has already written the full file; this cuts it and writes it again. Size 0 gives an
    // empty file, which is not the same case as a missing one.
    original.resize(c.size);
    WriteBytes(file, original);
    LoadRegions(regions, names, file);
    EXPECT_EQ(regions.RowCount(), c.regionRows);
    for (int row = 1; row <= regions.RowCount(); ++row)
        EXPECT_EQ(regions.SubItemCount(row), 2);
    EXPECT_EQ(LoadFactions(factions, names, file), c.factionsComplete);
    EXPECT_EQ(factions.RowCount(), c.factionRows);
    for (int row = 1; row <= factions.RowCount(); ++row)
        EXPECT_EQ(factions.SubItemCount(row), 10);
}

// The sizes sit on both sides of each limit. Region values are 2 bytes at 1060 + 80 * i, so the
// first needs 1062 bytes and the last, at 5940, needs 5942. Faction records are 92 bytes from
// 6096: the first is whole at 6188, and all 366 at 6096 + 92 * 366 = 39768. One byte less leaves
// 365.
INSTANTIATE_TEST_SUITE_P(Sizes, ShortFile,
    testing::Values(ShortFileCase { 0, 0, 0, false }, ShortFileCase { 1061, 0, 0, false },
        ShortFileCase { 1062, 1, 0, false }, ShortFileCase { 5941, 61, 0, false }, ShortFileCase { 5942, 62, 0, false },
        ShortFileCase { 6096 + 92 - 1, 62, 0, false }, ShortFileCase { 6096 + 92, 62, 1, false },
        ShortFileCase { 39767, 62, 365, false }, ShortFileCase { 39768, 62, 366, true }));

TEST_F(LoaderTest, aTypeOf16EndsTheFactionLoadBeforeThatRow)
{
    auto plan = gm::PlanSavevars(0);
    // Record 200 would be row 201, so exactly 200 rows come before it and have to stay, each
    // complete.
    plan.factions[200].type = 16;
    WriteBytes(file, gm::EncodeSavevars(plan, 0));
    EXPECT_FALSE(LoadFactions(factions, names, file));
    EXPECT_EQ(factions.RowCount(), 200);
    EXPECT_EQ(factions.SubItemCount(200), 10);
    // The window stays for the next user, who takes it over.
    EXPECT_NE(ProgressWindow::Existing(), nullptr);
}

TEST_F(LoaderTest, aMissingFileEmptiesTheLists)
{
    // The lists are filled first, so that empty lists afterwards prove the failed loads cleared
    // them.
    LoadBoth();
    LoadRegions(regions, names, dir / "nothing");
    EXPECT_FALSE(LoadFactions(factions, names, dir / "nothing"));
    EXPECT_EQ(regions.RowCount(), 0);
    EXPECT_EQ(factions.RowCount(), 0);
}

class SaverTest : public LoaderTest {
public:
    // Takes the names from the rows as they stand now, which matches the file only while the list
    // is in load order. A test that sorts calls Capture right after loading and then
    // SaveWithCapturedNames.
    SaveOutcome Save() { return SaveReputation(regions, factions, names, FactionNamesOf(factions), file); }
    void Capture() { factionNames = FactionNamesOf(factions); }
    SaveOutcome SaveWithCapturedNames() { return SaveReputation(regions, factions, names, factionNames, file); }
    QStringList factionNames;
};

TEST_F(SaverTest, unchangedListsWriteAByteIdenticalFile)
{
    LoadBoth();
    const SaveOutcome outcome = Save();
    EXPECT_TRUE(outcome.Saved) << outcome.Reason.toStdString();
    EXPECT_EQ(ReadBytes(file), original);
}

TEST_F(SaverTest, oneEditChangesExactlyItsTwoBytes)
{
    LoadBoth();
    factions.SetCellText(101, 1, "-1");
    ASSERT_TRUE(Save().Saved);
    const auto after = ReadBytes(file);
    // Row 101 is record 100, and the reputation lies 29 bytes into a record: 6096 + 29 = 6125,
    // plus 92 for each record before it. Both offsets are listed only if neither old byte was
    // already 0xFF.
    EXPECT_EQ(DifferingOffsets(original, after), (std::vector<std::size_t> { 6125 + 92 * 100, 6126 + 92 * 100 }));
    EXPECT_EQ(after[6125 + 92 * 100], 0xFF);
    EXPECT_EQ(after[6126 + 92 * 100], 0xFF);
}

TEST_F(SaverTest, extremesAreWrittenAsTheirBytes)
{
    LoadBoth();
    regions.SetCellText(1, 1, "-1");
    regions.SetCellText(2, 1, "32767");
    regions.SetCellText(3, 1, "-32768");
    ASSERT_TRUE(Save().Saved);
    const auto after = ReadBytes(file);
    // Region values are 80 bytes apart from 1060, low byte first: -1 is FF FF, 32767 (0x7FFF) is
    // FF 7F and -32768 (0x8000) is 00 80.
    EXPECT_EQ(std::vector<unsigned char>(after.begin() + 1060, after.begin() + 1062), (std::vector<unsigned char> { 0xFF, 0xFF }));
    EXPECT_EQ(std::vector<unsigned char>(after.begin() + 1140, after.begin() + 1142), (std::vector<unsigned char> { 0xFF, 0x7F }));
    EXPECT_EQ(std::vector<unsigned char>(after.begin() + 1220, after.begin() + 1222), (std::vector<unsigned char> { 0x00, 0x80 }));
}

TEST_F(SaverTest, theSecondOfTwoSameNamedFactionsGoesToItsOwnRecord)
{
    LoadBoth();
    // The test means something only if the names really are equal: a save that searched by name
    // alone would put the new value into the first record.
    ASSERT_EQ(factions.RowText(L::kDuplicateFirst + 1), factions.RowText(L::kDuplicateSecond + 1));
    factions.SetCellText(L::kDuplicateSecond + 1, 1, "4321");
    ASSERT_TRUE(Save().Saved);
    const auto after = ReadBytes(file);
    const std::size_t at = FactionReputationOffset(L::kDuplicateSecond);
    EXPECT_EQ(DifferingOffsets(original, after), (std::vector<std::size_t> { at, at + 1 }));
    EXPECT_EQ(gm::GetInt16(after, at), 4321);
}

TEST_F(SaverTest, aReorderedListSavesTheSameFile)
{
    LoadBoth();
    // Has to come before the first sort, while row order is still record order.
    Capture();
    for (int key : { 0, 1, 3, 10 }) {
        for (auto order : { Qt::AscendingOrder, Qt::DescendingOrder }) {
            factions.SetSortKey(key);
            factions.SetSortOrder(order);
            factions.SetSorted(true);
            // The remainder turns the keys 0, 1, 3 and 10 into 0, 1, 0 and 1, so the regions are
            // sorted by name and by reputation in turn.
            regions.SetSortKey(key % 3);
            regions.SetSortOrder(order);
            regions.SetSorted(true);
            ASSERT_TRUE(SaveWithCapturedNames().Saved);
            EXPECT_EQ(ReadBytes(file), original) << key;
        }
    }
}

TEST_F(SaverTest, progressRunsTo428)
{
    LoadBoth();
    // Drops the steps of the two loads, or front() would be a reading step.
    steps.clear();
    ASSERT_TRUE(Save().Saved);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().caption, "Saving Reputation");
    EXPECT_EQ(steps.front().value, 0);
    // One count for both lists: 62 regions and 366 factions make 428.
    EXPECT_EQ(steps.back().value, 428);
    EXPECT_EQ(steps.back().maximum, 428);
    EXPECT_EQ(ProgressWindow::Existing(), nullptr);
}

// A way to spoil a save after a good load. The name becomes part of the test's name, where gtest
// accepts only letters, digits and underscores.
struct FailingSave {
    const char* name;
    std::function<void(SaverTest&)> damage;
};

class SaveFailure : public SaverTest, public testing::WithParamInterface<FailingSave> {};

// A save that cannot write every value writes none, and says why.
TEST_P(SaveFailure, changesNoByte)
{
    LoadBoth();
    // A valid edit that is waiting to be saved. Without it, a save that wrote some values before
    // it failed could leave the file unchanged and pass unnoticed.
    factions.SetCellText(5, 1, "77");
    GetParam().damage(*this);
    // Taken after the damage, since the damage may itself change the file. It stays empty when the
    // path is gone or is a folder, so a failed save that created a file with content would be
    // noticed too.
    const auto before = std::filesystem::is_regular_file(file) ? ReadBytes(file) : std::vector<unsigned char> {};
    const SaveOutcome outcome = Save();
    EXPECT_FALSE(outcome.Saved);
    EXPECT_FALSE(outcome.Reason.isEmpty());
    if (std::filesystem::is_regular_file(file)) {
        EXPECT_EQ(ReadBytes(file), before);
    }
}

// The list cases fail for different reasons: a region name that is in no table, a value above
// 32767, and a missing row. takeTopLevelItem counts from 0, so 365 is row 366, and it hands the
// item to the caller, who has to delete it.
INSTANTIATE_TEST_SUITE_P(Damage, SaveFailure,
    testing::Values(FailingSave { "truncatedAfterLoad",
                        [](SaverTest& t) {
                            auto bytes = t.original;
                            // 39000 bytes still hold 357 whole records, including the one edited
                            // in row 5, so a save that wrote as it went would already have changed
                            // the file before reaching the cut.
                            bytes.resize(39000);
                            WriteBytes(t.file, bytes);
                        } },
        FailingSave { "deletedAfterLoad", [](SaverTest& t) { std::filesystem::remove(t.file); } },
        FailingSave { "folderInItsPlace",
            [](SaverTest& t) {
                // The file has to go first, because a directory cannot be created over an existing
                // file.
                std::filesystem::remove(t.file);
                std::filesystem::create_directory(t.file);
            } },
        FailingSave { "unknownRegionName", [](SaverTest& t) { t.regions.SetCellText(62, 0, "Atlantis"); } },
        FailingSave { "valueOutOfRange", [](SaverTest& t) { t.regions.SetCellText(30, 1, "40000"); } },
        FailingSave { "missingFactionRow", [](SaverTest& t) { delete t.factions.takeTopLevelItem(365); } }),
    [](const testing::TestParamInfo<FailingSave>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvar
