// Sorting a list by one column with the list's own text sort: number and date cells are given,
// for the length of the sort, key texts whose text order is their value order, and get their
// texts back afterwards.
#pragma once

#include <QString>

namespace kelvar {

class ListView;

enum class SortKind { Text = 0, Number = 1, Date = 2 };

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

// Re-orders the rows once by column (1-based: 1 is the rows' own text), ascending or not, and
// leaves sorting switched on with that column and direction. Every cell of the column shows its
// former text and carries its former tag afterwards. A column the list does not have puts no
// keys in and leaves the sort column as it was. Painting is frozen and the busy pointer shown
// over the list for the duration; both are given back however the sort went.
void SortListView(ListView& list, int column, SortKind kind, bool ascending);

} // namespace kelvar
