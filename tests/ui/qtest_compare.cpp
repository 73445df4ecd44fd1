// Comparing the slot on screen with another side: each way to choose it (another slot of the
// folder, a slot of another game folder, a backup, a save file), the other side's column named
// after it, the rows that differ marked and counted, only those rows shown with the find field
// still narrowing, the other side's values taken as one undo step (refused whole beyond what the
// save takes), Escape and Stop Comparing, the other side followed on disk and never written, and
// File > History... with its comparison and its restore.
#include "GameFolderMaker.h"
#include "UnitySaveMaker.h"
#include "UnityWindowFixture.h"
#include "core/SlotBackups.h"
#include "core/SlotHistory.h"
#include "models/SlotComparison.h"
#include "models/SlotSession.h"
#include "ui/CompareCommands.h"
#include "ui/CompareDialog.h"
#include "ui/HistoryDialog.h"
#include "ui/ListView.h"
#include "ui/MainWindowRun.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>

#include <functional>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
using test::ReadBytes;

// Runs `open`, which shows the dialog T modally, and `drive` on it once it is up.
template <typename T>
bool WithDialog(const std::function<void()>& open, const std::function<void(T&)>& drive)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll.stop();
            seen = true;
            drive(*dialog);
        }
    });
    poll.start();
    open();
    return seen;
}

class Compare : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        test::MainWindowTest::SetUp();
        window = &run.StartShown();
        ASSERT_TRUE(test::SessionOf(*window).Document().Complete());
    }
    void TearDown() override
    {
        window = nullptr;
        run.Close();
        fs::remove_all(SlotBackupFolder(BackupRoot(), run.GameFolder().string(), 0));
        test::MainWindowTest::TearDown();
    }

    ListView& Regions() { return *run.Find<ListView>("lvwRegions"); }
    ListView& Factions() { return *run.Find<ListView>("lvwFactions"); }
    CompareCommands& Commands() { return test::PartOf<CompareCommands>(*window, "CompareCommands"); }
    SlotComparison& Comparison() { return Commands().Comparison(); }
    QAction& Action(const char* name) { return test::PartOf<QAction>(*window, name); }
    QLabel& Count() { return test::PartOf<QLabel>(*window, "lblDifferences"); }
    const SlotDocument& Doc() { return test::SessionOf(*window).Document(); }

    // Edition > Compare With..., with `choose` picking the side before Compare is clicked.
    void CompareWith(const std::function<void(CompareDialog&)>& choose)
    {
        ASSERT_TRUE(Action("mnuCompareWith").isEnabled());
        const bool shown = WithDialog<CompareDialog>([this] { Action("mnuCompareWith").trigger(); },
            [&](CompareDialog& dialog) {
                choose(dialog);
                ASSERT_TRUE(dialog.CompareButton()->isEnabled());
                dialog.CompareButton()->click();
            });
        ASSERT_TRUE(shown);
        ASSERT_TRUE(Comparison().Active());
    }

    static void Pick(QComboBox& box, const QString& text)
    {
        const int at = box.findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        box.setCurrentIndex(at);
    }

    // The rows on screen whose region value differs from slot k's, by the plans the files were
    // made from, and the same for the factions (each record pairs with its own: the ids stand in
    // the same order in every slot).
    static int PlannedDifferences(int a, int b)
    {
        const auto pa = gm::PlanSavevars(a);
        const auto pb = gm::PlanSavevars(b);
        int n = 0;
        for (int k = 0; k < gm::kRegionCount; ++k)
            n += pa.regions[static_cast<std::size_t>(k)] != pb.regions[static_cast<std::size_t>(k)];
        for (int k = 0; k < gm::kFactionCount; ++k)
            n += pa.factions[static_cast<std::size_t>(k)].reputation
                != pb.factions[static_cast<std::size_t>(k)].reputation;
        return n;
    }

    test::MainWindowRun run;
    MainWindow* window = nullptr;
};

