// Two slots, or two SAVEVARS.DAT files, compared value by value: the rows whose reputation
// differs, and the legal record (a region's punishment flags, the pending crime). Regions are paired by their index and factions by their id, so two
// saves that list the same factions in another order are alike, and a row only one side holds
// is a difference with the other side empty.
#pragma once

#include "cli/Table.h"
#include "core/SlotDocument.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvar::cli {

// What a side holds: a slot both lists, a loose SaveData.txt the regions alone and a loose
// FactionData.txt the factions alone, so that the other list is not taken for one left empty.
struct DiffSide {
    bool Regions = true;
    bool Factions = true;
};

// A `diff` argument: anything that is there and not a folder (a file, a FIFO, a process
// substitution) is read as `apply` reads its file and told by its content: a modern save's
// SaveData.txt or FactionData.txt (or a backup of one), else a SAVEVARS.DAT; FOLDER:SLOT (split
// at the last colon) a slot, whose guild memberships are read too; anything else a slot of the
// configured folder.
DiffSide LoadDiffSide(SlotDocument& doc, const std::string& argument);

struct DiffRow {
    Area Where = Area::Regions;
    int Number = 0;                 // the region's index, or the faction's record on side A (B when only B has it)
    std::optional<int> NumberB;     // the same on side B, empty when B does not hold the row: a
                                    // faction paired by id may be another record there
    std::optional<std::int64_t> Id; // a faction's id, by which the sides were paired
    std::string Name;               // "A name / B name" when the sides name it differently
    std::optional<std::int16_t> A;  // empty on the side that does not hold the row
    std::optional<std::int16_t> B;
    // A region's punishment flags, or the pending crime (Number 0, no row), instead of a reputation.
    EditField Field = EditField::Reputation;
    // A guild membership's rank: Number is its guild group, Id its faction's.
    bool Guild = false;
};

// One row per differing value: regions by index, then factions in A's order, then those only B
// holds; then the regions' punishments by index and the crime; then the guild ranks, paired by
// guild (the memberships kept aside apart), when both sides are slots whose memberships could be
// read. Only the lists both sides hold are compared.
std::vector<DiffRow> DiffRows(const SlotDocument& a, const SlotDocument& b, DiffSide both = {});

// "Area", "Number", "Id", "Name", "A", "B", "Number B"; JSON the same keys, the empty cells null.
Table DiffTable(const std::vector<DiffRow>& rows);
nlohmann::ordered_json DiffJson(const std::vector<DiffRow>& rows);

// The faction's id as the file has it: a classic record's Id, a modern save's factionDict Key.
std::int64_t FactionId(const SlotDocument& doc, int row);

} // namespace kelvar::cli
