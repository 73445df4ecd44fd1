// One save slot as the editor holds it between a load and a save: what the load read (the files'
// bytes and identities, each region value and faction record with the place it came from), and
// each value's loaded and current reputation. The lists on screen, the saver and the command-line
// program all work on this; nothing reads values back out of a widget.
#pragma once

#include "core/NameTables.h"
#include "core/Problem.h"
#include "core/SlotColumns.h"
#include "core/SavevarsLayout.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvar {

// What a file was at a given moment, to tell whether it is still the one read.
struct FileIdentity {
    std::uintmax_t Size = 0;
    std::int64_t ModifiedNs = 0; // modification time, nanoseconds since the epoch
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    // Creation time, nanoseconds since the epoch; 0 where the file system does not keep it.
    // Tells a new file from the old one when the system hands the freed inode number on.
    std::int64_t BornNs = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;

    // The same file, not only a file in the same place: device, inode and (where known) birth.
    bool SameFileAs(const FileIdentity& other) const
    {
        return Device == other.Device && Inode == other.Inode
            && (BornNs == 0 || other.BornNs == 0 || BornNs == other.BornNs);
    }
};

// A file a load read: where, its bytes then, and its identity then.
struct SourceFile {
    std::filesystem::path Path;
    std::vector<unsigned char> Snapshot;
    FileIdentity Identity;
};

// Where a value lies in the slot's files: the file (index into the document's files), the first
// byte, and the number of bytes it takes there (two in Savevars.dat; its digits in a text file).
struct ValueSite {
    int File = 0;
    std::size_t Offset = 0;
    std::size_t Length = 2;
    friend bool operator==(const ValueSite&, const ValueSite&) = default;
};

enum class SlotFormat {
    Classic, // SAVEn/SAVEVARS.DAT of the DOS game
    Unity,   // the JSON text saves of Daggerfall Unity
};

// A part of a slot a complete load leaves out because the game itself goes without it: the
// modern engine gives a save without faction data (no FactionData.txt, or an empty one) its
// default factions when it loads it, so the regions are there to edit and the factions are not.
enum class LoadGap {
    None,
    NoFactionFile,    // GapFile() names the file that is not there
    EmptyFactionFile, // GapFile() names the empty file
    // GapFile() names a file that cannot be read (no permission, a folder, an I/O error): the
    // engine reads it as empty (SaveLoadManager.cs: ReadSaveFile gives an empty text for it).
    UnreadableFactionFile,
};

// How a load ended, in short (StopProblem() has the details). The rows read before a stop stay
// in the document.
enum class LoadStop {
    Complete,
    NoFile,         // the slot has no file to read
    Unreadable,     // the file exists but cannot be read
    ShortRegions,   // the file ends inside the region area
    ShortFactions,  // the file ends inside the faction area
    BadFactionType, // a record's type names no faction type: the list ends before it
    Damaged,        // a text save that cannot be read as what it should be
};

// A field of the player's legal record (LegalRecord.h): where it lies, what the file held and
// what it holds now. Absent when the load did not find it as the game writes it; it is then
// shown as nothing, cannot be edited and is never written.
struct RecordField {
    bool Present = false;
    ValueSite Site;
    int Loaded = 0;
    int Current = 0;
    // The modern engine writes the crime as its enumeration's member name, in quotes: the save
    // writes the new value in the form the file has.
    bool Named = false;
    bool Differs() const { return Present && Current != Loaded; }
    friend bool operator==(const RecordField&, const RecordField&) = default;
};

struct RegionEntry {
    int Index = 0; // the region's index in the file and in the name table
    ValueSite Site;
    std::int16_t Loaded = 0;
    std::int16_t Current = 0;
    RecordField Punishment {}; // the region's severe-punishment flags
};

