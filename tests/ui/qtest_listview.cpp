// Our list view over a loaded slot keeps the promises the pages rely on: rows by position from
// 0 in the order shown, a selection set in code that raises no row choice and stays on
// its row through a sort, rows scrolled into view, exactly one row choice per move of the user,
// and header clicks that sort once, each column in its own alternating direction, with the
// header's indicator showing it and every cell showing its own text afterwards.
#include "GameFolderMaker.h"
#include "core/ClassicSlot.h"
#include "core/NameTables.h"
#include "core/Standing.h"
#include "support/TempDir.h"
#include "ui/ColumnSorter.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace kelvar {
namespace {

namespace gm = gamemaker;
using L = gm::Landmarks;

constexpr int kRegionName = 0;
constexpr int kRegionReputation = 1;
constexpr int kFactionReputation = 1;

// What a row shows, cell by cell, with its icon: to compare a list before and after a sort.
struct RowLook {
    QStringList texts;
    int icon = 0;
    bool operator==(const RowLook&) const = default;
};

// Keyed by the document row, which identifies a row whatever the order.
std::map<int, RowLook> LookOf(const ListView& list)
{
    std::map<int, RowLook> look;
    for (int row = 0; row < list.RowCount(); ++row) {
        RowLook r;
        for (int cell = 0; cell < list.model()->columnCount(); ++cell)
            r.texts << list.CellText(row, cell);
        r.icon = list.SmallIcon(row);
        look.emplace(list.SourceRow(row), r);
    }
    return look;
}

QStringList Cells(const ListView& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.RowCount(); ++row)
        texts << list.CellText(row, column);
    return texts;
}

::testing::AssertionResult NumbersInOrder(const ListView& list, int column, bool ascending)
{
    const QStringList texts = Cells(list, column);
    for (qsizetype i = 1; i < texts.size(); ++i) {
        const int before = texts.at(i - 1).toInt();
        const int after = texts.at(i).toInt();
        if (ascending ? before > after : before < after)
            return ::testing::AssertionFailure() << "rows " << i - 1 << " and " << i << ": " << before << ", " << after;
    }
    return ::testing::AssertionSuccess();
}

// A real click on the column's header section.
void ClickHeader(ListView& list, int column)
{
    QHeaderView* header = list.header();
    const QPoint centre(
        header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

void ClickRow(ListView& list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    list.ScrollRowIntoView(row);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, list.RowRect(row).center());
}

class Lists : public testing::Test {
protected:
    Lists()
    {
        gm::MakeGameFolder(dir.path());
        Load(0);
        regionTable.SetIcons(ReputationIcons().Icons());
        factionTable.SetIcons(ReputationIcons().Icons());
        regions.SetTable(&regionTable);
        factions.SetTable(&factionTable);
        regions.SetColumnWidths({ 2600, 1200, 1600 });
        factions.SetColumnWidths({ 1500, 900, 650, 1440, 1440, 1440, 1440, 1440, 1440, 650, 500 });
        regionSorter = ColumnSorter::ForRegions(regions);
        factionSorter = ColumnSorter::ForFactions(factions);
        for (ListView* list : { &regions, &factions }) {
            list->resize(900, 300);
            list->show();
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&regions));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&factions));
    }

    void Load(int slot)
    {
        SlotDocument loaded;
        LoadClassicSlot(loaded, gm::SavevarsPath(dir.path(), slot), StandardNameTables(), dir.path().string(), slot);
        doc.Assign(std::move(loaded));
    }

    test::TempDir dir;
    SlotDocument doc;
    SlotTableModel regionTable { doc, Area::Regions };
    SlotTableModel factionTable { doc, Area::Factions };
    ListView regions;
    ListView factions;
    ColumnSorter* regionSorter = nullptr;
    ColumnSorter* factionSorter = nullptr;
};

