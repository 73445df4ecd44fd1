// The keys that make a text sort give numeric order, and the comparison every list sort uses.
#pragma once

#include "core/SlotColumns.h"

#include <QString>

namespace kelvar {

// Each digit d becomes 9 - d and each "-" a blank; every other character stays, "." included.
QString InvertDigits(const QString& text);

// The fixed-width key of a number text: 20 integer digits, ".", 10 fraction digits (the value
// rounded once to 10 places); below zero "&" + InvertDigits(key of the magnitude), so "&" ranks
// negatives before every digit and the inverted digits rank larger magnitudes first. The empty
// text when the cell does not read as a number. A magnitude that needs more than 20 integer
// digits is clamped to twenty nines with a fraction of nines: such values keep their place
// against every smaller magnitude, and tie among themselves.
QString NumberKey(const QString& cellText);

// "yyyyMMddHHmmss" of a date and time text, the empty text when the cell holds none. Read forms,
// after trimming blanks: a date "yyyy-MM-dd" (ISO) or "d/M/yyyy" (day first), optionally
// followed by one blank or "T" and a time "H:mm" or "H:mm:ss" (24-hour). A date alone is
// midnight. Date and time are read apart, so no time zone or daylight-saving gap can shift or
// refuse a value.
QString DateKey(const QString& cellText);

// Letter case ignored first, then character codes: the same order on every machine.
int CompareTexts(const QString& a, const QString& b);

// A text made comparable for a search that ignores letter case and accents ("Élan" finds "elan").
QString FoldForSearch(const QString& text);

} // namespace kelvar
