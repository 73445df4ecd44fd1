// The window's side of a save that meets trouble: the game saving at the moment Kelvar opens
// FactionData.txt for its write, a folder flush that fails after a rename, and a save that was
// killed part way, told at the next load of its slot with Restore Backup offered at once.
#include "MainWindowRun.h"
#include "UnitySaveMaker.h"
#include "core/SlotBackups.h"
#include "support/MBoxTestSeam.h"
#include "models/SlotSession.h"
#include "support/FailingFileOps.h"
#include "support/Faults.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"
#include "ui/MainWindow.h"
#include "ui/RestoreBackupDialog.h"
#include "ui/TabStrip.h"
#include "UnityWindowFixture.h"

#include <algorithm>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace us = unitysave;
using test::FailingFileOps;
using test::ReadBytes;
using test::ScopedEnv;
using test::ScopedWorkingDir;
using test::TempDir;
using test::TreeSnapshot;
using test::WriteBytes;
using test::WriteText;

class UnitySaveTrouble : public test::UnityWindowFixture {
protected:
    UnitySaveTrouble()
    {
        Start(data);
        test::SlotTabsOf(*window).SelectTab(1);
    }
    ~UnitySaveTrouble() override { test::SessionOf(*window).SetFileOps(nullptr); }
    SlotSession& Session() { return test::SessionOf(*window); }
    fs::path File(const char* name) const { return us::SaveFolder(data / "Saves", 1) / name; }
    // Dwynnen's legal reputation (SaveData.txt, written first) and record 3's reputation
    // (FactionData.txt), then Save, whose one box the test expects.
    QString SaveBothAndTakeTheMessage(FailingFileOps& ops)
    {
        EXPECT_EQ(Session().Document().Slot(), 1);
        EXPECT_TRUE(Session().Edit(Area::Regions, 5, -100));
        EXPECT_TRUE(Session().Edit(Area::Factions, 3, 42));
        Session().SetFileOps(&ops);
        MBoxTestSeam::PresetAnswers({ 0 });
        EXPECT_FALSE(window->RunSave());
        EXPECT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
        return MBoxTestSeam::AskedBoxes().empty() ? QString() : MBoxTestSeam::AskedBoxes().front().message;
    }
    static QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }
};

struct GameWriteCase {
    const char* name;
    bool newFile; // the game renames a new file over it, else rewrites it in place
};

class GameSavesAtTheWrite : public UnitySaveTrouble, public testing::WithParamInterface<GameWriteCase> {};

