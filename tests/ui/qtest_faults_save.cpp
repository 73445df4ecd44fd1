// Saves through the real main window when the slot's Savevars.dat was damaged, removed, made
// read-only or replaced between the load and the save. A save that cannot write every value
// writes none, says where and why, and leaves Save available; one that can writes exactly the
// lists' values and nothing else. No other byte anywhere changes.
#include "FaultTables.h"
#include "SlotFaults.h"
#include "core/SavevarsLayout.h"
#include "ui/TabStrip.h"
#include "support/SameBytes.h"

#include <functional>
#include <sys/stat.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
using test::DifferingOffsets;
using test::ReadBytes;
using test::WriteBytes;

using test::faults::BrokenSlot;
using test::faults::Bytes;
using test::faults::ReplaceWith;
using test::faults::kCannotOpen;

// The edits EditBothPages makes, on the first row of each page: region 0 and faction record 0.
const QString kRegionEdit = QStringLiteral("123");
const QString kFactionEdit = QStringLiteral("-5");

Bytes WithTheEdits(Bytes bytes)
{
    gm::PutInt16(bytes, RegionValueOffset(0), 123);
    gm::PutInt16(bytes, FactionReputationOffset(0), -5);
    return bytes;
}

class SaveFault : public test::SlotFaultTest {
protected:
    void LoadAndEdit()
    {
        Run().LoadSlot(0);
        ASSERT_EQ(Factions().RowCount(), kFactionCount);
        original = ReadBytes(Savevars(0));
        EditBothPages(kRegionEdit, kFactionEdit);
        ASSERT_EQ(Regions().SubItemText(0, 1), kRegionEdit);
        ASSERT_EQ(Factions().SubItemText(0, 1), kFactionEdit);
        ASSERT_TRUE(SaveEnabled());
    }

    // From here on only the save's own boxes are counted.
    void ForgetEarlierBoxes()
    {
        MBoxTestSeam::Reset();
        MBoxTestSeam::PresetAnswers(std::vector<std::int16_t>(8, 0));
    }

    // The last box told the refusal; `boxes` were asked in all.
    void ExpectRefusal(const std::string& reason, std::size_t boxes = 1)
    {
        ASSERT_EQ(BoxesAsked(), boxes);
        const auto& box = MBoxTestSeam::AskedBoxes().back();
        EXPECT_EQ(box.title, "Kelvar");
        EXPECT_TRUE(box.message.contains(QString::fromStdString(gm::SlotFolder(Run().GameFolder(), 0).string())))
            << box.message.toStdString();
        EXPECT_TRUE(box.message.contains(QString::fromStdString(reason))) << box.message.toStdString();
        EXPECT_TRUE(SaveEnabled());
        // The lists still hold the edits, for the next try.
        EXPECT_EQ(Regions().SubItemText(0, 1), kRegionEdit);
        EXPECT_EQ(Factions().SubItemText(0, 1), kFactionEdit);
    }

    Bytes original;
};

class FailedSave : public SaveFault, public testing::WithParamInterface<BrokenSlot> {};

TEST_P(FailedSave, saysWhereAndWhyWritesNothingAndKeepsSaveAvailable)
{
    LoadAndEdit();
    GetParam().damage(Savevars(0), original);
    const test::TreeSnapshot before = Snapshot();
    ForgetEarlierBoxes();

    EXPECT_FALSE(Window().RunSave());
    if (GetParam().changedInPlace) {
        ASSERT_GE(BoxesAsked(), 1u);
        EXPECT_EQ(MBoxTestSeam::AskedBoxes().front().buttonSet, MBoxButtons::OverwriteReloadCancel);
    }
    ExpectRefusal(GetParam().reason, GetParam().changedInPlace ? 2u : 1u);
    EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});

    if (!GetParam().changedInPlace) {
        // Another file in its place is not the one loaded: a second try is refused the same way.
        ForgetEarlierBoxes();
        EXPECT_FALSE(Window().RunSave());
        EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});
        return;
    }
    // With the file's bytes back, the same Save writes the edits, and only their bytes.
    WriteBytes(Savevars(0), original);
    ForgetEarlierBoxes();
    EXPECT_TRUE(Window().RunSave());
    EXPECT_EQ(BoxesAsked(), 0u);
    EXPECT_FALSE(SaveEnabled());
    EXPECT_EQ(
        DifferingOffsets(original, ReadBytes(Savevars(0))), (std::vector<std::size_t> { 1060, 1061, 6125, 6126 }));
}

