// The table models over a loaded slot and the sort proxy over them: what each cell shows, the
// order a sort gives (numbers by value, negatives and cells that are no number included), that
// a sort happens once when asked and a value change never moves a row, and the filter. Every
// model here is watched by QAbstractItemModelTester, which stops the program at the first broken
// signal or index, through loads, resets, edits, sorts and filters.
#include "GameFolderMaker.h"
#include "core/ClassicSlot.h"
#include "core/NameTables.h"
#include "core/Standing.h"
#include "models/SlotSortProxy.h"
#include "models/SlotTableModel.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <optional>

namespace kelvar {
namespace {

namespace gm = gamemaker;
using L = gm::Landmarks;
using Tester = QAbstractItemModelTester;

// fromStdString reads UTF-8, so the document's accented names compare equal to what the cells
// show.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Three pictures told apart by their colour.
QList<QIcon> ThreeIcons()
{
    QList<QIcon> icons;
    // The order is part of the contract: a value of zero takes the first picture, a positive one
    // the second, a negative one the third.
    for (const QColor colour : { QColor(Qt::gray), QColor(Qt::green), QColor(Qt::red) }) {
        QPixmap pixmap(16, 16);
        pixmap.fill(colour);
        icons << QIcon(pixmap);
    }
    return icons;
}

QColor IconColour(const QVariant& decoration)
{
    // The middle pixel is read because an edited row's picture also carries a marker, and the
    // middle still shows the standing's colour then.
    return decoration.value<QIcon>().pixmap(16, 16).toImage().pixelColor(8, 8);
}

// The document rows the proxy shows, top to bottom.
std::vector<int> Order(const SlotSortProxy& proxy)
{
    // Rows the filter hides are missing here, so the result is as long as the proxy's row count
    // and can be shorter than the table.
    std::vector<int> rows;
    for (int p = 0; p < proxy.rowCount(); ++p)
        rows.push_back(proxy.SourceRow(p));
    return rows;
}

QStringList Column(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, column).data().toString();
    return texts;
}

// Both tables stand over the one document, and each has a proxy of its own. A test edits or
// reloads the document and then looks at what the models and proxies tell and show.
class Models : public testing::Test {
protected:
    Models()
    {
        gm::MakeGameFolder(dir.path());
        regionProxy.setSourceModel(&regions);
        factionProxy.setSourceModel(&factions);
        // The testers are attached while the document is still empty, so they also watch the first
        // load. Fatal mode ends the program at the first broken rule, which is why many tests need
        // no check of their own for it.
        for (QAbstractItemModel* model :
            std::initializer_list<QAbstractItemModel*> { &regions, &factions, &regionProxy, &factionProxy })
            testers.push_back(std::make_unique<Tester>(model, Tester::FailureReportingMode::Fatal));
        Load(0);
    }

    void Load(int slot)
    {
        // The slot is read into a fresh document and then moved into the member. The models were
        // built over that member, so a load has to change it in place and not put another object
        // there.
        SlotDocument loaded;
        LoadClassicSlot(loaded, gm::SavevarsPath(dir.path(), slot), StandardNameTables(), dir.path().string(), slot);
        doc.Assign(std::move(loaded));
    }

