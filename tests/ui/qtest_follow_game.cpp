// Kelvar beside the game, on a real main window and real files: the game saves the slot on
// screen and the lists follow without a box, the view kept; with an edit pending the bar offers
// the game's values with the edit on top; a new modern save becomes a tab; several rows take
// one value as one step; the pending changes are listed and reverted one by one.
#include "PagesFixture.h"
#include "UnitySaveMaker.h"
#include "models/SaveWatcher.h"
#include "models/SlotSession.h"
#include "ui/ColumnSorter.h"
#include "ui/FindField.h"
#include "ui/ReloadBar.h"
#include "ui/TabStrip.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

using namespace kelvar;
using namespace kelvar::test;
namespace fs = std::filesystem;
namespace us = unitysave;

// How long the tests wait for the watcher; the time it takes is measured in bench/.
constexpr int kPatience = 10000;

// Runs the event loop until `done` holds or the patience runs out; whether it holds.
template <typename Done>
bool WaitFor(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < kPatience)
        QTest::qWait(10);
    return done();
}

class FollowGame : public LoadedWindow {
protected:
    // The game writes its save anew, as it does: a new file renamed over the old one.
    void GameSaves(const std::vector<std::pair<std::size_t, std::int16_t>>& values)
    {
        std::vector<unsigned char> bytes = ReadBytes(Savevars());
        for (const auto& [offset, value] : values)
            gm::PutInt16(bytes, offset, value);
        const fs::path fresh = Savevars().string() + ".tmp";
        WriteBytes(fresh, bytes);
        fs::rename(fresh, Savevars());
    }

    QString ReputationOfRecord(int record) { return Factions().SubItemText(RowOfRecord(record), 1); }
    QString ReputationOfRegion(int region) { return Regions().SubItemText(RowOfRegion(region), 1); }

    void TypeInto(Page page, const QString& text)
    {
        QLineEdit& box = Box(page);
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
    }

    ReloadBar& Bar() { return PartOf<ReloadBar>(Window(), "fraGameSaved"); }
};

TEST_F(FollowGame, aSaveByTheGameWithNothingPendingIsShownAtOnceTheViewKept)
{
    ShowPage(Page::Factions);
    FactionSorterOf(Window()).OnHeaderClick(1); // by reputation, ascending
    const int record = 200;
    ClickRow(Factions(), RowOfRecord(record));
    const int chosen = Factions().SourceRow(Factions().SelectedRow());
    FindFieldOf(Window()).setText(QString()); // no filter: every row may move

    GameSaves({ { gm::FactionReputationOffset(record), 4242 }, { gm::RegionOffset(3), -77 } });

    ASSERT_TRUE(WaitFor([&] { return ReputationOfRecord(record) == QStringLiteral("4242"); }));
    EXPECT_EQ(ReputationOfRegion(3), QStringLiteral("-77"));
    EXPECT_EQ(BoxesAsked(), 0u);
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_FALSE(Session().IsModified());
    // The sort, the page and the chosen row are as they were; the box shows the new value.
    EXPECT_EQ(PageTabsOf(Window()).SelectedTab(), 1);
    EXPECT_TRUE(Factions().Sorted());
    EXPECT_EQ(Factions().SortKey(), 1);
    EXPECT_EQ(Factions().SortOrder(), Qt::AscendingOrder);
    EXPECT_EQ(Factions().SourceRow(Factions().SelectedRow()), chosen);
    EXPECT_EQ(FactionBox().text(), QStringLiteral("4242"));
    EXPECT_TRUE(StatusOf(Window())->currentMessage().contains(QStringLiteral("shown again")))
        << StatusOf(Window())->currentMessage().toStdString();
}

TEST_F(FollowGame, theFindTextAndScrollPositionStayThroughTheGamesSave)
{
    ShowPage(Page::Factions);
    FindFieldOf(Window()).setText(QStringLiteral("o"));
    const int shown = Factions().RowCount();
    ASSERT_LT(shown, gm::kFactionCount);
    Factions().verticalScrollBar()->setValue(Factions().verticalScrollBar()->maximum() / 2);
    const int scroll = Factions().verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);

    GameSaves({ { gm::RegionOffset(0), 9 } });

    ASSERT_TRUE(WaitFor([&] { return Session().Document().Value(Area::Regions, 0) == 9; }));
    EXPECT_EQ(FindFieldOf(Window()).text(), QStringLiteral("o"));
    EXPECT_EQ(Factions().RowCount(), shown);
    EXPECT_EQ(Factions().verticalScrollBar()->value(), scroll);
}

