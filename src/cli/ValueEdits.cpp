#include "cli/ValueEdits.h"

#include "cli/Failure.h"
#include "cli/SlotSource.h"
#include "core/GamePaths.h"
#include "core/NumberText.h"
#include "core/SlotSave.h"

#include <cmath>
#include <iostream>

namespace kelvar::cli {

namespace {

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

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
        if (SameNameIgnoringCase(own, Trimmed(name)))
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
        else if (SameNameIgnoringCase(Trimmed(own), Trimmed(name)))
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

void WritePlan(SlotDocument& doc, const EditPlan& plan)
{
    RequireComplete(doc);
    for (const ValueEdit& edit : plan.Edits())
        doc.SetValue(edit.Where, edit.Row, edit.Value);
    const std::string target = doc.Files().front().Path.string();
    if (!doc.IsPending()) {
        std::cerr << "kelvar-cli: nothing to write: " << target << " holds these values already\n";
        return;
    }
    const SaveReport report = SaveSlot(doc);
    const std::string where = DescribeSource(doc) + ", " + target + ": ";
    switch (report.Status) {
    case SaveStatus::Saved:
        std::cerr << "kelvar-cli: wrote " << Values(report.Written) << " into " << target;
        if (!report.Backup.empty())
            std::cerr << "; the file as it was is in " << report.Backup.string();
        std::cerr << '\n';
        return;
    case SaveStatus::NothingToSave:
        std::cerr << "kelvar-cli: nothing to write: " << target << " holds these values already\n";
        return;
    case SaveStatus::ChangedOnDisk:
        FileFailure(where + report.Message + " Nothing was written; run the command again.");
    case SaveStatus::Refused:
        Refuse(where + report.Message + " Nothing was written.");
    case SaveStatus::Failed:
        break;
    }
    std::string state;
    switch (report.File) {
    case FileState::Untouched:
        state = " Nothing was written.";
        break;
    case FileState::Restored:
        state = " The values written were put back: the file is as it was.";
        break;
    case FileState::PartlyWritten:
        state = " Not every value could be put back"
            + (report.Backup.empty() ? std::string(".") : ": the file as it was is in " + report.Backup.string() + ".");
        break;
    }
    FileFailure(where + report.Message + state);
}

} // namespace kelvar::cli
