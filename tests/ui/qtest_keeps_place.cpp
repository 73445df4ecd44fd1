// The window keeps the user's place and writes only what they typed, on a real main window: a
// refused entry writes nothing of itself, each page keeps its chosen rows, current row and scroll
// across page switches, and the lists keep their sort across slot loads and a restored backup.
#include "PagesFixture.h"
#include "ui/ColumnSorter.h"
#include "ui/PendingChangesDialog.h"
#include "ui/RestoreBackupDialog.h"

#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QWindow>

#include <functional>

namespace {

using namespace kelvar;
using namespace kelvar::test;

// Keys typed over a row of 5, the last of them refused: the row and the box are 5 again, and
// nothing is left to save or to undo.
struct RefusedTyping {
    // Ends the generated test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* keys;
};

// Each entry must be acceptable up to its last key, because the test allows a single box for the
// whole typing: 9999, -4000, 12 and 1.2 pass, and only the key after them is refused.
const RefusedTyping kRefused[] = {
    { "tooLargeAtTheLastDigit", "99999" },
    { "tooSmallAtTheLastDigit", "-40000" },
    { "aLetterAfterDigits", "12a" },
    { "aSecondPoint", "1.2." },
};

struct RefusedParam {
    Page page;
    RefusedTyping typing;
};

// Pairs both pages with each of the 4 entries, 8 cases in all, the region page's first.
std::vector<RefusedParam> RefusedParams()
{
    std::vector<RefusedParam> params;
    for (Page page : { Page::Regions, Page::Factions })
        for (const RefusedTyping& typing : kRefused)
            params.push_back({ page, typing });
    return params;
}

class RefusedEntry : public LoadedWindow, public testing::WithParamInterface<RefusedParam> {};

TEST_P(RefusedEntry, writesNothingOfWhatWasTyped)
{
    const auto [page, typing] = GetParam();
    const int row = ChooseRowOfFive(page);
    QLineEdit& box = Box(page);
    // With the 5 selected, the first key replaces it. Without the selection the digits would join
    // the 5 and the entry could be refused at an earlier key.
    box.setFocus();
    box.selectAll();

    QTest::keyClicks(&box, QString::fromLatin1(typing.keys));

    EXPECT_EQ(BoxesAsked(), 1u);
    // Typed numbers reach the row at once, as the 7 further down shows. With "99999" the row has
    // therefore held 9999 before the last key, and the refusal has to take that back as well.
    EXPECT_EQ(List(page).SubItemText(row, 1), QStringLiteral("5"));
    EXPECT_EQ(box.text(), QStringLiteral("5"));
    EXPECT_EQ(Current(page), 5);
    EXPECT_FALSE(SaveEnabled());
    EXPECT_FALSE(Session().IsModified());
    EXPECT_FALSE(Window().isWindowModified());
    // A plain undo would restore the 5 but leave the step waiting to be redone. This check and the
    // next together require the step to be gone from the history.
    EXPECT_FALSE(Session().UndoStack()->canUndo());
    EXPECT_FALSE(Session().UndoStack()->canRedo()) << "nothing of the refused typing to redo";
    // Typing goes on from the row's value.
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("7"));
    EXPECT_EQ(List(page).SubItemText(row, 1), QStringLiteral("7"));
    EXPECT_TRUE(SaveEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    BothPages, RefusedEntry, testing::ValuesIn(RefusedParams()), [](const testing::TestParamInfo<RefusedParam>& info) {
        // The page's name in front keeps the names unique, since each entry runs once per page.
        return std::string(PageName(info.param.page)) + "_" + info.param.typing.name;
    });

class KeepsPlace : public LoadedWindow {
protected:
    // The key goes to whichever widget has the focus, so a test has to leave the focus inside the
    // window before calling this.
    void CtrlTab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier); }
};