TEST_F(Lists, rowsAreAddressedFromZeroInTheOrderShown)
{
    ASSERT_EQ(factions.RowCount(), 366);
    EXPECT_EQ(factions.ColumnCaption(0), "Faction");
    EXPECT_EQ(factions.ColumnCaption(10), "Id");
    // The designed widths in pixels where the caption and the texts fit them; the names and
    // "Reputation" at 900 twips beside the sort arrow need more (qtest_text_fit.cpp).
    EXPECT_GT(factions.columnWidth(0), 100); // 1500 twips
    EXPECT_EQ(factions.columnWidth(3), 96);  // 1440 twips
    EXPECT_GT(factions.columnWidth(1), 60);
    for (int row = 0; row < 366; ++row) {
        ASSERT_EQ(factions.SourceRow(row), row);
        ASSERT_EQ(factions.RowOfSource(row), row);
        ASSERT_EQ(factions.RowText(row), QString::fromStdString(doc.FactionText(row, 0)));
        ASSERT_EQ(factions.SubItemText(row, 1), QString::fromStdString(doc.FactionText(row, 1)));
        ASSERT_EQ(factions.SmallIcon(row), IconIndex(doc.Value(Area::Factions, row)));
    }
    // Past either end there is no row: nothing to show, no crash.
    for (const int row : { -1, -2, 366 }) {
        EXPECT_EQ(factions.CellText(row, 0), "");
        EXPECT_EQ(factions.SmallIcon(row), 0);
        EXPECT_EQ(factions.SourceRow(row), -1);
        EXPECT_EQ(factions.RowRect(row), QRect());
    }
    EXPECT_EQ(factions.RowOfSource(366), -1);
    EXPECT_EQ(factions.RowOfSource(-1), -1);

    ClickHeader(factions, kFactionReputation);
    EXPECT_EQ(factions.SourceRow(0), L::kReputationMin);
    EXPECT_EQ(factions.SubItemText(0, 1), "-32768");
    EXPECT_EQ(factions.RowOfSource(L::kReputationMax), 365);
    for (int row = 0; row < 366; ++row)
        ASSERT_EQ(factions.RowOfSource(factions.SourceRow(row)), row);
}

