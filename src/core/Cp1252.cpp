// Windows-1252 codec: the bytes 0x80..0x9F are the only ones that differ from Latin-1.
#include "core/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace kelvar {

namespace {

// Unicode of the bytes 0x80..0x9F; the undefined ones keep their C1 control value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

char32_t ByteToChar(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char32_t(byte);
}

// Eight bytes at a time: every load tests 366 names, and byte by byte showed in its profile.
bool IsAscii(std::string_view bytes)
{
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        seen |= word;
    }
    for (; i < bytes.size(); ++i)
        seen |= static_cast<unsigned char>(bytes[i]);
    return (seen & 0x8080808080808080u) == 0;
}

// Writes the UTF-8 of c at `at` and returns the end of what it wrote.
char* PutUtf8(char* at, char32_t c)
{
    if (c < 0x80) {
        *at++ = char(c);
    } else if (c < 0x800) {
        *at++ = char(0xC0 | (c >> 6));
        *at++ = char(0x80 | (c & 0x3F));
    } else {
        // Every character of the code page lies in the Basic Multilingual Plane.
        *at++ = char(0xE0 | (c >> 12));
        *at++ = char(0x80 | ((c >> 6) & 0x3F));
        *at++ = char(0x80 | (c & 0x3F));
    }
    return at;
}

// The byte for a character, or '?' when the code page has none.
char CharToByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return char(0x80 + i);
    return '?';
}

// Decodes one well-formed UTF-8 sequence at the start of `s` (shortest form, no surrogates,
// at most U+10FFFF). Returns its length, or 0 when the first byte does not start one.
std::size_t DecodeUtf8(std::string_view s, char32_t& c)
{
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t length = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string DecodeCp1252(std::string_view bytes)
{
    // Faction names and text lines are nearly always ASCII, which is already UTF-8: one copy.
    // A slot load decodes 366 names, and appending byte by byte cost several times the read.
    if (IsAscii(bytes))
        return std::string(bytes);
    std::string out(bytes.size() * 3, '\0'); // at most three UTF-8 bytes for each byte
    char* end = out.data();
    for (const char byte : bytes)
        end = PutUtf8(end, ByteToChar(static_cast<unsigned char>(byte)));
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

std::size_t DecodeCp1252Into(std::string_view bytes, char* out)
{
    if (IsAscii(bytes)) {
        std::memcpy(out, bytes.data(), bytes.size());
        return bytes.size();
    }
    char* end = out;
    for (const char byte : bytes)
        end = PutUtf8(end, ByteToChar(static_cast<unsigned char>(byte)));
    return static_cast<std::size_t>(end - out);
}

std::string EncodeCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(utf8, c);
        if (length == 0) {
            out += '?';
            utf8.remove_prefix(1);
        } else {
            out += CharToByte(c);
            utf8.remove_prefix(length);
        }
    }
    return out;
}

bool FitsCp1252(std::string_view utf8)
{
    while (!utf8.empty()) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(utf8, c);
        if (length == 0 || (c != U'?' && CharToByte(c) == '?'))
            return false;
        utf8.remove_prefix(length);
    }
    return true;
}

std::string EncodeCp1252OrUtf8(std::string_view utf8)
{
    if (!FitsCp1252(utf8))
        return std::string(utf8);
    // Single-byte text that happens to be well-formed UTF-8 ("Ã©") would read back as other
    // characters ("é"): such a text is written in UTF-8, which reads back whole.
    std::string single = EncodeCp1252(utf8);
    return DecodeUtf8OrCp1252(single) == utf8 ? single : std::string(utf8);
}

std::string DecodeUtf8OrCp1252(std::string_view bytes)
{
    bool high = false;
    for (std::string_view rest = bytes; !rest.empty();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(rest, c);
        if (length == 0)
            return DecodeCp1252(bytes);
        high = high || c >= 0x80;
        rest.remove_prefix(length);
    }
    return high ? std::string(bytes) : DecodeCp1252(bytes);
}

} // namespace kelvar
