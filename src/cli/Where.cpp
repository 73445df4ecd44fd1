/*
 * Parses the terms for one area, then matches that area's rows, passing FoldAscii to both steps.
 */
#include "cli/Where.h"

#include "core/RowQuery.h"

namespace kelvar::cli {

std::vector<int> WhereRows(const SlotDocument& doc, Area area, const std::string& terms)
{
    const RowQuery query = ParseRowQuery(terms, area, FoldAscii);
    return MatchingRows(doc, area, query, FoldAscii);
}

} // namespace kelvar::cli
