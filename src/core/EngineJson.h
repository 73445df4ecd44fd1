// Reading the JSON text that Daggerfall Unity's serializer writes, with the place of every value
// in the file, so a value can later be rewritten in place and every other byte left as it was.
// The engine's printer is not quite JSON: object keys go out unescaped (a raw control character
// or non-ASCII letter in a faction name lands in a key as it is), strings may carry \a and \0
// escapes, a float that is not finite is written as Infinity, -Infinity or NaN, and an older
// printer added ".0" after an exponent (1E+16.0). This reader takes exactly that dialect;
// anything else is reported with its line and column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvar::enginejson {

// A token's bytes in the file: a number's characters, or a string with its quotes.
struct Site {
    std::size_t Offset = 0;
    std::size_t Length = 0;
    friend bool operator==(const Site&, const Site&) = default;
};

enum class ScalarKind {
    Null,
    Boolean,
    Integer,    // a whole number that fits 64 bits: Integer holds it
    BigInteger, // a whole number beyond 64 bits
    Float,      // a number with a fraction or an exponent: Float holds it
    NonFinite,  // Infinity, -Infinity or NaN
    String,     // Text holds it, as UTF-8
};

struct Scalar {
    ScalarKind Kind = ScalarKind::Null;
    bool Boolean = false;
    std::int64_t Integer = 0;
    double Float = 0;
    std::string Text;
    Site Where;
};

// Told the document's structure in order. Returning false stops the read; the visitor keeps
// its own reason.
class Visitor {
public:
    virtual ~Visitor() = default;
    virtual bool BeginObject() = 0;
    virtual bool Key(std::string_view key) = 0;
    virtual bool EndObject() = 0;
    virtual bool BeginArray() = 0;
    virtual bool EndArray() = 0;
    virtual bool Value(const Scalar& value) = 0;
};

struct Limits {
    std::size_t MaxBytes = 32u << 20; // several times the largest save a long game makes
    int MaxDepth = 128;               // the engine's saves nest about a dozen deep
};

struct Error {
    std::size_t Offset = 0;
    std::size_t Line = 1;   // 1-based
    std::size_t Column = 1; // 1-based, in bytes
    std::string What;
    bool TooLarge = false; // the text is larger than the limits let it be
};

// Reads the whole text (after an optional UTF-8 byte order mark) as one value. nullopt when the
// text was read to its end; the error otherwise, also when the visitor stopped (its What is then
// "stopped").
std::optional<Error> Read(std::span<const unsigned char> text, Visitor& visitor, const Limits& limits = {});

// "line 3, column 14: <what>".
std::string Describe(const Error& error);

} // namespace kelvar::enginejson