TEST_F(KeepsPlace, aRefusalGoesBackToTheValueBeforeThisTypingNotToTheFiles)
{
    const int row = ChooseRowOfFive(Page::Regions);
    RegionBox().setFocus();
    RegionBox().selectAll();
    // Leaves an accepted edit in the history, 5 to 40, which the refusal below must not touch.
    QTest::keyClicks(&RegionBox(), QStringLiteral("40"));
    // Another row and back: the typing of 40 is over, a new one begins.
    ClickRow(Regions(), row + 1);
    ClickRow(Regions(), row);
    RegionBox().setFocus();
    RegionBox().selectAll();
    QTest::keyClicks(&RegionBox(), QStringLiteral("99999"));

    // The value to return to is the one the row had when the second typing began, 40, and not the
    // 5 it started with.
    EXPECT_EQ(Regions().SubItemText(row, 1), QStringLiteral("40"));
    EXPECT_EQ(RegionBox().text(), QStringLiteral("40"));
    EXPECT_TRUE(SaveEnabled());
    // The one step is the change to 40. The digits accepted before the refusal have left none of
    // their own.
    EXPECT_EQ(Session().UndoStack()->count(), 1);
}

TEST_F(KeepsPlace, aRefusalOverSeveralRowsPutsEachBackToItsOwnValue)
{
    ShowPage(Page::Factions);
    const int first = RowOfRecord(gm::Landmarks::kFirstRecord);
    // Plants go by source row, because a list row's position depends on the sort and filter. The
    // two values differ so that a refusal putting one value back into both rows would be noticed.
    PlantValue(Page::Factions, Factions().SourceRow(first), 5);
    PlantValue(Page::Factions, Factions().SourceRow(first + 1), 6);
    ClickRow(Factions(), first);
    QTest::mouseClick(Factions().viewport(), Qt::LeftButton, Qt::ShiftModifier, Factions().RowRect(first + 1).center());
    ASSERT_EQ(Factions().SelectedRows().size(), 2);
    ASSERT_EQ(FactionBox().text(), QString()) << "two values, no one of them shown";
    FactionBox().setFocus();
    QTest::keyClicks(&FactionBox(), QStringLiteral("99999"));

    // The four accepted digits went to both chosen rows, so each needs its own earlier value
    // remembered: 5 for the first, 6 for the second.
    EXPECT_EQ(Factions().SubItemText(first, 1), QStringLiteral("5"));
    EXPECT_EQ(Factions().SubItemText(first + 1, 1), QStringLiteral("6"));
    EXPECT_EQ(FactionBox().text(), QString());
    EXPECT_FALSE(SaveEnabled());
    EXPECT_EQ(Factions().SelectedRows().size(), 2);
}

TEST_F(KeepsPlace, eachPageKeepsItsRowsAndScrollAcrossPageSwitches)
{
    ShowPage(Page::Factions);
    ListView& list = Factions();
    // Far enough down that the list has to scroll. At scroll position 0 a page that lost its place
    // would look the same as one that kept it.
    const int chosen = 200;
    ClickRow(list, chosen);
    // The click below lands on a point of the viewport, so the row has to be in view before its
    // rectangle is taken.
    list.ScrollRowIntoView(chosen + 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.RowRect(chosen + 2).center());
    ASSERT_EQ(list.SelectedRows(), (QList<int> { chosen, chosen + 2 }));
    // The current row is kept apart from the chosen rows, and one can survive a switch without the
    // other, so both are compared.
    const int current = list.SelectedRow();
    const int scroll = list.verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    ClickRow(Regions(), 0); // not in view: no effect on the other page
    // The first press leads to the region page and the second back to the factions, tab 1.
    for (int i = 0; i < 2; ++i)
        CtrlTab();
    ASSERT_EQ(PageTabsOf(Window()).SelectedTab(), 1);

    EXPECT_EQ(list.SelectedRows(), (QList<int> { chosen, chosen + 2 }));
    EXPECT_EQ(list.SelectedRow(), current);
    EXPECT_EQ(list.verticalScrollBar()->value(), scroll);
    EXPECT_EQ(QApplication::focusWidget(), &list);
    // The next number typed goes to the rows chosen, not to the first row.
    const QString firstRow = list.SubItemText(0, 1);
    FactionBox().setFocus();
    QTest::keyClicks(&FactionBox(), QStringLiteral("12"));
    EXPECT_EQ(list.SubItemText(chosen, 1), QStringLiteral("12"));
    EXPECT_EQ(list.SubItemText(chosen + 2, 1), QStringLiteral("12"));
    EXPECT_EQ(list.SubItemText(0, 1), firstRow);
}

