/*
 * Writes what MeaningOf finds for a row's current value as a "meaning" object. Regions and
 * factions get different members in the middle, and both end with the value the game reads and
 * when it does so.
 */
#include "cli/MeaningJson.h"

#include "core/GameRules.h"

namespace kelvar::cli {

namespace {

const char* WhenKey(ReadAsWhen when)
{
    switch (when) {
    case ReadAsWhen::AtLoad:
        return "at-load";
    case ReadAsWhen::NextChange:
        return "next-change";
    default:
        return "as-written";
    }
}

} // namespace

void MeaningMember(JsonWriter& json, const SlotDocument& doc, Area area, int row)
{
    // Legal is read for a region and Reaction for a faction without a test, so MeaningOf must set
    // the one that fits the area.
    const ValueMeaning m = MeaningOf(doc, area, row, doc.Value(area, row));
    json.Key("meaning").BeginObject();
    if (area == Area::Regions) {
        json.Member("band", m.Legal->Key).Member("bandCaption", m.Legal->Caption);
        json.Member("banishmentChance", m.BanishmentPercent);
    } else {
        json.Member("band", m.Reaction->Key).Member("bandCaption", m.Reaction->Caption);
        json.Key("guild");
        if (m.Guild)
            json.String(Guild(*m.Guild).Key);
        else
            json.Null();
        json.Key("rank");
        if (m.Rank)
            json.Number(*m.Rank);
        else
            json.Null();
        json.Key("rankTitle");
        // The rank is an index into this guild's titles, hence both are needed.
        if (m.Guild && m.Rank)
            json.String(Guild(*m.Guild).RankTitles[static_cast<std::size_t>(*m.Rank)]);
        else
            json.Null();
        // A guild without a rank means expelled; no guild at all gives false.
        json.Key("expelled").Bool(m.Guild.has_value() && !m.Rank.has_value());
        json.Key("ranksFollowGod").Bool(m.RanksFollowGod);
    }
    json.Member("gameReads", m.Read.Value).Member("gameReadsWhen", WhenKey(m.Read.When));
    json.EndObject();
}

} // namespace kelvar::cli
