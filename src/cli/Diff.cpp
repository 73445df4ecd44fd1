#include "cli/Diff.h"

#include "cli/Failure.h"
#include "cli/SlotSource.h"
#include "cli/ValueEdits.h"
#include "core/NumberText.h"

#include <map>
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

std::string PairName(const std::string& a, const std::string& b)
{
    return a == b ? a : a + " / " + b;
}

// The legal record: each region's punishment by index, where both sides hold it or one does,
// then the crime.
void AddRecordRows(std::vector<DiffRow>& out, const SlotDocument& a, const SlotDocument& b)
{
    std::map<int, std::pair<int, int>> byIndex;
    for (int row = 0; row < a.RegionCount(); ++row)
        if (a.HasPunishment(row))
            byIndex.try_emplace(a.Region(row).Index, -1, -1).first->second.first = row;
    for (int row = 0; row < b.RegionCount(); ++row)
        if (b.HasPunishment(row))
            byIndex.try_emplace(b.Region(row).Index, -1, -1).first->second.second = row;
    for (const auto& [index, rows] : byIndex) {
        DiffRow d;
        d.Where = Area::Regions;
        d.Field = EditField::Punishment;
        d.Number = index;
        if (rows.first >= 0)
            d.A = static_cast<std::int16_t>(a.Punishment(rows.first));
        if (rows.second >= 0)
            d.B = static_cast<std::int16_t>(b.Punishment(rows.second));
        if (d.A == d.B)
            continue;
        d.Name = rows.first < 0 ? RowName(b, Area::Regions, rows.second)
            : rows.second < 0   ? RowName(a, Area::Regions, rows.first)
                                : PairName(RowName(a, Area::Regions, rows.first), RowName(b, Area::Regions, rows.second));
        out.push_back(std::move(d));
    }
    DiffRow crime;
    crime.Field = EditField::Crime;
    crime.Name = "pending crime";
    if (a.HasCrime())
        crime.A = static_cast<std::int16_t>(a.Crime());
    if (b.HasCrime())
        crime.B = static_cast<std::int16_t>(b.Crime());
    if (crime.A != crime.B)
        out.push_back(std::move(crime));
}

const char* AreaName(const DiffRow& d)
{
    if (d.Field == EditField::Punishment)
        return "Punishment";
    if (d.Field == EditField::Crime)
        return "Crime";
    return d.Where == Area::Regions ? "Region" : "Faction";
}

void AddRegionRows(std::vector<DiffRow>& out, const SlotDocument& a, const SlotDocument& b)
{
    std::map<int, std::pair<int, int>> byIndex; // index -> row in A, row in B (-1: none)
    for (int row = 0; row < a.RegionCount(); ++row)
        byIndex.try_emplace(a.Region(row).Index, -1, -1).first->second.first = row;
    for (int row = 0; row < b.RegionCount(); ++row)
        byIndex.try_emplace(b.Region(row).Index, -1, -1).first->second.second = row;
    for (const auto& [index, rows] : byIndex) {
        DiffRow d;
        d.Where = Area::Regions;
        d.Number = index;
        if (rows.first >= 0)
            d.A = a.Value(Area::Regions, rows.first);
        if (rows.second >= 0)
            d.B = b.Value(Area::Regions, rows.second);
        if (d.A == d.B)
            continue;
        d.Name = rows.first < 0 ? RowName(b, Area::Regions, rows.second)
            : rows.second < 0   ? RowName(a, Area::Regions, rows.first)
                                : PairName(RowName(a, Area::Regions, rows.first), RowName(b, Area::Regions, rows.second));
        out.push_back(std::move(d));
    }
}

// Ids a file holds twice (the DOS game's records may share one) pair in file order: the first
// with the first, the second with the second.
void AddFactionRows(std::vector<DiffRow>& out, const SlotDocument& a, const SlotDocument& b)
{
    std::map<std::int64_t, std::vector<int>> rowsOfB;
    for (int row = 0; row < b.FactionCount(); ++row)
        rowsOfB[FactionId(b, row)].push_back(row);
    std::map<std::int64_t, std::size_t> taken;
    std::vector<bool> pairedB(static_cast<std::size_t>(b.FactionCount()), false);
    auto add = [&](std::int64_t id, int rowA, int rowB) {
        DiffRow d;
        d.Where = Area::Factions;
        d.Id = id;
        d.Number = rowA >= 0 ? a.Faction(rowA).Record : b.Faction(rowB).Record;
        if (rowA >= 0)
            d.A = a.Value(Area::Factions, rowA);
        if (rowB >= 0)
            d.B = b.Value(Area::Factions, rowB);
        if (d.A == d.B)
            return;
        d.Name = rowA < 0 ? RowName(b, Area::Factions, rowB)
            : rowB < 0    ? RowName(a, Area::Factions, rowA)
                          : PairName(RowName(a, Area::Factions, rowA), RowName(b, Area::Factions, rowB));
        out.push_back(std::move(d));
    };
    for (int row = 0; row < a.FactionCount(); ++row) {
        const std::int64_t id = FactionId(a, row);
        const auto it = rowsOfB.find(id);
        const std::size_t k = taken[id]++;
        int rowB = -1;
        if (it != rowsOfB.end() && k < it->second.size()) {
            rowB = it->second[k];
            pairedB[static_cast<std::size_t>(rowB)] = true;
        }
        add(id, row, rowB);
    }
    for (int row = 0; row < b.FactionCount(); ++row)
        if (!pairedB[static_cast<std::size_t>(row)])
            add(FactionId(b, row), -1, row);
}

std::string Cell(const std::optional<std::int16_t>& v) { return v ? ReputationText(*v) : std::string(); }

template <typename T>
nlohmann::ordered_json OrNull(const std::optional<T>& v)
{
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json();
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

std::int64_t FactionId(const SlotDocument& doc, int row)
{
    const FactionEntry& f = doc.Faction(row);
    return doc.Format() == SlotFormat::Unity ? f.Key : f.Fields.Id;
}

std::vector<DiffRow> DiffRows(const SlotDocument& a, const SlotDocument& b)
{
    std::vector<DiffRow> rows;
    AddRegionRows(rows, a, b);
    AddFactionRows(rows, a, b);
    AddRecordRows(rows, a, b);
    return rows;
}

Table DiffTable(const std::vector<DiffRow>& rows)
{
    Table table;
    table.Columns = { { "Area", false }, { "Number", true }, { "Id", true }, { "Name", false }, { "A", true },
        { "B", true } };
    for (const DiffRow& d : rows)
        table.Rows.push_back({ AreaName(d), std::to_string(d.Number),
            d.Id ? std::to_string(*d.Id) : std::string(), d.Name, Cell(d.A), Cell(d.B) });
    return table;
}

nlohmann::ordered_json DiffJson(const std::vector<DiffRow>& rows)
{
    auto list = nlohmann::ordered_json::array();
    for (const DiffRow& d : rows)
        list.push_back({
            { "Area", AreaName(d) },
            { "Number", d.Number },
            { "Id", OrNull(d.Id) },
            { "Name", d.Name },
            { "A", OrNull(d.A) },
            { "B", OrNull(d.B) },
        });
    return list;
}

} // namespace kelvar::cli