TEST_F(FollowGame, withAnEditPendingTheBarOffersTheGamesValuesWithTheEditOnTop)
{
    ShowPage(Page::Regions);
    const int edited = 5;
    ClickRow(Regions(), RowOfRegion(edited));
    TypeInto(Page::Regions, QStringLiteral("321"));
    ASSERT_EQ(ReputationOfRegion(edited), QStringLiteral("321"));

    // The game saves the region the user edited too, and another one.
    GameSaves({ { gm::RegionOffset(edited), 1000 }, { gm::RegionOffset(6), 2000 } });

    ASSERT_TRUE(WaitFor([&] { return Bar().isVisible(); }));
    EXPECT_EQ(BoxesAsked(), 0u);
    // Nothing was read under the edit.
    EXPECT_EQ(ReputationOfRegion(edited), QStringLiteral("321"));
    EXPECT_NE(ReputationOfRegion(6), QStringLiteral("2000"));

    QTest::mouseClick(Bar().ReloadButton(), Qt::LeftButton);

    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(ReputationOfRegion(6), QStringLiteral("2000"));
    EXPECT_EQ(ReputationOfRegion(edited), QStringLiteral("321"));
    EXPECT_TRUE(Session().IsModified());
    EXPECT_EQ(Session().Document().LoadedValue(Area::Regions, edited), 1000);
    // The edit is one step, as it was: its undo gives the game's value.
    Session().Undo();
    EXPECT_EQ(ReputationOfRegion(edited), QStringLiteral("1000"));
    EXPECT_FALSE(Session().IsModified());
}

// "Reload, keeping my edits" while the game is still writing: a file read half-written gives
// nothing up, and the status line says so; the game's next settled write brings the bar back,
// and the reload then shows the game's save with the edit on top.
TEST_F(FollowGame, aReloadThatFindsTheFileHalfWritten_keepsTheSlotAndTheEdits_untilTheNextWrite)
{
    ShowPage(Page::Regions);
    const int edited = 5;
    ClickRow(Regions(), RowOfRegion(edited));
    TypeInto(Page::Regions, QStringLiteral("321"));
    const std::vector<unsigned char> whole = ReadBytes(Savevars());
    const std::vector<unsigned char> half(whole.begin(), whole.begin() + 100);
    const fs::path fresh = Savevars().string() + ".tmp";
    WriteBytes(fresh, half);
    fs::rename(fresh, Savevars());
    ASSERT_TRUE(WaitFor([&] { return Bar().isVisible(); }));

    QTest::mouseClick(Bar().ReloadButton(), Qt::LeftButton);

    EXPECT_TRUE(StatusOf(Window())->currentMessage().contains(QStringLiteral("cannot be read whole yet")))
        << StatusOf(Window())->currentMessage().toStdString();
    EXPECT_EQ(Session().Document().RegionCount(), kRegionCount);
    EXPECT_EQ(Session().Document().FactionCount(), kFactionCount);
    EXPECT_EQ(ReputationOfRegion(edited), QStringLiteral("321"));
    EXPECT_EQ(Session().UndoStack()->count(), 1);

    std::vector<unsigned char> saved = whole;
    gm::PutInt16(saved, gm::RegionOffset(6), 2000);
    WriteBytes(fresh, saved);
    fs::rename(fresh, Savevars());
    ASSERT_TRUE(WaitFor([&] { return Bar().isVisible(); }));
    QTest::mouseClick(Bar().ReloadButton(), Qt::LeftButton);
    EXPECT_TRUE(StatusOf(Window())->currentMessage().contains(QStringLiteral("with your edits on top")));
    EXPECT_EQ(ReputationOfRegion(6), QStringLiteral("2000"));
    EXPECT_EQ(ReputationOfRegion(edited), QStringLiteral("321"));
}

