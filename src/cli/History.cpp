// kelvar-cli history: what each of Kelvar's saves of a slot changed, newest first, as File >
// History... shows it.
#include "cli/Commands.h"

#include "cli/Failure.h"
#include "cli/SlotSource.h"
#include "core/NumberText.h"
#include "core/SlotBackups.h"
#include "core/SlotHistory.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace kelvar::cli {

namespace {

// As diff names its rows: a reputation by its list, the legal record and the ranks by their own.
const char* AreaWord(const HistoryChange& c)
{
    // A reputation change leaves the switch to be named by its list; the other kinds return at
    // once, whatever Where holds.
    switch (c.Kind) {
    case HistoryKind::Punishment:
        return "Punishment";
    case HistoryKind::Crime:
        return "Crime";
    case HistoryKind::Rank:
        return "Guild";
    case HistoryKind::Reputation:
        break;
    }
    return c.Where == Area::Regions ? "Region" : "Faction";
}

} // namespace

// Prints the recorded saves in the order ReadHistory gives them. The place is resolved first
// because the history folder is derived from the saves folder and the slot together. JSON nests
// files and changes under each save, while the table has one line per change, so a save without
// changes appears in the JSON alone.
void RunHistory(const HistoryArgs& args)
{
    if (args.Places.empty() || args.Places.size() > 2)
        BadUsage("history: give [FOLDER] SLOT");
    const SlotPlace place = ResolvePlace(args.Places);
    const std::vector<HistorySave> saves = ReadHistory(SlotHistoryFolder(BackupRoot(), place.Saves, place.Slot));
    if (args.Format == OutputFormat::Json) {
        auto list = nlohmann::ordered_json::array();
        for (const HistorySave& save : saves) {
            auto files = nlohmann::ordered_json::array();
            for (const HistoryFile& file : save.Files)
                files.push_back({ { "File", file.Path.string() },
                    { "Backup",
                        file.Backup.empty() ? nlohmann::ordered_json()
                                            : nlohmann::ordered_json(file.Backup.string()) } });
            auto changes = nlohmann::ordered_json::array();
            // c.File is an index into this save's own Files and is not checked here, so it has to
            // be in range.
            for (const HistoryChange& c : save.Changes)
                changes.push_back({ { "File", save.Files[static_cast<std::size_t>(c.File)].Path.string() },
                    { "Area", AreaWord(c) }, { "Number", c.Number },
                    { "Id", c.Id ? nlohmann::ordered_json(*c.Id) : nlohmann::ordered_json() }, { "Name", c.Name },
                    { "Old", c.Old }, { "New", c.New } });
            list.push_back({ { "Saved", save.When }, { "Files", files }, { "Changes", changes } });
        }
        // The replace handler swaps bytes that are not valid UTF-8, which a path may hold, for
        // U+FFFD; the default handler would throw. With no saves this prints [].
        std::cout << list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        return;
    }
    Table table;
    table.Columns = { { "Saved", false }, { "File", false }, { "Area", false }, { "Number", true }, { "Id", true },
        { "Name", false }, { "Old", true }, { "New", true }, { "Backup", false } };
    // A save with two changes gives two rows that repeat its time; file and backup come from the
    // change's own entry, so they can differ between those rows.
    for (const HistorySave& save : saves)
        for (const HistoryChange& c : save.Changes) {
            const HistoryFile& file = save.Files[static_cast<std::size_t>(c.File)];
            table.Rows.push_back({ save.When, file.Path.string(), AreaWord(c), std::to_string(c.Number),
                c.Id ? std::to_string(*c.Id) : std::string(), c.Name, ReputationText(c.Old), ReputationText(c.New),
                file.Backup.string() });
        }
    // As diff does: a table of nothing prints nothing, a CSV file its header.
    if (args.Format == OutputFormat::Csv)
        WriteCsv(std::cout, table);
    else if (!table.Rows.empty())
        WriteTextTable(std::cout, table);
}

} // namespace kelvar::cli
