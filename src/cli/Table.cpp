/*
 * Decodes and rewrites the text of cells and prints tables as aligned text or CSV. NextChar reads
 * UTF-8 one character at a time for both Escaped, which replaces hidden characters, and
 * DisplayWidth, which counts columns. UnescapeControls goes the other way with the same
 * kNamedEscapes and IsHidden. The two writers escape a cell first and measure or quote the result,
 * so padding and quotes fit what is printed. Nothing is kept between calls.
 */
#include "cli/Table.h"

#include "cli/Csv.h"

#include <algorithm>
#include <cstdint>

namespace kelvar::cli {

namespace {

// Both ends belong to the range, as In tests them with >= and <=.
struct Range {
    char32_t First;
    char32_t Last;
};

// The combining marks a name could carry (the Latin, Greek and Cyrillic marks, and the
// zero-width joiners); enough for a save's texts, which are Windows-1252 at heart.
constexpr Range kZeroWidth[] = {
    { 0x0300, 0x036F },
    { 0x0483, 0x0489 },
    { 0x0591, 0x05BD },
    { 0x1AB0, 0x1AFF },
    { 0x1DC0, 0x1DFF },
    { 0x200B, 0x200F },
    { 0x20D0, 0x20FF },
    { 0xFE00, 0xFE0F },
    { 0xFE20, 0xFE2F },
};

// Counted as two columns. The halfwidth forms after U+FF60 are left out, so U+FF71 takes one.
// DisplayWidth asks kZeroWidth first.
constexpr Range kWide[] = {
    { 0x1100, 0x115F },
    { 0x2E80, 0x303E },
    { 0x3041, 0x33FF },
    { 0x3400, 0x4DBF },
    { 0x4E00, 0x9FFF },
    { 0xA000, 0xA4CF },
    { 0xAC00, 0xD7A3 },
    { 0xF900, 0xFAFF },
    { 0xFE30, 0xFE4F },
    { 0xFF00, 0xFF60 },
    { 0xFFE0, 0xFFE6 },
    { 0x1F300, 0x1F64F },
    { 0x1F900, 0x1F9FF },
    { 0x20000, 0x2FFFD },
    { 0x30000, 0x3FFFD },
};

// N comes from the array itself, so a table can grow without a count to keep in step; the scan is
// linear and needs no sorted order.
template <std::size_t N>
bool In(const Range (&ranges)[N], char32_t c)
{
    return std::any_of(
        std::begin(ranges), std::end(ranges), [c](const Range& r) { return c >= r.First && c <= r.Last; });
}

// The next character and the bytes it takes; a byte that starts no valid sequence is one
// character by itself.
std::pair<char32_t, std::size_t> NextChar(std::string_view s, std::size_t i)
{
    // Plain char may be signed; without the cast a byte such as 0xC3 would be negative and fail
    // the tests on its leading bits.
    const auto b = static_cast<unsigned char>(s[i]);
    // The leading bits give the length: 0xC3 >> 5 is 0x6, so two bytes. A continuation byte such
    // as 0x80 matches none and gives 0.
    const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text ends here as well, which keeps the loop below from
    // reading past it.
    if (length <= 1 || i + length > s.size())
        return { b, 1 };
    // Drops the length bits: for 0xC3 the mask is 0x1F and leaves 3; a following 0xA9 then makes
    // (3 << 6) | 0x29, U+00E9.
    char32_t c = b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next >> 6) != 0x2)
            return { b, 1 };
        c = (c << 6) | (next & 0x3F);
    }
    return { c, length };
}

// Read in both directions, Raw to Letter by Escaped and Letter to Raw by UnescapeControls. 'x' and
// 'u' must stay free, as they start the hex forms.
constexpr struct {
    char Raw;
    char Letter;
} kNamedEscapes[] = { { '\0', '0' }, { '\a', 'a' }, { '\b', 'b' }, { '\t', 't' }, { '\n', 'n' }, { '\v', 'v' },
    { '\f', 'f' }, { '\r', 'r' }, { '\\', '\\' } };

// Lower case only, as AppendHex writes it: "\x1B" is not decoded and stays text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

namespace {

// What a terminal does not show as a character: the C0 and C1 controls and DEL (a bell, a cursor
// move, an ESC sequence that recolours it), the line and paragraph separators, and the marks
// that reorder the text around them (U+202E shows "abc" as "cba").
bool IsHidden(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F || c == 0x2028
        || c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Writes the highest digit first and keeps leading zeros: 7 in two digits is "07".
void AppendHex(std::string& out, unsigned value, int digits)
{
    const char* const hex = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xF];
}

std::string Escaped(std::string_view text, bool keepLineBreaks, bool doubleBackslash)
{
    const auto plain = [&](unsigned char c) {
        return c >= 0x20 && c != 0x7F && c < 0x80 && !(doubleBackslash && c == '\\');
    };
    // Printable ASCII needs no decoding. A byte from 0x80 up goes through the loop, since it may
    // begin a hidden character.
    if (std::all_of(text.begin(), text.end(), [&](char c) { return plain(static_cast<unsigned char>(c)); }))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = NextChar(text, i);
        // NextChar returns a lone byte 0x85 as 0x85, which IsHidden would take for a control; the
        // real U+0085 takes two bytes, so the length tells them apart.
        const bool rawByte = length == 1 && c >= 0x80; // not UTF-8: shown as it stands
        const bool keep = (keepLineBreaks && (c == '\r' || c == '\n')) || rawByte
            || !(IsHidden(c) || (doubleBackslash && c == '\\'));
        if (keep) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        i += length;
        out += '\\';
        // A backslash is in the table too: the one just added and its Letter make the doubled
        // backslash.
        const auto named = std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes),
            [c](const auto& e) { return static_cast<unsigned char>(e.Raw) == c; });
        if (c < 0x80 && named != std::end(kNamedEscapes)) {
            out += named->Letter;
        } else if (c < 0x80) {
            out += 'x';
            AppendHex(out, c, 2);
        } else {
            out += 'u';
            AppendHex(out, c, 4);
        }
    }
    return out;
}