// The bar takes room from the list: the chosen row at the bottom of the view stays in sight.
TEST_F(FollowGame, theChosenRowAtTheBottomOfTheViewStaysInSightWhenTheBarComes)
{
    ShowPage(Page::Factions);
    ListView& list = Factions();
    int lowest = 0;
    while (lowest + 1 < list.RowCount() && list.viewport()->rect().contains(list.RowRect(lowest + 1)))
        ++lowest;
    ASSERT_LT(lowest + 1, list.RowCount()) << "the list should scroll";
    ClickRow(list, lowest);
    TypeInto(Page::Factions, QStringLiteral("12"));
    const int chosen = list.SelectedRow();

    GameSaves({ { gm::RegionOffset(7), 7 } });
    ASSERT_TRUE(WaitFor([&] { return Bar().isVisible(); }));

    EXPECT_EQ(list.SelectedRow(), chosen);
    EXPECT_TRUE(list.viewport()->rect().contains(list.RowRect(chosen)));
}

TEST_F(FollowGame, dismissKeepsTheEditsAndSaveStillAsksAboutTheGamesSave)
{
    ShowPage(Page::Regions);
    ClickRow(Regions(), RowOfRegion(2));
    TypeInto(Page::Regions, QStringLiteral("44"));
    GameSaves({ { gm::RegionOffset(7), 7 } });
    ASSERT_TRUE(WaitFor([&] { return Bar().isVisible(); }));

    QTest::mouseClick(Bar().DismissButton(), Qt::LeftButton);

    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(ReputationOfRegion(2), QStringLiteral("44"));
    MBoxTestSeam::Reset();
    MBoxTestSeam::PresetAnswers({ 2 }); // Cancel
    EXPECT_FALSE(Window().RunSave());
    EXPECT_EQ(BoxesAsked(), 1u);
    EXPECT_TRUE(Session().IsModified());
}

// Kelvar's own save changes the file too: that is no save by the game, and nothing is read again.
TEST_F(FollowGame, ourOwnSaveIsNotTakenForTheGames)
{
    ShowPage(Page::Regions);
    ClickRow(Regions(), RowOfRegion(8));
    TypeInto(Page::Regions, QStringLiteral("808"));
    ASSERT_TRUE(Window().RunSave());
    const QString saved = StatusOf(Window())->currentMessage();

    QTest::qWait(static_cast<int>(SaveWatcher::kSettle.count()) * 4);

    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(StatusOf(Window())->currentMessage(), saved);
    // A reload would have emptied the undo history.
    EXPECT_EQ(Session().UndoStack()->count(), 1);
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_F(FollowGame, threeRowsTakeOneTypedValueAndOneUndoPutsThemBack)
{
    ShowPage(Page::Factions);
    ListView& list = Factions();
    QList<QString> before;
    for (int row = 1; row <= 3; ++row)
        before << list.SubItemText(row, 1);
    ClickRow(list, 1);
    list.ScrollRowIntoView(3);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, list.RowRect(3).center());
    ASSERT_EQ(list.SelectedRows(), (QList<int> { 1, 2, 3 }));
    // The three hold different values: the box shows none of them.
    EXPECT_EQ(FactionBox().text(), QString());

    TypeInto(Page::Factions, QStringLiteral("50"));

    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(list.SubItemText(row, 1), QStringLiteral("50")) << row;
    EXPECT_EQ(Find<QAction>("mnuUndo").text(), QStringLiteral("&Undo 3 factions: 50"));
    EXPECT_EQ(Session().UndoStack()->count(), 1);
    EXPECT_EQ(Find<QLabel>("lblPendingCount").text(), QStringLiteral("Edited: 3"));
    EXPECT_TRUE(list.model()->index(2, 0).data(Qt::FontRole).value<QFont>().bold());

    Find<QAction>("mnuUndo").trigger();

    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(list.SubItemText(row, 1), before.at(row - 1)) << row;
    EXPECT_FALSE(Session().IsModified());
    // The rows the step was about are chosen again.
    EXPECT_EQ(list.SelectedRows(), (QList<int> { 1, 2, 3 }));
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_F(FollowGame, ctrlAChoosesEveryRowOfThePageAndRevertToFilePutsThemBack)
{
    ShowPage(Page::Regions);
    ClickRow(Regions(), 0);
    TypeInto(Page::Regions, QStringLiteral("12"));
    ClickRow(Regions(), 8);
    TypeInto(Page::Regions, QStringLiteral("13"));
    Regions().setFocus();

    QTest::keyClick(&Regions(), Qt::Key_A, Qt::ControlModifier);

    EXPECT_EQ(Regions().SelectedRows().size(), gm::kRegionCount);
    EXPECT_LE(Factions().SelectedRows().size(), 1); // only the page shown
    Find<QAction>("mnuRevertToFile").trigger();
    EXPECT_FALSE(Session().IsModified());
    EXPECT_EQ(Find<QAction>("mnuUndo").text(), QStringLiteral("&Undo 2 regions back to the file's values"));
}

TEST_F(FollowGame, pendingChangesListsTwoEditsAndRevertOfOneLeavesTheOther)
{
    ShowPage(Page::Regions);
    ClickRow(Regions(), RowOfRegion(1));
    TypeInto(Page::Regions, QStringLiteral("111"));
    ShowPage(Page::Factions);
    ClickRow(Factions(), RowOfRecord(30));
    TypeInto(Page::Factions, QStringLiteral("222"));

    int lines = -1;
    int linesAfter = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QTreeWidget*>("lvwPendingChanges");
        lines = list->topLevelItemCount();
        list->topLevelItem(0)->setSelected(true); // the region, listed first
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdRevert"), Qt::LeftButton);
        linesAfter = list->topLevelItemCount();
        dialog->reject();
    });
    Find<QAction>("mnuPendingChanges").trigger();

    EXPECT_EQ(lines, 2);
    EXPECT_EQ(linesAfter, 1);
    EXPECT_FALSE(Session().Document().Differs(Area::Regions, 1));
    EXPECT_EQ(ReputationOfRecord(30), QStringLiteral("222"));
    EXPECT_EQ(Session().Document().PendingCount(), 1);
    EXPECT_EQ(BoxesAsked(), 0u);
}

