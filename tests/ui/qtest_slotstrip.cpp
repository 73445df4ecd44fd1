// The slot tabs: their captions from Savename.txt, and the slot load with each of its failures.
#include "GameFolderMaker.h"
#include "models/SlotSession.h"
#include "ui/SlotStrip.h"
#include "support/TempDir.h"
#include "ui/ListView.h"
#include "ui/SaveState.h"
#include "ui/TabStrip.h"

#include <QAction>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvar {
namespace {

namespace gm = gamemaker;
using test::TempDir;
using test::WriteBytes;
using test::WriteText;

// Tests the slot strip without a main window, on a game folder made in a temporary directory.
// Choosing a slot tab loads that slot into the session, whose tables feed the two lists, so the
// row texts tell which slot was read. The page tabs' enabled state, the save state and the count
// of focus calls tell how the load ended. Tab names take a separate path: a test changes the
// Savename files and then calls ReadNames, since the constructor sets the folder but reads no
// names.
class SlotStripTest : public testing::Test {
protected:
    SlotStripTest()
        : slotTabs({ "Save0", "Save1", "Save2", "Save3", "Save4", "Save5" }, false, nullptr),
          pageTabs({ "Regions", "Factions" }, true, nullptr), save(&toolButton, &menuItem),
          strip(session, SlotStrip::Parts { &slotTabs, &pageTabs, [this] { ++focusCalls; } })
    {
        save.Follow(session);
        root = dir / "DAGGER";
        // The files are made before the session is given the folder, so it finds the slots at
        // once; a test that changes the name files later goes through ReadNames, which refreshes
        // them.
        gm::MakeGameFolder(root);
        session.SetGameFolder(root.string());
        regions.SetTable(session.Table(Area::Regions));
        factions.SetTable(session.Table(Area::Factions));
    }

    // The names as the window reads them when the folder is set: the folder resolved again, as
    // its files were just changed, then the tabs named.
    bool ReadNames(bool stopAtFailure)
    {
        session.RefreshSaves();
        return strip.ReadSaveNames(stopAtFailure);
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 0; i < 6; ++i)
            captions << slotTabs.Caption(i);
        return captions;
    }

    TempDir dir;
    std::filesystem::path root;
    SlotSession session;
    TabStrip slotTabs;
    TabStrip pageTabs;
    ListView regions;
    ListView factions;
    QAction toolButton;
    QAction menuItem;
    SaveState save;
    // Raised by the callback handed to the strip; a load that succeeds calls it once, a failed one
    // does not.
    int focusCalls = 0;
    // Declared last because members are built in order of declaration: the strip takes the session
    // and both tab strips, and is destroyed before them.
    SlotStrip strip;
};

TEST_F(SlotStripTest, tabsAreNamedFromEachSlotsSavename)
{
    ASSERT_TRUE(ReadNames(false));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(slotTabs.Caption(k).toStdString(), gm::Cp1252ToUtf8(gm::SlotName(k))) << k;
}

TEST_F(SlotStripTest, captionIsTheFirstLineWholeUpToANul)
{
    // Contents with a NUL inside are given with their length (6 letters and 4 NULs make 10), as a
    // plain literal would end at the first NUL. The cases share slot 2, so the empty caption also
    // shows that the one before it was replaced. The byte E9 is é in Windows-1252 and becomes C3
    // A9 in UTF-8.
    const std::pair<std::string, QString> cases[] = {
        { "  Two blanks each side  \r\nsecond line\r\n", "  Two blanks each side  " },
        { std::string("Padded\0\0\0\0", 10), "Padded" },
        { "Fish & Chips", "Fish & Chips" },
        { "Unix line\nmore", "Unix line" },
        { "No line end", "No line end" },
        { std::string("\0after", 6), "" },
        { "Caf\xE9", QString::fromUtf8("Caf\xC3\xA9") },
    };
    for (const auto& [content, caption] : cases) {
        WriteText(gm::SavenamePath(root, 2), content);
        ReadNames(false);
        EXPECT_EQ(slotTabs.Caption(2), caption) << content;
    }
}

