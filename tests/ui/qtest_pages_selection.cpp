// The details of both pages follow the list's selected row however it moves: keys, clicks and
// a drag across the rows; the box then edits the row the user sees selected.
#include "PagesFixture.h"
#include "core/NumberText.h"
#include "ui/ColumnSorter.h"

namespace {

using namespace kelvar;
using namespace kelvar::test;

// Moves the selection on the region and faction lists by keys, a drag, sorts and a Ctrl+click,
// then checks that the box and the current value belong to the row now selected. Most tests go on
// to type in the box and look at the rows around, to see exactly which ones took the value. A row
// here is a position in the view, while SourceRow gives the identity that stays with it through a
// sort. For factions that source row leads on to the record, whose ids give the expected allies
// and enemies.
struct MoveCase {
    const char* name;
    Page page;
    Qt::Key key;
};

class KeyMove : public LoadedWindow, public ::testing::WithParamInterface<MoveCase> {
protected:
    // What the faction page must list for a record: words 0, 2 and 4 above 0, each named by the
    // first row of the list that carries it as its Id.
    QStringList ExpectedNames(const std::array<std::int16_t, 3>& words)
    {
        QStringList names;
        for (std::int16_t id : words) {
            // Zero and negative words name nobody and leave no gap.
            if (id <= 0)
                continue;
            // Searches from the top and stops at the first match, so of two rows with one id the
            // higher gives the name. An id found in no row adds nothing.
            for (int row = 0; row < Factions().RowCount(); ++row) {
                if (Factions().SubItemText(row, 10) == QString::number(id)) {
                    names << Factions().RowText(row);
                    break;
                }
            }
        }
        return names;
    }
};

TEST_P(KeyMove, theDetailsFollowTheSelectedRow)
{
    const MoveCase& param = GetParam();
    ShowPage(param.page);
    ListView& list = List(param.page);
    // Row 19 has rows on both sides, so each key can move away from it.
    const int start = 19;
    ClickRow(list, start);
    ASSERT_EQ(list.SelectedRow(), start);
    list.setFocus();

    QTest::keyClick(&list, param.key);

    const int row = list.SelectedRow();
    switch (param.key) {
    case Qt::Key_Down:
        EXPECT_EQ(row, start + 1);
        break;
    case Qt::Key_Up:
        EXPECT_EQ(row, start - 1);
        break;
    case Qt::Key_Home:
        EXPECT_EQ(row, 0);
        break;
    case Qt::Key_End:
        EXPECT_EQ(row, list.RowCount() - 1);
        break;
    case Qt::Key_PageDown:
        // How far a page goes depends on the list's height, so the test asks only for more than a
        // single step: past row 20 going down, above row 18 going up.
        EXPECT_GT(row, start + 1);
        break;
    case Qt::Key_PageUp:
        EXPECT_LT(row, start - 1);
        break;
    default:
        // A key added without a case of its own fails here instead of passing unchecked.
        FAIL();
    }
    EXPECT_EQ(Box(param.page).text(), list.SubItemText(row, 1));
    EXPECT_EQ(Current(param.page), ToReputation(list.SubItemText(row, 1).toStdString()).value());
    if (param.page == Page::Factions) {
        // Goes from the view's row to the source row, and from there to the record that indexes
        // the plan, so the expected ids do not come from the page under test.
        const auto& record = m_plan.factions.at(
            static_cast<std::size_t>(Session().Document().Faction(Factions().SourceRow(row)).Record));
        EXPECT_EQ(Entries(Allies()), ExpectedNames(record.allies));
        EXPECT_EQ(Entries(Enemies()), ExpectedNames(record.enemies));
    }
    // Checked before anything is typed: filling the box for a new row is not an edit.
    EXPECT_FALSE(SaveEnabled());

    // The box now edits the row the key moved to, and only that one.
    const QString startValue = list.SubItemText(start, 1);
    Box(param.page).setText(QStringLiteral("4321"));
    EXPECT_EQ(list.SubItemText(row, 1), QStringLiteral("4321"));
    EXPECT_EQ(list.SubItemText(start, 1), startValue);
    EXPECT_EQ(BoxesAsked(), 0u);
}

// Crosses the two pages with the six keys, giving twelve cases. The names are pointers to string
// literals, which last for the whole run, so the cases can be copied freely.
std::vector<MoveCase> MoveCases()
{
    std::vector<MoveCase> cases;
    for (Page page : { Page::Regions, Page::Factions }) {
        const bool regions = page == Page::Regions;
        cases.push_back({ regions ? "RegionsDown" : "FactionsDown", page, Qt::Key_Down });
        cases.push_back({ regions ? "RegionsUp" : "FactionsUp", page, Qt::Key_Up });
        cases.push_back({ regions ? "RegionsHome" : "FactionsHome", page, Qt::Key_Home });
        cases.push_back({ regions ? "RegionsEnd" : "FactionsEnd", page, Qt::Key_End });
        cases.push_back({ regions ? "RegionsPageDown" : "FactionsPageDown", page, Qt::Key_PageDown });
        cases.push_back({ regions ? "RegionsPageUp" : "FactionsPageUp", page, Qt::Key_PageUp });
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyMove, ::testing::ValuesIn(MoveCases()),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

class Selection : public LoadedWindow, public ::testing::WithParamInterface<Page> {};

TEST_P(Selection, aDragAcrossTheRows_bringsTheDetailsAlong)
{
    const Page page = GetParam();
    ShowPage(page);
    ListView& list = List(page);
    // Row 1 is selected first, so the drag has to replace the selection and not add to it.
    ClickRow(list, 1);
    const QPoint from = list.RowRect(2).center();
    const QPoint to = list.RowRect(5).center();
    // The press, the move and the release all go to the viewport, whose coordinates RowRect uses.
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(list.viewport(), to);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    // The rows dragged over are chosen together, the last one current.
    ASSERT_EQ(list.SelectedRow(), 5);
    ASSERT_EQ(list.SelectedRows(), (QList<int> { 2, 3, 4, 5 }));

    // Rows 1 and 6 lie just outside the drag and show whether the edit spills over either end.
    const QString second = list.SubItemText(1, 1);
    const QString seventh = list.SubItemText(6, 1);
    // One entry in the box goes to all four chosen rows.
    Box(page).setText(QStringLiteral("4321"));
    for (int row = 2; row <= 5; ++row)
        EXPECT_EQ(list.SubItemText(row, 1), QStringLiteral("4321")) << row;
    EXPECT_EQ(list.SubItemText(1, 1), second);
    EXPECT_EQ(list.SubItemText(6, 1), seventh);
}

TEST_P(Selection, sorting_leavesTheBoxAndTheChosenRowAlone)
{
    const Page page = GetParam();
    const int row = ChooseRowOfFive(page);
    // The source row identifies the chosen item while the sorts move it about.
    const int chosen = List(page).SourceRow(row);
    // The text and its value differ on purpose: a sort that filled the box again could turn 007
    // into 7, which the text comparison would catch.
    Box(page).setText(QStringLiteral("007"));
    ColumnSorter& sorter = page == Page::Regions ? RegionSorterOf(Window()) : FactionSorterOf(Window());

    // Sorts by the first column, then by the second, then by the second in reverse.
    for (int column : { 0, 1, 1 }) {
        sorter.OnHeaderClick(column);
        EXPECT_EQ(Box(page).text(), QStringLiteral("007"));
        EXPECT_EQ(Current(page), 7);
        EXPECT_EQ(List(page).SourceRow(List(page).SelectedRow()), chosen);
    }
    EXPECT_NE(List(page).SourceRow(row), chosen); // the sorts did move it
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_P(Selection, withNoSelectedRow_anEntryIsRefused)
{
    const Page page = GetParam();
    const int row = ChooseRowOfFive(page);
    ListView& list = List(page);
    const QRect rect = list.RowRect(row);
    // A Ctrl+click on the selected row takes it out of the selection, leaving none, while the box
    // keeps its last text.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    ASSERT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(Box(page).text(), QStringLiteral("5"));

    Box(page).setText(QStringLiteral("7"));
    // The entry is refused with one message, and the box goes back to 5 while the row and the save
    // state stay as they were.
    EXPECT_EQ(BoxesAsked(), 1u);
    EXPECT_EQ(Box(page).text(), QStringLiteral("5"));
    EXPECT_EQ(list.SubItemText(row, 1), QStringLiteral("5"));
    EXPECT_FALSE(SaveEnabled());
    // What needs no row still needs nothing: the remembered value again changes nothing.
    Box(page).setText(QStringLiteral("5.0"));
    // The text 5.0 stands for the same value as the remembered 5, so no second message appears.
    EXPECT_EQ(BoxesAsked(), 1u);
}

// Runs each test of the suite once per page, with the page's name at the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Pages, Selection, ::testing::Values(Page::Regions, Page::Factions),
    [](const ::testing::TestParamInfo<Page>& info) { return std::string(PageName(info.param)); });

} // namespace