// The modern engine's saves: a save the game makes while Kelvar is open becomes a tab, one it
// deletes goes, its edits asked about first; the save on screen stays chosen.
class FollowUnityGame : public testing::Test {
protected:
    FollowUnityGame()
    {
        MBoxTestSeam::Reset();
        // A stock of answers: a box nobody expected is counted, not waited for.
        MBoxTestSeam::PresetAnswers(std::vector<std::int16_t>(8, 0));
        us::MakeUnityDataFolder(data);
        fs::create_directories(dir / "work");
        fs::create_directories(dir / "windows");
        WriteText(dir / "work" / "Kelvar.ini", "Directory=" + data.string());
        window = std::make_unique<MainWindow>();
        window->FinishStartup();
    }
    ~FollowUnityGame() override
    {
        window.reset();
        MBoxTestSeam::Reset();
    }

    TabStrip& Tabs() { return SlotTabsOf(*window); }
    SlotSession& Session() { return SessionOf(*window); }

    TempDir dir;
    fs::path data = dir / "Daggerfall Unity";
    ScopedEnv winDir { "WINDIR", (dir / "windows").c_str() };
    ScopedEnv winePrefix { "WINEPREFIX", (dir / "wine").c_str() };
    ScopedWorkingDir cwd { (fs::create_directories(dir / "work"), dir / "work") };
    std::unique_ptr<MainWindow> window;
};

TEST_F(FollowUnityGame, aNewSaveFolderBecomesATab)
{
    const int tabs = Tabs().TabCount();
    ASSERT_GT(tabs, 1);
    Tabs().SelectTab(1);
    const int onScreen = Session().Document().Slot();

    us::SavePlan plan = us::PlanOf(0);
    plan.number = 30;
    plan.saveName = "Made while Kelvar looked";
    us::WriteSave(data / "Saves", plan);

    ASSERT_TRUE(WaitFor([&] { return Tabs().TabCount() == tabs + 1; }))
        << Tabs().TabCount() << " tabs, " << tabs << " before";
    EXPECT_EQ(Tabs().Caption(Tabs().TabCount() - 1), QStringLiteral("Made while Kelvar looked"));
    EXPECT_EQ(Tabs().SelectedTab(), 1);
    EXPECT_EQ(Session().Document().Slot(), onScreen);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().size(), 0u);
}

TEST_F(FollowUnityGame, aDeletedSaveOnScreenGoesOnceItsEditsAreDropped)
{
    const int tabs = Tabs().TabCount();
    Tabs().SelectTab(1);
    const int onScreen = Session().Document().Slot();
    ASSERT_TRUE(Session().Edit(Area::Factions, 0, 12));
    const std::string name = Session().Document().SlotName();
    MBoxTestSeam::Reset();
    MBoxTestSeam::PresetAnswers({ 1, 0, 0, 0 }); // No: the edits go with the save

    fs::remove_all(us::SaveFolder(data / "Saves", onScreen));

    ASSERT_TRUE(WaitFor([&] { return Tabs().TabCount() == tabs - 1; }));
    ASSERT_TRUE(WaitFor([&] { return !Session().Document().Loaded(); }));
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().front().message, kelvar::test::SaveQuestion(name));
}

