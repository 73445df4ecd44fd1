// Which row of one slot stands for which row of another, so that two slots (or a slot and a
// backup, or a DOS game's slot and a modern engine's save) can be compared value by value:
// regions by their index, factions by their id. Ids a file holds twice (the DOS game's records
// may share one) pair in file order, the first with the first. Both kelvar-cli's diff and the
// window's comparison read this one rule.
#pragma once

#include "core/SlotDocument.h"

#include <cstdint>
#include <vector>

namespace kelvar {

// One row of either side: its row in A and in B, -1 on the side that does not hold it.
struct RowPair {
    int A = -1;
    int B = -1;
};

// The faction's id as the file has it: a classic record's Id, a modern save's factionDict key.
std::int64_t FactionPairId(const SlotDocument& doc, int row);

// Regions in the order of their index; factions in A's order, then those only B holds, in B's.
std::vector<RowPair> PairRows(const SlotDocument& a, const SlotDocument& b, Area area);

// For every row of A, its partner in B, or -1.
std::vector<int> PartnersInB(const SlotDocument& a, const SlotDocument& b, Area area);

} // namespace kelvar
