// Byte-for-byte comparison of two files' contents that says where they part: the first offset
// that differs, both bytes there and a few on either side, rather than two long vectors.
#pragma once

#include <gtest/gtest.h>

#include <vector>

namespace kelvar::test {

// GoogleTest's predicate form: success when both hold the same bytes; otherwise a message that
// names both expressions, their sizes, the first offset that differs and how many do.
::testing::AssertionResult SameBytes(const char* actualText, const char* expectedText,
    const std::vector<unsigned char>& actual, const std::vector<unsigned char>& expected);

} // namespace kelvar::test

#define EXPECT_BYTES_EQ(actual, expected) EXPECT_PRED_FORMAT2(::kelvar::test::SameBytes, actual, expected)
#define ASSERT_BYTES_EQ(actual, expected) ASSERT_PRED_FORMAT2(::kelvar::test::SameBytes, actual, expected)
