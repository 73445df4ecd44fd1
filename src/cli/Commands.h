// The commands, each given its parsed arguments; main owns the command line.
#pragma once

#include "cli/Table.h"
#include "cli/ValueEdits.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvar::cli {

struct SlotsArgs {
    std::vector<std::string> Folder; // none or one (more is bad usage)
    OutputFormat Format = OutputFormat::Table;
};

struct ShowArgs {
    std::vector<std::string> Places; // [FOLDER] SLOT
    bool Regions = false;
    bool Factions = false;
    bool Guilds = false; // the guild memberships alone
    OutputFormat Format = OutputFormat::Table;
    std::optional<std::string> Where; // --where TERMS: only the rows they choose
};

// One --region NAME VALUE, --index N VALUE, --faction NAME VALUE, --record N VALUE or --guild NAME
// RANK, in command-line order.
struct SetTarget {
    // Punishment: Key a region's name or index, Value its flags; Crime: Value the crime; Guild: Key a
    // membership as show --guilds names it, Value its rank.
    enum Kind { Region, Index, Faction, Record, Punishment, Crime, Guild } By = Region;
    std::string Key;
    std::string Value;
};

// --where TERMS VALUE: every row of one list the terms choose.
struct SetWhere {
    std::string Terms;
    std::string Value;
};

struct SetArgs {
    std::vector<std::string> Places;
    std::vector<SetTarget> Targets;
    std::vector<SetWhere> Wheres;
    bool Regions = false; // the list --where chooses in
    bool Factions = false;
    WriteOptions Write;
};

struct ApplyArgs {
    std::vector<std::string> Places;    // [FOLDER] SLOT FILE, the file last
    std::optional<OutputFormat> Format; // how to read FILE
    WriteOptions Write;
};

// pardon [FOLDER] SLOT [--region NAME | --index N]...: the regions to pardon among (every region
// when none is named), as Region and Index targets with no value.
struct PardonArgs {
    std::vector<std::string> Places;
    std::vector<SetTarget> Regions;
    std::vector<std::string> Wheres; // --where TERMS: the regions they choose are pardoned too
    WriteOptions Write;
};

struct DiffArgs {
    std::vector<std::string> Sides; // A and B
    OutputFormat Format = OutputFormat::Table;
    bool ExitCode = false; // exit 4 when the sides differ
};

struct HistoryArgs {
    std::vector<std::string> Places; // [FOLDER] SLOT
    OutputFormat Format = OutputFormat::Table;
};

// Each writes its data to stdout and its messages to stderr, and fails by throwing Failure.
void RunSlots(const SlotsArgs& args);
void RunShow(const ShowArgs& args);
void RunSet(const SetArgs& args);
void RunApply(const ApplyArgs& args);
void RunDiff(const DiffArgs& args);
void RunHistory(const HistoryArgs& args);
void RunPardon(const PardonArgs& args);

} // namespace kelvar::cli
