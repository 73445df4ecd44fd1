// LoadRegions and LoadFactions: a slot's Savevars.dat read into the two lists, one row per value
// or record in file order, while the progress window counts the records.
#pragma once

#include <filesystem>

namespace kelvar {

class ListView;
struct NameTables;

// Columns "Region", "Reputation", "Status".
void SetupRegionColumns(ListView& list);
// Columns "Faction", "Reputation", "Power", "Faction Type", "Social Group", "Guild Group",
// "Region", "Race", "Vampire Clan", "Ruler", "Id".
void SetupFactionColumns(ListView& list);

// Empties the list, then appends a row for each region value the file holds. A file that cannot
// be read, or ends inside the region area, leaves the rows read so far; no row is ever half
// filled. Failures are not reported: the slot load goes on with the factions.
void LoadRegions(ListView& list, const NameTables& names, const std::filesystem::path& savevars);

// Empties the list, then appends a row for each faction record, every row with its ten
// sub-items and the record it was read from. Returns false when the load could not finish (the
// file cannot be read, ends inside the faction area, or a record's type has no name), leaving the
// complete rows read so far and the progress window open for the next user.
bool LoadFactions(ListView& list, const NameTables& names, const std::filesystem::path& savevars);

} // namespace kelvar
