/*
 * Turns what a command was given into checked edits of a loaded slot, then writes or previews
 * them. The lookups find a row by name, index or record, the value functions check what is to go
 * into it, and EditPlan::Add gathers the edits without touching the document. WritePlan compares
 * the plan with the loaded values and, unless it is a dry run, sets them in the document, calls
 * SaveSlot and words its report as sentences, JSON or both. Guild ranks take another path: they
 * are already set in the document when WritePlan runs. Bad input leaves through Refuse, which does
 * not return.
 */
#include "cli/ValueEdits.h"
#include "cli/GuildRows.h"

#include "cli/Failure.h"
#include "cli/Message.h"
#include "cli/ProblemText.h"
#include "cli/SlotSource.h"
#include "cli/Table.h"
#include "core/GamePaths.h"
#include "core/LegalRecord.h"
#include "core/NumberText.h"
#include "core/SlotSave.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>

namespace kelvar::cli {

namespace {

// Asks the document for the same two bounds that ValueFromText and ValueFromNumber test, so the
// sentence and the check cannot drift apart.
std::string Limits(const SlotDocument& doc)
{
    return "a number between " + ReputationText(doc.MinimumValue()) + " and " + ReputationText(doc.MaximumValue());
}

// Takes row numbers but lists record numbers, which are what a user can type: three rows read "5,
// 9 and 12", two read "5 and 9".
std::string RecordList(const SlotDocument& doc, const std::vector<int>& rows)
{
    std::string list;
    for (std::size_t k = 0; k < rows.size(); ++k)
        list += (k == 0 ? "" : k + 1 == rows.size() ? " and " : ", ") + std::to_string(doc.Faction(rows[k]).Record);
    return list;
}

std::string Values(int count) { return std::to_string(count) + (count == 1 ? " value" : " values"); }

// "they are 0 to 365", or that there are none at all.
std::string RangeOf(int count, const char* rows)
{
    // Without this case an empty list would read "they are 0 to -1".
    if (count == 0)
        return std::string("the save holds no ") + rows;
    return "they are 0 to " + std::to_string(count - 1);
}

} // namespace

namespace {

// A modern save's rep beyond 16 bits, which the document holds at 32767 or -32768: the value the
// row seems to hold is not the file's, so no value is taken for the one it holds already.
bool HeldAtAnEnd(const SlotDocument& doc, Area area, int row)
{
    // With 40000 in the file the row shows 32767. An entry of 32767 then has to pass the edit and
    // limit checks instead of being waved through as no change.
    return area == Area::Factions && doc.Faction(row).WideReputation.has_value();
}

} // namespace

// An empty result means the row can be edited; otherwise the sentence names the row, the file and
// the field that is absent there.
std::string ReadOnlyNote(const SlotDocument& doc, Area area, int row)
{
    if (doc.Editable(area, row))
        return {};
    const ValueSite& site = area == Area::Regions ? doc.Region(row).Site : doc.Faction(row).Site;
    // A negative file number turns into a huge unsigned one, so the single comparison below
    // catches both "no file" and a number past the end.
    const auto file = static_cast<std::size_t>(site.File);
    const std::string name = file < doc.Files().size() ? doc.Files()[file].Path.filename().string()
                                                       : std::string("the file");
    return DescribeRow(doc, area, row) + " takes no edit: " + name + " holds no "
        + (area == Area::Regions ? "LegalRep" : "rep") + " for it, which the game takes for 0";
}

// The value functions call this after their test for an unchanged value, so a read-only row may
// still be given the value it already holds.
void RequireEditable(const SlotDocument& doc, Area area, int row, const std::string& input)
{
    if (!doc.Editable(area, row))
        Refuse(input + ": " + ReadOnlyNote(doc, area, row), reason::kReadOnlyRow);
}

// Digits alone, without sign or blanks. Nine of them at most keep the value below 1,000,000,000,
// so stoll cannot overflow and the result fits an int. "007" gives 7, ten digits give nothing.
std::optional<long long> WholeNumber(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// An exact name returns at once, whatever looser matches came before it. Otherwise a match that
// ignores case and surrounding blanks counts if it is the only one; none or several are refused.
int RegionRowByName(const SlotDocument& doc, const std::string& name, const std::string& input)
{
    std::vector<int> loose;
    for (int row = 0; row < doc.RegionCount(); ++row) {
        const std::string own = RowName(doc, Area::Regions, row);
        if (own == name)
            return row;
        if (SameNameIgnoringCase(own, TrimmedSlotName(name)))
            loose.push_back(row);
    }
    if (loose.size() == 1)
        return loose.front();
    Refuse(input + ": no region is named " + Quoted(name), reason::kNoSuchRow);
}

namespace {

int FactionRowByNameAsGiven(const SlotDocument& doc, const std::string& name, const std::string& input, bool last);

} // namespace

// Tries the text as given first, so a name that really holds a backslash is found before its
// unescaped reading. Passing false makes a miss return -1 and lets the second lookup run; two or
// more matches in the first lookup are refused right there.
int FactionRowByName(const SlotDocument& doc, const std::string& name, const std::string& input)
{
    // show prints a name's control characters escaped: the printed form names the faction too.
    const std::string unescaped = UnescapeControls(name);
    // Nothing was escaped, so there is one reading and a miss is final.
    if (unescaped == name)
        return FactionRowByNameAsGiven(doc, name, input, true);
    if (const int row = FactionRowByNameAsGiven(doc, name, input, false); row >= 0)
        return row;
    return FactionRowByNameAsGiven(doc, unescaped, input, true);
}

namespace {

// The row, or -1 when no faction has the name and `last` is false.
int FactionRowByNameAsGiven(const SlotDocument& doc, const std::string& name, const std::string& input, bool last)
{
    // Kept apart so that exact matches outrank loose ones: one exact and three loose give the
    // exact row, while two exact are ambiguous. The scan cannot stop at the first hit, because a
    // later faction may have the same name.
    std::vector<int> exact;
    std::vector<int> loose;
    for (int row = 0; row < doc.FactionCount(); ++row) {
        const std::string_view own = doc.Faction(row).Fields.Name.View();
        if (own == name)
            exact.push_back(row);
        else if (SameNameIgnoringCase(TrimmedSlotName(own), TrimmedSlotName(name)))
            loose.push_back(row);
    }
    const std::vector<int>& found = exact.empty() ? loose : exact;
    if (found.size() == 1)
        return found.front();
    // Just for the first of two lookups; the caller still has the unescaped name to try.
    if (found.empty() && !last)
        return -1;
    if (found.empty())
        Refuse(input + ": no faction is named " + Quoted(name), reason::kNoSuchRow);
    Refuse(input + ": " + std::to_string(found.size()) + " factions answer to the name " + Quoted(name) + " (records "
            + RecordList(doc, found) + "); name the one meant by its record number",
        reason::kAmbiguousName);
}

} // namespace

// Compares the index each region carries rather than taking it for the row number, and returns the
// row, which is what the document's other calls expect.
int RegionRowByIndex(const SlotDocument& doc, long long index, const std::string& input)
{
    for (int row = 0; row < doc.RegionCount(); ++row)
        if (doc.Region(row).Index == index)
            return row;
    Refuse(input + ": no region has the index " + std::to_string(index) + " (" + RangeOf(doc.RegionCount(), "regions")
            + ")",
        reason::kNoSuchRow);
}

int FactionRowByRecord(const SlotDocument& doc, long long record, const std::string& input)
{
    // The bound makes the cast to int lossless. A negative or larger number skips the lookup and
    // is refused below like an unknown record.
    if (record >= 0 && record <= 1'000'000'000)
        if (const auto row = doc.FactionRowOfRecord(static_cast<int>(record)))
            return *row;
    Refuse(input + ": no faction record has the number " + std::to_string(record) + " ("
            + RangeOf(doc.FactionCount(), "factions") + ")",
        reason::kNoSuchRow);
}

// The order of the checks matters: the value already held passes first, then the row must be
// editable, then the limits apply. If the maximum were 100 and the row held 120, "120" would pass
// and "121" would be refused.
std::int16_t ValueFromText(
    const SlotDocument& doc, Area area, int row, const std::string& text, const std::string& input)
{
    // show prints a rep beyond 16 bits whole: that text is the value the row holds.
    if (const auto& wide = area == Area::Factions ? doc.Faction(row).WideReputation : std::nullopt;
        wide && TrimmedSlotName(text) == std::to_string(*wide))
        return doc.Value(area, row);
    // Empty when the text is no value. That is not refused yet, so that a read-only row is
    // reported as read-only first.
    const auto value = ReputationFromEntry(text);
    // A value the row holds already is no change, so no limit refuses it: a modern save may hold
    // one the game would bring within its limits only at its next load.
    if (value && *value == doc.Value(area, row) && !HeldAtAnEnd(doc, area, row))
        return *value;
    RequireEditable(doc, area, row, input);
    if (!value || *value < doc.MinimumValue() || *value > doc.MaximumValue())
        Refuse(input + ": " + Quoted(text) + " is not " + Limits(doc), reason::kNotAValue);
    return *value;
}

// Follows the same order of checks as ValueFromText, for a value that arrives as a number instead
// of text.
std::int16_t ValueFromNumber(const SlotDocument& doc, Area area, int row, double value, const std::string& input)
{
    // NaN and the infinities are passed on unrounded; they equal no held value and fail the limit
    // test below.
    const double rounded = std::isfinite(value) ? RoundHalfEven(value) : value;
    if (const auto& wide = area == Area::Factions ? doc.Faction(row).WideReputation : std::nullopt;
        wide && rounded == static_cast<double>(*wide))
        return doc.Value(area, row);
    if (rounded == doc.Value(area, row) && !HeldAtAnEnd(doc, area, row))
        return doc.Value(area, row);
    RequireEditable(doc, area, row, input);
    // Written as a negated "inside" test on purpose: comparisons with NaN are false, so this
    // refuses it, while "below or above" would let it through.
    if (!(rounded >= doc.MinimumValue() && rounded <= doc.MaximumValue()))
        Refuse(input + ": the value is not " + Limits(doc), reason::kNotAValue);
    // Must stay after the limit test, because converting a double that does not fit the target
    // type is undefined.
    return static_cast<std::int16_t>(rounded);
}

// Opens the wording of the file-local Limits to other commands.
std::string ValueLimits(const SlotDocument& doc) { return Limits(doc); }

// Whether the region has flags at all is asked before the text is parsed, so a slot without them
// is named as the cause rather than the text. The flags are returned as 16 bits to fit ValueEdit's
// value.
std::int16_t PunishmentFromText(const SlotDocument& doc, int row, const std::string& text, const std::string& input)
{
    if (!doc.HasPunishment(row))
        Refuse(input + ": " + DescribeRow(doc, Area::Regions, row) + " holds no punishment flags in "
            + DescribeSource(doc));
    const auto flags = ParsePunishment(text);
    if (!flags)
        Refuse(input + ": " + Quoted(text) + " is not a punishment: give none, banished, sentenced to death, both "
            + "joined by \",\", or the flags as a number between 0 and 255");
    return static_cast<std::int16_t>(*flags);
}

// Passes two tests: the text must parse as a crime, and the document must allow that crime in this
// slot.
std::int16_t CrimeFromText(const SlotDocument& doc, const std::string& text, const std::string& input)
{
    if (!doc.HasCrime())
        Refuse(input + ": " + DescribeSource(doc) + " holds no pending crime");
    const auto crime = ParseCrime(text);
    // The highest number named in the message depends on how the slot stores the crime: the last
    // named crime where the field is Named, kMaximumCrime otherwise.
    if (!crime || !doc.CrimeAllowed(*crime))
        Refuse(input + ": " + Quoted(text) + " is not a crime this slot can hold: give none, a crime's name (as "
            + Quoted(CrimeText(7)) + ") or its number between 0 and "
            + std::to_string(doc.CrimeField().Named ? kCrimeCount - 1 : kMaximumCrime));
    return static_cast<std::int16_t>(*crime);
}

// The crime belongs to the slot as a whole, so its row is not looked at; a punishment is named
// through its region.
std::string DescribeEdit(const SlotDocument& doc, const ValueEdit& edit)
{
    if (edit.Field == EditField::Crime)
        return "the pending crime";
    if (edit.Field == EditField::Punishment)
        return DescribeRow(doc, Area::Regions, edit.Row) + "'s punishment";
    return DescribeRow(doc, edit.Where, edit.Row);
}

std::string RowName(const SlotDocument& doc, Area area, int row)
{
    return area == Area::Regions ? doc.RegionText(row, 0) : doc.Faction(row).Fields.Name.str();
}

// Shows the region's index or the faction's record, not the row number: "region 17 (Daggerfall)".
std::string DescribeRow(const SlotDocument& doc, Area area, int row)
{
    const std::string number = area == Area::Regions ? "region " + std::to_string(doc.Region(row).Index)
                                                     : "record " + std::to_string(doc.Faction(row).Record);
    return number + " (" + RowName(doc, area, row) + ")";
}

// Two edits concern the same value when area, row and field all agree, so a region's reputation
// and its punishment can stand side by side. Giving 10 twice keeps the first edit; 10 and then 20
// is refused, quoting both inputs. Crime edits need the same area and row for a clash to be
// noticed.
void EditPlan::Add(const SlotDocument& doc, ValueEdit edit)
{
    for (const ValueEdit& earlier : m_edits) {
        if (earlier.Where != edit.Where || earlier.Row != edit.Row || earlier.Field != edit.Field)
            continue;
        if (earlier.Value == edit.Value)
            return;
        Refuse(edit.Input + ": " + DescribeEdit(doc, edit) + " is given two values, " + ReputationText(earlier.Value)
                + " (" + earlier.Input + ") and " + ReputationText(edit.Value),
            reason::kTwoValues);
    }
    m_edits.push_back(std::move(edit));
}

namespace {

// Why a save stopped, in English, each file by its own name. A problem the save words as every
// other command does takes the common sentence.
std::string ProblemText(const SaveReport& report)
{
    const Problem& why = report.Why;
    const std::string file = why.Path.string();
    const std::string error = cli::ErrorEnding(why);
    switch (why.Kind) {
    case ProblemKind::LinkOutside:
        return file + " is a link to a place outside the game folder; Kelvar writes only files inside it.";
    case ProblemKind::Unreadable:
        return file + " cannot be read back" + error + ".";
    case ProblemKind::ValueMoved:
    case ProblemKind::EditsOverlap:
        return file + " no longer holds the values where the load read them. Load the slot again.";
    case ProblemKind::TooShort:
        return file + " is too short to hold every value.";
    case ProblemKind::NotWritten:
        return "Writing " + file + " failed" + error + ".";
    default:
        // Handed the Problem and not the report, so this reaches the shared wording and does not
        // call itself.
        return cli::ProblemText(why);
    }
}

// What each file the save had values for holds now.
std::string FilesText(const SaveReport& report)
{
    // Each sentence begins with a blank because Report appends this text directly to
    // ProblemText's; with no files it adds nothing.
    std::string text;
    for (const FileReport& f : report.Files) {
        const std::string name = f.File.string();
        switch (f.State) {
        case FileState::Untouched:
            text += " Nothing was written to " + name + ".";
            break;
        case FileState::Written:
            text += " " + name + " holds the new values (" + Values(f.Written) + ").";
            break;
        case FileState::NotFlushed:
            text += " " + name
                + " is the new file and in place, but it is not yet safe on the disk: after a power"
                  " cut now the old file may come back.";
            break;
        case FileState::Restored:
            text += " The values written to " + name + " were put back: it is as it was.";
            break;
        case FileState::PartlyWritten:
            text += " Not every value written to " + name + " could be put back: it holds a mix of old and new values.";
            break;
        // Written counts the edits that are in the file now, Values those meant for it: "2 of the
        // 3 values edited in it".
        case FileState::GameSaved:
            text += " The game saved " + name + " while Kelvar was saving: it holds the game's save, with "
                + std::to_string(f.Written) + " of the " + Values(f.Values) + " edited in it.";
            break;
        }
        // Added after any state that comes with a backup, so the user learns where the old file is
        // even when the outcome was bad.
        if (!f.Backup.empty())
            text += " The file as it was is in " + f.Backup.string() + ".";
    }
    return text;
}

} // namespace

namespace {

// Words the save's report: what was written on stderr, or the failure thrown.
void Report(const SlotDocument& doc, const SaveReport& report, const std::string& target, bool quiet)
{
    const std::string where = DescribeSource(doc) + ": ";
    // Comes before the status and ignores quiet: the note left behind affects the next load even
    // after a good save.
    if (report.MarkNotCleared)
        std::cerr << "kelvar-cli: warning: could not clear the note of the save under way in "
                  << report.MarkNotCleared.Folder.string() << cli::ErrorEnding(report.MarkNotCleared)
                  << "; the next load will take this save for one that did not finish\n";
    switch (report.Status) {
    case SaveStatus::Saved:
        if (quiet)
            return;
        {
            // One file reads "wrote 3 values into A; the file as it was is in B". Several read
            // "wrote 3 values: 2 into A (the file as it was is in B); 1 into C".
            std::string said = "wrote " + Values(report.Written);
            for (std::size_t k = 0; k < report.Files.size(); ++k) {
                const FileReport& f = report.Files[k];
                const std::string backup = f.Backup.empty() ? std::string()
                                                            : "the file as it was is in " + f.Backup.string();
                if (report.Files.size() == 1)
                    said += " into " + f.File.string() + (backup.empty() ? "" : "; " + backup);
                else
                    said += (k == 0 ? ": " : "; ") + std::to_string(f.Written) + " into " + f.File.string()
                        + (backup.empty() ? "" : " (" + backup + ")");
            }
            Say(said);
            return;
        }
    case SaveStatus::NothingToSave:
        if (quiet)
            return;
        Say("nothing to write: " + target);
        return;
    // Leaves as a file failure rather than a refusal, since the file changed and the input may be
    // fine. This case and the next need no break because both calls throw.
    case SaveStatus::ChangedOnDisk:
        FileFailure(
            where + ProblemText(report) + " Nothing was written; run the command again.", ProblemReason(report.Why));
    case SaveStatus::Refused:
        Refuse(where + ProblemText(report) + " Nothing was written.", ProblemReason(report.Why));
    // The one outcome where files may have been touched, so FilesText tells the state of each
    // after the cause.
    case SaveStatus::Failed:
        break;
    }
    FileFailure(where + ProblemText(report) + FilesText(report), ProblemReason(report.Why));
}

} // namespace

namespace {

// A value the plan changes: where it goes and what it was.
struct ChangedValue {
    // Says nothing for a guild, where it stays Regions although Row is a membership: test Guild
    // before using Where or Row.
    Area Where = Area::Regions;
    int Row = 0;
    // Empty when the value's site names no file of the slot.
    std::filesystem::path File;
    // The value as loaded, not the document's current one.
    std::int16_t Old = 0;
    std::int16_t New = 0;
    // Stays Reputation for a guild, so ValueWords prints its rank as a number.
    EditField Field = EditField::Reputation;
    bool Guild = false; // a membership's rank: Row is the membership's
};

// Measures the plan against the loaded values and drops edits that change nothing, then adds the
// guild ranks that differ. The result drives the dry run and the JSON report, and being empty
// means nothing to write.
std::vector<ChangedValue> ChangedValues(const SlotDocument& doc, const EditPlan& plan)
{
    std::vector<ChangedValue> changed;
    for (const ValueEdit& edit : plan.Edits()) {
        const bool region = edit.Where == Area::Regions;
        std::int16_t old = 0;
        // Each case below must set this; a field added to EditField without its own case would
        // leave it null for the lines that follow.
        const ValueSite* site = nullptr;
        switch (edit.Field) {
        case EditField::Reputation:
            old = region ? doc.Region(edit.Row).Loaded : doc.Faction(edit.Row).Loaded();
            site = region ? &doc.Region(edit.Row).Site : &doc.Faction(edit.Row).Site;
            break;
        case EditField::Punishment:
            old = static_cast<std::int16_t>(doc.LoadedPunishment(edit.Row));
            site = &doc.Region(edit.Row).Punishment.Site;
            break;
        case EditField::Crime:
            old = static_cast<std::int16_t>(doc.LoadedCrime());
            site = &doc.CrimeField().Site;
            break;
        }
        if (old == edit.Value)
            continue;
        // The cast turns a negative file number into one past the end, and the path then stays
        // empty.
        const auto file = static_cast<std::size_t>(site->File);
        changed.push_back(
            { edit.Where, edit.Row, file < doc.Files().size() ? doc.Files()[file].Path : std::filesystem::path(), old,
                edit.Value, edit.Field });
    }
    // Ranks are set in the document before the plan is written.
    for (int row = 0; row < doc.GuildCount(); ++row) {
        // These rows come from the document, not the plan, so a plan without edits can still yield
        // changes.
        if (!doc.GuildDiffers(row))
            continue;
        const auto file = static_cast<std::size_t>(doc.Guild(row).Site.File);
        changed.push_back(
            { Area::Regions, row, file < doc.Files().size() ? doc.Files()[file].Path : std::filesystem::path(),
                static_cast<std::int16_t>(doc.Guild(row).Loaded), static_cast<std::int16_t>(doc.Guild(row).Current),
                EditField::Reputation, true });
    }
    return changed;
}

// An old or new value as the sentences say it: a number, or the legal record's words.
std::string ValueWords(const ChangedValue& v, std::int16_t value)
{
    // The text for no flags may be empty, which would leave a blank beside the arrow of "old ->
    // new"; "none" stands in for it.
    if (v.Field == EditField::Punishment) {
        const std::string words = PunishmentText(value);
        return words.empty() ? "none" : words;
    }
    if (v.Field == EditField::Crime)
        return CrimeText(value);
    return ReputationText(value);
}

// These words go into the JSON report's "state" as they are, so changing one changes what a script
// reads. The switch has no default, which lets a compiler warn about a state added later.
const char* StateName(FileState state)
{
    switch (state) {
    case FileState::Untouched:
        return "untouched";
    case FileState::Written:
        return "written";
    case FileState::NotFlushed:
        return "not flushed";
    case FileState::Restored:
        return "restored";
    case FileState::PartlyWritten:
        return "partly written";
    case FileState::GameSaved:
        return "saved by the game";
    }
    return "untouched";
}

// The report's head, the same for every outcome: the status (which the exit status follows), the
// reason a script tests (null when all went well), the sentence the user reads (null as well).
nlohmann::ordered_json ReportHead(const char* status, const Failure* failure, bool dryRun)
{
    // An ordered_json keeps its keys in the order they are set, so the order of these lines is the
    // order printed.
    nlohmann::ordered_json out;
    out["status"] = status;
    out["reason"] = failure ? nlohmann::ordered_json(failure->Reason()) : nlohmann::ordered_json();
    out["message"] = failure ? nlohmann::ordered_json(failure->what()) : nlohmann::ordered_json();
    out["dryRun"] = dryRun;
    // Made an array explicitly, as an untouched value would print null instead of [] when there
    // are no files.
    out["files"] = nlohmann::ordered_json::array();
    return out;
}

// {"status", "reason", "message", "dryRun", "files": [{"file", "state", "backup", "values":
// [{"area", "number", "name", "old", "new"}]}]}, the files in the slot's order.
nlohmann::ordered_json ReportJson(const SlotDocument& doc, const std::vector<ChangedValue>& changed, const char* status,
    bool dryRun, const SaveReport* report, const Failure* failure = nullptr)
{
    // Builds on the shared head and groups the changes by file, matching them by path. Without a
    // save report, as in a dry run, the files are "untouched".
    nlohmann::ordered_json out = ReportHead(status, failure, dryRun);
    auto& files = out["files"];
    for (const SourceFile& source : doc.Files()) {
        auto values = nlohmann::ordered_json::array();
        // Guild has to be tested first: a rank also carries the field Reputation and would
        // otherwise reach the last branch and be listed as a region.
        for (const ChangedValue& v : changed)
            if (v.File == source.Path && v.Guild)
                values.push_back({ { "area", "Guild" }, { "number", v.Row }, { "name", GuildName(doc, v.Row) },
                    { "old", v.Old }, { "new", v.New } });
            else if (v.File == source.Path && v.Field == EditField::Crime)
                values.push_back(
                    { { "area", "Crime" }, { "number", nullptr }, { "name", "pending crime" }, { "old", v.Old },
                        { "new", v.New }, { "oldText", CrimeText(v.Old) }, { "newText", CrimeText(v.New) } });
            else if (v.File == source.Path && v.Field == EditField::Punishment)
                values.push_back({ { "area", "Punishment" }, { "number", doc.Region(v.Row).Index },
                    { "name", RowName(doc, v.Where, v.Row) }, { "old", v.Old }, { "new", v.New },
                    { "oldText", PunishmentText(v.Old) }, { "newText", PunishmentText(v.New) } });
            else if (v.File == source.Path)
                values.push_back({ { "area", v.Where == Area::Regions ? "Region" : "Faction" },
                    { "number", v.Where == Area::Regions ? doc.Region(v.Row).Index : doc.Faction(v.Row).Record },
                    { "name", RowName(doc, v.Where, v.Row) }, { "old", v.Old }, { "new", v.New } });
        // A file of the slot that no change goes into is left out of the report.
        if (values.empty())
            continue;
        // Stays null when there is no report or it does not mention this file; state and backup
        // then fall back to "untouched" and null.
        const FileReport* written = nullptr;
        if (report)
            for (const FileReport& f : report->Files)
                if (f.File == source.Path)
                    written = &f;
        files.push_back(
            { { "file", source.Path.string() }, { "state", written ? StateName(written->State) : "untouched" },
                { "backup",
                    written && !written->Backup.empty() ? nlohmann::ordered_json(written->Backup.string())
                                                        : nlohmann::ordered_json() },
                { "values", std::move(values) } });
    }
    return out;
}

// "... holds these values already", naming the files the plan's rows lie in, in the slot's order.
std::string EditedFiles(const SlotDocument& doc, const EditPlan& plan)
{
    // One flag per file names each file once, however many edits fall into it, and gives the
    // slot's order rather than the plan's.
    std::vector<bool> named(doc.Files().size(), false);
    for (const ValueEdit& edit : plan.Edits()) {
        const ValueSite& site = edit.Field == EditField::Crime ? doc.CrimeField().Site
            : edit.Where == Area::Regions                      ? doc.Region(edit.Row).Site
                                                               : doc.Faction(edit.Row).Site;
        if (site.File >= 0 && static_cast<std::size_t>(site.File) < named.size())
            named[static_cast<std::size_t>(site.File)] = true;
    }
    std::string text;
    int count = 0;
    for (std::size_t k = 0; k < named.size(); ++k)
        if (named[k])
            text += (count++ == 0 ? "" : " and ") + doc.Files()[k].Path.string();
    // An empty plan names no file, so the slot's first stands in. front() needs a list that is not
    // empty; WritePlan calls RequireComplete before this.
    if (count == 0)
        text = doc.Files().front().Path.string();
    return text + (count > 1 ? " hold" : " holds") + " these values already";
}

void PrintJson(const nlohmann::ordered_json& json)
{
    std::cout << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace

// Checks, compares, then either previews or sets, saves and reports. A save that fails leaves as
// an exception, after its JSON report has been printed if one was asked for.
void WritePlan(SlotDocument& doc, const EditPlan& plan, const WriteOptions& options)
{
    // Comes first because the comparison and the save rely on rows read completely.
    RequireComplete(doc);
    // Taken before the edits are set and the slot is saved, so the reports show the values as
    // loaded.
    const std::vector<ChangedValue> changed = ChangedValues(doc, plan);
    const std::string target = EditedFiles(doc, plan);
    // Shared by the dry run and the real one, so both word it alike. JSON and sentence are
    // independent: Quiet silences the sentence alone.
    auto nothing = [&] {
        if (options.Json)
            PrintJson(ReportJson(doc, changed, "nothing to write", options.DryRun, nullptr));
        if (!options.Quiet)
            Say("nothing to write: " + target);
    };
    // Returns before the plan's edits are set, so they do not reach the document and SaveSlot is
    // not called.
    if (options.DryRun) {
        if (changed.empty())
            return nothing();
        if (options.Json)
            PrintJson(ReportJson(doc, changed, "dry run", true, nullptr));
        if (!options.Quiet) {
            // A rank is described by its own function, since its Row would name a wrong region in
            // DescribeEdit. A line reads "would write region 17 (Daggerfall) into FILE: 5 -> 10".
            for (const ChangedValue& v : changed)
                Say("would write "
                    + (v.Guild ? DescribeGuild(doc, v.Row) + "'s rank"
                               : DescribeEdit(doc, { v.Where, v.Row, v.New, {}, v.Field }))
                    + " into " + v.File.string() + ": " + ValueWords(v, v.Old) + " -> " + ValueWords(v, v.New));
            Say("dry run: nothing was written");
        }
        return;
    }
    for (const ValueEdit& edit : plan.Edits()) {
        if (edit.Field == EditField::Punishment)
            doc.SetPunishment(edit.Row, edit.Value);
        else if (edit.Field == EditField::Crime)
            doc.SetCrime(edit.Value);
        else
            doc.SetValue(edit.Where, edit.Row, edit.Value);
    }
    // Asked once the edits are set, because edits that repeat the loaded values may leave nothing
    // to save.
    if (!doc.IsPending())
        return nothing();
    const SaveReport report = SaveSlot(doc);
    try {
        // Returns for a saved slot or one with nothing to save, and throws for the other outcomes.
        Report(doc, report, target, options.Quiet);
    } catch (Failure& failure) {
        // The failure is caught by reference and rethrown with a bare throw, so the mark stays on
        // the object that travels on and tells an outer handler that the JSON is already printed.
        if (options.Json) {
            PrintJson(ReportJson(doc, changed, StatusName(failure.Status()), false, &report, &failure));
            failure.MarkReported();
        }
        throw;
    }
    // Reached just when Report returned, which leaves two possible statuses to tell apart.
    if (options.Json)
        PrintJson(ReportJson(
            doc, changed, report.Status == SaveStatus::Saved ? "saved" : "nothing to write", false, &report));
}

// Words for the JSON report's "status". FileError and Differ share "failed", as does a value
// outside the enumeration.
const char* StatusName(ExitStatus status)
{
    switch (status) {
    case ExitStatus::Done:
        return "saved";
    case ExitStatus::Refused:
        return "refused";
    case ExitStatus::Usage:
        return "bad usage";
    case ExitStatus::FileError:
    case ExitStatus::Differ:
        break;
    }
    return "failed";
}

// For a failure without a save report to describe: the head alone is printed and "files" stays an
// empty array.
void PrintFailureReport(const Failure& failure, bool dryRun)
{
    PrintJson(ReportHead(StatusName(failure.Status()), &failure, dryRun));
}

} // namespace kelvar::cli
