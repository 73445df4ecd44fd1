#include "cli/SlotRows.h"

#include "cli/JsonWriter.h"
#include "core/LegalRecord.h"

#include <charconv>
#include <string>
#include <system_error>

namespace kelvar::cli {

namespace {

Table Start(const char* number, Area area)
{
    Table table;
    table.Columns.push_back({ number, true });
    for (const ColumnInfo& column : Columns(area))
        table.Columns.push_back({ column.Caption, column.Range.has_value() });
    return table;
}

// A cell as show prints it: the list's text, but a modern save's faction id whole where the list
// holds it in 16 bits (an id above 32767 would show as 32767).
std::string Cell(const SlotDocument& doc, Area area, int row, int column)
{
    if (area == Area::Factions && doc.Format() == SlotFormat::Unity && ColumnAt(area, column)->Content == CellContent::Id)
        return std::to_string(doc.Faction(row).Key);
    return doc.CellText(area, row, column);
}

// A row's columns as JSON members: the texts of the list, a number column's cell as its number
// (null where the list leaves it blank).
void RowMembers(JsonWriter& json, const SlotDocument& doc, Area area, int row)
{
    for (int c = 0; c < ColumnCount(area); ++c) {
        const ColumnInfo& column = *ColumnAt(area, c);
        const std::string text = Cell(doc, area, row, c);
        std::int64_t number = 0;
        json.Key(column.Caption);
        if (!column.Range)
            json.String(text);
        else if (const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
                 ec == std::errc() && end == text.data() + text.size())
            json.Number(number);
        else
            json.Null();
    }
}

void Words(JsonWriter& json, const char* key, const std::array<std::int16_t, 6>& words)
{
    json.Key(key).BeginArray();
    for (const std::int16_t w : words)
        json.Number(w);
    json.EndArray();
}

void Fields(JsonWriter& json, const SlotDocument& doc, int row)
{
    const FactionRecord& f = doc.Faction(row).Fields;
    json.Key("fields").BeginObject();
    json.Member("type", f.Type).Member("region", f.Region).Member("ruler", f.Ruler).Member("name", f.Name.View());
    json.Member("reputation", f.Reputation).Member("power", f.Power);
    json.Member("id", doc.Format() == SlotFormat::Unity ? doc.Faction(row).Key : f.Id);
    json.Member("vampireClan", f.VampireClan).Member("face", f.Face).Member("race", f.Race);
    json.Member("socialGroup", f.SocialGroup).Member("guildGroup", f.GuildGroup);
    Words(json, "allies", f.Allies);
    Words(json, "enemies", f.Enemies);
    json.EndObject();
}

template <typename Texts>
Table Rows(const SlotDocument& doc, Area area, const char* number, int count, Texts numberOf)
{
    Table table = Start(number, area);
    table.Rows.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        std::vector<std::string> cells { std::to_string(numberOf(row)) };
        for (int c = 0; c < ColumnCount(area); ++c)
            cells.push_back(Cell(doc, area, row, c));
        table.Rows.push_back(std::move(cells));
    }
    return table;
}

} // namespace

Table RegionTable(const SlotDocument& doc)
{
    return Rows(doc, Area::Regions, kRegionNumber, doc.RegionCount(), [&](int row) { return doc.Region(row).Index; });
}

std::string CrimeLine(const SlotDocument& doc)
{
    return doc.HasCrime() ? "Pending crime: " + CrimeText(doc.Crime()) : std::string();
}

Table FactionTable(const SlotDocument& doc)
{
    return Rows(doc, Area::Factions, kFactionNumber, doc.FactionCount(), [&](int row) { return doc.Faction(row).Record; });
}

void WriteSlotJson(std::ostream& out, const SlotDocument& doc, bool regions, bool factions)
{
    JsonWriter json(out);
    json.BeginObject();
    if (doc.Slot() >= 0)
        json.Member("slot", doc.Slot()).Member("name", doc.SlotName());
    json.Member("file", doc.Files().empty() ? std::string() : doc.Files().front().Path.string());
    if (regions) {
        json.Key("regions").BeginArray();
        for (int row = 0; row < doc.RegionCount(); ++row) {
            json.BeginObject().Member(kRegionNumber, doc.Region(row).Index);
            RowMembers(json, doc, Area::Regions, row);
            json.Key("punishmentFlags");
            if (doc.HasPunishment(row))
                json.Number(doc.Punishment(row));
            else
                json.Null();
            json.EndObject();
        }
        json.EndArray();
        json.Key("crime");
        if (doc.HasCrime())
            json.BeginObject().Member("number", doc.Crime()).Member("name", CrimeText(doc.Crime())).EndObject();
        else
            json.Null();
    }
    if (factions) {
        json.Key("factions").BeginArray();
        for (int row = 0; row < doc.FactionCount(); ++row) {
            json.BeginObject().Member(kFactionNumber, doc.Faction(row).Record);
            RowMembers(json, doc, Area::Factions, row);
            Fields(json, doc, row);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
}

} // namespace kelvar::cli
