/*
 * Carries out the program's commands on save slots: listing, showing, comparing and changing them.
 * Each command checks its arguments, loads its slots into documents of its own and then prints or
 * edits, so no state passes from one command to another. The editing commands gather all changes
 * in an EditPlan and call WritePlan as their last step; an input refused on the way therefore ends
 * the command before that step. Output goes to std::cout, while failures leave through BadUsage,
 * Refuse, FileFailure or a thrown Failure.
 */
#include "cli/Commands.h"

#include "cli/ApplyFile.h"
#include "cli/Diff.h"
#include "cli/Failure.h"
#include "cli/GuildRows.h"
#include "cli/Message.h"
#include "cli/ProblemText.h"
#include "cli/SlotRows.h"
#include "cli/SlotSource.h"
#include "cli/ValueEdits.h"
#include "cli/Where.h"
#include "core/NameTables.h"
#include "core/SlotDocument.h"
#include "core/SlotGuilds.h"

#include <algorithm>

#include <iostream>
#include <system_error>

namespace kelvar::cli {

namespace fs = std::filesystem;

namespace {

void WriteJson(const nlohmann::ordered_json& json)
{
    // Replacing what is not UTF-8 keeps one odd byte in a saved name from losing the whole output.
    std::cout << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

// The callers send JSON to WriteJson beforehand, so everything that is not CSV is printed here as
// the text table.
void WriteTable(const Table& table, OutputFormat format)
{
    if (format == OutputFormat::Csv)
        WriteCsv(std::cout, table);
    else
        WriteTextTable(std::cout, table);
}

// `show --guilds`: the memberships, or why the slot's could not be read.
void ShowGuilds(const ShowArgs& args)
{
    // The slot has to be loaded and complete before ReadSlotGuilds works on the same document.
    SlotDocument doc;
    LoadSlot(doc, ResolvePlace(args.Places));
    RequireComplete(doc);
    ReadSlotGuilds(doc);
    if (args.Format == OutputFormat::Json) {
        nlohmann::ordered_json json;
        json["slot"] = doc.Slot();
        json["name"] = doc.SlotName();
        json["guilds"] = GuildJson(doc);
        WriteJson(json);
    } else {
        WriteTable(GuildTable(doc), args.Format);
    }
    // What could be read is printed first, even when that is an empty list, and flushed so that it
    // comes ahead of a failure raised below.
    std::cout.flush();
    // A missing file is let pass and leaves the list as printed; any other problem fails the
    // command.
    const Problem& why = doc.GuildProblem();
    if (why && why.Kind != ProblemKind::NoFile)
        FileFailure(DescribeSource(doc) + ": the guild memberships cannot be read: " + ProblemText(why));
}

} // namespace

void RunSlots(const SlotsArgs& args)
{
    if (args.Folder.size() > 1)
        BadUsage("slots: give at most one FOLDER");
    // Without an argument the configured folder is used; with one, the argument is resolved by its
    // own rules.
    const std::string folder = args.Folder.empty() ? ConfiguredGameFolder() : GameFolderArgument(args.Folder.front());
    const GameSaves saves = OpenGameFolder(folder);
    Table table;
    table.Columns = { { "Slot", true }, { "Name", false }, { "File", false }, { "Loads", false }, { "Why", false } };
    auto json = nlohmann::ordered_json::array();
    for (const GameSlot& slot : saves.Slots) {
        // A fresh document for each slot, so nothing of one slot shows up in the next. A slot that
        // does not load keeps its line, with "no" under Loads and the reason under Why.
        SlotDocument doc;
        LoadGameSlot(doc, saves, slot.Number, StandardNameTables());
        // Why may hold two notes: the first on the loading, the second on the slot's listing. The
        // "; " is put in only when both are there.
        std::string why = doc.Complete() ? GapNote(doc) : ProblemText(doc.StopProblem());
        if (const std::string unlisted = UnlistedNote(slot); !unlisted.empty())
            why += (why.empty() ? "" : "; ") + unlisted;
        table.Rows.push_back({ std::to_string(slot.Number), doc.SlotName(), slot.Present ? "yes" : "no",
            doc.Complete() ? "yes" : "no", why });
        // The same keys as the table's columns, but File and Loads are true or false here instead
        // of "yes" and "no".
        json.push_back({ { "Slot", slot.Number }, { "Name", doc.SlotName() }, { "File", slot.Present },
            { "Loads", doc.Complete() }, { "Why", why } });
    }
    if (args.Format == OutputFormat::Json)
        WriteJson(json);
    else
        WriteTable(table, args.Format);
}

void RunShow(const ShowArgs& args)
{
    // True with neither flag as well as with both, so naming no list means the same as naming the
    // two.
    const bool both = args.Regions == args.Factions;
    if (args.Places.empty() || args.Places.size() > 2)
        BadUsage("show: give [FOLDER] SLOT");
    // Comes before the CSV check below because the memberships are a single table, which CSV can
    // hold without a choice of list.
    if (args.Guilds) {
        ShowGuilds(args);
        return;
    }
    if (both && args.Format == OutputFormat::Csv)
        BadUsage("show: a CSV file holds one table: choose --regions or --factions");
    SlotDocument doc;
    LoadSlot(doc, ResolvePlace(args.Places));
    // A file that ends early still shows the rows before its end in a table, and then says so.
    // A JSON document is taken whole by the script that reads it: a slot that did not load whole
    // prints none, lest its empty lists read as a save without factions.
    if (doc.Stop() == LoadStop::NoFile || doc.Stop() == LoadStop::Unreadable || args.Format == OutputFormat::Json)
        RequireComplete(doc);
    const bool regions = both || args.Regions;
    const bool factions = both || args.Factions;
    // Empty means that no --where was given, while a present but empty list means that no row met
    // it. The two must stay apart, or a search without a match would print the whole table.
    std::optional<std::vector<int>> regionRows;
    std::optional<std::vector<int>> factionRows;
    if (args.Where) {
        // Both lists are searched, even when only one of them will be printed.
        regionRows = WhereRows(doc, Area::Regions, *args.Where);
        factionRows = WhereRows(doc, Area::Factions, *args.Where);
    }
    // Null stands for no choice of rows. The pointers lead into the optionals above, which must
    // stay unchanged until the output is done.
    const std::vector<int>* chosenRegions = regionRows ? &*regionRows : nullptr;
    const std::vector<int>* chosenFactions = factionRows ? &*factionRows : nullptr;
    if (args.Format == OutputFormat::Json) {
        WriteSlotJson(std::cout, doc, regions, factions, chosenRegions, chosenFactions);
    } else {
        if (regions)
            WriteTable(RegionTable(doc, chosenRegions), args.Format);
        // A CSV file holds the table alone; the crime is in the table form and in JSON.
        if (regions && args.Format == OutputFormat::Table)
            if (const std::string crime = CrimeLine(doc); !crime.empty())
                std::cout << crime << '\n';
        // Only the text form gets here with both lists, since CSV with both was refused above.
        if (regions && factions)
            std::cout << '\n';
        if (factions)
            WriteTable(FactionTable(doc, chosenFactions), args.Format);
    }
    // Puts the rows out before the failure or the notes that may follow.
    std::cout.flush();
    // Needed for the table forms, which were allowed past the first check with a slot that ends
    // early. For JSON it has already been passed.
    RequireComplete(doc);
    if (const std::string note = GapNote(doc); !note.empty())
        Say(DescribeSource(doc) + ": " + note);
    // Goes over all rows of each printed list, including those that --where left out.
    for (const Area area : { Area::Regions, Area::Factions })
        if ((area == Area::Regions ? regions : factions))
            for (int row = 0; row < doc.RowCount(area); ++row)
                if (const std::string note = ReadOnlyNote(doc, area, row); !note.empty())
                    Say(DescribeSource(doc) + ": " + note);
}

// The arguments are checked against each other before a slot is loaded. Then the single targets
// and the --where terms are turned into edits in that order, with guild ranks collected apart
// because an EditPlan does not carry them here.
void RunSet(const SetArgs& args)
{
    if (args.Places.empty() || args.Places.size() > 2)
        BadUsage("set: give [FOLDER] SLOT, then the values");
    if (args.Targets.empty() && args.Wheres.empty())
        BadUsage(
            "set: name at least one value: --region NAME VALUE, --index N VALUE, --faction NAME VALUE, --record N VALUE, --where TERMS VALUE, --punishment REGION FLAGS, --crime CRIME or --guild NAME RANK");
    // Equal flags mean neither or both, and in either case the terms would have no single list to
    // search.
    if (!args.Wheres.empty() && args.Regions == args.Factions)
        BadUsage("set: --where chooses rows of one list: add --regions or --factions");
    if (args.Wheres.empty() && (args.Regions || args.Factions))
        BadUsage("set: --regions and --factions name the list of --where TERMS VALUE");
    SlotDocument doc;
    LoadSlot(doc, ResolvePlace(args.Places));
    RequireComplete(doc);
    EditPlan plan;
    std::vector<std::pair<int, int>> ranks; // membership row, rank
    // The memberships are read only when a target asks for them, so problems with them cannot
    // hinder other edits.
    if (std::any_of(
            args.Targets.begin(), args.Targets.end(), [](const SetTarget& t) { return t.By == SetTarget::Guild; }))
        ReadSlotGuilds(doc);
    for (const SetTarget& t : args.Targets) {
        if (t.By == SetTarget::Guild) {
            const std::string input = "--guild " + Quoted(t.Key);
            const int row = GuildRowByName(doc, t.Key, input);
            const int rank = RankFromText(doc, row, t.Value, input);
            // The same rank given twice is harmless and passes. Rank 3 and then rank 5 for one
            // membership is refused, as neither has precedence.
            for (const auto& [other, value] : ranks)
                if (other == row && value != rank)
                    Refuse(input + ": given two ranks, " + std::to_string(value) + " and " + std::to_string(rank));
            ranks.emplace_back(row, rank);
            continue;
        }
        // The option's name as the user typed it, for messages. Guild targets have left the loop
        // body by now, so what remains for the last branch is --record.
        const char* option = t.By == SetTarget::Region ? "--region"
            : t.By == SetTarget::Index                 ? "--index"
            : t.By == SetTarget::Faction               ? "--faction"
            : t.By == SetTarget::Punishment            ? "--punishment"
            : t.By == SetTarget::Crime                 ? "--crime"
                                                       : "--record";
        // A crime has no key, so its message quotes the value instead.
        const std::string input = std::string(option) + " " + Quoted(t.By == SetTarget::Crime ? t.Value : t.Key);
        ValueEdit edit;
        edit.Input = input;
        if (t.By == SetTarget::Punishment || t.By == SetTarget::Crime) {
            edit.Where = Area::Regions;
            if (t.By == SetTarget::Crime) {
                edit.Field = EditField::Crime;
                // The crime belongs to the save and not to a region; -1 marks that there is no
                // row.
                edit.Row = -1;
                edit.Value = CrimeFromText(doc, t.Value, input);
            } else {
                // A region by its index when the key is a number, else by its name.
                const auto index = WholeNumber(t.Key);
                edit.Field = EditField::Punishment;
                // Unlike --region, which always takes its key as a name, --punishment reads a key
                // such as "17" as an index.
                edit.Row = index ? RegionRowByIndex(doc, *index, option) : RegionRowByName(doc, t.Key, option);
                edit.Value = PunishmentFromText(doc, edit.Row, t.Value, input);
            }
            plan.Add(doc, std::move(edit));
            continue;
        }
        // Sets the list and the row only; the value is converted once, after the switch. The kinds
        // already handled above simply break.
        switch (t.By) {
        case SetTarget::Punishment:
        case SetTarget::Crime:
            break;
        case SetTarget::Region:
            edit.Where = Area::Regions;
            edit.Row = RegionRowByName(doc, t.Key, option);
            break;
        case SetTarget::Index: {
            const auto index = WholeNumber(t.Key);
            // The limit comes from the loaded slot: with 62 regions the message says 0 to 61.
            if (!index)
                Refuse(input + ": a region index is 0 to " + std::to_string(doc.RegionCount() - 1), reason::kNoSuchRow);
            edit.Where = Area::Regions;
            edit.Row = RegionRowByIndex(doc, *index, option);
            break;
        }
        case SetTarget::Faction:
            edit.Where = Area::Factions;
            edit.Row = FactionRowByName(doc, t.Key, option);
            break;
        case SetTarget::Record: {
            const auto record = WholeNumber(t.Key);
            // A save without factions needs wording of its own, as the range would otherwise read
            // "0 to -1".
            if (!record)
                Refuse(input + ": a record number is "
                        + (doc.FactionCount() == 0 ? std::string("of no use here: the save holds no factions")
                                                   : "0 to " + std::to_string(doc.FactionCount() - 1)),
                    reason::kNoSuchRow);
            edit.Where = Area::Factions;
            edit.Row = FactionRowByRecord(doc, *record, option);
            break;
        }
        case SetTarget::Guild:
            break;
        }
        edit.Value = ValueFromText(doc, edit.Where, edit.Row, t.Value, input);
        plan.Add(doc, std::move(edit));
    }
    // If there are terms, the checks above made sure that exactly one flag is set. Without terms
    // the loop does not run and this choice has no effect.
    const Area whereArea = args.Regions ? Area::Regions : Area::Factions;
    for (const SetWhere& w : args.Wheres) {
        const std::string input = "--where " + Quoted(w.Terms);
        // Terms are judged on the values as loaded, because adding to the plan leaves the document
        // alone. A reputation given by --index in the same command does not change which rows meet
        // them.
        const std::vector<int> rows = WhereRows(doc, whereArea, w.Terms);
        if (rows.empty())
            Refuse(input + ": no " + std::string(args.Regions ? "region" : "faction") + " meets it");
        for (const int row : rows) {
            ValueEdit edit;
            edit.Input = input;
            edit.Where = whereArea;
            edit.Row = row;
            // Converted anew for each row, since the conversion depends on the row it is meant
            // for.
            edit.Value = ValueFromText(doc, whereArea, row, w.Value, input);
            plan.Add(doc, std::move(edit));
        }
    }
    // Every input was accepted: the ranks join the document's edits, which the plan's save writes.
    for (const auto& [row, rank] : ranks)
        doc.SetGuildRank(row, rank);
    WritePlan(doc, plan, args.Write);
}

void RunApply(const ApplyArgs& args)
{
    if (args.Places.size() < 2 || args.Places.size() > 3)
        BadUsage("apply: give [FOLDER] SLOT FILE");
    // The last place is the file and the ones before it name the slot: "games", "3", "new.csv"
    // gives the place "games", "3".
    const std::vector<std::string> place(args.Places.begin(), args.Places.end() - 1);
    SlotDocument doc;
    LoadSlot(doc, ResolvePlace(place));
    // Must come before the file is read, because its rows are looked up in this document and would
    // be missed in one that ended early.
    RequireComplete(doc);
    const EditPlan plan = ReadApplyFile(doc, args.Places.back(), args.Format);
    WritePlan(doc, plan, args.Write);
}

void RunPardon(const PardonArgs& args)
{
    if (args.Places.empty() || args.Places.size() > 2)
        BadUsage("pardon: give [FOLDER] SLOT, then any --region NAME, --index N or --where TERMS to pardon only those");
    SlotDocument doc;
    LoadSlot(doc, ResolvePlace(args.Places));
    RequireComplete(doc);
    // Stays empty when no region is named, which leaves the choice to RowsToPardon.
    std::vector<int> chosen;
    for (const SetTarget& t : args.Regions) {
        if (t.By == SetTarget::Index) {
            const auto index = WholeNumber(t.Key);
            if (!index)
                Refuse(
                    "--index " + Quoted(t.Key) + ": a region index is 0 to " + std::to_string(doc.RegionCount() - 1));
            chosen.push_back(RegionRowByIndex(doc, *index, "--index"));
        } else {
            chosen.push_back(RegionRowByName(doc, t.Key, "--region"));
        }
    }
    for (const std::string& terms : args.Wheres) {
        const std::vector<int> rows = WhereRows(doc, Area::Regions, terms);
        // Refused at once, because a list left empty by a fruitless search would look the same as
        // no choice at all.
        if (rows.empty())
            Refuse("--where " + Quoted(terms) + ": no region meets these terms; nothing was written");
        chosen.insert(chosen.end(), rows.begin(), rows.end());
    }
    // What Edition > Clear Criminal Record... does: each region with a negative reputation or a
    // punishment back to 0 and none, and the crime cleared.
    EditPlan plan;
    // A region with reputation -20 and a punishment gets two edits. One with reputation 10 and a
    // punishment gets only the second and keeps its 10.
    for (const int row : doc.RowsToPardon(chosen)) {
        const std::string input = "pardon of " + Quoted(RowName(doc, Area::Regions, row));
        if (doc.Value(Area::Regions, row) < 0)
            plan.Add(doc, { Area::Regions, row, 0, input });
        if (doc.Punishment(row) != 0)
            plan.Add(doc, { Area::Regions, row, 0, input, EditField::Punishment });
    }
    // Does not depend on the regions chosen: a pardon limited to one region clears the crime as
    // well.
    if (doc.HasCrime() && doc.Crime() != 0)
        plan.Add(doc, { Area::Regions, -1, 0, "pardon", EditField::Crime });
    WritePlan(doc, plan, args.Write);
}

void RunDiff(const DiffArgs& args)
{
    if (args.Sides.size() != 2)
        BadUsage("diff: give A and B, each FOLDER:SLOT or a SAVEVARS.DAT file");
    SlotDocument a;
    SlotDocument b;
    const DiffSide sideA = LoadDiffSide(a, args.Sides[0]);
    const DiffSide sideB = LoadDiffSide(b, args.Sides[1]);
    // A side may hold just one of the lists, so at least one has to be present on both sides for a
    // comparison to mean anything.
    if (!(sideA.Regions && sideB.Regions) && !(sideA.Factions && sideB.Factions))
        Refuse("diff: " + args.Sides[0] + " and " + args.Sides[1]
            + " hold no list in common (one holds the regions alone, the other the factions alone)");
    // Only lists held by both sides are compared; otherwise each row of the other list would count
    // as a difference.
    const std::vector<DiffRow> rows = DiffRows(
        a, b, { sideA.Regions && sideB.Regions, sideA.Factions && sideB.Factions });
    // A script parses what it asked for even when the sides are alike: an empty list, a header.
    if (args.Format == OutputFormat::Json)
        WriteJson(DiffJson(rows));
    else if (!rows.empty() || args.Format == OutputFormat::Csv)
        WriteTable(DiffTable(rows), args.Format);
    // Carries an exit status and no message, and is thrown after the differences are printed.
    // Without the option, differing sides end the command normally.
    if (args.ExitCode && !rows.empty())
        throw Failure(ExitStatus::Differ, {});
}

} // namespace kelvar::cli
