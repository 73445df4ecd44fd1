/*
 * Fills the region and faction lists from a SAVEVARS file, one row per record in file order. Both
 * loaders empty the list and set up the progress window, then read the file into an image and
 * append each row's cells from left to right, so the append calls must follow the order of the
 * columns set up here. A record that cannot be read ends the load, and the rows added before it
 * stay.
 */
#include "ui/TableLoaders.h"

#include "core/NameTables.h"
#include "core/NumberText.h"
#include "core/Standing.h"
#include "ui/ProgressWindow.h"
#include "core/SavevarsFile.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <unordered_map>

namespace kelvar {

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A code outside the table gives an empty cell; a negative one becomes a huge size_t and ends up
// there too.
template <std::size_t N>
QString NameOrEmpty(const std::array<std::string, N>& table, std::size_t code)
{
    return code < N ? Q(table[code]) : QString();
}

void StartProgress(const char* caption, int maximum)
{
    ProgressWindow& progress = ProgressWindow::Instance();
    progress.SetCaption(QString::fromLatin1(caption));
    progress.SetRange(0, maximum);
}

void PrepareList(ListView& list, int columns, void (*setup)(ListView&))
{
    list.RemoveAllRows();
    // Sorting may still be on from SortListView; switched off, rows stay where AddRow puts them,
    // and the row number it returns holds while the cells are appended.
    list.SetSorted(false);
    list.SetSmallIcons(&ReputationIcons());
    // Only the count is compared, so `columns` must equal the number of columns that setup makes;
    // otherwise they would be set up again on every load.
    if (list.columnCount() != columns)
        setup(list);
}

} // namespace

void SetupRegionColumns(ListView& list)
{
    list.SetColumns({
        { "Region", ColumnAlign::Left, 2600 },
        { "Reputation", ColumnAlign::Center, 1200 },
        { "Status", ColumnAlign::Left, 1600 },
    });
}

void SetupFactionColumns(ListView& list)
{
    list.SetColumns({
        { "Faction", ColumnAlign::Left, 1600 },
        { "Reputation", ColumnAlign::Center, 1000 },
        { "Power", ColumnAlign::Center, 650 },
        { "Faction Type", ColumnAlign::Left, 1440 },
        { "Social Group", ColumnAlign::Left, 1440 },
        { "Guild Group", ColumnAlign::Left, 1440 },
        { "Region", ColumnAlign::Left, 1440 },
        { "Race", ColumnAlign::Left, 1440 },
        { "Vampire Clan", ColumnAlign::Left, 1440 },
        { "Ruler", ColumnAlign::Center, 650 },
        { "Id", ColumnAlign::Left, 500 },
    });
}

void LoadRegions(ListView& list, const NameTables& names, const std::filesystem::path& savevars)
{
    PrepareList(list, 3, SetupRegionColumns);
    StartProgress("Reading Region Reputation", kRegionCount);
    const auto image = SavevarsImage::Read(savevars);
    if (!image)
        return;
    ProgressWindow::Instance().ShowModeless();
    for (int k = 0; k < kRegionCount; ++k) {
        const auto value = image->RegionValue(k);
        if (!value)
            return;
        const int row = list.AddRow(Q(names.RegionNames[static_cast<std::size_t>(k)]));
        list.AppendSubItem(row, Q(ReputationText(*value)));
        list.AppendSubItem(row, Q(LegalStatus(*value)));
        list.SetSmallIcon(row, IconIndex(*value));
        ProgressWindow::Instance().SetValue(k + 1);
    }
    ProgressWindow::CloseWindow();
}

bool LoadFactions(ListView& list, const NameTables& names, const std::filesystem::path& savevars)
{
    PrepareList(list, 11, SetupFactionColumns);
    StartProgress("Reading Faction Reputation", kFactionCount);
    const auto image = SavevarsImage::Read(savevars);
    if (!image)
        return false;
    ProgressWindow::Instance().ShowModeless();

    // The vampire clan is the first record in file order, listed yet or not, with that id.
    std::unordered_map<std::int16_t, int> firstRecordWithId;
    // A pass of its own, because a clan's record may come after the record that names it.
    // try_emplace keeps the first: with one id in records 4 and 9, 4 stays.
    for (int k = 0; k < kFactionCount; ++k)
        if (const auto record = image->Faction(k))
            firstRecordWithId.try_emplace(record->Id, k);

    for (int k = 0; k < kFactionCount; ++k) {
        const auto record = image->Faction(k);
        // Type indexes FactionTypeNames directly below, without the check in NameOrEmpty, so a
        // type past the table ends the load.
        if (!record || record->Type >= kFactionTypeNameCount)
            return false;
        const FactionRecord& f = *record;
        const int row = list.AddRow(Q(f.Name));
        // A sort moves rows, so the row number stops matching the file; k keeps the record's own
        // place.
        list.SetRecordIndex(row, k);
        list.SetSmallIcon(row, IconIndex(f.Reputation));
        list.AppendSubItem(row, Q(ReputationText(f.Reputation)));
        list.AppendSubItem(row, Q(ReputationText(f.Power)));
        list.AppendSubItem(row, Q(names.FactionTypeNames[f.Type]));
        list.AppendSubItem(row, NameOrEmpty(names.SocialGroupNames, f.SocialGroup));
        list.AppendSubItem(row, NameOrEmpty(names.GuildGroupNames, f.GuildGroup));
        list.AppendSubItem(row, NameOrEmpty(names.RegionNames, f.Region));
        list.AppendSubItem(row, NameOrEmpty(names.RaceNames, f.Race));
        QString clan;
        if (f.Ruler != 0) {
            const auto found = firstRecordWithId.find(f.VampireClan);
            // The record is dereferenced without a test, since the map holds only records this
            // same image has already given.
            if (found != firstRecordWithId.end())
                clan = Q(image->Faction(found->second)->Name);
        }
        // Appended even when empty, since a skipped cell would shift Ruler and Id one column to
        // the left.
        list.AppendSubItem(row, clan);
        list.AppendSubItem(row, f.Ruler != 0 ? QString::number(f.Ruler) : QString());
        list.AppendSubItem(row, Q(ReputationText(f.Id)));
        ProgressWindow::Instance().SetValue(k + 1);
    }
    ProgressWindow::CloseWindow();
    return true;
}

} // namespace kelvar
