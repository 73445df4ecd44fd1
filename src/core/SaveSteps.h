// Inside the save pipeline: the plan for each file of the slot, and the step each format
// supplies for the write itself. Only SlotSave.cpp and the format writers include this.
#pragma once

#include "core/SaveFileOps.h"
#include "core/SlotSave.h"
#include "core/UnitySave.h"
#include "core/UnitySlot.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvar::savesteps {

// One value the user changed, and where it goes.
struct Edit {
    Area Where;
    int Row;
    std::int16_t Value;
    std::size_t Offset = 0; // its place in the file the load read
    EditField Field = EditField::Reputation;
    std::size_t Width = 2; // its bytes in the file: two for a reputation, one for a record byte or a rank
    // A guild membership's rank: Row is the membership's, Value the rank (one byte of
    // SAVETREE.DAT in the DOS game's slots, its digits in the modern saves).
    bool Guild = false;
};

// What a save does to one file of the slot.
struct PlannedFile {
    int File = 0;
    std::vector<Edit> Edits;
    std::vector<unsigned char> Before; // the bytes the check read
    FileIdentity Checked;              // the file the check read
    bool ChangedOutside = false;       // the game wrote it since the load (and the user allowed it)
    // Filled by the modern engine's writer: the file as the game left it, when it changed; the
    // new text, and where its values lie.
    std::optional<UnityRegionsRead> FreshRegions;
    std::optional<UnityFactionsRead> FreshFactions;
    // The places of the guild ranks in a file the game changed, membership by membership.
    std::optional<std::vector<ValueSite>> FreshGuildSites;
    std::vector<int> FreshGuildRanks;
    // The game's file lists other memberships, and this save edits no rank of it: the document
    // takes the game's list.
    std::optional<std::vector<GuildEntry>> ReplacedGuilds;
    Problem ReplacedGuildsWhy;
    std::vector<TextEdit> TextEdits;
    std::vector<unsigned char> After;
    FileIdentity Written; // the file after the write
};

struct Context {
    SaveFileOps& Ops;
    const SaveOptions& Options;
    int Total = 0; // values this save writes
    int Done = 0;  // values written so far
};

// How one file's write ended.
struct WriteOutcome {
    Problem Why;
    int Written = 0; // values written to the file (before any roll-back)
    FileState State = FileState::Untouched;
};

// A problem about `file` with the system's error number of the call that just failed, read
// before anything else can change it.
inline Problem WithErrno(ProblemKind kind, const std::filesystem::path& file)
{
    const int error = errno;
    return Problem(kind, file).WithSystemError(error);
}

// The last look before a write: the open file must still be the one checked and hold the bytes
// checked, or the game wrote it in between. Reads it whole. `file` is the file as the slot names it.
Status LastLook(int fd, const PlannedFile& plan, const std::filesystem::path& file);
// The same look at a file this save wrote: it must be the file written and hold the bytes written.
Status StillOurs(int fd, const PlannedFile& plan, const std::filesystem::path& file);

class FormatStep {
public:
    virtual ~FormatStep() = default;
    // Whether the format patches its files in place (they are opened for writing at the check)
    // or writes a new file and renames it over the old one.
    virtual bool InPlace() const = 0;
    // A reason the slot cannot be written at all, beyond those of every format.
    virtual Status Refusal(const SlotDocument& doc) const = 0;
    // The file each edited value goes to, and where.
    virtual Status Plan(const SlotDocument& doc, std::vector<PlannedFile>& plans) const = 0;
    // After the check read the file: what it will hold. A file the game changed is taken as the
    // game left it. TooShort when the file cannot hold a value; the save fails then, and any
    // other problem refuses it.
    virtual Status Prepare(const SlotDocument& doc, PlannedFile& plan) const = 0;
    // Writes the file, with the last look right before. A failure puts back what it wrote.
    virtual WriteOutcome Write(SlotDocument& doc, PlannedFile& plan, Context& context) const = 0;
    // Puts back a file this save wrote whole, when a later file failed, if it still holds what
    // this save wrote: Restored; Written when it could not be put back (it holds this save's
    // values); GameSaved when the game has saved it since (its save stays).
    virtual FileState PutBack(SlotDocument& doc, PlannedFile& plan, Context& context) const = 0;
    // The document takes what the file holds now: the values this save wrote (or, for a file
    // the game changed that this save did not write, the game's), their sites in the new bytes.
    virtual void Record(SlotDocument& doc, const PlannedFile& plan, bool written) const = 0;
};

// A membership's rank as a file the game changed holds it, for one the user did not edit.
void TakeRank(SlotDocument& doc, int row, int rank);

const FormatStep& ClassicStep();
const FormatStep& UnityStep();

} // namespace kelvar::savesteps