TEST_F(Compare, withAnotherSlot_showsItsColumnNamedAfterIt_marksTheRowsThatDiffer_andCountsThem)
{
    const QString caption = test::SlotTabsOf(*window).Caption(2);
    CompareWith([&](CompareDialog& dialog) {
        dialog.SlotOption()->setChecked(true);
        EXPECT_EQ(dialog.Slots()->accessibleName(), QStringLiteral("Another slot of this folder"));
        EXPECT_EQ(dialog.File()->accessibleName(), QStringLiteral("A save file"));
        // The slot on screen is not offered against itself.
        EXPECT_EQ(dialog.Slots()->findText(test::SlotTabsOf(*window).Caption(0)), -1);
        Pick(*dialog.Slots(), caption);
    });

    const int column = static_cast<int>(kRegionColumns.size());
    ASSERT_EQ(Regions().Proxy()->columnCount(), column + 1);
    EXPECT_EQ(Regions().ColumnCaption(column), caption);
    EXPECT_EQ(Factions().ColumnCaption(static_cast<int>(kFactionColumns.size())), caption);
    EXPECT_GT(Regions().columnWidth(column), 0);
    // Shown beside the slot's own value, in both lists.
    EXPECT_EQ(Regions().header()->visualIndex(column), 2);
    EXPECT_EQ(Factions().header()->visualIndex(static_cast<int>(kFactionColumns.size())), 2);
    const auto plan = gm::PlanSavevars(2);
    for (int row = 0; row < gm::kRegionCount; ++row) {
        const QString other = QString::number(plan.regions[static_cast<std::size_t>(row)]);
        EXPECT_EQ(Regions().CellText(row, column), other);
        const bool differs = Regions().CellText(row, 1) != other;
        EXPECT_EQ(Regions().Proxy()->index(row, 0).data(SlotTableModel::DiffersFromOtherRole).toBool(), differs) << row;
        EXPECT_EQ(Regions().Proxy()->index(row, 0).data(Qt::BackgroundRole).isValid(), differs) << row;
    }
    const int expected = PlannedDifferences(0, 2);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(Comparison().DifferenceCount(), expected);
    EXPECT_TRUE(Count().isVisibleTo(window));
    EXPECT_EQ(Count().text(), QStringLiteral("Differences: %1").arg(expected));
    EXPECT_TRUE(Action("mnuStopComparing").isEnabled());

    // An edit that makes a row equal to the other side takes its mark and one from the count.
    const int row = Regions().Proxy()->index(0, 0).data(SlotTableModel::DiffersFromOtherRole).toBool() ? 0 : -1;
    if (row == 0) {
        Regions().SetSelectedRow(0);
        test::RegionPageOf(*window).ChooseSelectedRow();
        run.TypeRegionValue(QString::number(plan.regions[0]));
        EXPECT_FALSE(Regions().Proxy()->index(0, 0).data(SlotTableModel::DiffersFromOtherRole).toBool());
        EXPECT_EQ(Count().text(), QStringLiteral("Differences: %1").arg(expected - 1));
        test::SessionOf(*window).Revert();
    }

    Action("mnuStopComparing").trigger();
    EXPECT_FALSE(Comparison().Active());
    EXPECT_EQ(Regions().Proxy()->columnCount(), column);
    EXPECT_FALSE(Count().isVisibleTo(window));
    EXPECT_FALSE(Action("mnuStopComparing").isEnabled());
}

TEST_F(Compare, withASlotOfAnotherGameFolder_offersTheRecentFolders)
{
    const fs::path other = run.WorkFolder().parent_path() / "other game";
    gm::MakeGameFolder(other, 7);
    // Used once, so the recent folders hold it; then back to the first folder.
    window->ChangeGameFolder(other.string());
    window->ChangeGameFolder(run.GameFolder().string());
    test::SlotTabsOf(*window).SelectTab(0);
    ASSERT_EQ(Doc().GameFolder(), run.GameFolder().string());

    QString name;
    CompareWith([&](CompareDialog& dialog) {
        ASSERT_EQ(dialog.Folders()->count(), 1);
        EXPECT_EQ(dialog.Folders()->itemText(0), QString::fromStdString(other.string()));
        dialog.FolderOption()->setChecked(true);
        dialog.Folders()->setCurrentIndex(0);
        ASSERT_GT(dialog.FolderSlots()->count(), 1);
        dialog.FolderSlots()->setCurrentIndex(1);
        name = dialog.FolderSlots()->currentText();
    });
    EXPECT_EQ(Comparison().Name(), name);
    EXPECT_EQ(Comparison().Source().GameFolder, other.string());
    const int column = static_cast<int>(kRegionColumns.size());
    EXPECT_EQ(
        Regions().CellText(4, column), QString::number(gm::PlanSavevars(Comparison().Source().Slot, 7).regions[4]));
}

