// The "Guilds" page on a real main window: a row per membership with its title and what the rank
// needs, the rank edited in its box within the game's ranks, the warning where the reputation is
// below the rank's need with the offer to raise it in the rank's own undo step, undo and revert,
// the save writing the rank's byte, and a slot without memberships saying so.
#include "PagesFixture.h"
#include "models/GuildTableModel.h"
#include "models/SlotSession.h"
#include "support/TempDir.h"
#include "models/SaveWatcher.h"
#include "ui/GameFollow.h"
#include "ui/GuildPage.h"
#include "ui/RestoreBackupDialog.h"
#include "ui/PendingChangesDialog.h"

#include <QApplication>
#include <QTimer>
#include <QFont>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

using namespace kelvar;
using namespace kelvar::test;
using GL = gm::GuildLandmarks;
using kelvar::test::ReadBytes;

// Works the guild page through its widgets, found by object name, and checks both what they show
// and the document behind the session. A rank typed in the box changes the chosen row's
// membership, and from there the table, the warning and the undo stack; a save then carries it to
// the tree file. Slot 0 has three memberships, which the tests count on: row 0 has rank 4 and
// reputation 45, row 1 rank 5 and reputation 12, row 2 rank 2. Since the box edits the chosen row,
// a test chooses its row before it sets a rank.
class GuildsPage : public LoadedWindow {
protected:
    void SetUp() override
    {
        LoadedWindow::SetUp();
        PageTabsOf(Window()).SelectTab(2);
        // A fatal failure here makes GoogleTest skip the test's body, so no test runs on the wrong
        // page.
        ASSERT_EQ(PageTabsOf(Window()).SelectedTab(), 2);
    }

