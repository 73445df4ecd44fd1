// Undo and redo on a real main window, driven by keys: one step per row typed into, the value,
// standing word and icon put back with the row shown on its own page, the slot clean again at
// the file's values, a save as the clean point and a load as a fresh start, and the edit box's
// own text undo kept out of the way.
#include "PagesFixture.h"
#include "ui/EditHistory.h"
#include "ui/FindField.h"

#include <QApplication>
#include <QUndoStack>
#include <QWindow>

namespace {

using namespace kelvar;
using namespace kelvar::test;

class Undo : public LoadedWindow {
protected:
    void SetUp() override
    {
        LoadedWindow::SetUp();
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }

    QUndoStack& Stack() { return *Session().UndoStack(); }
    QAction& UndoItem() { return Find<QAction>("mnuUndo"); }
    QAction& RedoItem() { return Find<QAction>("mnuRedo"); }

    // Keys as the user presses them, wherever the focus is.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    static void PressUndo() { Press(Qt::Key_Z); }
    static void PressRedo() { Press(Qt::Key_Y); }

    // Types over the box's whole text, key by key.
    void TypeInto(Page page, const QString& text)
    {
        QLineEdit& box = Box(page);
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
    }

    // What the row shows: value, standing word (regions only) and icon.
    void ExpectRowShows(Page page, int row, std::int16_t value)
    {
        ListView& list = List(page);
        EXPECT_EQ(list.SubItemText(row, 1), QString::number(value));
        EXPECT_EQ(list.SmallIcon(row), IconIndex(value));
        if (page == Page::Regions) {
            EXPECT_EQ(list.SubItemText(row, 2), QString::fromStdString(LegalStatus(value)));
        }
    }

    void ExpectChosen(Page page, int row, std::int16_t value)
    {
        EXPECT_EQ(PageTabsOf(Window()).SelectedTab(), static_cast<int>(page));
        EXPECT_EQ(List(page).SelectedRow(), row);
        EXPECT_EQ(Box(page).text(), QString::number(value));
        EXPECT_EQ(Current(page), value);
    }

