#include "cli/Diff.h"

#include "cli/Failure.h"
#include "cli/SlotSource.h"
#include "cli/ValueEdits.h"
#include "core/NumberText.h"

#include <system_error>

namespace kelvar::cli {

namespace fs = std::filesystem;

namespace {

bool LooksLikeFile(const std::string& text)
{
    if (text.find('/') != std::string::npos)
        return true;
    const std::string tail = text.size() >= 4 ? text.substr(text.size() - 4) : std::string();
    return tail == ".dat" || tail == ".DAT";
}

void AddRows(Table& table, const SlotDocument& a, const SlotDocument& b, Area area)
{
    const int rows = std::min(a.RowCount(area), b.RowCount(area));
    for (int row = 0; row < rows; ++row) {
        const std::int16_t va = a.Value(area, row);
        const std::int16_t vb = b.Value(area, row);
        if (va == vb)
            continue;
        const std::string nameA = RowName(a, area, row);
        const std::string nameB = RowName(b, area, row);
        const int number = area == Area::Regions ? a.Region(row).Index : a.Faction(row).Record;
        table.Rows.push_back({ area == Area::Regions ? "Region" : "Faction", std::to_string(number),
            nameA == nameB ? nameA : nameA + " / " + nameB, ReputationText(va), ReputationText(vb) });
    }
}

} // namespace

void LoadDiffSide(SlotDocument& doc, const std::string& argument)
{
    std::error_code ec;
    if (fs::is_regular_file(argument, ec) || (LooksLikeFile(argument) && argument.rfind(':') == std::string::npos)) {
        if (!fs::exists(argument, ec))
            FileFailure(argument + ": there is no such file");
        LoadSavevarsFile(doc, argument);
    } else {
        const auto colon = argument.rfind(':');
        std::vector<std::string> place;
        if (colon != std::string::npos && colon > 0)
            place.push_back(argument.substr(0, colon));
        place.push_back(colon == std::string::npos ? argument : argument.substr(colon + 1));
        LoadSlot(doc, ResolvePlace(place));
    }
    RequireComplete(doc);
}

Table DiffTable(const SlotDocument& a, const SlotDocument& b)
{
    Table table;
    table.Columns = { { "Area", false }, { "Number", true }, { "Name", false }, { "A", true }, { "B", true } };
    AddRows(table, a, b, Area::Regions);
    AddRows(table, a, b, Area::Factions);
    return table;
}

nlohmann::ordered_json DiffJson(const Table& table)
{
    auto list = nlohmann::ordered_json::array();
    for (const auto& row : table.Rows)
        list.push_back({
            { "Area", row[0] },
            { "Number", std::stoi(row[1]) },
            { "Name", row[2] },
            { "A", std::stoi(row[3]) },
            { "B", std::stoi(row[4]) },
        });
    return list;
}

} // namespace kelvar::cli