INSTANTIATE_TEST_SUITE_P(BetweenLoadAndSave, FailedSave, testing::ValuesIn(test::faults::BrokenSlots()),
    [](const testing::TestParamInfo<BrokenSlot>& info) { return std::string(info.param.what); });

// Values the user did not edit are never written, so a file the game cut inside one of them
// takes the edits, once the user says to write over the game's change, and keeps its length.
TEST_F(SaveFault, aFileCutInsideAnUneditedValueStillTakesTheEdits)
{
    LoadAndEdit();
    const std::size_t cut = FactionReputationOffset(kFactionCount - 1) + 1;
    fs::resize_file(Savevars(0), cut);
    ForgetEarlierBoxes(); // Overwrite
    EXPECT_TRUE(Window().RunSave());
    ASSERT_EQ(BoxesAsked(), 1u);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().front().buttonSet, MBoxButtons::OverwriteReloadCancel);
    Bytes expected = WithTheEdits(original);
    expected.resize(cut);
    EXPECT_BYTES_EQ(ReadBytes(Savevars(0)), expected);
}

TEST_F(SaveFault, aReadOnlyFileIsRefusedWhole)
{
    LoadAndEdit();
    std::optional<test::Unwritable> readOnly(std::in_place, Savevars(0));
    if (!readOnly->Active())
        GTEST_SKIP() << "cannot make a file read-only here (neither the immutable attribute nor permissions)";
    const test::TreeSnapshot before = Snapshot();
    ForgetEarlierBoxes();
    EXPECT_FALSE(Window().RunSave());
    ExpectRefusal(kCannotOpen);
    EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});
    EXPECT_BYTES_EQ(ReadBytes(Savevars(0)), original);

    readOnly.reset();
    EXPECT_TRUE(Window().RunSave());
    EXPECT_BYTES_EQ(ReadBytes(Savevars(0)), WithTheEdits(original));
}

// The slot loaded only in part (the file ended one byte short of the faction area); the user
// still edits a region. Saving would leave the missing record unwritten, so nothing is written.
TEST_F(SaveFault, aSlotThatLoadedInPartIsNeverWritten)
{
    fs::resize_file(Savevars(0), kFactionAreaEnd - 1);
    Run().LoadSlot(0);
    ASSERT_EQ(Regions().RowCount(), kRegionCount);
    ASSERT_EQ(Factions().RowCount(), kFactionCount - 1);
    Regions().SetSelectedRow(0);
    RegionPageOf(Window()).ChooseSelectedRow();
    Run().TypeRegionValue(kRegionEdit);
    ASSERT_TRUE(SaveEnabled());
    const test::TreeSnapshot before = Snapshot();
    ForgetEarlierBoxes();

    EXPECT_FALSE(Window().RunSave());
    ASSERT_EQ(BoxesAsked(), 1u);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().front().message.contains("faction list is incomplete"))
        << MBoxTestSeam::AskedBoxes().front().message.toStdString();
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});
}

// Closing with unsaved edits, answering Yes, and the save failing: the window stays open with
// the edits, so closing does not lose them.
TEST_F(SaveFault, closingWhenTheSaveFailsKeepsTheWindowAndTheEdits)
{
    LoadAndEdit();
    fs::remove(Savevars(0));
    const test::TreeSnapshot before = Snapshot();
    ForgetEarlierBoxes();

    EXPECT_FALSE(Window().close());
    ASSERT_EQ(BoxesAsked(), 2u);
    EXPECT_EQ(
        MBoxTestSeam::AskedBoxes()[0].message, kelvar::test::SaveQuestion(SessionOf(Window()).Document().SlotName()));
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes()[1].message.contains(kCannotOpen));
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(Regions().SubItemText(0, 1), kRegionEdit);
    EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});
}

