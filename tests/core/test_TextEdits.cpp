// A text save's new content, made from the values' new digits: the edits land where the load
// found the values, in any order, or the whole set is refused with the place that stopped it.
#include "core/UnitySave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvar {
namespace {

std::vector<unsigned char> Bytes(const std::string& text) { return { text.begin(), text.end() }; }

constexpr const char* kText = R"({"a":5,"b":-12,"c":300})";

struct EditsCase {
    const char* name;
    std::vector<TextEdit> edits;
    std::string after;    // when the edits are made
    ProblemKind why;      // None: made
    int at;               // the byte the problem names
    std::string expected; // the digits a ValueMoved looked for
};

void PrintTo(const EditsCase& c, std::ostream* out) { *out << c.name; }

class TextEdits : public ::testing::TestWithParam<EditsCase> {};

TEST_P(TextEdits, makeEveryEdit_orSayWhichPlaceStopsThem)
{
    const EditsCase& c = GetParam();
    const auto after = ApplyTextEdits(Bytes(kText), c.edits);
    EXPECT_EQ(after.Why().Kind, c.why);
    if (c.why == ProblemKind::None) {
        ASSERT_TRUE(after);
        EXPECT_EQ(std::string(after->begin(), after->end()), c.after);
        return;
    }
    EXPECT_FALSE(after);
    EXPECT_EQ(after.Why().Count, c.at);
    EXPECT_EQ(after.Why().Detail, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TextEdits,
    ::testing::Values(EditsCase { "none", {}, kText, ProblemKind::None, 0, "" },
        EditsCase { "growsAndShrinks", { { 5, 1, "5", "100" }, { 19, 3, "300", "7" } }, R"({"a":100,"b":-12,"c":7})",
            ProblemKind::None, 0, "" },
        EditsCase { "inAnyOrder", { { 11, 3, "-12", "0" }, { 5, 1, "5", "-6" } }, R"({"a":-6,"b":0,"c":300})",
            ProblemKind::None, 0, "" },
        EditsCase {
            "otherDigitsThere", { { 5, 1, "5", "6" }, { 11, 3, "-13", "0" } }, "", ProblemKind::ValueMoved, 11, "-13" },
        EditsCase { "notAtTheValue", { { 4, 1, "5", "6" } }, "", ProblemKind::ValueMoved, 4, "5" },
        EditsCase {
            "overlapping", { { 11, 3, "-12", "0" }, { 12, 2, "12", "1" } }, "", ProblemKind::EditsOverlap, 12, "" },
        EditsCase { "startsPastTheEnd", { { 40, 1, "5", "6" } }, "", ProblemKind::EditsOverlap, 40, "" },
        EditsCase { "endsPastTheEnd", { { 19, 9, "300", "1" } }, "", ProblemKind::EditsOverlap, 19, "" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvar
