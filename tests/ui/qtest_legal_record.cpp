// The legal record on a real main window (slot 0 of the synthetic folder: banished from one
// region, sentenced to death in another and both in a third, pursued for Criminal Conspiracy):
// the punishment column and its sort, the punishment and crime lists under the region list as
// steps of the edit history, Edition -> Clear Criminal Record... as one step listed in Pending
// Changes, and the save that writes exactly those bytes.
#include "PagesFixture.h"
#include "UnityWindowFixture.h"
#include "core/LegalRecord.h"
#include "ui/PendingChangesDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

using namespace kelvar;
using namespace kelvar::test;
using GR = gm::RegionLandmarks;

// Counted from 0, so this is the region list's fourth column. The header click and the modern
// save's test use the same number.
constexpr int kPunishmentColumn = 3;

class LegalRecord : public LoadedWindow {
protected:
    QComboBox& PunishmentList() { return Find<QComboBox>("cboRegPunish"); }
    QComboBox& CrimeList() { return Find<QComboBox>("cboCrime"); }
    QUndoStack& Stack() { return *Session().UndoStack(); }
    // Read-only on purpose of use: a test can change the document only through the session or the
    // widgets, which is what puts a step in the history.
    const SlotDocument& Doc() { return Session().Document(); }

    // The user's choice of a list's first entry, by the keyboard.
    static void ChooseFirst(QComboBox& list)
    {
        // Home moves a combo box to its first entry and emits the activated signal, as a user's
        // choice does. Setting the index from code would not emit it.
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Home);
    }

    void ClickHeader(int column)
    {
        QHeaderView* header = Regions().header();
        // The position is in viewport coordinates, so a list scrolled sideways is still hit. The
        // middle of the section keeps clear of its edges, where a press would start a resize.
        const QPoint centre(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    // Runs the menu entry and, once its dialog is up, hands it to `inside`.
    void WithClearRecordDialog(const std::function<void(QDialog&)>& inside)
    {
        bool seen = false;
        // Triggering the entry blocks while the dialog is open, so the work is queued first and
        // runs in the dialog's event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A failed assertion leaves only this lambda. `seen` then stays false, and the check
            // after the trigger fails as well.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "frmClearRecord");
            seen = true;
            inside(*dialog);
            // When `inside` has pressed OK or Cancel the dialog is already hidden. Otherwise it is
            // closed here, or the trigger would not return.
            if (dialog->isVisible())
                dialog->reject();
        });
        Find<QAction>("mnuClearCriminalRecord").trigger();
        EXPECT_TRUE(seen);
    }
};

TEST_F(LegalRecord, theColumnShowsEachRegionsPunishmentAndSortsByIt)
{
    EXPECT_EQ(Regions().ColumnCaption(kPunishmentColumn), "Punishment");
    EXPECT_EQ(Regions().SubItemText(RowOfRegion(GR::kBanished), kPunishmentColumn), "banished");
    EXPECT_EQ(Regions().SubItemText(RowOfRegion(GR::kSentenced), kPunishmentColumn), "sentenced to death");
    EXPECT_EQ(Regions().SubItemText(RowOfRegion(GR::kBoth), kPunishmentColumn), "banished, sentenced to death");
    // A region without a punishment has an empty cell, whereas the list under the regions shows
    // "none" for it.
    EXPECT_EQ(Regions().SubItemText(RowOfRegion(0), kPunishmentColumn), "");

    ClickHeader(kPunishmentColumn);
    // Ascending: the 59 empty cells first, then the three words in order.
    EXPECT_EQ(Regions().SubItemText(59, kPunishmentColumn), "banished");
    // "banished" is the beginning of this text, and the shorter of two such texts sorts first.
    EXPECT_EQ(Regions().SubItemText(60, kPunishmentColumn), "banished, sentenced to death");
    EXPECT_EQ(Regions().SubItemText(61, kPunishmentColumn), "sentenced to death");
}

TEST_F(LegalRecord, theCrimeIsShownAndClearedAsAStepThatUndoes)
{
    EXPECT_TRUE(CrimeList().isEnabled());
    EXPECT_EQ(CrimeList().currentText(), "Criminal Conspiracy");
    // The count includes "none", the first entry, which stands for crime 0.
    EXPECT_EQ(CrimeList().count(), kCrimeCount);
    // Steps are counted from here, so the test does not depend on what the history held before.
    const int steps = Stack().count();

    ChooseFirst(CrimeList());
    EXPECT_EQ(CrimeList().currentText(), "none");
    EXPECT_EQ(Doc().Crime(), 0);
    EXPECT_EQ(Stack().count(), steps + 1);
    EXPECT_TRUE(SaveEnabled());

    Stack().undo();
    EXPECT_EQ(Doc().Crime(), 7);
    EXPECT_EQ(CrimeList().currentText(), "Criminal Conspiracy");
    // Undoing back to the loaded state must also clear the modified mark, not only restore the
    // value 7.
    EXPECT_FALSE(Session().IsModified());
    Stack().redo();
    EXPECT_EQ(CrimeList().currentText(), "none");

    // Undone from the other page, the crime is shown where it is.
    ShowPage(Page::Factions);
    Stack().undo();
    // The undo brings the region page, tab 0, back in front, since that is where the crime is
    // shown.
    EXPECT_EQ(PageTabsOf(Window()).SelectedTab(), 0);
    EXPECT_EQ(CrimeList().currentText(), "Criminal Conspiracy");
}

