// Saving a slot document without losing anything, one pipeline for every kind of save: only the
// values the user changed are written; every file of the slot is first checked to be the one the
// load read and unchanged since (the game may have saved meanwhile); every file is backed up
// before the first write after each load; right before each file is written it is looked at once
// more, so that nothing the game wrote after the check is written over; a write that fails
// half-way puts back what this save wrote; and nothing is called saved before it is flushed.
// What happened is told as values, file by file, and why it stopped as a Problem, for the window
// and kelvar-cli to word.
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
    Saved,         // every edited value is in its file, flushed
    NothingToSave, // no value differs from the files: nothing was written
    ChangedOnDisk, // a file changed since the load: nothing was written (ask, then save again
                   // with OverwriteOutsideChanges, or reload)
    Refused,       // the slot may not be written: nothing was written
    Failed,        // the save did not finish; Files say what each file holds now
};

// What one file holds after the save.
enum class FileState {
    Untouched,     // no byte was written to it
    Written,       // it holds this save's values, flushed
    NotFlushed,    // the new file is in place, but a power cut now could bring the old one back
    Restored,      // values were written, then the bytes it had before the save were put back
    PartlyWritten, // values were written and could not all be put back
    GameSaved,     // the game saved the file while this save ran: it holds the game's save
                   // (FileReport::Written says how many of the edited values it holds)
};

struct FileReport {
    std::filesystem::path File;
    FileState State = FileState::Untouched;
    int Values = 0;               // the edited values that go into this file
    int Written = 0;              // of them, written by this save (before any roll-back)
    std::filesystem::path Backup; // the copy of the file this save took first, if it took one
};

struct SaveReport {
    SaveStatus Status = SaveStatus::Failed;
    Problem Why;                   // why the save stopped; None when it did not
    std::filesystem::path Target;  // the file the problem is about; the first file written when saved
    int Written = 0;               // values written by this save (before any roll-back)
    int Total = 0;                 // values this save had to write
    std::vector<FileReport> Files; // every file this save had values for, in the slot's order

    // Taken together: Untouched when no file was written, else the worst of the files.
    FileState File = FileState::Untouched;
    // The backup of Target this save took, if it took one.
    std::filesystem::path Backup;
    // The mark of the save under way could not be cleared (MarkFailed, with the folder and the
    // system's error number): the next load will take this save for one that did not finish.
    Problem MarkNotCleared;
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
