// The rows a command prints, and the three ways it prints them: aligned text for a terminal,
// CSV (RFC 4180) and, built by each command, JSON.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kelvar::cli {

enum class OutputFormat { Table, Csv, Json };

// "table", "csv" or "json"; the command line allows no other.
OutputFormat ParseOutputFormat(const std::string& name);

struct Column {
    std::string Caption;
    bool Numeric = false; // right-aligned in the text table
};

struct Table {
    std::vector<Column> Columns;
    std::vector<std::vector<std::string>> Rows; // one text per column

    std::size_t ColumnOf(std::string_view caption) const; // npos when absent
};

// A cell's text with its control characters (U+0000..U+001F, U+007F) written as C escapes
// ("\\a", "\\0", "\\t", else "\\x1b") and each backslash doubled, so that a name with a bell, a NUL
// or a tab neither rings, cuts nor shifts a terminal's columns or a CSV reader's fields. A CSV
// field may hold CR and LF inside its quotes (RFC 4180), so they stay when `keepLineBreaks`.
std::string EscapeControls(std::string_view text, bool keepLineBreaks = false);
// C1 controls (U+0080..U+009F), the line separators and the marks that reorder text (U+202E and
// its kin) are written "\\u" and four hex digits, "\\u202e".
// The same for a message on standard error, backslashes as they stand: a name in a sentence
// neither recolours the terminal nor splits the message into two lines.
std::string MessageText(std::string_view text);
// The text EscapeControls was given; an escape it never writes stands for itself.
std::string UnescapeControls(std::string_view text);

// The columns padded to their widest cell, as a terminal shows UTF-8 text; a rule of dashes
// under the captions; no blanks after the last column.
void WriteTextTable(std::ostream& out, const Table& table);

// The captions, then the rows, each line ended by CR LF. Both write each cell through
// EscapeControls, CSV keeping its line breaks.
void WriteCsv(std::ostream& out, const Table& table);

// Columns a terminal gives the text: combining marks take none, East Asian wide and fullwidth
// characters two, every other character one. Bytes that are not UTF-8 count one each.
std::size_t DisplayWidth(std::string_view utf8);

} // namespace kelvar::cli
