// Header clicks on the two lists loaded from a synthetic game folder: the order each click
// gives, every cell and tag given back afterwards, a save unchanged by sorting, and the list's
// pointer and painting restored.
#include "GameFolderMaker.h"
#include "core/NameTables.h"
#include "core/NumberText.h"
#include "ui/ReputationSaver.h"
#include "ui/TableLoaders.h"
#include "support/TempDir.h"
#include "ui/ColumnSorter.h"
#include "ui/ListView.h"
#include "ui/SortListView.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include <filesystem>
#include <map>
#include <optional>

namespace kelvar {
namespace {

namespace gm = gamemaker;
namespace fs = std::filesystem;

// Column numbers count from 1, as header clicks and SortListView take them, while cells and sort
// keys count from 0. Column 10 of the factions is cell 9, the ruler.
constexpr int kRegionReputation = 2;
constexpr int kRegionName = 1;
constexpr int kRegionStatus = 3;
constexpr int kFactionName = 1;
constexpr int kFactionReputation = 2;
constexpr int kFactionRuler = 10;

// What a row shows and carries, cell by cell, to compare a list before and after a sort.
struct RowState {
    // One entry for each column, with the row's own text or tag at index 0. The defaulted
    // comparison covers both lists and the icon, so a single lost tag makes two states differ.
    QStringList texts;
    QStringList tags;
    int icon = 0;
    bool operator==(const RowState&) const = default;
};

using Snapshot = std::map<QString, RowState>;

// Rows keyed by what identifies them whatever the order: the record for a faction row, the
// unique name for a region row.
Snapshot TakeSnapshot(const ListView& list)
{
    Snapshot snapshot;
    for (int row = 1; row <= list.RowCount(); ++row) {
        RowState state;
        for (int cell = 0; cell < list.columnCount(); ++cell) {
            state.texts << list.CellText(row, cell);
            state.tags << list.CellTag(row, cell);
        }
        state.icon = list.SmallIcon(row);
        // Faction names can repeat, so a faction row is known by its record index. Region rows
        // carry none and fall back on their name.
        const auto record = list.RecordIndex(row);
        const QString id = record ? QString::number(*record) : list.RowText(row);
        // emplace refuses a key that is already there. Without this check, two rows with the same
        // key would leave one of them out of the comparison unnoticed.
        EXPECT_TRUE(snapshot.emplace(id, state).second) << id.toStdString();
    }
    return snapshot;
}

QStringList Column(const ListView& list, int column)
{
    QStringList texts;
    for (int row = 1; row <= list.RowCount(); ++row)
        texts << list.CellText(row, column - 1);
    return texts;
}

// The text has to be a number, as value() has nothing to return otherwise. Columns with empty
// cells need those taken out first, as the ruler test does.
double Value(const QString& text) { return NumberValue(text.toStdString()).value(); }

// true when the column's numbers run in the given direction from top to bottom.
::testing::AssertionResult NumbersInOrder(const ListView& list, int column, bool ascending)
{
    const QStringList texts = Column(list, column);
    // Comparing neighbours is enough to prove the whole order. Equal neighbours pass in both
    // directions, and a list of one row or none passes at once. The text at i - 1 belongs to row
    // i, hence the numbers in the message.
    for (int i = 1; i < texts.size(); ++i) {
        const double before = Value(texts.at(i - 1));
        const double after = Value(texts.at(i));
        if (ascending ? before > after : before < after)
            return ::testing::AssertionFailure() << "rows " << i << " and " << i + 1 << ": "
                                                 << texts.at(i - 1).toStdString() << ", " << texts.at(i).toStdString();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TextsInOrder(const ListView& list, int column, bool ascending)
{
    const QStringList texts = Column(list, column);
    for (int i = 1; i < texts.size(); ++i) {
        // Uses the list's own comparison instead of QString's, so the check follows the same rules
        // for letters as the list does.
        const int c = ListView::CompareTexts(texts.at(i - 1), texts.at(i));
        if (ascending ? c > 0 : c < 0)
            return ::testing::AssertionFailure() << "rows " << i << " and " << i + 1 << ": "
                                                 << texts.at(i - 1).toStdString() << ", " << texts.at(i).toStdString();
    }
    return ::testing::AssertionSuccess();
}

// A real click on the column's header section.
void ClickHeader(ListView& list, int column)
{
    QHeaderView* header = list.header();
    const int logical = column - 1;
    // The viewport position takes horizontal scrolling into account, and the middle of the section
    // stays clear of its edges, where a press would start a resize. The click goes to the header's
    // viewport because that is the widget that receives the mouse.
    const QPoint centre(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

// Both lists are shown as real windows with a sorter attached, so a test can click a header and
// follow the whole way from the mouse to the reordered rows.
class SortedLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        gm::MakeGameFolder(m_folder.path());
        m_regions.setObjectName(QStringLiteral("lvwRegions"));
        m_factions.setObjectName(QStringLiteral("lvwFactions"));
        m_regionSorter = ColumnSorter::ForRegions(m_regions);
        m_factionSorter = ColumnSorter::ForFactions(m_factions);
        LoadSlot(0);
        for (ListView* list : { &m_regions, &m_factions }) {
            // Wide enough to bring the header sections into view: a click can only land on a
            // section that has been laid out and shown.
            list->resize(1200, 500);
            list->show();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_factions));
    }

    // Slot 1, for example, is SAVE1/SAVEVARS.DAT in the temporary folder.
    fs::path Savevars(int slot) const { return m_folder.path() / ("SAVE" + std::to_string(slot)) / "SAVEVARS.DAT"; }

    // Can be called again in the middle of a test to change slots. The sorters are left alone, so
    // their direction flags carry over from one slot to the next.
    void LoadSlot(int slot)
    {
        LoadRegions(m_regions, StandardNameTables(), Savevars(slot));
        ASSERT_TRUE(LoadFactions(m_factions, StandardNameTables(), Savevars(slot)));
        ASSERT_EQ(m_regions.RowCount(), gm::kRegionCount);
        // The names are collected straight after the load, while the rows are in file order. Saves
        // after a sort need that order, not the one on the screen.
        m_factionNames.clear();
        for (int row = 1; row <= m_factions.RowCount(); ++row)
            m_factionNames << m_factions.RowText(row);
    }

    // Finds where a record stands after a sort. Rows count from 1, so 0 is free to mean that no
    // row carries it.
    int RowOfRecord(int record) const
    {
        for (int row = 1; row <= m_factions.RowCount(); ++row)
            if (m_factions.RecordIndex(row) == record)
                return row;
        return 0;
    }

    test::TempDir m_folder;
    ListView m_regions;
    ListView m_factions;
    ColumnSorter* m_regionSorter = nullptr;
    ColumnSorter* m_factionSorter = nullptr;
    QStringList m_factionNames;
};

TEST_F(SortedLists, regionReputation_clickedThrice_ascendingDescendingAscending)
{
    for (const bool ascending : { true, false, true }) {
        ClickHeader(m_regions, kRegionReputation);
        // The flag tells the direction of the click just handled, not of the next one: it is true
        // after the first click, false after the second.
        EXPECT_EQ(m_regionSorter->SortAscending().at(kRegionReputation - 1), ascending);
        EXPECT_TRUE(NumbersInOrder(m_regions, kRegionReputation, ascending));
        // Ascending puts the smallest value in row 1 and the largest in row 62; descending swaps
        // the two.
        const int minRow = ascending ? 1 : gm::kRegionCount;
        const int maxRow = ascending ? gm::kRegionCount : 1;
        EXPECT_EQ(m_regions.CellText(minRow, 1), QStringLiteral("-32768"));
        EXPECT_EQ(m_regions.CellText(maxRow, 1), QStringLiteral("32767"));
    }
}

TEST_F(SortedLists, reputationThenRegionThenReputation_thirdClickIsDescending)
{
    ClickHeader(m_regions, kRegionReputation);
    // The click on another column in between must not reset the reputation flag. That column keeps
    // its own count, so its second click sorts downwards.
    ClickHeader(m_regions, kRegionName);
    EXPECT_TRUE(TextsInOrder(m_regions, kRegionName, true));
    ClickHeader(m_regions, kRegionReputation);
    EXPECT_TRUE(NumbersInOrder(m_regions, kRegionReputation, false));
    // One flag for each column: the name was clicked once and is true, the reputation twice and is
    // back to false, the status never and is still false.
    EXPECT_EQ(m_regionSorter->SortAscending(), (QList<bool> { true, false, false }));
}

TEST_F(SortedLists, status_sortsByTheWordNotTheRank)
{
    ClickHeader(m_regions, kRegionStatus);
    EXPECT_TRUE(TextsInOrder(m_regions, kRegionStatus, true));
    const QStringList words = Column(m_regions, kRegionStatus);
    const auto first = [&words](const char* word) { return words.indexOf(QString::fromLatin1(word)); };
    // indexOf gives -1 for a word that is absent, which would make a comparison of positions pass
    // for the wrong reason. If common citizen were absent, the first comparison below would fail
    // by itself.
    ASSERT_GE(first("admired"), 0);
    ASSERT_GE(first("criminal"), 0);
    EXPECT_LT(first("admired"), first("common citizen"));
    EXPECT_LT(first("common citizen"), first("criminal"));
    EXPECT_EQ(words.first(), QStringLiteral("admired"));
}

TEST_F(SortedLists, emptyRulerCells_firstAscendingLastDescending)
{
    const Snapshot before = TakeSnapshot(m_factions);
    const qsizetype empty = Column(m_factions, kFactionRuler).count(QString());
    // Both kinds of cell have to be present, or one half of the test would check nothing.
    ASSERT_GT(empty, 0);
    ASSERT_LT(empty, gm::kFactionCount);
    for (const bool ascending : { true, false }) {
        ClickHeader(m_factions, kFactionRuler);
        const QStringList rulers = Column(m_factions, kFactionRuler);
        // With 5 empty cells among 366, ascending puts them at 0 to 4 and the numbers from 5 on;
        // descending puts the numbers at 0 to 360 and the empty cells at 361 to 365.
        const qsizetype emptyFrom = ascending ? 0 : rulers.size() - empty;
        const qsizetype numbersFrom = ascending ? empty : 0;
        for (qsizetype i = 0; i < empty; ++i)
            EXPECT_EQ(rulers.at(emptyFrom + i), QString()) << i;
        // Only the part that should be numbers. The count below confirms that no empty cell is
        // left in it, which Value relies on.
        const QStringList numbers = rulers.mid(numbersFrom, rulers.size() - empty);
        EXPECT_EQ(numbers.count(QString()), 0);
        for (qsizetype i = 1; i < numbers.size(); ++i)
            EXPECT_TRUE(ascending ? Value(numbers.at(i - 1)) <= Value(numbers.at(i)) : Value(numbers.at(i - 1)) >= Value(numbers.at(i)));
        EXPECT_EQ(TakeSnapshot(m_factions), before);
    }
}

// Every column of both lists, both directions, with tags of the sort column already in use
// (one holding a NUL of its own): each row comes back with every text, tag and icon it had.
TEST_F(SortedLists, anySort_givesEveryCellItsTextAndTagBack_andSavesTheSameBytes)
{
    // Rows 1, 8, 15 and so on get tags. The step of 7 alternates odd and even rows, so both kinds
    // of tag occur: row 1 has its own text in each cell, row 8 has an a and a b with a NUL between
    // them.
    for (ListView* list : { &m_regions, &m_factions })
        for (int row = 1; row <= list->RowCount(); row += 7)
            for (int cell = 0; cell < list->columnCount(); ++cell)
                list->SetCellTag(row, cell, row % 2 ? QStringLiteral("tag %1.%2").arg(row).arg(cell) : QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    // Taken after the tags are set, so the snapshots include them.
    const Snapshot regionsBefore = TakeSnapshot(m_regions);
    const Snapshot factionsBefore = TakeSnapshot(m_factions);
    const auto original = test::ReadBytes(Savevars(0));
    const fs::path copy = m_folder.path() / "copy.dat";

    for (const auto& [list, sorter] : { std::pair { &m_regions, m_regionSorter }, std::pair { &m_factions, m_factionSorter } }) {
        for (int column = 1; column <= sorter->Kinds().size(); ++column) {
            // Two clicks give each direction once and bring the column's flag back to where it
            // started.
            for (int click = 0; click < 2; ++click) {
                ClickHeader(*list, column);
                SCOPED_TRACE(list->ColumnCaption(column - 1).toStdString() + (click ? " descending" : " ascending"));
                // Both lists are compared after each click, so a sort that touched the other list
                // would show as well.
                ASSERT_EQ(TakeSnapshot(m_regions), regionsBefore);
                ASSERT_EQ(TakeSnapshot(m_factions), factionsBefore);
                // A fresh copy before each save keeps the rounds apart, and the slot's own file
                // stays unchanged as the reference.
                fs::copy_file(Savevars(0), copy, fs::copy_options::overwrite_existing);
                // The names are those from the load. Taking them from the sorted rows would no
                // longer match the order of the records.
                ASSERT_TRUE(SaveReputation(m_regions, m_factions, StandardNameTables(), m_factionNames, copy).Saved);
                ASSERT_EQ(test::ReadBytes(copy), original);
            }
        }
    }
}

TEST_F(SortedLists, textColumn_usesTheListsComparison)
{
    ClickHeader(m_factions, kFactionName);
    EXPECT_TRUE(TextsInOrder(m_factions, kFactionName, true));
    ClickHeader(m_factions, kFactionName);
    EXPECT_TRUE(TextsInOrder(m_factions, kFactionName, false));
}

TEST_F(SortedLists, sort_keepsTheSelectedRow_andLaterEditsMoveNoRow)
{
    const int record = gm::Landmarks::kReputationMax;
    // Selects the record by its present row; the sort has to carry the selection along with the
    // row instead of leaving it at the old position.
    m_factions.SetSelectedRow(RowOfRecord(record));
    ClickHeader(m_factions, kFactionReputation);
    ASSERT_NE(m_factions.SelectedRow(), 0);
    EXPECT_EQ(m_factions.RecordIndex(m_factions.SelectedRow()), record);
    // Other records may hold 32767 too, so the selected row need not be the very last. Everything
    // from it down to the end must have the same value, though.
    for (int row = m_factions.SelectedRow(); row <= m_factions.RowCount(); ++row)
        EXPECT_EQ(m_factions.CellText(row, kFactionReputation - 1), QStringLiteral("32767")); // the largest value goes last

    QStringList order;
    for (int row = 1; row <= m_factions.RowCount(); ++row)
        order << QString::number(*m_factions.RecordIndex(row));
    // Changes the largest value to the smallest. If the list went on sorting after the click, this
    // row would jump to the top; the remembered order shows that no row moves.
    m_factions.SetCellText(m_factions.SelectedRow(), kFactionReputation - 1, QStringLiteral("-32768"));
    for (int row = 1; row <= m_factions.RowCount(); ++row)
        EXPECT_EQ(QString::number(*m_factions.RecordIndex(row)), order.at(row - 1));
    EXPECT_EQ(m_factions.RecordIndex(m_factions.SelectedRow()), record);
}

TEST_F(SortedLists, anotherSlotLoaded_fileOrderAndFlagsGoOnAlternating)
{
    ClickHeader(m_factions, kFactionReputation);
    ClickHeader(m_regions, kRegionReputation);
    LoadSlot(1);
    // The new rows must be in file order although the list was sorted when the load began.
    for (int row = 1; row <= m_factions.RowCount(); ++row)
        ASSERT_EQ(m_factions.RecordIndex(row), row - 1);
    EXPECT_EQ(m_regions.RowText(1), QString::fromStdString(StandardNameTables().RegionNames[0]));
    EXPECT_EQ(m_regions.CellText(1, 1), QStringLiteral("1001"));
    // Loading resets the order of the rows but not the flag. The next click on this column
    // therefore sorts downwards, even though the rows have just come back unsorted.
    EXPECT_TRUE(m_factionSorter->SortAscending().at(kFactionReputation - 1));

    ClickHeader(m_factions, kFactionReputation);
    EXPECT_TRUE(NumbersInOrder(m_factions, kFactionReputation, false));
    ClickHeader(m_regions, kRegionReputation);
    EXPECT_TRUE(NumbersInOrder(m_regions, kRegionReputation, false));
}

TEST_F(SortedLists, busyPointerAndFrozenPainting_whileSorting_thenGivenBack)
{
    std::optional<Qt::CursorShape> shapeDuringSort;
    std::optional<bool> paintingDuringSort;
    // layoutChanged arrives while the sort is still running, which is the moment to look at the
    // pointer and the painting. If it never came, both optionals would stay empty and the checks
    // below would fail.
    QObject::connect(m_factions.model(), &QAbstractItemModel::layoutChanged, &m_factions, [&] {
        shapeDuringSort = m_factions.cursor().shape();
        paintingDuringSort = m_factions.updatesEnabled();
    });

    // Gives the list a pointer of its own, different from the default, so that putting back just
    // any pointer would be noticed.
    m_factions.setCursor(Qt::PointingHandCursor);
    ClickHeader(m_factions, kFactionReputation);
    EXPECT_EQ(shapeDuringSort, Qt::WaitCursor);
    EXPECT_EQ(paintingDuringSort, false);
    EXPECT_EQ(m_factions.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(m_factions.updatesEnabled());
    // An item view draws its rows in the viewport, so that has to accept updates again as well as
    // the list itself.
    EXPECT_TRUE(m_factions.viewport()->updatesEnabled());
}

// A list with no pointer of its own gets none back, so it goes on showing its parent's.
TEST(SortListView, listWithoutItsOwnPointer_getsNoneBack)
{
    QWidget window;
    // The list sets no pointer and so shows its parent's cross.
    window.setCursor(Qt::CrossCursor);
    ListView list(&window);
    list.SetColumns({ { "Value", ColumnAlign::Left, 1500 } });
    for (const char* value : { "2", "1" })
        list.AddRow(QString::fromLatin1(value));
    std::optional<Qt::CursorShape> shapeDuringSort;
    QObject::connect(list.model(), &QAbstractItemModel::layoutChanged, &list, [&] { shapeDuringSort = list.cursor().shape(); });

    SortListView(list, 1, SortKind::Number, true);
    EXPECT_EQ(shapeDuringSort, Qt::WaitCursor);
    // The shape alone would not tell: setting a cross on the list would look the same. Qt keeps
    // this attribute on as long as a widget has a pointer of its own, and with it the list would
    // stop following its parent.
    EXPECT_FALSE(list.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(list.cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(Column(list, 1), (QStringList { "1", "2" }));
}

TEST(SortListView, emptyList_flagFlipsAndSortingIsSwitchedOn)
{
    ListView list;
    SetupFactionColumns(list);
    ColumnSorter* sorter = ColumnSorter::ForFactions(list);
    sorter->OnHeaderClick(kFactionReputation);
    EXPECT_TRUE(sorter->SortAscending().at(kFactionReputation - 1));
    // Sorting is switched on, and the key and direction are set, even when there are no rows to
    // move.
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(list.SortKey(), kFactionReputation - 1);
    EXPECT_EQ(list.SortOrder(), Qt::AscendingOrder);
    sorter->OnHeaderClick(kFactionReputation);
    EXPECT_EQ(list.SortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_TRUE(list.updatesEnabled());
    // The faction list has 11 columns, so 12 is the first number past the end. The key stays, and
    // no flag flips: the only column clicked is back to false after two clicks, so none is true.
    sorter->OnHeaderClick(12); // no such column: nothing changes
    EXPECT_EQ(list.SortKey(), kFactionReputation - 1);
    EXPECT_EQ(sorter->SortAscending().count(true), 0);
}

TEST(SortListView, columnOutsideTheList_keepsTheSortColumnAndTexts)
{
    ListView list;
    list.SetColumns({ { "Name", ColumnAlign::Left, 1500 }, { "Value", ColumnAlign::Left, 1500 } });
    for (const char* value : { "3", "1", "2" })
        list.AppendSubItem(list.AddRow(QStringLiteral("row")), QString::fromLatin1(value));
    list.SetSortKey(1);
    // With two columns only 1 and 2 are valid; these lie just below, just above and under zero.
    for (const int column : { 0, 3, -1 }) {
        SortListView(list, column, SortKind::Number, true);
        EXPECT_EQ(list.SortKey(), 1);
        // The list is still sorted, by the key it already had: the rows were added as 3, 1, 2 and
        // come out as 1, 2, 3.
        EXPECT_EQ(Column(list, 2), (QStringList { "1", "2", "3" }));
    }
}

// Values by hand, with texts that are no number: those first (in the order they were added),
// then the negatives from the most negative up, then the rest; descending is the exact reverse.
TEST(SortListView, numberColumn_ordersByValue)
{
    // Chosen so that sorting as text would give another order. Spaces around a number do not
    // count, so " 2 " is 2, and 1e1 is 10, which puts it between 2 and 32767.
    const QStringList added = { "-1", "x", "-1.5", "-5", "32767", "-10", "0", "", "-32768", "1.5", " 2 ", "1e1" };
    const QStringList ascending = { "x", "", "-32768", "-10", "-5", "-1.5", "-1", "0", "1.5", " 2 ", "1e1", "32767" };
    ListView list;
    list.SetColumns({ { "Name", ColumnAlign::Left, 1500 }, { "Value", ColumnAlign::Center, 1500 } });
    for (const QString& value : added)
        list.AppendSubItem(list.AddRow(QStringLiteral("row ") + value), value);

    SortListView(list, 2, SortKind::Number, true);
    EXPECT_EQ(Column(list, 2), ascending);
    QStringList descending = ascending;
    // The two texts without a number swap places too: ascending has x before the empty one,
    // descending ends with the empty one and then x.
    std::reverse(descending.begin(), descending.end());
    SortListView(list, 2, SortKind::Number, false);
    EXPECT_EQ(Column(list, 2), descending);
    // Each row's name was made from its value, so this shows that whole rows moved and not just
    // the cells of the sorted column.
    for (int row = 1; row <= list.RowCount(); ++row)
        EXPECT_EQ(list.RowText(row), QStringLiteral("row ") + list.CellText(row, 1));
}

TEST(SortListView, dateColumn_ordersByDateAndTime)
{
    const QStringList added = { "2024-03-09 12:00", "8/3/2024", "no date", "2023-12-31", "09/03/2024 11:59:59", "2024-03-09" };
    // Dates with slashes are read day first, so 8/3/2024 is 8 March and comes before 2024-03-09. A
    // date without a time counts as the start of its day, ahead of 11:59:59 and 12:00 on the same
    // date. The text that is no date goes first.
    const QStringList ascending = { "no date", "2023-12-31", "8/3/2024", "2024-03-09", "09/03/2024 11:59:59", "2024-03-09 12:00" };
    ListView list;
    list.SetColumns({ { "When", ColumnAlign::Left, 1500 } });
    for (const QString& text : added)
        list.AddRow(text);
    SortListView(list, 1, SortKind::Date, true);
    EXPECT_EQ(Column(list, 1), ascending);
    // The cells had no tags before the sort, and none may be left in them afterwards.
    for (int row = 1; row <= list.RowCount(); ++row)
        EXPECT_EQ(list.CellTag(row, 0), QString());
}

} // namespace
} // namespace kelvar
