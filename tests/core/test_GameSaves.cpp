// A game folder resolved once: its kind, its saves folder and every slot with its files and name,
// for the DOS game's folders and Daggerfall Unity's; a slot loaded from the value reads the files
// the value names.
#include "GameFolderMaker.h"
#include "UnitySaveMaker.h"
#include "core/GameSaves.h"
#include "core/NameTables.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
namespace us = unitysave;
using test::TempDir;

std::vector<int> Numbers(const GameSaves& saves)
{
    std::vector<int> numbers;
    for (const GameSlot& slot : saves.Slots)
        numbers.push_back(slot.Number);
    return numbers;
}

TEST(GameSaves, aClassicFolderHasItsSixSlots_presentOrNot_withTheirFilesInTheirLetterCase)
{
    TempDir dir;
    gm::GameFolderOptions options;
    options.lowerCaseNames = true;
    options.slotFiles[3].writeSavevars = false;
    options.slotFiles[4].writeSavename = false;
    gm::MakeGameFolder(dir / "DAGGER", options);

    const GameSaves saves = ResolveGameSaves((dir / "DAGGER").string());
    EXPECT_EQ(saves.Kind, SlotFormat::Classic);
    EXPECT_EQ(saves.SavesFolder, dir / "DAGGER");
    ASSERT_EQ(Numbers(saves), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    const GameSlot& two = saves.Slots[2];
    EXPECT_EQ(two.Folder, gm::SlotFolder(dir / "DAGGER", 2, true));
    EXPECT_EQ(two.Files, (std::vector<fs::path> { gm::SavevarsPath(dir / "DAGGER", 2, true) }));
    EXPECT_TRUE(two.Present);
    EXPECT_EQ(two.Name, gm::SlotName(2)); // without the NULs that pad it
    EXPECT_FALSE(saves.Slots[3].Present);
    EXPECT_EQ(saves.Slots[3].Name, gm::SlotName(3)); // a slot without its file keeps its name
    EXPECT_EQ(saves.Caption(4), "Save4");            // no name file
    EXPECT_EQ(saves.Caption(9), "Save9");            // no such slot

    SlotDocument doc;
    LoadGameSlot(doc, saves, 2, StandardNameTables());
    ASSERT_TRUE(doc.Complete());
    EXPECT_EQ(doc.SlotName(), gm::SlotName(2));
    EXPECT_EQ(doc.Files().front().Path, gm::SavevarsPath(dir / "DAGGER", 2, true));

    SlotDocument missing;
    LoadGameSlot(missing, saves, 3, StandardNameTables());
    EXPECT_EQ(missing.Stop(), LoadStop::NoFile);
    EXPECT_EQ(missing.StopProblem().Kind, ProblemKind::NoFile);
    EXPECT_EQ(missing.StopProblem().Path.parent_path(), gm::SlotFolder(dir / "DAGGER", 3, true));
}

TEST(GameSaves, aFolderWithoutSlotsIsTakenForTheDosGames_withNoSlotThere)
{
    TempDir dir;
    fs::create_directories(dir / "empty");
    const GameSaves saves = ResolveGameSaves((dir / "empty").string());
    EXPECT_EQ(saves.Kind, SlotFormat::Classic);
    EXPECT_EQ(saves.Slots.size(), 6u);
    for (const GameSlot& slot : saves.Slots)
        EXPECT_FALSE(slot.Present) << slot.Number;
}

TEST(GameSaves, theEnginesDataFolderGivesEverySaveByNumber_withItsNamesAndFiles)
{
    TempDir dir;
    us::MakeUnityDataFolder(dir / "Data");
    const fs::path savesFolder = dir / "Data" / "Saves";

    const GameSaves saves = ResolveGameSaves((dir / "Data").string());
    EXPECT_EQ(saves.Kind, SlotFormat::Unity);
    EXPECT_EQ(saves.SavesFolder, savesFolder);
    ASSERT_EQ(Numbers(saves), (std::vector<int>(us::kSaveNumbers.begin(), us::kSaveNumbers.end())));
    const GameSlot& twelve = saves.Slots[3];
    EXPECT_EQ(twelve.Name, us::PlanOf(12).saveName);
    EXPECT_EQ(twelve.Character, us::PlanOf(12).characterName);
    EXPECT_EQ(twelve.Folder, us::SaveFolder(savesFolder, 12));
    EXPECT_EQ(twelve.Files,
        (std::vector<fs::path> {
            us::SaveFolder(savesFolder, 12) / "SaveData.txt", us::SaveFolder(savesFolder, 12) / "FactionData.txt" }));
    EXPECT_TRUE(twelve.Present);
    EXPECT_EQ(saves.Caption(7), "SAVE7");

    SlotDocument doc;
    LoadGameSlot(doc, saves, 12, StandardNameTables());
    ASSERT_TRUE(doc.Complete());
    EXPECT_EQ(doc.SlotName(), us::PlanOf(12).saveName);
    EXPECT_EQ(doc.GameFolder(), savesFolder.string());
    EXPECT_EQ(doc.RegionCount(), us::kRegionCount);

    SlotDocument none;
    LoadGameSlot(none, saves, 7, StandardNameTables());
    EXPECT_EQ(none.Stop(), LoadStop::NoFile);
    EXPECT_EQ(none.StopProblem().Kind, ProblemKind::NoSave);
    EXPECT_EQ(none.StopProblem().Count, 7);
    EXPECT_EQ(none.StopProblem().Path, savesFolder);
}

// The value is what the folder held when it was resolved: a save the game adds later is seen
// once the front end resolves the folder again, and a save that went away fails its load
// plainly instead of loading some other folder.
TEST(GameSaves, theValueHoldsUntilResolvedAgain)
{
    TempDir dir;
    us::MakeUnitySaves(dir / "Saves");
    const GameSaves before = ResolveGameSaves((dir / "Saves").string());
    us::SavePlan added = us::PlanOf(0);
    added.number = 30;
    us::WriteSave(dir / "Saves", added);
    fs::remove_all(us::SaveFolder(dir / "Saves", 4));

    EXPECT_EQ(before.Find(30), nullptr);
    SlotDocument gone;
    LoadGameSlot(gone, before, 4, StandardNameTables());
    EXPECT_EQ(gone.Stop(), LoadStop::NoFile);

    const GameSaves after = ResolveGameSaves((dir / "Saves").string());
    EXPECT_EQ(Numbers(after), (std::vector<int> { 0, 1, 12, 30 }));
}

// A DOS game's name file tells apart no file, a name (even an empty one) and a file that gives no
// line, which the window treats each its own way.
TEST(GameSaves, aSlotsNameFileIsMissingReadOrUnreadable)
{
    TempDir dir;
    gm::GameFolderOptions options;
    options.slotFiles[4].writeSavename = false;
    gm::MakeGameFolder(dir / "DAGGER", options);
    test::WriteText(gm::SavenamePath(dir / "DAGGER", 1), "");
    test::WriteText(gm::SavenamePath(dir / "DAGGER", 2), std::string("\0after", 6));

    const GameSaves saves = ResolveGameSaves((dir / "DAGGER").string());
    EXPECT_EQ(saves.Slots[0].NameFile, NameFileState::Read);
    EXPECT_EQ(saves.Slots[1].NameFile, NameFileState::Unreadable);
    EXPECT_EQ(saves.Slots[2].NameFile, NameFileState::Read);
    EXPECT_EQ(saves.Slots[2].Name, "");
    EXPECT_EQ(saves.Slots[4].NameFile, NameFileState::Missing);
}

} // namespace
} // namespace kelvar
