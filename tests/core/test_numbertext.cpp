// The number text rule shared by the edit boxes, the save and the sorter.
#include "core/NumberText.h"
#include "support/RowNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvar {
namespace {

// For a refused text the value field is never compared, so those rows carry a plain 0.
struct NumberCase {
    const char* text;
    bool number;
    double value;
};

class NumberTextRule : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextRule, readsTheFormAndItsValue)
{
    const NumberCase c = GetParam();
    EXPECT_EQ(ReadsAsNumber(c.text), c.number) << '"' << c.text << '"';
    const auto value = NumberValue(c.text);
    // A mismatch ends the test here, so the dereference below is reached only when a value is
    // present.
    ASSERT_EQ(value.has_value(), c.number) << '"' << c.text << '"';
    if (c.number) {
        EXPECT_DOUBLE_EQ(*value, c.value) << '"' << c.text << '"';
    }
}

// The "-0" row passes with 0 because negative and positive zero compare equal. "1e-400" is too
// small for a double and must still give 0, not a missing value.
INSTANTIATE_TEST_SUITE_P(Forms, NumberTextRule,
    testing::Values(NumberCase { "5", true, 5 }, NumberCase { "-5", true, -5 }, NumberCase { "+7", true, 7 },
        NumberCase { " 7 ", true, 7 }, NumberCase { "\t7", true, 7 }, NumberCase { "007", true, 7 },
        NumberCase { "1.5", true, 1.5 }, NumberCase { ".5", true, 0.5 }, NumberCase { "5.", true, 5 },
        NumberCase { "1e2", true, 100 }, NumberCase { "1E+2", true, 100 }, NumberCase { "25e-1", true, 2.5 },
        NumberCase { "-0", true, 0 }, NumberCase { "1e-400", true, 0 },
        // Not numbers.
        NumberCase { "", false, 0 }, NumberCase { "-", false, 0 }, NumberCase { "+", false, 0 },
        NumberCase { ".", false, 0 }, NumberCase { "12a", false, 0 }, NumberCase { "1.2.3", false, 0 },
        NumberCase { "1e", false, 0 }, NumberCase { "e5", false, 0 }, NumberCase { "1e+", false, 0 },
        NumberCase { "--5", false, 0 }, NumberCase { "- 5", false, 0 }, NumberCase { "1,5", false, 0 },
        NumberCase { "0x10", false, 0 }, NumberCase { "1 2", false, 0 }, NumberCase { "inf", false, 0 },
        NumberCase { "nan", false, 0 }),
    test::ByText());

// The form and the value are judged apart: "1e400" is well formed, but a double ends near 1.8e308,
// so there is no value to return.
TEST(NumberValue, aNumberTooLargeForADoubleHasNoValue)
{
    EXPECT_TRUE(ReadsAsNumber("1e400"));
    EXPECT_EQ(NumberValue("1e400"), std::nullopt);
    EXPECT_EQ(NumberValue("-123456789e400"), std::nullopt);
    EXPECT_EQ(ToReputation("1e400"), std::nullopt);
    // This is 1e-406, which underflows to zero and still counts as a value.
    EXPECT_EQ(NumberValue("0.000001e-400"), 0.0);
    // A zero mantissa stays zero whatever the exponent, so a huge exponent alone must not be taken
    // for an overflow.
    EXPECT_EQ(NumberValue("0e999999999999"), 0.0);
}

TEST(RoundHalfEven, halvesGoToTheEvenNeighbour)
{
    // 2.5 lies midway between 2 and 3 and goes to the even 2, while 3.5 goes to 4. At the 16-bit
    // limits -32768.5 comes back into range as -32768, but 32767.5 leaves it as 32768.
    const std::pair<double, double> cases[] = { { 0.5, 0 }, { 1.5, 2 }, { 2.5, 2 }, { 3.5, 4 }, { -0.5, 0 },
        { -1.5, -2 }, { -2.5, -2 }, { 2.4999, 2 }, { 2.5001, 3 }, { -32768.5, -32768 }, { 32767.5, 32768 } };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RoundHalfEven(in), out) << in;
}

struct ReputationCase {
    const char* text;
    std::optional<std::int16_t> reputation;
};

class ReputationEntry : public testing::TestWithParam<ReputationCase> {};

TEST_P(ReputationEntry, givesTheValueOrRefuses)
{
    const ReputationCase c = GetParam();
    EXPECT_EQ(ReputationFromEntry(c.text), c.reputation) << '"' << c.text << '"';
}

// The range applies to the rounded value: "-32768.5" becomes -32768 and is taken, "32767.5"
// becomes 32768 and is refused, and "-32768.6" becomes -32769 and is refused.
INSTANTIATE_TEST_SUITE_P(Entries, ReputationEntry,
    testing::Values(ReputationCase { "", 0 }, ReputationCase { "-", 0 }, ReputationCase { "-5", -5 },
        ReputationCase { "12a", std::nullopt }, ReputationCase { "32767", 32767 }, ReputationCase { "-32768", -32768 },
        ReputationCase { "32768", std::nullopt }, ReputationCase { "-32769", std::nullopt },
        ReputationCase { "1e5", std::nullopt }, ReputationCase { "1e2", 100 }, ReputationCase { "0.5", 0 },
        ReputationCase { "1.5", 2 }, ReputationCase { "2.5", 2 }, ReputationCase { "-2.5", -2 },
        ReputationCase { "+7", 7 }, ReputationCase { " 7 ", 7 }, ReputationCase { "007", 7 },
        ReputationCase { "05", 5 }, ReputationCase { "32767.5", std::nullopt }, ReputationCase { "-32768.5", -32768 },
        ReputationCase { "-32768.6", std::nullopt }),
    test::ByText());

// The same two texts give 0 through ReputationFromEntry, so the two functions cannot be swapped.
TEST(ToReputation, emptyAndDashAreNotNumbersOutsideTheEditBox)
{
    EXPECT_EQ(ToReputation(""), std::nullopt);
    EXPECT_EQ(ToReputation("-"), std::nullopt);
}

TEST(ReputationText, plainDecimal)
{
    EXPECT_EQ(ReputationText(0), "0");
    EXPECT_EQ(ReputationText(-12), "-12");
    EXPECT_EQ(ReputationText(250), "250");
    EXPECT_EQ(ReputationText(-32768), "-32768");
    EXPECT_EQ(ReputationText(32767), "32767");
}

} // namespace
} // namespace kelvar
