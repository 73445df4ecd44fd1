// Answering a real box without a mouse: Enter, Escape, the focus moved by Tab, Shift+Tab and
// the arrows, Space on the focused button, a caption's first letter; and the focus mark that
// shows where the focus is, from the start.
#include "MBoxDriver.h"
#include "support/AskBox.h"

#include "support/MBoxTestSeam.h"
#include "support/RowNames.h"

#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

class MBoxKeyboard : public ::testing::Test {
protected:
    void SetUp() override { MBoxTestSeam::Reset(); }
};

// The keys are sent in order and the last one is expected to close the box. The answer is the
// index of the button chosen.
struct KeyCase {
    const char* name;
    std::int32_t set;
    std::vector<QKeyCombination> keys;
    int answer;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << "set " << c.set << ": " << c.name; }

class MBoxKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MBoxKeys, keysAnswerTheBox)
{
    const KeyCase c = GetParam();
    // No row expects -1, so a row cannot pass on an earlier test's answer.
    LastAnswerIndex() = -1;
    ShowBox({ .buttonSet = c.set, .icon = 1 }, { .keys = c.keys });
    EXPECT_EQ(LastAnswerIndex(), c.answer);
}

constexpr QKeyCombination kBacktab = Qt::ShiftModifier | Qt::Key_Tab;

// Focus moves wrap at both ends: in set 3 one step back from button 0 lands on 1, and in set 12,
// which starts on 2, one Tab lands on 0. Enter and Space take the focused button. Escape ignores
// the focus and gives the last button in every set listed, so 0, 1 or 2.
INSTANTIATE_TEST_SUITE_P(Table, MBoxKeys,
    ::testing::Values(KeyCase { "Return", 0, { Qt::Key_Return }, 0 }, KeyCase { "Escape", 0, { Qt::Key_Escape }, 0 },
        KeyCase { "Tab Space", 0, { Qt::Key_Tab, Qt::Key_Space }, 0 },
        KeyCase { "Right Left Down Space", 0, { Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Space }, 0 },
        KeyCase { "Tab Return", 0, { Qt::Key_Tab, Qt::Key_Return }, 0 }, KeyCase { "Return", 3, { Qt::Key_Return }, 0 },
        KeyCase { "keypad Enter", 3, { Qt::Key_Enter }, 0 }, KeyCase { "Escape", 3, { Qt::Key_Escape }, 1 },
        KeyCase { "Space", 3, { Qt::Key_Space }, 0 }, KeyCase { "Tab Space", 3, { Qt::Key_Tab, Qt::Key_Space }, 1 },
        KeyCase { "Tab Tab Space", 3, { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space }, 0 },
        KeyCase { "Shift+Tab Space", 3, { kBacktab, Qt::Key_Space }, 1 },
        KeyCase { "Right Space", 3, { Qt::Key_Right, Qt::Key_Space }, 1 },
        KeyCase { "Down Space", 3, { Qt::Key_Down, Qt::Key_Space }, 1 },
        KeyCase { "Left Space", 3, { Qt::Key_Left, Qt::Key_Space }, 1 },
        KeyCase { "Up Up Space", 3, { Qt::Key_Up, Qt::Key_Up, Qt::Key_Space }, 0 },
        KeyCase { "Tab Return", 3, { Qt::Key_Tab, Qt::Key_Return }, 1 },
        // Set 12 starts on its last button, Cancel: Enter keeps the game's newer save.
        KeyCase { "Return", 12, { Qt::Key_Return }, 2 }, KeyCase { "Escape", 12, { Qt::Key_Escape }, 2 },
        KeyCase { "Space", 12, { Qt::Key_Space }, 2 }, KeyCase { "Tab Space", 12, { Qt::Key_Tab, Qt::Key_Space }, 0 },
        KeyCase { "Tab Tab Space", 12, { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space }, 1 },
        KeyCase { "Tab Tab Tab Space", 12, { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space }, 2 },
        KeyCase { "Shift+Tab Space", 12, { kBacktab, Qt::Key_Space }, 1 },
        KeyCase { "Tab Tab Shift+Tab Space", 12, { Qt::Key_Tab, Qt::Key_Tab, kBacktab, Qt::Key_Space }, 0 },
        KeyCase { "Right Right Space", 12, { Qt::Key_Right, Qt::Key_Right, Qt::Key_Space }, 1 },
        KeyCase { "Left Space", 12, { Qt::Key_Left, Qt::Key_Space }, 1 },
        KeyCase { "Tab Tab Escape", 12, { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Escape }, 2 },
        KeyCase { "Tab Return", 12, { Qt::Key_Tab, Qt::Key_Return }, 0 },
        KeyCase { "Return", 11, { Qt::Key_Return }, 0 }, KeyCase { "Escape", 11, { Qt::Key_Escape }, 2 },
        KeyCase { "Tab Space", 11, { Qt::Key_Tab, Qt::Key_Space }, 1 },
        KeyCase { "Up Space", 11, { Qt::Key_Up, Qt::Key_Space }, 2 },
        KeyCase { "Down Down Space", 11, { Qt::Key_Down, Qt::Key_Down, Qt::Key_Space }, 2 },
        KeyCase { "Escape", 10, { Qt::Key_Escape }, 0 },
        // A caption's first letter answers with its button, alone or with Alt.
        KeyCase { "N", 3, { Qt::Key_N }, 1 }, KeyCase { "Y", 3, { Qt::Key_Y }, 0 },
        KeyCase { "Alt+N", 3, { Qt::AltModifier | Qt::Key_N }, 1 },
        KeyCase { "Shift+N", 3, { Qt::ShiftModifier | Qt::Key_N }, 1 },
        KeyCase { "Tab N", 3, { Qt::Key_Tab, Qt::Key_N }, 1 }, KeyCase { "C", 11, { Qt::Key_C }, 2 },
        KeyCase { "N", 11, { Qt::Key_N }, 1 }, KeyCase { "R", 12, { Qt::Key_R }, 1 },
        KeyCase { "O", 12, { Qt::Key_O }, 0 }, KeyCase { "C", 2, { Qt::Key_C }, 1 },
        KeyCase { "X then Return", 3, { Qt::Key_X, Qt::Key_Return }, 0 }),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        // Row names repeat between sets, such as Return in four of them, so the set number is
        // needed to keep test names unique. They also hold blanks and plus signs, which GoogleTest
        // does not allow, hence RowName.
        return "set" + std::to_string(info.param.set) + "_" + RowName(info.param.name);
    });