struct FactionEntry {
    int Record = 0;       // the record's position in the file (for Unity saves, its order there)
    FactionRecord Fields; // every decoded field; Fields.Reputation is the loaded value
    ValueSite Site;
    std::int16_t Current = 0;
    // The name of the first record in the file, read or not, whose Id is this one's
    // VampireClan, for a faction with a ruler; empty otherwise.
    FactionName Clan;
    // Daggerfall Unity: the faction's key in factionDict, which is its id without the cut to 16
    // bits that Fields.Id has; 0 in the DOS game's slots.
    std::int64_t Key = 0;
    // Daggerfall Unity: the rep and power as the file has them where they go past 16 bits (the
    // engine's ints), which Fields holds at the nearest end of 16 bits; shown whole while the
    // value is not edited. Empty in the DOS game's slots and where the number fits.
    std::optional<std::int64_t> WideReputation;
    std::optional<std::int64_t> WidePower;
    std::int16_t Loaded() const { return Fields.Reputation; }
};

// A guild membership of the player's: the guild, its faction, and the rank, loaded and current,
// with the place of the rank in the slot's files (a byte of SAVETREE.DAT; its digits in the
// modern SaveData.txt).
struct GuildEntry {
    bool Vampire = false; // kept aside while the player is a vampire (or, in the DOS game, a werebeast)
    int GuildGroup = -1;  // the guild's group (the faction's GuildGroup); -1 when no faction tells it
    int FactionId = -1;   // the faction whose reputation the rank needs; -1 when unknown
    int GuildType = -1;   // the DOS game's guild type byte; -1 in the modern saves
    // When the rank last changed: minutes of the game's clock in the DOS game, days since the
    // year 0 in the modern saves (ClassicTime tells which).
    std::int64_t LastRankChange = 0;
    bool ClassicTime = false;
    int Variant = 0; // the modern saves: a temple's deity, a knightly order's order
    int Flags = 0;   // the modern saves: the knightly orders' services
    ValueSite Site;
    int Loaded = 0;
    int Current = 0;
};

// Which value of a row an edit is about: its reputation, a region's punishment flags, or the
// slot's pending crime (which belongs to no row: Row is -1).
enum class EditField { Reputation, Punishment, Crime };

// A value that differs from the file: its row and the value the user gave it.
struct PendingEdit {
    Area Where = Area::Regions;
    int Row = 0;
    std::int16_t Value = 0;
    EditField Field = EditField::Reputation;
    friend bool operator==(const PendingEdit&, const PendingEdit&) = default;
};

class SlotDocument final {
public:
    // Observers are told of each value change and of a new content (a load or a clear). They
    // are plain callbacks so the core stays free of any toolkit; a token removes one.
    using ValueObserver = std::function<void(Area area, int row)>;
    using ResetObserver = std::function<void(Area area, bool begin)>;
    // Told whenever the answer of IsPending() may have changed: after an edit, a load, a save
    // or a revert.
    using PendingObserver = std::function<void(bool pending)>;
    // Told when the pending crime changes (a region's punishment is told as a value change of
    // its row).
    using CrimeObserver = std::function<void()>;

    SlotDocument() = default;
    SlotDocument(const SlotDocument&) = delete;
    SlotDocument& operator=(const SlotDocument&) = delete;

    // The content of another document (a fresh load), told to the observers as a reset. The
    // observers themselves stay.
    void Assign(SlotDocument&& loaded);
    void Clear();

    bool Loaded() const { return m_loaded; }
    SlotFormat Format() const { return m_format; }
    LoadStop Stop() const;
    bool Complete() const { return m_loaded && Stop() == LoadStop::Complete; }
    // What ended a load early, with its details; no problem when the load was complete.
    const Problem& StopProblem() const { return m_stop; }
    // What a complete load went without, and the file concerned.
    LoadGap Gap() const { return m_gap; }
    const std::filesystem::path& GapFile() const { return m_gapFile; }

    // The slot: its number (0-based folder number) and name, as the tabs show them.
    int Slot() const { return m_slot; }
    const std::string& GameFolder() const { return m_gameFolder; }
    const std::string& SlotName() const { return m_slotName; }
    void SetSlotName(std::string name) { m_slotName = std::move(name); }

    const std::vector<SourceFile>& Files() const { return m_files; }

    // The limits the format allows a value to take.
    std::int16_t MinimumValue() const { return m_minimum; }
    std::int16_t MaximumValue() const { return m_maximum; }

