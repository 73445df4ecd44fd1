// What the player made is never lost, through the real window: edits survive a slot change
// unless the user drops them, a write that fails half-way says what the file holds, every
// write is backed up first and a backup can be put back, a link out of the game folder is
// never written, and a slot that cannot be loaded says why in the status bar.
#include "GameFolderMaker.h"
#include "MainWindowRun.h"
#include "core/SavevarsLayout.h"
#include "core/SlotSave.h"
#include "models/SaveWatcher.h"
#include "support/FailingFileOps.h"
#include "support/SameBytes.h"
#include "ui/ListView.h"
#include "ui/RegionPage.h"
#include "support/FolderPickerTestSeam.h"
#include "ui/ColumnSorter.h"
#include "ui/RestoreBackupDialog.h"
#include "ui/SaveCommand.h"
#include "ui/SaveState.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QStatusBar>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
using test::MainWindowRun;
using test::ReadBytes;
using test::WriteBytes;
using Bytes = std::vector<unsigned char>;

class NothingLost : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        test::MainWindowTest::SetUp();
        window = &run.StartShown();
    }
    void TearDown() override
    {
        test::SessionOf(*window).SetFileOps(nullptr);
        test::MainWindowTest::TearDown();
    }

    // Slot 1 loaded, region 0 set to 42 and region 1 to -42 (two values pending).
    void LoadSlot1AndEditTwoRegions()
    {
        run.LoadSlot(1);
        original = ReadBytes(run.Savevars(1));
        ListView* list = RegionPageOf(*window).List();
        list->SetSelectedRow(0);
        RegionPageOf(*window).ChooseSelectedRow();
        run.TypeRegionValue("42");
        list->SetSelectedRow(1);
        RegionPageOf(*window).ChooseSelectedRow();
        run.TypeRegionValue("-42");
        ASSERT_TRUE(SaveEnabledIn(*window));
    }
    Bytes WithTheEdits(Bytes bytes) const
    {
        gm::PutInt16(bytes, RegionValueOffset(RegionPageOf(*window).List()->SourceRow(0)), 42);
        gm::PutInt16(bytes, RegionValueOffset(RegionPageOf(*window).List()->SourceRow(1)), -42);
        return bytes;
    }
    QString StatusText() const { return StatusOf(*window)->currentMessage(); }

    // Backups of this test alone, whatever runs beside it.
    test::TempDir dataHome;
    test::ScopedEnv dataHomeEnv { "XDG_DATA_HOME", dataHome.path().c_str() };
    MainWindowRun run;
    MainWindow* window = nullptr;
    Bytes original;
};

// ---- Choosing another slot with values pending ----

struct LeaveAnswer {
    const char* what;
    std::int16_t answer; // Yes, No, Cancel
    bool saved;          // slot 1's file holds the edits afterwards
    bool moved;          // slot 3 is on screen afterwards
};

class LeavingASlot : public NothingLost, public testing::WithParamInterface<LeaveAnswer> {};

TEST_P(LeavingASlot, asksFirstAndDoesWhatTheAnswerSays)
{
    const LeaveAnswer& c = GetParam();
    LoadSlot1AndEditTwoRegions();
    const Bytes slot3 = ReadBytes(run.Savevars(3));
    MBoxTestSeam::PresetAnswers({ c.answer });

    SlotTabsOf(*window).SelectTab(3);

    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().front().message,
        kelvar::test::SaveQuestion(SlotTabsOf(*window).Caption(1).toStdString()));
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().front().buttonSet, MBoxButtons::YesNoCancel);
    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(1)), c.saved ? WithTheEdits(original) : original) << c.what;
    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(3)), slot3);
    if (c.moved) {
        EXPECT_EQ(SlotTabsOf(*window).SelectedTab(), 3);
        EXPECT_EQ(SessionOf(*window).Document().Slot(), 3);
        EXPECT_FALSE(SaveEnabledIn(*window));
    } else {
        EXPECT_EQ(SlotTabsOf(*window).SelectedTab(), 1);
        EXPECT_EQ(SessionOf(*window).Document().Slot(), 1);
        EXPECT_EQ(RegionPageOf(*window).List()->SubItemText(0, 1), "42");
        EXPECT_EQ(RegionPageOf(*window).List()->SubItemText(1, 1), "-42");
        EXPECT_TRUE(SaveEnabledIn(*window));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, LeavingASlot,
    testing::Values(LeaveAnswer { "Yes", 0, true, true }, LeaveAnswer { "No", 1, false, true },
        LeaveAnswer { "Cancel", 2, false, false }),
    [](const testing::TestParamInfo<LeaveAnswer>& info) { return std::string(info.param.what); });

