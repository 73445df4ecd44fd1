#include "cli/ApplyFile.h"

#include "cli/Csv.h"
#include "cli/Failure.h"
#include "cli/SlotRows.h"
#include "cli/SlotSource.h"
#include "core/ClassicSlot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <iterator>

namespace kelvar::cli {

namespace fs = std::filesystem;

namespace {

// How one kind of row is found in the slot and read from the file.
struct AreaKeys {
    Area Where;
    const char* Number;  // "Index" or "Record"
    const char* Name;    // "Region" or "Faction"
    const char* Plural;  // the JSON member
};

constexpr AreaKeys kRegionKeys { Area::Regions, kRegionNumber, "Region", "regions" };
constexpr AreaKeys kFactionKeys { Area::Factions, kFactionNumber, "Faction", "factions" };

// A row of the file, before it is found in the slot.
struct FileRow {
    std::optional<long long> Number;
    std::optional<std::string> Name;
};

int FindRow(const SlotDocument& doc, const AreaKeys& keys, const FileRow& row, const std::string& input)
{
    if (row.Number) {
        const int found = keys.Where == Area::Regions ? RegionRowByIndex(doc, *row.Number, input)
                                                      : FactionRowByRecord(doc, *row.Number, input);
        const std::string own = RowName(doc, keys.Where, found);
        if (row.Name && *row.Name != own)
            Refuse(input + ": " + std::string(keys.Where == Area::Regions ? "region " : "record ")
                + std::to_string(*row.Number) + " is " + Quoted(own) + " in " + DescribeSource(doc) + ", not "
                + Quoted(*row.Name));
        return found;
    }
    if (!row.Name)
        Refuse(input + ": the row has neither " + keys.Number + " nor " + keys.Name);
    return keys.Where == Area::Regions ? RegionRowByName(doc, *row.Name, input)
                                       : FactionRowByName(doc, *row.Name, input);
}

void ReadCsv(const SlotDocument& doc, const std::string& label, const std::string& text, EditPlan& plan)
{
    const CsvText csv = ParseCsv(text);
    if (!csv.Error.empty())
        Refuse(label + ", line " + std::to_string(csv.ErrorLine) + ": this is not CSV: " + csv.Error);
    if (csv.Records.empty())
        Refuse(label + ": the file holds no rows");
    const auto& header = csv.Records.front().Fields;
    auto column = [&](const char* caption) -> std::optional<std::size_t> {
        const auto it = std::find(header.begin(), header.end(), caption);
        return it == header.end() ? std::nullopt : std::optional<std::size_t>(it - header.begin());
    };
    // A faction table has a "Region" column of its own, so the faction captions decide first.
    const bool factions = column(kFactionKeys.Number) || column(kFactionKeys.Name);
    const AreaKeys& keys = factions ? kFactionKeys : kRegionKeys;
    const auto numberColumn = column(keys.Number);
    const auto nameColumn = column(keys.Name);
    const auto valueColumn = column("Reputation");
    if (!valueColumn || (!numberColumn && !nameColumn))
        Refuse(label + ", line 1: the first line must name the columns as show writes them: Reputation, and "
            + "Index or Region (regions) or Record or Faction (factions)");
    for (std::size_t r = 1; r < csv.Records.size(); ++r) {
        const CsvRecord& record = csv.Records[r];
        if (record.Fields.size() == 1 && record.Fields.front().empty())
            continue; // a blank line
        const std::string input = label + ", line " + std::to_string(record.Line);
        auto cell = [&](std::optional<std::size_t> c) -> std::optional<std::string> {
            if (!c || *c >= record.Fields.size())
                return std::nullopt;
            return record.Fields[*c];
        };
        FileRow row;
        if (const auto number = cell(numberColumn); number && !number->empty()) {
            row.Number = WholeNumber(*number);
            if (!row.Number)
                Refuse(input + ": " + keys.Number + " " + Quoted(*number) + " is not a number from 0 up");
        }
        if (const auto name = cell(nameColumn); name && !(name->empty() && row.Number))
            row.Name = *name;
        const auto value = cell(valueColumn);
        if (!value)
            Refuse(input + ": the row has no Reputation");
        const int found = FindRow(doc, keys, row, input);
        plan.Add(doc, { keys.Where, found, ValueFromText(doc, *value, input), input });
    }
}

void ReadJsonArea(const SlotDocument& doc, const std::string& label, const nlohmann::json& list, const AreaKeys& keys,
    EditPlan& plan)
{
    if (!list.is_array())
        Refuse(label + ": \"" + keys.Plural + "\" is not a list");
    for (std::size_t k = 0; k < list.size(); ++k) {
        const auto& item = list[k];
        const std::string input = label + ", " + keys.Plural + "[" + std::to_string(k) + "]";
        if (!item.is_object())
            Refuse(input + ": the row is not an object");
        FileRow row;
        if (const auto it = item.find(keys.Number); it != item.end()) {
            if (!it->is_number_integer() || it->get<long long>() < 0)
                Refuse(input + ": " + keys.Number + " is not a number from 0 up");
            row.Number = it->get<long long>();
        }
        if (const auto it = item.find(keys.Name); it != item.end()) {
            if (!it->is_string())
                Refuse(input + ": " + keys.Name + " is not a text");
            row.Name = it->get<std::string>();
        }
        const auto value = item.find("Reputation");
        if (value == item.end())
            Refuse(input + ": the row has no Reputation");
        const int found = FindRow(doc, keys, row, input);
        std::int16_t v = 0;
        if (value->is_number())
            v = ValueFromNumber(doc, value->get<double>(), input);
        else if (value->is_string())
            v = ValueFromText(doc, value->get<std::string>(), input);
        else
            Refuse(input + ": Reputation is neither a number nor a text");
        plan.Add(doc, { keys.Where, found, v, input });
    }
}

void ReadJson(const SlotDocument& doc, const std::string& label, const std::string& text, EditPlan& plan)
{
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        Refuse(label + ": this is not JSON: " + e.what());
    }
    if (!json.is_object() || (!json.contains(kRegionKeys.Plural) && !json.contains(kFactionKeys.Plural)))
        Refuse(label + ": the file must be an object with \"regions\" or \"factions\", as show writes it");
    for (const AreaKeys* keys : { &kRegionKeys, &kFactionKeys })
        if (json.contains(keys->Plural))
            ReadJsonArea(doc, label, json[keys->Plural], *keys, plan);
}

bool EndsWithNoCase(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size()
        && std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

EditPlan ReadApplyFile(const SlotDocument& doc, const fs::path& file, std::optional<OutputFormat> format)
{
    const bool standardInput = file == "-";
    const std::string label = standardInput ? std::string("standard input") : file.string();
    std::string text;
    if (standardInput) {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        if (std::cin.bad())
            FileFailure(label + ": it cannot be read");
    } else {
        const auto source = ReadSourceFile(file);
        if (!source)
            FileFailure(label + ": the file cannot be read");
        text.assign(source->Snapshot.begin(), source->Snapshot.end());
    }
    if (!format) {
        if (EndsWithNoCase(label, ".json"))
            format = OutputFormat::Json;
        else if (EndsWithNoCase(label, ".csv"))
            format = OutputFormat::Csv;
        else {
            const auto first = text.find_first_not_of(" \t\r\n");
            format = first != std::string::npos && text[first] == '{' ? OutputFormat::Json : OutputFormat::Csv;
        }
    }
    EditPlan plan;
    if (*format == OutputFormat::Json)
        ReadJson(doc, label, text, plan);
    else
        ReadCsv(doc, label, text, plan);
    return plan;
}

} // namespace kelvar::cli