    int RegionCount() const { return static_cast<int>(m_regions.size()); }
    int FactionCount() const { return static_cast<int>(m_factions.size()); }
    const RegionEntry& Region(int row) const { return m_regions.at(static_cast<std::size_t>(row)); }
    const FactionEntry& Faction(int row) const { return m_factions.at(static_cast<std::size_t>(row)); }
    std::int16_t Value(Area area, int row) const;
    std::int16_t LoadedValue(Area area, int row) const;
    int RowCount(Area area) const { return area == Area::Regions ? RegionCount() : FactionCount(); }

    // Sets a current value; observers hear of it when it changes. False for a row out of range.
    bool SetValue(Area area, int row, std::int16_t value);
    // Whether the file holds a place for the row's value that an edit can take: not so for a
    // modern save's region whose record has no LegalRep, which the engine takes for 0. SetValue
    // and SetValues refuse such a row a value other than its own.
    bool Editable(Area area, int row) const;

    // One value into many rows at once: observers hear of each row that changes, and of the
    // pending state once. False, with nothing changed, when a row is out of range.
    bool SetValues(Area area, std::span<const int> rows, std::int16_t value);
    // The same with a value of its own for each row (values[i] for rows[i]); false, with
    // nothing changed, when the two do not pair up.
    bool SetValues(Area area, std::span<const int> rows, std::span<const std::int16_t> values);

    // The legal record. A region's punishment flags, 0..kMaximumPunishment; HasPunishment is
    // false where the load found none (its value then reads 0).
    bool HasPunishment(int row) const;
    int Punishment(int row) const;
    int LoadedPunishment(int row) const;
    // False, with nothing changed, for a row out of range, a row without the field or a value
    // outside a byte; observers hear of the row as of a value change.
    bool SetPunishment(int row, int flags);
    // The same for several rows at once (flags[i] for rows[i]).
    bool SetPunishments(std::span<const int> rows, std::span<const int> flags);
    // The crime the player is being pursued for (LegalRecord.h), 0 for none.
    bool HasCrime() const { return m_crime.Present; }
    int Crime() const { return m_crime.Current; }
    int LoadedCrime() const { return m_crime.Loaded; }
    const RecordField& CrimeField() const { return m_crime; }
    // The numbers the slot can hold: a byte in the DOS game's file; in a modern save written by
    // name, the enumeration's members only.
    bool CrimeAllowed(int crime) const;
    // False, with nothing changed, when the slot has no crime or cannot hold this one.
    bool SetCrime(int crime);
    // The rows a pardon changes: of `rows` (every row when empty), those with a negative
    // reputation or a punishment.
    std::vector<int> RowsToPardon(std::span<const int> rows = {}) const;

    // The values that differ from the file as loaded.
    bool IsPending() const;
    int PendingCount() const;
    // Whether this row's value (or a region's punishment) differs from the file's.
    bool Differs(Area area, int row) const;
    // Whether the reputation alone differs.
    bool ValueDiffers(Area area, int row) const;
    // Every value that differs from the file's: the regions' reputation, then the factions', in
    // file order; then the regions' punishments and the crime.
    std::vector<PendingEdit> PendingEdits() const;
    // The edits of `edited` as they fall on the rows of `fresh`, a later load of the same slot:
    // a region by its index, a faction by its record when that record still has the same id,
    // else by the one record that has it. Values `fresh` already holds, and edits whose row it
    // has not, are left out; a value outside `fresh`'s limits is brought within them. The edits
    // whose row `fresh` has not go into `unplaced`, as `edited` has them, when it is given.
    static std::vector<PendingEdit> CarriedEdits(
        const SlotDocument& edited, const SlotDocument& fresh, std::vector<PendingEdit>* unplaced = nullptr);
    // Makes every current value the loaded one (after a save wrote them).
    void MarkSaved();
    // Puts every value back to what the file held at load (the user dropped the edits).
    void Revert();
    // The same for the chosen rows only; rows out of range are passed over.
    void RevertRows(Area area, std::span<const int> rows);
    // A save wrote the file: its bytes and identity now, and the current values become the
    // loaded ones.
    void RecordSaved(int file, std::vector<unsigned char> bytes, FileIdentity identity);
    // A write that could not finish nor be undone: the file's bytes and identity now, the values
    // left as they are (what the file holds of them is unknown value by value).
    void RecordFileBytes(int file, std::vector<unsigned char> bytes, FileIdentity identity);

