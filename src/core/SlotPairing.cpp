#include "core/SlotPairing.h"

#include <map>

namespace kelvar {

std::int64_t FactionPairId(const SlotDocument& doc, int row)
{
    const FactionEntry& f = doc.Faction(row);
    return doc.Format() == SlotFormat::Unity ? f.Key : f.Fields.Id;
}

namespace {

std::vector<RowPair> PairRegions(const SlotDocument& a, const SlotDocument& b)
{
    std::map<int, RowPair> byIndex;
    for (int row = 0; row < a.RegionCount(); ++row)
        byIndex.try_emplace(a.Region(row).Index).first->second.A = row;
    for (int row = 0; row < b.RegionCount(); ++row)
        byIndex.try_emplace(b.Region(row).Index).first->second.B = row;
    std::vector<RowPair> pairs;
    pairs.reserve(byIndex.size());
    for (const auto& [index, pair] : byIndex)
        pairs.push_back(pair);
    return pairs;
}

std::vector<RowPair> PairFactions(const SlotDocument& a, const SlotDocument& b)
{
    std::map<std::int64_t, std::vector<int>> rowsOfB;
    for (int row = 0; row < b.FactionCount(); ++row)
        rowsOfB[FactionPairId(b, row)].push_back(row);
    std::map<std::int64_t, std::size_t> taken;
    std::vector<bool> pairedB(static_cast<std::size_t>(b.FactionCount()), false);
    std::vector<RowPair> pairs;
    pairs.reserve(static_cast<std::size_t>(a.FactionCount()));
    for (int row = 0; row < a.FactionCount(); ++row) {
        const std::int64_t id = FactionPairId(a, row);
        const auto it = rowsOfB.find(id);
        const std::size_t k = taken[id]++;
        RowPair pair { row, -1 };
        if (it != rowsOfB.end() && k < it->second.size()) {
            pair.B = it->second[k];
            pairedB[static_cast<std::size_t>(pair.B)] = true;
        }
        pairs.push_back(pair);
    }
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
    for (const RowPair& pair : PairRows(a, b, area))
        if (pair.A >= 0)
            partners[static_cast<std::size_t>(pair.A)] = pair.B;
    return partners;
}

} // namespace kelvar
