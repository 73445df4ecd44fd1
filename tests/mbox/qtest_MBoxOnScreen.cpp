// A real box never outgrows the screen: with a message of one enormous word, the box, its
// message and every button stay inside the part of the screen that windows may use.
#include "MBoxDriver.h"
#include "support/AskBox.h"

#include "support/MBoxTestSeam.h"
#include "support/RowNames.h"
#include "mbox/MessageLabel.h"

#include <QScreen>

#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

const QChar kEllipsis(0x2026);

struct OnScreen {
    QRect box;                  // on the screen
    QRect message;              // in the box
    std::vector<QRect> buttons; // on the screen, the shown ones
    QStringList lines;
};

OnScreen LookOnScreen(QDialog& box)
{
    OnScreen seen;
    seen.box = box.frameGeometry();
    auto* label = box.findChild<mbox::MessageLabel*>("Label2");
    EXPECT_NE(label, nullptr);
    if (label) {
        seen.message = label->geometry();
        seen.lines = label->lines();
    }
    for (int i = 0; i < 3; ++i) {
        QLabel* button = Control(box, QStringLiteral("But1_%1").arg(i));
        if (button->isVisible())
            seen.buttons.push_back(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
    }
    return seen;
}

class MBoxOnScreen : public ::testing::TestWithParam<std::int32_t> {
protected:
    void SetUp() override { MBoxTestSeam::Reset(); }
};

// What a damaged Df_inst.dat makes of the start-up question, with every size of button row.
TEST_P(MBoxOnScreen, hugeWord_keepsBoxAndButtonsInsideTheAvailableScreen)
{
    const std::int32_t set = GetParam();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QString word = QStringLiteral("C:\\") + QString(10000, QLatin1Char('W'));
    const QString message = "Kelvar has found Daggerfall in " + word + ".\r\nIs this correct?";
    OnScreen seen;
    AnswerNextBox([&](QDialog& box) { seen = LookOnScreen(box); }, { .keys = { Qt::Key_Return } });
    LastAnswerIndex() = -1;
    AskBox(message, QStringLiteral("Kelvar"), set, 1);

    EXPECT_TRUE(available.contains(seen.box)) << seen.box.width() << "x" << seen.box.height();
    EXPECT_GT(seen.box.width(), 267); // it did grow, as far as it could
    ASSERT_FALSE(seen.buttons.empty());
    for (const QRect& button : seen.buttons)
        EXPECT_TRUE(available.contains(button));
    // The message stays above the buttons, inside the box.
    EXPECT_TRUE(QRect(QPoint(0, 0), seen.box.size()).contains(seen.message));
    EXPECT_LE(seen.box.top() + seen.message.bottom(), seen.buttons.front().top() - 8);
    ASSERT_GE(seen.lines.size(), 3);
    EXPECT_EQ(seen.lines.back(), "Is this correct?");
    EXPECT_EQ(seen.lines.join(QString()).count(kEllipsis), 1);
    EXPECT_EQ(LastAnswerIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(OneTwoAndThreeButtons, MBoxOnScreen, ::testing::Values(0, 3, 11),
    [](const ::testing::TestParamInfo<std::int32_t>& info) { return "set" + std::to_string(info.param); });

// A word wider than the screen in a message short enough is broken over lines, not cut,
// and the box is as wide as the screen allows.
TEST(MBoxOnScreenFits, wordWiderThanTheScreen_isBrokenButWhole)
{
    MBoxTestSeam::Reset();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QString word = QString(400, QLatin1Char('M'));
    OnScreen seen;
    QString text;
    AnswerNextBox([&](QDialog& box) {
        seen = LookOnScreen(box);
        text = Control(box, "Label2")->text();
    });
    AskBox(word, QStringLiteral("Kelvar"), 3, 1);

    EXPECT_TRUE(available.contains(seen.box));
    EXPECT_GT(seen.box.width(), available.width() - 67 - 30); // the lines fill the width
    ASSERT_GE(seen.lines.size(), 2);
    EXPECT_EQ(seen.lines.join(QString()), word);
    EXPECT_EQ(text, word); // the label keeps the message as given
    EXPECT_EQ(seen.box.height(), std::max(seen.message.height(), 46) + 74);
}

} // namespace
} // namespace kelvar::test