// QTabBar reads a single & as the mark of an access key, so the bar holds it doubled, while
// Caption gives back the single one.
TEST_F(SlotStripTest, anAmpersandIsACharacterNotAnAccessKey)
{
    WriteText(gm::SavenamePath(root, 0), "Salt & Pepper");
    ReadNames(false);
    EXPECT_EQ(slotTabs.Bar()->tabText(0), "Salt && Pepper");
    EXPECT_EQ(slotTabs.Caption(0), "Salt & Pepper");
}

TEST_F(SlotStripTest, aSlotWithoutSavenameKeepsItsCaption)
{
    std::filesystem::remove(gm::SavenamePath(root, 2));
    ReadNames(false);
    EXPECT_EQ(slotTabs.Caption(2), "Save2");
    // Another folder without any Savename.txt keeps what the first one gave.
    const QStringList before = Captions();
    // The folder is set before it exists; ReadNames resolves it again once SAVE0 has been made.
    session.SetGameFolder((dir / "empty").string());
    std::filesystem::create_directories(dir / "empty" / "SAVE0");
    ReadNames(true);
    EXPECT_EQ(Captions(), before);
}

// An empty file has no line to show, unlike one that starts with a NUL, whose caption becomes
// empty. With stopAtFailure false the reading still reports success and goes on to slot 5.
TEST_F(SlotStripTest, aSavenameWithoutALineKeepsItsCaption_atStartupTheOthersGoOn)
{
    WriteText(gm::SavenamePath(root, 1), "");
    EXPECT_TRUE(ReadNames(false));
    EXPECT_EQ(slotTabs.Caption(1), "Save1");
    EXPECT_EQ(slotTabs.Caption(5).toStdString(), gm::Cp1252ToUtf8(gm::SlotName(5)));
}

// With stopAtFailure true the reading ends at slot 1 and returns false: slot 0 keeps its new name,
// and slots 1 to 5 keep the captions they had.
TEST_F(SlotStripTest, aSavenameWithoutALineEndsTheRenamingOfTheConfigurationCommand)
{
    WriteText(gm::SavenamePath(root, 1), "");
    EXPECT_FALSE(ReadNames(true));
    EXPECT_EQ(slotTabs.Caption(0).toStdString(), gm::Cp1252ToUtf8(gm::SlotName(0)));
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(slotTabs.Caption(i), QStringLiteral("Save%1").arg(i));
}

TEST_F(SlotStripTest, tab3LoadsSlot3)
{
    slotTabs.SelectTab(3);
    EXPECT_EQ(session.Document().Slot(), 3);
    ASSERT_EQ(regions.RowCount(), 62);
    ASSERT_EQ(factions.RowCount(), 366);
    // The made files hold 1000 plus the slot number in region 0 and its negative in faction 0, so
    // slot 3 shows 1003 and -1003.
    EXPECT_EQ(regions.SubItemText(0, 1), "1003"); // region 0 marks the slot
    EXPECT_EQ(factions.SubItemText(0, 1), "-1003");
    EXPECT_TRUE(pageTabs.isEnabled());
    EXPECT_FALSE(save.IsEnabled());
    EXPECT_EQ(focusCalls, 1);
}

// Tab 0 is selected from the start with nothing loaded, so a click that changes no selection must
// still load its slot.
TEST_F(SlotStripTest, clickingTheTabAlreadyChosenLoadsIt)
{
    ASSERT_EQ(slotTabs.SelectedTab(), 0);
    QTest::mouseClick(slotTabs.Bar(), Qt::LeftButton, {}, slotTabs.Bar()->tabRect(0).center());
    EXPECT_EQ(regions.RowCount(), 62);
    EXPECT_EQ(regions.SubItemText(0, 1), "1000");
}