    // The order of the members matters, since they are destroyed from the last to the first: the
    // testers go before the proxies and tables they watch, and the tables before the document they
    // show.
    test::TempDir dir;
    SlotDocument doc;
    SlotTableModel regions { doc, Area::Regions };
    SlotTableModel factions { doc, Area::Factions };
    SlotSortProxy regionProxy;
    SlotSortProxy factionProxy;
    std::vector<std::unique_ptr<Tester>> testers;
    // These are the values written for slot 0, so they can be compared with the tables only as
    // long as slot 0 is the one loaded.
    const gm::SavevarsPlan plan = gm::PlanSavevars(0);
};

TEST_F(Models, regionTable_textsAlignmentAndIcons)
{
    ASSERT_EQ(regions.rowCount(), 62);
    ASSERT_EQ(regions.columnCount(), 4);
    const QStringList captions = { "Region", "Reputation", "Status", "Punishment" };
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(regions.headerData(c, Qt::Horizontal).toString(), captions.at(c));
        EXPECT_EQ(regionProxy.headerData(c, Qt::Horizontal).toString(), captions.at(c));
    }
    const auto align = [&](int row, int column) {
        return regions.index(row, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    for (int row = 0; row < 62; ++row) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(regions.index(row, c).data().toString(), Q(doc.RegionText(row, c))) << row << "," << c;
        EXPECT_EQ(align(row, 0), Qt::AlignLeft | Qt::AlignVCenter);
        EXPECT_EQ(align(row, 1), Qt::AlignHCenter | Qt::AlignVCenter);
        EXPECT_EQ(align(row, 2), Qt::AlignLeft | Qt::AlignVCenter);
        // Row n of the table is region n of the plan, as the table itself is in file order.
        const int value = plan.regions[static_cast<std::size_t>(row)];
        // The status cell shows a word, but ValueRole gives the number behind it from this column
        // too.
        EXPECT_EQ(regions.index(row, 2).data(SlotTableModel::ValueRole).toInt(), value);
        EXPECT_EQ(regions.index(row, 0).data(SlotTableModel::IconIndexRole).toInt(),
            IconIndex(static_cast<std::int16_t>(value)));
        EXPECT_FALSE(regions.index(row, 0).data(Qt::DecorationRole).isValid()); // no pictures yet
    }
    EXPECT_EQ(regions.index(0, 0).data().toString(), "Alik'r Desert");
    // The lowest 16-bit value must show whole, with its sign, and still find a status word.
    EXPECT_EQ(regions.index(gm::RegionLandmarks::kMin, 1).data().toString(), "-32768");
    EXPECT_EQ(regions.index(gm::RegionLandmarks::kMin, 2).data().toString(), "hated");
    // The flags are compared as a whole, so a cell that became editable or checkable would fail
    // here.
    EXPECT_EQ(regions.flags(regions.index(0, 1)), Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);

    QSignalSpy changed(&regions, &QAbstractItemModel::dataChanged);
    regions.SetIcons(ThreeIcons());
    ASSERT_EQ(changed.count(), 1);
    // New pictures are told once for the table and name the decoration alone, so views need not
    // ask for texts again.
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int> { Qt::DecorationRole });
    using RL = gm::RegionLandmarks;
    EXPECT_EQ(IconColour(regions.index(RL::kZero, 0).data(Qt::DecorationRole)), QColor(Qt::gray));
    EXPECT_EQ(IconColour(regions.index(RL::kOne, 0).data(Qt::DecorationRole)), QColor(Qt::green));
    EXPECT_EQ(IconColour(regions.index(RL::kMinusOne, 0).data(Qt::DecorationRole)), QColor(Qt::red));
    EXPECT_FALSE(regions.index(RL::kOne, 1).data(Qt::DecorationRole).isValid()); // only before the row's own text
}

TEST_F(Models, factionTable_textsAndAlignment)
{
    ASSERT_EQ(factions.rowCount(), 366);
    ASSERT_EQ(factions.columnCount(), 11);
    const QStringList captions = { "Faction", "Reputation", "Power", "Faction Type", "Social Group", "Guild Group",
        "Region", "Race", "Vampire Clan", "Ruler", "Id" };
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(factions.headerData(c, Qt::Horizontal).toString(), captions.at(c));
        // Reputation, Power and Ruler are centred. Id is left-aligned with the texts although it
        // sorts as a number.
        const bool centred = c == 1 || c == 2 || c == 9;
        const auto alignment = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        EXPECT_EQ(factions.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), alignment) << c;
        // Every 13th row is enough here, as the alignment is expected to depend on the column
        // alone.
        for (int row = 0; row < 366; row += 13)
            EXPECT_EQ(factions.index(row, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), alignment) << c;
    }
    // ASSERT stops at the first wrong cell, where a shifted table would otherwise report thousands
    // of them.
    for (int row = 0; row < 366; ++row)
        for (int c = 0; c < 11; ++c)
            ASSERT_EQ(factions.index(row, c).data().toString(), Q(doc.FactionText(row, c))) << row << "," << c;
    EXPECT_EQ(factions.index(L::kAccentName, 0).data().toString(), QStringLiteral(u"Cercle de L\u00E9mure"));
    // This letter tells code page 1252 from Latin-1: byte 0x8A is the letter in the first and a
    // control character in the second. The accented e above has the same byte in both.
    EXPECT_EQ(factions.index(L::kCp1252Name, 0).data().toString(), QStringLiteral(u"Brotherhood of \u0160arvok"));
    // The two blanks at the end belong to the name and are not trimmed for the view.
    EXPECT_EQ(factions.index(L::kTrailingBlanks, 0).data().toString(), "Ashen Hand  ");
    // The clan cell shows the name of another faction, so the expected text comes from that
    // faction's entry in the plan.
    EXPECT_EQ(
        factions.index(L::kClanRuler, 8).data().toString(), Q(gm::Cp1252ToUtf8(plan.factions[L::kClanFirst].name)));
    // This ruler cell is empty and not "0", which is what makes it a cell without a number when
    // the column is sorted.
    EXPECT_EQ(factions.index(L::kRulerZeroClan, 9).data().toString(), "");
}

