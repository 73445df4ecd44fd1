// The backups File > Restore Backup... offers: each file of the slot paired with the folder its
// save's backups went into, the same whether the slot is on screen or could not be loaded.
#include "GameFolderMaker.h"
#include "UnitySaveMaker.h"
#include "core/GamePaths.h"
#include "core/GameSaves.h"
#include "core/NameTables.h"
#include "core/RestoreSources.h"
#include "core/SlotBackups.h"
#include "core/SlotLoad.h"
#include "core/SlotSave.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
namespace us = unitysave;
using test::ReadBytes;
using test::TempDir;

std::vector<fs::path> Targets(const RestoreSources& sources)
{
    std::vector<fs::path> targets;
    for (const BackupSource& source : sources.Files)
        targets.push_back(source.Target);
    return targets;
}

// Edits the first row of each list and saves, so that each file the slot has gets a backup.
void EditAndSave(SlotDocument& doc, const fs::path& backups)
{
    ASSERT_TRUE(doc.SetValue(Area::Regions, 0, 17));
    ASSERT_TRUE(doc.SetValue(Area::Factions, 0, 17));
    SaveOptions options;
    options.BackupFolder = backups;
    ASSERT_EQ(SaveSlot(doc, options).Status, SaveStatus::Saved);
}

// Each file's backup is found in the folder given for it, and holds the file as it was.
void ExpectEachBackupBeside(const RestoreSources& sources, const std::vector<std::vector<unsigned char>>& before)
{
    ASSERT_EQ(sources.Files.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::vector<BackupEntry> backups = ListBackupsIn(sources.Files[i].Folder);
        ASSERT_EQ(backups.size(), 1u) << sources.Files[i].Target;
        EXPECT_BYTES_EQ(ReadBytes(backups.front().File), before[i]);
    }
}

TEST(RestoreSources, aModernSaveOffersEachFileWithItsOwnBackups_loadedOrNot)
{
    TempDir dir;
    const fs::path saves = dir / "Saves";
    us::MakeUnitySaves(saves);
    const fs::path files[] = { us::SaveFolder(saves, 12) / "SaveData.txt",
        us::SaveFolder(saves, 12) / "FactionData.txt" };
    const std::vector<std::vector<unsigned char>> before = { ReadBytes(files[0]), ReadBytes(files[1]) };
    SlotDocument doc;
    LoadSlotDocument(doc, saves.string(), 12, StandardNameTables());
    ASSERT_TRUE(doc.Complete());
    EditAndSave(doc, dir / "backups");

    const GameSaves found = ResolveGameSaves(saves.string());
    // The slot on screen answers for itself, whichever tab is chosen.
    const RestoreSources shown = RestoreSourcesOf(dir / "backups", doc, found, saves.string(), 4);
    EXPECT_EQ(shown.Slot, 12);
    EXPECT_EQ(shown.Folder, saves.string());
    EXPECT_EQ(Targets(shown), (std::vector<fs::path> { files[0], files[1] }));
    ExpectEachBackupBeside(shown, before);

    const RestoreSources chosen = RestoreSourcesOf(dir / "backups", SlotDocument(), found, saves.string(), 12);
    EXPECT_EQ(chosen.Slot, 12);
    EXPECT_EQ(chosen.Folder, saves.string());
    EXPECT_EQ(Targets(chosen), Targets(shown));
    ExpectEachBackupBeside(chosen, before);
}

TEST(RestoreSources, aClassicSlotOffersItsSavevarsBackups_loadedOrNot)
{
    TempDir dir;
    const fs::path game = dir / "DAGGER";
    gm::MakeGameFolder(game);
    const std::vector<std::vector<unsigned char>> before = { ReadBytes(gm::SavevarsPath(game, 2)) };
    SlotDocument doc;
    LoadSlotDocument(doc, game.string(), 2, StandardNameTables());
    ASSERT_TRUE(doc.Complete());
    EditAndSave(doc, dir / "backups");

    const GameSaves found = ResolveGameSaves(game.string());
    // Its SAVETREE.DAT, not read by this save, is offered too, with the folder its backups go to.
    const fs::path tree = SlotFile(game.string(), 2, "SAVETREE.DAT");
    const fs::path treeBackups = SlotBackupFolder(dir / "backups", game.string(), 2) / "SAVETREE.DAT";
    RestoreSources shown = RestoreSourcesOf(dir / "backups", doc, found, game.string(), 0);
    EXPECT_EQ(shown.Slot, 2);
    EXPECT_EQ(shown.Folder, game.string());
    EXPECT_EQ(Targets(shown), (std::vector<fs::path> { gm::SavevarsPath(game, 2), tree }));
    ASSERT_EQ(shown.Files.size(), 2u);
    EXPECT_EQ(shown.Files[1].Folder, treeBackups);
    shown.Files.pop_back();
    ExpectEachBackupBeside(shown, before);

    RestoreSources chosen = RestoreSourcesOf(dir / "backups", SlotDocument(), found, game.string(), 2);
    EXPECT_EQ(chosen.Slot, 2);
    EXPECT_EQ(Targets(chosen), (std::vector<fs::path> { gm::SavevarsPath(game, 2), tree }));
    ASSERT_EQ(chosen.Files.size(), 2u);
    EXPECT_EQ(chosen.Files[1].Folder, treeBackups);
    chosen.Files.pop_back();
    ExpectEachBackupBeside(chosen, before);
}

// A slot whose SAVEVARS.DAT is gone still offers its backups, to be put back under the game's
// own name for the file.
TEST(RestoreSources, aClassicSlotWithoutItsFileOffersItUnderTheGamesName)
{
    TempDir dir;
    const fs::path game = dir / "DAGGER";
    gm::GameFolderOptions options;
    options.slotFiles[3].writeSavevars = false;
    gm::MakeGameFolder(game, options);

    const RestoreSources chosen = RestoreSourcesOf(
        dir / "backups", SlotDocument(), ResolveGameSaves(game.string()), game.string(), 3);
    EXPECT_EQ(chosen.Slot, 3);
    EXPECT_EQ(chosen.Folder, game.string());
    ASSERT_EQ(chosen.Files.size(), 2u); // SAVEVARS.DAT, then SAVETREE.DAT
    EXPECT_EQ(chosen.Files.front().Folder, SlotBackupFolder(dir / "backups", game.string(), 3));
    EXPECT_EQ(chosen.Files.front().Target, SlotFile(game.string(), 3, "SAVEVARS.DAT"));
    EXPECT_EQ(chosen.Files.front().Target.filename(), "SAVEVARS.DAT");
}

} // namespace
} // namespace kelvar
