/*
 * Turns a raw reputation number into what it means in play, and lists the values worth offering
 * when one is set. MeaningOf first asks GameReadsAs which number the game will act on, then looks
 * that number up in the legal, reaction and guild tables. SetChoices goes the other way, from
 * table entries to values the document can hold. Nothing here changes the document or keeps state
 * between calls.
 */
#include "core/GameRules.h"

#include <algorithm>

namespace kelvar {

const ReactionBand& ReactionOf(int reputation)
{
    // The last band whose Lowest is reached wins, so the table must run from low to high. A
    // reputation below every Lowest still gets the first band.
    const ReactionBand* band = &kReactionBands.front();
    for (const ReactionBand& b : kReactionBands)
        if (reputation >= b.Lowest)
            band = &b;
    return *band;
}

std::optional<GuildKind> GuildOfFaction(std::int16_t factionId)
{
    for (const GuildFaction& f : kGuildFactions)
        if (f.Id == factionId)
            return f.Kind;
    return std::nullopt;
}

// Empty means expelled. From 0 upwards there is always a rank, because the search starts at rank 0
// even if no threshold is met.
std::optional<int> HighestRank(GuildKind kind, int reputation)
{
    // The Thieves Guild and the Dark Brotherhood keep a member at rank 0 instead.
    if (reputation < 0)
        return Guild(kind).Expels ? std::nullopt : std::optional<int>(0);
    int rank = 0;
    for (int r = 0; r < kGuildRankCount; ++r)
        if (reputation >= kGuildRankReputation[static_cast<std::size_t>(r)])
            rank = r;
    return rank;
}

const LegalBandInfo& LegalBandOf(int reputation)
{
    // The bands are picked by position, so reordering kLegalBands changes the answers here.
    if (reputation < kSurrenderOnlyBelow)
        return kLegalBands[2];
    if (reputation < kGuardsBelow)
        return kLegalBands[1];
    return kLegalBands[0];
}

int BanishmentChancePercent(int reputation)
{
    if (reputation >= 0)
        return 0;
    // DaggerfallCourtWindow: the punishment is severe unless both rolls fail, each failing with
    // (100 - threshold) in 100.
    const int first = std::min(-reputation, 75);
    const int second = std::min(-reputation / 2, 75);
    // One minus the chance that both rolls fail, rounded down. For -50 the thresholds are 50 and
    // 25, so 10000 - 50 * 75 = 6250 gives 62; from -150 down both stay at 75 and the result stays
    // at 93.
    return (10000 - (100 - first) * (100 - second)) / 100;
}

ReadAs GameReadsAs(SlotFormat format, Area area, int value)
{
    if (format != SlotFormat::Unity || (value >= kEngineLowest && value <= kEngineHighest))
        return { value, ReadAsWhen::AsWritten };
    return { std::clamp(value, kEngineLowest, kEngineHighest),
        area == Area::Regions ? ReadAsWhen::AtLoad : ReadAsWhen::NextChange };
}

ValueMeaning MeaningOf(const SlotDocument& document, Area area, int row, int value)
{
    ValueMeaning m;
    m.Where = area;
    m.Value = value;
    m.Read = GameReadsAs(document.Format(), area, value);
    // A region's value is brought within the limits before the game looks at it; a faction's is
    // used as written until it next changes.
    const int effective = m.Read.When == ReadAsWhen::AtLoad ? m.Read.Value : value;
    if (area == Area::Regions) {
        m.Legal = &LegalBandOf(effective);
        m.BanishmentPercent = BanishmentChancePercent(effective);
        return m;
    }
    m.Reaction = &ReactionOf(effective);
    // A row outside the document still gets its reaction, but no guild or rank.
    if (row >= 0 && row < document.FactionCount()) {
        const FactionRecord& fields = document.Faction(row).Fields;
        m.Guild = GuildOfFaction(fields.Id);
        if (m.Guild)
            m.Rank = HighestRank(*m.Guild, effective);
        else
            m.RanksFollowGod = fields.GuildGroup == kHolyOrderGuildGroup;
    }
    return m;
}

std::vector<SetChoice> SetChoices(const SlotDocument& document, Area area, const std::vector<int>& rows)
{
    std::vector<SetChoice> choices;
    const auto fits = [&](int v) { return v >= document.MinimumValue() && v <= document.MaximumValue(); };
    if (area == Area::Regions) {
        for (const LegalBandInfo& b : kLegalBands)
            if (fits(b.SetValue))
                choices.push_back({ SetChoice::Band, b.SetValue, b.Caption, 0 });
        return choices;
    }
    for (const ReactionBand& b : kReactionBands)
        if (fits(b.SetValue))
            choices.push_back({ SetChoice::Band, b.SetValue, b.Caption, 0 });
    std::optional<GuildKind> shared;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        const std::optional<GuildKind> guild = row >= 0 && row < document.FactionCount()
            ? GuildOfFaction(document.Faction(row).Fields.Id)
            : std::nullopt;
        // Ranks are offered only when every row belongs to the same guild; one row without a
        // guild, or with another, leaves just the bands.
        if (!guild || (i > 0 && guild != shared))
            return choices;
        shared = guild;
    }
    // Reached without a guild only when no rows were given.
    if (!shared)
        return choices;
    const GuildRules& g = Guild(*shared);
    for (int r = 0; r < kGuildRankCount; ++r) {
        const int value = kGuildRankReputation[static_cast<std::size_t>(r)];
        if (fits(value))
            choices.push_back({ SetChoice::Rank, value, g.RankTitles[static_cast<std::size_t>(r)], r });
    }
    return choices;
}

} // namespace kelvar
