// The session without a window: a load, the edits as undo steps and what the session tells of
// them, and a save whose question about the game's own save is answered by the caller. Files are
// compared byte for byte.
#include "GameFolderMaker.h"
#include "UnitySaveMaker.h"
#include "core/SavevarsLayout.h"
#include "models/SlotSession.h"
#include "models/SlotTableModel.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kelvar {
namespace {

namespace gm = gamemaker;
using Bytes = std::vector<unsigned char>;

// Drives a slot session through its public calls against real save files in a temporary folder,
// and checks four things together: the values on screen, the undo stack, the signals sent and the
// bytes on disk. The fixture loads slot 0 before a test body starts, so a body begins with one
// load counted and no edits. Tests of a change from outside rewrite the save behind the session's
// back, then save or reload. The modern-save tests build their own session and folder instead of
// using the fixture.
class Session : public testing::Test {
protected:
    Session()
    {
        gm::MakeGameFolder(dir.path() / "game");
        session.SetGameFolder((dir.path() / "game").string());
        session.SetBackupFolder(dir.path() / "backups");
        // The signals are connected before the first Load, so that load is counted too and a test
        // body starts with loads at 1.
        QObject::connect(&session, &SlotSession::loaded, &context, [this] { ++loads; });
        QObject::connect(&session, &SlotSession::modifiedChanged, &context, [this](bool m) { modified.push_back(m); });
        QObject::connect(&session, &SlotSession::valueRestored, &context, [this](Area area, int row) {
            restored.push_back({ area, row });
        });
        Load();
    }

    void Load() { session.Load(0, "first"); }
    std::filesystem::path Savevars() const { return gm::SavevarsPath(dir.path() / "game", 0); }
    std::int16_t Region(int row) const { return session.Document().Value(Area::Regions, row); }