TEST_F(KeepsPlace, thePageTabsByMouseKeepTheRegionPagesRowToo)
{
    const int row = 40;
    ClickRow(Regions(), row);
    // Read after the click, since choosing a row may itself scroll the list.
    const int scroll = Regions().verticalScrollBar()->value();
    QTabBar* bar = PageTabsOf(Window()).Bar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(Factions().SelectedRow(), 0) << "a page with no row chosen starts at its first";
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(Regions().SelectedRow(), row);
    EXPECT_EQ(Regions().verticalScrollBar()->value(), scroll);
    EXPECT_EQ(RegionBox().text(), Regions().SubItemText(row, 1));
}

TEST_F(KeepsPlace, theBoxShowsAValueUndoneWhileItsPageWasBehind)
{
    const int row = ChooseRowOfFive(Page::Regions);
    // Setting the text edits the row just as typing does, so this leaves one step, 5 to 30, to
    // undo.
    RegionBox().setText(QStringLiteral("30"));
    ShowPage(Page::Factions);
    Session().Undo(); // brings the region page back in front, the row shown
    // Leaving and returning makes the region page fill its box again. It must then read 5 from the
    // row and not the 30 it held when it was left.
    ShowPage(Page::Factions);
    ShowPage(Page::Regions);
    EXPECT_EQ(Regions().SelectedRow(), row);
    EXPECT_EQ(RegionBox().text(), QStringLiteral("5"));
}

TEST_F(KeepsPlace, theSortStaysThroughASlotSwitch)
{
    ShowPage(Page::Factions);
    FactionSorterOf(Window()).OnHeaderClick(1);
    // The first click on a column sorts ascending and the second turns it round, so two are needed
    // for descending.
    FactionSorterOf(Window()).OnHeaderClick(1); // by reputation, descending
    RegionSorterOf(Window()).OnHeaderClick(0);  // by name, ascending
    ASSERT_EQ(Factions().SortOrder(), Qt::DescendingOrder);

    SlotTabsOf(Window()).SelectTab(1);
    ASSERT_EQ(Session().Document().Slot(), 1);

    for (ListView* list : { &Regions(), &Factions() }) {
        EXPECT_TRUE(list->Sorted());
        // Each list has its own key, names in column 0 and reputation in column 1, so a sort
        // carried over to the wrong list would show here.
        EXPECT_EQ(list->SortKey(), list == &Regions() ? 0 : 1);
        EXPECT_EQ(list->SortOrder(), list == &Regions() ? Qt::AscendingOrder : Qt::DescendingOrder);
        EXPECT_TRUE(list->header()->isSortIndicatorShown());
    }
    // In that order, and the first row of it chosen.
    for (int row = 1; row < Factions().RowCount(); ++row)
        ASSERT_GE(Factions().SubItemText(row - 1, 1).toInt(), Factions().SubItemText(row, 1).toInt()) << row;
    EXPECT_EQ(Factions().SelectedRow(), 0);
    // The next click on the column goes on with its own alternation.
    FactionSorterOf(Window()).OnHeaderClick(1);
    EXPECT_EQ(Factions().SortOrder(), Qt::AscendingOrder);
}

} // namespace

namespace {

// What works and must stay so.
class StaysSo : public LoadedWindow {
protected:
    // Runs `inside` on the first modal dialog that opens while `open` runs, then closes it.
    static void OnTheDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& inside)
    {
        bool seen = false;
        // Queued before `open` runs, because `open` does not return while the dialog is up. The
        // timer then fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen = true;
                inside(*dialog);
                // Ends the dialog's event loop. Without it `open` would never return and the test
                // would hang.
                dialog->reject();
            }
        });
        open();
        EXPECT_TRUE(seen) << "no dialog opened";
    }
};

TEST_F(StaysSo, restoreBackupWithEditsPendingAsksFirst)
{
    const int row = ChooseRowOfFive(Page::Regions);
    RegionBox().setText(QStringLiteral("40"));
    // After this save the file holds 40, so the 41 that follows is the only pending edit.
    ASSERT_TRUE(Window().RunSave()); // a backup to restore
    RegionBox().setText(QStringLiteral("41"));
    ASSERT_TRUE(SaveEnabled());
    const auto before = ReadBytes(Savevars());
    // The save may have asked something of its own, so the question is counted from here.
    const std::size_t asked = BoxesAsked();
    MBoxTestSeam::PresetAnswers({ 2 }); // Cancel at the question about the edits
    // Fires once the restore dialog is up, takes the first backup in its list and presses Restore.
    // The question about the edits comes after that press, and its answer has to be preset by
    // then.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<RestoreBackupDialog*>(QApplication::activeModalWidget())) {
            dialog->List()->setCurrentItem(dialog->List()->topLevelItem(0));
            dialog->RestoreButton()->click();
        }
    });
    Window().RunRestoreBackup();

    ASSERT_EQ(BoxesAsked(), asked + 1);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().back().message, SaveQuestion(Session().Document().SlotName()));
    EXPECT_EQ(ReadBytes(Savevars()), before) << "nothing restored";
    EXPECT_EQ(Regions().SubItemText(row, 1), QStringLiteral("41"));
    EXPECT_TRUE(SaveEnabled());
}

