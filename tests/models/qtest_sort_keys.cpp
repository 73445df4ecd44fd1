// The key texts the sorter puts into number and date cells: exact widths and digits, and text
// order equal to value order under the list's own comparison.
#include "models/SortKeys.h"
#include "support/RowNames.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace kelvar {
namespace {

struct KeyCase {
    const char* text;
    const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NumberKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(NumberKeyTest, cellText_givesKey)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(NumberKey(QString::fromUtf8(c.text)).toStdString(), c.key);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberKeyTest,
    testing::Values(
        // The documented table.
        KeyCase { "5", "00000000000000000005.0000000000" }, KeyCase { "0", "00000000000000000000.0000000000" },
        KeyCase { "32767", "00000000000000032767.0000000000" }, KeyCase { "1.5", "00000000000000000001.5000000000" },
        KeyCase { "-1", "&99999999999999999998.9999999999" }, KeyCase { "-1.5", "&99999999999999999998.4999999999" },
        KeyCase { "-5", "&99999999999999999994.9999999999" }, KeyCase { "-10", "&99999999999999999989.9999999999" },
        KeyCase { "-32768", "&99999999999999967231.9999999999" }, KeyCase { "", "" }, KeyCase { "Order", "" },
        // Every form the number text rule accepts, and some it refuses.
        KeyCase { "  +7  ", "00000000000000000007.0000000000" },
        KeyCase { "\t12\t", "00000000000000000012.0000000000" }, KeyCase { "-0", "00000000000000000000.0000000000" },
        KeyCase { ".25", "00000000000000000000.2500000000" }, KeyCase { "3.", "00000000000000000003.0000000000" },
        KeyCase { "1e3", "00000000000000001000.0000000000" }, KeyCase { "2.5E-1", "00000000000000000000.2500000000" },
        KeyCase { "-1e+2", "&99999999999999999899.9999999999" }, KeyCase { "1,5", "" }, KeyCase { "1.2.3", "" },
        KeyCase { "e5", "" }, KeyCase { "5e", "" }, KeyCase { "- 5", "" }, KeyCase { "0x10", "" },
        KeyCase { "\u0665", "" }, // an Arabic-Indic digit is not a digit of the rule
        // Plain integers, read from their digits: leading zeros, zero with a sign, the longest.
        KeyCase { "007", "00000000000000000007.0000000000" }, KeyCase { "-007", "&99999999999999999992.9999999999" },
        KeyCase { "-00", "00000000000000000000.0000000000" },
        KeyCase { "123456789012345", "00000123456789012345.0000000000" },
        KeyCase { "-123456789012345", "&99999876543210987654.9999999999" },
        KeyCase { "-1234567890123456", "&99998765432109876543.9999999999" },
        // Rounding to ten places, once, from the value's exact expansion.
        KeyCase { "0.123456789012", "00000000000000000000.1234567890" },
        KeyCase { "0.99999999996", "00000000000000000001.0000000000" },
        KeyCase { "-0.99999999996", "&99999999999999999998.9999999999" },
        KeyCase { "1e-11", "00000000000000000000.0000000000" },
        KeyCase { "-1e-11", "&99999999999999999999.9999999999" },
        // The widest magnitudes: the last double below 1e20 still fits, from 1e20 on they clamp.
        KeyCase { "99999999999999983616", "99999999999999983616.0000000000" },
        KeyCase { "1e20", "99999999999999999999.9999999999" }, KeyCase { "1e30", "99999999999999999999.9999999999" },
        KeyCase { "-1e30", "&00000000000000000000.0000000000" }),
    test::ByText());

TEST(NumberKey, widths_are31ForZeroAndUpAnd32Below)
{
    for (const char* text : { "0", "1", "32767", "0.5", "1e19", "1e25" })
        EXPECT_EQ(NumberKey(QString::fromLatin1(text)).size(), 31) << text;
    for (const char* text : { "-1", "-32768", "-0.5", "-1e-30", "-1e25" })
        EXPECT_EQ(NumberKey(QString::fromLatin1(text)).size(), 32) << text;
}

// The keys of many values, ordered by the list's own comparison, come out in value order: the
// list's case folding changes none of "&", ".", digits.
TEST(NumberKey, listTextOrder_isValueOrder)
{
    std::vector<double> values = { -32768, -32767, -1000, -10, -5, -1.5, -1.25, -1, -0.5, -1e-9, 0, 1e-9, 0.5, 1, 1.5,
        5, 10, 32766, 32767, 1e15, -1e15 };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> reputation(-32768, 32767);
    std::uniform_int_distribution<int> tenths(-327680, 327670);
    for (int i = 0; i < 400; ++i) {
        values.push_back(reputation(random));
        values.push_back(tenths(random) / 10.0);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());

    QStringList keys;
    for (const double v : values)
        keys << NumberKey(QString::number(v, 'g', 17));
    QStringList byList = keys;
    std::shuffle(byList.begin(), byList.end(), random);
    std::sort(byList.begin(), byList.end(), [](const QString& a, const QString& b) { return CompareTexts(a, b) < 0; });
    EXPECT_EQ(byList, keys);
    // The empty key of a cell that is no number comes before all of them.
    for (const QString& key : keys)
        EXPECT_LT(CompareTexts(QString(), key), 0);
}

TEST(InvertDigits, digitsMinusAndOtherCharacters)
{
    EXPECT_EQ(InvertDigits(QStringLiteral("0123456789")), QStringLiteral("9876543210"));
    EXPECT_EQ(InvertDigits(QStringLiteral("-")), QStringLiteral(" "));
    EXPECT_EQ(InvertDigits(QStringLiteral(".")), QStringLiteral("."));
    EXPECT_EQ(InvertDigits(QStringLiteral("-12.50&x")), QStringLiteral(" 87.49&x"));
    EXPECT_EQ(InvertDigits(QString()), QString());
    const QString key = NumberKey(QStringLiteral("123.25"));
    EXPECT_EQ(InvertDigits(InvertDigits(key)), key);
}

class DateKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(DateKeyTest, cellText_givesKey)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(DateKey(QString::fromUtf8(c.text)).toStdString(), c.key);
}

INSTANTIATE_TEST_SUITE_P(Table, DateKeyTest,
    testing::Values(KeyCase { "2024-03-09", "20240309000000" }, KeyCase { "2024-03-09T07:05:02", "20240309070502" },
        KeyCase { "2024-03-09 23:59", "20240309235900" }, KeyCase { "  1999-12-31 00:00:01 ", "19991231000001" },
        KeyCase { "9/3/2024", "20240309000000" }, KeyCase { "09/03/2024 7:05:02", "20240309070502" },
        KeyCase { "31/12/0999", "09991231000000" },
        KeyCase { "2021-03-28 02:30", "20210328023000" }, // in a daylight-saving gap of many zones
        KeyCase { "29/02/2024", "20240229000000" }, KeyCase { "29/02/2023", "" }, KeyCase { "2024-13-01", "" },
        KeyCase { "2024-3-9", "" }, KeyCase { "1/2/24", "" }, KeyCase { "2024-03-09 24:00", "" },
        KeyCase { "2024-03-09 12:60", "" }, KeyCase { "2024-03-09  12:00", "" }, KeyCase { "12:00", "" },
        KeyCase { "", "" }, KeyCase { "Order", "" }),
    test::ByText());

} // namespace
} // namespace kelvar
