/*
 * Turns two loaded saves into a list of differing values and renders it as a table or as JSON.
 * LoadDiffSide runs once per side: it decides whether the argument is a file or a slot, fills the
 * document and returns which lists that side holds. DiffRows then pairs rows by identity, drops
 * pairs with equal values and appends regions, factions, legal record and guild ranks in that
 * order. An empty optional in a row means the side has no such row, and ends as an empty cell or a
 * JSON null.
 */
#include "cli/Diff.h"

#include "cli/Failure.h"
#include "cli/SlotSource.h"
#include "cli/ValueEdits.h"
#include "cli/InputFile.h"
#include "core/ClassicSlot.h"
#include "core/NameTables.h"
#include "core/NumberText.h"
#include "core/SlotGuilds.h"
#include "core/SlotPairing.h"
#include "core/UnitySlot.h"

#include <map>
#include <system_error>

namespace kelvar::cli {

namespace fs = std::filesystem;

namespace {

// Judges by spelling alone, so that a mistyped file path is reported as a missing file and not
// looked up as a slot: "old/save" and "SAVEVARS.DAT" count as files, "3" does not.
bool LooksLikeFile(const std::string& text)
{
    if (text.find('/') != std::string::npos)
        return true;
    const std::string tail = text.size() >= 4 ? text.substr(text.size() - 4) : std::string();
    return tail == ".dat" || tail == ".DAT";
}

std::string PairName(const std::string& a, const std::string& b) { return a == b ? a : a + " / " + b; }

// The legal record: each region's punishment by index, where both sides hold it or one does,
// then the crime.
void AddRecordRows(std::vector<DiffRow>& out, const SlotDocument& a, const SlotDocument& b)
{
    // Region index to the row in a and the row in b, -1 where a side has none. try_emplace leaves
    // an existing entry alone, so the second loop fills in the other half of what the first one
    // found, and the map's order yields the rows by ascending index.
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
        if (rows.second >= 0)
            d.NumberB = index;
        if (rows.first >= 0)
            d.A = static_cast<std::int16_t>(a.Punishment(rows.first));
        if (rows.second >= 0)
            d.B = static_cast<std::int16_t>(b.Punishment(rows.second));
        // Two optionals are equal when both are empty or both hold the same value, so flags of 0
        // against no entry at all still count as a difference.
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
    if (b.HasCrime()) {
        crime.B = static_cast<std::int16_t>(b.Crime());
        crime.NumberB = 0;
    }
    // Like the lists, the crime is compared where both sides hold it: a side read from a bare
    // SaveData.txt or a backup of it may not.
    if (crime.A && crime.B && crime.A != crime.B)
        out.push_back(std::move(crime));
}

const char* AreaName(const DiffRow& d)
{
    // The guild test comes first because a guild row leaves Where and Field at their defaults and
    // would otherwise be called a Region.
    if (d.Guild)
        return "Guild";
    if (d.Field == EditField::Punishment)
        return "Punishment";
    if (d.Field == EditField::Crime)
        return "Crime";
    return d.Where == Area::Regions ? "Region" : "Faction";
}

// The rows pair as core/SlotPairing.h says; only the pairs whose values differ are kept.
void AddRows(std::vector<DiffRow>& out, const SlotDocument& a, const SlotDocument& b, Area area)
{
    // A pair holds -1 for the side without the row. A faction at record 12 in A and 15 in B gives
    // Number 12 and NumberB 15; one that only B holds at 15 gives 15 in both.
    for (const RowPair& pair : PairRows(a, b, area)) {
        DiffRow d;
        d.Where = area;
        if (area == Area::Regions) {
            d.Number = pair.A >= 0 ? a.Region(pair.A).Index : b.Region(pair.B).Index;
            if (pair.B >= 0)
                d.NumberB = b.Region(pair.B).Index;
        } else {
            d.Id = pair.A >= 0 ? FactionId(a, pair.A) : FactionId(b, pair.B);
            d.Number = pair.A >= 0 ? a.Faction(pair.A).Record : b.Faction(pair.B).Record;
            if (pair.B >= 0)
                d.NumberB = b.Faction(pair.B).Record;
        }
        if (pair.A >= 0)
            d.A = a.Value(area, pair.A);
        if (pair.B >= 0)
            d.B = b.Value(area, pair.B);
        if (d.A == d.B)
            continue;
        d.Name = pair.A < 0 ? RowName(b, area, pair.B)
            : pair.B < 0    ? RowName(a, area, pair.A)
                            : PairName(RowName(a, area, pair.A), RowName(b, area, pair.B));
        out.push_back(std::move(d));
    }
}

bool GuildsReadable(const SlotDocument& doc)
{
    // A missing guild file is tolerated, and the comparison goes on with whatever memberships the
    // document lists; another problem on either side leaves the guilds out altogether.
    return doc.GuildsRead() && (!doc.GuildProblem() || doc.GuildProblem().Kind == ProblemKind::NoFile);
}

void AddGuildRows(std::vector<DiffRow>& out, const SlotDocument& a, const SlotDocument& b)
{
    if (!GuildsReadable(a) || !GuildsReadable(b))
        return;
    // All three must match, so a membership kept aside never pairs with one in use, even for the
    // same guild and faction.
    const auto same = [](const GuildEntry& x, const GuildEntry& y) {
        return x.Vampire == y.Vampire && x.GuildGroup == y.GuildGroup && x.FactionId == y.FactionId;
    };
    const auto name = [](const SlotDocument& doc, int row) {
        return doc.GuildName(row) + (doc.Guild(row).Vampire ? " (kept aside)" : "");
    };
    // Marks the rows of b already taken, so each is used once: if a lists a guild twice and b
    // once, the first pairs and the second is reported as held by a alone.
    std::vector<bool> pairedB(static_cast<std::size_t>(b.GuildCount()), false);
    auto add = [&](int rowA, int rowB) {
        const GuildEntry& g = rowA >= 0 ? a.Guild(rowA) : b.Guild(rowB);
        DiffRow d;
        d.Guild = true;
        d.Number = g.GuildGroup;
        d.Id = g.FactionId;
        if (rowA >= 0)
            d.A = static_cast<std::int16_t>(a.Guild(rowA).Current);
        if (rowB >= 0) {
            d.NumberB = g.GuildGroup;
            d.B = static_cast<std::int16_t>(b.Guild(rowB).Current);
        }
        if (d.A == d.B)
            return;
        d.Name = rowA < 0 ? name(b, rowB) : rowB < 0 ? name(a, rowA) : PairName(name(a, rowA), name(b, rowB));
        out.push_back(std::move(d));
    };
    for (int row = 0; row < a.GuildCount(); ++row) {
        int rowB = -1;
        for (int other = 0; other < b.GuildCount() && rowB < 0; ++other)
            if (!pairedB[static_cast<std::size_t>(other)] && same(a.Guild(row), b.Guild(other)))
                rowB = other;
        if (rowB >= 0)
            pairedB[static_cast<std::size_t>(rowB)] = true;
        add(row, rowB);
    }
    for (int row = 0; row < b.GuildCount(); ++row)
        if (!pairedB[static_cast<std::size_t>(row)])
            add(-1, row);
}

std::string Cell(const std::optional<std::int16_t>& v) { return v ? ReputationText(*v) : std::string(); }

template <typename T>
nlohmann::ordered_json OrNull(const std::optional<T>& v)
{
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json();
}

} // namespace

DiffSide LoadDiffSide(SlotDocument& doc, const std::string& argument)
{
    std::error_code ec;
    const auto status = fs::status(argument, ec);
    const bool there = !ec && fs::exists(status);
    const bool colon = argument.rfind(':') != std::string::npos;
    if (there && fs::is_directory(status) && !colon)
        FileFailure(argument + ": it is a folder, not a file; give FOLDER:SLOT for a slot of it");
    // An existing file wins even if its name holds a colon, while a path that is not there is
    // tried as a file only without one: a missing "saves/x.dat" fails here with the reason, but
    // "saves/x:3" goes on as slot 3 of saves/x.
    if ((there && !fs::is_directory(status)) || (LooksLikeFile(argument) && !colon)) {
        const InputRead input = ReadInput(argument);
        if (input.Problem != InputProblem::None)
            FileFailure(argument + ": " + DescribeProblem(input));
        SourceFile source;
        source.Path = argument;
        source.Snapshot.assign(input.Bytes.begin(), input.Bytes.end());
        // A modern save's files are JSON texts, an object from their first character on (after
        // the byte-order mark a text editor may leave); a SAVEVARS.DAT never starts so.
        std::string_view text = input.Bytes;
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        const auto first = text.find_first_not_of(" \t\r\n");
        DiffSide side;
        if (first != std::string_view::npos && text[first] == '{') {
            // The loader reports which list the file held, and the other flag is cleared so that
            // its rows are not compared. The classic branch leaves both flags set.
            const Area area = LoadUnityFile(doc, std::move(source), StandardNameTables());
            side.Regions = area == Area::Regions;
            side.Factions = area == Area::Factions;
        } else {
            const fs::path file = argument;
            LoadClassicBytes(
                doc, std::move(source), StandardNameTables(), file.parent_path().parent_path().string(), -1);
        }
        doc.SetSlotName(argument);
        RequireComplete(doc);
        return side;
    }
    // With "a:b:3" the folder is "a:b" and the slot "3"; with ":3" nothing stands before the
    // colon, so only "3" is passed, as if it had been typed alone.
    const auto at = argument.rfind(':');
    std::vector<std::string> place;
    if (at != std::string::npos && at > 0)
        place.push_back(argument.substr(0, at));
    place.push_back(at == std::string::npos ? argument : argument.substr(at + 1));
    LoadSlot(doc, ResolvePlace(place));
    RequireComplete(doc);
    ReadSlotGuilds(doc);
    return {};
}

std::int64_t FactionId(const SlotDocument& doc, int row) { return FactionPairId(doc, row); }

// The caller must set in both only the lists the two sides share, or rows of a list one side lacks
// could come out as differences. Regions also governs the legal record, while the guilds are
// decided by GuildsReadable.
std::vector<DiffRow> DiffRows(const SlotDocument& a, const SlotDocument& b, DiffSide both)
{
    std::vector<DiffRow> rows;
    if (both.Regions)
        AddRows(rows, a, b, Area::Regions);
    if (both.Factions)
        AddRows(rows, a, b, Area::Factions);
    if (both.Regions)
        AddRecordRows(rows, a, b);
    AddGuildRows(rows, a, b);
    return rows;
}

Table DiffTable(const std::vector<DiffRow>& rows)
{
    Table table;
    table.Columns = { { "Area", false }, { "Number", true }, { "Id", true }, { "Name", false }, { "A", true },
        { "B", true }, { "Number B", true } };
    for (const DiffRow& d : rows)
        table.Rows.push_back({ AreaName(d), std::to_string(d.Number), d.Id ? std::to_string(*d.Id) : std::string(),
            d.Name, Cell(d.A), Cell(d.B), d.NumberB ? std::to_string(*d.NumberB) : std::string() });
    return table;
}

nlohmann::ordered_json DiffJson(const std::vector<DiffRow>& rows)
{
    // Starts as an explicit array so that no rows give [] and not null.
    auto list = nlohmann::ordered_json::array();
    for (const DiffRow& d : rows)
        list.push_back({
            { "Area", AreaName(d) },
            { "Number", d.Number },
            { "Id", OrNull(d.Id) },
            { "Name", d.Name },
            { "A", OrNull(d.A) },
            { "B", OrNull(d.B) },
            { "Number B", OrNull(d.NumberB) },
        });
    return list;
}

} // namespace kelvar::cli