// The game's bytes are what FactionData.txt holds afterwards, the message says the game wrote it
// and that nothing was written to it, and every other file of the slot is as it was.
TEST_P(GameSavesAtTheWrite, keepsTheGamesBytes_andSaysSo)
{
    us::SavePlan played = us::PlanOf(1);
    played.factions[3].rep = 37;
    const auto gameBytes = us::FactionDataText(played).bytes;
    const auto saveData = ReadBytes(File("SaveData.txt"));
    const TreeSnapshot before(data);
    FailingFileOps ops;
    ops.OnBeforeWrite = [&](const fs::path& file) {
        if (file.filename() != "FactionData.txt")
            return;
        const fs::path target = GetParam().newFile ? File("FactionData.game") : File("FactionData.txt");
        WriteBytes(target, gameBytes);
        if (GetParam().newFile)
            fs::rename(target, File("FactionData.txt"));
    };

    const QString message = SaveBothAndTakeTheMessage(ops);

    EXPECT_TRUE(
        message.contains(QStringLiteral("The game wrote %1 while Kelvar was saving.").arg(Q(File("FactionData.txt")))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Nothing was written to %1.").arg(Q(File("FactionData.txt")))))
        << message.toStdString();
    EXPECT_TRUE(
        message.contains(QStringLiteral("The values written to %1 were put back: it is as it was before the save.")
                             .arg(Q(File("SaveData.txt")))))
        << message.toStdString();
    EXPECT_BYTES_EQ(ReadBytes(File("FactionData.txt")), gameBytes);
    EXPECT_BYTES_EQ(ReadBytes(File("SaveData.txt")), saveData);
    EXPECT_EQ(TreeSnapshot(data).ChangesSince(before, { File("FactionData.txt") }), std::vector<std::string> {});
    EXPECT_TRUE(Session().IsModified());
}

INSTANTIATE_TEST_SUITE_P(Writes, GameSavesAtTheWrite,
    testing::Values(GameWriteCase { "rewritesIt", false }, GameWriteCase { "replacesIt", true }),
    [](const testing::TestParamInfo<GameWriteCase>& info) { return std::string(info.param.name); });

// The folder flush after SaveData.txt's rename fails: the message says that file is the new one,
// what that means, and where its backup is; FactionData.txt was not written.
TEST_F(UnitySaveTrouble, aFolderFlushThatFailsAfterTheRename_saysWhichFileIsNewAndWhereItsBackupIs)
{
    const auto saveData = ReadBytes(File("SaveData.txt"));
    const auto factionData = ReadBytes(File("FactionData.txt"));
    FailingFileOps ops;
    ops.FailAt(FailingFileOps::Op::SyncFolder, 0, EIO);

    const QString message = SaveBothAndTakeTheMessage(ops);

    const SaveReport& report = Session().LastSaveReport();
    ASSERT_EQ(report.Files.size(), 2u);
    const fs::path backup = report.Files[0].Backup;
    EXPECT_BYTES_EQ(ReadBytes(backup), saveData);
    EXPECT_NE(ReadBytes(File("SaveData.txt")), saveData);
    EXPECT_BYTES_EQ(ReadBytes(File("FactionData.txt")), factionData);
    EXPECT_TRUE(message.contains(
        QStringLiteral("The folder of %1 could not be flushed to the disk").arg(Q(File("SaveData.txt")))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("%1 is the new file and in place, but it is not yet safe on the disk")
                                     .arg(Q(File("SaveData.txt")))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("A copy of it as it was before this save is in %1.").arg(Q(backup))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Nothing was written to %1.").arg(Q(File("FactionData.txt")))))
        << message.toStdString();
}

// ---- A save that never finished ----

class KilledSave : public test::MainWindowTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        test::MainWindowTest::SetUp();
        window = &run.StartShown();
        folder = SlotBackupFolder(BackupRoot(), run.GameFolder().string(), 1);
        const auto made = WriteBackup(folder, ReadBytes(run.Savevars(1)));
        ASSERT_TRUE(made);
        backup = *made;
        // What a save killed part way leaves beside the backups.
        kelvar::UnfinishedSave left;
        left.Files.push_back({ run.Savevars(1), backup });
        ASSERT_TRUE(MarkSaveUnderway(folder, left));
    }
    void TearDown() override
    {
        (void)ClearSaveMark(folder);
        fs::remove_all(folder);
        test::MainWindowTest::TearDown();
    }
    test::MainWindowRun run;
    MainWindow* window = nullptr;
    fs::path folder;
    fs::path backup;
};

// The next load of the slot says the last save did not finish, names the file and its backup,
// and offers Restore Backup at once: Yes opens it, No leaves the slot as loaded.
TEST_P(KilledSave, isToldAtTheNextLoad_withRestoreBackupOffered)
{
    const bool restore = GetParam();
    bool dialogShown = false;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<RestoreBackupDialog*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    answer.start();
    MBoxTestSeam::PresetAnswers({ static_cast<std::int16_t>(restore ? 0 : 1) });
    run.LoadSlot(1);
    for (int i = 0; i < 5 && MBoxTestSeam::AskedBoxes().empty(); ++i)
        QApplication::processEvents();

    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    const MBoxTestSeam::AskedBox& box = MBoxTestSeam::AskedBoxes().front();
    EXPECT_TRUE(box.message.startsWith("The last save of this slot did not finish.")) << box.message.toStdString();
    EXPECT_TRUE(box.message.contains(QString::fromStdString(run.Savevars(1).string()))) << box.message.toStdString();
    EXPECT_TRUE(box.message.contains(QString::fromStdString(backup.string()))) << box.message.toStdString();
    EXPECT_EQ(box.buttonSet, MBoxButtons::YesNo);
    EXPECT_EQ(dialogShown, restore);
    EXPECT_EQ(test::SessionOf(*window).Document().Slot(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, KilledSave, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "restore" : "keep"); });

// A slot whose file is gone gets it back under the game's upper-case SAVEVARS.DAT, not beside it
// under another spelling.
class RestoreIntoAMissingFile : public test::MainWindowTest {};

TEST_F(RestoreIntoAMissingFile, usesTheGamesSpelling)
{
    test::MainWindowRun run;
    MainWindow& window = run.StartShown();
    const fs::path savevars = run.Savevars(1);
    const auto bytes = ReadBytes(savevars);
    const fs::path folder = SlotBackupFolder(BackupRoot(), run.GameFolder().string(), 1);
    ASSERT_TRUE(WriteBackup(folder, bytes));
    fs::remove(savevars);
    test::SessionOf(window).Clear(); // nothing on screen: the chosen tab's slot is the one restored
    test::SlotTabsOf(window).SelectTab(1);
    ASSERT_FALSE(test::SessionOf(window).Document().Loaded());

    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<RestoreBackupDialog*>(QApplication::activeModalWidget())) {
            answer.stop();
            dialog->List()->setCurrentItem(dialog->List()->topLevelItem(0));
            dialog->RestoreButton()->click();
        }
    });
    answer.start();
    MBoxTestSeam::PresetAnswers({ 0 });
    window.RunRestoreBackup();

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(savevars.parent_path()))
        if (entry.path().extension() == ".DAT" || entry.path().extension() == ".dat")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "SAVETREE.DAT", "SAVEVARS.DAT" }));
    EXPECT_BYTES_EQ(ReadBytes(savevars), bytes);
    fs::remove_all(folder);
}

} // namespace
} // namespace kelvar
