// Two steps: our scanner walks the engine's text once, checks its grammar, notes where each value
// token lies and writes the same document as strict JSON; nlohmann's SAX parser then reads that
// and decodes numbers and strings. The k-th value the parser reports is the k-th value token the
// scanner noted, since the strict text holds exactly the scanner's tokens in the same order.
#include "core/EngineJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace kelvar::enginejson {

namespace {

struct TokenSite {
    std::uint32_t Offset;
    std::uint32_t Length;
    bool NonFinite;
};

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The bytes of the spacing at `at`, 0 when there is none. The engine's parser skips whatever .NET
// calls white space (fsJsonParser.SkipSpace: char.IsWhiteSpace): beside the blank, tab, CR and LF
// of JSON, a vertical tab, a form feed and a no-break space (U+00A0) that a text editor may
// leave, which the strict text does without.
std::size_t SpaceLength(std::span<const unsigned char> text, std::size_t at)
{
    const unsigned char c = text[at];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
        return 1;
    if (c == 0xC2 && at + 1 < text.size() && text[at + 1] == 0xA0)
        return 2;
    return 0;
}

bool IsDelimiterAt(std::span<const unsigned char> text, std::size_t at)
{
    const unsigned char c = text[at];
    return SpaceLength(text, at) > 0 || c == ',' || c == ']' || c == '}';
}

int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Scanner final {
public:
    Scanner(std::span<const unsigned char> text, const Limits& limits) : m_text(text), m_limits(limits) {}

    bool Run()
    {
        if (m_text.size() >= 3 && m_text[0] == 0xEF && m_text[1] == 0xBB && m_text[2] == 0xBF)
            m_at = 3;
        m_out.reserve(m_text.size());
        enum class Expect { Value, ValueOrClose, KeyOrClose, Key, Colon, CommaOrClose, End };
        Expect expect = Expect::Value;
        for (;;) {
            while (m_at < m_text.size()) {
                const unsigned char b = m_text[m_at];
                if (b == ' ' || b == '\n' || b == '\r' || b == '\t') { // the indentation's bytes, at once
                    ++m_at;
                    continue;
                }
                const std::size_t space = SpaceLength(m_text, m_at);
                if (space == 0)
                    break;
                m_at += space;
            }
            if (m_at == m_text.size()) {
                if (expect == Expect::End)
                    return true;
                return Fail(m_at, m_stack.empty() && expect == Expect::Value ? "the file holds no value" : "the text ends early");
            }
            const unsigned char c = m_text[m_at];
            bool valueDone = false;
            switch (expect) {
            case Expect::ValueOrClose:
                if (c == ']') {
                    Close();
                    valueDone = true;
                    break;
                }
                [[fallthrough]];
            case Expect::Value:
                if (c == '{' || c == '[') {
                    if (static_cast<int>(m_stack.size()) >= m_limits.MaxDepth)
                        return Fail(m_at, "the values nest deeper than " + std::to_string(m_limits.MaxDepth) + " levels");
                    m_stack.push_back(static_cast<char>(c));
                    m_out += static_cast<char>(c);
                    ++m_at;
                    expect = c == '{' ? Expect::KeyOrClose : Expect::ValueOrClose;
                    break;
                }
                if (!ScanScalar())
                    return false;
                valueDone = true;
                break;
            case Expect::KeyOrClose:
                if (c == '}') {
                    Close();
                    valueDone = true;
                    break;
                }
                [[fallthrough]];
            case Expect::Key:
                if (c != '"')
                    return Fail(m_at, "a key in quotes was expected");
                if (!ScanString())
                    return false;
                expect = Expect::Colon;
                break;
            case Expect::Colon:
                if (c != ':')
                    return Fail(m_at, "':' was expected after the key");
                m_out += ':';
                ++m_at;
                expect = Expect::Value;
                break;
            case Expect::CommaOrClose: {
                const char open = m_stack.back();
                if (c == ',') {
                    m_out += ',';
                    ++m_at;
                    expect = open == '{' ? Expect::Key : Expect::Value;
                } else if (c == (open == '{' ? '}' : ']')) {
                    Close();
                    valueDone = true;
                } else if (open == '{' ? c == '"' : c != '}' && c != ':') {
                    // The engine's parser reads a member or an element after the one before
                    // without the comma between them (fsJsonParser: TryParseObject, TryParseArray
                    // skip a comma when there is one); the strict text has it.
                    m_out += ',';
                    expect = open == '{' ? Expect::Key : Expect::Value;
                } else {
                    return Fail(m_at, open == '{' ? "',' or '}' was expected" : "',' or ']' was expected");
                }
                break;
            }
            case Expect::End:
                return Fail(m_at, "there is more text after the end of the value");
            }
            if (valueDone)
                expect = m_stack.empty() ? Expect::End : Expect::CommaOrClose;
        }
    }

    const std::string& Strict() const { return m_out; }
    const std::vector<TokenSite>& Sites() const { return m_sites; }
    const Error& Failure() const { return m_error; }

private:
    bool Fail(std::size_t offset, std::string what)
    {
        m_error.Offset = offset;
        m_error.What = std::move(what);
        return false;
    }

    void Close()
    {
        m_out += m_stack.back() == '{' ? '}' : ']';
        m_stack.pop_back();
        ++m_at;
    }

    void Note(std::size_t start, bool nonFinite)
    {
        m_sites.push_back({ static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(m_at - start), nonFinite });
    }

    bool Follows(std::string_view word) const
    {
        return m_text.size() - m_at >= word.size()
            && std::string_view(reinterpret_cast<const char*>(m_text.data() + m_at), word.size()) == word;
    }

    bool AtDelimiter() const { return m_at == m_text.size() || IsDelimiterAt(m_text, m_at); }

    bool ScanScalar()
    {
        const std::size_t start = m_at;
        const unsigned char c = m_text[m_at];
        if (c == '"') {
            if (!ScanString())
                return false;
            Note(start, false);
            return true;
        }
        // Most values are numbers: no word starts with a digit, nor "-" and a digit.
        if (IsDigit(c) || (c == '-' && m_at + 1 < m_text.size() && IsDigit(m_text[m_at + 1])))
            return ScanNumber();
        for (const std::string_view word : { "true", "false", "null" }) {
            if (Follows(word)) {
                m_at += word.size();
                if (!AtDelimiter())
                    return Fail(start, "a value runs into other characters");
                m_out += word;
                Note(start, false);
                return true;
            }
        }
        for (const std::string_view word : { "Infinity", "-Infinity", "NaN" }) {
            if (Follows(word)) {
                m_at += word.size();
                if (!AtDelimiter())
                    return Fail(start, "a value runs into other characters");
                m_out += "null";
                Note(start, true);
                return true;
            }
        }
        // A file cut off inside a word.
        const std::string_view rest(reinterpret_cast<const char*>(m_text.data() + m_at), m_text.size() - m_at);
        for (const std::string_view word : { "true", "false", "null", "Infinity", "-Infinity", "NaN" })
            if (word.starts_with(rest))
                return Fail(m_text.size(), "the text ends early");
        if (c == '-' || IsDigit(c))
            return ScanNumber();
        return Fail(start, "a value was expected");
    }

    bool ScanNumber()
    {
        const std::size_t start = m_at;
        // A file cut off inside a number ("1.", "-", "2E+") ends early; anything else is wrong.
        auto noDigits = [&](const char* what) {
            return m_at == m_text.size() ? Fail(m_at, "the text ends early") : Fail(start, what);
        };
        auto digits = [&] {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && IsDigit(m_text[m_at]))
                ++m_at;
            return m_at > from;
        };
        if (m_text[m_at] == '-')
            ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == '0')
            ++m_at;
        else if (!digits())
            return noDigits("a number has no digits");
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            if (!digits())
                return noDigits("a number has no digits after its decimal point");
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (!digits())
                return noDigits("a number has no digits in its exponent");
            // The shipped serializer writes "1E+16" bare; an older printer added ".0" after the
            // exponent ("1E+16.0"), which is read too and left out of the strict text.
            if (m_at < m_text.size() && m_text[m_at] == '.') {
                const std::size_t strictEnd = m_at;
                ++m_at;
                if (!digits())
                    return noDigits("a number has no digits after its decimal point");
                if (!AtDelimiter())
                    return Fail(start, "a number runs into other characters");
                m_out.append(reinterpret_cast<const char*>(m_text.data() + start), strictEnd - start);
                Note(start, false);
                return true;
            }
        }
        if (!AtDelimiter())
            return Fail(start, "a number runs into other characters");
        m_out.append(reinterpret_cast<const char*>(m_text.data() + start), m_at - start);
        Note(start, false);
        return true;
    }

    bool Hex4(std::size_t at, unsigned& value) const
    {
        if (m_text.size() - at < 4)
            return false;
        value = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int h = HexValue(m_text[at + k]);
            if (h < 0)
                return false;
            value = value * 16 + static_cast<unsigned>(h);
        }
        return true;
    }

    void AppendEscape(unsigned code)
    {
        static const char digits[] = "0123456789abcdef";
        m_out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            m_out += digits[(code >> shift) & 0xF];
    }

    // The length of the well-formed UTF-8 sequence at `at`, or 0.
    std::size_t Utf8Length(std::size_t at) const
    {
        const unsigned char b0 = m_text[at];
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF)
            length = 2;
        else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            if (b0 == 0xE0)
                low = 0xA0;
            if (b0 == 0xED)
                high = 0x9F; // no encoded surrogates
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            if (b0 == 0xF0)
                low = 0x90;
            if (b0 == 0xF4)
                high = 0x8F;
        } else
            return 0;
        if (m_text.size() - at < length)
            return 0;
        if (m_text[at + 1] < low || m_text[at + 1] > high)
            return 0;
        for (std::size_t k = 2; k < length; ++k)
            if (m_text[at + k] < 0x80 || m_text[at + k] > 0xBF)
                return 0;
        return length;
    }

    // A string or key, from its opening quote. Keys come from the engine unescaped, so raw
    // control characters are taken in both and escaped for the strict text.
    bool ScanString()
    {
        const std::size_t start = m_at;
        m_out += '"';
        ++m_at;
        for (;;) {
            if (m_at == m_text.size())
                return Fail(start, "a string is not closed");
            const unsigned char c = m_text[m_at];
            if (c == '"') {
                m_out += '"';
                ++m_at;
                return true;
            }
            if (c == '\\') {
                if (!ScanEscape())
                    return false;
                continue;
            }
            if (c < 0x20) {
                AppendEscape(c);
                ++m_at;
                continue;
            }
            if (c < 0x80) {
                // The run of plain characters up to the next that needs a look, at once.
                std::size_t end = m_at + 1;
                while (end < m_text.size() && m_text[end] >= 0x20 && m_text[end] < 0x80 && m_text[end] != '"'
                    && m_text[end] != '\\')
                    ++end;
                m_out.append(reinterpret_cast<const char*>(m_text.data() + m_at), end - m_at);
                m_at = end;
                continue;
            }
            const std::size_t length = Utf8Length(m_at);
            if (length == 0)
                return Fail(m_at, "a string holds bytes that are not UTF-8 text");
            m_out.append(reinterpret_cast<const char*>(m_text.data() + m_at), length);
            m_at += length;
        }
    }

    bool ScanEscape()
    {
        const std::size_t start = m_at;
        if (m_text.size() - m_at < 2)
            return Fail(start, "a string is not closed");
        const unsigned char e = m_text[m_at + 1];
        switch (e) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            m_out += '\\';
            m_out += static_cast<char>(e);
            m_at += 2;
            return true;
        case 'a':
            AppendEscape(0x07);
            m_at += 2;
            return true;
        case '0':
            AppendEscape(0x00);
            m_at += 2;
            return true;
        case 'u':
            break;
        default:
            return Fail(start, "a string holds an escape the game does not write");
        }
        unsigned code = 0;
        if (!Hex4(m_at + 2, code))
            return Fail(start, "\\u is not followed by four hexadecimal digits");
        m_at += 6;
        // The engine escapes each UTF-16 unit: a pair stands for one character, and a lone half
        // (which no text can hold) is read as the replacement character.
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (Follows("\\u") && Hex4(m_at + 2, low) && low >= 0xDC00 && low <= 0xDFFF) {
                AppendEscape(code);
                AppendEscape(low);
                m_at += 6;
                return true;
            }
            AppendEscape(0xFFFD);
            return true;
        }
        AppendEscape(code >= 0xDC00 && code <= 0xDFFF ? 0xFFFD : code);
        return true;
    }

    std::span<const unsigned char> m_text;
    Limits m_limits;
    std::size_t m_at = 0;
    std::string m_out;
    std::vector<TokenSite> m_sites;
    std::vector<char> m_stack;
    Error m_error;
};