TEST_F(Compare, withABackupOfThisSlot_byItsDate_showsTheValuesTheFileHadBeforeTheSave)
{
    const QString was = Regions().CellText(0, 1);
    Regions().SetSelectedRow(0);
    test::RegionPageOf(*window).ChooseSelectedRow();
    run.TypeRegionValue(was == "11" ? "12" : "11");
    ASSERT_TRUE(window->RunSave());

    QString date;
    CompareWith([&](CompareDialog& dialog) {
        ASSERT_EQ(dialog.Backups()->count(), 1);
        dialog.BackupOption()->setChecked(true);
        date = dialog.Backups()->currentText();
    });
    EXPECT_EQ(Regions().ColumnCaption(static_cast<int>(kRegionColumns.size())), date);
    EXPECT_EQ(Regions().CellText(0, static_cast<int>(kRegionColumns.size())), was);
    EXPECT_EQ(Comparison().DifferenceCount(), 1);
}

TEST_F(Compare, withASaveFile_isReadOnly_andFollowsItOnDisk)
{
    const fs::path file = run.Savevars(3);
    const auto bytes = ReadBytes(file);
    CompareWith([&](CompareDialog& dialog) {
        dialog.FileOption()->setChecked(true);
        dialog.File()->setText(QString::fromStdString(file.string()));
    });
    EXPECT_EQ(Comparison().Name(), QString::fromStdString(file.parent_path().filename().string() + "/SAVEVARS.DAT"));
    EXPECT_EQ(Comparison().DifferenceCount(), PlannedDifferences(0, 3));

    // Every value taken across and saved: the slot on screen is written, the other side never.
    QUndoStack& undo = *test::SessionOf(*window).UndoStack();
    const int steps = undo.count();
    Action("mnuTakeAll").trigger();
    EXPECT_EQ(undo.count(), steps + 1) << "both pages' values are one step";
    EXPECT_EQ(Doc().PendingCount(), PlannedDifferences(0, 3));
    ASSERT_TRUE(window->RunSave());
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_EQ(Comparison().DifferenceCount(), 0);

    // The game writes the other side: its column shows the new value once the writes settle.
    auto changed = bytes;
    gm::PutInt16(changed, gm::RegionOffset(6), 1234);
    test::WriteBytes(file, changed);
    const int column = static_cast<int>(kRegionColumns.size());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Regions().CellText(6, column) == QStringLiteral("1234"); }, 5000));
    EXPECT_EQ(Comparison().DifferenceCount(), 1);
}

TEST_F(Compare, onlyTheRowsThatDiffer_withTheFindFieldStillNarrowing)
{
    CompareWith([&](CompareDialog& dialog) { Pick(*dialog.Slots(), test::SlotTabsOf(*window).Caption(1)); });
    const std::vector<int> differing = Comparison().DifferingRows(Area::Regions);
    ASSERT_FALSE(differing.empty());
    ASSERT_LT(differing.size(), static_cast<std::size_t>(gm::kRegionCount));

    Action("mnuOnlyDiffering").setChecked(true);
    ASSERT_EQ(Regions().RowCount(), static_cast<int>(differing.size()));
    for (int row = 0; row < Regions().RowCount(); ++row)
        EXPECT_EQ(Regions().SourceRow(row), differing[static_cast<std::size_t>(row)]);
    EXPECT_EQ(Factions().RowCount(), static_cast<int>(Comparison().DifferingRows(Area::Factions).size()));

    // The find field narrows these further, to the names that hold its text.
    const QString name = Regions().RowText(0);
    test::FindFieldOf(*window).setText(name);
    ASSERT_GE(Regions().RowCount(), 1);
    for (int row = 0; row < Regions().RowCount(); ++row) {
        EXPECT_TRUE(Regions().RowText(row).contains(name, Qt::CaseInsensitive));
        EXPECT_TRUE(Regions().Proxy()->index(row, 0).data(SlotTableModel::DiffersFromOtherRole).toBool());
    }
    test::FindFieldOf(*window).clear();
    EXPECT_EQ(Regions().RowCount(), static_cast<int>(differing.size()));

    Action("mnuOnlyDiffering").setChecked(false);
    EXPECT_EQ(Regions().RowCount(), gm::kRegionCount);
}

