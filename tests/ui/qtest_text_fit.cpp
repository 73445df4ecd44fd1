// Both pages in the program's own font, with the widest values a save can hold in every number
// column: every caption, column header and number shows whole, the designed geometry stays
// wherever the text fits it, long names show whole in a tool tip, and the name columns take the
// room a grown window gives.
#include "PagesFixture.h"
#include "TextFitChecks.h"
#include "ui/Twips.h"

#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

    const QList<int> kRegionColumns { 2600, 1200, 1600 };
    const QList<int> kFactionColumns { 1600, 1000, 650, 1440, 1440, 1440, 1440, 1440, 1440, 650, 500 };

    // The labels as designed, each with the control on its line (or none).
    struct DesignedLabel
    {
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

    class TextFit : public LoadedWindow
    {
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

        // Whether the designed width would hold the column's caption and every cell of a
        // number column.
        bool FitsAt(ListView& list, int column, int width)
        {
            if (!HeaderFits(list, column, width))
                return false;
            if (!IsNumberColumn(list, column))
                return true;
            for (int row = 0; row < list.model()->rowCount(); ++row)
                if (!CellFits(list, list.model()->index(row, column), width))
                    return false;
            return true;
        }
    };

    class TextFitPage : public TextFit, public testing::WithParamInterface<Page>
    {
    };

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

    // A column keeps its designed width unless its caption or its values need more, and then it
    // takes no more than they need.
    TEST_P(TextFitPage, columnsKeepTheirDesignedWidthWhereTheTextFits)
    {
        const Page page = GetParam();
        ShowPage(page);
        QTest::qWait(10);
        ListView& list = List(page);
        const QList<int>& designed = Designed(page);
        ASSERT_EQ(list.model()->columnCount(), designed.size());
        for (int column = 0; column < designed.size(); ++column) {
            const int designedPixels = TwipsToPixels(designed.at(column));
            const int width = list.columnWidth(column);
            SCOPED_TRACE(Str(list.ColumnCaption(column)));
            if (FitsAt(list, column, designedPixels)) {
                EXPECT_EQ(width, designedPixels);
            } else {
                EXPECT_GT(width, designedPixels);
                EXPECT_FALSE(FitsAt(list, column, width - 1));
            }
        }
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
        int cut = 0;
        for (int row = 1; row <= list.RowCount() && cut == 0; ++row)
            if (!CellFits(list, list.model()->index(row - 1, 0), list.columnWidth(0)))
                cut = row;
        ASSERT_GT(cut, 0) << "no faction name is cut at the designed width";
        list.ScrollRowIntoView(cut);
        const QPoint at = list.RowRect(cut).center();
        QHelpEvent tip(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &tip);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), list.RowText(cut));

        // A number that shows whole has no tip.
        const QRect power = list.visualRect(list.model()->index(cut - 1, 2));
        QHelpEvent none(QEvent::ToolTip, power.center(), list.viewport()->mapToGlobal(power.center()));
        QApplication::sendEvent(list.viewport(), &none);
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    }

    TEST_F(TextFit, grownWindowGivesTheNameColumnsTheRoom)
    {
        ListView& regions = Regions();
        ListView& factions = Factions();
        const int regionDesigned = regions.columnWidth(0);
        const std::pair regionOthers { regions.columnWidth(1), regions.columnWidth(2) };
        QList<int> factionWidths;
        for (int column = 0; column < factions.model()->columnCount(); ++column)
            factionWidths << factions.columnWidth(column);

        const int grow = 1359; // a 1920 pixel wide screen, maximised
        Window().resize(Window().width() + grow, Window().height() + 200);
        QTest::qWait(10);
        ShowPage(Page::Factions);
        QTest::qWait(10);

        EXPECT_EQ(regions.columnWidth(0), regionDesigned + grow);
        EXPECT_EQ(regions.columnWidth(1), regionOthers.first);
        EXPECT_EQ(regions.columnWidth(2), regionOthers.second);
        int total = 0;
        for (int column = 0; column < factions.model()->columnCount(); ++column) {
            total += factions.columnWidth(column);
            if (column != 0 && column != 6) {
                EXPECT_EQ(factions.columnWidth(column), factionWidths.at(column)) << column;
            }
        }
        EXPECT_GT(factions.columnWidth(0), factionWidths.at(0));
        EXPECT_GT(factions.columnWidth(6), factionWidths.at(6));
        EXPECT_EQ(total, factions.viewport()->width()); // nothing left empty, nothing cut
        for (int row = 0; row < factions.model()->rowCount(); ++row)
            for (const int column : { 0, 6 })
                EXPECT_TRUE(CellFits(factions, factions.model()->index(row, column), factions.columnWidth(column)))
                    << factions.model()->index(row, column).data().toString().toStdString();

        // Back to the designed size, back to the designed widths.
        Window().resize(Window().width() - grow, Window().height() - 200);
        QTest::qWait(10);
        for (int column = 0; column < factions.model()->columnCount(); ++column)
            EXPECT_EQ(factions.columnWidth(column), factionWidths.at(column)) << column;
        ShowPage(Page::Regions);
        QTest::qWait(10);
        EXPECT_EQ(regions.columnWidth(0), regionDesigned);
    }

} // namespace
} // namespace kelvar::test
