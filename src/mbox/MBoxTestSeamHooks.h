// The two points where MBox consults its test seam; only MBox.cpp includes this.
#pragma once

#include "mbox/MBoxTestSeam.h"

#include <optional>

namespace kelvar::MBoxTestSeam::detail {

void RecordAsked(AskedBox asked);
std::optional<std::int16_t> TakePresetAnswer();

} // namespace kelvar::MBoxTestSeam::detail
