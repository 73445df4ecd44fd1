// The Configuration and Save commands of a real main window.
#include "support/FolderPickerTestSeam.h"
#include "GameFolderMaker.h"
#include "mbox/MBox.h"
#include "support/MBoxTestSeam.h"
#include "core/SavevarsLayout.h"
#include "ui/SlotStrip.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"
#include "ui/MainWindowRun.h"
#include "ui/FolderPicker.h"
#include "ui/ListView.h"
#include "ui/MainWindow.h"
#include "ui/FactionPage.h"
#include "ui/RegionPage.h"
#include "ui/SaveState.h"
#include "ui/TabStrip.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QStatusBar>

#include <functional>

#include <gtest/gtest.h>

#include <optional>

namespace kelvar {
namespace {

namespace gm = gamemaker;
using test::ReadBytes;
using test::ReadText;
using test::TempDir;

// Runs the Configuration and Save commands on a real main window and compares the outcome in the
// slot files, Kelvar.ini, the session and the controls. The fixture has two game folders: the one
// the window starts in, and a second made with another seed and other save names, so that values
// from one can be told from the other's. Folder pickers and message boxes are answered through
// test seams, and a test must preset those answers before it runs the command that asks. The seams
// also record what was asked, which lets a test check that a question did or did not appear.
class CommandsTest : public testing::Test {
protected:
    CommandsTest()
    {
        gm::GameFolderOptions other;
        other.seed = 7;
        for (auto& slot : other.slotFiles)
            slot.savename = "Other folder";
        gm::MakeGameFolder(second, other);
        MBoxTestSeam::Reset();
        FolderPickerTestSeam::Reset();
        window = &run.Start();
    }
    ~CommandsTest() override
    {
        MBoxTestSeam::Reset();
        FolderPickerTestSeam::Reset();
    }

    // Members are initialised in the order they are declared: run comes before the two references
    // bound to its folders, and dir before second, whose path is built from it.
    test::MainWindowRun run;
    const std::filesystem::path& first = run.GameFolder();
    const std::filesystem::path& work = run.WorkFolder();
    TempDir dir;
    std::filesystem::path second = dir / "second";
    MainWindow* window = nullptr;
};

// The value region 0 holds in `folder`'s slot file.
std::int16_t RegionZeroIn(const std::filesystem::path& folder, int slot)
{
    // Reads the file on disk and not the loaded document, so a test sees what was really written.
    return gm::GetInt16(ReadBytes(gm::SavevarsPath(folder, slot)), RegionValueOffset(0));
}

TEST_F(CommandsTest, configurationRenamesTheTabsAndShowsTheSameSlotOfTheNewFolder)
{
    SlotTabsOf(*window).SelectTab(2);
    // Taken before the command, to show at the end that changing folders leaves the old folder's
    // file byte for byte as it was.
    const auto firstBefore = ReadBytes(gm::SavevarsPath(first, 2));
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(second.string()) });
    window->RunConfiguration();
    // The whole file is compared, so it must hold this one entry and no line break after it.
    EXPECT_EQ(ReadText(work / "Kelvar.ini"), "Directory=" + second.string());
    EXPECT_EQ(SessionOf(*window).GameFolder(), second.string());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(SlotTabsOf(*window).Caption(i), "Other folder");
    EXPECT_EQ(SlotTabsOf(*window).SelectedTab(), 2);
    // The second folder's slot 2 must be loaded, not merely selected: the document's first file
    // has to come from there.
    EXPECT_EQ(SessionOf(*window).Document().Files().front().Path, gm::SavevarsPath(second, 2));
    EXPECT_EQ(RegionPageOf(*window).List()->SubItemText(0, 1), QString::number(RegionZeroIn(second, 2)));
    EXPECT_FALSE(SaveEnabledIn(*window));
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty()); // nothing was pending
    EXPECT_BYTES_EQ(ReadBytes(gm::SavevarsPath(first, 2)), firstBefore);
}

