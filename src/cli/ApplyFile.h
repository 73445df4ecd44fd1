// Reading the values to write from a file in the form `show` writes it, CSV or JSON: each row
// is found by its number (region index, faction record) first, its name serving as a check, or
// by its name alone when it has no number.
#pragma once

#include "cli/Table.h"
#include "cli/ValueEdits.h"

#include <filesystem>
#include <optional>

namespace kelvar::cli {

// The plan the file asks for: every row with its value, changed or not. `format` forces a
// reading; without it a .json or .csv name decides, else the first character ('{' is JSON).
// The file "-" is the standard input.
EditPlan ReadApplyFile(const SlotDocument& doc, const std::filesystem::path& file, std::optional<OutputFormat> format);

} // namespace kelvar::cli