TEST_F(NothingLost, aYesWhoseSaveFailsStaysOnTheSlotWithItsEdits)
{
    LoadSlot1AndEditTwoRegions();
    fs::remove(run.Savevars(1));
    MBoxTestSeam::PresetAnswers({ 0, 0 }); // Yes; then the failure's message
    SlotTabsOf(*window).SelectTab(3);
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 2u);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes()[1].message.startsWith("Kelvar could not save reputation to "));
    EXPECT_EQ(SlotTabsOf(*window).SelectedTab(), 1);
    EXPECT_EQ(RegionPageOf(*window).List()->SubItemText(0, 1), "42");
    EXPECT_TRUE(SaveEnabledIn(*window));
}

TEST_F(NothingLost, withNothingPendingAnotherSlotLoadsWithoutAQuestion)
{
    run.LoadSlot(1);
    SlotTabsOf(*window).SelectTab(3);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    EXPECT_EQ(SessionOf(*window).Document().Slot(), 3);
}

// ---- A write that fails part of the way ----

struct HalfWay {
    const char* what;
    int failAt; // values written before the failure; 2 is the flush after both
    bool rollbackFails;
};

class FailingWrite : public NothingLost, public testing::WithParamInterface<HalfWay> {};

// The message says exactly what the file holds afterwards, and where the backup is.
TEST_P(FailingWrite, saysWhatTheFileHolds)
{
    const HalfWay& c = GetParam();
    LoadSlot1AndEditTwoRegions();
    test::FailingFileOps faults;
    using Op = test::FailingFileOps::Op;
    if (c.failAt < 2)
        faults.FailAt(Op::Write, c.failAt, EIO, c.rollbackFails);
    else {
        faults.FailAt(Op::SyncFile, 0, EIO, c.rollbackFails);
        if (c.rollbackFails)
            faults.FailAt(Op::Write, 2, EIO, true);
    }
    test::SessionOf(*window).SetFileOps(&faults);
    MBoxTestSeam::PresetAnswers({ 0 });

    EXPECT_FALSE(window->RunSave());

    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    const QString message = MBoxTestSeam::AskedBoxes().front().message;
    const QString file = QString::fromStdString(run.Savevars(1).string());
    EXPECT_TRUE(message.contains(c.failAt < 2 ? QStringLiteral("Writing %1 failed: ").arg(file)
                                              : QStringLiteral("%1 could not be flushed to the disk: ").arg(file)))
        << message.toStdString();
    const auto backups = ListBackups(BackupRoot(), run.GameFolder().string(), 1);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_BYTES_EQ(ReadBytes(backups.front().File), original);
    EXPECT_TRUE(message.contains(QString::fromStdString(backups.front().File.string()))) << message.toStdString();

    const Bytes now = ReadBytes(run.Savevars(1));
    if (!c.rollbackFails) {
        EXPECT_TRUE(message.contains("were put back: it is as it was before the save")) << message.toStdString();
        EXPECT_BYTES_EQ(now, original);
    } else {
        EXPECT_TRUE(message.contains("it holds a mix of old and new values")) << message.toStdString();
        // What was written stays written: the values before the failure, in file order.
        Bytes expected = original;
        const Bytes edited = WithTheEdits(original);
        const std::size_t offsets[] = { RegionValueOffset(RegionPageOf(*window).List()->SourceRow(0)),
            RegionValueOffset(RegionPageOf(*window).List()->SourceRow(1)) };
        for (int k = 0; k < std::min(c.failAt, 2); ++k)
            for (std::size_t b = 0; b < 2; ++b)
                expected[offsets[k] + b] = edited[offsets[k] + b];
        EXPECT_BYTES_EQ(now, expected);
    }
    EXPECT_TRUE(SaveEnabledIn(*window));
    EXPECT_EQ(RegionPageOf(*window).List()->SubItemText(0, 1), "42");

    // Once the fault is gone the same Save writes both values, and only theirs, without
    // taking Kelvar's own half-written bytes for a save of the game's.
    test::SessionOf(*window).SetFileOps(nullptr);
    MBoxTestSeam::Reset();
    EXPECT_TRUE(window->RunSave());
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(1)), WithTheEdits(original));
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingWrite,
    testing::Values(HalfWay { "beforeTheFirstValue", 0, false }, HalfWay { "afterOneValue", 1, false },
        HalfWay { "atTheFlush", 2, false }, HalfWay { "afterOneValueAndTheRollBackFails", 1, true }),
    [](const testing::TestParamInfo<HalfWay>& info) { return std::string(info.param.what); });

// ---- Backups ----

TEST_F(NothingLost, theFirstSaveAfterALoadTakesOneByteIdenticalBackup)
{
    LoadSlot1AndEditTwoRegions();
    ASSERT_TRUE(window->RunSave());
    run.TypeRegionValue("7");
    ASSERT_TRUE(window->RunSave());
    const auto backups = ListBackups(BackupRoot(), run.GameFolder().string(), 1);
    ASSERT_EQ(backups.size(), 1u); // one per load
    EXPECT_BYTES_EQ(ReadBytes(backups.front().File), original);
    EXPECT_EQ(backups.front().Size, original.size());
    EXPECT_TRUE(StatusText().startsWith("Saved 1 value to ")) << StatusText().toStdString();
}

