// kelvar-cli: the editor's slots, values and saves from a terminal, for scripts, saves kept in
// git and machines without a desktop. It links the core alone.
#include "cli/Commands.h"
#include "cli/Failure.h"
#include "cli/Message.h"
#include "cli/Output.h"
#include "cli/Where.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string_view>
#include <system_error>
#include <iostream>
#include <map>

#ifndef KELVAR_VERSION
// Used when the build defines no version. A definition from the build must be a string literal
// too, since main appends it to a std::string.
#define KELVAR_VERSION "unknown"
#endif

namespace {

using namespace kelvar::cli;

// CLI11 builds a usage line from the option names; [FOLDER] SLOT is one positional list that
// the commands take apart themselves, so each command states its own usage.
class UsageFormatter final : public CLI::Formatter {
public:
    // The map is keyed by the App's address, so the text must be registered for the very object
    // whose help is printed. An App that has no entry gets CLI11's generated usage line.
    void SetUsage(const CLI::App* app, std::string usage) { m_usage[app] = std::move(usage); }
    std::string make_usage(const CLI::App* app, std::string name) const override
    {
        const auto it = m_usage.find(app);
        if (it == m_usage.end())
            return CLI::Formatter::make_usage(app, std::move(name));
        return "Usage: " + it->second + "\n";
    }

private:
    std::map<const CLI::App*, std::string> m_usage;
};

// Dispatch looks names up with at(), which throws on an unknown one. The IsMember checks on the
// options keep such names out, so a format added there needs an entry here as well.
const std::map<std::string, OutputFormat> kFormats = {
    { "table", OutputFormat::Table },
    { "csv", OutputFormat::Csv },
    { "json", OutputFormat::Json },
};

// CLI11 keeps a reference to `format` and fills it during the parse, so the string must outlive
// that. Left alone when the option is not given, it keeps the caller's initial value, which is how
// the default comes about.
CLI::Option* AddFormat(CLI::App* command, std::string& format)
{
    return command->add_option("--format", format, "table (aligned text, the default), csv or json")
        ->check(CLI::IsMember({ "table", "csv", "json" }));
}

// The [FOLDER] SLOT... words, listed in the usage line rather than the help's positional group.
CLI::Option* AddPlaces(CLI::App* command, std::vector<std::string>& places)
{
    // A name without dashes makes the option positional, and the empty group hides it from the
    // help. The number of words is not checked here, so a missing SLOT is not noticed by the
    // parse.
    return command->add_option("places", places)->group("");
}

// --dry-run, --format text|json and --quiet of the commands that write.
CLI::Option* AddWriteOptions(CLI::App* command, WriteOptions& options, std::string& format,
    std::vector<std::string> formats = { "text", "json" })
{
    // `options` and `format` are bound by reference and filled during the parse. The flags land
    // straight in the command's WriteOptions, but Json does not: main derives it from `format`
    // just before it runs the command.
    command->add_flag("--dry-run", options.DryRun,
        "say each value that would be written (file, row, old, new); write nothing, take no backup");
    command->add_flag("--quiet", options.Quiet, "say nothing when all went well");
    return command
        ->add_option("--format", format, "the report: text (a sentence on stderr, the default) or json (on stdout)")
        ->check(CLI::IsMember(formats));
}

// CLI11 prints a footer as one line; a terminal wants it in lines of a readable length.
std::string Wrapped(const std::string& text, std::size_t width = 78)
{
    // Greedy filling: a word joins the current line if the line, one space and the word fit in
    // `width`. With 78, a line of 70 characters still takes a word of 7 (70 + 1 + 7 = 78), while a
    // word of 8 starts the next line.
    std::string out;
    std::size_t lineStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // For the last word find gives npos, which min turns into the text's length; `i` then
        // steps past the end and the loop stops.
        const std::size_t end = std::min(text.find(' ', i), text.size());
        const std::string word = text.substr(i, end - i);
        // The first test is false at the start of a line, so a word longer than `width` gets a
        // line of its own, uncut, without an empty line before it.
        if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > width) {
            out += '\n';
            lineStart = out.size();
        } else if (out.size() > lineStart) {
            out += ' ';
        }
        out += word;
        i = end + 1;
    }
    return out;
}