// A save, a revert and the question's own Reload settle the bar: what it spoke of is taken care
// of, and Kelvar's own write is never told as the game's.
class BarSettles : public FollowGame {
protected:
    // An edit of region 5 to 321, then the game's save of region 6: the bar is up.
    void EditThenGameSaves()
    {
        ShowPage(Page::Regions);
        ClickRow(Regions(), RowOfRegion(5));
        TypeInto(Page::Regions, QStringLiteral("321"));
        // The classic game writes its save in place: the same file, new values.
        std::vector<unsigned char> bytes = ReadBytes(Savevars());
        gm::PutInt16(bytes, gm::RegionOffset(6), 2000);
        WriteBytes(Savevars(), bytes);
        ASSERT_TRUE(WaitFor([&] { return Bar().isVisible(); }));
        MBoxTestSeam::Reset();
    }
    QString Status() { return StatusOf(Window())->currentMessage(); }
};

TEST_F(BarSettles, overwriteHidesTheBarAndKelvarsOwnWriteBringsItNotBack)
{
    EditThenGameSaves();
    MBoxTestSeam::PresetAnswers({ 0 }); // Overwrite

    ASSERT_TRUE(Window().RunSave()) << Status().toStdString();

    EXPECT_FALSE(Bar().isVisible());
    EXPECT_FALSE(Window().isWindowModified());
    // The watcher hears Kelvar's own write; nothing is offered or told about it.
    QTest::qWait(1500);
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_FALSE(Status().contains(QStringLiteral("edits on top"))) << Status().toStdString();
    EXPECT_EQ(BoxesAsked(), 1u);
}

TEST_F(BarSettles, theQuestionsReloadKeepsTheEditsOnTopOfTheGamesSave)
{
    EditThenGameSaves();
    MBoxTestSeam::PresetAnswers({ 1 }); // Reload
    const int chosen = Regions().SelectedRow();

    EXPECT_FALSE(Window().RunSave());

    const auto& asked = MBoxTestSeam::AskedBoxes().front();
    EXPECT_EQ(asked.buttonSet, MBoxButtons::OverwriteReloadCancel);
    EXPECT_TRUE(asked.message.contains(QStringLiteral("put your edits back on top"))) << asked.message.toStdString();
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(ReputationOfRegion(5), QStringLiteral("321"));
    EXPECT_EQ(ReputationOfRegion(6), QStringLiteral("2000"));
    EXPECT_TRUE(Session().IsModified());
    EXPECT_EQ(Regions().SelectedRow(), chosen);
    EXPECT_TRUE(Status().contains(QStringLiteral("shown again with your edits on top"))) << Status().toStdString();
    // Nothing more to ask: the next save writes the edit over the game's save.
    MBoxTestSeam::Reset();
    EXPECT_TRUE(Window().RunSave());
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_F(BarSettles, revertingTheEditsShowsTheGamesSave)
{
    EditThenGameSaves();
    PartOf<QAction>(Window(), "mnuRevertToFile").trigger();

    ASSERT_TRUE(WaitFor([&] { return !Bar().isVisible(); }));
    EXPECT_TRUE(WaitFor([&] { return ReputationOfRegion(6) == QStringLiteral("2000"); }));
    EXPECT_FALSE(Session().IsModified());
    EXPECT_EQ(BoxesAsked(), 0u);
}

// Undone edits are not reverted ones: they wait to be redone, and the bar stays with them.
TEST_F(BarSettles, undoingTheEditsKeepsTheBarAndTheRedo)
{
    EditThenGameSaves();
    Session().Undo();
    ASSERT_FALSE(Session().IsModified());
    QTest::qWait(100);
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_TRUE(Session().UndoStack()->canRedo());
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_F(BarSettles, theBarsButtonGivesTheFocusBackToTheList)
{
    EditThenGameSaves();
    Regions().setFocus();
    Bar().ReloadButton()->setFocus(Qt::MouseFocusReason);
    Bar().ReloadButton()->click();
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &Regions());
    EXPECT_NE(QApplication::focusWidget(), SlotTabsOf(Window()).Bar());
}

} // namespace
