/*
 * Writes JSON text piece by piece into a buffer and hands it to a stream. BeforeValue puts the
 * comma, line break and indent before a key or value, going by the stack of open brackets and the
 * flag Key leaves behind. Open and Close push and pop that stack, and the buffer reaches the
 * stream from Close once it is large, the remainder from the destructor. Callers must pair each
 * Begin with its End and, inside an object, put a Key before each value.
 */
#include "cli/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kelvar::cli {

namespace {

// The bytes a JSON string holds as they are: neither a control character, the quote, the
// backslash nor a byte of a longer UTF-8 sequence, which gets its own look.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain {};
    // Bytes from 0x80 up stay false, which sends them to SequenceLength.
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t SequenceLength(std::string_view s)
{
    // `s` must hold at least one byte: it is read before any length is checked.
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    char32_t c = 0;
    // 0xC0 and 0xC1 could only begin overlong pairs, so two-byte forms need no overlong test
    // below.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        c = b0 & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n)
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        // For E2 82 AC, c goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    // E0 80 80 decodes to 0 and is overlong; ED A0 80 gives 0xD800, a surrogate; F4 90 80 80 gives
    // 0x110000, past the last code point.
    const bool overlong = (n == 3 && c < 0x800) || (n == 4 && c < 0x10000);
    const bool invalid = c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF);
    return overlong || invalid ? 0 : n;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    while (!text.empty()) {
        // Plain characters go in as one run: most texts are nothing else.
        std::size_t plain = 0;
        while (plain < text.size() && kPlainBytes[static_cast<unsigned char>(text[plain])])
            ++plain;
        out.append(text.substr(0, plain));
        text.remove_prefix(plain);
        if (text.empty())
            break;
        const auto c = static_cast<unsigned char>(text[0]);
        if (c >= 0x80) {
            const std::size_t n = SequenceLength(text);
            if (n == 0) {
                // Only the one bad byte is replaced, so that what follows is still read: E2 41
                // becomes U+FFFD and "A".
                out += "\xEF\xBF\xBD";
                text.remove_prefix(1);
            } else {
                out.append(text.substr(0, n));
                text.remove_prefix(n);
            }
            continue;
        }
        text.remove_prefix(1);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                const char* const hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

JsonWriter::~JsonWriter()
{
    m_buffer += '\n';
    m_out << m_buffer;
}

void JsonWriter::Indent()
{
    // Indents are short: from a run of blanks kept for them, without filling each one anew.
    static constexpr std::string_view blanks = "                                ";
    std::size_t left = 2 * m_levels.size();
    while (left > 0) {
        const std::size_t n = std::min(left, blanks.size());
        m_buffer.append(blanks.substr(0, n));
        left -= n;
    }
}

void JsonWriter::BeforeValue()
{
    // A value after its key stays on the key's line, and the comma was already dealt with when the
    // key was written.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    m_buffer += level.Empty ? "\n" : ",\n";
    level.Empty = false;
    Indent();
}

void JsonWriter::Open(char bracket)
{
    // Must come before the push: the bracket is an entry of the enclosing level, not of the new
    // one.
    BeforeValue();
    m_buffer += bracket;
    m_levels.push_back({});
}

void JsonWriter::Close(char bracket)
{
    // Needs an open level. An empty one closes on the same line, as {} or []; otherwise the indent
    // is made after the pop, which lines the bracket up with the line that opened it.
    const bool empty = m_levels.back().Empty;
    m_levels.pop_back();
    if (!empty) {
        m_buffer += '\n';
        Indent();
    }
    m_buffer += bracket;
    // Large outputs go out as they are made rather than held whole.
    if (m_buffer.size() > (1u << 16)) {
        m_out << m_buffer;
        m_buffer.clear();
    }
}

JsonWriter& JsonWriter::BeginObject()
{
    Open('{');
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    Close('}');
    return *this;
}

JsonWriter& JsonWriter::BeginArray()
{
    Open('[');
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    BeforeValue();
    AppendJsonString(m_buffer, key);
    m_buffer += ": ";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text)
{
    BeforeValue();
    AppendJsonString(m_buffer, text);
    return *this;
}

JsonWriter& JsonWriter::Number(std::int64_t value)
{
    BeforeValue();
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars has room enough.
    char digits[24];
    const auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits), value);
    m_buffer.append(digits, static_cast<std::size_t>(end - digits));
    return *this;
}

JsonWriter& JsonWriter::Null()
{
    BeforeValue();
    m_buffer += "null";
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value)
{
    BeforeValue();
    m_buffer += value ? "true" : "false";
    return *this;
}

} // namespace kelvar::cli