// One row for each answer to the question, with what must follow from it. The answers count the
// buttons from the left: 0 is Yes, 1 is No, 2 is Cancel.
struct FolderChangeAnswer {
    const char* what;
    std::int16_t answer; // to the question about the edits (Yes, No, Cancel)
    bool folderChanges;
    // Zero stands for "still the value that was loaded", so a row cannot use it to expect a
    // written 0.
    std::int16_t firstFileHolds; // region 0 of the first folder's slot 1 afterwards
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from CommandsTest.
class FolderChangeWithEdits : public CommandsTest, public testing::WithParamInterface<FolderChangeAnswer> {};

// The edits on screen belong to the folder they were loaded from: they are saved there, dropped,
// or kept with the folder; never written into the new folder's file.
TEST_P(FolderChangeWithEdits, asksFirstAndNeverWritesOneFoldersValuesIntoAnother)
{
    const FolderChangeAnswer& c = GetParam();
    SlotTabsOf(*window).SelectTab(1);
    const std::int16_t loaded = RegionZeroIn(first, 1);
    // Setting the text of the box is enough to make a pending edit of region 0, which the command
    // then has to ask about.
    RegionPageOf(*window).Box()->setText("42");
    const auto secondBefore = ReadBytes(gm::SavevarsPath(second, 1));
    const std::string iniBefore = ReadText(work / "Kelvar.ini");
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(second.string()) });
    MBoxTestSeam::PresetAnswers({ c.answer });
    // Read before the command, because afterwards the document may already be the second folder's
    // slot.
    const std::string name = SessionOf(*window).Document().SlotName();

    window->RunConfiguration();

    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().front().message, kelvar::test::SaveQuestion(name));
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().front().buttonSet, MBoxButtons::YesNoCancel);
    // With Yes the first folder's file must hold the typed 42; with No and Cancel the row says 0,
    // and the value read before the edit is expected.
    EXPECT_EQ(RegionZeroIn(first, 1), c.firstFileHolds == 0 ? loaded : c.firstFileHolds) << c.what;
    // Holds for all three answers: the edit must not reach the second folder's file.
    EXPECT_BYTES_EQ(ReadBytes(gm::SavevarsPath(second, 1)), secondBefore);
    if (c.folderChanges) {
        EXPECT_EQ(SessionOf(*window).GameFolder(), second.string());
        EXPECT_EQ(RegionPageOf(*window).List()->SubItemText(0, 1), QString::number(RegionZeroIn(second, 1)));
        EXPECT_FALSE(SaveEnabledIn(*window));
        // Save now has nothing to write, and writes nothing anywhere.
        EXPECT_TRUE(window->RunSave());
        EXPECT_BYTES_EQ(ReadBytes(gm::SavevarsPath(second, 1)), secondBefore);
    } else {
        // After Cancel nothing has moved: the folder and the ini are the old ones, and the edit is
        // still on screen and can still be saved.
        EXPECT_EQ(SessionOf(*window).GameFolder(), first.string());
        EXPECT_EQ(ReadText(work / "Kelvar.ini"), iniBefore);
        EXPECT_EQ(RegionPageOf(*window).List()->SubItemText(0, 1), "42");
        EXPECT_TRUE(SaveEnabledIn(*window));
    }
}

// Yes writes 42 to the first folder and moves on, No moves on and leaves that file alone, Cancel
// stays where it was.
INSTANTIATE_TEST_SUITE_P(Answers, FolderChangeWithEdits,
    testing::Values(FolderChangeAnswer { "Yes", 0, true, 42 }, FolderChangeAnswer { "No", 1, true, 0 },
        FolderChangeAnswer { "Cancel", 2, false, 0 }),
    [](const testing::TestParamInfo<FolderChangeAnswer>& info) { return std::string(info.param.what); });

TEST_F(CommandsTest, aNewFolderWithoutTheSlotShowsEmptyListsAndNothingToSave)
{
    SlotTabsOf(*window).SelectTab(3);
    // Only the selected slot's file goes. The second folder keeps its other slots and is still
    // accepted as a game folder.
    std::filesystem::remove(gm::SavevarsPath(second, 3));
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(second.string()) });
    window->RunConfiguration();
    EXPECT_EQ(RegionPageOf(*window).List()->RowCount(), 0);
    EXPECT_EQ(FactionPageOf(*window).List()->RowCount(), 0);
    EXPECT_FALSE(SaveEnabledIn(*window));
    EXPECT_TRUE(StatusOf(*window)->currentMessage().startsWith("No SAVEVARS.DAT in "))
        << StatusOf(*window)->currentMessage().toStdString();
}