    QString NameOf(Page page, int row) { return List(page).RowText(row); }
};

class UndoOnBothPages : public Undo, public ::testing::WithParamInterface<Page> {};

std::string PageParamName(const ::testing::TestParamInfo<Page>& info) { return PageName(info.param); }

TEST_P(UndoOnBothPages, typingIntoOneRow_isOneStep_undoneAndRedoneByTheKeysInTheBox)
{
    const Page page = GetParam();
    const int row = ChooseRowOfFive(page);
    TypeInto(page, QStringLiteral("123"));
    ExpectRowShows(page, row, 123);

    EXPECT_EQ(Stack().count(), 1);
    EXPECT_EQ(UndoItem().text(), QStringLiteral("&Undo %1: 123").arg(NameOf(page, row)));
    EXPECT_TRUE(UndoItem().isEnabled());
    EXPECT_FALSE(RedoItem().isEnabled());

    PressUndo();
    ExpectRowShows(page, row, 5);
    ExpectChosen(page, row, 5);
    EXPECT_FALSE(SaveEnabled()) << "back at the file's values";
    EXPECT_FALSE(Window().isWindowModified());
    EXPECT_EQ(RedoItem().text(), QStringLiteral("&Redo %1: 123").arg(NameOf(page, row)));
    EXPECT_FALSE(UndoItem().isEnabled());

    PressRedo();
    ExpectRowShows(page, row, 123);
    ExpectChosen(page, row, 123);
    EXPECT_TRUE(SaveEnabled());
    EXPECT_TRUE(Window().isWindowModified());

    // The other redo key, after another undo.
    PressUndo();
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectRowShows(page, row, 123);
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_P(UndoOnBothPages, theBoxsOwnUndo_neverRunsInstead)
{
    const Page page = GetParam();
    const int row = ChooseRowOfFive(page);
    TypeInto(page, QStringLiteral("12"));
    QTest::keyClick(&Box(page), Qt::Key_Backspace);
    QTest::keyClick(&Box(page), Qt::Key_Backspace);
    QTest::keyClicks(&Box(page), QStringLiteral("7"));
    ASSERT_EQ(Stack().count(), 1);
    // The line edit's own history would take back the "7" alone and leave the box empty; the
    // document's takes back the row's whole edit.
    PressUndo();
    EXPECT_EQ(Box(page).text(), QStringLiteral("5"));
    ExpectRowShows(page, row, 5);
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_P(UndoOnBothPages, typingBackToTheStartingValue_leavesNoStep)
{
    const Page page = GetParam();
    ChooseRowOfFive(page);
    Box(page).setFocus();
    Box(page).end(false);
    QTest::keyClicks(&Box(page), QStringLiteral("6"));
    ASSERT_EQ(Stack().count(), 1);
    QTest::keyClick(&Box(page), Qt::Key_Backspace);
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_FALSE(UndoItem().isEnabled());
    EXPECT_FALSE(Window().isWindowModified());
    // Nothing to undo, and the box's own history (which would bring the "6" back) is not asked.
    PressUndo();
    EXPECT_EQ(Box(page).text(), QStringLiteral("5"));
    EXPECT_EQ(Stack().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, UndoOnBothPages, ::testing::Values(Page::Regions, Page::Factions), PageParamName);

TEST_F(Undo, eachRowTypedInto_isItsOwnStep_andAnotherChoiceEndsTheStep)
{
    const int first = ChooseRowOfFive(Page::Regions);
    TypeInto(Page::Regions, QStringLiteral("7"));
    const int second = first + 1;
    const std::int16_t secondLoaded = Session().Document().Value(Area::Regions, Regions().SourceRow(second));
    ClickRow(Regions(), second);
    TypeInto(Page::Regions, QStringLiteral("8"));
    // Back on the first row, a new step even though the row had one before.
    ClickRow(Regions(), first);
    TypeInto(Page::Regions, QStringLiteral("9"));
    ASSERT_EQ(Stack().count(), 3);

    PressUndo();
    ExpectChosen(Page::Regions, first, 7);
    PressUndo();
    ExpectRowShows(Page::Regions, second, secondLoaded);
    ExpectChosen(Page::Regions, second, secondLoaded);
    PressUndo();
    ExpectChosen(Page::Regions, first, 5);
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(Undo, leavingTheBoxEndsTheStep)
{
    const int row = ChooseRowOfFive(Page::Regions);
    TypeInto(Page::Regions, QStringLiteral("7"));
    Regions().setFocus(Qt::TabFocusReason);
    Box(Page::Regions).setFocus(Qt::TabFocusReason);
    Box(Page::Regions).end(false);
    QTest::keyClicks(&Box(Page::Regions), QStringLiteral("1"));
    EXPECT_EQ(Stack().count(), 2);
    PressUndo();
    ExpectChosen(Page::Regions, row, 7);
}

TEST_F(Undo, anUndoShowsTheRowOnItsOwnPage_whereverTheFocusIs)
{
    const int region = ChooseRowOfFive(Page::Regions);
    TypeInto(Page::Regions, QStringLiteral("11"));
    const int faction = ChooseRowOfFive(Page::Factions);
    TypeInto(Page::Factions, QStringLiteral("22"));

    // From the region page's list, the faction edit is undone on the faction page.
    ShowPage(Page::Regions);
    ASSERT_TRUE(Regions().hasFocus());
    PressUndo();
    ExpectChosen(Page::Factions, faction, 5);
    ExpectRowShows(Page::Factions, faction, 5);
    EXPECT_TRUE(SaveEnabled()) << "the region edit is still pending";

    // From the faction page's box, back to the region page, still typing in a box.
    FactionBox().setFocus();
    PressUndo();
    ExpectChosen(Page::Regions, region, 5);
    EXPECT_TRUE(RegionBox().hasFocus());
    EXPECT_FALSE(SaveEnabled());
    EXPECT_FALSE(Window().isWindowModified());

    PressRedo();
    ExpectChosen(Page::Regions, region, 11);
    PressRedo();
    ExpectChosen(Page::Factions, faction, 22);
}

TEST_F(Undo, atTheFilesValues_closingAsksNothing)
{
    ChooseRowOfFive(Page::Regions);
    TypeInto(Page::Regions, QStringLiteral("40"));
    // A refused key in between is no step: the one undo finds the slot clean.
    QTest::keyClicks(&RegionBox(), QStringLiteral("x"));
    ASSERT_EQ(BoxesAsked(), 1u);
    PressUndo();
    EXPECT_FALSE(SaveEnabled());
    EXPECT_FALSE(Session().Document().IsPending());
    EXPECT_TRUE(Window().close());
    EXPECT_EQ(BoxesAsked(), 1u) << "no closing question";
}

TEST_F(Undo, aSaveIsTheCleanPoint_andUndoingPastItLeavesSomethingToSave)
{
    const int row = ChooseRowOfFive(Page::Regions);
    TypeInto(Page::Regions, QStringLiteral("40"));
    Press(Qt::Key_S);
    ASSERT_FALSE(SaveEnabled());
    ASSERT_TRUE(Stack().isClean());
    EXPECT_FALSE(Window().isWindowModified());

    // After the save, typing on goes into a new step.
    QTest::keyClicks(&RegionBox(), QStringLiteral("1"));
    EXPECT_EQ(Stack().count(), 2);
    PressUndo();
    ExpectChosen(Page::Regions, row, 40);
    EXPECT_TRUE(Stack().isClean());
    EXPECT_FALSE(SaveEnabled());

    PressUndo();
    ExpectChosen(Page::Regions, row, 5);
    EXPECT_TRUE(SaveEnabled()) << "the file now holds 40";
    EXPECT_TRUE(Window().isWindowModified());
}

TEST_F(Undo, aSlotLoadStartsWithNothingToUndo)
{
    ChooseRowOfFive(Page::Regions);
    TypeInto(Page::Regions, QStringLiteral("40"));
    ASSERT_TRUE(UndoItem().isEnabled());
    SlotTabsOf(Window()).SelectTab(1);
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_FALSE(UndoItem().isEnabled());
    EXPECT_EQ(UndoItem().text(), QStringLiteral("&Undo"));
    PressUndo();
    EXPECT_FALSE(Session().Document().IsPending());
}

TEST_F(Undo, aRowTheFilterHides_isShownAgainByItsUndo)
{
    const int row = ChooseRowOfFive(Page::Regions);
    const QString name = Regions().RowText(row);
    TypeInto(Page::Regions, QStringLiteral("40"));
    FindFieldOf(Window()).setFocus();
    QTest::keyClicks(&FindFieldOf(Window()), QStringLiteral("zzz"));
    ASSERT_EQ(Regions().RowCount(), 0);

    PressUndo();
    EXPECT_TRUE(FindFieldOf(Window()).text().isEmpty());
    ASSERT_EQ(Regions().RowCount(), gm::kRegionCount);
    EXPECT_EQ(Regions().RowText(Regions().SelectedRow()), name);
    EXPECT_EQ(RegionBox().text(), QStringLiteral("5"));
}

TEST_F(Undo, aNameWithAnAmpersand_isShownLiterallyInTheMenu)
{
    const int row = ChooseRowOfFive(Page::Factions);
    SlotDocument::Builder planted { Session().Document() };
    planted.Factions().at(static_cast<std::size_t>(Factions().SourceRow(row))).Fields.Name = FactionName(
        "Fish & Chips");
    TypeInto(Page::Factions, QStringLiteral("3"));
    EXPECT_EQ(UndoItem().text(), QStringLiteral("&Undo Fish && Chips: 3"));
}

} // namespace
