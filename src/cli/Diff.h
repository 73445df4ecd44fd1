// Two slots, or two SAVEVARS.DAT files, compared value by value: the rows whose reputation
// differs, nothing else.
#pragma once

#include "cli/Table.h"
#include "core/SlotDocument.h"

#include <nlohmann/json.hpp>
#include <string>

namespace kelvar::cli {

// A `diff` argument: an existing file is a SAVEVARS.DAT; FOLDER:SLOT (split at the last colon)
// a slot; anything else a slot of the configured folder.
void LoadDiffSide(SlotDocument& doc, const std::string& argument);

// "Area", "Number", "Name", "A", "B": one row per differing value, regions first.
Table DiffTable(const SlotDocument& a, const SlotDocument& b);
nlohmann::ordered_json DiffJson(const Table& table);

} // namespace kelvar::cli