TEST_F(SlotStripTest, slotFilesAreFoundWhateverTheirLetterCase)
{
    TempDir lower;
    gm::GameFolderOptions options;
    options.lowerCaseNames = true;
    gm::MakeGameFolder(lower.path(), options);
    session.SetGameFolder(lower.path().string() + "/"); // a picked drive root ends with a separator
    ReadNames(false);
    EXPECT_EQ(slotTabs.Caption(1).toStdString(), gm::Cp1252ToUtf8(gm::SlotName(1)));
    slotTabs.SelectTab(1);
    EXPECT_EQ(regions.SubItemText(0, 1), "1001");
}

TEST_F(SlotStripTest, factionNamesFollowRecordOrderEvenAfterASort)
{
    slotTabs.SelectTab(1);
    // Sorts the view alone. The next load must still fill the document in the file's record order,
    // so the check reads the document and not the list's rows.
    factions.Proxy()->SortBy(0, SortKind::Text, Qt::DescendingOrder);
    slotTabs.SelectTab(2);
    const auto plan = gm::PlanSavevars(2);
    const SlotDocument& doc = session.Document();
    ASSERT_EQ(doc.FactionCount(), 366);
    for (int k = 0; k < 366; ++k)
        EXPECT_EQ(doc.FactionText(k, 0), gm::Cp1252ToUtf8(plan.factions[static_cast<std::size_t>(k)].name)) << k;
}

TEST_F(SlotStripTest, aMissingSavevarsLeavesThePreviousSlotOnScreen)
{
    slotTabs.SelectTab(1);
    session.Document().SetValue(Area::Regions, 5, 77); // an unsaved edit, of the slot still on screen
    std::filesystem::remove(gm::SavevarsPath(root, 4));
    slotTabs.SelectTab(4);
    // After this failure the tab and the document disagree: tab 4 is chosen while slot 1 is still
    // held, with its edit still to be saved. What is on screen is therefore told by the document's
    // slot, not by the tab.
    EXPECT_EQ(slotTabs.SelectedTab(), 4);
    EXPECT_EQ(session.Document().Slot(), 1);
    EXPECT_EQ(regions.SubItemText(0, 1), "1001");
    EXPECT_EQ(factions.RowCount(), 366);
    EXPECT_FALSE(pageTabs.isEnabled());
    EXPECT_TRUE(save.IsEnabled());
    EXPECT_EQ(focusCalls, 1);
}

TEST_F(SlotStripTest, aFailedFactionReadKeepsTheRecordsReadBeforeIt)
{
    slotTabs.SelectTab(0);
    auto plan = gm::PlanSavevars(3);
    // Record 10 is given a type at which the faction read stops, so records 0 to 9 are kept and
    // the list has 10 rows. Unlike a missing file, this failure has already replaced the previous
    // slot: the document is slot 3 and its regions are shown.
    plan.factions[10].type = 16;
    WriteBytes(gm::SavevarsPath(root, 3), gm::EncodeSavevars(plan, 3));
    slotTabs.SelectTab(3);
    EXPECT_EQ(session.Document().Slot(), 3);
    EXPECT_EQ(regions.SubItemText(0, 1), "1003");
    EXPECT_EQ(factions.RowCount(), 10);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(
            session.Document().FactionText(k, 0), gm::Cp1252ToUtf8(plan.factions[static_cast<std::size_t>(k)].name))
            << k;
    EXPECT_FALSE(pageTabs.isEnabled());
    // The one call comes from the load of slot 0; the failed load adds none.
    EXPECT_EQ(focusCalls, 1);
}

TEST_F(SlotStripTest, aLoadDiscardsUnsavedEditsWithoutAQuestion)
{
    slotTabs.SelectTab(0);
    session.Document().SetValue(Area::Regions, 0, 5);
    ASSERT_TRUE(save.IsEnabled());
    // Choosing the same tab again reads the file anew: the 5 gives way to the stored 1000, and
    // nothing is left to save.
    slotTabs.SelectTab(0);
    EXPECT_EQ(regions.SubItemText(0, 1), "1000");
    EXPECT_FALSE(save.IsEnabled());
}

} // namespace
} // namespace kelvar
