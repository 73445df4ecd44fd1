/*
 * Builds a GoogleTest failure message when two byte sequences differ. Equal input returns at once,
 * so the code after that relies on a difference being there. The first differing offset drives the
 * rest: the count, the two bytes quoted side by side and the hex excerpt of each sequence.
 */
#include "support/SameBytes.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace kelvar::test {

namespace {

constexpr std::size_t kContext = 8; // bytes shown on either side of the first difference

std::string Hex(unsigned char byte)
{
    char text[3];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

// The bytes around `at`, the one at `at` in brackets, and "end" where the sequence stops.
std::string Around(const std::vector<unsigned char>& bytes, std::size_t at)
{
    // Clamped because the unsigned subtraction would wrap: a difference at 3 starts the excerpt at
    // 0, one at 20 starts it at 12.
    const std::size_t from = at > kContext ? at - kContext : 0;
    std::string line = std::to_string(from) + ":";
    for (std::size_t i = from; i <= at + kContext && i <= bytes.size(); ++i) {
        if (i == bytes.size()) {
            line += i == at ? " [end]" : " end";
            break;
        }
        line += i == at ? " [" + Hex(bytes[i]) + "]" : " " + Hex(bytes[i]);
    }
    return line;
}

} // namespace

::testing::AssertionResult SameBytes(const char* actualText, const char* expectedText,
    const std::vector<unsigned char>& actual, const std::vector<unsigned char>& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // The four-iterator form stops where the shorter sequence ends, so if one is a prefix of the
    // other, first is the shorter size and Around marks the end there.
    const auto parting = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto first = static_cast<std::size_t>(parting.first - actual.begin());
    // The surplus length counts as differing: sizes 5 and 3 that also differ at offset 1 give 2 +
    // 1 = 3.
    std::size_t differing = std::max(actual.size(), expected.size()) - std::min(actual.size(), expected.size());
    for (std::size_t i = first; i < std::min(actual.size(), expected.size()); ++i)
        differing += actual[i] != expected[i] ? 1 : 0;
    const auto at = [first](const std::vector<unsigned char>& bytes) {
        return first < bytes.size() ? "0x" + Hex(bytes[first]) : std::string("its end");
    };
    return ::testing::AssertionFailure() << actualText << " (" << actual.size() << " bytes) and " << expectedText
                                         << " (" << expected.size() << " bytes) differ first at offset " << first
                                         << ": " << at(actual) << " against " << at(expected) << "; " << differing
                                         << (differing == 1 ? " offset differs" : " offsets differ") << " in all\n"
                                         << "  " << actualText << "\n    " << Around(actual, first) << "\n"
                                         << "  " << expectedText << "\n    " << Around(expected, first);
}

} // namespace kelvar::test