TEST_F(Lists, aSelectionSetInCode_raisesNoRowChoice_andStaysOnItsRowThroughASort)
{
    QSignalSpy chosen(&factions, &ListView::RowChosen);
    factions.SetSelectedRow(L::kReputationMax);
    EXPECT_EQ(factions.SelectedRow(), L::kReputationMax);
    for (const int column : { kFactionReputation, 0, kFactionReputation }) {
        ClickHeader(factions, column);
        ASSERT_NE(factions.SelectedRow(), -1);
        EXPECT_EQ(factions.SourceRow(factions.SelectedRow()), L::kReputationMax);
    }
    EXPECT_EQ(factions.SelectedRow(), 0); // descending: the largest value at the top
    EXPECT_EQ(chosen.count(), 0);

    factions.SetSelectedRow(-1); // no such row: the selection stays
    EXPECT_EQ(factions.SelectedRow(), 0);
    doc.Clear();
    EXPECT_EQ(factions.RowCount(), 0);
    EXPECT_EQ(factions.SelectedRow(), -1);
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(Lists, aRowScrolledIntoView_liesInTheViewport)
{
    const QRect viewport = factions.viewport()->rect();
    ASSERT_FALSE(viewport.contains(factions.RowRect(299).center()));
    factions.ScrollRowIntoView(299);
    EXPECT_TRUE(viewport.contains(factions.RowRect(299).center()));
    EXPECT_FALSE(viewport.contains(factions.RowRect(0).center()));
    factions.ScrollRowIntoView(0);
    EXPECT_TRUE(viewport.contains(factions.RowRect(0).center()));

    // The chosen row, wherever a sort took it.
    factions.SetSelectedRow(L::kReputationMax);
    ClickHeader(factions, kFactionReputation);
    const int row = factions.SelectedRow();
    ASSERT_EQ(row, 365);
    factions.ScrollRowIntoView(row);
    EXPECT_TRUE(viewport.contains(factions.RowRect(row).center()));
}

// Every move of the user to a row is one row choice, however the list hears of it; setting the
// selection in code is none, and a key that moves nowhere is none either.
TEST_F(Lists, eachMoveOfTheUser_isOneRowChoice)
{
    factions.setFocus();
    QSignalSpy chosen(&factions, &ListView::RowChosen);
    const auto choices = [&] {
        const int n = static_cast<int>(chosen.count());
        chosen.clear();
        return n;
    };
    ClickRow(factions, 1);
    EXPECT_EQ(factions.SelectedRow(), 1);
    EXPECT_EQ(choices(), 1);
    ClickRow(factions, 4);
    EXPECT_EQ(factions.SelectedRow(), 4);
    EXPECT_EQ(choices(), 1);
    ClickRow(factions, 4); // the row already chosen, chosen again
    EXPECT_EQ(choices(), 1);
    QTest::keyClick(&factions, Qt::Key_Down);
    EXPECT_EQ(factions.SelectedRow(), 5);
    EXPECT_EQ(choices(), 1);
    QTest::keyClick(&factions, Qt::Key_PageDown);
    EXPECT_GT(factions.SelectedRow(), 6);
    EXPECT_EQ(choices(), 1);
    QTest::keyClick(&factions, Qt::Key_Home);
    EXPECT_EQ(factions.SelectedRow(), 0);
    EXPECT_EQ(choices(), 1);
    QTest::keyClick(&factions, Qt::Key_Home);
    QTest::keyClick(&factions, Qt::Key_Up);
    EXPECT_EQ(factions.SelectedRow(), 0);
    EXPECT_EQ(choices(), 0);
    factions.SetSelectedRow(29);
    EXPECT_EQ(choices(), 0);
    QTest::keyClick(&factions, Qt::Key_Down);
    EXPECT_EQ(factions.SelectedRow(), 30);
    EXPECT_EQ(choices(), 1);
    // A sort moves the row, not the user.
    ClickHeader(factions, kFactionReputation);
    EXPECT_EQ(choices(), 0);
}

// A header click carries its column and sorts the list once; the header's indicator
// shows the column and direction of the last sort, and a fresh load shows the file's order
// without one.
TEST_F(Lists, aHeaderClick_sortsOnce_andTheIndicatorShowsIt)
{
    QSignalSpy clicked(&factions, &ListView::ColumnClicked);
    QSignalSpy layouts(factions.model(), &QAbstractItemModel::layoutChanged);
    QHeaderView* header = factions.header();
    EXPECT_FALSE(header->isSortIndicatorShown());

    const struct {
        int column;
        Qt::SortOrder order;
    } clicks[] = { { 1, Qt::AscendingOrder }, { 1, Qt::DescendingOrder }, { 10, Qt::AscendingOrder },
        { 1, Qt::AscendingOrder } };
    int count = 0;
    for (const auto& c : clicks) {
        ClickHeader(factions, c.column);
        ++count;
        ASSERT_EQ(clicked.count(), count);
        EXPECT_EQ(clicked.last().at(0).toInt(), c.column);
        EXPECT_EQ(layouts.count(), count);
        EXPECT_TRUE(factions.Sorted());
        EXPECT_EQ(factions.SortKey(), c.column);
        EXPECT_EQ(factions.SortOrder(), c.order);
        EXPECT_TRUE(header->isSortIndicatorShown());
        EXPECT_EQ(header->sortIndicatorSection(), c.column);
        EXPECT_EQ(header->sortIndicatorOrder(), c.order);
    }

    Load(1);
    EXPECT_FALSE(factions.Sorted());
    EXPECT_FALSE(header->isSortIndicatorShown());
    for (int row = 0; row < 366; ++row)
        ASSERT_EQ(factions.SourceRow(row), row);
}

// Every column of both lists, both ways: each row shows the texts and icon it had, and the
// document is not changed by any of it.
TEST_F(Lists, anySort_leavesEveryRowShowingItsOwnCells)
{
    const auto regionsBefore = LookOf(regions);
    const auto factionsBefore = LookOf(factions);
    for (const auto& [list, sorter] :
        { std::pair { &regions, regionSorter }, std::pair { &factions, factionSorter } }) {
        for (int column = 0; column < sorter->Kinds().size(); ++column) {
            for (int click = 0; click < 2; ++click) {
                ClickHeader(*list, column);
                SCOPED_TRACE(list->ColumnCaption(column).toStdString() + (click ? " descending" : " ascending"));
                ASSERT_EQ(LookOf(regions), regionsBefore);
                ASSERT_EQ(LookOf(factions), factionsBefore);
            }
        }
    }
    EXPECT_FALSE(doc.IsPending());
}

TEST_F(Lists, eachColumnKeepsItsOwnDirection)
{
    for (const bool ascending : { true, false, true }) {
        ClickHeader(regions, kRegionReputation);
        EXPECT_EQ(regionSorter->SortAscending().at(kRegionReputation), ascending);
        EXPECT_TRUE(NumbersInOrder(regions, kRegionReputation, ascending));
        EXPECT_EQ(regions.SubItemText(ascending ? 0 : 61, 1), "-32768");
        EXPECT_EQ(regions.SubItemText(ascending ? 61 : 0, 1), "32767");
    }
    ClickHeader(regions, kRegionName);
    EXPECT_EQ(regions.SortOrder(), Qt::AscendingOrder);
    // "Reputation" was clicked three times: its fourth click is descending.
    ClickHeader(regions, kRegionReputation);
    EXPECT_TRUE(NumbersInOrder(regions, kRegionReputation, false));
    EXPECT_EQ(regionSorter->SortAscending(), (QList<bool> { true, false, false, false }));
}

// Loading another slot shows it in file order; the directions stay, so the next click on a
// column goes on from that column's last one.
TEST_F(Lists, aNewLoad_keepsTheDirections)
{
    ClickHeader(factions, kFactionReputation);
    ClickHeader(regions, kRegionReputation);
    Load(1);
    EXPECT_EQ(regions.SubItemText(0, 1), "1001");
    EXPECT_FALSE(regions.Sorted());
    EXPECT_TRUE(factionSorter->SortAscending().at(kFactionReputation));
    ClickHeader(factions, kFactionReputation);
    EXPECT_TRUE(NumbersInOrder(factions, kFactionReputation, false));
    ClickHeader(regions, kRegionReputation);
    EXPECT_TRUE(NumbersInOrder(regions, kRegionReputation, false));
}

// A sort lays the rows out at once. When the rows themselves changed just before it (a filter
// typed, a load) and nothing was laid out yet, the scroll range still comes to fit the rows the
// list has now.
TEST_F(Lists, aSortRightAfterTheRowsChanged_scrollsOverTheRowsTheListHasNow)
{
    QApplication::processEvents();
    const int full = factions.verticalScrollBar()->maximum();
    ASSERT_GT(full, 0);
    factions.Proxy()->SetFilterText(QStringLiteral("no faction has this name"));
    factionSorter->OnHeaderClick(kFactionReputation);
    EXPECT_EQ(factions.verticalScrollBar()->maximum(), 0);
    factions.Proxy()->SetFilterText(QString());
    factionSorter->OnHeaderClick(kFactionReputation);
    EXPECT_EQ(factions.verticalScrollBar()->maximum(), full);
    QApplication::processEvents();
    EXPECT_EQ(factions.verticalScrollBar()->maximum(), full);
    EXPECT_TRUE(NumbersInOrder(factions, kFactionReputation, false));
}

TEST_F(Lists, aValueChangedOnASortedList_movesNoRow)
{
    ClickHeader(factions, kFactionReputation);
    std::vector<int> order;
    for (int row = 0; row < 366; ++row)
        order.push_back(factions.SourceRow(row));
    ASSERT_TRUE(doc.SetValue(Area::Factions, factions.SourceRow(0), 32767));
    ASSERT_TRUE(doc.SetValue(Area::Factions, factions.SourceRow(365), -32768));
    QCoreApplication::processEvents();
    for (int row = 0; row < 366; ++row)
        ASSERT_EQ(factions.SourceRow(row), order[static_cast<std::size_t>(row)]);
    EXPECT_EQ(factions.SubItemText(0, 1), "32767");
    EXPECT_EQ(factions.SmallIcon(0), 2);
    EXPECT_EQ(factions.SubItemText(365, 1), "-32768");
}

// The list shows the busy pointer and does not paint its rows while it sorts; afterwards it paints again
// and shows the pointer it had, which for a list without one of its own is its parent's.
TEST_F(Lists, sorting_showsTheBusyPointerAndFreezesPainting_thenGivesThemBack)
{
    QWidget window;
    window.setCursor(Qt::CrossCursor);
    ListView list(&window);
    SlotTableModel table(doc, Area::Factions);
    list.SetTable(&table);
    ColumnSorter* sorter = ColumnSorter::ForFactions(list);
    std::optional<Qt::CursorShape> shapeDuringSort;
    std::optional<bool> paintingDuringSort;
    QObject::connect(list.model(), &QAbstractItemModel::layoutChanged, &list, [&] {
        shapeDuringSort = list.cursor().shape();
        paintingDuringSort = list.viewport()->updatesEnabled();
    });
    sorter->OnHeaderClick(kFactionReputation);
    EXPECT_EQ(shapeDuringSort, Qt::WaitCursor);
    EXPECT_EQ(paintingDuringSort, false);
    EXPECT_TRUE(list.updatesEnabled());
    EXPECT_TRUE(list.viewport()->updatesEnabled());
    EXPECT_FALSE(list.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(list.cursor().shape(), Qt::CrossCursor);
}

TEST(EmptyList, aHeaderClick_flipsTheFlagAndSorts)
{
    SlotDocument doc;
    SlotTableModel table(doc, Area::Factions);
    ListView list;
    list.SetTable(&table);
    ColumnSorter* sorter = ColumnSorter::ForFactions(list);
    sorter->OnHeaderClick(kFactionReputation);
    EXPECT_TRUE(sorter->SortAscending().at(kFactionReputation));
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(list.SortKey(), kFactionReputation);
    EXPECT_EQ(list.SortOrder(), Qt::AscendingOrder);
    sorter->OnHeaderClick(kFactionReputation);
    EXPECT_EQ(list.SortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.SelectedRow(), -1);
    for (const int column : { -1, 11, -3 }) // no such column: nothing changes
        sorter->OnHeaderClick(column);
    EXPECT_EQ(list.SortKey(), kFactionReputation);
    EXPECT_EQ(sorter->SortAscending().count(true), 0);
}

} // namespace
} // namespace kelvar
