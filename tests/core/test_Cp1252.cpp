// The Windows-1252 codec: the bytes that differ from Latin-1, the undefined ones, what happens
// to characters and byte sequences the code page cannot hold, and the single-byte-or-UTF-8 pair
// that Kelvar.ini is written and read with.
#include "core/Cp1252.h"
#include "support/RowNames.h"

#include <gtest/gtest.h>
#include <string>

namespace kelvar {
namespace {

// Checks both codec directions against tables of literal bytes. Pairs that survive in both
// directions run through Cp1252Both, which decodes and encodes the same row; text that loses
// something runs through the encoder alone, since a question mark cannot be turned back. The last
// table couples EncodeCp1252OrUtf8 with DecodeUtf8OrCp1252, so its rows must come back whole. The
// tests share no state.
struct CodecCase {
    const char* what;
    std::string bytes; // cp1252
    std::string utf8;
};

class Cp1252Both : public ::testing::TestWithParam<CodecCase> {};

TEST_P(Cp1252Both, decodesAndEncodesBack)
{
    const CodecCase& c = GetParam();
    EXPECT_EQ(DecodeCp1252(c.bytes), c.utf8) << c.what;
    EXPECT_EQ(EncodeCp1252(c.utf8), c.bytes) << c.what;
}

// The row with a NUL passes an explicit length of 3, because a plain literal would end at the NUL.
// The five undefined bytes map to the control character of the same value: 0x81 becomes U+0081,
// which is C2 81 in UTF-8.
INSTANTIATE_TEST_SUITE_P(Table, Cp1252Both,
    ::testing::Values(CodecCase { "ascii", "C:\\Dagger", "C:\\Dagger" },
        CodecCase { "nul kept", std::string("a\0b", 3), std::string("a\0b", 3) },
        CodecCase { "latin-1 range", "\xE9\xA0\xFF", "\u00E9\u00A0\u00FF" }, CodecCase { "euro", "\x80", "\u20AC" },
        CodecCase { "low quote", "\x82", "\u201A" }, CodecCase { "florin", "\x83", "\u0192" },
        CodecCase { "ellipsis", "\x85", "\u2026" }, CodecCase { "S caron", "\x8A", "\u0160" },
        CodecCase { "Z caron", "\x8E", "\u017D" }, CodecCase { "left single quote", "\x91", "\u2018" },
        CodecCase { "em dash", "\x97", "\u2014" }, CodecCase { "trade mark", "\x99", "\u2122" },
        CodecCase { "Y diaeresis", "\x9F", "\u0178" }, CodecCase { "undefined 81", "\x81", "\xC2\x81" },
        CodecCase { "undefined 8D", "\x8D", "\xC2\x8D" }, CodecCase { "undefined 8F", "\x8F", "\xC2\x8F" },
        CodecCase { "undefined 90", "\x90", "\xC2\x90" }, CodecCase { "undefined 9D", "\x9D", "\xC2\x9D" },
        CodecCase { "folder with accent", "D:\\Jeux\\Daggerfall \xE9t\xE9", "D:\\Jeux\\Daggerfall \u00E9t\u00E9" }),
    test::ByWhat());

// If two bytes decoded to the same character, one of them could not come back, so this also covers
// the bytes the table leaves out.
TEST(Cp1252, everyByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const std::string decoded = DecodeCp1252(all);
    EXPECT_EQ(EncodeCp1252(decoded), all);
}

struct EncodeCase {
    const char* what;
    std::string utf8;
    std::string bytes;
};

class Cp1252Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Cp1252Encode, replacesWhatItCannotHold)
{
    const EncodeCase& c = GetParam();
    EXPECT_EQ(EncodeCp1252(c.utf8), c.bytes) << c.what;
}

// Malformed input gives one question mark per byte, a well-formed character outside the page gives
// one in all: the surrogate ED A0 80 becomes three, the four bytes of U+1F600 become one.
INSTANTIATE_TEST_SUITE_P(Table, Cp1252Encode,
    ::testing::Values(EncodeCase { "C1 control with no byte", "a\xC2\x80z", "a?z" },
        EncodeCase { "Cyrillic", "\u0416", "?" }, EncodeCase { "CJK", "x\u4E2Dy", "x?y" },
        EncodeCase { "outside the BMP", "\U0001F600", "?" }, EncodeCase { "lone continuation byte", "a\x80z", "a?z" },
        EncodeCase { "truncated at the end", "a\xC3", "a?" },
        EncodeCase { "truncated before ascii", "\xE2\x82z", "??z" }, EncodeCase { "overlong slash", "\xC0\xAF", "??" },
        EncodeCase { "surrogate", "\xED\xA0\x80", "???" }, EncodeCase { "above U+10FFFF", "\xF4\x90\x80\x80", "????" },
        EncodeCase { "bytes that never start a sequence", "\xFE\xFF", "??" }),
    test::ByWhat());

class Cp1252OrUtf8 : public ::testing::TestWithParam<EncodeCase> {};

// Written in the single-byte page where that reads back as the same text, else in UTF-8.
TEST_P(Cp1252OrUtf8, writesWhatReadsBackWhole)
{
    const EncodeCase& c = GetParam();
    EXPECT_EQ(EncodeCp1252OrUtf8(c.utf8), c.bytes) << c.what;
    EXPECT_EQ(DecodeUtf8OrCp1252(c.bytes), c.utf8) << c.what;
}

// What decides is whether the page bytes would pass as UTF-8. E9 74 E9 does not, so it stays
// single-byte; C3 A9 alone does, so that text is written as C3 83 C2 A9 instead.
INSTANTIATE_TEST_SUITE_P(Table, Cp1252OrUtf8,
    ::testing::Values(EncodeCase { "ascii", "C:\\Dagger", "C:\\Dagger" },
        EncodeCase { "accents", "/p/\u00E9t\u00E9", "/p/\xE9t\xE9" },
        EncodeCase { "outside the page", "/\u0418\u0433", "/\u0418\u0433" },
        // "Ã©" in the page is C3 A9, which is "é" in UTF-8.
        EncodeCase { "page bytes that are UTF-8", "/\u00C3\u00A9", "/\xC3\x83\xC2\xA9" },
        EncodeCase { "capital and quote that are UTF-8", "JOS\u00C9\u2019S", "JOS\xC3\x89\xE2\x80\x99S" },
        EncodeCase { "page bytes that are not UTF-8", "/\u00C3\u00A9\u00E9", "/\xC3\xA9\xE9" }),
    test::ByWhat());

} // namespace
} // namespace kelvar