// Answers the Restore Backup dialog once it is up: chooses the newest backup and restores it.
void ChooseNewestBackupWhenAsked(bool restore)
{
    QTimer::singleShot(0, [restore] {
        auto* dialog = qobject_cast<RestoreBackupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_GE(dialog->List()->topLevelItemCount(), 1);
        dialog->List()->setCurrentItem(dialog->List()->topLevelItem(0));
        if (restore)
            dialog->RestoreButton()->click();
        else
            dialog->reject();
    });
}

// The dialog names the slot as its tab does; once it is gone, restored or not, the focus is
// where it was before.
struct RestoreFocusCase {
    const char* what;
    const char* focused;
    bool restore;
};

class RestoreBackupFocus : public NothingLost, public testing::WithParamInterface<RestoreFocusCase> {};

TEST_P(RestoreBackupFocus, namesTheSlotAndGivesTheFocusBack)
{
    LoadSlot1AndEditTwoRegions();
    ASSERT_TRUE(window->RunSave());
    QWidget* before = run.Find(GetParam().focused);
    before->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), before);

    QString intro;
    QTimer::singleShot(0, [&intro] {
        if (auto* dialog = qobject_cast<RestoreBackupDialog*>(QApplication::activeModalWidget()))
            intro = dialog->findChild<QLabel*>("lblBackups")->text();
    });
    ChooseNewestBackupWhenAsked(GetParam().restore);
    MBoxTestSeam::PresetAnswers({ 0 });
    window->RunRestoreBackup();

    const QString name = SlotTabsOf(*window).Caption(1);
    EXPECT_TRUE(intro.contains(QStringLiteral("\"%1\"").arg(name))) << intro.toStdString();
    EXPECT_FALSE(intro.contains(QStringLiteral("Save1")));
    EXPECT_EQ(window->focusWidget(), before);
    // Once the window is active again (the window system gives it back after a box), the
    // keys go where they went before.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(ReadBytes(run.Savevars(1)) == original, GetParam().restore);
}

INSTANTIATE_TEST_SUITE_P(Focus, RestoreBackupFocus,
    testing::Values(RestoreFocusCase { "cancelledFromTheBox", "txtRegRep", false },
        RestoreFocusCase { "restoredFromTheBox", "txtRegRep", true },
        RestoreFocusCase { "restoredFromTheList", "lvwRegions", true },
        RestoreFocusCase { "restoredFromTheFindField", "txtFind", true }),
    [](const testing::TestParamInfo<RestoreFocusCase>& info) { return std::string(info.param.what); });

// Chosen from the menus by the keyboard, the commands run while the menu bar has the focus:
// afterwards it is on the page's list, where the arrow keys move through the rows.
TEST_F(NothingLost, restoreAndConfigurationFromTheMenuBar_leaveTheFocusOnTheList)
{
    LoadSlot1AndEditTwoRegions();
    ASSERT_TRUE(window->RunSave());
    QWidget* list = run.Find("lvwRegions");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->menuBar()->setFocus();
    ASSERT_EQ(window->focusWidget(), window->menuBar());
    ChooseNewestBackupWhenAsked(true);
    MBoxTestSeam::PresetAnswers({ 0 });
    window->RunRestoreBackup();
    EXPECT_EQ(window->focusWidget(), list);

    window->menuBar()->setFocus();
    FolderPickerTestSeam::PresetAnswers({ QString() }); // Escape at the picker
    window->RunConfiguration();
    EXPECT_EQ(window->focusWidget(), list);
    const int row = RegionPageOf(*window).List()->SelectedRow();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(RegionPageOf(*window).List()->SelectedRow(), row + 1);
}

TEST_F(NothingLost, restoringABackupGivesTheOldFileBackAndBacksUpTheCurrentOne)
{
    LoadSlot1AndEditTwoRegions();
    ASSERT_TRUE(window->RunSave());
    const Bytes saved = ReadBytes(run.Savevars(1));
    ASSERT_NE(saved, original);
    RegionSorterOf(*window).OnHeaderClick(1); // by reputation

    ChooseNewestBackupWhenAsked(true);
    MBoxTestSeam::PresetAnswers({ 0 });
    window->findChild<QAction*>("mnuRestoreBackup")->trigger();
    // The restored file is shown in the order the user chose.
    EXPECT_TRUE(RegionPageOf(*window).List()->Sorted());
    EXPECT_EQ(RegionPageOf(*window).List()->SortKey(), 1);

    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(1)), original);
    const auto backups = ListBackups(BackupRoot(), run.GameFolder().string(), 1);
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_BYTES_EQ(ReadBytes(backups.front().File), saved); // the file it replaced, newest
    // The lists show the file as it is now.
    EXPECT_EQ(RegionPageOf(*window).List()->SubItemText(0, 1),
        QString::number(gm::GetInt16(original, RegionValueOffset(RegionPageOf(*window).List()->SourceRow(0)))));
    EXPECT_FALSE(SaveEnabledIn(*window));
}