    test::TempDir dir;
    SlotSession session;
    // The receiver of the connections. Declared after the session, it is destroyed first, which
    // cuts the connections before the session goes.
    QObject context;
    int loads = 0;
    std::vector<bool> modified;
    std::vector<std::pair<Area, int>> restored;
};

TEST_F(Session, anEditIsOneUndoStep_theModifiedStateIsToldOnlyWhenItChanges)
{
    ASSERT_EQ(loads, 1);
    ASSERT_EQ(session.Table(Area::Regions)->rowCount(), kRegionCount);
    const std::int16_t before = Region(3);
    ASSERT_TRUE(session.Edit(Area::Regions, 3, 7));
    // Typing 7 and then 71 into the same cell merges into one step, and the second edit sends no
    // further modifiedChanged because the state was already true.
    ASSERT_TRUE(session.Edit(Area::Regions, 3, 71)); // the same step, typed on
    EXPECT_EQ(session.UndoStack()->count(), 1);
    EXPECT_EQ(modified, std::vector<bool> { true });
    // Rows run from 0 to kRegionCount - 1, so this is the first row past the end and the edit is
    // refused.
    EXPECT_FALSE(session.Edit(Area::Regions, kRegionCount, 1));

    // One undo goes back to the value before the 7, not to the 7, since both edits share a step.
    session.Undo();
    EXPECT_EQ(Region(3), before);
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(modified, (std::vector<bool> { true, false }));
    EXPECT_EQ(restored, (std::vector<std::pair<Area, int>> { { Area::Regions, 3 } }));
    session.Redo();
    EXPECT_EQ(Region(3), 71);
    EXPECT_EQ(modified, (std::vector<bool> { true, false, true }));
}

TEST_F(Session, aSaveIsTheCleanPoint_anUndoPastItLeavesSomethingToSave_aLoadLeavesNothingToUndo)
{
    ASSERT_TRUE(session.Edit(Area::Regions, 0, 12));
    session.EndStep();
    ASSERT_TRUE(session.Edit(Area::Regions, 1, 13));
    ASSERT_TRUE(session.Save());
    // Two values were edited, 12 in region 0 and 13 in region 1, and the report counts both.
    EXPECT_EQ(session.LastSaveReport().Written, 2);
    EXPECT_TRUE(session.UndoStack()->isClean());
    EXPECT_FALSE(session.IsModified());
    const Bytes saved = test::ReadBytes(Savevars());

    // The undo changes the document only. The file keeps the saved bytes, so the two now differ
    // and the session counts as modified again.
    session.Undo();
    EXPECT_TRUE(session.IsModified());
    EXPECT_BYTES_EQ(test::ReadBytes(Savevars()), saved);

    Load();
    EXPECT_EQ(session.UndoStack()->count(), 0);
    // The 13 had been undone in memory, so seeing it here shows that the load took its values from
    // the file.
    EXPECT_EQ(Region(1), 13);
}

TEST_F(Session, aRevertPutsTheFilesValuesBack_leavesNothingToUndo_andWritesNothing)
{
    const Bytes file = test::ReadBytes(Savevars());
    const std::int16_t before = Region(2);
    // One more than the loaded value is sure to be a real change, whatever number the made save
    // holds in this row.
    ASSERT_TRUE(session.Edit(Area::Regions, 2, static_cast<std::int16_t>(before + 1)));
    session.Revert();
    EXPECT_EQ(Region(2), before);
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(modified, (std::vector<bool> { true, false }));
    // The revert drops the undo steps as well, so it cannot itself be undone.
    EXPECT_EQ(session.UndoStack()->count(), 0);
    EXPECT_BYTES_EQ(test::ReadBytes(Savevars()), file);
}

// The game saved the slot after the load: the answer to the question decides what the file holds.
struct OutsideChangeCase {
    const char* name;
    SlotSession::OutsideChangeAnswer answer;
};

// The parameter comes in through WithParamInterface because Session already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class OutsideChange : public Session, public testing::WithParamInterface<OutsideChangeCase> {};

TEST_P(OutsideChange, theAnswerDecides_andTheGamesOtherValuesStay)
{
    ASSERT_TRUE(session.Edit(Area::Regions, 0, 321));
    Bytes game = test::ReadBytes(Savevars());
    // The game changes region 5 while the user edited region 0, so the final bytes show separately
    // whether each change survived.
    gm::PutInt16(game, RegionValueOffset(5), 555);
    test::WriteBytes(Savevars(), game);
    int asked = 0;
    session.SetOutsideChangeQuestion([&](const SaveReport& report) {
        ++asked;
        EXPECT_EQ(report.Status, SaveStatus::ChangedOnDisk);
        return GetParam().answer;
    });

    const bool saved = session.Save();
    EXPECT_EQ(asked, 1);
    // The file expected after an overwrite: the game's new bytes with only the edit laid over
    // them, so 555 stays in region 5 and 321 stands in region 0.
    Bytes edited = game;
    gm::PutInt16(edited, RegionValueOffset(0), 321);
    switch (GetParam().answer) {
    case SlotSession::OutsideChangeAnswer::Overwrite:
        EXPECT_TRUE(saved);
        EXPECT_BYTES_EQ(test::ReadBytes(Savevars()), edited);
        EXPECT_FALSE(session.IsModified());
        break;
    case SlotSession::OutsideChangeAnswer::ReloadKeepingEdits:
        // The caller reads the slot again; until then nothing is written and the edits stay.
        EXPECT_FALSE(saved);
        EXPECT_BYTES_EQ(test::ReadBytes(Savevars()), game);
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(Region(0), 321);
        EXPECT_TRUE(session.IsModified());
        // The reload takes in the game's 555 and puts the 321 back on top as an edit that still
        // has to be saved.
        ASSERT_EQ(session.ReloadKeepingEdits(), SlotSession::KeptReload::Reloaded);
        EXPECT_EQ(Region(5), 555);
        EXPECT_EQ(Region(0), 321);
        EXPECT_TRUE(session.IsModified());
        break;
    case SlotSession::OutsideChangeAnswer::Cancel:
        EXPECT_FALSE(saved);
        EXPECT_BYTES_EQ(test::ReadBytes(Savevars()), game);
        EXPECT_EQ(Region(0), 321);
        EXPECT_TRUE(session.IsModified());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, OutsideChange,
    testing::Values(OutsideChangeCase { "Overwrite", SlotSession::OutsideChangeAnswer::Overwrite },
        OutsideChangeCase { "ReloadKeepingEdits", SlotSession::OutsideChangeAnswer::ReloadKeepingEdits },
        OutsideChangeCase { "Cancel", SlotSession::OutsideChangeAnswer::Cancel }),
    [](const testing::TestParamInfo<OutsideChangeCase>& info) { return std::string(info.param.name); });

// "Reload, keeping my edits" while the game is still writing the slot: a read that is not whole
// gives nothing of the slot on screen up; the edits, their undo steps and the rows stay.
struct HalfWrittenCase {
    const char* name;
    std::size_t keep; // the bytes of SAVEVARS.DAT the game has written so far
};

class ReloadWhileTheGameWrites : public Session, public testing::WithParamInterface<HalfWrittenCase> {};

TEST_P(ReloadWhileTheGameWrites, keepsTheSlotAndTheEdits)
{
    ASSERT_TRUE(session.Edit(Area::Regions, 3, 33));
    session.EndStep();
    // Faction 200 lies beyond the later of the two cuts, so neither shortened file holds the row
    // this edit belongs to.
    ASSERT_TRUE(session.Edit(Area::Factions, 200, -200));
    Bytes cut = test::ReadBytes(Savevars());
    cut.resize(GetParam().keep);
    test::WriteBytes(Savevars(), cut);

    EXPECT_EQ(session.ReloadKeepingEdits(), SlotSession::KeptReload::NotWhole);
    EXPECT_NE(session.ReloadProblem().Kind, ProblemKind::None);
    // A refused reload sends no loaded signal, so the count stays at the fixture's own load.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(session.Document().RegionCount(), kRegionCount);
    EXPECT_EQ(session.Document().FactionCount(), kFactionCount);
    EXPECT_EQ(Region(3), 33);
    EXPECT_EQ(session.Document().Value(Area::Factions, 200), -200);
    EXPECT_EQ(session.UndoStack()->count(), 2);
    EXPECT_TRUE(session.IsModified());
}

// The second cut ends ten bytes into faction record 151, counted from 0, so records 0 to 150 come
// before it.
INSTANTIATE_TEST_SUITE_P(Cuts, ReloadWhileTheGameWrites,
    testing::Values(HalfWrittenCase { "cutTo100Bytes", 100 },
        HalfWrittenCase { "cutAfter151Factions", FactionRecordOffset(151) + 10 }),
    [](const testing::TestParamInfo<HalfWrittenCase>& info) { return std::string(info.param.name); });

// Once the game's save is whole, the same reload shows it with the edits on top.
TEST_F(Session, reloadKeepingEdits_putsTheEditsOnTheGamesSave)
{
    ASSERT_TRUE(session.Edit(Area::Regions, 3, 33));
    Bytes games = test::ReadBytes(Savevars());
    gm::PutInt16(games, gm::RegionOffset(4), 44);
    test::WriteBytes(Savevars(), games);

    EXPECT_EQ(session.ReloadKeepingEdits(), SlotSession::KeptReload::Reloaded);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Region(3), 33);
    EXPECT_EQ(Region(4), 44);
    // The game's 44 becomes the loaded value of the row, not an edit; the session is modified only
    // because of the 33 in region 3.
    EXPECT_EQ(session.Document().LoadedValue(Area::Regions, 4), 44);
    EXPECT_TRUE(session.IsModified());
}

// A modern save whose faction the user edited is gone from the game's new save: the reload
// does not happen, and the edit is listed, not dropped.
TEST(SessionOfAModernSave, reloadKeepingEdits_keepsAnEditWhoseFactionIsGone)
{
    test::TempDir dir;
    unitysave::MakeUnitySaves(dir.path() / "Saves");
    SlotSession session;
    session.SetGameFolder(dir.path().string());
    session.SetBackupFolder(dir.path() / "backups");
    session.Load(0, "first");
    ASSERT_TRUE(session.Document().Complete());
    // The edit goes to the last faction because pop_back below removes exactly that one from the
    // game's new save.
    const int last = session.Document().FactionCount() - 1;
    ASSERT_TRUE(session.Edit(Area::Factions, last, 9));
    session.EndStep();
    ASSERT_TRUE(session.Edit(Area::Regions, 0, 8));
    unitysave::SavePlan game = unitysave::PlanOf(0);
    game.factions.pop_back();
    unitysave::WriteSave(dir.path() / "Saves", game);

    EXPECT_EQ(session.ReloadKeepingEdits(), SlotSession::KeptReload::RowsGone);
    // Only the edit that lost its row is listed. The region edit still has one, yet it is not
    // applied to a new load either: the old document stays whole, with both undo steps.
    ASSERT_EQ(session.EditsWithoutRow().size(), 1u);
    EXPECT_EQ(session.EditsWithoutRow()[0], (PendingEdit { Area::Factions, last, 9 }));
    EXPECT_EQ(session.Document().FactionCount(), last + 1);
    EXPECT_EQ(session.Document().Value(Area::Factions, last), 9);
    EXPECT_EQ(session.Document().Value(Area::Regions, 0), 8);
    EXPECT_EQ(session.UndoStack()->count(), 2);
}

// The same for a rank: the game's new save no longer lists the membership it was edited for.
TEST(SessionOfAModernSave, reloadKeepingEdits_keepsARankWhoseMembershipIsGone)
{
    test::TempDir dir;
    unitysave::MakeUnitySaves(dir.path() / "Saves");
    SlotSession session;
    session.SetGameFolder(dir.path().string());
    session.SetBackupFolder(dir.path() / "backups");
    session.Load(0, "first");
    ASSERT_TRUE(session.Document().Complete());
    // Guild memberships are read by a call of their own after the load, so this must come before
    // they are counted or edited.
    session.ReadGuilds();
    ASSERT_GE(session.Document().GuildCount(), 2);
    // Picks a rank that differs from the current one: 8 if it is 7, otherwise 7. The edit is then
    // a real change.
    const int rank = session.Document().Guild(0).Current == 7 ? 8 : 7;
    ASSERT_TRUE(session.EditGuild(0, rank));
    ASSERT_TRUE(session.Edit(Area::Regions, 0, 8));
    unitysave::SavePlan game = unitysave::PlanOf(0);
    // Removing the first membership moves the second into row 0. Matching by row number alone
    // would put the rank on the wrong guild, while RowsGone shows the loss was noticed.
    game.guilds.erase(game.guilds.begin());
    unitysave::WriteSave(dir.path() / "Saves", game);

    EXPECT_EQ(session.ReloadKeepingEdits(), SlotSession::KeptReload::RowsGone);
    EXPECT_TRUE(session.EditsWithoutRow().empty());
    // A lost rank is reported by its guild row, here 0, in a list apart from the value edits,
    // which is why EditsWithoutRow is empty.
    EXPECT_EQ(session.RanksWithoutMembership(), std::vector<int> { 0 });
    EXPECT_EQ(session.Document().Guild(0).Current, rank);
    EXPECT_TRUE(session.Document().GuildDiffers(0));
    EXPECT_EQ(session.Document().Value(Area::Regions, 0), 8);
}

} // namespace
} // namespace kelvar