// The one colour a focus mark may have; MarkedPixels checks every differing pixel against it.
QColor CaptionColour() { return QColor(192, 255, 255); }

// The edge of the caption area of But1(index), in box coordinates.
std::vector<QPoint> CaptionEdge(QDialog& box, int index)
{
    // The label's geometry is relative to its button, so the button's position is added. As the
    // label moves by 2 pixels while pressed, the edge computed here moves with it.
    const QRect area = Control(box, QStringLiteral("Label3_%1").arg(index))
                           ->geometry()
                           .translated(Control(box, QStringLiteral("But1_%1").arg(index))->pos());
    std::vector<QPoint> edge;
    // QRect's right and bottom are the last coordinates inside the area, so this loop includes
    // both ends.
    for (int x = area.left(); x <= area.right(); ++x)
        edge.insert(edge.end(), { QPoint(x, area.top()), QPoint(x, area.bottom()) });
    // The corners are already in the list from the loop above. Leaving them out here gives 2 x 78
    // + 2 x 14 = 184 distinct points and no pixel counted twice.
    for (int y = area.top() + 1; y < area.bottom(); ++y)
        edge.insert(edge.end(), { QPoint(area.left(), y), QPoint(area.right(), y) });
    return edge;
}

// How many pixels of the caption area's edge differ from the button's picture beneath.
int MarkedPixels(QDialog& box, int index)
{
    const QImage shown = box.grab().toImage();
    QLabel* button = Control(box, QStringLiteral("But1_%1").arg(index));
    // Taken from the button as it is now, so the count works for the raised and the pressed
    // picture alike.
    const QImage picture = button->pixmap().toImage();
    int marked = 0;
    for (const QPoint& p : CaptionEdge(box, index)) {
        const QColor colour = shown.pixelColor(p);
        // Box coordinates are turned back into picture coordinates by subtracting the button's
        // position. Where the two images agree there is no mark, so a button without focus gives
        // 0.
        if (colour != picture.pixelColor(p - button->pos())) {
            EXPECT_EQ(colour, CaptionColour()) << p.x() << "," << p.y();
            ++marked;
        }
    }
    return marked;
}