TEST_F(LegalRecord, aRegionsPunishmentIsLiftedFromTheList_markedAndSavedAsItsOneByte)
{
    const int row = RowOfRegion(GR::kBanished);
    ClickRow(Regions(), row);
    ASSERT_TRUE(PunishmentList().isEnabled());
    EXPECT_EQ(PunishmentList().currentText(), "banished");

    ChooseFirst(PunishmentList());
    EXPECT_EQ(PunishmentList().currentText(), "none");
    EXPECT_EQ(Regions().SubItemText(row, kPunishmentColumn), "");
    // The edited mark belongs to the record, so the list row has to be turned into its source row
    // before the table is asked.
    EXPECT_TRUE(
        Session().Table(Area::Regions)->index(Regions().SourceRow(row), 0).data(SlotTableModel::EditedRole).toBool());

    const std::vector<unsigned char> before = ReadBytes(Savevars());
    ASSERT_TRUE(Session().Save());
    // The expected file is the old one with a single byte set to 0, so a save that touched
    // anything else would fail the comparison.
    std::vector<unsigned char> expected = before;
    expected[gm::PunishmentOffset(GR::kBanished)] = 0;
    EXPECT_EQ(ReadBytes(Savevars()), expected);
    EXPECT_EQ(BoxesAsked(), 0u);

    // Back to the file's value with Revert to File: one step, the punishment with it.
    ClickRow(Regions(), row);
    PunishmentList().setFocus();
    // One entry down from "none" is "banished", stored as 1.
    QTest::keyClick(&PunishmentList(), Qt::Key_Down); // banished again
    EXPECT_EQ(Doc().Punishment(GR::kBanished), 1);
    Find<QAction>("mnuRevertToFile").trigger();
    // The save made 0 the file's value, so reverting leads to 0 and not to the 1 the slot was
    // first loaded with.
    EXPECT_EQ(Doc().Punishment(GR::kBanished), 0);
    EXPECT_FALSE(Session().IsModified());
}