TEST_F(Compare, takingTheChosenRowsValues_isOneUndoStep_listedAsPending)
{
    CompareWith([&](CompareDialog& dialog) { Pick(*dialog.Slots(), test::SlotTabsOf(*window).Caption(2)); });
    const std::vector<int> differing = Comparison().DifferingRows(Area::Regions);
    ASSERT_GE(differing.size(), 2u);
    const QList<int> chosen { Regions().RowOfSource(differing[0]), Regions().RowOfSource(differing[1]) };
    Regions().SetSelectedRows(chosen);
    QUndoStack& undo = *test::SessionOf(*window).UndoStack();
    const int steps = undo.count();

    Action("mnuTakeChosen").trigger();
    const int column = static_cast<int>(kRegionColumns.size());
    for (const int row : chosen)
        EXPECT_EQ(Regions().CellText(row, 1), Regions().CellText(row, column));
    EXPECT_EQ(undo.count(), steps + 1);
    EXPECT_EQ(Doc().PendingCount(), 2);
    EXPECT_TRUE(test::SaveEnabledIn(*window));
    EXPECT_EQ(Comparison().DifferenceCount(), static_cast<int>(PlannedDifferences(0, 2)) - 2);

    test::SessionOf(*window).Undo();
    EXPECT_EQ(Doc().PendingCount(), 0);
    EXPECT_NE(Regions().CellText(chosen[0], 1), Regions().CellText(chosen[0], column));
}

TEST_F(Compare, aClickOnTheOtherSidesHeader_sortsByItsValues_untilTheColumnGoes)
{
    CompareWith([&](CompareDialog& dialog) { Pick(*dialog.Slots(), test::SlotTabsOf(*window).Caption(1)); });
    const int column = static_cast<int>(kRegionColumns.size());
    emit Regions().ColumnClicked(column);
    ASSERT_TRUE(Regions().Sorted());
    EXPECT_EQ(Regions().SortKey(), column);
    for (int row = 1; row < Regions().RowCount(); ++row)
        EXPECT_LE(Regions().CellText(row - 1, column).toInt(), Regions().CellText(row, column).toInt()) << row;

    Action("mnuStopComparing").trigger();
    EXPECT_FALSE(Regions().Sorted());
    EXPECT_FALSE(Regions().header()->isSortIndicatorShown());
}

TEST_F(Compare, escapeInTheList_endsTheComparison)
{
    CompareWith([&](CompareDialog& dialog) { Pick(*dialog.Slots(), test::SlotTabsOf(*window).Caption(1)); });
    Regions().setFocus();
    QTest::keyClick(&Regions(), Qt::Key_Escape);
    EXPECT_FALSE(Comparison().Active());
    EXPECT_EQ(Regions().Proxy()->columnCount(), static_cast<int>(kRegionColumns.size()));
}

