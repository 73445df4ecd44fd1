#include "cli/SlotRows.h"

#include <string>

namespace kelvar::cli {

namespace {

const char* const kRegionCaptions[] = { "Region", "Reputation", "Status" };
const char* const kFactionCaptions[] = { "Faction", "Reputation", "Power", "Faction Type", "Social Group",
    "Guild Group", "Region", "Race", "Vampire Clan", "Ruler", "Id" };

template <std::size_t N>
Table Start(const char* number, const char* const (&captions)[N])
{
    Table table;
    table.Columns.push_back({ number, true });
    for (const char* caption : captions) {
        const std::string c = caption;
        table.Columns.push_back({ c, c == "Reputation" || c == "Power" || c == "Ruler" || c == "Id" });
    }
    return table;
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
    Table table = Start(kRegionNumber, kRegionCaptions);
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
    Table table = Start(kFactionNumber, kFactionCaptions);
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
            const auto texts = doc.RegionTexts(row);
            list.push_back({
                { kRegionNumber, doc.Region(row).Index },
                { kRegionCaptions[0], texts[0] },
                { kRegionCaptions[1], doc.Value(Area::Regions, row) },
                { kRegionCaptions[2], texts[2] },
            });
        }
    }
    if (factions) {
        auto& list = out["factions"] = nlohmann::ordered_json::array();
        for (int row = 0; row < doc.FactionCount(); ++row) {
            const auto texts = doc.FactionTexts(row);
            nlohmann::ordered_json item;
            item[kFactionNumber] = doc.Faction(row).Record;
            for (std::size_t c = 0; c < texts.size(); ++c)
                item[kFactionCaptions[c]] = texts[c];
            const FactionEntry& e = doc.Faction(row);
            item["Reputation"] = e.Current;
            item["Power"] = e.Fields.Power;
            item["Ruler"] = e.Fields.Ruler != 0 ? nlohmann::ordered_json(e.Fields.Ruler) : nlohmann::ordered_json();
            item["Id"] = e.Fields.Id;
            item["fields"] = Fields(doc.Faction(row).Fields);
            list.push_back(std::move(item));
        }
    }
    return out;
}

} // namespace kelvar::cli
