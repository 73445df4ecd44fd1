// Saving a slot document without losing anything, one pipeline for every kind of save: only the
// values the user changed are written; every file of the slot is first checked to be the one the
// load read and unchanged since (the game may have saved meanwhile); every file is backed up
// before the first write after each load; right before each file is written it is looked at once
// more, so that nothing the game wrote after the check is written over; a write that fails
// half-way puts back what this save wrote; and nothing is called saved before it is flushed.
// What happened is told as values, file by file, for the window and kelvar-cli to word.
#pragma once

#include "core/SlotBackups.h"
#include "core/SlotDocument.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kelvar {

class SaveFileOps;

enum class SaveStatus {
    Saved,          // every edited value is in its file, flushed
    NothingToSave,  // no value differs from the files: nothing was written
    ChangedOnDisk,  // a file changed since the load: nothing was written (ask, then save again
                    // with OverwriteOutsideChanges, or reload)
    Refused,        // the slot may not be written: nothing was written
    Failed,         // the save did not finish; Files say what each file holds now
};

// Why a save stopped. Target names the file it is about; Error holds the system's error number
// where the system gave one.
enum class SaveProblem {
    None,
    NoSlot,            // no slot is loaded
    RefusedAtLoad,     // the load found the slot may not be written; Detail holds the load's words
    Incomplete,        // the slot did not load whole; Detail holds the load's words
    RegionsIncomplete, // a classic slot's region list is incomplete
    FactionsIncomplete, // a classic slot's faction list is incomplete
    NoFileForValue,    // a value has no file to go to
    LinkOutside,       // Target is a link to a place outside the game folder
    CannotOpen,        // Target is missing or cannot be opened for writing
    NotRegularFile,    // Target is not a regular file
    Replaced,          // Target is no longer the file the load read (it was replaced since)
    Unreadable,        // Target cannot be read back
    ChangedSinceLoad,  // the game changed Target since the load
    RowsChanged,       // the game changed Target so that it lists other regions or factions
    ValuesMoved,       // Target no longer holds the values where the load read them
    TooShort,          // Target is too short to hold every value
    BackupFailed,      // Target could not be backed up first (Error; BackupFolder says where)
    MarkFailed,        // the mark of a save under way could not be left beside the backups
    ChangedDuringSave, // the game wrote Target between the check and the write
    WriteFailed,       // writing Target failed
    SyncFailed,        // flushing Target to the disk failed
    RenameFailed,      // the new Target could not be put in the old one's place
    FolderSyncFailed,  // the new Target is in place, but its folder could not be flushed
};

// What one file holds after the save.
enum class FileState {
    Untouched,      // no byte was written to it
    Written,        // it holds this save's values, flushed
    NotFlushed,     // the new file is in place, but a power cut now could bring the old one back
    Restored,       // values were written, then the bytes it had before the save were put back
    PartlyWritten,  // values were written and could not all be put back
};

struct FileReport {
    std::filesystem::path File;
    FileState State = FileState::Untouched;
    int Values = 0;                // the edited values that go into this file
    int Written = 0;               // of them, written by this save (before any roll-back)
    std::filesystem::path Backup;  // the copy of the file this save took first, if it took one
};

struct SaveReport {
    SaveStatus Status = SaveStatus::Failed;
    SaveProblem Problem = SaveProblem::None;
    std::filesystem::path Target;   // the file the problem is about; the first file written when saved
    int Error = 0;                  // the system's error number, 0 when the system gave none
    kelvar::Problem Detail;         // what the load found, for RefusedAtLoad and Incomplete
    std::filesystem::path BackupFolder; // where backups go, for BackupFailed and MarkFailed
    int Written = 0;                // values written by this save (before any roll-back)
    int Total = 0;                  // values this save had to write
    std::vector<FileReport> Files;  // every file this save had values for, in the slot's order

    // Taken together: Untouched when no file was written, else the worst of the files.
    FileState File = FileState::Untouched;
    // The backup of Target this save took, if it took one.
    std::filesystem::path Backup;
};

struct SaveOptions {
    // The user chose to write their edited values over files the game changed since the load;
    // the other values of the files stay as the game wrote them.
    bool OverwriteOutsideChanges = false;
    // Where backups go; empty for BackupRoot().
    std::filesystem::path BackupFolder;
    // Told how many values have been written.
    std::function<void(int written, int total)> Progress;
    // The file operations to use; null for the system's.
    SaveFileOps* Ops = nullptr;
};

// Writes the document's edited values into the files they were loaded from. After a save, the
// document's loaded values and snapshots are what the files now hold.
SaveReport SaveSlot(SlotDocument& doc, const SaveOptions& options = {});

// Whether the file, followed through its links, lies outside the game folder (a traded save
// could carry a link to any file of the user's).
bool LeadsOutsideGameFolder(const std::filesystem::path& file, const std::string& gameFolder);
// The same question of a file already open, by what the descriptor really names.
bool DescriptorLeadsOutside(int fd, const std::string& gameFolder);

} // namespace kelvar
