/*
 * Matches the rows of two documents by a key, the region's index or the faction's id. The keys are
 * sorted together with their row numbers, so rows that share a key stay in file order and pair
 * first with first. Regions are merged from two sorted lists, while factions walk A in its own
 * order and look each id up in B. Each row of either side ends up in exactly one pair.
 */
#include "core/SlotPairing.h"

#include <algorithm>
#include <utility>

namespace kelvar {

std::int64_t FactionPairId(const SlotDocument& doc, int row)
{
    const FactionEntry& f = doc.Faction(row);
    // Asked of each document by itself, so a classic slot can be paired with a Unity save.
    return doc.Format() == SlotFormat::Unity ? f.Key : f.Fields.Id;
}

namespace {

// Each side's keys with their rows, in key order and, for equal keys, in file order.
template <typename Key>
std::vector<std::pair<Key, int>> Keyed(int rows, const auto& keyOf)
{
    std::vector<std::pair<Key, int>> keyed;
    keyed.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        keyed.emplace_back(keyOf(row), row);
    // Pairs compare by key and then by row, and no two rows are equal, so a plain sort keeps file
    // order.
    std::sort(keyed.begin(), keyed.end());
    return keyed;
}

std::vector<RowPair> PairRegions(const SlotDocument& a, const SlotDocument& b)
{
    const auto keysA = Keyed<int>(a.RegionCount(), [&](int row) { return a.Region(row).Index; });
    const auto keysB = Keyed<int>(b.RegionCount(), [&](int row) { return b.Region(row).Index; });
    // Merged in index order; an index a side holds twice pairs in file order.
    std::vector<RowPair> pairs;
    pairs.reserve(std::max(keysA.size(), keysB.size()));
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < keysA.size() || j < keysB.size()) {
        // The ends are tested first, so neither list is read past its last entry. With indexes 1,
        // 2, 2 in A and 2, 3 in B, the row pairs are (0, -1), (1, 0), (2, -1) and (-1, 1).
        if (j == keysB.size() || (i < keysA.size() && keysA[i].first < keysB[j].first))
            pairs.push_back({ keysA[i++].second, -1 });
        else if (i == keysA.size() || keysB[j].first < keysA[i].first)
            pairs.push_back({ -1, keysB[j++].second });
        else
            pairs.push_back({ keysA[i++].second, keysB[j++].second });
    }
    return pairs;
}

std::vector<RowPair> PairFactions(const SlotDocument& a, const SlotDocument& b)
{
    // B's rows by id; the k-th row of A with an id takes the k-th row of B with it.
    const auto keysB = Keyed<std::int64_t>(b.FactionCount(), [&](int row) { return FactionPairId(b, row); });
    std::vector<std::size_t> taken(keysB.size(), 0); // by the first entry of each id
    std::vector<bool> pairedB(static_cast<std::size_t>(b.FactionCount()), false);
    std::vector<RowPair> pairs;
    pairs.reserve(static_cast<std::size_t>(a.FactionCount()));
    for (int row = 0; row < a.FactionCount(); ++row) {
        const std::int64_t id = FactionPairId(a, row);
        // Row -1 sorts before any real row, so this lands on the id's first entry, where its count
        // in taken is kept.
        const auto first = std::lower_bound(keysB.begin(), keysB.end(), std::pair<std::int64_t, int>(id, -1));
        RowPair pair { row, -1 };
        if (first != keysB.end() && first->first == id) {
            const auto at = static_cast<std::size_t>(first - keysB.begin());
            // Counts on even when B has run out. With id 7 at A's rows 0, 3, 5 and B's rows 2, 4,
            // k is 0, 1, 2: the first two take rows 2 and 4, and the third finds no entry and
            // keeps -1.
            const std::size_t k = taken[at]++;
            if (at + k < keysB.size() && keysB[at + k].first == id) {
                pair.B = keysB[at + k].second;
                pairedB[static_cast<std::size_t>(pair.B)] = true;
            }
        }
        pairs.push_back(pair);
    }
    // Also picks up B's surplus rows of an id that A holds fewer times.
    for (int row = 0; row < b.FactionCount(); ++row)
        if (!pairedB[static_cast<std::size_t>(row)])
            pairs.push_back({ -1, row });
    return pairs;
}

} // namespace

std::vector<RowPair> PairRows(const SlotDocument& a, const SlotDocument& b, Area area)
{
    return area == Area::Regions ? PairRegions(a, b) : PairFactions(a, b);
}

std::vector<int> PartnersInB(const SlotDocument& a, const SlotDocument& b, Area area)
{
    std::vector<int> partners(static_cast<std::size_t>(a.RowCount(area)), -1);
    // Pairs only B holds have A at -1, which must not be used as an index.
    for (const RowPair& pair : PairRows(a, b, area))
        if (pair.A >= 0)
            partners[static_cast<std::size_t>(pair.A)] = pair.B;
    return partners;
}

} // namespace kelvar
