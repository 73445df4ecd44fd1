// What went wrong in a load, a read or a write, as a value: a kind and its details (the file,
// the counts, the system's error number). The core never words it; the window does through tr()
// and kelvar-cli in English, each in one function, so every front end can say it in its language.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kelvar {

enum class ProblemKind {
    None,
    NoFile,         // Path: the file a slot needs and does not have
    NoSave,         // Path: the saves folder; Count: the number of the save it does not hold
    Unreadable,     // Path: a file that is there but cannot be read (SystemError, when known)
    TooLarge,       // Path: a file larger than any save the game writes
    ShortRegions,   // the file ends inside the region values: Count of Expected regions read
    ShortFactions,  // the file ends inside the faction records: Count of Expected factions read
    BadFactionType, // record Count names no faction type: the list ends before it
    Damaged,        // Path: a text save that is not what the engine writes (see Damage)
    LinkOutside,    // Path: a file that is a link to a place outside the game folder: not written
    NoLine,         // Path: a text file that holds no line (empty, or nothing after what is skipped)
    NoKey,          // Path: a settings file whose first line does not start with its key (Detail)
    NoFolder,       // Path: a settings file whose key names no folder
    WrongSize,      // Path: a file of Count bytes, a size no file of its kind has (Expected: the usual)
    TooShort,       // Path: a file that ends before what is asked of it: Count of Expected bytes there
    OutOfRange,     // Path: a file; Count: a number (a picture's, a record's) that names none in it;
                    // Expected: how many there can be, 0 when the layout sets no bound
    ValueMoved,     // a value is not where the load read it: at byte Count, Detail the text expected;
                    // Path: the file, when a save found it
    EditsOverlap,   // the places of two values overlap, or one lies past the end (byte Count); Path as
                    // for ValueMoved
    NotWritten,     // Path: a file that could not be written whole (SystemError, when known)

    // Why a save or the restore of a backup stopped, beside LinkOutside, Unreadable (a file read
    // back, or the backup to restore), TooShort, ValueMoved, EditsOverlap and NotWritten above.
    // A file of the slot is named as the slot names it: a link is not followed.
    NoSlot,             // no slot is loaded
    RefusedAtLoad,      // the load found the slot may not be written: Cause is what it found
    NotLoadedWhole,     // the slot did not load whole: Cause is where the load stopped, when it says
    RegionsIncomplete,  // a classic slot holds Count of its Expected regions
    FactionsIncomplete, // a classic slot holds Count of its Expected factions
    NoFileForValue,     // an edited value names no file of the slot
    CannotOpen,         // Path: missing, or it cannot be opened (or made) for writing (SystemError)
    NotRegularFile,     // Path: not a regular file
    Replaced,           // Path: no longer the file the load read (another was put in its place)
    ChangedSinceLoad,   // Path: the game wrote it after the load
    RowsChanged,        // Path: the game wrote it so that it lists other regions or factions
    BackupFailed,       // Path: a file that could not be backed up first into Folder (SystemError)
    MarkFailed,         // Folder: where the mark of a save under way could not be left; Path: the
                        // first file to be written (SystemError)
    ChangedDuringSave,  // Path: the game wrote it between the save's check and its write
    SyncFailed,         // Path: a file whose new bytes could not be flushed to the disk (SystemError)
    RenameFailed,       // Path: a file whose new content could not be put in its place (SystemError)
    FolderSyncFailed,   // Path: a new file in place whose folder could not be flushed (SystemError)
};

// Why a text save is Damaged.
enum class Damage {
    None,
    Syntax,        // not JSON as the engine writes it, at Line and Column
    Layout,        // JSON, but not laid out as the game writes this file, at Line and Column
    NoRegionData,  // the player has no region list
    TooFewRegions, // Count of Expected regions
    OldRegionData, // region data of an older kind, which the game replaces when it loads the save
    NoFactions,    // no faction list, or an empty one

    // A classic SAVETREE.DAT that is not the tree the game writes; Count is the byte concerned.
    TreeTooShort,      // the file of Count bytes ends before its header (Expected bytes) does
    TreeVersion,       // the header names version Expected, not the game's
    TreeRecordPastEnd, // the list or record whose length lies at Count would end at byte Expected
    TreeGuildTooShort, // the membership whose length lies at Count holds fewer than Expected bytes
    // The guild memberships of a modern save are not laid out as the game writes them: Detail says
    // how.
    GuildLayout,
};

struct Problem {
    ProblemKind Kind = ProblemKind::None;
    Damage Damaged = Damage::None;
    std::filesystem::path Path;
    int Count = 0;
    int Expected = 0;
    int Line = 0;        // 1-based; 0 when the problem has no place in the text
    int Column = 0;      // 1-based, in bytes
    int SystemError = 0; // errno, 0 when the system gave none
    // The reader's own note on a Damaged text (which key, which record), in English: for the
    // command line and for bug reports, not for the window.
    std::string Detail;
    // A second place the kind names beside Path: the folder backups go to.
    std::filesystem::path Folder;
    // The problem underneath, for a kind that reports another's (a load's problem that refuses a
    // save). Shared and const, so a Problem stays a value that copies cheaply and nothing changes
    // the cause behind a copy's back; it is its own kind rather than the load's problem put in its
    // place because a front end words a refusal of the save otherwise than the load's finding.
    std::shared_ptr<const Problem> Cause;

    Problem() = default;
    Problem(ProblemKind kind, std::filesystem::path path) : Kind(kind), Path(std::move(path)) {}
    Problem& Counts(int count, int expected = 0)
    {
        Count = count;
        Expected = expected;
        return *this;
    }
    Problem& WithSystemError(int error)
    {
        SystemError = error;
        return *this;
    }
    Problem& WithFolder(std::filesystem::path folder)
    {
        Folder = std::move(folder);
        return *this;
    }
    Problem& Because(Problem cause)
    {
        Cause = std::make_shared<const Problem>(std::move(cause));
        return *this;
    }

    explicit operator bool() const { return Kind != ProblemKind::None; }
};

// A byte count or offset as a Problem holds it: one past what an int holds is as good as endless.
inline int CountOf(std::uintmax_t n) { return static_cast<int>(std::min<std::uintmax_t>(n, INT_MAX)); }

// A value, or the problem that kept it from being read.
template <class T>
class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Problem problem) : m_problem(std::move(problem)) {}

    explicit operator bool() const { return m_value.has_value(); }
    bool HasValue() const { return m_value.has_value(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    const Problem& Why() const { return m_problem; }
    std::optional<T> Optional() && { return std::move(m_value); }
    T ValueOr(T fallback) const& { return m_value ? *m_value : std::move(fallback); }

private:
    std::optional<T> m_value;
    Problem m_problem;
};

// Done, or the problem that kept it from being done: for a step that gives back no value.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Problem problem) : m_problem(std::move(problem)) {}

    explicit operator bool() const { return !m_problem; }
    bool HasValue() const { return !m_problem; }
    const Problem& Why() const { return m_problem; }

private:
    Problem m_problem;
};

using Status = Result<void>;

} // namespace kelvar
