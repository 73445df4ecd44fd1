// Both pages in the program's own font, with the widest values a save can hold in every number
// column: every caption, column header, number and name shows whole, a column is as wide as its
// designed width or its widest text, a name cut by the user's own narrow column shows whole in a
// tool tip, a double click on a header's edge fits the column, and a grown window keeps the
// widths.
#include "PagesFixture.h"
#include "TextFitChecks.h"
#include "ui/Twips.h"

#include <QHelpEvent>
#include <QHeaderView>
#include <numeric>
#include <QToolTip>
#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

const QList<int> kRegionColumns { 2600, 1200, 1600, 1800 };
const QList<int> kFactionColumns { 1600, 1000, 650, 1440, 1440, 1440, 1440, 1440, 1440, 650, 500 };

// The labels as designed, each with the control on its line (or none).
struct DesignedLabel {
    const char* name;
    const char* next;
    QRectF label; // twips
    QRectF nextRect;
};
const DesignedLabel kLabels[] = {
    { "lblRegRep", "txtRegRep", { 240, 4440, 855, 255 }, { 1200, 4410, 1215, 285 } },
    { "lblFacRep", "txtFacRep", { 360, 3150, 975, 255 }, { 1320, 3120, 1335, 285 } },
    { "lblAllies", nullptr, { 360, 3600, 975, 255 }, {} },
    { "lblEnemies", nullptr, { 3480, 3600, 975, 255 }, {} },
    { "lblFace", nullptr, { 6700, 3240, 855, 255 }, {} },
};

QRect Pixels(const QRectF& twips) { return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

class TextFit : public LoadedWindow {
protected:
    void SetUp() override
    {
        LoadedWindow::SetUp();
        if (HasFatalFailure())
            return;
        PlantWidestValues(Session().Document());
    }

    QWidget& PageFrame(Page page) { return Find<QWidget>(page == Page::Regions ? "fraOptions_0" : "fraOptions_1"); }
    const QList<int>& Designed(Page page) { return page == Page::Regions ? kRegionColumns : kFactionColumns; }

    // Whether the width holds the column's caption and every cell's text.
    bool FitsAt(ListView& list, int column, int width)
    {
        if (!HeaderFits(list, column, width))
            return false;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            if (!CellFits(list, list.model()->index(row, column), width))
                return false;
        return true;
    }

    QList<int> Widths(const ListView& list)
    {
        QList<int> widths;
        for (int column = 0; column < list.model()->columnCount(); ++column)
            widths << list.columnWidth(column);
        return widths;
    }
};

class TextFitPage : public TextFit, public testing::WithParamInterface<Page> {};

// Qt's own choice on a Debian desktop without a theme of its own, which the program keeps:
// "Sans Serif" at 9 points, DejaVu Sans from fonts-dejavu-core.
TEST_F(TextFit, pagesDrawInQtsDefaultFont)
{
    for (const char* name : { "lvwRegions", "lvwFactions", "lblRegRep", "lblFacRep", "lblFace" })
        EXPECT_EQ(FontOf(Find<QWidget>(name)), "DejaVu Sans 9") << name;
    EXPECT_EQ(FontOf(*Factions().header()), "DejaVu Sans 9");
    EXPECT_EQ(Find<QWidget>("lblRegRep").font(), QApplication::font());
}

TEST_P(TextFitPage, everyCaptionHeaderAndNumberShowsWhole)
{
    const Page page = GetParam();
    ShowPage(page);
    QTest::qWait(10);
    EXPECT_EQ(UnfitCaptions(PageFrame(page)), Misfits {});
    EXPECT_EQ(UnfitHeaders(List(page)), Misfits {});
    EXPECT_EQ(UnfitNumbers(List(page)), Misfits {});
}

// A column is as wide as its designed width or its widest text, whichever is larger, and no
// wider where the list has no room to spare; room to spare is shared (above).
TEST_P(TextFitPage, columnsTakeTheirDesignedWidthOrTheirWidestText)
{
    const Page page = GetParam();
    ShowPage(page);
    QTest::qWait(10);
    ListView& list = List(page);
    const QList<int>& designed = Designed(page);
    ASSERT_EQ(list.model()->columnCount(), designed.size());
    // A list with room to spare shares it (every column wider than its rule, the list full);
    // one without shows each column at its rule.
    int total = 0;
    for (int column = 0; column < designed.size(); ++column)
        total += list.columnWidth(column);
    const bool shared = total == list.viewport()->width();
    for (int column = 0; column < designed.size(); ++column) {
        const int designedPixels = TwipsToPixels(designed.at(column));
        const int width = list.columnWidth(column);
        SCOPED_TRACE(Str(list.ColumnCaption(column)));
        EXPECT_TRUE(FitsAt(list, column, width));
        if (shared) {
            EXPECT_GE(width, designedPixels);
        } else if (FitsAt(list, column, designedPixels)) {
            EXPECT_EQ(width, designedPixels);
        } else {
            EXPECT_GT(width, designedPixels);
            EXPECT_FALSE(FitsAt(list, column, width - 1));
        }
    }
    EXPECT_EQ(CutCellsWithRoom(list), Misfits {});
}

INSTANTIATE_TEST_SUITE_P(Pages, TextFitPage, testing::Values(Page::Regions, Page::Factions),
    [](const testing::TestParamInfo<Page>& info) { return std::string(PageName(info.param)); });

// A label keeps its designed place unless its caption needs more room; the control after
// it moves only when the caption would reach it, and only as far as it must.
TEST_F(TextFit, labelsKeepTheirDesignedPlaceWhereTheCaptionFits)
{
    for (const DesignedLabel& d : kLabels) {
        SCOPED_TRACE(d.name);
        auto& label = Find<QLabel>(d.name);
        const QRect designed = Pixels(d.label);
        const int need = WholePixels(label.font(), label.text());
        const QRect now = label.geometry();
        EXPECT_EQ(now.topLeft(), designed.topLeft());
        EXPECT_EQ(now.height(), designed.height());
        EXPECT_EQ(now.width(), std::max(designed.width(), need));
        if (!d.next)
            continue;
        const QWidget& next = Find<QWidget>(d.next);
        const QRect designedNext = Pixels(d.nextRect);
        const int gap = TwipsToPixels(105); // the designed room between "Reputation:" and its box
        const int captionEnd = designed.left() + need;
        EXPECT_EQ(next.geometry().size(), designedNext.size());
        EXPECT_EQ(next.y(), designedNext.y());
        if (captionEnd + gap <= designedNext.left()) {
            EXPECT_EQ(next.x(), designedNext.left());
        } else {
            EXPECT_EQ(next.x(), captionEnd + gap);
        }
    }
}

TEST_F(TextFit, cutNameShowsWholeInAToolTip)
{
    ShowPage(Page::Factions);
    QTest::qWait(10);
    ListView& list = Factions();
    list.header()->resizeSection(0, 60); // the user's own narrow column
    int cut = -1;
    for (int row = 0; row < list.RowCount() && cut < 0; ++row)
        if (!CellFits(list, list.model()->index(row, 0), list.columnWidth(0)))
            cut = row;
    ASSERT_GE(cut, 0) << "no faction name is cut at 60 pixels";
    list.ScrollRowIntoView(cut);
    const QPoint at = list.RowRect(cut).center();
    QHelpEvent tip(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &tip);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), list.RowText(cut));

    // A number that shows whole has no tip.
    const QRect power = list.visualRect(list.model()->index(cut, 2));
    QHelpEvent none(QEvent::ToolTip, power.center(), list.viewport()->mapToGlobal(power.center()));
    QApplication::sendEvent(list.viewport(), &none);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

