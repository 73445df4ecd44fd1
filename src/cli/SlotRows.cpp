/*
 * Lays out a slot's regions and factions as tables or as JSON. Both forms take their cell texts
 * from Cell and their choice of rows from Listed, so they agree on what is shown. Rows builds
 * either table, with a function that supplies each row's leading number. WriteSlotJson streams the
 * same columns through a JsonWriter and adds what a table has no room for: the decoded record,
 * punishment flags, crime and meaning.
 */
#include "cli/SlotRows.h"

#include "cli/JsonWriter.h"
#include "cli/MeaningJson.h"
#include "core/LegalRecord.h"

#include <charconv>
#include <string>
#include <system_error>

namespace kelvar::cli {

namespace {

// The leading number column comes first, then the area's own; Rows must fill its cells in this
// same order. The flag marks a column as numeric, which for the area's columns means that it has a
// Range.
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
    if (area == Area::Factions && doc.Format() == SlotFormat::Unity
        && ColumnAt(area, column)->Content == CellContent::Id)
        return std::to_string(doc.Faction(row).Key);
    return doc.CellText(area, row, column);
}

// A row's columns as JSON members: the texts of the list, a number column's cell as its number
// (null where the list leaves it blank).
void RowMembers(JsonWriter& json, const SlotDocument& doc, Area area, int row)
{
    // Columns are looked up by position, and the caption becomes the key, so renaming a caption
    // also changes the JSON that scripts read.
    for (int c = 0; c < ColumnCount(area); ++c) {
        const ColumnInfo& column = *ColumnAt(area, c);
        const std::string text = Cell(doc, area, row, c);
        std::int64_t number = 0;
        json.Key(column.Caption);
        // A Range is what makes a column numeric, as in Start. Its text must be a number from end
        // to end: "12" is written as 12, while an empty text or "12 x" becomes null.
        if (!column.Range)
            json.String(text);
        else if (const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
                 ec == std::errc() && end == text.data() + text.size())
            json.Number(number);
        else
            json.Null();
    }
}

// All six places are written whatever they hold, so the array's length stays the same.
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
    const FactionEntry& e = doc.Faction(row);
    // The wide values win where the entry has them; the record's own fields serve for the others.
    json.Member("reputation", e.WideReputation.value_or(f.Reputation)).Member("power", e.WidePower.value_or(f.Power));
    // The same choice as in Cell, so that "id" here and the id column give the same number.
    json.Member("id", doc.Format() == SlotFormat::Unity ? doc.Faction(row).Key : f.Id);
    json.Member("vampireClan", f.VampireClan).Member("face", f.Face).Member("race", f.Race);
    json.Member("socialGroup", f.SocialGroup).Member("guildGroup", f.GuildGroup);
    Words(json, "allies", f.Allies);
    Words(json, "enemies", f.Enemies);
    json.EndObject();
}

// Every row of the area, or the chosen ones.
std::vector<int> Listed(const SlotDocument& doc, Area area, const std::vector<int>* rows)
{
    // The caller's rows are used as they come: neither sorted nor checked against the row count.
    if (rows)
        return *rows;
    // Without a choice, the positions from 0 up: three rows give 0, 1, 2.
    std::vector<int> all(static_cast<std::size_t>(doc.RowCount(area)));
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    return all;
}

// `numberOf` turns a row's position in the document into the number that leads it. The two may
// differ, so the position is used for reading cells and the number only for show.
template <typename Texts>
Table Rows(const SlotDocument& doc, Area area, const char* number, const std::vector<int>* rows, Texts numberOf)
{
    Table table = Start(number, area);
    const std::vector<int> listed = Listed(doc, area, rows);
    table.Rows.reserve(listed.size());
    for (const int row : listed) {
        std::vector<std::string> cells { std::to_string(numberOf(row)) };
        for (int c = 0; c < ColumnCount(area); ++c)
            cells.push_back(Cell(doc, area, row, c));
        table.Rows.push_back(std::move(cells));
    }
    return table;
}

} // namespace

Table RegionTable(const SlotDocument& doc, const std::vector<int>* rows)
{
    return Rows(doc, Area::Regions, kRegionNumber, rows, [&](int row) { return doc.Region(row).Index; });
}

std::string CrimeLine(const SlotDocument& doc)
{
    return doc.HasCrime() ? "Pending crime: " + CrimeText(doc.Crime()) : std::string();
}

Table FactionTable(const SlotDocument& doc, const std::vector<int>* rows)
{
    return Rows(doc, Area::Factions, kFactionNumber, rows, [&](int row) { return doc.Faction(row).Record; });
}

void WriteSlotJson(std::ostream& out, const SlotDocument& doc, bool regions, bool factions,
    const std::vector<int>* regionRows, const std::vector<int>* factionRows)
{
    // What is still buffered goes out when this object is destroyed, so `out` has the whole text
    // only after the function returns.
    JsonWriter json(out);
    json.BeginObject();
    // A negative slot number means the document is not a numbered slot; "slot" and "name" are then
    // left out rather than set to null.
    if (doc.Slot() >= 0)
        json.Member("slot", doc.Slot()).Member("name", doc.SlotName());
    // Only the first of the document's files is named, and an empty text stands for none.
    json.Member("file", doc.Files().empty() ? std::string() : doc.Files().front().Path.string());
    // An area not asked for leaves out its key altogether; one asked for but without rows gives an
    // empty array.
    if (regions) {
        json.Key("regions").BeginArray();
        for (const int row : Listed(doc, Area::Regions, regionRows)) {
            json.BeginObject().Member(kRegionNumber, doc.Region(row).Index);
            RowMembers(json, doc, Area::Regions, row);
            json.Key("punishmentFlags");
            // Asked by the row's position, not by the region's Index written above.
            if (doc.HasPunishment(row))
                json.Number(doc.Punishment(row));
            else
                json.Null();
            MeaningMember(json, doc, Area::Regions, row);
            json.EndObject();
        }
        json.EndArray();
        // Crime goes with the regions: a listing of factions alone does not mention it.
        json.Key("crime");
        if (doc.HasCrime())
            json.BeginObject().Member("number", doc.Crime()).Member("name", CrimeText(doc.Crime())).EndObject();
        else
            json.Null();
    }
    if (factions) {
        json.Key("factions").BeginArray();
        for (const int row : Listed(doc, Area::Factions, factionRows)) {
            json.BeginObject().Member(kFactionNumber, doc.Faction(row).Record);
            RowMembers(json, doc, Area::Factions, row);
            Fields(json, doc, row);
            MeaningMember(json, doc, Area::Factions, row);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
}

} // namespace kelvar::cli