    // Whether this load's backup has been taken (once, before the first write after a load).
    bool BackedUp() const { return m_backedUp; }
    void SetBackedUp(bool done) { m_backedUp = done; }
    // The backup that holds each file (by file index) as it was before this load's first save;
    // empty before it. The slot's history names them for every save of the load.
    const std::vector<std::filesystem::path>& LoadBackups() const { return m_loadBackups; }
    void SetLoadBackups(std::vector<std::filesystem::path> backups) { m_loadBackups = std::move(backups); }
    // Why this slot must not be written (a link that leads out of the game folder), or no
    // problem.
    const Problem& WriteRefusal() const { return m_writeRefusal; }

    // The row of a faction record (its position in the file), or nullopt.
    std::optional<int> FactionRowOfRecord(int record) const;
    // The rows of the factions whose Id is `id`, in file order.
    std::vector<int> FactionRowsWithId(std::int16_t id) const;
    // The ids that words 0, 2 and 4 of a faction's Allies (or Enemies) name: those above 0.
    std::vector<std::int16_t> AllyIds(int row) const;
    std::vector<std::int16_t> EnemyIds(int row) const;
    // The portrait's Face of an individual, nullopt for any other faction type.
    std::optional<int> PortraitFace(int row) const;

    // The texts a list shows for a row, as UTF-8, in the order of kRegionColumns and
    // kFactionColumns.
    std::array<std::string, kRegionColumns.size()> RegionTexts(int row) const;
    std::array<std::string, kFactionColumns.size()> FactionTexts(int row) const;
    // One cell of those, without building the others; empty outside the list's columns.
    std::string CellText(Area area, int row, int column) const;
    // The same text without a copy where the document holds it (a name, a table's word); a text
    // made from a value is built into `built` and the view is of it. Valid until the document
    // or `built` changes.
    std::string_view CellTextView(Area area, int row, int column, std::string& built) const;
    // Where a cell's text is a word of a name table (a type, a group, a race, a region), the
    // field that chooses it: in one column and one load, equal keys show equal texts. -1 for a
    // cell whose text is not chosen so. Lets a list find a column's distinct words without
    // building every cell's text.
    int CellWordKey(Area area, int row, int column) const;
    // For a column of such words, the first row of each distinct key, in row order, into
    // `rows`; false (and `rows` empty) for a column whose texts are not chosen so.
    bool DistinctWordRows(Area area, int column, std::vector<int>& rows) const;
    std::string FactionText(int row, int column) const { return CellText(Area::Factions, row, column); }
    std::string RegionText(int row, int column) const { return CellText(Area::Regions, row, column); }

    const NameTables& Names() const { return *m_names; }

    // Whether the memberships have been read (ReadSlotGuilds): a load leaves them until they are
    // first wanted, so that choosing a slot reads no more than its reputation needs.
    bool GuildsRead() const { return m_guildsRead; }
    // The player's guild memberships, in file order. GuildProblem() says why a slot that should
    // have them has none to edit (its SAVETREE.DAT missing or damaged, a modern save's memberships
    // not laid out as the game writes them); no problem otherwise, also for a slot without any.
    int GuildCount() const { return static_cast<int>(m_guilds.size()); }
    const GuildEntry& Guild(int row) const { return m_guilds.at(static_cast<std::size_t>(row)); }
    const Problem& GuildProblem() const { return m_guildProblem; }
    bool GuildDiffers(int row) const;
    // Sets a membership's current rank, within the game's ranks; false (nothing changed) for a
    // row or rank out of range. Guild observers hear of a change.
    bool SetGuildRank(int row, int rank);
    // The row of the faction whose reputation a membership's rank needs; nullopt when the slot
    // lists no faction with that id.
    std::optional<int> GuildFactionRow(int row) const;
    // A membership's guild as the lists name it: its faction's name in this slot, else its guild
    // group's, else its numbers.
    std::string GuildName(int row) const;
    // When its rank last changed, in the game's calendar; empty when the save does not say.
    std::string GuildSince(int row) const;
    using GuildObserver = std::function<void(int row)>;
    int AddGuildObserver(GuildObserver observer);
    // Told before (begin) and after the memberships are replaced as a whole.
    using GuildsResetObserver = std::function<void(bool begin)>;
    int AddGuildsResetObserver(GuildsResetObserver observer);
    // Reads the memberships (ReadSlotGuilds), the guilds-reset observers told before and after.
    void ReadGuilds();
    // The memberships as a file the game rewrote lists them, in place of those loaded (a save
    // over the game's that edited no rank of that file).
    // `why` is the new list's GuildProblem(): none, or why the game's file cannot be read.
    void ReplaceGuilds(std::vector<GuildEntry> guilds, Problem why = {});

