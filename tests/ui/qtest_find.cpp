// The tool bar's find field on a real main window: Ctrl+F and Escape, both lists narrowed to the
// names that hold the text whatever its case and accents, the chosen row and the edit box on a
// narrowed list, sorting inside it, a jump to a hidden faction, and a list that says it has
// nothing to show.
#include "PagesFixture.h"
#include "support/RowNames.h"
#include "ui/FindField.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>

namespace {

using namespace kelvar;
using namespace kelvar::test;

using L = gm::Landmarks;

// Every test here sends Ctrl+F to the widget that has the focus, so the fixture first makes sure
// that the window is the active one.
class Find : public LoadedWindow {
protected:
    void SetUp() override
    {
        LoadedWindow::SetUp();
        Window().activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, and Type
        // would then have no widget to send its key to. A failure here also keeps the test body
        // from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }

    FindField& Field() { return FindFieldOf(Window()); }

    // Ctrl+F from wherever the focus is, then the text typed.
    void Type(const QString& text)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        // A failed ASSERT leaves only this helper, not the test that called it; the text is then
        // not typed and the caller's own checks run on.
        ASSERT_TRUE(Field().hasFocus());
        QTest::keyClicks(&Field(), text);
    }

    // Takes the rows in the order shown, so a comparison with an expected list checks the order as
    // well as the names.
    static QStringList Names(const ListView& list)
    {
        QStringList names;
        for (int row = 0; row < list.RowCount(); ++row)
            names << list.RowText(row);
        return names;
    }
};

// One text typed into the field and the complete list of regions it should leave; an empty list
// means that no row remains.
struct FilterCase {
    const char* name;
    const char* typed;
    QStringList regions; // in file order
};

class FilterTable : public Find, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTable, narrowsTheRegionsToTheNamesThatHoldTheText)
{
    Type(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(Names(Regions()), GetParam().regions);
}

// The blanks case tells trimming from plain matching: "Shalgora" has no blank after "gora" and
// "Abibon-Gora" has a hyphen before it, so " gora " taken literally would find neither.
INSTANTIATE_TEST_SUITE_P(Texts, FilterTable,
    ::testing::Values(FilterCase { "lowerCase", "daggerfall", { "Daggerfall Bluffs", "Daggerfall" } },
        FilterCase { "upperCase", "MOUNTAINS", { "Dragontail Mountains", "Wrothgarian Mountains" } },
        FilterCase { "accentAndCaseIgnored", "\u00c1lik'R", { "Alik'r Desert" } },
        FilterCase { "blanksAroundIgnored", " gora ", { "Shalgora", "Abibon-Gora" } },
        FilterCase { "noName", "zzz", {} }),
    test::ByName());

TEST_F(Find, bothPagesAreNarrowed_andAnAccentedNameIsFoundWithoutItsAccent)
{
    Type(QStringLiteral("LEMURE"));
    EXPECT_EQ(Regions().RowCount(), 0);
    const QStringList factions = Names(Factions());
    EXPECT_TRUE(factions.contains(NameOfRecord(L::kAccentName))) << factions.join('|').toStdString();
    // Only "mure" is looked for, because QString::contains can ignore case but not accents, and
    // the accented spelling would fail a search for the whole word.
    for (const QString& name : factions)
        EXPECT_TRUE(name.contains(QStringLiteral("mure"), Qt::CaseInsensitive)) << name.toStdString();
}

TEST_F(Find, escapeEmptiesTheFieldAndGivesTheFocusBackToTheList)
{
    ShowPage(Page::Factions);
    Type(QStringLiteral("clan"));
    // Without a list that is really narrowed, the full count after Escape would prove nothing.
    ASSERT_LT(Factions().RowCount(), gm::kFactionCount);
    QTest::keyClick(&Field(), Qt::Key_Escape);
    EXPECT_TRUE(Field().text().isEmpty());
    EXPECT_EQ(Factions().RowCount(), gm::kFactionCount);
    EXPECT_EQ(Regions().RowCount(), gm::kRegionCount);
    EXPECT_TRUE(Factions().hasFocus());
}

TEST_F(Find, theChosenRowStaysChosenWhileShown_elseTheFirstRowShownIsChosen)
{
    const int daggerfall = RowOfRegion(17);
    ClickRow(Regions(), daggerfall);
    const QString value = RegionBox().text();
    Type(QStringLiteral("dagger"));
    // The two rows are "Daggerfall Bluffs" and then "Daggerfall". The chosen one is second, so
    // keeping it cannot be mistaken for falling back to the first row.
    ASSERT_EQ(Regions().RowCount(), 2);
    EXPECT_EQ(Regions().RowText(Regions().SelectedRow()), QStringLiteral("Daggerfall"));
    EXPECT_EQ(RegionBox().text(), value);

    // "Daggerfall" gone: the box follows the first row shown, never a hidden one.
    QTest::keyClicks(&Field(), QStringLiteral("fall b"));
    // The new keys follow the old text, so the field holds "daggerfall b", which "Daggerfall
    // Bluffs" contains and "Daggerfall" does not.
    ASSERT_EQ(Names(Regions()), QStringList { QStringLiteral("Daggerfall Bluffs") });
    EXPECT_EQ(Regions().SelectedRow(), 0);
    EXPECT_EQ(RegionBox().text(), Regions().SubItemText(0, 1));
    EXPECT_EQ(Current(Page::Regions), Regions().SubItemText(0, 1).toInt());
    // The box was refilled because the choice moved, which must not count as an edit.
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(Find, anEditOnTheNarrowedList_goesToTheRowShown)
{
    Type(QStringLiteral("mountains"));
    ClickRow(Regions(), 1);
    ASSERT_EQ(Regions().RowText(1), QStringLiteral("Wrothgarian Mountains"));
    RegionBox().setFocus();
    // With the old value selected, the typed digits replace it instead of being added to it.
    RegionBox().selectAll();
    QTest::keyClicks(&RegionBox(), QStringLiteral("77"));
    // Row 1 of the narrowed list is region 16 of the file, so a row number used directly as a
    // region number would change region 1 instead.
    EXPECT_EQ(Session().Document().Value(Area::Regions, 16), 77);
    QTest::keyClick(&Field(), Qt::Key_Escape);
    EXPECT_EQ(Regions().SubItemText(RowOfRegion(16), 1), QStringLiteral("77"));
    EXPECT_EQ(Regions().RowText(Regions().SelectedRow()), QStringLiteral("Wrothgarian Mountains"));
}

TEST_F(Find, nothingMatching_leavesNoRowChosen_andTheListSaysSo)
{
    ChooseRowOfFive(Page::Regions);
    const QImage withRows = Regions().viewport()->grab().toImage();
    Type(QStringLiteral("zzz"));
    ASSERT_EQ(Regions().RowCount(), 0);
    EXPECT_EQ(Regions().SelectedRow(), -1);
    EXPECT_TRUE(RegionBox().text().isEmpty());
    EXPECT_TRUE(RegionBox().isReadOnly());
    EXPECT_EQ(BoxesAsked(), 0u);

    // The message, in the text colour of a disabled item, somewhere in the empty list.
    const QImage empty = Regions().viewport()->grab().toImage();
    const QColor ink = Regions().palette().color(QPalette::Disabled, QPalette::Text);
    // A blank list would also differ from the one with rows, so a pixel of the message's own
    // colour is searched for; both loops stop at the first one.
    bool inked = false;
    for (int y = 0; y < empty.height() && !inked; ++y)
        for (int x = 0; x < empty.width() && !inked; ++x)
            inked = empty.pixelColor(x, y) == ink;
    EXPECT_TRUE(inked);
    EXPECT_NE(empty, withRows);

    // A text that matches again gives the box a row to edit.
    Field().selectAll();
    // The whole text is selected, so one Backspace empties the field and brings every region back.
    QTest::keyClick(&Field(), Qt::Key_Backspace);
    ASSERT_EQ(Regions().RowCount(), gm::kRegionCount);
    EXPECT_EQ(Regions().SelectedRow(), 0);
    EXPECT_FALSE(RegionBox().isReadOnly());
    EXPECT_EQ(RegionBox().text(), Regions().SubItemText(0, 1));
}

TEST_F(Find, aHeaderClickSortsTheNarrowedList_andTheOrderStaysWhenTheFilterGoes)
{
    Type(QStringLiteral("a"));
    const int shown = Regions().RowCount();
    // Sorting needs several rows to order, and the next check makes sure that some rows are still
    // hidden.
    ASSERT_GT(shown, 2);
    ASSERT_LT(shown, gm::kRegionCount);
    const QRect header = Regions().header()->rect();
    // The middle of the value column's header, in the coordinates of the header's viewport, which
    // is the widget that gets the click.
    const int x = Regions().header()->sectionViewportPosition(1) + Regions().header()->sectionSize(1) / 2;
    QTest::mouseClick(Regions().header()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header.center().y()));
    ASSERT_TRUE(Regions().Sorted());
    EXPECT_EQ(Regions().RowCount(), shown);
    for (int row = 1; row < shown; ++row)
        EXPECT_LE(Regions().SubItemText(row - 1, 1).toInt(), Regions().SubItemText(row, 1).toInt()) << row;

    QTest::keyClick(&Field(), Qt::Key_Escape);
    ASSERT_EQ(Regions().RowCount(), gm::kRegionCount);
    // The rows that come back must take their sorted places among the others, not follow them at
    // the end.
    for (int row = 1; row < gm::kRegionCount; ++row)
        EXPECT_LE(Regions().SubItemText(row - 1, 1).toInt(), Regions().SubItemText(row, 1).toInt()) << row;
}

TEST_F(Find, aJumpToAFactionTheFilterHides_clearsTheFilterFirst)
{
    ShowPage(Page::Factions);
    ClickRow(Factions(), RowOfRecord(L::kAllyTwice));
    // The chosen faction's whole name is the filter, so its own row stays while the ally to be
    // jumped to is hidden.
    Type(Factions().RowText(Factions().SelectedRow()));
    ASSERT_EQ(Factions().RowOfSource(L::kLongName), -1) << "hidden";
    ASSERT_EQ(Entries(Allies()).size(), 3);

    ClickEntry(Allies(), 2);
    EXPECT_TRUE(Field().text().isEmpty());
    EXPECT_EQ(Factions().RowCount(), gm::kFactionCount);
    EXPECT_EQ(Factions().SelectedRow(), RowOfRecord(L::kLongName));
    EXPECT_TRUE(Factions().hasFocus());
    EXPECT_EQ(FactionBox().text(), Factions().SubItemText(RowOfRecord(L::kLongName), 1));
}

TEST_F(Find, aJumpToAFactionTheFilterShows_keepsTheFilter)
{
    ShowPage(Page::Factions);
    ClickRow(Factions(), RowOfRecord(L::kAllyTwice));
    Type(QStringLiteral("e"));
    const int shown = Factions().RowCount();
    ASSERT_LT(shown, gm::kFactionCount);
    // The target of the jump has to pass the filter "e", or the jump would be the hidden case of
    // the test above.
    ASSERT_TRUE(NameOfRecord(L::kAccentName).contains('e'));
    ClickEntry(Enemies(), 0);
    EXPECT_EQ(Field().text(), QStringLiteral("e"));
    EXPECT_EQ(Factions().RowCount(), shown);
    EXPECT_EQ(Factions().RowText(Factions().SelectedRow()), NameOfRecord(L::kAccentName));
}

} // namespace