// nlohmann's SAX events, each value paired with the next token the scanner noted.
class Adapter final {
public:
    using json = nlohmann::json;

    Adapter(const std::vector<TokenSite>& sites, Visitor& visitor)
        : m_sites(sites), m_visitor(visitor)
    {
    }

    bool null()
    {
        Scalar s;
        if (!Take(s))
            return false;
        s.Kind = m_nonFinite ? ScalarKind::NonFinite : ScalarKind::Null;
        return Forward(s);
    }
    bool boolean(bool value)
    {
        Scalar s;
        if (!Take(s))
            return false;
        s.Kind = ScalarKind::Boolean;
        s.Boolean = value;
        return Forward(s);
    }
    bool number_integer(json::number_integer_t value)
    {
        Scalar s;
        if (!Take(s))
            return false;
        s.Kind = ScalarKind::Integer;
        s.Integer = value;
        return Forward(s);
    }
    bool number_unsigned(json::number_unsigned_t value)
    {
        Scalar s;
        if (!Take(s))
            return false;
        if (value <= static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            s.Kind = ScalarKind::Integer;
            s.Integer = static_cast<std::int64_t>(value);
        } else {
            s.Kind = ScalarKind::BigInteger;
        }
        return Forward(s);
    }
    bool number_float(json::number_float_t value, const json::string_t& text)
    {
        Scalar s;
        if (!Take(s))
            return false;
        // A whole number too long for 64 bits reaches us as a float.
        const bool whole = text.find_first_of(".eE") == json::string_t::npos;
        s.Kind = whole ? ScalarKind::BigInteger : ScalarKind::Float;
        s.Float = value;
        return Forward(s);
    }
    bool string(json::string_t& value)
    {
        Scalar s;
        if (!Take(s))
            return false;
        s.Kind = ScalarKind::String;
        s.Text = std::move(value);
        return Forward(s);
    }
    bool binary(json::binary_t&) { return Mismatch(); }
    bool start_object(std::size_t) { return Stopped(m_visitor.BeginObject()); }
    bool key(json::string_t& value) { return Stopped(m_visitor.Key(value)); }
    bool end_object() { return Stopped(m_visitor.EndObject()); }
    bool start_array(std::size_t) { return Stopped(m_visitor.BeginArray()); }
    bool end_array() { return Stopped(m_visitor.EndArray()); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e)
    {
        m_error = Error { LastOffset(), 1, 1, std::string("the text cannot be read (") + e.what() + ")" };
        return false;
    }

