// A row's meaning in the game as JSON, under the keys the man page lists: the band, the guild
// rank the value allows and the value the game will read (core/GameRules.h).
#pragma once

#include "cli/JsonWriter.h"
#include "core/SlotDocument.h"

namespace kelvar::cli {

// "meaning": {...} for the row's current value.
void MeaningMember(JsonWriter& json, const SlotDocument& doc, Area area, int row);

} // namespace kelvar::cli
