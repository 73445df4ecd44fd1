// A slot's rows as `show` prints them: the region and faction lists with the window's columns,
// each row led by its number in the file, and as JSON with every decoded field of a record.
#pragma once

#include "cli/Table.h"
#include "core/SlotDocument.h"

#include <ostream>
#include <vector>

namespace kelvar::cli {

// The captions of the numbers that lead the rows; `apply` matches rows by them.
inline constexpr const char* kRegionNumber = "Index";
inline constexpr const char* kFactionNumber = "Record";

// `rows`, when given, are the rows to list (in file order); else every row.
Table RegionTable(const SlotDocument& doc, const std::vector<int>* rows = nullptr);
Table FactionTable(const SlotDocument& doc, const std::vector<int>* rows = nullptr);
// "Pending crime: Criminal Conspiracy" under the region table; empty when the slot holds none.
std::string CrimeLine(const SlotDocument& doc);

// {"slot", "name", "file", "regions": [...], "factions": [...]}: each row keyed by the table's
// captions, the number columns as numbers ("Ruler" null where the list leaves it blank) and the
// others as the window's texts; a faction row adds "fields", the record as decoded; every row adds
// "meaning", what its value does in the game. A region row adds "punishmentFlags" (null where the
// slot holds none), and the regions "crime": {"number", "name"} (null likewise). `regionRows` and
// `factionRows`, when given, are the rows to list.
void WriteSlotJson(std::ostream& out, const SlotDocument& doc, bool regions, bool factions,
    const std::vector<int>* regionRows = nullptr, const std::vector<int>* factionRows = nullptr);

} // namespace kelvar::cli
