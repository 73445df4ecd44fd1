/*
 * Prints a slot's guild memberships and resolves what a user typed into a membership row and a
 * rank. The table and the JSON walk the same rows and differ in how they show an absent value. For
 * an edit, GuildRowByName has to come first, because RankFromText judges the text against the row
 * it is given. Both end in Refuse on bad input, with the input text leading the message.
 */
#include "cli/GuildRows.h"

#include "cli/Failure.h"
#include "cli/ProblemText.h"
#include "cli/ValueEdits.h"
#include "core/GuildRanks.h"

#include <algorithm>
#include <cctype>

namespace kelvar::cli {

namespace {

std::string Folded(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    // isspace and tolower are undefined for most negative values, and a char from a UTF-8 name may
    // be negative, hence the conversions to unsigned char.
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    std::string out = text.substr(first, last - first);
    std::transform(
        out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Empty when the slot has no row for the guild's faction, which the callers show as a blank or
// null and not as 0.
std::optional<int> Reputation(const SlotDocument& doc, int row)
{
    const auto faction = doc.GuildFactionRow(row);
    if (!faction)
        return std::nullopt;
    return doc.Faction(*faction).Current;
}

} // namespace

std::string GuildName(const SlotDocument& doc, int row) { return doc.GuildName(row); }

std::string DescribeGuild(const SlotDocument& doc, int row)
{
    return "guild " + Quoted(GuildName(doc, row)) + (doc.Guild(row).Vampire ? " (kept aside)" : "");
}

Table GuildTable(const SlotDocument& doc)
{
    Table table;
    table.Columns = { { "Guild", false }, { "Group", true }, { "Rank", true }, { "Title", false }, { "Since", false },
        { "Reputation", true }, { "Needs", true }, { "At risk", false }, { "Kept aside", false } };
    for (int row = 0; row < doc.GuildCount(); ++row) {
        const GuildEntry& g = doc.Guild(row);
        const auto rep = Reputation(doc, row);
        // rep is tested before RankAtRisk reads it, so an unknown reputation is never flagged as
        // at risk.
        table.Rows.push_back({ GuildName(doc, row), std::to_string(g.GuildGroup), std::to_string(g.Current),
            std::string(GuildRankTitle(g.GuildGroup, g.Current)), doc.GuildSince(row),
            rep ? std::to_string(*rep) : std::string(), std::to_string(ReputationForRank(g.Current)),
            rep && RankAtRisk(g.Current, *rep) ? "yes" : "", g.Vampire ? "yes" : "" });
    }
    return table;
}

nlohmann::ordered_json GuildJson(const SlotDocument& doc)
{
    auto rows = nlohmann::ordered_json::array();
    for (int row = 0; row < doc.GuildCount(); ++row) {
        const GuildEntry& g = doc.Guild(row);
        const auto rep = Reputation(doc, row);
        const std::string title(GuildRankTitle(g.GuildGroup, g.Current));
        const std::string since = doc.GuildSince(row);
        rows.push_back({ { "Guild", GuildName(doc, row) }, { "Group", g.GuildGroup }, { "Faction", g.FactionId },
            { "Rank", g.Current },
            { "Title", title.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(title) },
            { "Since", since.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(since) },
            { "Reputation", rep ? nlohmann::ordered_json(*rep) : nlohmann::ordered_json() },
            { "Needs", ReputationForRank(g.Current) }, { "AtRisk", rep && RankAtRisk(g.Current, *rep) },
            { "KeptAside", g.Vampire } });
    }
    return rows;
}

int GuildRowByName(const SlotDocument& doc, const std::string& name, const std::string& input)
{
    // NoFile is let through: the name search below then decides, and its refusal has a wording for
    // a slot with no memberships.
    if (doc.GuildProblem() && doc.GuildProblem().Kind != ProblemKind::NoFile)
        Refuse(input + ": the slot's guild memberships cannot be read: " + ProblemText(doc.GuildProblem()));
    std::vector<int> matches;
    for (int row = 0; row < doc.GuildCount(); ++row)
        if (GuildName(doc, row) == name)
            matches.push_back(row);
    // The looser comparison runs only when no name matches exactly, so an exact name is not made
    // ambiguous by another that differs in case alone.
    if (matches.empty())
        for (int row = 0; row < doc.GuildCount(); ++row)
            if (Folded(GuildName(doc, row)) == Folded(name))
                matches.push_back(row);
    // If rows 1 and 4 match and 4 is kept aside, row 1 is returned. Two in use, or none, leave no
    // single choice and are refused.
    if (matches.size() > 1) {
        std::vector<int> inUse;
        std::copy_if(matches.begin(), matches.end(), std::back_inserter(inUse),
            [&](int row) { return !doc.Guild(row).Vampire; });
        if (inUse.size() == 1)
            return inUse.front();
        Refuse(input + ": the slot lists that guild " + std::to_string(matches.size()) + " times");
    }
    if (matches.empty()) {
        std::string known;
        for (int row = 0; row < doc.GuildCount(); ++row)
            known += (row == 0 ? "" : ", ") + Quoted(GuildName(doc, row));
        Refuse(input + ": the slot has no membership of that guild"
            + (known.empty() ? std::string(" (it has none)") : "; it has " + known));
    }
    return matches.front();
}

int RankFromText(const SlotDocument& doc, int row, const std::string& text, const std::string& input)
{
    const auto rank = WholeNumber(text);
    // This test must precede the range check: a membership may have been loaded with a rank beyond
    // the known ones, and typing that same number has to stay possible. A rank loaded as 12 is
    // accepted as 12 even if kGuildRankCount is lower.
    if (rank && *rank == doc.Guild(row).Loaded)
        return static_cast<int>(*rank);
    if (!rank || *rank >= kGuildRankCount)
        Refuse(
            input + ": " + Quoted(text) + " is not a rank: the ranks are 0 to " + std::to_string(kGuildRankCount - 1));
    return static_cast<int>(*rank);
}

} // namespace kelvar::cli