    int AddValueObserver(ValueObserver observer);
    int AddResetObserver(ResetObserver observer);
    int AddPendingObserver(PendingObserver observer);
    int AddCrimeObserver(CrimeObserver observer);
    void RemoveObserver(int token);

    // For the loaders: a document is built up, then handed over with Assign.
    struct Builder;

private:
    void NotifyReset(bool begin);
    void NotifyPending();
    void NotifyCrime();
    std::int16_t& CurrentOf(Area area, int row);

    bool m_loaded = false;
    SlotFormat m_format = SlotFormat::Classic;
    Problem m_stop;
    int m_slot = 0;
    std::string m_gameFolder;
    std::string m_slotName;
    std::vector<SourceFile> m_files;
    bool m_backedUp = false;
    std::vector<std::filesystem::path> m_loadBackups;
    Problem m_writeRefusal;
    LoadGap m_gap = LoadGap::None;
    std::filesystem::path m_gapFile;
    std::int16_t m_minimum = -32768;
    std::int16_t m_maximum = 32767;
    std::vector<RegionEntry> m_regions;
    std::vector<FactionEntry> m_factions;
    std::vector<GuildEntry> m_guilds;
    Problem m_guildProblem;
    bool m_guildsRead = false;
    const NameTables* m_names = &StandardNameTables();

    int m_nextToken = 1;
    std::vector<std::pair<int, ValueObserver>> m_valueObservers;
    std::vector<std::pair<int, ResetObserver>> m_resetObservers;
    std::vector<std::pair<int, PendingObserver>> m_pendingObservers;
    std::vector<std::pair<int, GuildObserver>> m_guildObservers;
    std::vector<std::pair<int, GuildsResetObserver>> m_guildsResetObservers;
    std::vector<std::pair<int, CrimeObserver>> m_crimeObservers;
    RecordField m_crime;
};

// What a loader fills in before handing the document over.
struct SlotDocument::Builder {
    SlotDocument& Doc;
    void Start(SlotFormat format, const NameTables& names, std::string gameFolder, int slot)
    {
        Doc.m_loaded = true;
        Doc.m_format = format;
        Doc.m_names = &names;
        Doc.m_gameFolder = std::move(gameFolder);
        Doc.m_slot = slot;
    }
    void SetLimits(std::int16_t minimum, std::int16_t maximum)
    {
        Doc.m_minimum = minimum;
        Doc.m_maximum = maximum;
    }
    void SetStop(Problem stop) { Doc.m_stop = std::move(stop); }
    std::vector<SourceFile>& Files() { return Doc.m_files; }
    void SetWriteRefusal(Problem why) { Doc.m_writeRefusal = std::move(why); }
    void SetGap(LoadGap gap, std::filesystem::path file)
    {
        Doc.m_gap = gap;
        Doc.m_gapFile = std::move(file);
    }
    std::vector<RegionEntry>& Regions() { return Doc.m_regions; }
    std::vector<FactionEntry>& Factions() { return Doc.m_factions; }
    std::vector<GuildEntry>& Guilds() { return Doc.m_guilds; }
    void SetGuildProblem(Problem why) { Doc.m_guildProblem = std::move(why); }
    void SetGuildsRead() { Doc.m_guildsRead = true; }
    RecordField& Crime() { return Doc.m_crime; }
};

} // namespace kelvar
