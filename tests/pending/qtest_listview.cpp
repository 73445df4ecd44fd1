// Our list view keeps the promises the editor relies on: cells change in place, rows never move
// but for a sort, sorting compares texts the same on every machine, and the record link and the
// tags stay apart.
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvar {
namespace {

// Fills a ListView with four rows in no sorted order and checks what callers see after edits,
// sorts, selections and clicks. Rows are numbered from 1 and columns from 0, while the record
// index given to each row is its 0-based place of insertion, so it still names the row after a
// sort has moved it. Most tests read the order back through Names; those about clicks and keys
// show the list first and count its signals.
class ListViewTest : public testing::Test {
protected:
    ListViewTest()
    {
        list.SetColumns({ { "Name", ColumnAlign::Left, 1500 }, { "Value", ColumnAlign::Center, 900 } });
        for (const auto& [name, value] : std::vector<std::pair<QString, QString>> {
                 { "beta", "2" }, { "Alpha", "10" }, { "alpha", "1" }, { "Gamma", "3" } }) {
            const int row = list.AddRow(name);
            list.AppendSubItem(row, value);
            list.SetRecordIndex(row, row - 1);
        }
    }

    QStringList Names() const
    {
        QStringList names;
        for (int row = 1; row <= list.RowCount(); ++row)
            names << list.RowText(row);
        return names;
    }

    ListView list;
};

TEST_F(ListViewTest, columnsHaveTheirCaptionAlignmentAndWidthInPixels)
{
    EXPECT_EQ(list.ColumnCaption(0), "Name");
    // The widths given to SetColumns come out at 15 units to the pixel: 1500 / 15 = 100 and 900 /
    // 15 = 60.
    EXPECT_EQ(list.columnWidth(0), 100);
    EXPECT_EQ(list.columnWidth(1), 60);
    // Tests the one flag, since the alignment may carry a vertical part as well.
    EXPECT_TRUE(list.RowItem(1)->textAlignment(1) & Qt::AlignHCenter);
}

TEST_F(ListViewTest, rowsAreAppendedInOrderWithTheirSubItems)
{
    EXPECT_EQ(Names(), (QStringList { "beta", "Alpha", "alpha", "Gamma" }));
    EXPECT_EQ(list.SubItemCount(1), 1);
    list.AppendSubItem(1, "");
    EXPECT_EQ(list.SubItemCount(1), 2); // an empty text is still a sub-item
    EXPECT_EQ(list.CellText(9, 0), "");  // past the end: nothing, no crash
}

TEST_F(ListViewTest, sortingCompareTextsIgnoringCaseThenByCode)
{
    list.SetSortKey(0);
    list.SetSortOrder(Qt::AscendingOrder);
    list.SetSorted(true);
    // Alpha and alpha are equal when case is ignored, so the character code decides: A is 65, a is
    // 97.
    EXPECT_EQ(Names(), (QStringList { "Alpha", "alpha", "beta", "Gamma" }));
    list.SetSortOrder(Qt::DescendingOrder);
    list.SetSorted(true);
    // The exact reverse, the Alpha pair included.
    EXPECT_EQ(Names(), (QStringList { "Gamma", "beta", "alpha", "Alpha" }));
}

TEST_F(ListViewTest, sortingTwiceTheSameWayKeepsTheOrder)
{
    list.SetSortKey(1);
    // No order was set, so the result also shows that a new list sorts ascending.
    list.SetSorted(true);
    const QStringList once = Names();
    list.SetSorted(true);
    EXPECT_EQ(Names(), once);
    EXPECT_EQ(once, (QStringList { "alpha", "Alpha", "beta", "Gamma" })); // "1" < "10" < "2" < "3"
}

TEST_F(ListViewTest, equalTextsComeOutInTheOrderTheyWereAdded)
{
    ListView same;
    same.SetColumns({ { "Name", ColumnAlign::Left, 1500 } });
    for (int i = 0; i < 5; ++i)
        same.SetRecordIndex(same.AddRow("x"), i);
    same.SetSortOrder(Qt::AscendingOrder);
    same.SetSorted(true);
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(same.RecordIndex(row), row - 1);
    same.SetSortOrder(Qt::DescendingOrder);
    same.SetSorted(true);
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(same.RecordIndex(row), 5 - row);
}

TEST_F(ListViewTest, aCellEditOnASortedListMovesNoRow)
{
    list.SetSortKey(0);
    list.SetSorted(true);
    const QStringList before = Names();
    // The sort column of the first row gets a text that would belong last, so a list that sorted
    // itself again would show it.
    list.SetCellText(1, 0, "zzz");
    list.SetCellText(2, 1, "-999");
    list.SetCellTag(3, 0, "tag");
    // Lets queued work run, so a sort put off to the event loop would be caught too.
    QCoreApplication::processEvents();
    EXPECT_EQ(Names(), (QStringList { "zzz", before.at(1), before.at(2), before.at(3) }));
}

TEST_F(ListViewTest, theSelectedRowStaysTheSameRowThroughASort)
{
    list.SetSelectedRow(1); // "beta", record 0
    list.SetSortKey(0);
    list.SetSorted(true);
    // The sort moves beta from row 1 to row 3, so the selected number changes with it; the row is
    // known by its text and record, not by its number.
    EXPECT_EQ(list.RowText(list.SelectedRow()), "beta");
    EXPECT_EQ(list.RecordIndex(list.SelectedRow()), 0);
}

TEST_F(ListViewTest, tagsAndTheRecordLinkAreSeparate)
{
    // The zero character in the middle shows that a tag is kept whole and not cut at the first
    // null.
    list.SetCellTag(2, 0, QStringLiteral("x") + QChar(0) + "y");
    list.SetCellTag(2, 1, "sub");
    EXPECT_EQ(list.CellTag(2, 0), QStringLiteral("x") + QChar(0) + "y");
    EXPECT_EQ(list.CellTag(2, 1), "sub");
    EXPECT_EQ(list.CellTag(1, 0), "");
    EXPECT_EQ(list.RecordIndex(2), 1);
    list.SetCellTag(2, 0, "");
    // Emptying the tag of column 0 must not touch the link kept for the same row.
    EXPECT_EQ(list.RecordIndex(2), 1);
}

TEST_F(ListViewTest, settingTheSelectionInCodeDoesNotRaiseTheRowChoice)
{
    QSignalSpy chosen(&list, &ListView::RowChosen);
    list.SetSelectedRow(3);
    EXPECT_EQ(list.SelectedRow(), 3);
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(ListViewTest, aClickOrAKeyboardMoveRaisesTheRowChoice)
{
    list.resize(300, 200);
    list.show();
    // Item rectangles and input need a window that is really on screen, so the test stops here if
    // it never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy chosen(&list, &ListView::RowChosen);
    // The click goes to the viewport, because visualItemRect gives viewport coordinates; the keys
    // below go to the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.RowItem(2)).center());
    EXPECT_EQ(list.SelectedRow(), 2);
    EXPECT_EQ(chosen.count(), 1);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.SelectedRow(), 3);
    EXPECT_EQ(chosen.count(), 2);
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.SelectedRow(), 1);
    EXPECT_EQ(chosen.count(), 3);
    QTest::keyClick(&list, Qt::Key_Home); // no move, no choice
    EXPECT_EQ(chosen.count(), 3);
}

TEST_F(ListViewTest, aHeaderClickCarriesTheOneBasedColumn)
{
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicked(&list, &ListView::ColumnClicked);
    QHeaderView* header = list.header();
    // Aims five pixels inside the second column, section 1 for the header, which the signal
    // reports as 2.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(Names(), (QStringList { "beta", "Alpha", "alpha", "Gamma" })); // the list itself does not sort
}

TEST_F(ListViewTest, smallIconsByIndexFromTheAttachedList)
{
    list.SetSmallIcons(&ReputationIcons());
    list.SetSmallIcon(1, 2);
    // The attached list has three icons numbered from 1, so 9 names none and the row is left
    // without an icon.
    list.SetSmallIcon(2, 9);
    EXPECT_EQ(list.SmallIcon(1), 2);
    EXPECT_FALSE(list.RowItem(1)->icon(0).isNull());
    EXPECT_TRUE(list.RowItem(2)->icon(0).isNull());
    EXPECT_EQ(ReputationIcons().Count(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(ReputationIcons().Icon(i).pixmap(16, 16).size(), QSize(16, 16));
}

TEST_F(ListViewTest, removingAllRowsLeavesNoSelection)
{
    list.SetSelectedRow(2);
    list.RemoveAllRows();
    EXPECT_EQ(list.RowCount(), 0);
    // Rows start at 1, which leaves 0 free to mean that nothing is selected.
    EXPECT_EQ(list.SelectedRow(), 0);
    list.SetSorted(true); // an empty list sorts without complaint
    EXPECT_EQ(list.RowCount(), 0);
}

} // namespace
} // namespace kelvar