// Points at the buffer that lives in main, set there before anything is printed. OutputWritten
// dereferences it unchecked, so it must not be called before that or after main has returned.
OutputBuffer* g_output = nullptr;

// Flushes the data written to standard output; when any of it could not be written (a full disk,
// a closed pipe), says so, since a script would otherwise take a cut-off output for the whole.
bool OutputWritten(const char* after = "")
{
    // Flushing comes first because an error on bytes still held in the buffer shows only once they
    // are written out.
    std::cout.flush();
    if (std::cout && g_output->Error() == 0)
        return true;
    // The stream can have failed while the buffer holds no error number; the message then leaves
    // out the system's reason. `after` is appended to the sentence by a caller that has more to
    // say about the outcome.
    const int error = g_output->Error();
    std::cerr << "kelvar-cli: the output could not be written"
              << (error != 0 ? ": " + std::generic_category().message(error) : std::string()) << after << '\n';
    return false;
}

// set and apply with --format json, as typed: such a script reads the standard output alone, so
// even a command line the parser refuses answers there.
bool AsksJsonReport(int argc, char** argv)
{
    // The count is tested first, as argv[1] may be absent. The command must be the first word, so
    // a line that begins with an option gets no JSON answer from here.
    if (argc < 2 || (std::string_view(argv[1]) != "set" && std::string_view(argv[1]) != "apply"))
        return false;
    for (int k = 2; k < argc; ++k) {
        const std::string_view word = argv[k];
        // Both spellings CLI11 accepts are looked for: one word joined by "=", or two words in a
        // row. The k + 1 test keeps a trailing --format from reading past the arguments. The raw
        // words are searched because a refused parse may have stopped before it filled the format
        // string.
        if (word == "--format=json" || (word == "--format" && k + 1 < argc && std::string_view(argv[k + 1]) == "json"))
            return true;
    }
    return false;
}

bool AsksDryRun(int argc, char** argv)
{
    // Reads the raw words for the same reason as AsksJsonReport. It begins at 2 because 0 is the
    // program and 1 the command.
    for (int k = 2; k < argc; ++k)
        if (std::string_view(argv[k]) == "--dry-run")
            return true;
    return false;
}

const char* const kPlacesHelp = "FOLDER is the game folder (the one set in kelvar when left out); SLOT is 0 to 5 or "
                                "the slot's saved name. For Daggerfall Unity's saves FOLDER is their Saves folder, the "
                                "engine's data folder or a portable install, and SLOT the number n of SAVEn or the save's "
                                "name.";

} // namespace

