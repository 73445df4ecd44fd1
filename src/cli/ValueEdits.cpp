#include "cli/ValueEdits.h"

#include "cli/Failure.h"
#include "cli/ProblemText.h"
#include "cli/SlotSource.h"
#include "core/GamePaths.h"
#include "core/NumberText.h"
#include "core/SlotSave.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>

namespace kelvar::cli {

namespace {

std::string Limits(const SlotDocument& doc)
{
    return "a number between " + ReputationText(doc.MinimumValue()) + " and " + ReputationText(doc.MaximumValue());
}

std::string RecordList(const SlotDocument& doc, const std::vector<int>& rows)
{
    std::string list;
    for (std::size_t k = 0; k < rows.size(); ++k)
        list += (k == 0 ? "" : k + 1 == rows.size() ? " and " : ", ") + std::to_string(doc.Faction(rows[k]).Record);
    return list;
}

std::string Values(int count) { return std::to_string(count) + (count == 1 ? " value" : " values"); }

} // namespace

std::optional<long long> WholeNumber(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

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
    Refuse(input + ": no region is named " + Quoted(name));
}

int FactionRowByName(const SlotDocument& doc, const std::string& name, const std::string& input)
{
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
    if (found.empty())
        Refuse(input + ": no faction is named " + Quoted(name));
    Refuse(input + ": " + std::to_string(found.size()) + " factions answer to the name " + Quoted(name) + " (records "
        + RecordList(doc, found) + "); name the one meant by its record number");
}

int RegionRowByIndex(const SlotDocument& doc, long long index, const std::string& input)
{
    for (int row = 0; row < doc.RegionCount(); ++row)
        if (doc.Region(row).Index == index)
            return row;
    Refuse(input + ": no region has the index " + std::to_string(index) + " (they are 0 to "
        + std::to_string(doc.RegionCount() - 1) + ")");
}

int FactionRowByRecord(const SlotDocument& doc, long long record, const std::string& input)
{
    if (record >= 0 && record <= 1'000'000'000)
        if (const auto row = doc.FactionRowOfRecord(static_cast<int>(record)))
            return *row;
    Refuse(input + ": no faction record has the number " + std::to_string(record) + " (they are 0 to "
        + std::to_string(doc.FactionCount() - 1) + ")");
}

std::int16_t ValueFromText(
    const SlotDocument& doc, Area area, int row, const std::string& text, const std::string& input)
{
    const auto value = ReputationFromEntry(text);
    // A value the row holds already is no change, so no limit refuses it: a modern save may hold
    // one the game would bring within its limits only at its next load.
    if (value && *value == doc.Value(area, row))
        return *value;
    if (!value || *value < doc.MinimumValue() || *value > doc.MaximumValue())
        Refuse(input + ": " + Quoted(text) + " is not " + Limits(doc));
    return *value;
}

std::int16_t ValueFromNumber(const SlotDocument& doc, Area area, int row, double value, const std::string& input)
{
    const double rounded = std::isfinite(value) ? RoundHalfEven(value) : value;
    if (rounded == doc.Value(area, row))
        return doc.Value(area, row);
    if (!(rounded >= doc.MinimumValue() && rounded <= doc.MaximumValue()))
        Refuse(input + ": the value is not " + Limits(doc));
    return static_cast<std::int16_t>(rounded);
}

std::string ValueLimits(const SlotDocument& doc) { return Limits(doc); }

std::string RowName(const SlotDocument& doc, Area area, int row)
{
    return area == Area::Regions ? doc.RegionText(row, 0) : doc.Faction(row).Fields.Name.str();
}

std::string DescribeRow(const SlotDocument& doc, Area area, int row)
{
    const std::string number = area == Area::Regions ? "region " + std::to_string(doc.Region(row).Index)
                                                     : "record " + std::to_string(doc.Faction(row).Record);
    return number + " (" + RowName(doc, area, row) + ")";
}

void EditPlan::Add(const SlotDocument& doc, ValueEdit edit)
{
    for (const ValueEdit& earlier : m_edits) {
        if (earlier.Where != edit.Where || earlier.Row != edit.Row)
            continue;
        if (earlier.Value == edit.Value)
            return;
        Refuse(edit.Input + ": " + DescribeRow(doc, edit.Where, edit.Row) + " is given two values, "
            + ReputationText(earlier.Value) + " (" + earlier.Input + ") and " + ReputationText(edit.Value));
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
        return cli::ProblemText(why);
    }
}

// What each file the save had values for holds now.
std::string FilesText(const SaveReport& report)
{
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
            text += " " + name + " is the new file and in place, but it is not yet safe on the disk: after a power"
                " cut now the old file may come back.";
            break;
        case FileState::Restored:
            text += " The values written to " + name + " were put back: it is as it was.";
            break;
        case FileState::PartlyWritten:
            text += " Not every value written to " + name + " could be put back: it holds a mix of old and new values.";
            break;
        case FileState::GameSaved:
            text += " The game saved " + name + " while Kelvar was saving: it holds the game's save, with "
                + std::to_string(f.Written) + " of the " + Values(f.Values) + " edited in it.";
            break;
        }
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
    if (report.MarkNotCleared)
        std::cerr << "kelvar-cli: warning: could not clear the note of the save under way in "
                  << report.MarkNotCleared.Folder.string() << cli::ErrorEnding(report.MarkNotCleared)
                  << "; the next load will take this save for one that did not finish\n";
    switch (report.Status) {
    case SaveStatus::Saved:
        if (quiet)
            return;
        std::cerr << "kelvar-cli: wrote " << Values(report.Written);
        for (std::size_t k = 0; k < report.Files.size(); ++k) {
            const FileReport& f = report.Files[k];
            const std::string backup = f.Backup.empty() ? std::string() : "the file as it was is in " + f.Backup.string();
            if (report.Files.size() == 1)
                std::cerr << " into " << f.File.string() << (backup.empty() ? "" : "; " + backup);
            else
                std::cerr << (k == 0 ? ": " : "; ") << f.Written << " into " << f.File.string()
                          << (backup.empty() ? "" : " (" + backup + ")");
        }
        std::cerr << '\n';
        return;
    case SaveStatus::NothingToSave:
        if (quiet)
            return;
        std::cerr << "kelvar-cli: nothing to write: " << target << " holds these values already\n";
        return;
    case SaveStatus::ChangedOnDisk:
        FileFailure(where + ProblemText(report) + " Nothing was written; run the command again.");
    case SaveStatus::Refused:
        Refuse(where + ProblemText(report) + " Nothing was written.");
    case SaveStatus::Failed:
        break;
    }
    FileFailure(where + ProblemText(report) + FilesText(report));
}

} // namespace

