/*
 * Prints a Table as aligned text or as CSV. Both writers pass cells through EscapeControls, so
 * that a control byte in a save's text cannot upset the layout, and UnescapeControls turns such
 * text back. Columns are aligned by DisplayWidth, which walks the UTF-8 with NextChar and counts
 * screen cells instead of bytes. A cell must be escaped before it is measured, because escaping
 * makes it longer.
 */
#include "cli/Table.h"

#include "cli/Csv.h"

#include <algorithm>
#include <cstdint>

namespace kelvar::cli {

namespace {

struct Range {
    char32_t First;
    char32_t Last;
};

// The combining marks a name could carry (the Latin, Greek and Cyrillic marks, and the
// zero-width joiners); enough for a save's texts, which are Windows-1252 at heart.
constexpr Range kZeroWidth[] = {
    { 0x0300, 0x036F }, { 0x0483, 0x0489 }, { 0x0591, 0x05BD }, { 0x1AB0, 0x1AFF }, { 0x1DC0, 0x1DFF },
    { 0x200B, 0x200F }, { 0x20D0, 0x20FF }, { 0xFE00, 0xFE0F }, { 0xFE20, 0xFE2F },
};

// Characters a terminal draws two cells wide, East Asian scripts and emoji among them.
constexpr Range kWide[] = {
    { 0x1100, 0x115F }, { 0x2E80, 0x303E }, { 0x3041, 0x33FF }, { 0x3400, 0x4DBF }, { 0x4E00, 0x9FFF },
    { 0xA000, 0xA4CF }, { 0xAC00, 0xD7A3 }, { 0xF900, 0xFAFF }, { 0xFE30, 0xFE4F }, { 0xFF00, 0xFF60 },
    { 0xFFE0, 0xFFE6 }, { 0x1F300, 0x1F64F }, { 0x1F900, 0x1F9FF }, { 0x20000, 0x2FFFD }, { 0x30000, 0x3FFFD },
};

template <std::size_t N>
bool In(const Range (&ranges)[N], char32_t c)
{
    return std::any_of(std::begin(ranges), std::end(ranges), [c](const Range& r) { return c >= r.First && c <= r.Last; });
}

// The next character and the bytes it takes; a byte that starts no valid sequence is one
// character by itself.
std::pair<char32_t, std::size_t> NextChar(std::string_view s, std::size_t i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    // The leading bits give the length of the sequence. 0 marks a byte that cannot lead one: a
    // continuation byte, or 0xF8 and above.
    const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length <= 1 || i + length > s.size())
        return { b, 1 };
    // The mask keeps the lead byte's own bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 with 0x29 added is 0xE9, an e with an acute accent.
    char32_t c = b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next >> 6) != 0x2)
            return { b, 1 };
        c = (c << 6) | (next & 0x3F);
    }
    return { c, length };
}

// Both directions use this table, so each Raw and each Letter may appear only once. No Letter may
// be 'x': UnescapeControls looks here first and would no longer reach the hex form.
constexpr struct {
    char Raw;
    char Letter;
} kNamedEscapes[] = { { '\0', '0' }, { '\a', 'a' }, { '\b', 'b' }, { '\t', 't' }, { '\n', 'n' }, { '\v', 'v' },
    { '\f', 'f' }, { '\r', 'r' }, { '\\', '\\' } };

// Takes lower case only, the form EscapeControls writes; -1 means no digit.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// A tab becomes \t and byte 0x1B becomes \x1b. The backslash is escaped as well, or a backslash
// followed by n in the text would read back as a line break. Bytes from 0x80 up pass unchanged,
// which keeps UTF-8 whole.
std::string EscapeControls(std::string_view text, bool keepLineBreaks)
{
    const auto needs = [keepLineBreaks](char c) {
        if (keepLineBreaks && (c == '\r' || c == '\n'))
            return false;
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\';
    };
    if (std::none_of(text.begin(), text.end(), needs))
        return std::string(text);
    std::string out;
    for (const char c : text) {
        if (!needs(c)) {
            out += c;
            continue;
        }
        out += '\\';
        const auto named = std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes), [c](const auto& e) { return e.Raw == c; });
        if (named != std::end(kNamedEscapes)) {
            out += named->Letter;
        } else {
            const char* const hex = "0123456789abcdef";
            out += 'x';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += hex[static_cast<unsigned char>(c) & 0xF];
        }
    }
    return out;
}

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
        const auto named
            = std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes), [next](const auto& e) { return e.Letter == next; });
        if (named != std::end(kNamedEscapes)) {
            out += named->Raw;
            ++i;
        } else if (next == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
            // For \x1b this is 1 * 16 + 11 = 27. i moves on by 3 here and by 1 in the loop, past
            // all four characters.
            out += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            // An unknown escape keeps its backslash and the next round copies what follows, so \q
            // stays \q.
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
    // Any other name, the empty one included, gives the text table, so a caller cannot learn from
    // here that a name was unknown.
    return OutputFormat::Table;
}

// The first of two equal captions wins. npos means no such column and must be tested for before
// the result is used as an index.
std::size_t Table::ColumnOf(std::string_view caption) const
{
    for (std::size_t c = 0; c < Columns.size(); ++c)
        if (Columns[c].Caption == caption)
            return c;
    return std::string_view::npos;
}

std::size_t DisplayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [c, length] = NextChar(utf8, i);
        i += length;
        // A combining mark adds nothing: "e" followed by U+0301 is 1 cell wide.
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
        // at() throws on a row shorter than the columns; cells beyond them are not printed.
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
            // The subtraction cannot wrap below zero: widths[c] is the largest width among the
            // caption and the column's cells, and the line of dashes is exactly that wide.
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
    // Line breaks stay raw here and are left to CsvField, while other control bytes and
    // backslashes are escaped. Captions go through the same steps as cells.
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