// The game saved the slot while the editor was open: the save asks, and the answer decides
// what the file holds. Only the values the user edited are ever written over the game's.
struct OutsideChange {
    const char* what;
    std::int16_t answer; // Overwrite, Reload (keeping the edits), Cancel
};

class GameSavedMeanwhile : public SaveFault, public testing::WithParamInterface<OutsideChange> {};

TEST_P(GameSavedMeanwhile, asksAndNeverRevertsTheGamesValues)
{
    LoadAndEdit();
    // The game's own save: new values for region 5 and faction record 7, and for the region the
    // user edited.
    Bytes gameSave = original;
    gm::PutInt16(gameSave, RegionValueOffset(5), 555);
    gm::PutInt16(gameSave, FactionReputationOffset(7), -777);
    gm::PutInt16(gameSave, RegionValueOffset(0), 99);
    WriteBytes(Savevars(0), gameSave);
    ForgetEarlierBoxes();
    MBoxTestSeam::PresetAnswers({ GetParam().answer, 0 });

    const bool saved = Window().RunSave();
    ASSERT_GE(BoxesAsked(), 1u);
    const auto& question = MBoxTestSeam::AskedBoxes().front();
    EXPECT_EQ(question.buttonSet, MBoxButtons::OverwriteReloadCancel);
    EXPECT_TRUE(question.message.contains(QString::fromStdString(Savevars(0).string())))
        << question.message.toStdString();
    switch (GetParam().answer) {
    case 0: // Overwrite: the edited values, and nothing else, go over the game's save.
        EXPECT_TRUE(saved);
        EXPECT_BYTES_EQ(ReadBytes(Savevars(0)), WithTheEdits(gameSave));
        EXPECT_FALSE(SaveEnabled());
        break;
    case 1: // Reload: the game's save on screen, the edits put back on top of it, nothing written.
        EXPECT_FALSE(saved);
        EXPECT_BYTES_EQ(ReadBytes(Savevars(0)), gameSave);
        EXPECT_EQ(Regions().SubItemText(0, 1), kRegionEdit);
        EXPECT_EQ(Regions().SubItemText(Regions().RowOfSource(5), 1), QStringLiteral("555"));
        EXPECT_TRUE(SaveEnabled());
        // The next save writes the edits over the game's save without asking again.
        ASSERT_TRUE(Window().RunSave());
        EXPECT_BYTES_EQ(ReadBytes(Savevars(0)), WithTheEdits(gameSave));
        break;
    default: // Cancel: nothing written, the edits stay for later.
        EXPECT_FALSE(saved);
        EXPECT_BYTES_EQ(ReadBytes(Savevars(0)), gameSave);
        EXPECT_EQ(Regions().SubItemText(0, 1), kRegionEdit);
        EXPECT_TRUE(SaveEnabled());
        break;
    }
    EXPECT_EQ(BoxesAsked(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, GameSavedMeanwhile,
    testing::Values(OutsideChange { "Overwrite", 0 }, OutsideChange { "Reload", 1 }, OutsideChange { "Cancel", 2 }),
    [](const testing::TestParamInfo<OutsideChange>& info) { return std::string(info.param.what); });

// The save patches the file in place: a slot folder that takes no new entries does not stop it,
// and nothing new appears in it.
TEST_F(SaveFault, anUnwritableSlotFolderDoesNotStopTheSave)
{
    LoadAndEdit();
    const test::Unwritable folder(gm::SlotFolder(Run().GameFolder(), 0));
    if (!folder.Active())
        GTEST_SKIP() << "cannot make a folder unwritable here";
    const test::TreeSnapshot before = Snapshot();
    EXPECT_TRUE(Window().RunSave());
    EXPECT_BYTES_EQ(ReadBytes(Savevars(0)), WithTheEdits(original));
    EXPECT_EQ(Snapshot().ChangesSince(before, { Savevars(0) }), std::vector<std::string> {});
}

} // namespace
} // namespace kelvar