// A window grown to 1920 pixels gives its room to the lists: their columns share it, each in
// proportion to its width, so the values stay beside their names and no column shrinks.
TEST_F(TextFit, grownWindowSharesItsRoomAmongTheColumns)
{
    ListView& regions = Regions();
    ListView& factions = Factions();
    ShowPage(Page::Factions);
    QTest::qWait(10);
    const QList<int> regionWidths = Widths(regions);
    const QList<int> factionWidths = Widths(factions);

    const int grow = 1359; // a 1920 pixel wide screen, maximised
    Window().resize(Window().width() + grow, Window().height() + 200);
    QTest::qWait(10);
    ShowPage(Page::Regions);
    QTest::qWait(10);
    for (ListView* list : { &regions, &factions }) {
        SCOPED_TRACE(Str(list->objectName()));
        const QList<int> now = Widths(*list);
        const QList<int>& before = list == &regions ? regionWidths : factionWidths;
        ASSERT_EQ(now.size(), before.size());
        const int total = std::accumulate(before.begin(), before.end(), 0);
        const int totalNow = list->viewport()->width();
        for (int column = 0; column < now.size(); ++column) {
            EXPECT_GE(now.at(column), before.at(column)) << column;
            // The columns keep their proportions, give or take the rounding.
            EXPECT_NEAR(now.at(column), static_cast<double>(before.at(column)) * totalNow / total,
                2.0 * totalNow / total + now.size())
                << column;
        }
        EXPECT_EQ(std::accumulate(now.begin(), now.end(), 0), list->viewport()->width());
        EXPECT_EQ(CutCellsWithRoom(*list), Misfits {});
    }

    // Back to the designed size, back to the same widths.
    Window().resize(Window().width() - grow, Window().height() - 200);
    QTest::qWait(10);
    EXPECT_EQ(Widths(regions), regionWidths);
    ShowPage(Page::Factions);
    QTest::qWait(10);
    EXPECT_EQ(Widths(factions), factionWidths);
}