TEST_F(Compare, history_listsTheSavesNewestFirst_comparesWithTheBackupBefore_andRestoresIt)
{
    const auto original = ReadBytes(run.Savevars(0));
    Regions().SetSelectedRow(2);
    test::RegionPageOf(*window).ChooseSelectedRow();
    run.TypeRegionValue("-321");
    ASSERT_TRUE(window->RunSave());
    test::SlotTabsOf(*window).SelectTab(0); // a load of its own for the second save
    test::SessionOf(*window).Reload();
    Regions().SetSelectedRow(3);
    test::RegionPageOf(*window).ChooseSelectedRow();
    run.TypeRegionValue("-322");
    ASSERT_TRUE(window->RunSave());

    // Newest first, each save with its values.
    bool shown = WithDialog<HistoryDialog>([this] { Action("mnuHistory").trigger(); },
        [&](HistoryDialog& dialog) {
            QTreeWidget& list = *dialog.List();
            ASSERT_EQ(list.topLevelItemCount(), 2);
            ASSERT_EQ(list.topLevelItem(0)->childCount(), 1);
            EXPECT_EQ(list.topLevelItem(0)->child(0)->text(3), QStringLiteral("-322"));
            EXPECT_EQ(list.topLevelItem(1)->child(0)->text(3), QStringLiteral("-321"));
            EXPECT_EQ(list.topLevelItem(1)->child(0)->text(1), Regions().RowText(2));
            list.setCurrentItem(list.topLevelItem(1));
            dialog.CompareButton()->click();
        });
    ASSERT_TRUE(shown);
    ASSERT_TRUE(Comparison().Active());
    EXPECT_TRUE(Comparison().Name().startsWith(QStringLiteral("before ")));
    EXPECT_EQ(Comparison().DifferenceCount(), 2);

    // Restore puts the backup before the oldest save back: the file as the game wrote it.
    MBoxTestSeam::PresetAnswers({ 0 });
    shown = WithDialog<HistoryDialog>([this] { Action("mnuHistory").trigger(); },
        [&](HistoryDialog& dialog) {
            dialog.List()->setCurrentItem(dialog.List()->topLevelItem(1));
            dialog.RestoreButton()->click();
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(ReadBytes(run.Savevars(0)), original);
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().front().message.startsWith(QStringLiteral("The backup of ")));
    EXPECT_EQ(Doc().Value(Area::Regions, 2), gm::PlanSavevars(0).regions[2]);
}

// A modern save takes values of -100 to 100: a DOS game's values beyond that are refused, all
// of them, with the reason.
class CompareModern : public test::UnityWindowFixture {};

TEST_F(CompareModern, takingValuesBeyondWhatTheSaveTakes_isRefusedWhole_withTheReason)
{
    MainWindow& shown = Start(data);
    SlotSession& session = test::SessionOf(shown);
    ASSERT_TRUE(session.Document().Complete());
    ASSERT_EQ(session.Document().Format(), SlotFormat::Unity);
    const fs::path classic = dir / "classic";
    gm::MakeGameFolder(classic);
    auto& commands = test::PartOf<CompareCommands>(shown, "CompareCommands");
    ASSERT_TRUE(commands.CompareWithSource(
        { CompareSource::Kind::File, {}, 0, gm::SavevarsPath(classic, 1), {}, {} }, QStringLiteral("classic")));
    // Regions pair by index across the formats.
    ASSERT_FALSE(commands.Comparison().DifferingRows(Area::Regions).empty());
    // The made modern saves give their factions ids of their own: the classic file's factions
    // have no row here, and the count names them.
    const int onlyThere = commands.Comparison().OnlyOtherCount();
    ASSERT_GT(onlyThere, 0);
    EXPECT_EQ(test::PartOf<QLabel>(shown, "lblDifferences").text(),
        QStringLiteral("Differences: %1 (%2 rows only in classic)")
            .arg(commands.Comparison().DifferenceCount())
            .arg(onlyThere));

    MBoxTestSeam::PresetAnswers({ 0 });
    commands.TakeValues(true);
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_TRUE(
        MBoxTestSeam::AskedBoxes().front().message.contains(QStringLiteral("this save takes values from -100 to 100")))
        << MBoxTestSeam::AskedBoxes().front().message.toStdString();
    EXPECT_EQ(session.Document().PendingCount(), 0);
    EXPECT_EQ(session.UndoStack()->count(), 0);
}

} // namespace
} // namespace kelvar