// The restore's own write is not the game's: with its box up long enough for the watcher to
// hear the write, nothing says the game saved, and the status line keeps the restore's words.
TEST_F(NothingLost, aRestoreIsNotTakenForTheGamesSave)
{
    LoadSlot1AndEditTwoRegions();
    ASSERT_TRUE(window->RunSave());
    ChooseNewestBackupWhenAsked(true);
    MBoxTestSeam::PresetAnswers({ 0 });
    MBoxTestSeam::WhileAsked([] { QTest::qWait(static_cast<int>(3 * SaveWatcher::kSettle.count())); });
    window->findChild<QAction*>("mnuRestoreBackup")->trigger();
    MBoxTestSeam::WhileAsked(nullptr);
    ASSERT_FALSE(MBoxTestSeam::AskedBoxes().empty());
    const QString restored = MBoxTestSeam::AskedBoxes().back().message;
    QTest::qWait(static_cast<int>(3 * SaveWatcher::kSettle.count()));
    EXPECT_FALSE(StatusText().contains("The game saved")) << StatusText().toStdString();
    EXPECT_EQ(StatusText().toStdString(), restored.toStdString());
    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(1)), original);
}

TEST_F(NothingLost, cancellingTheRestoreChangesNothing)
{
    LoadSlot1AndEditTwoRegions();
    ASSERT_TRUE(window->RunSave());
    const Bytes saved = ReadBytes(run.Savevars(1));
    ChooseNewestBackupWhenAsked(false);
    window->RunRestoreBackup();
    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(1)), saved);
    EXPECT_EQ(ListBackups(BackupRoot(), run.GameFolder().string(), 1).size(), 1u);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

// ---- A link out of the game folder ----

TEST_F(NothingLost, aSlotThatLinksOutOfTheGameFolderSaysSoAndIsNeverWritten)
{
    const fs::path outside = run.GameFolder().parent_path() / "elsewhere.dat";
    fs::rename(run.Savevars(2), outside);
    fs::create_symlink(outside, run.Savevars(2));
    const Bytes before = ReadBytes(outside);

    run.LoadSlot(2);
    EXPECT_EQ(RegionPageOf(*window).List()->RowCount(), 62);
    EXPECT_TRUE(StatusText().contains("cannot be saved")) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains("outside the game folder")) << StatusText().toStdString();
    run.TypeRegionValue("99");
    MBoxTestSeam::PresetAnswers({ 0 });
    EXPECT_FALSE(window->RunSave());
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().front().message.contains("outside the game folder"));
    EXPECT_BYTES_EQ(ReadBytes(outside), before);
    EXPECT_TRUE(ListBackups(BackupRoot(), run.GameFolder().string(), 2).empty());
}

// ---- Why a slot could not be loaded ----

struct LoadTrouble {
    const char* what;
    std::function<void(const fs::path& savevars)> damage;
    const char* says;
};

class LoadTroubleSays : public NothingLost, public testing::WithParamInterface<LoadTrouble> {};

TEST_P(LoadTroubleSays, whyInTheStatusBarWithoutABox)
{
    GetParam().damage(run.Savevars(4));
    run.LoadSlot(4);
    EXPECT_TRUE(StatusText().contains(QString::fromUtf8(GetParam().says))) << StatusText().toStdString();
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Slots, LoadTroubleSays,
    testing::Values(LoadTrouble { "noFile", [](const fs::path& f) { fs::remove(f); }, "No SAVEVARS.DAT in " },
        LoadTrouble { "tooShortForTheRegions", [](const fs::path& f) { fs::resize_file(f, 1000); },
            "it ends inside the region values" },
        LoadTrouble { "tooShortForTheFactions",
            [](const fs::path& f) { fs::resize_file(f, FactionReputationOffset(100)); },
            "it ends inside the faction records (100 of 366 factions shown)" },
        LoadTrouble { "aTypeThatEndsTheList",
            [](const fs::path& f) {
                auto plan = gm::PlanSavevars(4);
                plan.factions[10].type = 16;
                WriteBytes(f, gm::EncodeSavevars(plan, 4));
            },
            "Faction record 10 has a type that names nothing: the list ends there (10 of 366 factions shown)" }),
    [](const testing::TestParamInfo<LoadTrouble>& info) { return std::string(info.param.what); });

} // namespace
} // namespace kelvar
