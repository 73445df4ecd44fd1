// The byte comparison the file tests use: what it says when two files part, so that a failing
// save test points at the offset rather than at two vectors of thousands of bytes.
#include "support/SameBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvar::test {
namespace {

std::string Says(const std::vector<unsigned char>& actual, const std::vector<unsigned char>& expected)
{
    return SameBytes("actual", "expected", actual, expected).message();
}

TEST(SameBytes, namesTheFirstDifferingOffset_bothBytes_andTheBytesAroundIt)
{
    std::vector<unsigned char> expected(40, 0x11);
    std::vector<unsigned char> actual = expected;
    actual[20] = 0xAB;
    actual[30] = 0xCD;
    EXPECT_TRUE(SameBytes("a", "b", expected, expected));
    EXPECT_EQ(Says(actual, expected),
        "actual (40 bytes) and expected (40 bytes) differ first at offset 20: 0xAB against 0x11; 2 offsets "
        "differ in all\n"
        "  actual\n    12: 11 11 11 11 11 11 11 11 [AB] 11 11 11 11 11 11 11 11\n"
        "  expected\n    12: 11 11 11 11 11 11 11 11 [11] 11 11 11 11 11 11 11 11");
}

TEST(SameBytes, aFileCutShortEndsAtTheFirstDifference)
{
    const std::vector<unsigned char> expected = { 1, 2, 3, 4 };
    const std::vector<unsigned char> actual = { 1, 2 };
    EXPECT_EQ(Says(actual, expected),
        "actual (2 bytes) and expected (4 bytes) differ first at offset 2: its end against 0x03; 2 offsets "
        "differ in all\n"
        "  actual\n    0: 01 02 [end]\n"
        "  expected\n    0: 01 02 [03] 04 end");
}

} // namespace
} // namespace kelvar::test
