// The slot load's two readers on a damaged or crafted Savevars.dat, into real list views on
// the offscreen platform: whatever the file holds, the lists end with complete rows only, in
// file order, and a save right after the load either fails or rewrites every byte as it was.
#include "FuzzSupport.h"
#include "core/NameTables.h"
#include "core/NumberText.h"
#include "core/Standing.h"
#include "ui/ReputationSaver.h"
#include "core/SavevarsFile.h"
#include "ui/TableLoaders.h"
#include "ui/ListView.h"

#include <QApplication>
#include <cstring>
#include <map>
#include <span>

namespace {

using namespace kelvar;

struct Lists
{
    ListView regions;
    ListView factions;
};

// Kept across inputs: the application for the process, the lists so that every load must
// first clear what the previous input left in them.
Lists* g_lists = nullptr;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

template <std::size_t N> QString NameOrEmpty(const std::array<std::string, N>& table, std::size_t code)
{
    return code < N ? Q(table[code]) : QString();
}

// For each id, the name of the first record in the file with it, listed or not.
std::map<std::int16_t, QString> ClanNames(const SavevarsImage& image)
{
    std::map<std::int16_t, QString> clans;
    for (int k = 0; k < kFactionCount; ++k)
        if (const auto record = image.Faction(k))
            clans.try_emplace(record->Id, Q(record->Name));
    return clans;
}

// How many records from the first on the load can list: a record past the end of the file or
// with a type that names nothing ends it.
int ListableFactions(const SavevarsImage& image, const NameTables& names)
{
    int k = 0;
    while (k < kFactionCount) {
        const auto record = image.Faction(k);
        if (!record || record->Type >= names.FactionTypeNames.size())
            break;
        ++k;
    }
    return k;
}

void CheckRegions(const ListView& list, const SavevarsImage& image, const NameTables& names)
{
    int present = 0;
    while (present < kRegionCount && image.RegionValue(present))
        ++present;
    FUZZ_CHECK(list.RowCount() == present);
    for (int k = 0; k < present; ++k) {
        const int row = k + 1;
        const std::int16_t value = *image.RegionValue(k);
        FUZZ_CHECK(list.SubItemCount(row) == 2);
        FUZZ_CHECK(list.RowText(row) == Q(names.RegionNames[static_cast<std::size_t>(k)]));
        FUZZ_CHECK(list.SubItemText(row, 1) == Q(ReputationText(value)));
        FUZZ_CHECK(list.SubItemText(row, 2) == Q(LegalStatus(value)));
        FUZZ_CHECK(list.SmallIcon(row) == IconIndex(value));
    }
}

void CheckFactions(const ListView& list, bool loaded, const SavevarsImage& image, const NameTables& names)
{
    const int listable = ListableFactions(image, names);
    const std::map<std::int16_t, QString> clans = ClanNames(image);
    // A clan id no record has names nothing.
    const auto clanOf = [&clans](std::int16_t id) { return clans.count(id) ? clans.at(id) : QString(); };
    FUZZ_CHECK(loaded == (listable == kFactionCount));
    FUZZ_CHECK(list.RowCount() == listable);
    for (int k = 0; k < listable; ++k) {
        const int row = k + 1;
        const FactionRecord f = *image.Faction(k);
        FUZZ_CHECK(list.SubItemCount(row) == 10);
        FUZZ_CHECK(list.RecordIndex(row) == k);
        FUZZ_CHECK(list.RowText(row) == Q(f.Name));
        FUZZ_CHECK(list.SubItemText(row, 1) == Q(ReputationText(f.Reputation)));
        FUZZ_CHECK(list.SubItemText(row, 2) == Q(ReputationText(f.Power)));
        FUZZ_CHECK(list.SubItemText(row, 10) == Q(ReputationText(f.Id)));
        FUZZ_CHECK(list.SubItemText(row, 3) == Q(names.FactionTypeNames[f.Type]));
        FUZZ_CHECK(list.SubItemText(row, 4) == NameOrEmpty(names.SocialGroupNames, f.SocialGroup));
        FUZZ_CHECK(list.SubItemText(row, 5) == NameOrEmpty(names.GuildGroupNames, f.GuildGroup));
        FUZZ_CHECK(list.SubItemText(row, 6) == NameOrEmpty(names.RegionNames, f.Region));
        FUZZ_CHECK(list.SubItemText(row, 7) == NameOrEmpty(names.RaceNames, f.Race));
        FUZZ_CHECK(list.SubItemText(row, 8) == (f.Ruler ? clanOf(f.VampireClan) : QString()));
        FUZZ_CHECK(list.SubItemText(row, 9) == (f.Ruler ? QString::number(f.Ruler) : QString()));
        FUZZ_CHECK(list.SmallIcon(row) == IconIndex(f.Reputation));
    }
}

// The offscreen platform's complaints (it cannot raise the progress window) say nothing here.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

// fontconfig keeps, and never frees, what it allocates when the first font is looked up.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    // The application lives as long as the process: Qt allows one, and creating it is slow.
    static int qtArgc = 1;
    static char* qtArgv[] = { (*argv)[0], nullptr };
    (void)argc;
    new QApplication(qtArgc, qtArgv);
    g_lists = new Lists;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const NameTables& names = StandardNameTables();
    const auto file = fuzz::ProcessTempDir() / "SAVEVARS.DAT";
    fuzz::WriteFile(file, data, size);
    const SavevarsImage image = SavevarsImage::FromBytes(std::span<const unsigned char>(data, size));

    LoadRegions(g_lists->regions, names, file);
    CheckRegions(g_lists->regions, image, names);
    const bool loaded = LoadFactions(g_lists->factions, names, file);
    CheckFactions(g_lists->factions, loaded, image, names);

    // The faction page's single-record read agrees with the load.
    const int k = size ? data[0] % (kFactionCount + 2) - 1 : 0;
    const auto record = ReadFactionRecord(file, k);
    const auto decoded = image.Faction(k);
    FUZZ_CHECK(record.has_value() == decoded.has_value());
    if (record)
        FUZZ_CHECK(record->Name == decoded->Name && record->Allies == decoded->Allies
            && record->Enemies == decoded->Enemies && record->Face == decoded->Face);

    // Saving what was just loaded: all or nothing, and either way the file keeps every byte.
    QStringList factionNames;
    for (int row = 1; row <= g_lists->factions.RowCount(); ++row)
        factionNames << g_lists->factions.RowText(row);
    const SaveOutcome saved = SaveReputation(g_lists->regions, g_lists->factions, names, factionNames, file);
    FUZZ_CHECK(saved.Saved == loaded);
    FUZZ_CHECK(saved.Saved != !saved.Reason.isEmpty());
    const std::string after = fuzz::ReadFile(file);
    FUZZ_CHECK(after.size() == size && (size == 0 || std::memcmp(after.data(), data, size) == 0));

    // The progress window a failed load leaves open, and anything else posted, goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return 0;
}