    GuildPage& Page() { return Find<GuildPage>("fraOptions_2"); }
    QTableView& Table() { return Find<QTableView>("lvwGuilds"); }
    QSpinBox& RankBox() { return Find<QSpinBox>("txtGuildRank"); }
    QLabel& Warning() { return Find<QLabel>("lblGuildWarning"); }
    QPushButton& Raise() { return Find<QPushButton>("cmdRaiseReputation"); }
    // Reads the model's display text, so a cell need not be scrolled into view.
    QString Cell(int row, int column) { return Table().model()->index(row, column).data().toString(); }
    // Makes the row current and replaces the selection with it in one step. Row 0 is already
    // chosen once the page is shown, so choosing it mostly states the starting point.
    void Choose(int row)
    {
        Table().selectionModel()->setCurrentIndex(
            Table().model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

TEST_F(GuildsPage, showsEachMembershipWithItsTitleAndTheFirstChosen)
{
    EXPECT_TRUE(Page().isVisible());
    EXPECT_FALSE(Find<QWidget>("fraOptions_0").isVisible());
    ASSERT_TRUE(Table().isVisible());
    ASSERT_EQ(Table().model()->rowCount(), 3);
    // The expected name comes from the plan of the save, through the faction the membership
    // belongs to.
    const std::string fighters = gm::PlanSavevars(0).factions[GL::kFighters].name;
    EXPECT_EQ(Cell(0, GuildTableModel::GuildColumn), QString::fromStdString(fighters));
    EXPECT_EQ(Cell(0, GuildTableModel::RankColumn), "4");
    EXPECT_EQ(Cell(0, GuildTableModel::TitleColumn), "Defender");
    EXPECT_EQ(Cell(0, GuildTableModel::SinceColumn), "14 Morning Star 3E405");
    EXPECT_EQ(Cell(0, GuildTableModel::ReputationColumn), "45");
    EXPECT_EQ(Cell(0, GuildTableModel::NeedsColumn), "40");
    EXPECT_TRUE(Cell(2, GuildTableModel::GuildColumn).endsWith("(kept aside)"));
    EXPECT_EQ(Page().SelectedRow(), 0);
    EXPECT_EQ(RankBox().value(), 4);
    EXPECT_EQ(RankBox().maximum(), 9);
    // The reputation of 45 covers the 40 that rank 4 needs, so neither the warning nor the button
    // shows.
    EXPECT_FALSE(Warning().isVisible());
    EXPECT_FALSE(Raise().isVisible());
}

TEST_F(GuildsPage, aRankBelowItsNeedWarnsAndTheRaiseJoinsTheRanksUndoStep)
{
    Choose(0);
    RankBox().setValue(6); // needs 60; the reputation is 45
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(Cell(0, GuildTableModel::TitleColumn), "Guardian");
    ASSERT_TRUE(Warning().isVisible());
    EXPECT_EQ(
        Warning().text(), "The reputation, 45, is below the 60 this rank needs: the guild demotes at the next visit.");
    // The height the wrapped text needs at the label's width must not exceed the label's height,
    // or its last line would be cut off.
    EXPECT_LE(Warning().heightForWidth(Warning().width()), Warning().height());
    ASSERT_TRUE(Raise().isVisible());

    // Raises the reputation from 45 to exactly the 60 needed, which is enough to clear the
    // warning.
    Raise().click();
    EXPECT_EQ(Session().Document().Faction(GL::kFighters).Current, 60);
    EXPECT_FALSE(Warning().isVisible());
    EXPECT_EQ(Cell(0, GuildTableModel::ReputationColumn), "60");
    // Still one step: the raise has joined the rank change made just before it.
    EXPECT_EQ(Session().UndoStack()->count(), 1);

    Session().Undo(); // the rank and the reputation together
    EXPECT_EQ(Session().Document().Guild(0).Current, 4);
    EXPECT_EQ(Session().Document().Faction(GL::kFighters).Current, GL::kFightersReputation);
    EXPECT_EQ(RankBox().value(), 4);
    // One undo brings back both values, so nothing is left to save.
    EXPECT_FALSE(Session().IsModified());

    Session().Redo();
    EXPECT_EQ(Session().Document().Guild(0).Current, 6);
    EXPECT_EQ(Session().Document().Faction(GL::kFighters).Current, 60);
}

// No rank is edited here, so the raise stands on its own: it lifts 12 to the 50 that rank 5 needs
// and leaves the rank as it was.
TEST_F(GuildsPage, theMembershipAlreadyAtRiskIsOfferedTheRaise)
{
    Choose(1); // the mages' guild: rank 5 with a reputation of 12
    ASSERT_TRUE(Warning().isVisible());
    Raise().click();
    EXPECT_EQ(Session().Document().Faction(GL::kMages).Current, 50);
    EXPECT_EQ(Session().Document().Guild(1).Current, 5);
    Session().Revert();
    EXPECT_EQ(Session().Document().Faction(GL::kMages).Current, GL::kMagesReputation);
    EXPECT_FALSE(Session().IsModified());
}

TEST_F(GuildsPage, aSaveWritesTheRanksByteAndNothingElse)
{
    const auto savevars = ReadBytes(Savevars(0));
    // Two steps up from the slot's SAVEVARS.DAT is the folder that SavetreePath takes along with
    // the slot number.
    auto tree = ReadBytes(gm::SavetreePath(Savevars(0).parent_path().parent_path(), 0));
    Choose(0);
    RankBox().setValue(2);
    ASSERT_TRUE(Window().RunSave());
    // The expected file is the old one with a single byte changed from 4 to 2. Comparing whole
    // files makes any other altered byte fail the test.
    tree[gm::MakeSavetree(0).rankOffsets[0]] = 2;
    EXPECT_EQ(ReadBytes(gm::SavetreePath(Savevars(0).parent_path().parent_path(), 0)), tree);
    // A rank changed without a raise leaves the reputations' file as it was.
    EXPECT_EQ(ReadBytes(Savevars(0)), savevars);
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(GuildsPage, aSlotWithoutMembershipsSaysSo)
{
    SlotTabsOf(Window()).SelectTab(5);
    ASSERT_EQ(Session().Document().Slot(), 5);
    // The page is chosen again, so the checks do not depend on which page the change of slot
    // leaves in view.
    PageTabsOf(Window()).SelectTab(2);
    EXPECT_FALSE(Table().isVisible());
    QLabel& none = Find<QLabel>("lblNoGuilds");
    EXPECT_TRUE(none.isVisible());
    EXPECT_EQ(none.text(), "The player is a member of no guild in this slot.");
    // With no membership there is nothing for the box to edit.
    EXPECT_FALSE(RankBox().isEnabled());
}

} // namespace

namespace {

using namespace kelvar;
using namespace kelvar::test;

TEST_F(GuildsPage, aChangedRankIsAPendingChange)
{
    Choose(1);
    RankBox().setValue(8);
    const SlotDocument& doc = Session().Document();
    // Rank 8 is far beyond a reputation of 12, yet only the rank counts as pending, as the raise
    // is offered and not applied by itself.
    EXPECT_EQ(doc.PendingCount(), 1);
    PendingChangesDialog dialog(doc, {});
    ASSERT_EQ(dialog.Lines()->topLevelItemCount(), 1);
    const QTreeWidgetItem* line = dialog.Lines()->topLevelItem(0);
    EXPECT_EQ(line->text(0), "Guilds");
    EXPECT_EQ(line->text(1), QString::fromStdString(doc.GuildName(1)));
    // The value in the file comes first, then the value waiting to be saved.
    EXPECT_EQ(line->text(2), "5");
    EXPECT_EQ(line->text(3), "8");
}

} // namespace

namespace {

TEST_F(GuildsPage, theListGrowsWithTheWindowAndTheRanksRowStaysUnderIt)
{
    const QSize before = Table().size();
    // The gap between the table's bottom edge and the box. Positions are relative to the parent
    // widget, so this only means something while both share one.
    const int boxBelow = RankBox().y() - (Table().y() + Table().height());
    Window().resize(Window().width() + 300, Window().height() + 200);
    // Lets the pending resize and layout events run before any geometry is read.
    QApplication::processEvents();
    // The table must take more than 200 of the 300 pixels added in width, and below more than 100
    // of the 200 added in height. The gap to the box must stay the same.
    EXPECT_GT(Table().width(), before.width() + 200);
    EXPECT_GT(Table().height(), before.height() + 100);
    EXPECT_EQ(RankBox().y() - (Table().y() + Table().height()), boxBelow);
    EXPECT_LE(Raise().geometry().right(), Page().width());
    EXPECT_LE(RankBox().geometry().bottom(), Page().height());
}

} // namespace

namespace {

// The slot read again while the page is shown (as when the game saved it): the memberships are
// read again with it.
TEST_F(GuildsPage, aReloadWhileShownReadsTheMembershipsAgain)
{
    Choose(1);
    ASSERT_TRUE(Session().Reload());
    EXPECT_TRUE(Session().Document().GuildsRead());
    EXPECT_EQ(Table().model()->rowCount(), 3);
    EXPECT_TRUE(Table().isVisible());
    EXPECT_FALSE(Find<QLabel>("lblNoGuilds").isVisible());
    // Compared with whichever row is selected after the reload, so the box must agree with the
    // table without a fixed row being asked for.
    EXPECT_EQ(RankBox().value(), Session().Document().Guild(Page().SelectedRow()).Current);
}

} // namespace

namespace {

// Edition's commands act on the page in view: Revert to File takes the chosen rank back, Select
// All leaves the other pages' lists alone.
TEST_F(GuildsPage, revertToFileTakesTheChosenRankBackAndNothingElse)
{
    // An edit on another page, which the revert below must leave in place.
    ASSERT_TRUE(Session().Edit(Area::Regions, 0, 7));
    Choose(0);
    RankBox().setValue(1);
    Find<QAction>("mnuSelectAll").trigger();
    // The region list may have one row chosen already; more than one would mean that Select All
    // had reached it.
    EXPECT_LE(Regions().SelectedSourceRows().size(), 1u);
    Find<QAction>("mnuRevertToFile").trigger();
    EXPECT_EQ(Session().Document().Guild(0).Current, 4);
    EXPECT_EQ(RankBox().value(), 4);
    EXPECT_EQ(Session().Document().Value(Area::Regions, 0), 7);
    // The rank is back at 4, but the region's 7 is still unsaved, so the session stays modified.
    EXPECT_TRUE(Session().IsModified());
}

} // namespace

namespace {

TEST_F(GuildsPage, anEditedRankIsBold)
{
    // A plain model index is kept across the edits, which holds only while the model keeps its
    // rows and is not reset.
    const QModelIndex cell = Table().model()->index(0, GuildTableModel::RankColumn);
    EXPECT_FALSE(cell.data(Qt::FontRole).value<QFont>().bold());
    Choose(0);
    RankBox().setValue(3);
    EXPECT_TRUE(cell.data(Qt::FontRole).value<QFont>().bold());
    Session().Undo();
    EXPECT_FALSE(cell.data(Qt::FontRole).value<QFont>().bold());
}

} // namespace

namespace {

// The tree read for the page joins the files watched for the game's saves.
TEST_F(GuildsPage, theTreeReadForThePageIsWatched)
{
    auto* follow = Window().findChild<GameFollow*>("GameFollow");
    ASSERT_NE(follow, nullptr);
    // The watched files are compared as text, so both sides must spell the path the same way.
    const QString tree = QString::fromStdString(gm::SavetreePath(Savevars(0).parent_path().parent_path(), 0).string());
    EXPECT_TRUE(follow->Watcher().SlotFiles().contains(tree)) << follow->Watcher().SlotFiles().join(", ").toStdString();
}

} // namespace

namespace {

// An undo of a rank from another page shows the membership on the Guilds page.
TEST_F(GuildsPage, anUndoOfARankShowsItsMembership)
{
    Choose(2);
    RankBox().setValue(7);
    // Leaves the page, so that the undo itself has to bring it back into view.
    ShowPage(Page::Factions);
    Session().Undo();
    EXPECT_EQ(PageTabsOf(Window()).SelectedTab(), 2);
    EXPECT_EQ(Page().SelectedRow(), 2);
    // The undo takes the rank from 7 back to 2, and the box shows it because row 2 is the selected
    // one.
    EXPECT_EQ(RankBox().value(), 2);
}

} // namespace

namespace {

// Restore Backup offers SAVETREE.DAT's backups beside SAVEVARS.DAT's, and puts the tree back.
TEST_F(GuildsPage, restoreBackupPutsTheTreeBack)
{
    const std::filesystem::path tree = gm::SavetreePath(Savevars(0).parent_path().parent_path(), 0);
    const auto original = ReadBytes(tree);
    Choose(0);
    RankBox().setValue(9);
    ASSERT_TRUE(Window().RunSave());
    // The save must really have changed the tree, or the last comparison would pass without any
    // restore.
    ASSERT_NE(ReadBytes(tree), original);

    // The restore command runs a modal dialog and returns only when it closes. The timer fires
    // within the dialog's event loop and answers it from there.
    QTimer answer;
    answer.setInterval(10);
    bool listed = false;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<RestoreBackupDialog*>(QApplication::activeModalWidget());
        // The dialog may not be up at the first ticks, so the timer simply tries again 10 ms
        // later.
        if (!dialog)
            return;
        // Stopped before the button is clicked, so that it cannot fire again while the restore is
        // running.
        answer.stop();
        QTreeWidget* list = dialog->List();
        // The file's name is in the last column. The loop goes on after a match, so the last
        // matching line is the one restored.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(list->columnCount() - 1) == "SAVETREE.DAT") {
                listed = true;
                list->setCurrentItem(list->topLevelItem(i));
            }
        // If no tree backup is listed the dialog is rejected, so the command returns and the
        // assertion below fails instead of the test hanging.
        if (listed)
            dialog->RestoreButton()->click();
        else
            dialog->reject();
    });
    answer.start();
    // The answers must be set before the command starts, as this function gets control back only
    // after it has finished.
    MBoxTestSeam::PresetAnswers({ 0, 0 });
    Window().RunRestoreBackup();
    ASSERT_TRUE(listed);
    EXPECT_EQ(ReadBytes(tree), original);
}

} // namespace
