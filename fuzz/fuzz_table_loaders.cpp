// The slot load on a damaged or crafted Savevars.dat, through the document and the table models
// and sort proxies the lists show: whatever the file holds, the document ends with complete rows
// only, in file order, each value the very bytes at its place, stopped where the file says, with
// well-formed UTF-8 texts; every sort is an ordering of those rows; and a save after an edit
// either writes the two bytes of that value alone or nothing, so the file keeps every other byte.
#include "FuzzSupport.h"
#include "core/ClassicSlot.h"
#include "core/Cp1252.h"
#include "core/LegalRecord.h"
#include "core/NameTables.h"
#include "core/NumberText.h"
#include "core/SavevarsFile.h"
#include "core/SlotSave.h"
#include "core/Standing.h"
#include "models/SlotSortProxy.h"
#include "models/SlotTableModel.h"
#include "models/SortKeys.h"

#include <QCoreApplication>
#include <cstring>
#include <map>
#include <numeric>
#include <span>
#include <vector>

namespace {

using namespace kelvar;
namespace fs = std::filesystem;

// Kept across inputs, as the window keeps them: each load must replace what the previous input
// left, and the models and proxies must follow the document's reset.
struct Lists {
    SlotDocument Document;
    SlotTableModel RegionModel { Document, Area::Regions };
    SlotTableModel FactionModel { Document, Area::Factions };
    SlotSortProxy RegionProxy;
    SlotSortProxy FactionProxy;
    Lists()
    {
        RegionProxy.setSourceModel(&RegionModel);
        FactionProxy.setSourceModel(&FactionModel);
    }
};
Lists* g_lists = nullptr;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

template <std::size_t N>
std::string NameOrEmpty(const std::array<std::string, N>& table, std::size_t code)
{
    return code < N ? table[code] : std::string();
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing above
// U+10FFFF, no sequence cut short.
bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int more = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(more) >= text.size())
            return false;
        for (int k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

std::int16_t Int16At(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The name field read straight from the bytes: up to the first NUL, Windows-1252.
std::string NameAt(std::span<const std::uint8_t> bytes, int k)
{
    const auto* field = reinterpret_cast<const char*>(bytes.data() + FactionRecordOffset(k) + kFactionNameField);
    const std::string_view name(field, kFactionNameSize);
    return DecodeCp1252(name.substr(0, name.find('\0')));
}

// For each id, the name of the first record in the file with it, listed or not.
std::map<std::int16_t, std::string> ClanNames(const SavevarsImage& image)
{
    std::map<std::int16_t, std::string> clans;
    for (int k = 0; k < kFactionCount; ++k)
        if (const auto record = image.Faction(k))
            clans.try_emplace(record->Id, record->Name.str());
    return clans;
}

// How many records from the first on the load can list, and why it stops there: a record past
// the end of the file or with a type that names nothing ends the list.
std::pair<int, LoadStop> ListableFactions(const SavevarsImage& image)
{
    for (int k = 0; k < kFactionCount; ++k) {
        const auto record = image.Faction(k);
        if (!record)
            return { k, LoadStop::ShortFactions };
        if (record->Type >= kFactionTypeNameCount)
            return { k, LoadStop::BadFactionType };
    }
    return { kFactionCount, LoadStop::Complete };
}

void CheckModelRow(const SlotTableModel& model, const SlotDocument& doc, Area area, int row)
{
    const int columns = SlotTableModel::ColumnCount(area);
    FUZZ_CHECK(model.columnCount() == columns);
    for (int c = 0; c < columns; ++c) {
        const std::string text = area == Area::Regions ? doc.RegionText(row, c) : doc.FactionText(row, c);
        FUZZ_CHECK(IsUtf8(text));
        // No translation is loaded: the model shows the document's texts as they stand.
        FUZZ_CHECK(model.Text(row, c) == Q(text));
        FUZZ_CHECK(model.index(row, c).data(Qt::DisplayRole).toString() == Q(text));
        // A number column's text lies in the range its header gives the view to make room for.
        int lowest = 0;
        int highest = 0;
        if (SlotTableModel::ValueRange(area, c, lowest, highest)) {
            const auto number = NumberValue(text);
            FUZZ_CHECK(number || text.empty());
            if (number)
                FUZZ_CHECK(*number >= lowest && *number <= highest);
        }
    }
    const std::int16_t value = doc.Value(area, row);
    FUZZ_CHECK(model.index(row, 0).data(SlotTableModel::ValueRole).toInt() == value);
    FUZZ_CHECK(model.index(row, 0).data(SlotTableModel::IconIndexRole).toInt() == IconIndex(value));
}

int CheckRegions(
    const SlotDocument& doc, std::span<const std::uint8_t> bytes, const SavevarsImage& image, const NameTables& names)
{
    int present = 0;
    while (present < kRegionCount && image.RegionValue(present))
        ++present;
    FUZZ_CHECK(doc.RegionCount() == present);
    FUZZ_CHECK(g_lists->RegionModel.rowCount() == present);
    for (int k = 0; k < present; ++k) {
        const RegionEntry& r = doc.Region(k);
        const std::int16_t value = Int16At(bytes, RegionValueOffset(k));
        FUZZ_CHECK(r.Index == k);
        FUZZ_CHECK((r.Site == ValueSite { 0, RegionValueOffset(k), 2 }));
        FUZZ_CHECK(r.Loaded == value && r.Current == value);
        const auto texts = doc.RegionTexts(k);
        FUZZ_CHECK(texts[0] == names.RegionNames[static_cast<std::size_t>(k)]);
        FUZZ_CHECK(texts[1] == ReputationText(value));
        FUZZ_CHECK(texts[2] == LegalStatus(value));
        // The punishment byte lies right before the value, so every region read has it.
        const std::size_t punishment = RegionValueOffset(k) - 1;
        FUZZ_CHECK(r.Punishment.Present && (r.Punishment.Site == ValueSite { 0, punishment, 1 }));
        FUZZ_CHECK(r.Punishment.Loaded == bytes[punishment] && r.Punishment.Current == bytes[punishment]);
        FUZZ_CHECK(texts[3] == PunishmentText(bytes[punishment]));
        CheckModelRow(g_lists->RegionModel, doc, Area::Regions, k);
    }
    return present;
}

void CheckFactions(
    const SlotDocument& doc, std::span<const std::uint8_t> bytes, const SavevarsImage& image, const NameTables& names)
{
    const auto [listable, stop] = ListableFactions(image);
    const std::map<std::int16_t, std::string> clans = ClanNames(image);
    // A clan id no record has names nothing.
    const auto clanOf = [&clans](std::int16_t id) { return clans.count(id) ? clans.at(id) : std::string(); };
    FUZZ_CHECK(doc.Stop() == stop);
    FUZZ_CHECK(doc.Complete() == (stop == LoadStop::Complete));
    FUZZ_CHECK(!doc.StopProblem() == doc.Complete());
    FUZZ_CHECK(doc.FactionCount() == listable);
    FUZZ_CHECK(g_lists->FactionModel.rowCount() == listable);
    for (int k = 0; k < listable; ++k) {
        const FactionEntry& e = doc.Faction(k);
        const FactionRecord f = *image.Faction(k);
        const std::int16_t value = Int16At(bytes, FactionReputationOffset(k));
        FUZZ_CHECK(e.Record == k);
        FUZZ_CHECK(doc.FactionRowOfRecord(k) == k);
        FUZZ_CHECK((e.Site == ValueSite { 0, FactionReputationOffset(k), 2 }));
        FUZZ_CHECK(e.Loaded() == value && e.Current == value && f.Reputation == value);
        FUZZ_CHECK(e.Fields.Name == NameAt(bytes, k));
        FUZZ_CHECK(e.Fields.Type == f.Type && e.Fields.Region == f.Region && e.Fields.Ruler == f.Ruler
            && e.Fields.Power == f.Power && e.Fields.Id == f.Id && e.Fields.VampireClan == f.VampireClan
            && e.Fields.Face == f.Face && e.Fields.Race == f.Race && e.Fields.SocialGroup == f.SocialGroup
            && e.Fields.GuildGroup == f.GuildGroup && e.Fields.Allies == f.Allies && e.Fields.Enemies == f.Enemies);
        const auto texts = doc.FactionTexts(k);
        FUZZ_CHECK(texts[0] == NameAt(bytes, k));
        FUZZ_CHECK(texts[1] == ReputationText(value));
        FUZZ_CHECK(texts[2] == ReputationText(f.Power));
        FUZZ_CHECK(texts[3] == names.FactionTypeNames[f.Type]);
        FUZZ_CHECK(texts[4] == NameOrEmpty(names.SocialGroupNames, f.SocialGroup));
        FUZZ_CHECK(texts[5] == NameOrEmpty(names.GuildGroupNames, f.GuildGroup));
        FUZZ_CHECK(texts[6] == NameOrEmpty(names.RegionNames, f.Region));
        FUZZ_CHECK(texts[7] == NameOrEmpty(names.RaceNames, f.Race));
        FUZZ_CHECK(texts[8] == (f.Ruler ? clanOf(f.VampireClan) : std::string()));
        FUZZ_CHECK(texts[9] == (f.Ruler ? std::to_string(f.Ruler) : std::string()));
        FUZZ_CHECK(texts[10] == ReputationText(f.Id));
        CheckModelRow(g_lists->FactionModel, doc, Area::Factions, k);
    }
}

// The comparison the proxy sorts by, of two source rows' cells.
int CompareCells(const QString& a, const QString& b, SortKind kind)
{
    switch (kind) {
    case SortKind::Number:
        return QString::compare(NumberKey(a), NumberKey(b), Qt::CaseSensitive);
    case SortKind::Date:
        return QString::compare(DateKey(a), DateKey(b), Qt::CaseSensitive);
    case SortKind::Text:
        break;
    }
    return CompareTexts(a, b);
}

// A sort shows every row once, ordered by the column's keys, equal keys in file order; a filter
// then shows, in that order, exactly the rows whose name holds the text; and clearing both gives
// file order back.
void CheckSortAndFilter(SlotSortProxy& proxy, const SlotTableModel& model, int column, SortKind kind,
    Qt::SortOrder order, const QString& filter)
{
    const int rows = model.rowCount();
    FUZZ_CHECK(proxy.rowCount() == rows);
    FUZZ_CHECK(!proxy.IsSorted());
    proxy.SortBy(column, kind, order);
    FUZZ_CHECK(proxy.IsSorted() && proxy.SortColumn() == column && proxy.SortOrder() == order);
    FUZZ_CHECK(proxy.rowCount() == rows);
    std::vector<int> sources(static_cast<std::size_t>(rows));
    for (int p = 0; p < rows; ++p) {
        const int s = proxy.SourceRow(p);
        FUZZ_CHECK(s >= 0 && s < rows);
        FUZZ_CHECK(proxy.ProxyRow(s) == p && proxy.OrderPosition(s) == p);
        sources[static_cast<std::size_t>(p)] = s;
        FUZZ_CHECK(proxy.index(p, column).data().toString() == model.Text(s, column));
    }
    std::vector<int> sorted = sources;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(static_cast<std::size_t>(rows));
    std::iota(all.begin(), all.end(), 0);
    FUZZ_CHECK(sorted == all);
    for (int p = 0; p + 1 < rows; ++p) {
        const int a = sources[static_cast<std::size_t>(p)];
        const int b = sources[static_cast<std::size_t>(p) + 1];
        const int c = CompareCells(model.Text(a, column), model.Text(b, column), kind);
        FUZZ_CHECK(order == Qt::AscendingOrder ? c <= 0 : c >= 0);
        if (c == 0)
            FUZZ_CHECK(a < b);
    }

    proxy.SetFilterText(filter);
    const QString folded = FoldForSearch(filter.trimmed());
    int p = 0;
    for (const int s : sources) {
        const bool shown = folded.isEmpty() || FoldForSearch(model.Text(s, 0)).contains(folded);
        FUZZ_CHECK(proxy.ProxyRow(s) == (shown ? p : -1));
        if (shown)
            FUZZ_CHECK(proxy.SourceRow(p++) == s);
    }
    FUZZ_CHECK(proxy.rowCount() == p);
    proxy.SetFilterText(QString());
    proxy.ClearSort();
    FUZZ_CHECK(!proxy.IsSorted() && proxy.rowCount() == rows);
    for (int r = 0; r < rows; ++r)
        FUZZ_CHECK(proxy.SourceRow(r) == r);
}

// A save after one edit: written exactly when the slot loaded whole, then the file is the input
// but for that value's two bytes, and the backup is the input; refused otherwise, and the file is
// the input. Putting the value back and saving again gives the input byte for byte.
void CheckSave(SlotDocument& doc, std::span<const std::uint8_t> bytes, const fs::path& file, std::uint8_t choice)
{
    const std::string input(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    SaveOptions options;
    options.BackupFolder = fuzz::ProcessTempDir() / "backups";

    const SaveReport unedited = SaveSlot(doc, options);
    FUZZ_CHECK(unedited.Status == (doc.Complete() ? SaveStatus::NothingToSave : SaveStatus::Refused));
    FUZZ_CHECK(fuzz::ReadFile(file) == input);

    const Area area = (choice & 1) && doc.FactionCount() ? Area::Factions : Area::Regions;
    if (doc.RowCount(area) == 0) {
        FUZZ_CHECK(!doc.Complete());
        return;
    }
    const int row = (choice >> 1) % doc.RowCount(area);
    const std::int16_t loaded = doc.LoadedValue(area, row);
    const auto edited = static_cast<std::int16_t>(loaded ^ 0x5a5a);
    FUZZ_CHECK(doc.SetValue(area, row, edited));
    FUZZ_CHECK(doc.IsPending() && doc.PendingCount() == 1);
    const SaveReport saved = SaveSlot(doc, options);
    const std::string after = fuzz::ReadFile(file);
    if (!doc.Complete()) {
        FUZZ_CHECK(saved.Status == SaveStatus::Refused && saved.File == FileState::Untouched);
        FUZZ_CHECK(saved.Why && (!saved.Why.Cause || IsUtf8(saved.Why.Cause->Detail)));
        FUZZ_CHECK(after == input);
        FUZZ_CHECK(doc.PendingCount() == 1);
        doc.Revert();
        FUZZ_CHECK(!doc.IsPending());
        return;
    }
    FUZZ_CHECK(saved.Status == SaveStatus::Saved && saved.Written == 1 && !saved.Why);
    const std::size_t at = area == Area::Regions ? doc.Region(row).Site.Offset : doc.Faction(row).Site.Offset;
    FUZZ_CHECK(after.size() == input.size());
    FUZZ_CHECK(std::memcmp(after.data(), input.data(), at) == 0);
    FUZZ_CHECK(std::memcmp(after.data() + at + 2, input.data() + at + 2, input.size() - at - 2) == 0);
    FUZZ_CHECK(Int16At(std::span(reinterpret_cast<const std::uint8_t*>(after.data()), after.size()), at) == edited);
    FUZZ_CHECK(!saved.Backup.empty() && fuzz::ReadFile(saved.Backup) == input);
    FUZZ_CHECK(!doc.IsPending() && doc.LoadedValue(area, row) == edited);

    FUZZ_CHECK(doc.SetValue(area, row, loaded));
    const SaveReport back = SaveSlot(doc, options);
    FUZZ_CHECK(back.Status == SaveStatus::Saved && back.Written == 1);
    // One backup per load: the second save takes none.
    FUZZ_CHECK(back.Backup.empty());
    FUZZ_CHECK(fuzz::ReadFile(file) == input);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The application lives as long as the process: Qt allows one, and creating it is slow.
    static int qtArgc = 1;
    static char* qtArgv[] = { (*argv)[0], nullptr };
    (void)argc;
    new QCoreApplication(qtArgc, qtArgv);
    g_lists = new Lists;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const NameTables& names = StandardNameTables();
    const std::span<const std::uint8_t> bytes(data, size);
    const fs::path folder = fuzz::ProcessTempDir() / "game";
    const fs::path file = folder / "SAVE0" / "SAVEVARS.DAT";
    static const bool made = fs::create_directories(file.parent_path());
    (void)made;
    fuzz::WriteFile(file, data, size);
    const SavevarsImage image = SavevarsImage::FromBytes(bytes);

    // Rows come in file order, each told once, regions first.
    std::vector<std::pair<Area, int>> told;
    SlotDocument loaded;
    LoadClassicSlot(
        loaded, file, names, folder.string(), 0, [&told](Area area, int done) { told.emplace_back(area, done); });
    SlotDocument& doc = g_lists->Document;
    doc.Assign(std::move(loaded));
    FUZZ_CHECK(doc.Loaded() && doc.Format() == SlotFormat::Classic && doc.Slot() == 0);
    FUZZ_CHECK(!doc.WriteRefusal());
    FUZZ_CHECK(!doc.IsPending());
    FUZZ_CHECK(doc.Files().size() == 1);
    FUZZ_CHECK(doc.Files()[0].Path == file);
    FUZZ_CHECK(doc.Files()[0].Snapshot == std::vector<unsigned char>(data, data + size));

    const int regions = CheckRegions(doc, bytes, image, names);
    if (regions < kRegionCount) {
        FUZZ_CHECK(doc.Stop() == LoadStop::ShortRegions);
        FUZZ_CHECK(doc.FactionCount() == 0);
    } else {
        CheckFactions(doc, bytes, image, names);
    }
    FUZZ_CHECK(told.size() == static_cast<std::size_t>(doc.RegionCount() + doc.FactionCount()));
    for (std::size_t i = 0; i < told.size(); ++i) {
        const bool region = i < static_cast<std::size_t>(doc.RegionCount());
        FUZZ_CHECK(told[i].first == (region ? Area::Regions : Area::Factions));
        FUZZ_CHECK(
            told[i].second == static_cast<int>(region ? i : i - static_cast<std::size_t>(doc.RegionCount())) + 1);
    }

    // The faction page's single-record read agrees with the load.
    const int k = size ? data[0] % (kFactionCount + 2) - 1 : 0;
    const auto record = ReadFactionRecord(file, k);
    const auto decoded = image.Faction(k);
    FUZZ_CHECK(record.HasValue() == decoded.has_value());
    if (record)
        FUZZ_CHECK(record->Name == decoded->Name && record->Allies == decoded->Allies
            && record->Enemies == decoded->Enemies && record->Face == decoded->Face);

    // A sort of each list on a column, kind and direction the input picks, then a filter by a
    // piece of one of its names.
    const std::uint8_t pick = size > 1 ? data[1] : 0;
    const std::uint8_t pick2 = size > 2 ? data[2] : 0;
    const auto kind = static_cast<SortKind>(pick % 3);
    const Qt::SortOrder order = pick & 4 ? Qt::DescendingOrder : Qt::AscendingOrder;
    const auto pieceOfName = [&](const SlotTableModel& model) {
        if (model.rowCount() == 0)
            return QString();
        const QString name = model.Text(pick % model.rowCount(), 0);
        return name.mid(name.isEmpty() ? 0 : pick2 % name.size(), 1 + pick2 % 3);
    };
    CheckSortAndFilter(
        g_lists->RegionProxy, g_lists->RegionModel, pick2 % 3, kind, order, pieceOfName(g_lists->RegionModel));
    CheckSortAndFilter(
        g_lists->FactionProxy, g_lists->FactionModel, pick2 % 11, kind, order, pieceOfName(g_lists->FactionModel));

    CheckSave(doc, bytes, file, size > 3 ? data[3] : 0);
    return 0;
}