TEST_F(CommandsTest, aCancelledPickerKeepsTheFolderInMemoryAndInTheIni)
{
    const std::string iniBefore = ReadText(work / "Kelvar.ini");
    // An empty optional stands for a picker closed without a choice.
    FolderPickerTestSeam::PresetAnswers({ std::nullopt });
    window->RunConfiguration();
    EXPECT_EQ(SessionOf(*window).GameFolder(), first.string());
    EXPECT_EQ(ReadText(work / "Kelvar.ini"), iniBefore);
    EXPECT_EQ(iniBefore, "Directory=" + first.string());
    // Loading another slot afterwards shows that the session still reads from the first folder:
    // its 62 regions appear.
    SlotTabsOf(*window).SelectTab(1);
    EXPECT_EQ(RegionPageOf(*window).List()->RowCount(), 62);
}

// The choice is a function because the temporary folder is not known when the parameters are made.
// The test calls it with the folder that holds DAGGER.
struct PickedFolder {
    const char* what;
    std::function<std::filesystem::path(const std::filesystem::path& second)> picked;
};

class PickedFolderMeans : public CommandsTest, public testing::WithParamInterface<PickedFolder> {};

// A slot folder stands for the game folder above it, and a folder holding DAGGER for DAGGER.
TEST_P(PickedFolderMeans, theGameFolderItBelongsTo)
{
    const std::filesystem::path holder = dir / "games";
    std::filesystem::create_directories(holder);
    // The second folder is moved, not copied, so its old path no longer exists in this test.
    std::filesystem::rename(second, holder / "DAGGER");
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(GetParam().picked(holder).string()) });
    window->RunConfiguration();
    // All three choices must end at the same place: games/DAGGER, games/DAGGER/SAVE3 and games
    // itself all give games/DAGGER.
    EXPECT_EQ(SessionOf(*window).GameFolder(), (holder / "DAGGER").string()) << GetParam().what;
    EXPECT_EQ(ReadText(work / "Kelvar.ini"), "Directory=" + (holder / "DAGGER").string());
    // One picker and no message box mean that the choice was accepted at once, without a refusal
    // in between.
    EXPECT_EQ(FolderPickerTestSeam::TimesAsked(), 1);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Choices, PickedFolderMeans,
    testing::Values(PickedFolder { "theGameFolder", [](const std::filesystem::path& h) { return h / "DAGGER"; } },
        PickedFolder { "aSlotFolder", [](const std::filesystem::path& h) { return h / "DAGGER" / "SAVE3"; } },
        PickedFolder { "theFolderAboveIt", [](const std::filesystem::path& h) { return h; } }),
    [](const testing::TestParamInfo<PickedFolder>& info) { return std::string(info.param.what); });

TEST_F(CommandsTest, thePickerOpensAtTheCurrentFolder)
{
    // The picker is cancelled at once, as only the folder it was opened with matters here.
    FolderPickerTestSeam::PresetAnswers({ std::nullopt });
    window->RunConfiguration();
    EXPECT_EQ(FolderPickerTestSeam::LastStartFolder(), QString::fromStdString(first.string()));
}

// A folder dropped on the window is taken as a picked one, checks included.
TEST_F(CommandsTest, aDroppedFolderIsTheNewGameFolder)
{
    // Sends the enter and the drop straight to the window, one after the other. Qt delivers a real
    // drop only where the drag was accepted first, hence the check between them.
    const auto drop = [this](const std::filesystem::path& folder) {
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(QString::fromStdString(folder.string())) });
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    };
    const std::filesystem::path empty = dir / "empty";
    std::filesystem::create_directories(empty);
    // Answers the message that refuses the empty folder; the later drop of a good one needs no
    // answer.
    MBoxTestSeam::PresetAnswers({ 0 });
    drop(empty);
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_EQ(SessionOf(*window).GameFolder(), first.string());

    // Dropping a slot folder must lead to the game folder above it, as it does with the picker.
    drop(second / "SAVE2");
    EXPECT_EQ(SessionOf(*window).GameFolder(), second.string());
    EXPECT_EQ(ReadText(work / "Kelvar.ini"), "Directory=" + second.string());
    EXPECT_EQ(SlotTabsOf(*window).Caption(0), "Other folder");
}