TEST_F(LegalRecord, clearCriminalRecordShowsWhatItChanges_thenIsOneStepInPendingChanges)
{
    // Taken before the dialog runs, because the pardon itself empties this list.
    const std::vector<int> pardoned = Doc().RowsToPardon();
    ASSERT_FALSE(pardoned.empty());
    WithClearRecordDialog([&](QDialog& dialog) {
        auto* lines = dialog.findChild<QTreeWidget*>("lvwClearRecord");
        ASSERT_NE(lines, nullptr);
        // One line for each region to pardon, and one more for the crime.
        ASSERT_EQ(lines->topLevelItemCount(), static_cast<int>(pardoned.size()) + 1);
        const QTreeWidgetItem* banished = nullptr;
        // The region's line is searched for by its name, so its place among the others does not
        // matter. Only the crime's line has a fixed place, the last.
        for (int i = 0; i < lines->topLevelItemCount(); ++i)
            if (lines->topLevelItem(i)->text(0) == Regions().RowText(RowOfRegion(GR::kBanished)))
                banished = lines->topLevelItem(i);
        ASSERT_NE(banished, nullptr);
        EXPECT_EQ(banished->text(2), QString::fromUtf8("banished \u2192 none"));
        const QTreeWidgetItem* crime = lines->topLevelItem(lines->topLevelItemCount() - 1);
        EXPECT_EQ(crime->text(0), "Pending crime");
        EXPECT_EQ(crime->text(1), QString::fromUtf8("Criminal Conspiracy \u2192 none"));
        // Nothing changes before OK.
        EXPECT_TRUE(Doc().Punishment(GR::kBanished) != 0);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    // Goes over every region and not just the pardoned ones: afterwards no reputation may be below
    // 0 and no punishment may remain.
    for (int row = 0; row < Doc().RegionCount(); ++row) {
        EXPECT_GE(Doc().Value(Area::Regions, row), 0) << row;
        EXPECT_EQ(Doc().Punishment(row), 0) << row;
    }
    EXPECT_EQ(Doc().Crime(), 0);
    EXPECT_EQ(CrimeList().currentText(), "none");
    // However many values the pardon changes, they make one step, and the single undo at the end
    // brings all of them back.
    EXPECT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().text(0), "Criminal record cleared");

    // Pending Changes lists every value of it, the punishments and the crime among them.
    PendingChangesDialog review(Doc(), {});
    QStringList names;
    for (int i = 0; i < review.Lines()->topLevelItemCount(); ++i)
        names << review.Lines()->topLevelItem(i)->text(1);
    EXPECT_EQ(review.Lines()->topLevelItemCount(), Doc().PendingCount());
    EXPECT_TRUE(names.contains("Pending crime"));
    EXPECT_TRUE(names.contains(Regions().RowText(RowOfRegion(GR::kSentenced)) + ": punishment"));

    Stack().undo();
    EXPECT_FALSE(Session().IsModified());
    EXPECT_EQ(Doc().Crime(), 7);
    // Banished is 1 and sentenced to death is 2, so a region with both holds 3. The undo has to
    // restore the two together.
    EXPECT_EQ(Doc().Punishment(GR::kBoth), 3);
}

TEST_F(LegalRecord, withSeveralRegionsChosenOnlyThoseArePardoned)
{
    const int banished = RowOfRegion(GR::kBanished);
    const int sentenced = RowOfRegion(GR::kSentenced);
    // Region 0 has no punishment. It is there to make the choice one of several regions, and the
    // banished one still has to be the dialog's first line.
    Regions().SetSelectedRows({ banished, RowOfRegion(0) });
    WithClearRecordDialog([&](QDialog& dialog) {
        auto* lines = dialog.findChild<QTreeWidget*>("lvwClearRecord");
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(lines->topLevelItem(0)->text(0), Regions().RowText(banished));
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(Doc().Punishment(GR::kBanished), 0);
    // The sentenced region was not among the chosen rows, so it keeps its 2.
    EXPECT_EQ(Doc().Punishment(GR::kSentenced), 2);
    EXPECT_EQ(Regions().SubItemText(sentenced, kPunishmentColumn), "sentenced to death");
}

TEST_F(LegalRecord, theReloadThatKeepsEditsKeepsThePunishmentAndTheCrime_andTheSaveWritesThem)
{
    ASSERT_TRUE(Session().EditPunishment({ GR::kBanished }, 0));
    ASSERT_TRUE(Session().EditCrime(13));
    // The game saves meanwhile: another region's value moved.
    std::vector<unsigned char> game = ReadBytes(Savevars());
    // Region 10 has no pending edit, so the reload must take the game's 77 for it while both edits
    // stay on top.
    gm::PutInt16(game, gm::RegionOffset(10), 77);
    WriteBytes(Savevars(), game);

    ASSERT_EQ(Session().ReloadKeepingEdits(), SlotSession::KeptReload::Reloaded);
    EXPECT_EQ(Doc().Value(Area::Regions, 10), 77);
    EXPECT_EQ(Doc().Punishment(GR::kBanished), 0);
    EXPECT_EQ(Doc().Crime(), 13);
    EXPECT_EQ(CrimeList().currentText(), "Theft");
    // The two edits are still two separate steps after the reload.
    EXPECT_EQ(Stack().count(), 2);

    ASSERT_TRUE(Session().Save());
    // Starts from the bytes the game wrote, so the 77 has to survive the save. Only the
    // punishment's byte and the crime's byte differ, now 0 and 13.
    std::vector<unsigned char> expected = game;
    expected[gm::PunishmentOffset(GR::kBanished)] = 0;
    expected[gm::kCrimeOffset] = 13;
    EXPECT_EQ(ReadBytes(Savevars()), expected);
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_F(LegalRecord, cancelChangesNothing)
{
    WithClearRecordDialog(
        [](QDialog& dialog) { QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton); });
    EXPECT_FALSE(Session().IsModified());
    // A cancelled dialog must not leave even an empty step in the history.
    EXPECT_EQ(Stack().count(), 0);
}

TEST_F(LegalRecord, revertingTheCrimesLineInPendingChangesPutsTheCrimeBack)
{
    ASSERT_TRUE(Session().EditCrime(0));
    ASSERT_TRUE(Session().EditPunishment({ GR::kSentenced }, 0));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PendingChangesDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        QTreeWidget& lines = *dialog->Lines();
        ASSERT_EQ(lines.topLevelItemCount(), 2);
        for (int i = 0; i < lines.topLevelItemCount(); ++i)
            if (lines.topLevelItem(i)->text(1) == "Pending crime") {
                EXPECT_EQ(lines.topLevelItem(i)->text(2), "Criminal Conspiracy");
                EXPECT_EQ(lines.topLevelItem(i)->text(3), "none");
                // Revert works on the selected lines, so the crime's line is selected first and
                // the other edit stays as it is.
                lines.topLevelItem(i)->setSelected(true);
            }
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdRevert"), Qt::LeftButton);
        // The line leaves the dialog at once, while it is still open, and only the punishment's
        // line remains.
        EXPECT_EQ(lines.topLevelItemCount(), 1);
        dialog->reject();
    });
    Find<QAction>("mnuPendingChanges").trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Doc().Crime(), 7);
    // The punishment's edit was not selected and is still pending, at 0 where the file has 2.
    EXPECT_EQ(Doc().Punishment(GR::kSentenced), 0);
    EXPECT_EQ(CrimeList().currentText(), "Criminal Conspiracy");
}

