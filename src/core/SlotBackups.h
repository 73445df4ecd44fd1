// Kelvar's copies of the game's files: taken before the first write after each load, kept per
// game folder and slot, the ten newest and always the oldest (the file as Kelvar first found
// it, which no run of saves may push out); put back on request; and the mark a save leaves
// while it writes, so that the next load can tell a save that never finished.
#pragma once

#include "core/Problem.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvar {

class SlotDocument;

// $XDG_DATA_HOME/kelvar/backups (or ~/.local/share/kelvar/backups).
std::filesystem::path BackupRoot();

// The folder that keeps one slot's backups: one folder per game folder, one per slot inside.
std::filesystem::path SlotBackupFolder(const std::filesystem::path& root, const std::string& gameFolder, int slot);

// The folder that keeps the backups of one file of a modern save.
std::filesystem::path UnityBackupFolder(
    const std::filesystem::path& root, const std::string& savesFolder, int slot, const std::string& fileName);

// Where the backups of file `file` of a loaded slot go: the slot's folder for a SAVEVARS.DAT, a
// folder per file inside it for a classic SAVETREE.DAT and for the modern engine's saves.
std::filesystem::path FileBackupFolder(const std::filesystem::path& root, const SlotDocument& doc, int file);

struct BackupEntry {
    std::filesystem::path File;
    std::string When; // "2026-12-22 14:03:05", local time, from the file's name
    std::uintmax_t Size = 0;
};

// A slot's backups, newest first.
std::vector<BackupEntry> ListBackups(const std::filesystem::path& root, const std::string& gameFolder, int slot);
// The backups in one backup folder, newest first.
std::vector<BackupEntry> ListBackupsIn(const std::filesystem::path& folder);

inline constexpr int kBackupsKept = 10;

// The backup in `folder` that holds the file as Kelvar first found it, if it is there.
std::optional<std::filesystem::path> OriginalBackupIn(const std::filesystem::path& folder);

// Writes `bytes` into `folder` (made when missing) as a new backup under the current date and
// time, flushed with its folder, then keeps the ten newest there, the one just written, and the
// original (noted in the folder when it is taken, whatever the clock says later). A backup a
// killed run left half-written is removed first. NotWritten (the folder or the backup, and the
// system's error number) when it could not be written whole. With `flushFolder` false the
// folder is left for the caller to flush (a save that backs up several files flushes their
// folders together, after the last: one commit of the journal carries them all).
Result<std::filesystem::path> WriteBackup(
    const std::filesystem::path& folder, const std::vector<unsigned char>& bytes, bool flushFolder = true);

// Copies `file` into the slot's backup folder as WriteBackup does; the file's own read problem
// when it cannot be read.
Result<std::filesystem::path> MakeBackup(
    const std::filesystem::path& root, const std::string& gameFolder, int slot, const std::filesystem::path& file);

struct RestoreReport {
    // None: the backup's bytes are in the file, flushed. Otherwise why not, and nothing changed:
    // Unreadable (the backup), LinkOutside (the file leads out of the game folder), BackupFailed
    // (the file there now could not be backed up first into Folder) or CannotOpen (the file cannot
    // be opened or made for writing); or NotWritten: writing the file failed part way, and it may
    // hold part of the backup.
    Problem Why;
    std::filesystem::path Backup;   // the backup put back
    std::filesystem::path Target;   // the file written
    std::filesystem::path Replaced; // the backup of the file it replaced, when there was one
    bool Done() const { return !Why; }
};

// Puts a backup back over the slot's file (backing the current file up first, into
// `backupFolder`). A slot whose file is gone gets it back under the name given.
RestoreReport RestoreBackupInto(const std::filesystem::path& backupFolder, const std::string& gameFolder,
    const std::filesystem::path& backup, const std::filesystem::path& target);
// The same for a classic slot's SAVEVARS.DAT, its backups in the slot's folder.
RestoreReport RestoreBackup(const std::filesystem::path& root, const std::string& gameFolder, int slot,
    const std::filesystem::path& backup, const std::filesystem::path& target);

// A save that began writing and did not finish (killed, or the power lost): each file it was
// to write, and the backup that holds that file as it was before the load's first save.
struct UnfinishedSave {
    struct File {
        std::filesystem::path Path;
        std::filesystem::path Backup;
    };
    std::vector<File> Files;
    // The mark is there and cannot be read (no files then): whether a save did not finish is
    // unknown.
    Problem Unreadable;
};

// Leaves the mark in the slot's backup folder. NotWritten (the folder or the mark, and the
// system's error number) when it could not be written.
Status MarkSaveUnderway(const std::filesystem::path& slotBackupFolder, const UnfinishedSave& save);
// Marks the names the last mark holds under way again; false when there is no such mark.
bool ResumeSaveMark(const std::filesystem::path& slotBackupFolder);
// Clears the mark: the save finished, whether it wrote or was put back. A mark that cannot be
// rewritten is removed; NotWritten (the mark, and the system's error number) when it stays.
Status ClearSaveMark(const std::filesystem::path& slotBackupFolder);
// The mark a save left that never finished, if any; one that cannot be read says so.
std::optional<UnfinishedSave> FindUnfinishedSave(const std::filesystem::path& slotBackupFolder);

} // namespace kelvar
