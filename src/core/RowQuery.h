// Rows chosen by what they hold: the find field's text and kelvar-cli's --where read the same
// terms. A term is a column's name, an operator and a value, without blanks around the operator
// (a value with blanks goes between double quotes):
//   type:temple       the column's text contains the value (case ignored)
//   region=Daggerfall the column's text is the value
//   rep<0  rep>=30  power>100  id!=40
//                     a comparison of a number column with a whole number
// Words that are no such term make one text the row's name must contain, as a plain find does.
// Every term must hold for a row to be chosen.
#pragma once

#include "core/SlotColumns.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvar {

class SlotDocument;

enum class QueryOp { Contains, Equals, NotEquals, Less, LessOrEqual, Greater, GreaterOrEqual };

struct QueryTerm {
    int Column = 0; // the list's column, 0 the row's name
    QueryOp Op = QueryOp::Contains;
    std::string Text;                // folded
    std::optional<long long> Number; // the value as a whole number, where it is one
    friend bool operator==(const QueryTerm&, const QueryTerm&) = default;
};

struct RowQuery {
    std::vector<QueryTerm> Terms;
    bool Empty() const { return Terms.empty(); }
};

// How texts are made comparable: the same function folds the query and the cells.
using TextFold = std::function<std::string(std::string_view)>;

// Letters A..Z to a..z; every other byte as it is.
std::string FoldAscii(std::string_view text);

// The short names a column also answers to (besides its caption with its blanks left out):
// "name", "rep", "type", "social", "guild", "clan".
std::vector<std::string> ColumnAliases(Area area, int column);

// `names[k]`, when given, are more names of column k (the captions in the user's language),
// folded with `fold` and without blanks.
RowQuery ParseRowQuery(
    std::string_view text, Area area, const TextFold& fold, const std::vector<std::vector<std::string>>& names = {});

// Whether a cell meets a term: `folded` is the cell's text folded, `number` its value for a
// number column.
bool TermMatches(const QueryTerm& term, std::string_view folded, std::optional<long long> number);

// Whether a row of the document meets every term, its cells as kelvar-cli shows them (English).
bool RowMatches(const SlotDocument& document, Area area, int row, const RowQuery& query, const TextFold& fold);

// The rows of an area that meet the query, in file order.
std::vector<int> MatchingRows(const SlotDocument& document, Area area, const RowQuery& query, const TextFold& fold);

} // namespace kelvar
