// The seam that callers' tests use: preset answers skip the window, and every call is recorded.
#include "MBoxDriver.h"
#include "support/AskBox.h"

#include "support/MBoxTestSeam.h"

#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

// Checks that preset answers are used up in order without a window, that preset and real calls
// land in one record, and that Reset clears both. Presets and record are shared by all boxes, so a
// test first sets its presets, then asks, then reads LastAnswerIndex or AskedBoxes. Once the
// presets are used up, the next call opens a real box, which needs an answer arranged beforehand.
class MBoxTestSeamTest : public ::testing::Test {
protected:
    void SetUp() override { MBoxTestSeam::Reset(); }
    // Presets left over here would silently answer boxes in tests that come later.
    void TearDown() override { MBoxTestSeam::Reset(); }
};

// A window opened by mistake would wait forever; this answers it and says so.
void FailIfABoxOpens()
{
    // The timer fires in the next event loop to run. If a box opens, that is the box's own loop,
    // and done(0) lets the test go on.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a window was shown for a preset answer";
            box->done(0);
        }
    });
}

TEST_F(MBoxTestSeamTest, presetAnswers_areTakenInOrderWithoutAWindow)
{
    MBoxTestSeam::PresetAnswers({ 1, 0, 1 });
    FailIfABoxOpens();
    std::vector<std::int16_t> results;
    for (int i = 0; i < 3; ++i) {
        AskBox(QStringLiteral("Question %1").arg(i), QStringLiteral("Kelvar"), 3, 1);
        results.push_back(LastAnswerIndex());
    }
    EXPECT_EQ(results, (std::vector<std::int16_t> { 1, 0, 1 }));
    // With no box opened, the timer is still pending. Running it now keeps it from closing a box
    // that belongs to a later test.
    QCoreApplication::processEvents();
}

TEST_F(MBoxTestSeamTest, askedBoxes_recordPresetAndRealCallsInOrder)
{
    // One preset for two calls: the first uses it up, so the second opens a window and is answered
    // with index 0.
    MBoxTestSeam::PresetAnswers({ 1 });
    AskBox(QStringLiteral("Keep this folder?"), std::nullopt, 3, 1);
    ShowBox({ .message = QStringLiteral("Not a number."), .title = QStringLiteral("Other"), .buttonSet = 0, .icon = 4 },
        { .index = 0 });

    const auto& asked = MBoxTestSeam::AskedBoxes();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].message, "Keep this folder?");
    // The title was omitted in the call; the record holds the one that takes its place.
    EXPECT_EQ(asked[0].title, "Kelvar");
    EXPECT_EQ(asked[0].buttonSet, MBoxButtons::YesNo);
    EXPECT_EQ(asked[0].icon, MBoxIcon::Question);
    EXPECT_EQ(asked[1].message, "Not a number.");
    EXPECT_EQ(asked[1].title, "Other");
    EXPECT_EQ(asked[1].buttonSet, MBoxButtons::Ok);
    EXPECT_EQ(asked[1].icon, MBoxIcon::Alert);
    EXPECT_EQ(LastAnswerIndex(), 0);
}

TEST_F(MBoxTestSeamTest, reset_dropsPresetsAndRecord)
{
    // Two presets and one call leave one for Reset to drop. If it survived, "After" would be
    // answered without a window and shown would stay false.
    MBoxTestSeam::PresetAnswers({ 1, 1 });
    AskBox(QStringLiteral("Before"));
    MBoxTestSeam::Reset();
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());

    bool shown = false;
    AnswerNextBox([&](QDialog&) { shown = true; }, { .index = 0 });
    AskBox(QStringLiteral("After"), QStringLiteral("Kelvar"), 3);
    EXPECT_TRUE(shown);
    EXPECT_EQ(LastAnswerIndex(), 0);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
}

} // namespace
} // namespace kelvar::test
