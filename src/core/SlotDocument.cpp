/*
 * Holds a slot's loaded and current values side by side, so an edit is simply a current value that
 * differs from its loaded one; pending state is recomputed from the rows and never stored as a
 * flag. Setters check first, then store, tell the observers of that value and finish with
 * NotifyPending. Content comes in whole through Assign, between a begin and an end notice; guild
 * memberships can also arrive later through ReadGuilds or ReplaceGuilds, with notices of their
 * own. After a save, RecordSaved turns the current values into the loaded ones, while Revert and
 * RevertRows go the other way. CarriedEdits matches the edits of one document to the rows of a
 * later load, and the cell functions turn rows into text by the column tables.
 */
#include "core/SlotDocument.h"

#include "core/GuildRanks.h"
#include "core/SlotGuilds.h"
#include "core/LegalRecord.h"
#include "core/NumberText.h"
#include "core/Standing.h"

#include <algorithm>
#include <bitset>

namespace kelvar {

namespace {

// The view points into the table's own string, so it lasts only as long as the table. A code past
// the end gives an empty view; a negative index cast to std::size_t becomes huge and ends there
// too.
template <std::size_t N>
std::string_view NameOrEmpty(const std::array<std::string, N>& table, std::size_t code)
{
    // The bound is tested before the subscript, since codes come from the file and need not have a
    // name.
    return code < N ? std::string_view(table[code]) : std::string_view();
}

// The field that chooses a faction cell's table word, or null for a cell not chosen so.
std::uint8_t FactionRecord::*FactionWordField(CellContent content)
{
    switch (content) {
    case CellContent::FactionType:
        return &FactionRecord::Type;
    case CellContent::SocialGroup:
        return &FactionRecord::SocialGroup;
    case CellContent::GuildGroup:
        return &FactionRecord::GuildGroup;
    case CellContent::HomeRegion:
        return &FactionRecord::Region;
    case CellContent::Race:
        return &FactionRecord::Race;
    // The vampire clan lands here as well: its text is a name kept in the entry, not a table word
    // chosen by a byte.
    default:
        return nullptr;
    }
}

// Looks at words 0, 2 and 4 only and keeps their order and duplicates. The words { 5, 9, 0, 3, 7,
// 1 } give 5 and 7: word 2 is 0 and is passed over, and 9, 3 and 1 are never looked at.
std::vector<std::int16_t> NamedIds(const std::array<std::int16_t, 6>& words)
{
    std::vector<std::int16_t> ids;
    for (std::size_t w = 0; w < words.size(); w += 2)
        if (words[w] > 0)
            ids.push_back(words[w]);
    return ids;
}

} // namespace

// Fields are taken over one by one, so a new content member must be added here too, or the
// previous slot's value survives a load. The observer lists and m_nextToken are left out on
// purpose: they belong to this document, and tokens already handed out must stay valid.
void SlotDocument::Assign(SlotDocument&& loaded)
{
    // Comes before the first field changes, so observers can still read the old rows while they
    // let go of them.
    NotifyReset(true);
    m_loaded = loaded.m_loaded;
    m_format = loaded.m_format;
    m_stop = std::move(loaded.m_stop);
    m_slot = loaded.m_slot;
    m_gameFolder = std::move(loaded.m_gameFolder);
    m_slotName = std::move(loaded.m_slotName);
    m_files = std::move(loaded.m_files);
    m_backedUp = loaded.m_backedUp;
    m_loadBackups = std::move(loaded.m_loadBackups);
    m_writeRefusal = std::move(loaded.m_writeRefusal);
    m_gap = loaded.m_gap;
    m_gapFile = std::move(loaded.m_gapFile);
    m_minimum = loaded.m_minimum;
    m_maximum = loaded.m_maximum;
    m_regions = std::move(loaded.m_regions);
    m_factions = std::move(loaded.m_factions);
    m_guilds = std::move(loaded.m_guilds);
    m_guildProblem = std::move(loaded.m_guildProblem);
    m_guildsRead = loaded.m_guildsRead;
    m_names = loaded.m_names;
    m_crime = loaded.m_crime;
    // Comes after the last field is in place: an observer that reads back during this call sees
    // the new slot as a whole, never a mixture of two.
    NotifyReset(false);
    // The crime belongs to no row and so is not covered by the reset notices of the two lists; it
    // is told separately.
    NotifyCrime();
    NotifyPending();
}

// Goes through Assign, so observers get the same notices as for a load. Afterwards there are no
// rows, Loaded() is false and the standard name tables are back.
void SlotDocument::Clear()
{
    SlotDocument empty;
    Assign(std::move(empty));
}

// Folds the detailed problem kinds into the few ways a load can end. There is no default label, so
// a compiler that checks enum switches can point at a kind added later and not placed here.
LoadStop SlotDocument::Stop() const
{
    switch (m_stop.Kind) {
    // A link outside counts as a complete load: the rows are all there, and Complete() stays true.
    case ProblemKind::None:
    case ProblemKind::LinkOutside:
        return LoadStop::Complete;
    case ProblemKind::NoFile:
    case ProblemKind::NoSave:
        return LoadStop::NoFile;
    case ProblemKind::Unreadable:
    case ProblemKind::TooLarge:
        return LoadStop::Unreadable;
    case ProblemKind::ShortRegions:
        return LoadStop::ShortRegions;
    case ProblemKind::ShortFactions:
        return LoadStop::ShortFactions;
    case ProblemKind::BadFactionType:
        return LoadStop::BadFactionType;
    case ProblemKind::Damaged:
        return LoadStop::Damaged;
    // A load never stops for these; one that did would have read nothing usable.
    case ProblemKind::NoLine:
    case ProblemKind::NoKey:
    case ProblemKind::NoFolder:
    case ProblemKind::WrongSize:
    case ProblemKind::TooShort:
    case ProblemKind::OutOfRange:
    case ProblemKind::ValueMoved:
    case ProblemKind::EditsOverlap:
    case ProblemKind::NotWritten:
    case ProblemKind::NoSlot:
    case ProblemKind::RefusedAtLoad:
    case ProblemKind::NotLoadedWhole:
    case ProblemKind::RegionsIncomplete:
    case ProblemKind::FactionsIncomplete:
    case ProblemKind::NoFileForValue:
    case ProblemKind::CannotOpen:
    case ProblemKind::NotRegularFile:
    case ProblemKind::Replaced:
    case ProblemKind::ChangedSinceLoad:
    case ProblemKind::RowsChanged:
    case ProblemKind::BackupFailed:
    case ProblemKind::MarkFailed:
    case ProblemKind::ChangedDuringSave:
    case ProblemKind::SyncFailed:
    case ProblemKind::RenameFailed:
    case ProblemKind::FolderSyncFailed:
        return LoadStop::Unreadable;
    }
    // Reached only if Kind holds a number that is none of the enumerators.
    return LoadStop::Complete;
}

// Region() and Faction() use at(), so a row out of range throws std::out_of_range here and in
// LoadedValue, unlike the setters, which return false.
std::int16_t SlotDocument::Value(Area area, int row) const
{
    return area == Area::Regions ? Region(row).Current : Faction(row).Current;
}

// A region keeps its loaded value in a field of its own; a faction's is the Reputation of its
// decoded record, reached through Loaded().
std::int16_t SlotDocument::LoadedValue(Area area, int row) const
{
    return area == Area::Regions ? Region(row).Loaded : Faction(row).Loaded();
}

// Subscripts without a check: the caller must have tested the row against RowCount(area) first, as
// SetValue, SetValues and RevertRows do.
std::int16_t& SlotDocument::CurrentOf(Area area, int row)
{
    return area == Area::Regions ? m_regions[static_cast<std::size_t>(row)].Current
                                 : m_factions[static_cast<std::size_t>(row)].Current;
}

// A site of length 0 marks a row whose value has no bytes in the file that a save could replace.
bool SlotDocument::Editable(Area area, int row) const
{
    if (row < 0 || row >= RowCount(area))
        return false;
    return (area == Area::Regions ? Region(row).Site : Faction(row).Site).Length > 0;
}

// The value is taken as given, without a look at MinimumValue() and MaximumValue().
bool SlotDocument::SetValue(Area area, int row, std::int16_t value)
{
    if (row < 0 || row >= RowCount(area))
        return false;
    std::int16_t& current = CurrentOf(area, row);
    // Tested before Editable, so giving a row without a place in the file the value it already has
    // succeeds, and no observer is told.
    if (current == value)
        return true;
    if (!Editable(area, row))
        return false;
    // Stored before the observers run, so one that asks for Value() or CellText() gets the new
    // value.
    current = value;
    for (const auto& [token, observer] : m_valueObservers)
        observer(area, row);
    NotifyPending();
    return true;
}

bool SlotDocument::SetValues(Area area, std::span<const int> rows, std::int16_t value)
{
    // Repeats the value once per row, so that both forms share one set of checks: three rows and
    // -10 become { -10, -10, -10 }.
    const std::vector<std::int16_t> values(rows.size(), value);
    return SetValues(area, rows, values);
}

bool SlotDocument::SetValues(Area area, std::span<const int> rows, std::span<const std::int16_t> values)
{
    const int count = RowCount(area);
    // The sizes are compared first because the loops below read values[i] for each index of rows.
    if (values.size() != rows.size()
        || std::any_of(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }))
        return false;
    // All refusals happen before the first write, which is what lets false mean that nothing
    // changed. A row that cannot be edited is refused only when its value would change.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (CurrentOf(area, rows[i]) != values[i] && !Editable(area, rows[i]))
            return false;
    bool changed = false;
    // A row listed twice takes its values in turn: rows { 4, 4 } with values { 10, 20 } end at 20,
    // and observers hear of row 4 for each step that changes it.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        std::int16_t& current = CurrentOf(area, row);
        if (current == values[i])
            continue;
        current = values[i];
        changed = true;
        for (const auto& [token, observer] : m_valueObservers)
            observer(area, row);
    }
    // Told once after the loop, since each notice may walk every row through IsPending. An empty
    // list, or one that changes nothing, still returns true but tells nobody.
    if (changed)
        NotifyPending();
    return true;
}

