// What a chosen path stands for, on real folders: the game folder it means and the slot it
// names, a file standing for the folder it is in (what a file manager passes for SAVEVARS.DAT).
#include "UnitySaveMaker.h"
#include "GameFolderMaker.h"
#include "core/GameFolderCheck.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
namespace us = unitysave;

TEST(GameFolderCheck, aSlotsFolderOrAFileInItNamesThatSlot)
{
    test::TempDir dir;
    const fs::path game = dir / "DAGGER";
    gm::MakeGameFolder(game);
    us::MakeUnityDataFolder(dir / "unity");
    const fs::path saves = dir / "unity" / "Saves";
    const struct {
        const char* name;
        std::string chosen;
        fs::path standsFor;
        int slot;
        bool hasSlots;
    } cases[] = {
        { "theGameFolder", game.string(), game, -1, true },
        { "aSlotFolder", gm::SlotFolder(game, 3).string(), game, 3, true },
        { "aSlotFolderWithASlash", gm::SlotFolder(game, 5).string() + "/", game, 5, true },
        { "theSavevarsFile", gm::SavevarsPath(game, 3).string(), game, 3, true },
        { "theSavenameFile", gm::SavenamePath(game, 2).string(), game, 2, true },
        { "theFolderAboveDagger", dir.path().string(), game, -1, true },
        { "aModernSavesFolder", us::SaveFolder(saves, 12).string(), saves, 12, true },
        { "aFileOfAModernSave", (us::SaveFolder(saves, 4) / "SaveData.txt").string(), saves, 4, true },
        { "theEnginesDataFolder", (dir / "unity").string(), dir / "unity", -1, true },
        { "nowhere", (dir / "nowhere").string(), dir / "nowhere", -1, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckedGameFolder checked = CheckGameFolder(c.chosen);
        EXPECT_EQ(checked.HasSlots, c.hasSlots);
        EXPECT_EQ(fs::path(checked.Folder), c.standsFor);
        EXPECT_EQ(checked.Slot, c.slot);
    }
}

} // namespace
} // namespace kelvar
