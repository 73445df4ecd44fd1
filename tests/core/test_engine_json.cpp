// The reader of the engine's JSON dialect: what the engine's printer writes is read, with each
// value's place in the text; anything else is refused with its line and column, never a crash.
#include "core/EngineJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvar {
namespace {

namespace ej = enginejson;

// Every event as a short text: "{", "k:name", "i:5@6+1", "s:text@3+6", "nf@4+3", ...
class Recorder final : public ej::Visitor {
public:
    std::string Events;
    // Negative means the reader is never told to stop. With 3, the count falls to 2, 1 and then 0,
    // so the third event returns false. One more call would take it below zero and switch stopping
    // off, so a read has to end at the first false.
    int StopAfter = -1;

    bool BeginObject() override { return Add("{"); }
    bool Key(std::string_view key) override { return Add("k:" + std::string(key)); }
    bool EndObject() override { return Add("}"); }
    bool BeginArray() override { return Add("["); }
    bool EndArray() override { return Add("]"); }
    // Each scalar carries its place as byte offset and byte length in the source text, which ties
    // the decoded value to the exact bytes it came from.
    bool Value(const ej::Scalar& s) override
    {
        std::string text;
        switch (s.Kind) {
        case ej::ScalarKind::Null:
            text = "null";
            break;
        case ej::ScalarKind::Boolean:
            text = s.Boolean ? "true" : "false";
            break;
        case ej::ScalarKind::Integer:
            text = "i:" + std::to_string(s.Integer);
            break;
        case ej::ScalarKind::BigInteger:
            // The digits are not kept, so two big integers differ in the record only by their
            // place.
            text = "big";
            break;
        case ej::ScalarKind::Float:
            // std::to_string gives six decimals, so -3.5E-02 is recorded as -0.035000 and anything
            // tiny shows as 0.000000.
            text = "f:" + std::to_string(s.Float);
            break;
        case ej::ScalarKind::NonFinite:
            // Infinity, -Infinity and NaN all come out the same here; only the lengths 8, 9 and 3
            // tell them apart.
            text = "nf";
            break;
        case ej::ScalarKind::String:
            text = "s:" + s.Text;
            break;
        }
        return Add(text + "@" + std::to_string(s.Where.Offset) + "+" + std::to_string(s.Where.Length));
    }

private:
    bool Add(const std::string& event)
    {
        // The event is recorded before the answer is worked out, so the event that stops a read is
        // still in the list.
        Events += Events.empty() ? event : " " + event;
        return StopAfter < 0 || --StopAfter > 0;
    }
};

// The span only points into the string and owns nothing, so the string has to outlive the call
// that reads it. A temporary passed inside the same full expression lasts long enough.
std::span<const unsigned char> Bytes(const std::string& s)
{
    return { reinterpret_cast<const unsigned char*>(s.data()), s.size() };
}

struct Accepted {
    // Becomes the suffix of the generated test name, so it must be unique in the suite and hold
    // only characters that GoogleTest allows in names.
    const char* name;
    std::string text;
    std::string events;
};

class EngineJsonAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(EngineJsonAccepts, readsTheValueWithItsPlace)
{
    Recorder r;
    const auto error = ej::Read(Bytes(GetParam().text), r);
    // ASSERT leaves the test here, and the message is built only on failure, so the error is
    // dereferenced only when there is one.
    ASSERT_FALSE(error) << ej::Describe(*error);
    EXPECT_EQ(r.Events, GetParam().events);
}

// Offsets count bytes from zero, a byte order mark included, and lengths cover the source spelling
// with its quotes: Eel is 28+5, and the escaped É with the surrogate pair is 6 + 12 + 2 = 20.
// Texts holding a NUL are built with explicit lengths, since a plain literal would end there. The
// literals with "bon" are split because b is a hex digit and would be drawn into the \x89 escape.
// 18446744073709551615 fits an unsigned 64-bit integer but still counts as big, as the signed
// range decides.
INSTANTIATE_TEST_SUITE_P(Dialect, EngineJsonAccepts,
    ::testing::Values(
        Accepted { "pretty", "{\n    \"rep\": 5,\n    \"name\": \"Eel\"\n}", "{ k:rep i:5@13+1 k:name s:Eel@28+5 }" },
        Accepted { "compact", "{\"a\":[1,-20,true,false,null]}",
            "{ k:a [ i:1@6+1 i:-20@8+3 true@12+4 false@17+5 null@23+4 ] }" },
        Accepted { "crlfAndTabs", "{\r\n\t\"a\" :\t-0\r\n}", "{ k:a i:0@10+2 }" },
        Accepted { "rawControlCharactersInAKey", std::string("{\"Bell\aTab\tNul", 14) + std::string("\0\": 1}", 6),
            std::string("{ k:Bell\aTab\tNul", 16) + std::string("\0 i:1@18+1 }", 12) },
        Accepted { "rawUtf8InAKey",
            "{\"Cult of the \xC3\x89"
            "bon\": 17}",
            "{ k:Cult of the \xC3\x89"
            "bon i:17@22+2 }" },
        Accepted { "engineEscapes", "[\"a\\ab\\0c\\\"\\\\\\/\\b\\f\\n\\r\\t\"]",
            std::string("[ s:a\ab") + '\0' + "c\"\\/\b\f\n\r\t@1+25 ]" },
        Accepted { "unicodeEscapes", "[\"\\u00c9\\ud83d\\udc0d\"]", "[ s:\xC3\x89\xF0\x9F\x90\x8D@1+20 ]" },
        Accepted { "loneSurrogatesBecomeReplacementCharacters", "[\"\\ud83dx\\udc0d\"]",
            "[ s:\xEF\xBF\xBDx\xEF\xBF\xBD@1+15 ]" },
        Accepted { "nonFiniteFloats", "[Infinity,-Infinity,NaN,1.5,-3.5E-02,7.0]",
            "[ nf@1+8 nf@10+9 nf@20+3 f:1.500000@24+3 f:-0.035000@28+8 f:7.000000@37+3 ]" },
        Accepted { "pointAfterAnExponent", "[1E+16.0,-2E-05.0]", "[ f:10000000000000000.000000@1+7 f:-0.000020@9+8 ]" },
        Accepted { "wholeNumbersBeyond64Bits", "[9223372036854775807,18446744073709551615,-99999999999999999999]",
            "[ i:9223372036854775807@1+19 big@21+20 big@42+21 ]" },
        Accepted { "byteOrderMark", "\xEF\xBB\xBF{\"a\": 12}", "{ k:a i:12@9+2 }" },
        Accepted { "emptyContainers", "{\"o\": {\n\n    }, \"a\": []}", "{ k:o { } k:a [ ] }" },
        Accepted { "scalarAtTheTop", "  42  ", "i:42@2+2" },
        // The engine's parser reads these too: a comma left out between members or elements, and
        // what .NET takes for spacing beside JSON's.
        Accepted { "noCommaBetweenMembers", "{\"a\": 1 \"b\": 2}", "{ k:a i:1@6+1 k:b i:2@13+1 }" },
        Accepted { "noCommaBetweenElements", "[1 2\n\"x\"{}]", "[ i:1@1+1 i:2@3+1 s:x@5+3 { } ]" },
        Accepted { "verticalTabFormFeedAndNoBreakSpace", "{\v\"a\":\f1\xC2\xA0}", "{ k:a i:1@7+1 }" }),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    std::string text;
    // Line and column both count from one, so an empty text fails at 1, 1.
    std::size_t line;
    std::size_t column;
};

class EngineJsonRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(EngineJsonRefuses, saysWhereTheTextGoesWrong)
{
    Recorder r;
    const auto error = ej::Read(Bytes(GetParam().text), r);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Line, GetParam().line) << ej::Describe(*error);
    EXPECT_EQ(error->Column, GetParam().column) << ej::Describe(*error);
    // The wording is left free; a refusal only has to give some reason.
    EXPECT_FALSE(error->What.empty());
}

