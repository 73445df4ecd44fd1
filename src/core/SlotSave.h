// Saving a slot document without losing anything: only the values the user changed are written,
// the file is first checked to be the one the load read and unchanged since (the game may have
// saved meanwhile), a backup is taken before the first write after each load, a write that fails
// half-way puts the loaded bytes back, and nothing is called saved before it is flushed.
#pragma once

#include "core/SlotDocument.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvar {

enum class SaveStatus {
    Saved,          // every edited value is in the file, flushed
    NothingToSave,  // no value differs from the file: nothing was written
    ChangedOnDisk,  // the file changed since the load: nothing was written (ask, then save again
                    // with OverwriteOutsideChanges, or reload)
    Refused,        // the file may not be written (not the file the load read, a link that
                    // leads out of the game folder, an incomplete slot): nothing was written
    Failed,         // the save did not finish; File says what the file holds now
};

// What the slot's file holds after a save that did not finish.
enum class FileState {
    Untouched,        // no byte was written
    Restored,         // values were written, then the loaded bytes were put back
    PartlyWritten,    // values were written and could not all be put back
};

struct SaveReport {
    SaveStatus Status = SaveStatus::Failed;
    FileState File = FileState::Untouched;
    int Written = 0;                  // values written by this save (before any roll-back)
    std::filesystem::path Backup;     // the copy taken before this save's first write, if any
    std::filesystem::path Target;     // the file written
    std::string Message;              // for the user, in English; empty when saved
};

// The save's refusal of a slot whose load found a file that links out of the game folder.
inline constexpr const char* kLinkOutsideRefusal
    = "A file of the slot is a link to a place outside the game folder: Kelvar does not write it.";

struct SaveOptions {
    // The user chose to write their edited values over a file the game changed since the load;
    // the other values of the file stay as the game wrote them.
    bool OverwriteOutsideChanges = false;
    // Where backups go; empty for BackupRoot().
    std::filesystem::path BackupFolder;
    // Told how many values have been written.
    std::function<void(int written, int total)> Progress;
};

// Writes the document's edited values into the file it was loaded from. After a save, the
// document's loaded values and snapshot are what the file now holds.
SaveReport SaveSlot(SlotDocument& doc, const SaveOptions& options = {});

// $XDG_DATA_HOME/kelvar/backups (or ~/.local/share/kelvar/backups).
std::filesystem::path BackupRoot();

// The folder that keeps one slot's backups: one folder per game folder, one per slot inside.
std::filesystem::path SlotBackupFolder(const std::filesystem::path& root, const std::string& gameFolder, int slot);

struct BackupEntry {
    std::filesystem::path File;
    std::string When; // "2026-12-22 14:03:05", local time, from the file's name
    std::uintmax_t Size = 0;
};

// A slot's backups, newest first.
std::vector<BackupEntry> ListBackups(const std::filesystem::path& root, const std::string& gameFolder, int slot);
// The backups in one backup folder, newest first.
std::vector<BackupEntry> ListBackupsIn(const std::filesystem::path& folder);

// Where the backups of file `file` of a loaded slot go: the slot's folder for a SAVEVARS.DAT, a
// folder per file for the modern engine's saves.
std::filesystem::path FileBackupFolder(const std::filesystem::path& root, const SlotDocument& doc, int file);

// Copies `file` into the slot's backup folder under the current date and time, then keeps only
// the ten newest there. nullopt (and the reason) when the copy could not be made whole.
std::optional<std::filesystem::path> MakeBackup(const std::filesystem::path& root, const std::string& gameFolder,
    int slot, const std::filesystem::path& file, std::string* why = nullptr);

// Puts a backup back over the slot's file (backing the current file up first). The message
// says what happened, for the user.
bool RestoreBackup(const std::filesystem::path& root, const std::string& gameFolder, int slot,
    const std::filesystem::path& backup, const std::filesystem::path& target, std::string* message);
// The same with the folder the current file's backup goes to given.
bool RestoreBackupInto(const std::filesystem::path& backupFolder, const std::string& gameFolder,
    const std::filesystem::path& backup, const std::filesystem::path& target, std::string* message);

// Writes `bytes` into `folder` (made when missing) as a new backup under the current date and
// time, then keeps only the ten newest there. nullopt (and the reason) when it could not be
// written whole.
std::optional<std::filesystem::path> WriteBackup(
    const std::filesystem::path& folder, const std::vector<unsigned char>& bytes, std::string* why = nullptr);

inline constexpr int kBackupsKept = 10;

// Whether the file, followed through its links, lies outside the game folder (a traded save
// could carry a link to any file of the user's).
bool LeadsOutsideGameFolder(const std::filesystem::path& file, const std::string& gameFolder);
// The same question of a file already open, by what the descriptor really names.
bool DescriptorLeadsOutside(int fd, const std::string& gameFolder);

// For tests: the value writer fails at the write of value `failAt` (0-based), or at the flush
// when failAt equals the number of values, or the roll-back's writes too when failRollback.
// Daggerfall Unity's saves are written a whole file at a time: there failAt counts the files
// written by the save (in the document's order), and equal to their number fails the last step.
struct WriteFaultForTests {
    int FailAt = -1;
    bool FailRollback = false;
};
void SetWriteFaultForTests(std::optional<WriteFaultForTests> fault);
// The fault set for the writers of each format.
std::optional<WriteFaultForTests> CurrentWriteFaultForTests();

} // namespace kelvar