// A letter typed the moment the box appears (the user was typing elsewhere) answers nothing;
// the same letter a moment later does.
TEST_F(MBoxKeyboard, aLetterAtOnceAnswersNothing)
{
    bool stayedOpen = false;
    // The timer is set before AskBox blocks and fires as soon as the box's event loop runs, which
    // is well within the time in which letters are ignored.
    QTimer::singleShot(0, [&stayedOpen] {
        // The test has no pointer to the box, but as the active modal widget it can be found from
        // the application.
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box->windowHandle(), Qt::Key_Y);
        stayedOpen = box->isVisible();
        // Waits out the guard time and 100 ms more, so that the next letter counts.
        QTest::qWait(static_cast<int>(mbox::FrmMBox::kLetterGuard.count()) + 100);
        // A different letter tells the two apart: had the early Y answered, the result would be 0
        // and not 1.
        QTest::keyClick(box->windowHandle(), Qt::Key_N);
    });
    AskBox(QStringLiteral("Keys?"), QStringLiteral("Kelvar"), 3, 1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(LastAnswerIndex(), 1);
}

// Every other pixel of the 78 x 16 edge: (2 x 78 + 2 x 14) / 2.
constexpr int kMarkPixels = 92;

TEST_F(MBoxKeyboard, focusMark_showsOnTheDefaultButtonFromTheStartAndFollowsTheKeys)
{
    std::vector<std::array<int, 3>> marks;
    auto look = [&](QDialog& box) {
        // All three buttons are measured every time, so a mark left behind on the old button shows
        // as clearly as one missing on the new.
        marks.push_back({ MarkedPixels(box, 0), MarkedPixels(box, 1), MarkedPixels(box, 2) });
    };
    // From Yes, Tab and Right lead to Cancel and two steps back return to Yes. With the look
    // before the first key that makes five entries; Escape closes the box without adding one.
    Answer answer { .keys = { Qt::Key_Tab, Qt::Key_Right, kBacktab, kBacktab, Qt::Key_Escape } };
    answer.afterKey = [&](QDialog& box, std::size_t) { look(box); };
    AnswerNextBox(look, answer);
    AskBox(QStringLiteral("Save changes made to Reputation?"), QStringLiteral("Kelvar"), 11, 1);
    using Marks = std::array<int, 3>;
    const std::vector<Marks> expected { { kMarkPixels, 0, 0 }, { 0, kMarkPixels, 0 }, { 0, 0, kMarkPixels },
        { 0, kMarkPixels, 0 }, { kMarkPixels, 0, 0 } };
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(LastAnswerIndex(), 2);
}

// The box as shown is the box as drawn, its default button marked; Space on it keeps the mark
// while the button is down.
TEST_F(MBoxKeyboard, spaceWithoutMovingTheFocus_keepsTheDefaultButtonsMark)
{
    // Serves as the reference picture, so the box opened below must have the same look, button set
    // and icon.
    const BoxView plain = ShowBox({ .buttonSet = 3, .icon = 1 });
    int markedWhileDown = -1;
    QImage untouched;
    AnswerNextBox([&](QDialog& box) {
        // Taken before any key is sent, so it shows the box as the user first sees it, mark
        // included.
        untouched = box.grab().toImage();
        QTest::keyPress(box.windowHandle(), Qt::Key_Space);
        // Press and release are sent apart so that the mark can be counted in between, around the
        // shifted caption and against the pressed picture.
        markedWhileDown = MarkedPixels(box, 0);
        QTest::keyRelease(box.windowHandle(), Qt::Key_Space);
    });
    AskBox(QStringLiteral("One line."), QStringLiteral("Kelvar"), 3, 1);
    EXPECT_EQ(untouched, plain.picture);
    EXPECT_EQ(markedWhileDown, kMarkPixels);
    EXPECT_EQ(LastAnswerIndex(), 0);
}