TEST_F(CommandsTest, aFolderWithoutSlotsIsRefusedAndThePickerComesBack)
{
    const std::filesystem::path empty = dir / "empty";
    // ARENA2 alone does not make a game folder; without a savegame folder beside it the choice is
    // refused.
    std::filesystem::create_directories(empty / "ARENA2");
    const std::string iniBefore = ReadText(work / "Kelvar.ini");
    // Two answers are needed: the first is refused and brings the picker back, the second cancels
    // it and ends the command.
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(empty.string()), std::nullopt });
    MBoxTestSeam::PresetAnswers({ 0 });
    window->RunConfiguration();
    EXPECT_EQ(FolderPickerTestSeam::TimesAsked(), 2);
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().front().message.startsWith(
        QString::fromStdString(empty.string() + " holds no savegame folder")))
        << MBoxTestSeam::AskedBoxes().front().message.toStdString();
    EXPECT_EQ(SessionOf(*window).GameFolder(), first.string());
    EXPECT_EQ(ReadText(work / "Kelvar.ini"), iniBefore);
}

TEST_F(CommandsTest, aMissingIniIsNotCreatedAndTheTabsStay)
{
    // Removed once the window is running, so the command itself finds no file to update.
    std::filesystem::remove(work / "Kelvar.ini");
    const QString before = SlotTabsOf(*window).Caption(0);
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(second.string()) });
    window->RunConfiguration();
    EXPECT_FALSE(std::filesystem::exists(work / "Kelvar.ini"));
    EXPECT_EQ(SessionOf(*window).GameFolder(), second.string()); // kept for this run
    // The new folder is in use, yet the captions stay as they were, unlike in the test where the
    // ini exists.
    EXPECT_EQ(SlotTabsOf(*window).Caption(0), before);
}

TEST_F(CommandsTest, aSuccessfulSaveWithdrawsBothSaveControls)
{
    SlotTabsOf(*window).SelectTab(0);
    RegionPageOf(*window).Box()->setText("-7");
    // Menu and tool bar have separate actions for Save. Only the menu's is triggered, and both
    // must be disabled after it.
    QAction* menu = window->findChild<QAction*>("mnuSave");
    QAction* button = window->findChild<QAction*>("tblMenus_Save");
    ASSERT_TRUE(menu && button);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    menu->trigger();
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    // The value is checked in the file first and then on the page, so neither can stand in for the
    // other.
    EXPECT_EQ(gm::GetInt16(ReadBytes(gm::SavevarsPath(first, 0)), RegionValueOffset(0)), -7);
    EXPECT_EQ(window->findChild<RegionPage*>("fraOptions_0")->Current(), -7);
}

TEST_F(CommandsTest, aFailedSaveSaysWhereAndWhyAndKeepsSaveAvailable)
{
    SlotTabsOf(*window).SelectTab(0);
    RegionPageOf(*window).Box()->setText("-7");
    // Removed after the edit, so there is a pending value to save but no file to write it to.
    std::filesystem::remove(gm::SavevarsPath(first, 0));
    MBoxTestSeam::PresetAnswers({ 0 });
    EXPECT_FALSE(window->RunSave());
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    const auto& box = MBoxTestSeam::AskedBoxes().front();
    // The message must name the slot's folder and give the reason, and say that nothing was
    // written there.
    EXPECT_TRUE(box.message.contains(QString::fromStdString(gm::SlotFolder(first, 0).string())))
        << box.message.toStdString();
    EXPECT_TRUE(box.message.contains("missing")) << box.message.toStdString();
    EXPECT_TRUE(box.message.contains("Nothing was written to ")) << box.message.toStdString();
    EXPECT_EQ(box.title, "Kelvar");
    // The edit outlives the failure, so the user can try again; the failed save must not have
    // created the file either.
    EXPECT_TRUE(SaveEnabledIn(*window));
    EXPECT_FALSE(std::filesystem::exists(gm::SavevarsPath(first, 0)));
}

} // namespace
} // namespace kelvar
