/*
 * Quotes single fields for writing and splits a whole CSV text into records. The parser goes
 * through the text once with one index, counting lines as it goes, and stops at the first error.
 * Records read before an error stay in the result, so a caller must look at Error before using
 * them.
 */
#include "cli/Csv.h"

namespace kelvar::cli {

std::string CsvField(std::string_view text)
{
    // Only these characters could be mistaken for the end or the start of a field. For example, a
    // "b" becomes "a ""b""", while a text with plain blanks stays as it is.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

CsvText ParseCsv(std::string_view text)
{
    CsvText result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int line = 1;
    std::size_t i = 0;
    // A line break at the very end leaves nothing to read, so it starts no further record.
    while (i < text.size()) {
        CsvRecord record;
        record.Line = line;
        // Runs at least once and again after each comma, so "a," gives two fields, the second one
        // empty.
        for (;;) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                // Kept because a quoted field may span lines: an unclosed quote is reported where
                // it opened, not at the end of the text.
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        result.Error = "a quoted field is not closed";
                        result.ErrorLine = opened;
                        return result;
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    // Breaks inside quotes count too, or the line numbers of later records would
                    // be too low.
                    if (c == '\n')
                        ++line;
                    field += c;
                }
                if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    result.Error = "text follows a closing quote";
                    result.ErrorLine = line;
                    return result;
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    if (text[i] == '"') {
                        result.Error = "a quote inside a field that does not start with one";
                        result.ErrorLine = line;
                        return result;
                    }
                    field += text[i++];
                }
            }
            record.Fields.push_back(std::move(field));
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        // Tested in this order, CR LF is taken as one break, and a lone CR or a lone LF also ends
        // the record.
        if (i < text.size() && text[i] == '\r')
            ++i;
        if (i < text.size() && text[i] == '\n')
            ++i;
        ++line;
        result.Records.push_back(std::move(record));
    }
    return result;
}

} // namespace kelvar::cli