// Space is a mouse button for the focused button: pressed look on the key's press, the
// answer on its release.
TEST_F(MBoxKeyboard, space_pressesOnPressAndAnswersOnRelease)
{
    bool checked = false;
    AnswerNextBox([&](QDialog& box) {
        QWindow* window = box.windowHandle();
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyPress(window, Qt::Key_Space);
        // The press alone must not close the box; it changes only the look of button 1, where Tab
        // has put the focus.
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(Control(box, "But1_1")->pixmap().toImage(), Control(box, "Image3")->pixmap().toImage());
        EXPECT_EQ(Control(box, "Label3_1")->pos(), QPoint(5, 8));
        EXPECT_EQ(Control(box, "But1_0")->pixmap().toImage(), Control(box, "Image2")->pixmap().toImage());
        QTest::keyRelease(window, Qt::Key_Space);
        // The release closes the box, but inside this callback it still exists, so the restored
        // picture and caption can be read.
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(Control(box, "But1_1")->pixmap().toImage(), Control(box, "Image2")->pixmap().toImage());
        EXPECT_EQ(Control(box, "Label3_1")->pos(), QPoint(3, 6));
        checked = true;
    });
    AskBox(QStringLiteral("Save changes made to Reputation?"), QStringLiteral("Kelvar"), 3, 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(LastAnswerIndex(), 1);
}

// Moving the focus away while Space is held lets that button go without choosing it.
TEST_F(MBoxKeyboard, spaceHeldWhileTheFocusMoves_choosesNothing)
{
    bool stayedOpen = false;
    AnswerNextBox(
        [&](QDialog& box) {
            QWindow* window = box.windowHandle();
            QTest::keyPress(window, Qt::Key_Space);
            // Space went down on button 0. Moving on to button 1 must raise button 0 again at
            // once, before the key comes up.
            QTest::keyClick(window, Qt::Key_Tab);
            EXPECT_EQ(Control(box, "But1_0")->pixmap().toImage(), Control(box, "Image2")->pixmap().toImage());
            EXPECT_EQ(Control(box, "Label3_0")->pos(), QPoint(3, 6));
            // The focus is on button 1 by now, but Space was not pressed there, so letting go of
            // it chooses neither button.
            QTest::keyRelease(window, Qt::Key_Space);
            stayedOpen = box.isVisible();
        },
        { .keys = { Qt::Key_Return } });
    AskBox(QStringLiteral("Save changes made to Reputation?"), QStringLiteral("Kelvar"), 11, 1);
    EXPECT_TRUE(stayedOpen);
    // Return answers with button 1, which shows that the Tab did move the focus while Space was
    // held.
    EXPECT_EQ(LastAnswerIndex(), 1);
}

// The keyboard's focus is the toolkit's own, so assistive technology follows it.
TEST_F(MBoxKeyboard, focus_isOnTheFocusedButton)
{
    std::vector<QString> focused;
    auto look = [&](QDialog& box) {
        // With no focus widget an empty name is recorded, so a missing focus appears as a wrong
        // entry and not as a crash.
        QWidget* widget = box.focusWidget();
        focused.push_back(widget ? widget->objectName() : QString());
    };
    Answer answer { .keys = { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Escape } };
    answer.afterKey = [&](QDialog& box, std::size_t) { look(box); };
    AnswerNextBox(look, answer);
    AskBox(QStringLiteral("Keep it?"), QStringLiteral("Kelvar"), 11, 1);
    // The last entry comes from Right on the third button, which wraps to the first. Escape
    // follows and adds nothing.
    EXPECT_EQ(focused, (std::vector<QString> { "But1_0", "But1_1", "But1_2", "But1_0" }));
}

} // namespace
} // namespace kelvar::test