TEST_F(Models, aValueChange_isToldForItsRowInItsTableOnly)
{
    // The pictures are set before the spies exist, so their own dataChanged is not counted below.
    factions.SetIcons(ThreeIcons());
    QSignalSpy factionChanges(&factions, &QAbstractItemModel::dataChanged);
    QSignalSpy regionChanges(&regions, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(doc.SetValue(Area::Factions, 7, -5));
    ASSERT_EQ(factionChanges.count(), 1);
    // The told range runs from the first to the last column, since a new value changes the picture
    // in column 0 as well as the number in column 1.
    EXPECT_EQ(factionChanges.at(0).at(0).toModelIndex(), factions.index(7, 0));
    EXPECT_EQ(factionChanges.at(0).at(1).toModelIndex(), factions.index(7, 10));
    EXPECT_EQ(regionChanges.count(), 0);
    EXPECT_EQ(factions.index(7, 1).data().toString(), "-5");
    // IconIndexRole counts from 1: the value -5 gives 3, which is the third picture, the red one.
    EXPECT_EQ(factions.index(7, 0).data(SlotTableModel::IconIndexRole).toInt(), 3);
    EXPECT_EQ(IconColour(factions.index(7, 0).data(Qt::DecorationRole)), QColor(Qt::red));

    // SetValue also returns true when the value was already there, so its result does not say
    // whether something changed; the missing signal does.
    ASSERT_TRUE(doc.SetValue(Area::Factions, 7, -5)); // the same value: nothing to tell
    EXPECT_EQ(factionChanges.count(), 1);
    ASSERT_TRUE(doc.SetValue(Area::Regions, 3, 50));
    EXPECT_EQ(regionChanges.count(), 1);
    EXPECT_EQ(regions.index(3, 2).data().toString(), "honored");
}

TEST_F(Models, aLoadResetsBothTables_andAProxyShowsItInFileOrder)
{
    // The proxy is sorted first, so that the load has a sort to drop. The spy comes after it and
    // counts the load's SortChanged alone.
    factionProxy.SortBy(1, SortKind::Number, Qt::DescendingOrder);
    QSignalSpy sortChanged(&factionProxy, &SlotSortProxy::SortChanged);
    QSignalSpy regionResets(&regions, &QAbstractItemModel::modelReset);
    QSignalSpy factionResets(&factions, &QAbstractItemModel::modelReset);
    QSignalSpy proxyResets(&factionProxy, &QAbstractItemModel::modelReset);
    Load(1);
    EXPECT_EQ(regionResets.count(), 1);
    EXPECT_EQ(factionResets.count(), 1);
    EXPECT_EQ(proxyResets.count(), 1);
    EXPECT_EQ(regions.index(0, 1).data().toString(), "1001");
    EXPECT_FALSE(factionProxy.IsSorted());
    ASSERT_EQ(sortChanged.count(), 1);
    // Column -1 in SortChanged means that no sort is in force, so a header can take its arrow
    // away.
    EXPECT_EQ(sortChanged.at(0).at(0).toInt(), -1);
    // File order is 0, 1, 2 up to 365: proxy row p shows document row p.
    std::vector<int> fileOrder(366);
    std::iota(fileOrder.begin(), fileOrder.end(), 0);
    EXPECT_EQ(Order(factionProxy), fileOrder);

    doc.Clear();
    EXPECT_EQ(factions.rowCount(), 0);
    EXPECT_EQ(factionProxy.rowCount(), 0);
    EXPECT_EQ(factionProxy.headerData(1, Qt::Horizontal).toString(), "Reputation"); // captions without rows
}

// The text in "what" becomes part of the test's name, so it must be unique in the list and made of
// letters and digits.
struct NumberColumn {
    const char* what;
    Area area;
    int column;
};

// Models already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class NumberSort : public Models, public testing::WithParamInterface<NumberColumn> {};

// Numbers by value, the most negative first; cells that are no number (an empty "Ruler") before
// every number. Descending gives the same groups the other way round.
TEST_P(NumberSort, ordersByValue)
{
    SlotSortProxy& proxy = GetParam().area == Area::Regions ? regionProxy : factionProxy;
    const int column = GetParam().column;
    // Ascending comes twice, so that it is tried from the file order and again from the table
    // turned round by the descending sort.
    for (const Qt::SortOrder order : { Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder }) {
        proxy.SortBy(column, SortKind::Number, order);
        EXPECT_EQ(proxy.SortColumn(), column);
        EXPECT_EQ(proxy.SortOrder(), order);
        const QStringList texts = Column(proxy, column);
        std::vector<std::optional<int>> keys;
        // An empty cell becomes nullopt here because toInt would make it 0 and place it among the
        // real zeros.
        for (const QString& t : texts)
            keys.push_back(t.isEmpty() ? std::nullopt : std::optional<int>(t.toInt()));
        // The expected order is built from the shown keys themselves: 3, none, -2 become none, -2,
        // 3 ascending and 3, -2, none descending. Rows with equal keys look alike here, so their
        // order among themselves is not tested.
        auto sorted = keys;
        std::stable_sort(sorted.begin(), sorted.end()); // nullopt first, then by value
        if (order == Qt::DescendingOrder)
            std::reverse(sorted.begin(), sorted.end());
        EXPECT_EQ(keys, sorted) << (order == Qt::AscendingOrder ? "ascending" : "descending");
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, NumberSort,
    testing::Values(NumberColumn { "regionReputation", Area::Regions, 1 },
        NumberColumn { "factionReputation", Area::Factions, 1 }, NumberColumn { "power", Area::Factions, 2 },
        NumberColumn { "ruler", Area::Factions, 9 }, NumberColumn { "id", Area::Factions, 10 }),
    [](const testing::TestParamInfo<NumberColumn>& info) { return std::string(info.param.what); });

TEST_F(Models, theRulerColumn_hasEmptyCellsFirstAscendingAndLastDescending)
{
    // A null QString equals an empty one in Qt, so this counts the cells without text.
    const qsizetype empty = Column(factions, 9).count(QString());
    // Both kinds of cell must be there. Without empty cells the checks on groups would say
    // nothing, and without numbers at(empty) would reach past the end.
    ASSERT_GT(empty, 0);
    ASSERT_LT(empty, 366);
    factionProxy.SortBy(9, SortKind::Number, Qt::AscendingOrder);
    QStringList rulers = Column(factionProxy, 9);
    EXPECT_EQ(rulers.mid(0, empty).count(QString()), empty);
    // The cell right after the empty group holds the smallest number.
    EXPECT_EQ(rulers.at(empty), "1");
    EXPECT_EQ(rulers.last(), "255");
    factionProxy.SortBy(9, SortKind::Number, Qt::DescendingOrder);
    rulers = Column(factionProxy, 9);
    // Descending moves the empty group to the end, so the last cells are the ones counted.
    EXPECT_EQ(rulers.mid(366 - empty).count(QString()), empty);
    EXPECT_EQ(rulers.first(), "255");
}

// Cells of any model, by hand: texts that are no number first, in the order they had, then the
// negatives from the most negative up, then the rest; descending is the reverse but for the
// order among equal keys, which stays.
TEST(SortProxy, numberKeys_orderHandMadeCells)
{
    // The list mixes what a number key must read: signs, fractions, blanks around the digits and
    // an exponent. " 2 " counts as 2 and "1e1" as 10, while "x" and the empty cell are no numbers.
    const QStringList cells = { "-1", "x", "-1.5", "-5", "32767", "-10", "0", "", "-32768", "1.5", " 2 ", "1e1" };
    QStandardItemModel model;
    for (const QString& cell : cells)
        model.appendRow(new QStandardItem(cell));
    SlotSortProxy proxy;
    proxy.setSourceModel(&model);
    Tester tester(&proxy, Tester::FailureReportingMode::Fatal);
    proxy.SortBy(0, SortKind::Number, Qt::AscendingOrder);
    EXPECT_EQ(Column(proxy, 0),
        (QStringList { "x", "", "-32768", "-10", "-5", "-1.5", "-1", "0", "1.5", " 2 ", "1e1", "32767" }));
    // "x" stays before the empty cell in this direction too; turning the ascending list round
    // would swap them.
    proxy.SortBy(0, SortKind::Number, Qt::DescendingOrder);
    EXPECT_EQ(Column(proxy, 0),
        (QStringList { "32767", "1e1", " 2 ", "1.5", "0", "-1", "-1.5", "-5", "-10", "-32768", "x", "" }));
}

TEST(SortProxy, dateKeys_orderByDateAndTime)
{
    // Dates with slashes are read day first: 8/3/2024 is 8 March and comes before 2024-03-09. Read
    // month first, it would be 3 August and come last.
    const QStringList cells = { "2024-03-09 12:00", "8/3/2024", "no date", "2023-12-31", "09/03/2024 11:59:59",
        "2024-03-09" };
    QStandardItemModel model;
    for (const QString& cell : cells)
        model.appendRow(new QStandardItem(cell));
    SlotSortProxy proxy;
    proxy.setSourceModel(&model);
    proxy.SortBy(0, SortKind::Date, Qt::AscendingOrder);
    // A date without a time counts as the start of its day, so 2024-03-09 comes before 11:59:59
    // and 12:00 on that day. The text that is no date comes before all dates.
    EXPECT_EQ(Column(proxy, 0),
        (QStringList { "no date", "2023-12-31", "8/3/2024", "2024-03-09", "09/03/2024 11:59:59", "2024-03-09 12:00" }));
    EXPECT_EQ(Column(model, 0), cells); // the cells themselves are never touched
}

// Texts compare with letter case ignored first, then by character code; equal texts keep the
// order they had, in either direction.
TEST(SortProxy, textKeys_ignoreCaseFirst_andEqualTextsKeepTheirOrder)
{
    QStandardItemModel model;
    for (const char* name : { "beta", "Alpha", "same", "alpha", "Gamma", "same" })
        model.appendRow(new QStandardItem(QString::fromLatin1(name)));
    SlotSortProxy proxy;
    proxy.setSourceModel(&model);
    proxy.SortBy(0, SortKind::Text, Qt::AscendingOrder);
    // "Alpha" and "alpha" are equal without case, so the character code decides: A is 65 and a is
    // 97.
    EXPECT_EQ(Column(proxy, 0), (QStringList { "Alpha", "alpha", "beta", "Gamma", "same", "same" }));
    // The two equal texts can be told apart only by their source rows, 2 and 5.
    EXPECT_EQ(proxy.SourceRow(4), 2);
    EXPECT_EQ(proxy.SourceRow(5), 5);
    proxy.SortBy(0, SortKind::Text, Qt::DescendingOrder);
    EXPECT_EQ(Column(proxy, 0), (QStringList { "same", "same", "Gamma", "beta", "alpha", "Alpha" }));
    // Row 2 still comes before row 5, so descending is a stable sort of its own and not the
    // ascending order read backwards.
    EXPECT_EQ(proxy.SourceRow(0), 2);
    EXPECT_EQ(proxy.SourceRow(1), 5);
}

TEST_F(Models, textColumns_sortByTheirTexts)
{
    regionProxy.SortBy(2, SortKind::Text, Qt::AscendingOrder);
    const QStringList words = Column(regionProxy, 2);
    EXPECT_EQ(words.first(), "admired");
    // indexOf gives -1 for a word that is missing, which would fail these comparisons as well,
    // since "admired" stands at 0.
    EXPECT_LT(words.indexOf("admired"), words.indexOf("common citizen"));
    EXPECT_LT(words.indexOf("common citizen"), words.indexOf("criminal"));
    for (const Qt::SortOrder order : { Qt::AscendingOrder, Qt::DescendingOrder }) {
        factionProxy.SortBy(0, SortKind::Text, order);
        const QStringList names = Column(factionProxy, 0);
        for (qsizetype i = 1; i < names.size(); ++i) {
            // Neighbours are compared with CompareTexts and not with QString's own operator, whose
            // order by character code would put all capitals before small letters.
            const int c = CompareTexts(names.at(i - 1), names.at(i));
            EXPECT_TRUE(order == Qt::AscendingOrder ? c <= 0 : c >= 0) << i;
        }
    }
}

// A sort re-orders once, with one layout change, and never again by itself: a value that
// changes afterwards is shown in its row, where the row is.
TEST_F(Models, aSortHappensOnce_andAValueChangeNeverMovesARow)
{
    QSignalSpy layouts(&factionProxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy changes(&factionProxy, &QAbstractItemModel::dataChanged);
    factionProxy.SortBy(1, SortKind::Number, Qt::AscendingOrder);
    EXPECT_EQ(layouts.count(), 1);
    const std::vector<int> order = Order(factionProxy);
    ASSERT_EQ(order.front(), L::kReputationMin);

    // The lowest and the highest value trade places, so a proxy that sorted by itself on a change
    // would have to move both rows.
    ASSERT_TRUE(doc.SetValue(Area::Factions, L::kReputationMin, 32767));
    ASSERT_TRUE(doc.SetValue(Area::Factions, L::kReputationMax, -32768));
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(Order(factionProxy), order);
    EXPECT_EQ(factionProxy.index(0, 1).data().toString(), "32767");
    ASSERT_EQ(changes.count(), 2);
    // The proxy tells a change at its own row and not at the document's: the faction that had the
    // lowest value is at row 0.
    EXPECT_EQ(changes.at(0).at(0).toModelIndex(), factionProxy.index(0, 0));
    EXPECT_EQ(changes.at(1).at(0).toModelIndex().row(), factionProxy.ProxyRow(L::kReputationMax));

    // The same sort again takes the values as they are now.
    factionProxy.SortBy(1, SortKind::Number, Qt::AscendingOrder);
    EXPECT_EQ(layouts.count(), 2);
    EXPECT_EQ(factionProxy.SourceRow(0), L::kReputationMax);
}

// A column's keys are kept from one click to the next; a load of other values or a change of
// any cell makes them again.
TEST_F(Models, aSortAfterALoadOrAChange_ordersTheValuesAsTheyAreNow)
{
    // A new proxy has no keys from an earlier sort, so its order is the one to compare with.
    const auto freshOrder = [this](int column, SortKind kind) {
        SlotSortProxy fresh;
        fresh.setSourceModel(&factions);
        fresh.SortBy(column, kind, Qt::AscendingOrder);
        return Order(fresh);
    };
    for (const auto& [column, kind] : { std::pair { 1, SortKind::Number }, std::pair { 0, SortKind::Text } }) {
        Load(0);
        factionProxy.SortBy(column, kind, Qt::AscendingOrder);
        // The sort before this load has made keys from slot 0. If they outlived the load, the next
        // sort would give slot 0's order for slot 1's values.
        Load(1);
        factionProxy.SortBy(column, kind, Qt::AscendingOrder);
        EXPECT_EQ(Order(factionProxy), freshOrder(column, kind)) << column;
    }
    factionProxy.SortBy(1, SortKind::Number, Qt::AscendingOrder);
    // The row with the highest value is taken and given the lowest, so an order from old keys
    // would leave it at the end.
    const int last = factionProxy.SourceRow(factionProxy.rowCount() - 1);
    ASSERT_TRUE(doc.SetValue(Area::Factions, last, -32768));
    factionProxy.SortBy(1, SortKind::Number, Qt::AscendingOrder);
    const QStringList values = Column(factionProxy, 1);
    for (qsizetype i = 1; i < values.size(); ++i)
        EXPECT_LE(values.at(i - 1).toInt(), values.at(i).toInt()) << i;
    // The row is looked up and not expected at 0, since another faction could hold the same lowest
    // value and come first.
    EXPECT_EQ(values.at(factionProxy.ProxyRow(last)), "-32768");
}

TEST_F(Models, sortingTwiceTheSameWay_keepsTheOrder)
{
    factionProxy.SortBy(3, SortKind::Text, Qt::AscendingOrder);
    const std::vector<int> once = Order(factionProxy);
    factionProxy.SortBy(3, SortKind::Text, Qt::AscendingOrder);
    // Rows with equal texts in this column must not trade places when the sort is asked for again.
    EXPECT_EQ(Order(factionProxy), once);
}

TEST_F(Models, persistentIndexes_followTheirRowsThroughASort)
{
    // The proxy is still in file order here, so its row and the document's row are the same
    // number. A persistent index is moved along by the model in a layout change, where a plain
    // QModelIndex would go stale; selections rely on that.
    const QPersistentModelIndex chosen(factionProxy.index(L::kReputationMax, 1));
    factionProxy.SortBy(1, SortKind::Number, Qt::AscendingOrder);
    ASSERT_TRUE(chosen.isValid());
    EXPECT_EQ(factionProxy.mapToSource(chosen).row(), L::kReputationMax);
    EXPECT_EQ(chosen.column(), 1);
    EXPECT_EQ(chosen.row(), factionProxy.ProxyRow(L::kReputationMax));
    // Going back to file order has to move the persistent index as well, not just the rows.
    factionProxy.ClearSort();
    EXPECT_EQ(chosen.row(), L::kReputationMax);
}

TEST_F(Models, clearSort_givesTheFileOrderBack)
{
    QSignalSpy sortChanged(&factionProxy, &SlotSortProxy::SortChanged);
    factionProxy.SortBy(10, SortKind::Number, Qt::DescendingOrder);
    factionProxy.ClearSort();
    EXPECT_FALSE(factionProxy.IsSorted());
    for (int p = 0; p < 366; ++p)
        ASSERT_EQ(factionProxy.SourceRow(p), p);
    // One signal for the sort and one for its end, each with the column first and the direction
    // second.
    ASSERT_EQ(sortChanged.count(), 2);
    EXPECT_EQ(sortChanged.at(0).at(0).toInt(), 10);
    EXPECT_EQ(sortChanged.at(0).at(1).value<Qt::SortOrder>(), Qt::DescendingOrder);
    EXPECT_EQ(sortChanged.at(1).at(0).toInt(), -1);
}

TEST_F(Models, aColumnTheTableDoesNotHave_changesNothing)
{
    factionProxy.SortBy(1, SortKind::Number, Qt::AscendingOrder);
    const std::vector<int> order = Order(factionProxy);
    QSignalSpy layouts(&factionProxy, &QAbstractItemModel::layoutChanged);
    // The columns run from 0 to 10, so 11 is the first one past the end. -1 is refused too: it
    // does not end the sort, which is what ClearSort is for.
    for (const int column : { -1, 11, 40 })
        factionProxy.SortBy(column, SortKind::Number, Qt::DescendingOrder);
    EXPECT_EQ(layouts.count(), 0);
    EXPECT_EQ(Order(factionProxy), order);
    EXPECT_EQ(factionProxy.SortColumn(), 1);
    EXPECT_EQ(factionProxy.SortOrder(), Qt::AscendingOrder);
}

TEST_F(Models, anEmptyTable_sortsWithoutComplaint)
{
    doc.Clear();
    factionProxy.SortBy(1, SortKind::Number, Qt::DescendingOrder);
    // A sort on no rows is still remembered with its column, so it counts as the sort in force.
    EXPECT_TRUE(factionProxy.IsSorted());
    EXPECT_EQ(factionProxy.SortColumn(), 1);
    EXPECT_EQ(factionProxy.rowCount(), 0);
}

// The filter keeps the names that contain its text, letter case and accents ignored, in the
// current order; hidden rows are still in that order, and a new load keeps the filter.
TEST_F(Models, theFilter_narrowsToTheNamesThatContainItsText)
{
    factionProxy.SortBy(1, SortKind::Number, Qt::AscendingOrder);
    // Blanks around the text are dropped and the one inside it is kept, so this searches for
    // "silver eel".
    factionProxy.SetFilterText(QStringLiteral("  SILVER eel "));
    ASSERT_EQ(factionProxy.rowCount(), 2);
    // -55 before 55 in the order of the sort.
    EXPECT_EQ(factionProxy.SourceRow(0), L::kDuplicateSecond);
    EXPECT_EQ(factionProxy.SourceRow(1), L::kDuplicateFirst);
    // ProxyRow gives -1 for a row the filter hides, so callers have to check it before they make
    // an index from it.
    EXPECT_EQ(factionProxy.ProxyRow(0), -1);
    // OrderPosition also answers for hidden rows: the faction with the lowest reputation is not
    // shown, yet its place is before the shown -55.
    EXPECT_LT(factionProxy.OrderPosition(L::kReputationMin), factionProxy.OrderPosition(L::kDuplicateSecond));

    factionProxy.SetFilterText(QStringLiteral("lemure"));
    ASSERT_EQ(factionProxy.rowCount(), 1);
    EXPECT_EQ(factionProxy.SourceRow(0), L::kAccentName);
    // A small letter is typed and the name has the capital, so case is ignored outside ASCII as
    // well.
    factionProxy.SetFilterText(QStringLiteral(u"\u0161arvok"));
    ASSERT_EQ(factionProxy.rowCount(), 1);
    EXPECT_EQ(factionProxy.SourceRow(0), L::kCp1252Name);

    // A hidden row's change reaches nobody; a shown one's reaches its proxy row.
    QSignalSpy changes(&factionProxy, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(doc.SetValue(Area::Factions, 0, 12));
    EXPECT_EQ(changes.count(), 0);
    ASSERT_TRUE(doc.SetValue(Area::Factions, L::kCp1252Name, 12));
    EXPECT_EQ(changes.count(), 1);

    factionProxy.SetFilterText(QStringLiteral("no faction is called this"));
    EXPECT_EQ(factionProxy.rowCount(), 0);
    EXPECT_EQ(factionProxy.headerData(0, Qt::Horizontal).toString(), "Faction");
    // The load drops a sort but not the filter: the two names are still the only ones shown over
    // the new slot's rows.
    factionProxy.SetFilterText(QStringLiteral("Eel"));
    Load(1);
    EXPECT_EQ(factionProxy.rowCount(), 2);
    // An empty text hides nothing, so all rows are back.
    factionProxy.SetFilterText(QString());
    EXPECT_EQ(factionProxy.rowCount(), 366);
}

// One run through everything the editor does to the models, for the testers to watch.
TEST_F(Models, loadsResetsEditsSortsAndFilters_keepEveryModelConsistent)
{
    regions.SetIcons(ThreeIcons());
    factions.SetIcons(ThreeIcons());
    // The sorts follow one another without a ClearSort and change direction from column to column,
    // so each starts from the order the last one left.
    for (int column = 0; column < 11; ++column)
        factionProxy.SortBy(column, column == 1 || column == 2 || column >= 9 ? SortKind::Number : SortKind::Text,
            column % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
    for (int column = 0; column < 3; ++column)
        regionProxy.SortBy(column, column == 1 ? SortKind::Number : SortKind::Text, Qt::DescendingOrder);
    // The values run from -180 to 185 and pass through 0 at row 180, so all three standings
    // appear. The results are not checked, as the testers are the judges here.
    for (int row = 0; row < 366; row += 5)
        doc.SetValue(Area::Factions, row, static_cast<std::int16_t>(row - 180));
    for (int row = 0; row < 62; row += 3)
        doc.SetValue(Area::Regions, row, static_cast<std::int16_t>(-row));
    factionProxy.SetFilterText(QStringLiteral("of"));
    factionProxy.SortBy(1, SortKind::Number, Qt::AscendingOrder);
    // A shown row changes while sort and filter are both in force, so its signal has to pass
    // through both mappings.
    doc.SetValue(Area::Factions, factionProxy.SourceRow(0), 1);
    Load(2);
    factionProxy.SetFilterText(QString());
    doc.Clear();
    // This sorts an empty table, and the load after it must bring rows into a proxy that has a
    // sort remembered.
    factionProxy.SortBy(0, SortKind::Text, Qt::AscendingOrder);
    Load(3);
    regionProxy.ClearSort();
    // The proxy takes a source with another number of columns, then none, then its first one
    // again. The filter was emptied before, so the full row count comes back at the end.
    factionProxy.setSourceModel(&regions);
    EXPECT_EQ(factionProxy.columnCount(), 4);
    factionProxy.setSourceModel(nullptr);
    EXPECT_EQ(factionProxy.rowCount(), 0);
    factionProxy.setSourceModel(&factions);
    EXPECT_EQ(factionProxy.rowCount(), 366);
}

} // namespace
} // namespace kelvar
