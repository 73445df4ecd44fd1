// Which backups File > Restore Backup... offers for a slot, and over which file each goes back:
// the rule that pairs each of a slot's files with the folder its backups are kept in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelvar {

class SlotDocument;
struct GameSaves;

// One file of a slot: where its backups are, and the file a backup of it goes back over.
struct BackupSource {
    std::filesystem::path Folder;
    std::filesystem::path Target;
};

struct RestoreSources {
    int Slot = 0;
    // The folder the slot's files and backups are kept under: the game folder, or a modern save's
    // saves folder; a restore keeps the file it writes inside it.
    std::string Folder;
    std::vector<BackupSource> Files;
};

// The slot `doc` holds, every file of it, when it holds one. Otherwise slot `chosen` of the
// folder: a modern save that did not load keeps a backup folder per file, as a loaded one does;
// a classic slot has its SAVEVARS.DAT, there or not (a restore brings a missing one back), and its
// SAVETREE.DAT, whose backups have a folder of their own (a loaded slot's too, before the tree is read).
RestoreSources RestoreSourcesOf(const std::filesystem::path& backupRoot, const SlotDocument& doc,
    const GameSaves& saves, const std::string& gameFolder, int chosen);

} // namespace kelvar
