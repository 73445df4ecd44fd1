// CSV as RFC 4180 has it: fields separated by commas, records by CR LF (a lone LF is read as
// one too), a field quoted when it holds a comma, a quote, CR or LF, with its quotes doubled.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvar::cli {

std::string CsvField(std::string_view text);

struct CsvRecord {
    int Line = 0; // the line it starts on, from 1
    std::vector<std::string> Fields;
};

struct CsvText {
    std::vector<CsvRecord> Records;
    std::string Error; // why the text is no CSV (an unclosed quote, text after a closing quote)
    int ErrorLine = 0;
};

// Every record of the text; an empty line at the end gives none. A UTF-8 byte-order mark at
// the start is skipped.
CsvText ParseCsv(std::string_view text);

} // namespace kelvar::cli
