// How a reputation reads to the player: a standing word and one of three face icons.
#pragma once

#include <cstdint>
#include <string>

namespace kelvar {

// The standing word of the region list's "Status" column.
std::string LegalStatus(std::int16_t reputation);

// Picture index in ilsRepIcons, 1-based: 1 neutral (0), 2 friendly (above 0), 3 hostile (below 0).
std::int16_t IconIndex(std::int16_t reputation);

} // namespace kelvar
