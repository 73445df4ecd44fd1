// What a value does in the game, in the user's language: the line under each page's edit box,
// the tooltip of a reputation cell and the warning for a value the game will not read as written.
// The rules are the core's (core/GameRules.h); this only puts them into words.
#pragma once

#include "core/GameRules.h"

#include <QString>

namespace kelvar {

// A caption of the core's rules (a band, a guild, a rank's title), translated.
QString RuleText(const char* english);

// "the game reads this as 100" or "the game makes this 100 at its next change"; empty for a
// value read as written.
QString ReadAsWarning(const ValueMeaning& meaning);

// The meaning as one line: the warning first (with its mark), then the band and, for a guild's
// faction, the rank the value allows, or for a region what the law does.
QString MeaningLine(const ValueMeaning& meaning);

// The same as a cell's tooltip, one fact a line.
QString MeaningToolTip(const ValueMeaning& meaning);

// "Likes very much (30)", "Rank 5, Enchanter (50)": an entry of the "Set to" menu.
QString SetChoiceText(const SetChoice& choice);

} // namespace kelvar