// Stops at three bytes because its caller reads four hex digits, at most 0xFFFF. U+202E becomes E2
// 80 AE.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string EscapeControls(std::string_view text, bool keepLineBreaks) { return Escaped(text, keepLineBreaks, true); }

// Cannot be undone: a line feed and a typed backslash with "n" come out alike.
std::string MessageText(std::string_view text) { return Escaped(text, false, false); }

// Works from left to right and steps over each escape it decodes, so a doubled backslash followed
// by "n" gives a backslash and "n", not a line feed. A backslash at the very end stays.
std::string UnescapeControls(std::string_view text)
{
    if (text.find('\\') == std::string_view::npos)
        return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[i + 1];
        const auto named = std::find_if(
            std::begin(kNamedEscapes), std::end(kNamedEscapes), [next](const auto& e) { return e.Letter == next; });
        // Gives -1 when the text is too short or a character is no digit; 0 is a valid value, so
        // callers test for >= 0.
        const auto hexAt = [&](std::size_t from, std::size_t count) {
            if (from + count > text.size())
                return -1;
            int value = 0;
            for (std::size_t k = from; k < from + count; ++k) {
                const int digit = HexDigit(text[k]);
                if (digit < 0)
                    return -1;
                value = value * 16 + digit;
            }
            return value;
        };
        if (named != std::end(kNamedEscapes)) {
            out += named->Raw;
            ++i;
        } else if (next == 'x' && hexAt(i + 2, 2) >= 0) {
            out += static_cast<char>(hexAt(i + 2, 2));
            i += 3;
        } else if (const int c = next == 'u' ? hexAt(i + 2, 4) : -1; c >= 0 && IsHidden(static_cast<char32_t>(c))) {
            AppendUtf8(out, static_cast<char32_t>(c));
            i += 5;
        } else {
            // Keeps just the backslash; the next turns of the loop copy what follows it.
            out += text[i];
        }
    }
    return out;
}

OutputFormat ParseOutputFormat(const std::string& name)
{
    if (name == "csv")
        return OutputFormat::Csv;
    if (name == "json")
        return OutputFormat::Json;
    return OutputFormat::Table;
}

// The match is exact and the first of two equal captions wins; test for npos before using the
// result as an index.
std::size_t Table::ColumnOf(std::string_view caption) const
{
    for (std::size_t c = 0; c < Columns.size(); ++c)
        if (Columns[c].Caption == caption)
            return c;
    return std::string_view::npos;
}

// An "e" followed by U+0301 counts 1, U+4E00 counts 2.
std::size_t DisplayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [c, length] = NextChar(utf8, i);
        i += length;
        if (In(kZeroWidth, c))
            continue;
        width += In(kWide, c) ? 2 : 1;
    }
    return width;
}

void WriteTextTable(std::ostream& out, const Table& table)
{
    const std::size_t columns = table.Columns.size();
    std::vector<std::vector<std::string>> cells;
    cells.reserve(table.Rows.size());
    for (const auto& row : table.Rows) {
        std::vector<std::string>& escaped = cells.emplace_back();
        escaped.reserve(columns);
        // at() throws for a row with too few cells, here before anything has been printed.
        for (std::size_t c = 0; c < columns; ++c)
            escaped.push_back(EscapeControls(row.at(c)));
    }
    std::vector<std::size_t> widths(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        widths[c] = DisplayWidth(table.Columns[c].Caption);
        for (const auto& row : cells)
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
    auto line = [&](auto cellOf) {
        std::string text;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string cell = cellOf(c);
            // widths[c] is the largest width of the column's caption and cells, so this unsigned
            // subtraction cannot wrap.
            const std::string gap(widths[c] - DisplayWidth(cell), ' ');
            if (c > 0)
                text += "  ";
            text += table.Columns[c].Numeric ? gap + cell : cell + gap;
        }
        // An empty last cell would leave the separator and its padding at the line's end.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    };
    line([&](std::size_t c) { return table.Columns[c].Caption; });
    line([&](std::size_t c) { return std::string(widths[c], '-'); });
    for (const auto& row : cells)
        line([&](std::size_t c) { return row[c]; });
}

void WriteCsv(std::ostream& out, const Table& table)
{
    // Escapes before CsvField sees the text, captions included. Records go out one by one, so a
    // row that is too short throws after the earlier ones are written.
    auto record = [&](auto cellOf) {
        for (std::size_t c = 0; c < table.Columns.size(); ++c)
            out << (c ? "," : "") << CsvField(EscapeControls(cellOf(c), true));
        out << "\r\n";
    };
    record([&](std::size_t c) { return table.Columns[c].Caption; });
    for (const auto& row : table.Rows)
        record([&](std::size_t c) { return row.at(c); });
}

} // namespace kelvar::cli