// The place depends on the kind of fault. A malformed number or word is reported at its first
// character, an unclosed string at its opening quote, and a bad escape at its backslash. A text
// that ends too soon is reported one past its last character: 11 bytes give column 12. In the
// trailing comma case the 2 is column 1, the comma column 2, and the bracket that should have been
// a value column 3.
INSTANTIATE_TEST_SUITE_P(Dialect, EngineJsonRefuses,
    ::testing::Values(Refused { "empty", "", 1, 1 }, Refused { "blanksOnly", " \n ", 2, 2 },
        Refused { "trailingComma", "[1,\n2,]", 2, 3 }, Refused { "aValueWhereAKeyIsDue", "{\"a\": 1 2}", 1, 9 },
        Refused { "missingColon", "{\"a\" 1}", 1, 6 }, Refused { "comment", "{\n// note\n}", 2, 1 },
        Refused { "singleQuotes", "['a']", 1, 2 }, Refused { "unclosedString", "{\"a\": \"abc", 1, 7 },
        Refused { "quoteInsideAKey", "{\"The \"Eel\"\": 1}", 1, 8 }, Refused { "unknownEscape", "[\"a\\x\"]", 1, 4 },
        Refused { "backslashInAKey", "{\"Back\\Slash\": 1}", 1, 7 },
        Refused { "shortUnicodeEscape", "[\"\\u12\"]", 1, 3 }, Refused { "leadingZero", "[012]", 1, 2 },
        Refused { "plusSign", "[+1]", 1, 2 }, Refused { "fractionWithoutDigits", "[1.]", 1, 2 },
        Refused { "exponentWithoutDigits", "[1e]", 1, 2 },
        Refused { "pointAfterAnExponentWithoutDigits", "[1E+5.]", 1, 2 }, Refused { "twoPoints", "[1.5.0]", 1, 2 },
        Refused { "bareWord", "[Inf]", 1, 2 }, Refused { "wordRunningOn", "[truex]", 1, 2 },
        Refused { "notUtf8", "[\"\xE9t\xE9\"]", 1, 3 }, Refused { "overlongUtf8", "[\"\xC0\x80\"]", 1, 3 },
        Refused { "encodedSurrogate", "[\"\xED\xA0\x80\"]", 1, 3 }, Refused { "textAfterTheValue", "{} {}", 1, 4 },
        Refused { "endsInsideAnObject", "{\"a\": [1, 2", 1, 12 }, Refused { "closesTheWrongKind", "[1}", 1, 3 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineJson, aTextCutOffSaysSo)
{
    // Each text stops in the middle of a different token or container. "[1, 2." must count as cut
    // off, whereas "[1.]" above is a malformed number, because there the text goes on after the
    // point.
    for (const std::string text : { "[1, fal", "[1, 2.", "[-", "[2E+", "{\"a\": [1, 2", "[\"ab" }) {
        Recorder r;
        const auto error = ej::Read(Bytes(text), r);
        ASSERT_TRUE(error) << text;
        EXPECT_TRUE(error->What == "the text ends early" || error->What == "a string is not closed")
            << text << ": " << error->What;
    }
}

TEST(EngineJson, nestingIsCappedBeforeAnyValueIsRead)
{
    const std::string deep(200000, '[');
    Recorder r;
    const auto error = ej::Read(Bytes(deep), r);
    ASSERT_TRUE(error);
    // The brackets at offsets 0 to 127 use up the 128 levels, so the one at offset 128 is the
    // first refused.
    EXPECT_EQ(error->Offset, 128u);
    EXPECT_TRUE(r.Events.empty()); // the visitor heard nothing of a text that fails

    // Exactly 128 levels still pass, which pins the limit from the other side.
    std::string fits = std::string(128, '[') + std::string(128, ']');
    EXPECT_FALSE(ej::Read(Bytes(fits), r));
}

TEST(EngineJson, aTextLargerThanTheLimitIsNotScanned)
{
    Recorder r;
    // The text is 9 bytes long, one more than the 8 allowed here.
    const auto error = ej::Read(Bytes("[1, 2, 3]"), r, { 8, 128 });
    ASSERT_TRUE(error);
    // Offset 0 shows that the text was refused as a whole and not at the byte where the limit
    // falls.
    EXPECT_EQ(error->Offset, 0u);
    EXPECT_TRUE(r.Events.empty());
}

TEST(EngineJson, aVisitorCanStopTheRead)
{
    Recorder r;
    // The opening bracket counts as an event too, so the third one is the value 2.
    r.StopAfter = 3;
    const auto error = ej::Read(Bytes("[1, 2, 3, 4]"), r);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->What, "stopped");
    // No closing bracket follows: after a stop the visitor gets no balancing EndArray, so it
    // cannot rely on seeing every container closed.
    EXPECT_EQ(r.Events, "[ i:1@1+1 i:2@4+1");
}

TEST(EngineJson, aFaultLateInTheTextIsFoundBeforeTheVisitorHearsAnything)
{
    const std::string text = "{\"a\": [1, 2, 3], \"b\": \"x\", \"c\": [4, 5,]}";
    Recorder r;
    const auto error = ej::Read(Bytes(text), r);
    ASSERT_TRUE(error);
    // The text is one line ending in "]}", so the offending bracket has offset size - 2 and,
    // counted from one, column size - 1.
    EXPECT_EQ(error->Column, text.size() - 1) << ej::Describe(*error);
    EXPECT_TRUE(r.Events.empty());

    // A visitor that would have stopped early does not hide the fault.
    Recorder stops;
    // This visitor would refuse at the key "a", long before the fault. Getting the syntax error
    // and no events shows that the whole text is checked before the first call to the visitor.
    stops.StopAfter = 2;
    const auto stopped = ej::Read(Bytes(text), stops);
    ASSERT_TRUE(stopped);
    EXPECT_NE(stopped->What, "stopped");
    EXPECT_TRUE(stops.Events.empty());
}

// Overflow is the exception to the rule that a failing text is never heard: it comes up only while
// values are being delivered, so the visitor already has the 7. The offset is that of the last
// value delivered, 1, and not that of 1e999. A visitor must therefore be ready to discard what it
// has gathered when the read fails.
TEST(EngineJson, aNumberBeyondADoubleIsRefusedAtTheValueBeforeIt)
{
    Recorder r;
    const auto error = ej::Read(Bytes("[7, 1e999, 8]"), r);
    ASSERT_TRUE(error);
    EXPECT_NE(error->What.find("number overflow"), std::string::npos) << error->What;
    EXPECT_EQ(error->Offset, 1u);
    EXPECT_EQ(r.Events, "[ i:7@1+1");

    // Too small is not an error: 1e-400 lies below the smallest double and is read as zero.
    Recorder tiny;
    EXPECT_FALSE(ej::Read(Bytes("[1e-400]"), tiny));
    EXPECT_EQ(tiny.Events, "[ f:0.000000@1+6 ]");
}

} // namespace
} // namespace kelvar
