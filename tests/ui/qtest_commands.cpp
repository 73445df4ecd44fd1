// The Configuration and Save commands of a real main window.
#include "GameFolderMaker.h"
#include "mbox/MBox.h"
#include "mbox/MBoxTestSeam.h"
#include "core/SavevarsLayout.h"
#include "ui/SlotStrip.h"
#include "support/TempDir.h"
#include "ui/MainWindowRun.h"
#include "ui/FolderPicker.h"
#include "ui/ListView.h"
#include "ui/MainWindow.h"
#include "ui/RegionPage.h"
#include "ui/SaveState.h"
#include "ui/TabStrip.h"

#include <QAction>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>

namespace kelvar {
namespace {

namespace gm = gamemaker;
using test::ReadBytes;
using test::ReadText;
using test::TempDir;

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

    test::MainWindowRun run;
    const std::filesystem::path& first = run.GameFolder();
    const std::filesystem::path& work = run.WorkFolder();
    TempDir dir;
    std::filesystem::path second = dir / "second";
    MainWindow* window = nullptr;
};

TEST_F(CommandsTest, configurationRenamesTheTabsAndLeavesTheSlotOnScreen)
{
    window->SlotTabs().SelectTab(3);
    window->Regions().Box()->setText("42");
    ASSERT_TRUE(window->Save().IsEnabled());
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(second.string()) });
    window->RunConfiguration();
    EXPECT_EQ(ReadText(work / "Kelvar.ini"), "Directory=" + second.string());
    EXPECT_EQ(window->State().GameFolder, second.string());
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(window->SlotTabs().Caption(i), "Other folder");
    EXPECT_EQ(window->State().CurrentSlot, 2);
    EXPECT_EQ(window->Regions().List()->SubItemText(1, 1), "42");
    EXPECT_TRUE(window->Save().IsEnabled());
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

TEST_F(CommandsTest, theNextSaveWritesTheSameSlotUnderTheNewFolder)
{
    window->SlotTabs().SelectTab(2);
    window->Regions().Box()->setText("42");
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(second.string()) });
    window->RunConfiguration();
    const auto firstBefore = ReadBytes(gm::SavevarsPath(first, 1));
    ASSERT_TRUE(window->RunSave());
    EXPECT_EQ(ReadBytes(gm::SavevarsPath(first, 1)), firstBefore);
    EXPECT_EQ(gm::GetInt16(ReadBytes(gm::SavevarsPath(second, 1)), RegionValueOffset(0)), 42);
}

TEST_F(CommandsTest, aCancelledPickerLeavesAnEmptyFolder)
{
    FolderPickerTestSeam::PresetAnswers({ std::nullopt });
    window->RunConfiguration();
    EXPECT_EQ(window->State().GameFolder, "");
    EXPECT_EQ(ReadText(work / "Kelvar.ini"), "Directory=");
    window->SlotTabs().SelectTab(2); // no slot files under an empty folder
    EXPECT_EQ(window->Regions().List()->RowCount(), 0);
}

TEST_F(CommandsTest, aMissingIniIsNotCreatedAndTheTabsStay)
{
    std::filesystem::remove(work / "Kelvar.ini");
    const QString before = window->SlotTabs().Caption(1);
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(second.string()) });
    window->RunConfiguration();
    EXPECT_FALSE(std::filesystem::exists(work / "Kelvar.ini"));
    EXPECT_EQ(window->State().GameFolder, second.string()); // kept for this run
    EXPECT_EQ(window->SlotTabs().Caption(1), before);
}

TEST_F(CommandsTest, aSuccessfulSaveWithdrawsBothSaveControls)
{
    window->SlotTabs().SelectTab(1);
    window->Regions().Box()->setText("-7");
    QAction* menu = window->findChild<QAction*>("mnuSave");
    QAction* button = window->findChild<QAction*>("tblMenus_Save");
    ASSERT_TRUE(menu && button);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    menu->trigger();
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(gm::GetInt16(ReadBytes(gm::SavevarsPath(first, 0)), RegionValueOffset(0)), -7);
    EXPECT_EQ(window->State().CurrentRegionRep, -7);
}

TEST_F(CommandsTest, aFailedSaveSaysWhereAndWhyAndKeepsSaveAvailable)
{
    window->SlotTabs().SelectTab(1);
    window->Regions().Box()->setText("-7");
    std::filesystem::remove(gm::SavevarsPath(first, 0));
    MBoxTestSeam::PresetAnswers({ 0 });
    EXPECT_FALSE(window->RunSave());
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    const auto& box = MBoxTestSeam::AskedBoxes().front();
    EXPECT_TRUE(box.message.contains(QString::fromStdString(gm::SlotFolder(first, 0).string()))) << box.message.toStdString();
    EXPECT_TRUE(box.message.contains("missing")) << box.message.toStdString();
    EXPECT_EQ(box.title, "Kelvar");
    EXPECT_TRUE(window->Save().IsEnabled());
    EXPECT_FALSE(std::filesystem::exists(gm::SavevarsPath(first, 0)));
}

} // namespace
} // namespace kelvar
