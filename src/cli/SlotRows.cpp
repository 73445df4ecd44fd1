#include "cli/SlotRows.h"

#include <charconv>
#include <string>
#include <system_error>

namespace kelvar::cli {

namespace {

Table Start(const char* number, Area area)
{
    Table table;
    table.Columns.push_back({ number, true });
    for (const ColumnSpec& column : Columns(area))
        table.Columns.push_back({ column.Caption, column.Range.has_value() });
    return table;
}

// A row as JSON: the texts of the list, a number column's cell as its number (null where the
// list leaves it blank).
nlohmann::ordered_json RowJson(const SlotDocument& doc, Area area, int row)
{
    nlohmann::ordered_json item;
    for (int c = 0; c < ColumnCount(area); ++c) {
        const ColumnSpec& column = *ColumnAt(area, c);
        std::string text = doc.CellText(area, row, c);
        int number = 0;
        if (!column.Range)
            item[column.Caption] = std::move(text);
        else if (const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
                 ec == std::errc() && end == text.data() + text.size())
            item[column.Caption] = number;
        else
            item[column.Caption] = nullptr;
    }
    return item;
}

nlohmann::ordered_json Words(const std::array<std::int16_t, 6>& words)
{
    auto list = nlohmann::ordered_json::array();
    for (const std::int16_t w : words)
        list.push_back(w);
    return list;
}

nlohmann::ordered_json Fields(const FactionRecord& f)
{
    return {
        { "type", f.Type },
        { "region", f.Region },
        { "ruler", f.Ruler },
        { "name", f.Name.str() },
        { "reputation", f.Reputation },
        { "power", f.Power },
        { "id", f.Id },
        { "vampireClan", f.VampireClan },
        { "face", f.Face },
        { "race", f.Race },
        { "socialGroup", f.SocialGroup },
        { "guildGroup", f.GuildGroup },
        { "allies", Words(f.Allies) },
        { "enemies", Words(f.Enemies) },
    };
}

} // namespace

Table RegionTable(const SlotDocument& doc)
{
    Table table = Start(kRegionNumber, Area::Regions);
    for (int row = 0; row < doc.RegionCount(); ++row) {
        std::vector<std::string> cells { std::to_string(doc.Region(row).Index) };
        for (std::string& text : doc.RegionTexts(row))
            cells.push_back(std::move(text));
        table.Rows.push_back(std::move(cells));
    }
    return table;
}

Table FactionTable(const SlotDocument& doc)
{
    Table table = Start(kFactionNumber, Area::Factions);
    for (int row = 0; row < doc.FactionCount(); ++row) {
        std::vector<std::string> cells { std::to_string(doc.Faction(row).Record) };
        for (std::string& text : doc.FactionTexts(row))
            cells.push_back(std::move(text));
        table.Rows.push_back(std::move(cells));
    }
    return table;
}

nlohmann::ordered_json SlotJson(const SlotDocument& doc, bool regions, bool factions)
{
    nlohmann::ordered_json out;
    if (doc.Slot() >= 0) {
        out["slot"] = doc.Slot();
        out["name"] = doc.SlotName();
    }
    out["file"] = doc.Files().empty() ? std::string() : doc.Files().front().Path.string();
    if (regions) {
        auto& list = out["regions"] = nlohmann::ordered_json::array();
        for (int row = 0; row < doc.RegionCount(); ++row) {
            nlohmann::ordered_json item;
            item[kRegionNumber] = doc.Region(row).Index;
            item.update(RowJson(doc, Area::Regions, row));
            list.push_back(std::move(item));
        }
    }
    if (factions) {
        auto& list = out["factions"] = nlohmann::ordered_json::array();
        for (int row = 0; row < doc.FactionCount(); ++row) {
            nlohmann::ordered_json item;
            item[kFactionNumber] = doc.Faction(row).Record;
            item.update(RowJson(doc, Area::Factions, row));
            item["fields"] = Fields(doc.Faction(row).Fields);
            list.push_back(std::move(item));
        }
    }
    return out;
}

} // namespace kelvar::cli
