// --where TERMS: the rows of a list chosen by what they hold, with the terms of the window's find
// field (core/RowQuery.h). Every command that acts on chosen rows reads it through here.
#pragma once

#include "core/SlotDocument.h"

#include <string>
#include <vector>

namespace kelvar::cli {

// The option's help, the same for every command that takes it.
inline constexpr const char* kWhereHelp
    = "rows chosen as the window's find field chooses them: COLUMN:TEXT (contains), COLUMN=TEXT, and on number "
      "columns COLUMN<N, <=, >, >=, != (rep<0, reputation>=30, type:temple, guild:\"knightly order\", "
      "region=Daggerfall); other words are part of the row's name; every term must hold";

// The rows of `area` that meet the terms, in file order (every row for an empty text).
std::vector<int> WhereRows(const SlotDocument& doc, Area area, const std::string& terms);

} // namespace kelvar::cli