// The lists under the region list widen with the window up to their longest words, and a window
// brought back to its size puts them back where they were.
TEST_F(LegalRecord, theListsWidenWithTheWindowAndComeBack)
{
    const QRect punishment = PunishmentList().geometry();
    const QRect crime = CrimeList().geometry();
    const QSize size = Window().size();
    EXPECT_LE(crime.right(), Regions().geometry().right());
    EXPECT_LT(punishment.right(), CrimeList().x());

    Window().resize(size.width() + 600, size.height() + 300);
    // Lets the pending layout work finish before the positions are read.
    QCoreApplication::processEvents();
    EXPECT_GT(CrimeList().width(), crime.width());
    // The lists sit below the region list, so they move down by the full 300. The width is only
    // checked to have grown, since it stops at the longest words.
    EXPECT_EQ(CrimeList().y(), crime.y() + 300);
    EXPECT_LE(CrimeList().geometry().right(), Regions().geometry().right());

    Window().resize(size);
    QCoreApplication::processEvents();
    // Compared exactly, so a layout that drifted by a pixel on each resize would fail.
    EXPECT_EQ(PunishmentList().geometry(), punishment);
    EXPECT_EQ(CrimeList().geometry(), crime);
}

TEST_F(LegalRecord, revertToFileOfEveryRegionPutsTheCrimeBackToo)
{
    ASSERT_TRUE(Session().EditCrime(0));
    ClickRow(Regions(), RowOfRegion(GR::kBanished));
    Find<QAction>("mnuRevertToFile").trigger();
    EXPECT_EQ(Doc().Crime(), 0); // one region chosen: the crime stays as edited

    // With all rows chosen, the revert covers the crime too, which belongs to the slot and not to
    // one region.
    Find<QAction>("mnuSelectAll").trigger();
    Find<QAction>("mnuRevertToFile").trigger();
    EXPECT_EQ(Doc().Crime(), 7);
    EXPECT_FALSE(Session().IsModified());
}

class UnityLegalRecord : public UnityWindowFixture {};

// A modern save: the crime by the engine's names, written back by name.
TEST_F(UnityLegalRecord, theCrimeIsChosenAmongTheEnginesNamesAndSavedByName)
{
    namespace us = unitysave;
    Start(data);
    SlotSession& session = SessionOf(*window);
    // Set before the save, so that any backup it makes goes into the test's own folder.
    session.SetBackupFolder(dir / "backups");
    ASSERT_EQ(session.Document().Format(), SlotFormat::Unity);
    auto* crime = window->findChild<QComboBox*>("cboCrime");
    ASSERT_NE(crime, nullptr);
    EXPECT_EQ(crime->currentText(), "Criminal Conspiracy");
    EXPECT_EQ(crime->count(), kCrimeCount);
    ListView& regions = *RegionPageOf(*window).List();
    EXPECT_EQ(regions.SubItemText(regions.RowOfSource(us::RegionLandmarks::kBanished), kPunishmentColumn), "banished");

    // An empty list of regions means all of them, as the plan below expects.
    ASSERT_TRUE(session.ClearCriminalRecord({}));
    ASSERT_TRUE(session.Save());
    us::SavePlan plan = us::PlanOf(0);
    plan.crime = 0;
    for (int k = 0; k < us::kRegionCount; ++k) {
        plan.punishment[static_cast<std::size_t>(k)] = 0;
        // Only negative reputations are raised: -20 would become 0, while 15 would stay 15.
        plan.legalRep[static_cast<std::size_t>(k)] = std::max(0, plan.legalRep[static_cast<std::size_t>(k)]);
    }
    // The whole text is compared with one built from the changed plan, so the save may alter
    // nothing beyond the crime, the punishments and the negative reputations.
    EXPECT_EQ(ReadBytes(us::SaveFolder(data / "Saves", 0) / "SaveData.txt"), us::SaveDataText(plan).bytes);
    EXPECT_EQ(crime->currentText(), "none");
}

} // namespace