// Each load fits the name column to its own names, though most of them are the last load's:
// another slot whose first record has a wider name widens it, and the first slot loaded
// again gives the room back.
TEST_F(TextFit, eachLoadFitsTheNameColumnToItsOwnNames)
{
    ShowPage(Page::Factions);
    QTest::qWait(10);
    ListView& list = Factions();
    constexpr int kName = 0;
    const int first = list.columnWidth(kName);

    const std::string wide(gm::kNameSize, 'W');
    std::vector<unsigned char> bytes = ReadBytes(Savevars(1));
    std::copy(wide.begin(), wide.end(),
        bytes.begin()
            + static_cast<std::ptrdiff_t>(gm::FactionOffset(gm::Landmarks::kFirstRecord) + gm::FieldOffset::kName));
    WriteBytes(Savevars(1), bytes);
    SlotTabsOf(Window()).SelectTab(1);
    QTest::qWait(10);
    ASSERT_EQ(Str(list.CellText(list.RowOfSource(gm::Landmarks::kFirstRecord), kName)), wide);
    const int widened = list.columnWidth(kName);
    EXPECT_GT(widened, first);
    EXPECT_TRUE(FitsAt(list, kName, widened));
    EXPECT_FALSE(FitsAt(list, kName, widened - 1));

    SlotTabsOf(Window()).SelectTab(0);
    QTest::qWait(10);
    EXPECT_EQ(list.columnWidth(kName), first);
}

// A load behind the other page fits the hidden list as a load in view does, once the list is
// shown: a name wider than the list is cut at the list's width, and nothing else is cut.
TEST_F(TextFit, aListLoadedBehindTheOtherPageFitsWhenShown)
{
    ShowPage(Page::Factions);
    ListView& list = Factions();
    QFont large = list.font();
    large.setPointSize(28); // the name of W's below is then wider than the list
    list.setFont(large);
    QTest::qWait(10);
    constexpr int kName = 0;
    const std::string wide(gm::kNameSize, 'W');
    std::vector<unsigned char> bytes = ReadBytes(Savevars(1));
    std::copy(wide.begin(), wide.end(),
        bytes.begin()
            + static_cast<std::ptrdiff_t>(gm::FactionOffset(gm::Landmarks::kFirstRecord) + gm::FieldOffset::kName));
    WriteBytes(Savevars(1), bytes);

    ShowPage(Page::Regions);
    QTest::qWait(10);
    SlotTabsOf(Window()).SelectTab(1);
    QTest::qWait(10);
    ShowPage(Page::Factions);
    QTest::qWait(10);
    const int wideRow = list.RowOfSource(gm::Landmarks::kFirstRecord);
    ASSERT_EQ(Str(list.CellText(wideRow, kName)), wide);
    const int room = list.viewport()->width();
    ASSERT_FALSE(CellFits(list, list.model()->index(wideRow, kName), room));
    EXPECT_EQ(list.columnWidth(kName), room);
    EXPECT_EQ(CutCellsWithRoom(list), Misfits {});
    const QList<int> shownLater = Widths(list);

    // The same slot loaded in view.
    SlotTabsOf(Window()).SelectTab(0);
    QTest::qWait(10);
    SlotTabsOf(Window()).SelectTab(1);
    QTest::qWait(10);
    EXPECT_EQ(Widths(list), shownLater);
}

// The widths are measured once per load; an edit that brings a wider text (a standing word)
// widens its column at once.
TEST_F(TextFit, anEditThatBringsAWiderWordWidensItsColumn)
{
    ShowPage(Page::Regions);
    ListView& list = Regions();
    QFont large = list.font();
    large.setPointSize(18); // "common citizen" is wider than the designed Status column
    list.setFont(large);    // measured afresh: every region "hated", as planted
    QTest::qWait(10);
    constexpr int kStatus = 2;
    const int before = list.columnWidth(kStatus);
    ASSERT_EQ(list.SubItemText(0, kStatus), QStringLiteral("hated"));
    ASSERT_TRUE(CellFits(list, list.model()->index(0, kStatus), before));

    Session().Document().SetValue(Area::Regions, list.SourceRow(0), 0);
    QTest::qWait(10);
    ASSERT_EQ(list.SubItemText(0, kStatus), QStringLiteral("common citizen"));
    EXPECT_GT(list.columnWidth(kStatus), before);
    EXPECT_EQ(CutCellsWithRoom(list), Misfits {});
}

// The user narrows a column; a double click on its header's right edge fits it to its caption
// and its texts again, and leaves the user's other widths as they are.
TEST_F(TextFit, doubleClickOnAHeaderEdgeFitsThatColumn)
{
    Window().resize(Window().width() + 1359, Window().height());
    ShowPage(Page::Factions);
    QTest::qWait(10);
    ListView& list = Factions();
    constexpr int kRegion = 6;
    QHeaderView& header = *list.header();
    header.resizeSection(kRegion, 40);
    header.resizeSection(kRegion + 1, 300);
    const QList<int> chosen = Widths(list);
    ASSERT_FALSE(FitsAt(list, kRegion, 40));

    const QPoint edge(header.sectionViewportPosition(kRegion) + header.sectionSize(kRegion) - 1, header.height() / 2);
    QTest::mouseDClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, edge);

    const int fitted = list.columnWidth(kRegion);
    EXPECT_TRUE(FitsAt(list, kRegion, fitted));
    EXPECT_FALSE(FitsAt(list, kRegion, fitted - 1));
    QList<int> expected = chosen;
    expected[kRegion] = fitted;
    EXPECT_EQ(Widths(list), expected);
    EXPECT_EQ(list.ChosenWidths(), expected); // the user's, kept for the next run
}

} // namespace
} // namespace kelvar::test