TEST_F(StaysSo, pendingChangesListsTheOtherPagesLinesInItsSortedFilteredOrder)
{
    ShowPage(Page::Factions);
    // The edits are made in the order 103, 101, 102, which is neither rising nor falling, so a
    // dialog listing them in the order of editing cannot pass.
    for (const int row : { 3, 1, 2 }) {
        ClickRow(Factions(), row);
        FactionBox().setText(QString::number(100 + row));
    }
    FactionSorterOf(Window()).OnHeaderClick(1);
    FactionSorterOf(Window()).OnHeaderClick(1); // by reputation, descending: 103, 102, 101
    ShowPage(Page::Regions);
    std::vector<int> lines;
    OnTheDialog([&] { PartOf<QAction>(Window(), "mnuPendingChanges").trigger(); },
        [&](QDialog& dialog) {
            // The cast relies on this menu entry opening no other kind of dialog.
            for (const PendingEdit& edit : static_cast<PendingChangesDialog&>(dialog).Shown())
                lines.push_back(edit.Value);
        });
    EXPECT_EQ(lines, (std::vector<int> { 103, 102, 101 }));
}

TEST_F(StaysSo, openingAMenuWhileTypingKeepsOneUndoStep)
{
    ChooseRowOfFive(Page::Regions);
    RegionBox().setFocus();
    RegionBox().selectAll();
    QTest::keyClicks(&RegionBox(), QStringLiteral("4"));
    // The menu takes the keyboard for a moment and gives it back.
    QMenu& edition = PartOf<QMenu>(Window(), "mnuEdition");
    // The menu's exec blocks until the menu closes, so the closing has to be queued first.
    QTimer::singleShot(0, [&edition] { edition.close(); });
    edition.exec(Window().mapToGlobal(QPoint(10, 10)));
    // With the popup reason QLineEdit does not select its text, as it would for Tab. The 2
    // therefore follows the 4 and makes 42 instead of replacing it.
    RegionBox().setFocus(Qt::PopupFocusReason);
    QTest::keyClicks(&RegionBox(), QStringLiteral("2"));
    EXPECT_EQ(Session().Document().Value(Area::Regions, Regions().SourceRow(Regions().SelectedRow())), 42);
    // The 4 and the 42 are one step, so the single undo below leads straight back to 5 and an
    // unmodified session.
    EXPECT_EQ(Session().UndoStack()->count(), 1);
    Session().Undo();
    EXPECT_FALSE(Session().IsModified());
}

TEST_F(StaysSo, anEditOfSeveralRowsMarksTheCaptionAndEnablesSave)
{
    ShowPage(Page::Factions);
    ClickRow(Factions(), 1);
    QTest::mouseClick(Factions().viewport(), Qt::LeftButton, Qt::ShiftModifier, Factions().RowRect(3).center());
    ASSERT_EQ(Factions().SelectedRows().size(), 3);
    ASSERT_FALSE(SaveEnabled());
    FactionBox().setFocus();
    QTest::keyClicks(&FactionBox(), QStringLiteral("7"));
    EXPECT_TRUE(SaveEnabled());
    EXPECT_TRUE(Window().isWindowModified());
    // The window handle has the title as given to the platform, where Qt has already turned the
    // [*] placeholder into a star. The widget's own title would still hold the placeholder.
    EXPECT_TRUE(Window().windowHandle()->title().contains(QStringLiteral("*")))
        << Window().windowHandle()->title().toStdString();
    for (const int row : { 1, 2, 3 })
        EXPECT_EQ(Factions().SubItemText(row, 1), QStringLiteral("7")) << row;
}

} // namespace