namespace {

// A value the plan changes: where it goes and what it was.
struct ChangedValue {
    Area Where = Area::Regions;
    int Row = 0;
    std::filesystem::path File;
    std::int16_t Old = 0;
    std::int16_t New = 0;
};

std::vector<ChangedValue> ChangedValues(const SlotDocument& doc, const EditPlan& plan)
{
    std::vector<ChangedValue> changed;
    for (const ValueEdit& edit : plan.Edits()) {
        const bool region = edit.Where == Area::Regions;
        const std::int16_t old = region ? doc.Region(edit.Row).Loaded : doc.Faction(edit.Row).Loaded();
        if (old == edit.Value)
            continue;
        const ValueSite& site = region ? doc.Region(edit.Row).Site : doc.Faction(edit.Row).Site;
        const auto file = static_cast<std::size_t>(site.File);
        changed.push_back({ edit.Where, edit.Row, file < doc.Files().size() ? doc.Files()[file].Path : std::filesystem::path(),
            old, edit.Value });
    }
    return changed;
}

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

// {"status", "dryRun", "files": [{"file", "state", "backup", "values": [{"area", "number",
// "name", "old", "new"}]}]}, the files in the slot's order.
nlohmann::ordered_json ReportJson(const SlotDocument& doc, const std::vector<ChangedValue>& changed, const char* status,
    bool dryRun, const SaveReport* report)
{
    nlohmann::ordered_json out;
    out["status"] = status;
    out["dryRun"] = dryRun;
    auto& files = out["files"] = nlohmann::ordered_json::array();
    for (const SourceFile& source : doc.Files()) {
        auto values = nlohmann::ordered_json::array();
        for (const ChangedValue& v : changed)
            if (v.File == source.Path)
                values.push_back({ { "area", v.Where == Area::Regions ? "Region" : "Faction" },
                    { "number", v.Where == Area::Regions ? doc.Region(v.Row).Index : doc.Faction(v.Row).Record },
                    { "name", RowName(doc, v.Where, v.Row) }, { "old", v.Old }, { "new", v.New } });
        if (values.empty())
            continue;
        const FileReport* written = nullptr;
        if (report)
            for (const FileReport& f : report->Files)
                if (f.File == source.Path)
                    written = &f;
        files.push_back({ { "file", source.Path.string() },
            { "state", written ? StateName(written->State) : "untouched" },
            { "backup", written && !written->Backup.empty() ? nlohmann::ordered_json(written->Backup.string()) : nlohmann::ordered_json() },
            { "values", std::move(values) } });
    }
    return out;
}

void PrintJson(const nlohmann::ordered_json& json)
{
    std::cout << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace

void WritePlan(SlotDocument& doc, const EditPlan& plan, const WriteOptions& options)
{
    RequireComplete(doc);
    const std::vector<ChangedValue> changed = ChangedValues(doc, plan);
    const std::string target = doc.Files().front().Path.string();
    auto nothing = [&] {
        if (options.Json)
            PrintJson(ReportJson(doc, changed, "nothing to write", options.DryRun, nullptr));
        if (!options.Quiet)
            std::cerr << "kelvar-cli: nothing to write: " << target << " holds these values already\n";
    };
    if (options.DryRun) {
        if (changed.empty())
            return nothing();
        if (options.Json)
            PrintJson(ReportJson(doc, changed, "dry run", true, nullptr));
        if (!options.Quiet) {
            for (const ChangedValue& v : changed)
                std::cerr << "kelvar-cli: would write " << DescribeRow(doc, v.Where, v.Row) << " into " << v.File.string()
                          << ": " << ReputationText(v.Old) << " -> " << ReputationText(v.New) << '\n';
            std::cerr << "kelvar-cli: dry run: nothing was written\n";
        }
        return;
    }
    for (const ValueEdit& edit : plan.Edits())
        doc.SetValue(edit.Where, edit.Row, edit.Value);
    if (!doc.IsPending())
        return nothing();
    const SaveReport report = SaveSlot(doc);
    if (options.Json) {
        const char* status = report.Status == SaveStatus::Saved ? "saved"
            : report.Status == SaveStatus::NothingToSave      ? "nothing to write"
            : report.Status == SaveStatus::Failed             ? "failed"
                                                              : "refused";
        PrintJson(ReportJson(doc, changed, status, false, &report));
    }
    Report(doc, report, target, options.Quiet);
}

} // namespace kelvar::cli
