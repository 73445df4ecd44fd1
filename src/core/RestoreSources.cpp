/*
 * Lists the files of one slot that a backup can go back over, each paired with the folder holding
 * its backups. Three cases are tried in order and the first that fits returns: the loaded
 * document, a modern save found under the chosen number, then a classic slot in the game folder.
 */
#include "core/RestoreSources.h"

#include "core/GamePaths.h"
#include "core/GameSaves.h"
#include "core/SaveTree.h"
#include "core/SlotBackups.h"
#include "core/SlotDocument.h"

namespace kelvar {

RestoreSources RestoreSourcesOf(const std::filesystem::path& backupRoot, const SlotDocument& doc,
    const GameSaves& saves, const std::string& gameFolder, int chosen)
{
    RestoreSources sources;
    // A loaded document decides the slot and folder by itself; `chosen` and `gameFolder` are not
    // used then.
    if (doc.Loaded()) {
        sources.Slot = doc.Slot();
        sources.Folder = doc.GameFolder();
        for (std::size_t file = 0; file < doc.Files().size(); ++file)
            sources.Files.push_back(
                { FileBackupFolder(backupRoot, doc, static_cast<int>(file)), doc.Files()[file].Path });
        // A classic slot's SAVETREE.DAT is one of its files before its memberships are read too.
        if (doc.Format() == SlotFormat::Classic && doc.Files().size() == 1) {
            // Added only while the document lists a single file, so the tree does not appear twice
            // once it is among them.
            const std::filesystem::path tree = SlotFile(sources.Folder, sources.Slot, kSaveTreeFile);
            sources.Files.push_back(
                { UnityBackupFolder(backupRoot, sources.Folder, sources.Slot, tree.filename().string()), tree });
        }
        return sources;
    }
    sources.Slot = chosen;
    // Null both for other kinds of save and for a number that is not found, and either way the
    // classic case below applies.
    const GameSlot* save = saves.Kind == SlotFormat::Unity ? saves.Find(chosen) : nullptr;
    if (save) {
        sources.Folder = saves.SavesFolder.string();
        for (const std::filesystem::path& file : save->Files)
            sources.Files.push_back(
                { UnityBackupFolder(backupRoot, sources.Folder, chosen, file.filename().string()), file });
        return sources;
    }
    sources.Folder = gameFolder;
    sources.Files.push_back(
        { SlotBackupFolder(backupRoot, gameFolder, chosen), SlotFile(gameFolder, chosen, "SAVEVARS.DAT") });
    // Its SAVETREE.DAT keeps its backups in a folder of its own, as a loaded slot's does.
    const std::filesystem::path tree = SlotFile(gameFolder, chosen, kSaveTreeFile);
    sources.Files.push_back({ UnityBackupFolder(backupRoot, gameFolder, chosen, tree.filename().string()), tree });
    return sources;
}

} // namespace kelvar