// Does the range check as well, so the functions that build on it can be given any row.
bool SlotDocument::HasPunishment(int row) const
{
    return row >= 0 && row < RegionCount() && m_regions[static_cast<std::size_t>(row)].Punishment.Present;
}

// HasPunishment comes first because Region() would throw for a row out of range; such a row reads
// 0, as does one without the field.
int SlotDocument::Punishment(int row) const { return HasPunishment(row) ? Region(row).Punishment.Current : 0; }

int SlotDocument::LoadedPunishment(int row) const { return HasPunishment(row) ? Region(row).Punishment.Loaded : 0; }

// One-element lists lead into the general form, so checks and notices are the same for one row and
// for many.
bool SlotDocument::SetPunishment(int row, int flags)
{
    const int rows[] = { row };
    const int values[] = { flags };
    return SetPunishments(rows, values);
}

bool SlotDocument::SetPunishments(std::span<const int> rows, std::span<const int> flags)
{
    if (rows.size() != flags.size())
        return false;
    // The whole list is checked before anything is stored: one bad row or value leaves all the
    // others untouched.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!HasPunishment(rows[i]) || flags[i] < 0 || flags[i] > kMaximumPunishment)
            return false;
    bool changed = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int& current = m_regions[static_cast<std::size_t>(rows[i])].Punishment.Current;
        if (current == flags[i])
            continue;
        current = flags[i];
        changed = true;
        // Told as a change of the region's row, because the punishment is one of that row's cells.
        for (const auto& [token, observer] : m_valueObservers)
            observer(Area::Regions, rows[i]);
    }
    if (changed)
        NotifyPending();
    return true;
}

