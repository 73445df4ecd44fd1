// Two walks of one scanner over the engine's text: the first checks its grammar alone; the
// second decodes each key and value as it goes and tells the visitor each value with the place
// of its token. Once the visitor stops, or a number is too large for a double, the second walk
// goes on to the end without the visitor.
#include "core/EngineJson.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <vector>

namespace kelvar::enginejson {

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The bytes a string holds as they stand: any ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlainInString = [] {
    std::array<bool, 256> plain {};
    for (int c = 0; c < 0x80; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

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
    if (c == ',' || c == ']' || c == '}' || c == '\r' || c == '\n' || c == ' ')
        return true;
    return SpaceLength(text, at) > 0;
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

// Numbers are read in the C locale whatever the program's own: the window's may write a decimal
// comma.
locale_t CLocale()
{
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

void AppendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Scanner final {
public:
    // `tell`: whether the visitor hears the values, or the text's grammar is only checked.
    Scanner(std::span<const unsigned char> text, Visitor& visitor, const Limits& limits, bool tell)
        : m_text(text), m_visitor(visitor), m_limits(limits), m_live(tell)
    {
    }

    bool Run()
    {
        if (m_text.size() >= 3 && m_text[0] == 0xEF && m_text[1] == 0xBB && m_text[2] == 0xBF)
            m_at = 3;
        enum class Expect { Value, ValueOrClose, KeyOrClose, Key, Colon, CommaOrClose, End };
        Expect expect = Expect::Value;
        for (;;) {
            if (m_halt)
                return true; // the grammar was checked before
            while (m_at < m_text.size()) {
                const unsigned char b = m_text[m_at];
                if (b == ' ' || b == '\n' || b == '\r' || b == '\t') { // the indentation's bytes, at once
                    ++m_at;
                    // The printer indents deeply with blanks: eight at a time.
                    while (m_text.size() - m_at >= 8 && std::memcmp(m_text.data() + m_at, "        ", 8) == 0)
                        m_at += 8;
                    continue;
                }
                if (b > ' ' && b != 0xC2)
                    break; // a token starts here
                const std::size_t space = SpaceLength(m_text, m_at);
                if (space == 0)
                    break;
                m_at += space;
            }
            if (m_at == m_text.size()) {
                if (expect == Expect::End)
                    return true;
                return Fail(m_at,
                    m_stack.empty() && expect == Expect::Value ? "the file holds no value" : "the text ends early");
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
                        return Fail(
                            m_at, "the values nest deeper than " + std::to_string(m_limits.MaxDepth) + " levels");
                    m_stack.push_back(static_cast<char>(c));
                    ++m_at;
                    if (m_live)
                        Tell(c == '{' ? m_visitor.BeginObject() : m_visitor.BeginArray());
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
                m_key.clear();
                if (!ScanString(m_live ? &m_key : nullptr))
                    return false;
                if (m_live)
                    Tell(m_visitor.Key(m_key));
                expect = Expect::Colon;
                break;
            case Expect::Colon:
                if (c != ':')
                    return Fail(m_at, "':' was expected after the key");
                ++m_at;
                expect = Expect::Value;
                break;
            case Expect::CommaOrClose: {
                const char open = m_stack.back();
                if (c == ',') {
                    ++m_at;
                    expect = open == '{' ? Expect::Key : Expect::Value;
                } else if (c == (open == '{' ? '}' : ']')) {
                    Close();
                    valueDone = true;
                } else if (open == '{' ? c == '"' : c != '}' && c != ':') {
                    // The engine's parser reads a member or an element after the one before
                    // without the comma between them (fsJsonParser: TryParseObject, TryParseArray
                    // skip a comma when there is one).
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

    const Error& Failure() const { return m_error; }
    // Why the visitor was told no more, the grammar being sound: it stopped, or a number was
    // beyond a double.
    const std::optional<Error>& Halt() const { return m_halt; }

private:
    // Returns false so that callers can report and leave in one statement. Line and column are
    // left for Locate to work out from the offset.
    bool Fail(std::size_t offset, std::string what)
    {
        m_error.Offset = offset;
        m_error.What = std::move(what);
        return false;
    }

    // The visitor's answer; a "no" stops the events, at the place of the last value told.
    void Tell(bool go)
    {
        if (!go)
            Halt("stopped");
    }
    void Halt(std::string what)
    {
        m_live = false;
        m_halt = Error { m_lastValue, 1, 1, std::move(what) };
    }

    void Close()
    {
        const bool object = m_stack.back() == '{';
        m_stack.pop_back();
        ++m_at;
        if (m_live)
            Tell(object ? m_visitor.EndObject() : m_visitor.EndArray());
    }

    // A value of the kind set in m_scalar, its token from `start` to here.
    void Emit(std::size_t start)
    {
        m_scalar.Where = { start, m_at - start };
        m_lastValue = start;
        if (m_live)
            Tell(m_visitor.Value(m_scalar));
    }

    void Reset(ScalarKind kind)
    {
        m_scalar.Kind = kind;
        m_scalar.Boolean = false;
        m_scalar.Integer = 0;
        m_scalar.Float = 0;
        m_scalar.Text.clear();
    }

    // Relies on m_at never passing the end of the text; otherwise the subtraction would wrap
    // around.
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
            Reset(ScalarKind::String);
            if (!ScanString(m_live ? &m_scalar.Text : nullptr))
                return false;
            if (m_live)
                Emit(start);
            return true;
        }
        // Most values are numbers: no word starts with a digit, nor "-" and a digit.
        if (IsDigit(c) || (c == '-' && m_at + 1 < m_text.size() && IsDigit(m_text[m_at + 1])))
            return ScanNumber();
        static constexpr struct {
            std::string_view Word;
            ScalarKind Kind;
            bool Boolean;
        } words[] = { { "true", ScalarKind::Boolean, true }, { "false", ScalarKind::Boolean, false },
            { "null", ScalarKind::Null, false }, { "Infinity", ScalarKind::NonFinite, false },
            { "-Infinity", ScalarKind::NonFinite, false }, { "NaN", ScalarKind::NonFinite, false } };
        for (const auto& word : words) {
            if (Follows(word.Word)) {
                m_at += word.Word.size();
                if (!AtDelimiter())
                    return Fail(start, "a value runs into other characters");
                if (m_live) {
                    Reset(word.Kind);
                    m_scalar.Boolean = word.Boolean;
                    Emit(start);
                }
                return true;
            }
        }
        // A file cut off inside a word.
        const std::string_view rest(reinterpret_cast<const char*>(m_text.data() + m_at), m_text.size() - m_at);
        for (const auto& word : words)
            if (word.Word.starts_with(rest))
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
        bool whole = true;
        if (m_text[m_at] == '-')
            ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == '0')
            ++m_at;
        else if (!digits())
            return noDigits("a number has no digits");
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            whole = false;
            ++m_at;
            if (!digits())
                return noDigits("a number has no digits after its decimal point");
        }
        std::size_t numberEnd = 0;
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            whole = false;
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (!digits())
                return noDigits("a number has no digits in its exponent");
            // The shipped serializer writes "1E+16" bare; an older printer added ".0" after the
            // exponent ("1E+16.0"), which is read too and is no part of the number.
            if (m_at < m_text.size() && m_text[m_at] == '.') {
                numberEnd = m_at;
                ++m_at;
                if (!digits())
                    return noDigits("a number has no digits after its decimal point");
            }
        }
        if (!AtDelimiter())
            return Fail(start, "a number runs into other characters");
        if (m_live)
            Number(start, numberEnd == 0 ? m_at : numberEnd, whole);
        return true;
    }

    // A whole number within 64 bits is an Integer; beyond them a BigInteger, which holds its
    // value as a double when it is beyond the unsigned 64 bits too. Any number beyond a double
    // is refused.
    void Number(std::size_t start, std::size_t end, bool whole)
    {
        const char* first = reinterpret_cast<const char*>(m_text.data() + start);
        const char* last = reinterpret_cast<const char*>(m_text.data() + end);
        if (whole) {
            std::int64_t value = 0;
            if (const auto [at, ec] = std::from_chars(first, last, value); ec == std::errc() && at == last) {
                Reset(ScalarKind::Integer);
                m_scalar.Integer = value;
                Emit(start);
                return;
            }
            std::uint64_t unsignedValue = 0;
            if (const auto [at, ec] = std::from_chars(first, last, unsignedValue); ec == std::errc() && at == last) {
                Reset(ScalarKind::BigInteger);
                Emit(start);
                return;
            }
        }
        m_number.assign(first, last);
        const double value = ::strtod_l(m_number.c_str(), nullptr, CLocale());
        if (!std::isfinite(value)) {
            Halt("the text cannot be read ([json.exception.out_of_range.406] number overflow parsing '" + m_number
                + "')");
            return;
        }
        Reset(whole ? ScalarKind::BigInteger : ScalarKind::Float);
        m_scalar.Float = value;
        Emit(start);
    }

    // Needs `at` to be no greater than the text's size. "00e9" gives 233. On false, `value` may be
    // half built and must not be used.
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

    // The length of the well-formed UTF-8 sequence at `at`, or 0.
    std::size_t Utf8Length(std::size_t at) const
    {
        const unsigned char b0 = m_text[at];
        std::size_t length = 0;
        // Bounds for the second byte only, where overlong forms, surrogates and values above
        // U+10FFFF show themselves: E0 80 80 is refused because E0 needs at least A0 next. Later
        // bytes take the full 80 to BF range.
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

    // A string or key, from its opening quote, decoded into `out` unless that is null. Keys come
    // from the engine unescaped, so raw control characters are taken in both.
    bool ScanString(std::string* out)
    {
        const std::size_t start = m_at;
        ++m_at;
        for (;;) {
            if (m_at == m_text.size())
                return Fail(start, "a string is not closed");
            const unsigned char c = m_text[m_at];
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c == '\\') {
                if (!ScanEscape(out))
                    return false;
                continue;
            }
            if (c < 0x80) {
                // The run of plain characters up to the next that needs a look, at once.
                std::size_t end = m_at + 1;
                while (end < m_text.size() && kPlainInString[m_text[end]])
                    ++end;
                if (out)
                    out->append(reinterpret_cast<const char*>(m_text.data() + m_at), end - m_at);
                m_at = end;
                continue;
            }
            const std::size_t length = Utf8Length(m_at);
            if (length == 0)
                return Fail(m_at, "a string holds bytes that are not UTF-8 text");
            if (out)
                out->append(reinterpret_cast<const char*>(m_text.data() + m_at), length);
            m_at += length;
        }
    }

    bool ScanEscape(std::string* out)
    {
        const std::size_t start = m_at;
        if (m_text.size() - m_at < 2)
            return Fail(start, "a string is not closed");
        const unsigned char e = m_text[m_at + 1];
        char plain = 0;
        switch (e) {
        case '"':
        case '\\':
        case '/':
            plain = static_cast<char>(e);
            break;
        case 'b':
            plain = '\b';
            break;
        case 'f':
            plain = '\f';
            break;
        case 'n':
            plain = '\n';
            break;
        case 'r':
            plain = '\r';
            break;
        case 't':
            plain = '\t';
            break;
        case 'a':
            plain = '\a';
            break;
        case '0':
            plain = '\0';
            break;
        case 'u':
            break;
        default:
            return Fail(start, "a string holds an escape the game does not write");
        }
        if (e != 'u') {
            if (out)
                *out += plain;
            m_at += 2;
            return true;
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
                if (out)
                    AppendUtf8(*out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
                m_at += 6;
                return true;
            }
            code = 0xFFFD;
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (out)
            AppendUtf8(*out, code);
        return true;
    }

    std::span<const unsigned char> m_text;
    Visitor& m_visitor;
    Limits m_limits;
    std::size_t m_at = 0;
    std::vector<char> m_stack;
    std::string m_key;
    std::string m_number;
    Scalar m_scalar;
    bool m_live;
    std::size_t m_lastValue = 0;
    std::optional<Error> m_halt;
    Error m_error;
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
    // The grammar is checked first, with nothing decoded: a visitor hears nothing of a text
    // that is not whole.
    Scanner check(text, visitor, limits, false);
    if (!check.Run()) {
        Error error = check.Failure();
        Locate(text, error);
        return error;
    }
    Scanner scanner(text, visitor, limits, true);
    if (!scanner.Run()) {
        Error error = scanner.Failure();
        Locate(text, error);
        return error;
    }
    if (!scanner.Halt())
        return std::nullopt;
    Error error = *scanner.Halt();
    Locate(text, error);
    return error;
}

std::string Describe(const Error& error)
{
    return "line " + std::to_string(error.Line) + ", column " + std::to_string(error.Column) + ": " + error.What;
}

} // namespace kelvar::enginejson