// Registers every command with the variables its options fill, parses the command line, turns the
// collected words into the chosen command's argument struct and runs it. Commands report trouble
// by throwing Failure, whose status becomes the exit status; the handlers at the end also check
// that the printed output really went out.
int main(int argc, char** argv)
{
    // From here on everything sent to std::cout passes through this buffer, so that OutputWritten
    // can ask it for the error number of a failed write.
    OutputBuffer output(1);
    g_output = &output;
    std::streambuf* const standard = std::cout.rdbuf(&output);
    // Declared after `output`, so it is destroyed first: std::cout has its own buffer back before
    // `output` goes away. In the other order the stream would be left pointing at a dead object
    // when the program flushes it at exit.
    struct Restore {
        std::streambuf* buffer;
        ~Restore() { std::cout.rdbuf(buffer); }
    } restore { standard };
    CLI::App app("Kelvar's view of Daggerfall's save slots from a terminal: list them, show their region and "
                 "faction reputation, set values, apply a file of them, compare two slots, see what each save changed.",
        "kelvar-cli");
    auto formatter = std::make_shared<UsageFormatter>();
    // This must come before the first add_subcommand, because a subcommand copies its parent's
    // formatter when it is created. The pointer is shared, so usage texts registered later still
    // reach every command's help.
    app.formatter(formatter);
    app.set_version_flag("--version", std::string("kelvar-cli ") + KELVAR_VERSION);
    // Exactly one command is demanded, so a successful parse leaves precisely one branch of the
    // dispatch below to run.
    app.require_subcommand(1);
    formatter->SetUsage(&app, "kelvar-cli COMMAND [OPTIONS] ...   (kelvar-cli COMMAND --help for each)");
    // Subcommands inherit this footer when they are created, which is why each one below sets a
    // footer of its own.
    app.footer(
        Wrapped("Exit status: 0 done, 1 an input was refused (nothing written), 2 bad usage, 3 a file could not be "
                "read or written, 4 diff --exit-code found the sides differ."));

    // The argument structs and format strings of all commands live in main's frame, since CLI11
    // holds references to them until the parse and the dispatch reads them afterwards.
    SlotsArgs slots;
    std::string slotsFormat = "table";
    auto* slotsCommand = app.add_subcommand("slots",
        "The slots (the DOS game's six, or every save of Daggerfall Unity): number, name, whether the slot's file is there and loads, and why not.");
    formatter->SetUsage(slotsCommand, "kelvar-cli slots [FOLDER] [--format table|csv|json]");
    AddPlaces(slotsCommand, slots.Folder);
    AddFormat(slotsCommand, slotsFormat);
    slotsCommand->footer(Wrapped("FOLDER is the game folder (the one set in kelvar when left out)."));

    ShowArgs show;
    std::string showFormat = "table";
    auto* showCommand = app.add_subcommand(
        "show", "Every region and faction row of a slot, with the columns the window shows.");
    formatter->SetUsage(showCommand,
        "kelvar-cli show [FOLDER] SLOT [--regions | --factions | --guilds] [--where TERMS] [--format table|csv|json]");
    AddPlaces(showCommand, show.Places);
    // The three flags exclude one another pairwise: --factions refuses --regions, and --guilds
    // refuses both.
    auto* regionsFlag = showCommand->add_flag("--regions", show.Regions, "only the region list");
    auto* factionsFlag = showCommand->add_flag("--factions", show.Factions, "only the faction list")
                             ->excludes(regionsFlag);
    showCommand
        ->add_flag("--guilds", show.Guilds,
            "only the guild memberships: rank, title, since when, the reputation the rank needs")
        ->excludes(regionsFlag)
        ->excludes(factionsFlag);
    AddFormat(showCommand, showFormat);
    showCommand->add_option("--where", show.Where, kWhereHelp)->type_name("TERMS");
    showCommand->footer(Wrapped(std::string(kPlacesHelp)
        + " Rows lead with the region's index or the faction's record number; JSON adds every decoded field of a "
          "faction record and each row's meaning in the game. CSV holds one list: choose --regions or --factions."));

    SetArgs set;
    // Each option's words as typed, one entry per time it is given: CLI11 would fill a NAME left
    // without its VALUE with an empty text (which reads as 0) and shift every later pair.
    struct SetWords {
        SetTarget::Kind By;
        std::string Option;
        // Unless Single is set, names and values alternate. `--region Daggerfall 10 Dwynnen 20`
        // gives one entry of four words, which the dispatch splits into two targets.
        std::vector<std::string> Words;
        bool Where = false;  // --where TERMS VALUE: By is not used
        bool Single = false; // one word a target, no VALUE after it (--crime CRIME)
    };
    std::vector<SetWords> setWords;
    auto* setCommand = app.add_subcommand("set", "Set reputation values and save them into the slot.");
    formatter->SetUsage(setCommand,
        "kelvar-cli set [FOLDER] SLOT (--region NAME | --index N | --faction NAME | --record N | --where TERMS) VALUE ... [--regions | --factions] [--punishment REGION FLAGS] ... [--crime CRIME] [--guild NAME RANK ...] [--dry-run] [--format text|json] [--quiet]");
    AddPlaces(setCommand, set.Places);
    // Shared by the options that take pairs. Each of them swallows all the words up to the next
    // option, so SLOT has to stand before them: in `--region Dwynnen 10 3` the 3 counts as a third
    // word of the option, and the odd number is refused.
    auto addTarget = [&](const std::string& name, SetTarget::Kind by, const std::string& help, const std::string& type,
                         bool where = false) {
        // trigger_on_parse runs the callback at each occurrence instead of once at the end with
        // all words joined. That keeps the occurrences apart and records different options in the
        // order they were typed.
        return setCommand
            ->add_option(
                name,
                [&setWords, by, name, where](const CLI::results_t& words) {
                    // The callback runs long after addTarget has returned, so it holds copies of
                    // `by`, `name` and `where`; only setWords, which lives as long as main, is
                    // captured by reference.
                    setWords.push_back({ by, name, words, where, false });
                    return true;
                },
                help)
            ->type_name(type)
            ->type_size(1)
            ->expected(1, CLI::detail::expected_max_vector_size)
            ->allow_extra_args()
            ->trigger_on_parse();
    };
    addTarget("--region", SetTarget::Region, "a region, named as in the region list", "NAME VALUE");
    addTarget("--index", SetTarget::Index, "a region, by its index", "N VALUE");
    addTarget("--faction", SetTarget::Faction, "a faction, by its name", "NAME VALUE");
    addTarget("--record", SetTarget::Record, "a faction, by its record number", "N VALUE");
    // The Region kind is only a filler here. The final `true` marks the entry as --where, and the
    // dispatch then sends its pairs to set.Wheres without looking at the kind.
    addTarget("--where", SetTarget::Region,
        std::string("every row of the list --regions or --factions names that the terms choose: ") + kWhereHelp,
        "TERMS VALUE", true);
    addTarget("--punishment", SetTarget::Punishment,
        "a region's punishment (the region by its name or index): none, banished, sentenced to death, both joined by \",\", or the flags 0 to 255",
        "REGION FLAGS");
    addTarget("--guild", SetTarget::Guild,
        "a guild membership's rank (0 to 9), the guild named as show --guilds names it", "NAME RANK");
    // One word, so that SLOT may follow it.
    setCommand
        ->add_option(
            "--crime",
            [&setWords](const CLI::results_t& words) {
                // Marked Single so that the dispatch takes the word itself as the value instead of
                // looking for a pair.
                setWords.push_back({ SetTarget::Crime, "--crime", words, false, true });
                return true;
            },
            "the crime the player is being pursued for: none, its name (\"Criminal Conspiracy\") or its number")
        ->type_name("CRIME")
        ->type_size(1)
        ->expected(1)
        ->trigger_on_parse();
    auto* setRegionsFlag = setCommand->add_flag("--regions", set.Regions, "--where chooses regions");
    setCommand->add_flag("--factions", set.Factions, "--where chooses factions")->excludes(setRegionsFlag);
    std::string setFormat = "text";
    AddWriteOptions(setCommand, set.Write, setFormat);
    setCommand->footer(Wrapped(std::string(kPlacesHelp)
        + " VALUE is read as the edit box reads it: a number between -32768 and 32767 (-100 and 100 in Daggerfall "
          "Unity's saves), rounded half to even; \"-\" "
          "is 0, an empty VALUE bad usage. Nothing is written unless every value is accepted; then only the values that change are, "
          "after a backup of the file under $XDG_DATA_HOME/kelvar/backups."));

    ApplyArgs apply;
    // Empty means the option was not given, which the dispatch must be able to tell from a choice.
    // This one says how FILE is read; applyReport below says how the result is reported.
    std::string applyFormat;
    auto* applyCommand = app.add_subcommand("apply", "Set the values of a CSV or JSON file in the form show writes.");
    formatter->SetUsage(applyCommand,
        "kelvar-cli apply [FOLDER] SLOT FILE [--input-format csv|json] [--dry-run] [--format text|json] [--quiet]");
    AddPlaces(applyCommand, apply.Places);
    std::string applyReport = "text";
    // "csv" is let through the parse here although no such report exists; the dispatch turns it
    // into a choice of input format.
    AddWriteOptions(applyCommand, apply.Write, applyReport, { "text", "json", "csv" });
    applyCommand
        ->add_option("--input-format", applyFormat, "how to read FILE (by default its name, else its first character)")
        ->check(CLI::IsMember({ "csv", "json" }));
    applyCommand->footer(Wrapped(std::string(kPlacesHelp)
        + " FILE \"-\" is the standard input. Rows are found by their Index or Record first, their name serving as a "
          "check, else by name; rows whose value does not change write nothing."));

    PardonArgs pardon;
    std::vector<std::string> pardonRegions, pardonIndices;
    auto* pardonCommand = app.add_subcommand("pardon",
        "Clear the criminal record and save it into the slot: every region with a negative reputation or a punishment back to 0 and none, and the pending crime cleared.");
    formatter->SetUsage(pardonCommand,
        "kelvar-cli pardon [FOLDER] SLOT [--region NAME | --index N | --where TERMS] ... [--dry-run] [--format text|json] [--quiet]");
    AddPlaces(pardonCommand, pardon.Places);
    // allow_extra_args(false) ends the option after one word, so in `--region Dwynnen 3` the 3 is
    // left for SLOT. It also ensures one stored word per occurrence, which the merging at dispatch
    // counts on.
    auto* pardonRegionOption = pardonCommand
                                   ->add_option("--region", pardonRegions,
                                       "pardon only this region (by its name); may be repeated")
                                   ->type_name("NAME")
                                   ->allow_extra_args(false);
    auto* pardonIndexOption = pardonCommand
                                  ->add_option("--index", pardonIndices,
                                      "pardon only this region (by its index); may be repeated")
                                  ->type_name("N")
                                  ->allow_extra_args(false);
    pardonCommand
        ->add_option("--where", pardon.Wheres, std::string("pardon only the regions these terms choose: ") + kWhereHelp)
        ->type_name("TERMS")
        ->allow_extra_args(false);
    std::string pardonFormat = "text";
    AddWriteOptions(pardonCommand, pardon.Write, pardonFormat);
    pardonCommand->footer(Wrapped(std::string(kPlacesHelp)
        + " Regions named with --region or --index, or chosen with --where, are pardoned alone, the crime cleared with them; a positive "
          "reputation stays. Only the values that change are written, after a backup of the file."));

    DiffArgs diff;
    std::string diffFormat = "table";
    auto* diffCommand = app.add_subcommand(
        "diff", "The values that differ between two slots or two SAVEVARS.DAT files.");
    formatter->SetUsage(diffCommand, "kelvar-cli diff A B [--exit-code] [--format table|csv|json]");
    AddPlaces(diffCommand, diff.Sides);
    AddFormat(diffCommand, diffFormat);
    diffCommand->add_flag("--exit-code", diff.ExitCode,
        "exit with 4 when the sides differ, 0 when they are alike (a failure never exits 4)");
    diffCommand->footer(
        Wrapped("A and B are each FOLDER:SLOT, a SAVEVARS.DAT file, or a SLOT of the game folder set in kelvar. "
                "Regions are paired by their index, factions by their id; a faction only one side holds has "
                "the other side empty. Alike sides print nothing as a table, the header as CSV and [] as JSON."));

    HistoryArgs history;
    std::string historyFormat = "table";
    auto* historyCommand = app.add_subcommand(
        "history", "What each of Kelvar's saves of a slot changed, newest first.");
    formatter->SetUsage(historyCommand, "kelvar-cli history [FOLDER] SLOT [--format table|csv|json]");
    AddPlaces(historyCommand, history.Places);
    AddFormat(historyCommand, historyFormat);
    historyCommand->footer(Wrapped(std::string(kPlacesHelp)
        + " One row per value a save wrote: when, the file, the row, its old and new value, and the backup that holds "
          "the file as it was before the load's first save. A slot Kelvar never saved prints nothing as a table, the "
          "header as CSV and [] as JSON."));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // The help and version exceptions derive from ParseError, so their handlers must stand
        // before that one or a request for help would end as bad usage. exit() prints the text to
        // std::cout and gives the status, which counts only if the text was really written.
        const int status = app.exit(e);
        return OutputWritten() ? status : static_cast<int>(ExitStatus::FileError);
    } catch (const CLI::CallForAllHelp& e) {
        const int status = app.exit(e);
        return OutputWritten() ? status : static_cast<int>(ExitStatus::FileError);
    } catch (const CLI::CallForVersion& e) {
        const int status = app.exit(e);
        return OutputWritten() ? status : static_cast<int>(ExitStatus::FileError);
    } catch (const CLI::ParseError& e) {
        // CLI11 takes an unknown first word for a missing command; the user meant one by it.
        const bool noCommand = app.get_subcommands().empty();
        // CLI11's own sentence is replaced in two cases only: no argument at all, or a first word
        // that names no command, as in `kelvar-cli shwo 0`. If the first word starts with a dash,
        // the parser's sentence about it stays.
        std::string message = e.what();
        if (noCommand && argc == 1)
            message = "give a command: slots, show, set, apply, pardon, diff or history";
        else if (noCommand && argv[1][0] != '-')
            message = Quoted(argv[1])
                + ": there is no such command; the commands are slots, show, set, apply, pardon, diff and history";
        // app.exit is not called for errors, so CLI11's own error codes do not reach the caller;
        // each parse error ends with the Usage status instead.
        Say(message);
        std::cerr << "(kelvar-cli --help lists the commands; kelvar-cli COMMAND --help explains one)\n";
        if (AsksJsonReport(argc, argv)) {
            // The parser's message is wrapped in a Failure so that a refused command line gives
            // the same kind of report as a refusal by the command itself.
            PrintFailureReport(Failure(ExitStatus::Usage, message), AsksDryRun(argc, argv));
            if (!OutputWritten())
                return static_cast<int>(ExitStatus::FileError);
        }
        return static_cast<int>(ExitStatus::Usage);
    }

    // set and apply answer every outcome with one JSON object when asked, a failure too.
    const bool writes = *setCommand || *applyCommand;
    const bool jsonReport = (*setCommand && setFormat == "json") || (*applyCommand && applyReport == "json");
    const bool dryRun = *setCommand ? set.Write.DryRun : apply.Write.DryRun;
    try {
        // An App converts to true once its command has been parsed, which is how the branch is
        // chosen.
        if (*slotsCommand) {
            slots.Format = kFormats.at(slotsFormat);
            RunSlots(slots);
        } else if (*showCommand) {
            show.Format = kFormats.at(showFormat);
            RunShow(show);
        } else if (*setCommand) {
            // The pairs in the order they were typed. A name or index without its value is a slip
            // of the keyboard, and no guess at what was meant may write a value.
            for (const SetWords& given : setWords) {
                if (given.Single) {
                    // The name stays empty and the word goes where the other kinds carry their
                    // value.
                    for (const std::string& word : given.Words)
                        set.Targets.push_back({ given.By, {}, word });
                    continue;
                }
                // An odd count means the last word has no partner. `--region Daggerfall 10
                // Dwynnen` has three words, so the message names Dwynnen. The throw comes before
                // RunSet is reached, and the targets already collected are dropped with nothing
                // written.
                if (given.Words.size() % 2 != 0)
                    throw Failure(ExitStatus::Usage,
                        "set: " + given.Option + " " + Quoted(given.Words.back()) + " has no value: each "
                            + given.Option + " takes "
                            + (given.Where                              ? "its TERMS"
                                    : given.By == SetTarget::Punishment ? "a REGION"
                                    : given.By == SetTarget::Region || given.By == SetTarget::Faction
                                        || given.By == SetTarget::Guild
                                    ? "a NAME"
                                    : "an N")
                            + (given.By == SetTarget::Guild ? " and its RANK" : " and its VALUE")
                            + "; nothing was written");
                // The count is even by now, so Words[k + 1] exists for every k this loop visits.
                for (std::size_t k = 0; k < given.Words.size(); k += 2) {
                    // An empty VALUE is most often a script's variable left unset, not a wish for 0.
                    const std::string& value = given.Words[k + 1];
                    // A value of spaces or tabs alone counts as empty too. Someone who means 0 can
                    // still type 0 or \"-\", both of which pass this test.
                    if (value.find_first_not_of(" \t") == std::string::npos)
                        throw Failure(ExitStatus::Usage,
                            "set: " + given.Option + " " + Quoted(given.Words[k])
                                + " is given an empty VALUE: give a "
                                  "number (0 for none); nothing was written");
                    // Pairs chosen by terms and pairs that name one row go to separate lists, so
                    // the typed order is kept within each list but not between the two.
                    if (given.Where)
                        set.Wheres.push_back({ given.Words[k], value });
                    else
                        set.Targets.push_back({ given.By, given.Words[k], value });
                }
            }
            set.Write.Json = setFormat == "json";
            RunSet(set);
        } else if (*applyCommand) {
            // --format csv is how FILE was once named csv; the report itself is text or JSON.
            if (applyReport == "csv" && applyFormat.empty())
                applyFormat = "csv";
            // Only "json" turns the JSON report on, so --format csv still gives the text report.
            // If --input-format is given with it, that choice stands for reading FILE.
            apply.Write.Json = applyReport == "json";
            // Without a choice apply.Format is left untouched. The lookup cannot throw, as only
            // csv and json can be here.
            if (!applyFormat.empty())
                apply.Format = kFormats.at(applyFormat);
            RunApply(apply);
        } else if (*pardonCommand) {
            // The names and indices were stored in two lists, which loses their order across the
            // options; parse_order restores it. `--region A --index 5 --region B` visits region,
            // index, region, so the counters read entries 0, 0 and 1 and the targets come out as
            // A, 5, B. A counter starts at 0 when the map first creates it.
            std::map<const CLI::Option*, std::size_t> taken;
            for (const CLI::Option* option : pardonCommand->parse_order()) {
                if (option == pardonRegionOption)
                    pardon.Regions.push_back({ SetTarget::Region, pardonRegions[taken[option]++], {} });
                else if (option == pardonIndexOption)
                    pardon.Regions.push_back({ SetTarget::Index, pardonIndices[taken[option]++], {} });
            }
            pardon.Write.Json = pardonFormat == "json";
            RunPardon(pardon);
        } else if (*diffCommand) {
            diff.Format = kFormats.at(diffFormat);
            RunDiff(diff);
        } else if (*historyCommand) {
            history.Format = kFormats.at(historyFormat);
            RunHistory(history);
        }
    } catch (const Failure& failure) {
        // The Reported test keeps a failure that already has its report from printing a second
        // JSON object, which would break a script that parses the output as one.
        if (jsonReport && !failure.Reported())
            PrintFailureReport(failure, dryRun);
        // Output that could not be written outranks the failure's own status, because the caller
        // cannot rely on what it received.
        if (!OutputWritten())
            return static_cast<int>(ExitStatus::FileError);
        if (*failure.what() != '\0') // diff --exit-code has nothing to say
            Say(failure.what());
        return static_cast<int>(failure.Status());
    } catch (const std::exception& e) {
        // Exceptions other than Failure carry no exit status, so they are reported and returned as
        // FileError.
        if (jsonReport)
            PrintFailureReport(Failure(ExitStatus::FileError, e.what()), dryRun);
        // The result is not needed, since the status is FileError either way; the call flushes the
        // output and mentions a failed write.
        OutputWritten();
        Say(e.what());
        return static_cast<int>(ExitStatus::FileError);
    }
    // The values set or applied are saved by now: the exit status says so even when their report
    // could not be written, or a script would take a done save for a failed one.
    if (writes) {
        OutputWritten("; the command was done all the same, as its exit status 0 says");
        return 0;
    }
    // What slots, show, diff and history print is their whole result, so a lost part of it makes
    // the run a failure even though the command itself ended normally.
    return OutputWritten() ? 0 : static_cast<int>(ExitStatus::FileError);
}