bool SlotDocument::CrimeAllowed(int crime) const
{
    if (!m_crime.Present || crime < 0)
        return false;
    // The two bounds differ in kind: kCrimeCount is a count and itself excluded, kMaximumCrime is
    // the highest number and included.
    return m_crime.Named ? crime < kCrimeCount : crime <= kMaximumCrime;
}

bool SlotDocument::SetCrime(int crime)
{
    if (!CrimeAllowed(crime))
        return false;
    // The crime already held is accepted without a notice.
    if (m_crime.Current == crime)
        return true;
    m_crime.Current = crime;
    NotifyCrime();
    NotifyPending();
    return true;
}

// With region 2 at reputation -10, region 5 at 0 with a punishment, and 99 beyond the list, the
// rows { 5, 2, 5, 99 } give { 2, 5 }: the repeat and the unknown row drop out and the rest is
// sorted.
std::vector<int> SlotDocument::RowsToPardon(std::span<const int> rows) const
{
    // Declared outside the if because rows may become a view of it and is read until the end of
    // the loop below.
    std::vector<int> all;
    if (rows.empty()) {
        for (int row = 0; row < RegionCount(); ++row)
            all.push_back(row);
        rows = all;
    }
    std::vector<int> chosen;
    for (const int row : rows)
        if (row >= 0 && row < RegionCount() && (Region(row).Current < 0 || Punishment(row) != 0)
            && std::find(chosen.begin(), chosen.end(), row) == chosen.end())
            chosen.push_back(row);
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// Returns false for a row out of range instead of throwing. The cast of a negative row is
// harmless, as row >= 0 is tested before the index is used.
bool SlotDocument::ValueDiffers(Area area, int row) const
{
    const auto at = static_cast<std::size_t>(row);
    if (area == Area::Regions)
        return row >= 0 && at < m_regions.size() && m_regions[at].Current != m_regions[at].Loaded;
    return row >= 0 && at < m_factions.size() && m_factions[at].Current != m_factions[at].Loaded();
}

bool SlotDocument::Differs(Area area, int row) const
{
    // Asked for every row at each load and for each cell the lists paint: read in place.
    const auto at = static_cast<std::size_t>(row);
    if (area == Area::Regions)
        return row >= 0 && at < m_regions.size()
            && (m_regions[at].Current != m_regions[at].Loaded || m_regions[at].Punishment.Differs());
    return row >= 0 && at < m_factions.size() && m_factions[at].Current != m_factions[at].Loaded();
}

// A region changed in both reputation and punishment gives two edits. Guild ranks have no
// EditField and are not listed, though IsPending and PendingCount include them: with only a rank
// changed, the slot is pending and this list is empty.
std::vector<PendingEdit> SlotDocument::PendingEdits() const
{
    std::vector<PendingEdit> edits;
    for (const Area area : { Area::Regions, Area::Factions })
        for (int row = 0; row < RowCount(area); ++row)
            if (ValueDiffers(area, row))
                edits.push_back({ area, row, Value(area, row) });
    for (int row = 0; row < RegionCount(); ++row)
        if (m_regions[static_cast<std::size_t>(row)].Punishment.Differs())
            edits.push_back({ Area::Regions, row, static_cast<std::int16_t>(Punishment(row)), EditField::Punishment });
    // Row -1 is no valid index, so whoever reads the list must look at Field before using Row.
    if (m_crime.Differs())
        edits.push_back({ Area::Regions, -1, static_cast<std::int16_t>(m_crime.Current), EditField::Crime });
    return edits;
}

// Neither document is changed. Each edit is worked on as a copy, which becomes the edit for
// `fresh` once its row is found.
std::vector<PendingEdit> SlotDocument::CarriedEdits(
    const SlotDocument& edited, const SlotDocument& fresh, std::vector<PendingEdit>* unplaced)
{
    std::vector<PendingEdit> carried;
    for (PendingEdit edit : edited.PendingEdits()) {
        std::optional<int> row;
        // Must come before any lookup by row: the crime's Row is -1, and Region(-1) would throw. A
        // crime that `fresh` cannot hold is dropped without going into `unplaced`.
        if (edit.Field == EditField::Crime) {
            if (fresh.CrimeAllowed(edit.Value) && fresh.Crime() != edit.Value)
                carried.push_back(edit);
            continue;
        }
        if (edit.Where == Area::Regions) {
            // Matched by the region's index, not its row, so the edit still finds its region if
            // the rows stand differently in the new load.
            const int index = edited.Region(edit.Row).Index;
            for (int r = 0; r < fresh.RegionCount() && !row; ++r)
                if (fresh.Region(r).Index == index)
                    row = r;
        } else {
            const FactionEntry& faction = edited.Faction(edit.Row);
            const auto same = fresh.FactionRowOfRecord(faction.Record);
            // The position alone is not enough: if record 12 now has another id, the edit would
            // fall on a different faction.
            if (same && fresh.Faction(*same).Fields.Id == faction.Fields.Id) {
                row = same;
            } else {
                // Records that moved (a modern save lists them as it likes): the id names the
                // faction, as long as only one record has it.
                const std::vector<int> withId = fresh.FactionRowsWithId(faction.Fields.Id);
                // With two or more records of that id nothing tells which one was edited, so the
                // row stays unset and the edit counts as unplaced.
                if (withId.size() == 1)
                    row = withId.front();
            }
        }
        if (!row) {
            // Row has not been rewritten at this point, so it still refers to a row of `edited`.
            if (unplaced)
                unplaced->push_back(edit);
            continue;
        }
        edit.Row = *row;
        // Flags skip the clamp below, since the limits there are those of reputation. If the
        // region in `fresh` has no punishment field, the edit is dropped and does not count as
        // unplaced.
        if (edit.Field == EditField::Punishment) {
            if (fresh.HasPunishment(edit.Row) && fresh.Punishment(edit.Row) != edit.Value)
                carried.push_back(edit);
            continue;
        }
        // Clamped before the comparison: with limits of -100 to 100, an edit to 150 becomes 100,
        // and is left out if `fresh` already holds 100.
        edit.Value = std::clamp(edit.Value, fresh.MinimumValue(), fresh.MaximumValue());
        if (fresh.Value(edit.Where, edit.Row) != edit.Value)
            carried.push_back(edit);
    }
    return carried;
}

// Works from the values each time, so an edit set back by hand to the loaded value is no longer
// pending.
bool SlotDocument::IsPending() const
{
    return std::any_of(m_regions.begin(), m_regions.end(),
               [](const RegionEntry& r) { return r.Current != r.Loaded || r.Punishment.Differs(); })
        || std::any_of(
            m_factions.begin(), m_factions.end(), [](const FactionEntry& f) { return f.Current != f.Loaded(); })
        || m_crime.Differs()
        || std::any_of(m_guilds.begin(), m_guilds.end(), [](const GuildEntry& g) { return g.Current != g.Loaded; });
}

// A region with both values changed, one faction and the crime make 2 + 1 + 1 = 4.
int SlotDocument::PendingCount() const
{
    // Each value counts: a region whose reputation and punishment both changed counts twice.
    return static_cast<int>(
        std::count_if(m_regions.begin(), m_regions.end(), [](const RegionEntry& r) { return r.Current != r.Loaded; })
        + std::count_if(m_regions.begin(), m_regions.end(), [](const RegionEntry& r) { return r.Punishment.Differs(); })
        + std::count_if(
            m_factions.begin(), m_factions.end(), [](const FactionEntry& f) { return f.Current != f.Loaded(); })
        + (m_crime.Differs() ? 1 : 0)
        + std::count_if(m_guilds.begin(), m_guilds.end(), [](const GuildEntry& g) { return g.Current != g.Loaded; }));
}

// Writes no file; it only moves the baseline against which edits are measured, so it belongs after
// a write that succeeded.
void SlotDocument::MarkSaved()
{
    for (RegionEntry& r : m_regions) {
        r.Loaded = r.Current;
        r.Punishment.Loaded = r.Punishment.Current;
    }
    // The loaded reputation of a faction is the one in its decoded record, so that record is what
    // gets updated.
    for (FactionEntry& f : m_factions)
        f.Fields.Reputation = f.Current;
    for (GuildEntry& g : m_guilds)
        g.Loaded = g.Current;
    m_crime.Loaded = m_crime.Current;
    NotifyPending();
}

// Each value goes back through its own setter, so observers hear of every value that changes, and
// the pending observers are told after each of them.
void SlotDocument::Revert()
{
    for (int row = 0; row < RegionCount(); ++row) {
        SetValue(Area::Regions, row, m_regions[static_cast<std::size_t>(row)].Loaded);
        if (HasPunishment(row))
            SetPunishment(row, LoadedPunishment(row));
    }
    for (int row = 0; row < FactionCount(); ++row)
        SetValue(Area::Factions, row, m_factions[static_cast<std::size_t>(row)].Loaded());
    if (m_crime.Present)
        SetCrime(m_crime.Loaded);
    for (int row = 0; row < GuildCount(); ++row)
        SetGuildRank(row, m_guilds[static_cast<std::size_t>(row)].Loaded);
}

// False for a row out of range, so it can be asked without a check.
bool SlotDocument::GuildDiffers(int row) const
{
    return row >= 0 && row < GuildCount()
        && m_guilds[static_cast<std::size_t>(row)].Current != m_guilds[static_cast<std::size_t>(row)].Loaded;
}

// Tells the guild observers, not the value observers: the row counts memberships, not regions or
// factions.
bool SlotDocument::SetGuildRank(int row, int rank)
{
    if (row < 0 || row >= GuildCount())
        return false;
    GuildEntry& guild = m_guilds[static_cast<std::size_t>(row)];
    // The rank the file holds goes back whatever it is; a new one is one of the game's.
    if (rank != guild.Loaded && (rank < 0 || rank >= kGuildRankCount))
        return false;
    if (guild.Current == rank)
        return true;
    guild.Current = rank;
    for (const auto& [token, observer] : m_guildObservers)
        observer(row);
    NotifyPending();
    return true;
}

// An unknown faction is stored as a negative id and must be turned away first, or it could match a
// record whose own Id is that same number. If several factions share the id, the first in file
// order is taken.
std::optional<int> SlotDocument::GuildFactionRow(int row) const
{
    if (row < 0 || row >= GuildCount() || m_guilds[static_cast<std::size_t>(row)].FactionId < 0)
        return std::nullopt;
    const int id = m_guilds[static_cast<std::size_t>(row)].FactionId;
    for (int f = 0; f < FactionCount(); ++f)
        if (m_factions[static_cast<std::size_t>(f)].Fields.Id == id)
            return f;
    return std::nullopt;
}

// Tries the faction's name, then the guild group's, then the bare numbers: group 3 and faction 900
// with no name for either give "guild group 3, faction 900". A row out of range throws at Guild().
std::string SlotDocument::GuildName(int row) const
{
    if (const auto faction = GuildFactionRow(row))
        return Faction(*faction).Fields.Name.str();
    const GuildEntry& g = Guild(row);
    // The negative test protects the subscript, since -1 stands for a group that is not known.
    if (g.GuildGroup >= 0 && g.GuildGroup < static_cast<int>(kGuildGroupNameCount)
        && !Names().GuildGroupNames[static_cast<std::size_t>(g.GuildGroup)].empty())
        return Names().GuildGroupNames[static_cast<std::size_t>(g.GuildGroup)];
    return "guild group " + std::to_string(g.GuildGroup) + ", faction " + std::to_string(g.FactionId);
}

std::string SlotDocument::GuildSince(int row) const
{
    const GuildEntry& g = Guild(row);
    // The stored number means minutes or days depending on ClassicTime, so the two conversions
    // cannot be swapped. Minutes are cut to 32 bits unsigned; days may have no date, and then the
    // text is empty.
    if (g.ClassicTime)
        return GameDateText(GameDateOfClassicMinutes(static_cast<std::uint32_t>(g.LastRankChange)));
    const auto date = GameDateOfDaySinceZero(g.LastRankChange);
    return date ? GameDateText(*date) : std::string();
}

// Every Add function draws from the same counter, so a token is unique across all the observer
// lists and RemoveObserver needs no kind.
int SlotDocument::AddGuildsResetObserver(GuildsResetObserver observer)
{
    const int token = m_nextToken++;
    m_guildsResetObservers.emplace_back(token, std::move(observer));
    return token;
}

// Does nothing before a load or when the memberships have been read, so callers can ask each time
// they need them. m_guildsRead is not set here: the builder's SetGuildsRead does that.
void SlotDocument::ReadGuilds()
{
    if (!m_loaded || m_guildsRead)
        return;
    for (const auto& [token, observer] : m_guildsResetObservers)
        observer(true);
    ReadSlotGuilds(*this);
    for (const auto& [token, observer] : m_guildsResetObservers)
        observer(false);
    NotifyPending();
}

// List and problem change together between the two notices, so observers never see one without the
// other. Rank edits in the old list go with it, which is why the pending state is told again.
void SlotDocument::ReplaceGuilds(std::vector<GuildEntry> guilds, Problem why)
{
    for (const auto& [token, observer] : m_guildsResetObservers)
        observer(true);
    m_guilds = std::move(guilds);
    m_guildProblem = std::move(why);
    for (const auto& [token, observer] : m_guildsResetObservers)
        observer(false);
    NotifyPending();
}

int SlotDocument::AddGuildObserver(GuildObserver observer)
{
    const int token = m_nextToken++;
    m_guildObservers.emplace_back(token, std::move(observer));
    return token;
}

// Covers reputation and punishment only; the crime and the guild ranks stay as they are. Unlike
// Revert, it tells the pending observers once, after all rows.
void SlotDocument::RevertRows(Area area, std::span<const int> rows)
{
    const int count = RowCount(area);
    bool changed = false;
    for (const int row : rows) {
        // Also takes care of repeats: with rows { 3, 3 } the second no longer differs and is
        // passed over. A region hears one notice even when both its values go back.
        if (row < 0 || row >= count || !Differs(area, row))
            continue;
        CurrentOf(area, row) = LoadedValue(area, row);
        if (area == Area::Regions) {
            RecordField& punishment = m_regions[static_cast<std::size_t>(row)].Punishment;
            punishment.Current = punishment.Loaded;
        }
        changed = true;
        for (const auto& [token, observer] : m_valueObservers)
            observer(area, row);
    }
    if (changed)
        NotifyPending();
}

// MarkSaved covers every value of the slot, not just those that lie in this file.
void SlotDocument::RecordSaved(int file, std::vector<unsigned char> bytes, FileIdentity identity)
{
    RecordFileBytes(file, std::move(bytes), identity);
    MarkSaved();
}

// The path stays as it was; only the bytes and identity are replaced. An index outside the list is
// ignored.
void SlotDocument::RecordFileBytes(int file, std::vector<unsigned char> bytes, FileIdentity identity)
{
    if (file >= 0 && file < static_cast<int>(m_files.size())) {
        m_files[static_cast<std::size_t>(file)].Snapshot = std::move(bytes);
        m_files[static_cast<std::size_t>(file)].Identity = identity;
    }
}

std::optional<int> SlotDocument::FactionRowOfRecord(int record) const
{
    // Rows are records in file order, so the row is the record wherever the load reached it.
    if (record >= 0 && record < FactionCount() && m_factions[static_cast<std::size_t>(record)].Record == record)
        return record;
    // The search for a record whose row is not its position; a record the list does not have ends
    // in nullopt.
    for (int row = 0; row < FactionCount(); ++row)
        if (m_factions[static_cast<std::size_t>(row)].Record == record)
            return row;
    return std::nullopt;
}

// Returns all matches rather than the first, because CarriedEdits needs to know whether an id is
// unique.
std::vector<int> SlotDocument::FactionRowsWithId(std::int16_t id) const
{
    std::vector<int> rows;
    for (int row = 0; row < FactionCount(); ++row)
        if (m_factions[static_cast<std::size_t>(row)].Fields.Id == id)
            rows.push_back(row);
    return rows;
}

// The ids are not looked up, so one may name a faction the list does not have.
std::vector<std::int16_t> SlotDocument::AllyIds(int row) const { return NamedIds(Faction(row).Fields.Allies); }

std::vector<std::int16_t> SlotDocument::EnemyIds(int row) const { return NamedIds(Faction(row).Fields.Enemies); }

std::optional<int> SlotDocument::PortraitFace(int row) const
{
    const FactionRecord& f = Faction(row).Fields;
    // An individual is recognised by the word its type has in the name table, so changing that
    // word would leave every faction without a portrait. The range test must stay in front of the
    // subscript.
    if (f.Type >= kFactionTypeNameCount || m_names->FactionTypeNames[f.Type] != "Individual")
        return std::nullopt;
    return f.Face;
}

std::string SlotDocument::CellText(Area area, int row, int column) const
{
    std::string built;
    const std::string_view text = CellTextView(area, row, column, built);
    // Equal pointers mean the text was made in `built`, which is then returned without a second
    // copy. Other views point into the document or a name table, or are empty, and are copied out.
    if (text.data() == built.data())
        return built;
    return std::string(text);
}

// Only cells made from a value write to `built`; for the others it keeps what it held, so callers
// must use the returned view and not `built` itself.
std::string_view SlotDocument::CellTextView(Area area, int row, int column, std::string& built) const
{
    const ColumnInfo* info = ColumnAt(area, column);
    if (!info)
        return {};
    if (area == Area::Regions) {
        const RegionEntry& r = Region(row);
        switch (info->Content) {
        case CellContent::RegionName:
            return NameOrEmpty(m_names->RegionNames, static_cast<std::size_t>(r.Index));
        case CellContent::Reputation:
            return built = ReputationText(r.Current);
        case CellContent::Standing:
            return built = LegalStatus(r.Current);
        case CellContent::Punishment:
            return built = PunishmentText(Punishment(row));
        default:
            return {};
        }
    }
    const FactionEntry& e = Faction(row);
    const FactionRecord& f = e.Fields;
    switch (info->Content) {
    case CellContent::FactionName:
        return f.Name.View();
    case CellContent::Reputation:
        if (e.WideReputation && e.Current == e.Loaded())
            return built = std::to_string(*e.WideReputation);
        return built = ReputationText(e.Current);
    case CellContent::Standing:
        return built = LegalStatus(e.Current);
    case CellContent::Power:
        // Power has no current value to edit, so the wide number is shown whenever there is one.
        return built = e.WidePower ? std::to_string(*e.WidePower) : ReputationText(f.Power);
    case CellContent::FactionType:
        return NameOrEmpty(m_names->FactionTypeNames, f.Type);
    case CellContent::SocialGroup:
        return NameOrEmpty(m_names->SocialGroupNames, f.SocialGroup);
    case CellContent::GuildGroup:
        return NameOrEmpty(m_names->GuildGroupNames, f.GuildGroup);
    case CellContent::HomeRegion:
        return NameOrEmpty(m_names->RegionNames, f.Region);
    case CellContent::Race:
        return NameOrEmpty(m_names->RaceNames, f.Race);
    // The clan is shown only for a faction with a ruler, on the same condition as the ruler's
    // number in the next case.
    case CellContent::VampireClan:
        return f.Ruler != 0 ? e.Clan.View() : std::string_view();
    case CellContent::Ruler:
        return f.Ruler != 0 ? std::string_view(built = std::to_string(f.Ruler)) : std::string_view();
    case CellContent::Id:
        // The modern engine's ids go past 16 bits; its dictionary key is the whole id.
        return built = m_format == SlotFormat::Unity ? std::to_string(e.Key) : ReputationText(f.Id);
    // Contents of the region list, which kFactionColumns does not use; they are named so that the
    // switch covers every enumerator.
    case CellContent::RegionName:
    case CellContent::Punishment:
        return {};
    }
    return {};
}

// -1 cannot be mistaken for a faction's key, because those fields are bytes and give 0 to 255. In
// a column of words, a row out of range throws.
int SlotDocument::CellWordKey(Area area, int row, int column) const
{
    const ColumnInfo* info = ColumnAt(area, column);
    if (!info)
        return -1;
    if (area == Area::Regions)
        return info->Content == CellContent::RegionName ? Region(row).Index : -1;
    const auto field = FactionWordField(info->Content);
    return field ? Faction(row).Fields.*field : -1;
}

// Faction types of 2, 5, 2, 7 in rows 0 to 3 give the rows { 0, 1, 3 }. The keys are compared, not
// the words, so two codes with the same text are both listed.
bool SlotDocument::DistinctWordRows(Area area, int column, std::vector<int>& rows) const
{
    rows.clear();
    const ColumnInfo* info = ColumnAt(area, column);
    if (!info)
        return false;
    if (area == Area::Regions) {
        if (info->Content != CellContent::RegionName)
            return false;
        // Indices past the set (no table is so long) are taken as distinct: their rows are all listed.
        std::bitset<4096> seen;
        for (std::size_t row = 0; row < m_regions.size(); ++row) {
            const int index = m_regions[row].Index;
            // The bound is needed because std::bitset::test and set throw for a position past the
            // end.
            if (index >= 0 && static_cast<std::size_t>(index) < seen.size()) {
                if (seen.test(static_cast<std::size_t>(index)))
                    continue;
                seen.set(static_cast<std::size_t>(index));
            }
            rows.push_back(static_cast<int>(row));
        }
        return true;
    }
    const auto field = FactionWordField(info->Content);
    if (!field)
        return false;
    std::array<bool, 256> seen {}; // the fields are bytes
    for (std::size_t row = 0; row < m_factions.size(); ++row) {
        // A reference into the array, so setting it below marks the key as seen.
        bool& known = seen[m_factions[row].Fields.*field];
        if (known)
            continue;
        known = true;
        rows.push_back(static_cast<int>(row));
    }
    return true;
}

// The array takes its size from the column table, so a column added there appears here without a
// change.
std::array<std::string, kRegionColumns.size()> SlotDocument::RegionTexts(int row) const
{
    std::array<std::string, kRegionColumns.size()> texts;
    for (std::size_t c = 0; c < texts.size(); ++c)
        texts[c] = CellText(Area::Regions, row, static_cast<int>(c));
    return texts;
}

std::array<std::string, kFactionColumns.size()> SlotDocument::FactionTexts(int row) const
{
    std::array<std::string, kFactionColumns.size()> texts;
    for (std::size_t c = 0; c < texts.size(); ++c)
        texts[c] = CellText(Area::Factions, row, static_cast<int>(c));
    return texts;
}

// Nothing is told on registration: a new observer has to read the present state itself.
int SlotDocument::AddValueObserver(ValueObserver observer)
{
    m_valueObservers.emplace_back(m_nextToken, std::move(observer));
    return m_nextToken++;
}

int SlotDocument::AddResetObserver(ResetObserver observer)
{
    m_resetObservers.emplace_back(m_nextToken, std::move(observer));
    return m_nextToken++;
}

int SlotDocument::AddPendingObserver(PendingObserver observer)
{
    m_pendingObservers.emplace_back(m_nextToken, std::move(observer));
    return m_nextToken++;
}

int SlotDocument::AddCrimeObserver(CrimeObserver observer)
{
    m_crimeObservers.emplace_back(m_nextToken, std::move(observer));
    return m_nextToken++;
}

// Like the other notices, this walks the vector itself, so an observer must not add or remove
// observers of the same kind while it is being called.
void SlotDocument::NotifyCrime()
{
    for (const auto& [token, observer] : m_crimeObservers)
        observer();
}

// Tries every list, as the token does not say which one it is from; an unknown token removes
// nothing. A new kind of observer needs its line here too.
void SlotDocument::RemoveObserver(int token)
{
    std::erase_if(m_crimeObservers, [token](const auto& entry) { return entry.first == token; });
    std::erase_if(m_valueObservers, [token](const auto& entry) { return entry.first == token; });
    std::erase_if(m_resetObservers, [token](const auto& entry) { return entry.first == token; });
    std::erase_if(m_pendingObservers, [token](const auto& entry) { return entry.first == token; });
    std::erase_if(m_guildObservers, [token](const auto& entry) { return entry.first == token; });
    std::erase_if(m_guildsResetObservers, [token](const auto& entry) { return entry.first == token; });
}

void SlotDocument::NotifyPending()
{
    // Saves the walk through all rows in IsPending when nobody listens.
    if (m_pendingObservers.empty())
        return;
    const bool pending = IsPending();
    // Told even when the answer is the same as last time, so observers must accept repeats.
    for (const auto& [token, observer] : m_pendingObservers)
        observer(pending);
}

// Each observer gets two calls per notice, regions before factions. A whole load thus reads as
// begin, begin, end, end, and not as one closed pair per list.
void SlotDocument::NotifyReset(bool begin)
{
    for (const auto& [token, observer] : m_resetObservers) {
        observer(Area::Regions, begin);
        observer(Area::Factions, begin);
    }
}

} // namespace kelvar