    const std::optional<Error>& Failure() const { return m_error; }

private:
    bool Take(Scalar& s)
    {
        if (m_next >= m_sites.size())
            return Mismatch();
        const TokenSite& site = m_sites[m_next++];
        s.Where = { site.Offset, site.Length };
        m_nonFinite = site.NonFinite;
        return true;
    }
    bool Forward(const Scalar& s) { return Stopped(m_visitor.Value(s)); }
    bool Stopped(bool go)
    {
        if (!go && !m_error)
            m_error = Error { LastOffset(), 1, 1, "stopped" };
        return go;
    }
    bool Mismatch()
    {
        m_error = Error { LastOffset(), 1, 1, "the text cannot be read (its values do not line up)" };
        return false;
    }
    std::size_t LastOffset() const { return m_next > 0 ? m_sites[m_next - 1].Offset : 0; }

    const std::vector<TokenSite>& m_sites;
    Visitor& m_visitor;
    std::size_t m_next = 0;
    bool m_nonFinite = false;
    std::optional<Error> m_error;
};

void Locate(std::span<const unsigned char> text, Error& error)
{
    error.Line = 1;
    error.Column = 1;
    const std::size_t end = std::min(error.Offset, text.size());
    for (std::size_t k = 0; k < end; ++k) {
        if (text[k] == '\n') {
            ++error.Line;
            error.Column = 1;
        } else {
            ++error.Column;
        }
    }
}

} // namespace

std::optional<Error> Read(std::span<const unsigned char> text, Visitor& visitor, const Limits& limits)
{
    if (text.size() > limits.MaxBytes || text.size() > std::numeric_limits<std::uint32_t>::max()) {
        Error error { 0, 1, 1, "the file is larger than any save (" + std::to_string(text.size()) + " bytes)", true };
        return error;
    }
    Scanner scanner(text, limits);
    if (!scanner.Run()) {
        Error error = scanner.Failure();
        Locate(text, error);
        return error;
    }
    Adapter adapter(scanner.Sites(), visitor);
    const bool read = nlohmann::json::sax_parse(scanner.Strict(), &adapter, nlohmann::json::input_format_t::json, true);
    if (read && !adapter.Failure())
        return std::nullopt;
    Error error = adapter.Failure().value_or(Error { 0, 1, 1, "the text cannot be read" });
    Locate(text, error);
    return error;
}

std::string Describe(const Error& error)
{
    return "line " + std::to_string(error.Line) + ", column " + std::to_string(error.Column) + ": " + error.What;
}

} // namespace kelvar::enginejson
