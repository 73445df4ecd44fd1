// Answering a real box: press and release on either button or its caption, with any mouse
// button; the answer in LastAnswerIndex(); modality; and a fresh window for every call.
#include "MBoxDriver.h"
#include "support/AskBox.h"

#include "support/MBoxTestSeam.h"
#include "support/RowNames.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

// The fixture shares its name with the enumeration kelvar::MBoxButtons and hides it inside this
// namespace, which is why the rows further down spell the enumeration with its full qualification.
class MBoxButtons : public ::testing::Test {
protected:
    void SetUp() override { MBoxTestSeam::Reset(); }
};

// Qt lists hidden top-level widgets too, so this also finds a box that was closed but not
// destroyed. That makes a false result proof of destruction, not just of hiding.
bool AnyBoxAlive()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("frmMBox"))
            return true;
    return false;
}

// One way of answering a two-button box: which button, whether the mouse goes to the caption label
// or to the button itself, and the mouse button used.
struct ReleaseCase {
    int index;
    bool onCaption;
    Qt::MouseButton button;
};

void PrintTo(const ReleaseCase& c, std::ostream* out)
{
    *out << (c.onCaption ? "Label3_" : "But1_") << c.index << " mouse button " << int(c.button);
}

class MBoxRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(MBoxRelease, releaseChoosesThatButton)
{
    const ReleaseCase c = GetParam();
    // The result starts at the index of the other button, 1 for index 0 and 0 for index 1, so the
    // check passes only if the box really wrote its answer.
    LastAnswerIndex() = static_cast<int>(1 - c.index);
    ShowBox({ .buttonSet = 3, .icon = 1 }, { .index = c.index, .button = c.button, .onCaption = c.onCaption });
    EXPECT_EQ(LastAnswerIndex(), c.index);
    EXPECT_FALSE(AnyBoxAlive());
}

// Builds the full product of 2 buttons, 2 targets and 3 mouse buttons, 12 rows.
std::vector<ReleaseCase> AllReleases()
{
    std::vector<ReleaseCase> cases;
    for (int index : { 0, 1 })
        for (bool onCaption : { false, true })
            for (Qt::MouseButton button : { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton })
                cases.push_back({ index, onCaption, button });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryButtonAndTarget, MBoxRelease, ::testing::ValuesIn(AllReleases()),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) {
        const ReleaseCase& c = info.param;
        // A mouse button other than left or right is named Middle, which is enough for the three
        // that AllReleases uses. A fourth would need a name here, or two rows would collide.
        const char* mouse = c.button == Qt::LeftButton ? "Left" : c.button == Qt::RightButton ? "Right" : "Middle";
        // Yields names such as caption1Right. All three parts are needed to keep the 12 names
        // distinct.
        return (c.onCaption ? "caption" : "button") + std::to_string(c.index) + mouse;
    });

// The mouse button is left out here, so these rows use the default one of the driver's answer.
struct ThreeAnswer {
    std::int32_t set;
    int index;
    bool onCaption;
};

void PrintTo(const ThreeAnswer& c, std::ostream* out)
{
    *out << "set " << c.set << (c.onCaption ? " Label3_" : " But1_") << c.index;
}

class MBoxThreeRelease : public ::testing::TestWithParam<ThreeAnswer> {};

TEST_P(MBoxThreeRelease, releaseAnswersTheButtonsIndex)
{
    const ThreeAnswer c = GetParam();
    // With three buttons there is no single opposite index to start from, so -1 stands for no
    // answer yet.
    LastAnswerIndex() = -1;
    ShowBox({ .buttonSet = c.set, .icon = 1 }, { .index = c.index, .onCaption = c.onCaption });
    EXPECT_EQ(LastAnswerIndex(), c.index);
    EXPECT_FALSE(AnyBoxAlive());
}

// Gives 2 sets by 3 buttons by 2 targets, 12 rows, with names such as set11Caption2.
std::vector<ThreeAnswer> ThreeButtonAnswers()
{
    std::vector<ThreeAnswer> cases;
    for (std::int32_t set : { 11, 12 })
        for (int index : { 0, 1, 2 })
            for (bool onCaption : { false, true })
                cases.push_back({ set, index, onCaption });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryButton, MBoxThreeRelease, ::testing::ValuesIn(ThreeButtonAnswers()),
    [](const ::testing::TestParamInfo<ThreeAnswer>& info) {
        const ThreeAnswer& c = info.param;
        return "set" + std::to_string(c.set) + (c.onCaption ? "Caption" : "Button") + std::to_string(c.index);
    });

TEST_F(MBoxButtons, onlyButtonOfUnknownSet_answersZero)
{
    // Starting from 1 shows that the 0 at the end was written by the box and not left from before.
    LastAnswerIndex() = 1;
    const BoxView view = ShowBox({ .buttonSet = 10 });
    // Set 10 yields a button with an empty caption, and that button still answers with its index.
    EXPECT_EQ(view.captions[0], "");
    EXPECT_EQ(LastAnswerIndex(), 0);
}

struct Pictures {
    QImage raised, pressed;
};

// The box carries both button pictures in two labels of its own: Image2 holds the raised one and
// Image3 the pressed one. Reading them from the box under test avoids a second copy of the artwork
// here.
Pictures ButtonPictures(QDialog& box)
{
    return { Control(box, "Image2")->pixmap().toImage(), Control(box, "Image3")->pixmap().toImage() };
}

// While pressed the button shows the pressed bar and its caption sits 2 pixels right and
// down; the other button is untouched. The release puts both back.
TEST_F(MBoxButtons, press_showsPressedPictureAndShiftsCaption)
{
    for (int index : { 0, 1 }) {
        for (bool onCaption : { false, true }) {
            SCOPED_TRACE(testing::Message() << "index " << index << " caption " << onCaption);
            const int other = 1 - index;
            // The checks sit in callbacks, which would pass silently if they were never called.
            // This flag is set at the end of the pressed check and tested after the box has
            // closed.
            bool checkedPressed = false;
            QImage afterRelease;
            QImage raisedPicture;
            QPoint captionAfterRelease;
            // The label belongs to the box, so this pointer is of use only inside the callbacks,
            // while the box exists.
            QLabel* pressedButton = nullptr;
            Answer answer { .index = index, .button = Qt::LeftButton, .onCaption = onCaption };
            answer.whilePressed = [&](QDialog& box) {
                const Pictures pictures = ButtonPictures(box);
                // If the two pictures were equal, the comparisons below could not tell a pressed
                // button from a raised one.
                ASSERT_NE(pictures.raised, pictures.pressed);
                pressedButton = Control(box, QStringLiteral("But1_%1").arg(index));
                EXPECT_EQ(pressedButton->pixmap().toImage(), pictures.pressed);
                // The caption rests at (3, 6) within its button, and 2 pixels right and down make
                // (5, 8).
                EXPECT_EQ(Control(box, QStringLiteral("Label3_%1").arg(index))->pos(), QPoint(5, 8));
                EXPECT_EQ(Control(box, QStringLiteral("But1_%1").arg(other))->pixmap().toImage(), pictures.raised);
                EXPECT_EQ(Control(box, QStringLiteral("Label3_%1").arg(other))->pos(), QPoint(3, 6));
                // The label's pixmap shows what was set, the grab shows what is painted. Comparing
                // the button's top left pixel in the grab with pixel (0, 0) of the pressed picture
                // ties the two together.
                const QImage grabbed = box.grab().toImage();
                const QRect area = pressedButton->geometry();
                EXPECT_EQ(grabbed.pixelColor(area.topLeft()), pictures.pressed.pixelColor(0, 0));
                checkedPressed = true;
            };
            answer.afterRelease = [&](QDialog& box) {
                // At this point the box has been hidden by the release but not yet destroyed, so
                // its labels can still be read.
                EXPECT_FALSE(box.isVisible());
                afterRelease = Control(box, QStringLiteral("But1_%1").arg(index))->pixmap().toImage();
                captionAfterRelease = Control(box, QStringLiteral("Label3_%1").arg(index))->pos();
                raisedPicture = ButtonPictures(box).raised;
            };
            // The first callback looks at the box before the press, so the raised state is checked
            // before, during and after it.
            AnswerNextBox(
                [&](QDialog& box) {
                    EXPECT_EQ(Control(box, QStringLiteral("But1_%1").arg(index))->pixmap().toImage(),
                        ButtonPictures(box).raised);
                    EXPECT_EQ(Control(box, QStringLiteral("Label3_%1").arg(index))->pos(), QPoint(3, 6));
                },
                answer);
            AskBox(QStringLiteral("Press me."), QStringLiteral("Kelvar"), 3, 1);
            EXPECT_TRUE(checkedPressed);
            // A null image means the callback after the release never ran. Without this check two
            // null images would compare equal on the next line.
            EXPECT_FALSE(afterRelease.isNull());
            EXPECT_EQ(afterRelease, raisedPicture);
            EXPECT_EQ(captionAfterRelease, QPoint(3, 6));
            EXPECT_EQ(LastAnswerIndex(), index);
        }
    }
}

// The third button is drawn and pressed like the other two.
TEST_F(MBoxButtons, thirdButton_pressesLikeTheOthers)
{
    bool checked = false;
    Answer answer { .index = 2 };
    answer.whilePressed = [&](QDialog& box) {
        const Pictures pictures = ButtonPictures(box);
        EXPECT_EQ(Control(box, "But1_2")->pixmap().toImage(), pictures.pressed);
        EXPECT_EQ(Control(box, "Label3_2")->pos(), QPoint(5, 8));
        EXPECT_EQ(Control(box, "But1_1")->pixmap().toImage(), pictures.raised);
        checked = true;
    };
    AnswerNextBox(
        [&](QDialog& box) {
            const QImage grabbed = box.grab().toImage();
            const QRect area = Control(box, "But1_2")->geometry();
            EXPECT_EQ(area.size(), QSize(84, 25));
            // The caption area leaves 3 pixels at the left, right and bottom of the 84 x 25 button
            // and 6 at the top: 3 + 78 + 3 = 84 and 6 + 16 + 3 = 25.
            EXPECT_EQ(Control(box, "Label3_2")->geometry(), QRect(3, 6, 78, 16));
            EXPECT_EQ(grabbed.pixelColor(area.topLeft()), ButtonPictures(box).raised.pixelColor(0, 0));
        },
        answer);
    AskBox(QStringLiteral("Overwrite?"), QStringLiteral("Kelvar"), 12, 2);
    EXPECT_TRUE(checked);
    EXPECT_EQ(LastAnswerIndex(), 2);
}

// MBox returns the answer by the caption of the button released, not by its place.
struct NamedAnswer {
    const char* name;
    kelvar::MBoxButtons buttons;
    int index;
    MBoxAnswer answer;
};

// Deriving from the plain fixture keeps its SetUp for every row, while WithParamInterface adds the
// parameter.
class MBoxAnswers : public MBoxButtons, public testing::WithParamInterface<NamedAnswer> {};

TEST_P(MBoxAnswers, areNamedByTheirCaption)
{
    const NamedAnswer& c = GetParam();
    // Nothing has to be inspected while the box is open, so the callback is empty and only the
    // answer is given.
    AnswerNextBox({}, { .index = c.index });
    EXPECT_EQ(MBox(QStringLiteral("Which?"), QStringLiteral("Kelvar"), c.buttons, MBoxIcon::Question), c.answer);
}

// The same index means different answers in different sets: 1 is No, Reload or NoWay. The last row
// casts a value that no set has and expects the blank answer, the same as for the Blank set.
INSTANTIATE_TEST_SUITE_P(Rows, MBoxAnswers,
    testing::Values(NamedAnswer { "ok", kelvar::MBoxButtons::Ok, 0, MBoxAnswer::Ok },
        NamedAnswer { "yes", kelvar::MBoxButtons::YesNo, 0, MBoxAnswer::Yes },
        NamedAnswer { "no", kelvar::MBoxButtons::YesNo, 1, MBoxAnswer::No },
        NamedAnswer { "cancelOfThree", kelvar::MBoxButtons::YesNoCancel, 2, MBoxAnswer::Cancel },
        NamedAnswer { "overwrite", kelvar::MBoxButtons::OverwriteReloadCancel, 0, MBoxAnswer::Overwrite },
        NamedAnswer { "reload", kelvar::MBoxButtons::OverwriteReloadCancel, 1, MBoxAnswer::Reload },
        NamedAnswer { "noWay", kelvar::MBoxButtons::SaveNoWay, 1, MBoxAnswer::NoWay },
        NamedAnswer { "blank", kelvar::MBoxButtons::Blank, 0, MBoxAnswer::Blank },
        NamedAnswer { "outsideTheTable", static_cast<kelvar::MBoxButtons>(-1), 0, MBoxAnswer::Blank }),
    [](const testing::TestParamInfo<NamedAnswer>& info) { return std::string(info.param.name); });

TEST_F(MBoxButtons, pictures_haveTheirDesignedSizes)
{
    BoxView view;
    QSize raised, pressed;
    AnswerNextBox([&](QDialog& box) {
        const Pictures pictures = ButtonPictures(box);
        raised = pictures.raised.size();
        pressed = pictures.pressed.size();
        // Both labels only store the pictures that the buttons show, so neither may appear in the
        // box itself.
        EXPECT_FALSE(Control(box, "Image2")->isVisible());
        EXPECT_FALSE(Control(box, "Image3")->isVisible());
        EXPECT_EQ(Control(box, "Label3_0")->geometry(), QRect(3, 6, 78, 16));
    });
    AskBox(QStringLiteral("Sizes."), QStringLiteral("Kelvar"), 3);
    EXPECT_EQ(raised, QSize(84, 25));
    EXPECT_EQ(pressed, QSize(84, 25));
}

// The release that ends a press chooses the pressed button wherever the pointer then is.
TEST_F(MBoxButtons, releaseAwayFromButton_stillChoosesIt)
{
    for (bool onCaption : { false, true }) {
        SCOPED_TRACE(onCaption);
        // The result starts on the button that is not pressed, so a release that chose nothing
        // would leave 0 and fail.
        LastAnswerIndex() = 0;
        // The release point lies far outside the button, so it is the press that decides which
        // button answers.
        ShowBox({ .buttonSet = 3 }, { .index = 1, .onCaption = onCaption, .releaseAt = QPoint(-400, -300) });
        EXPECT_EQ(LastAnswerIndex(), 1);
    }
}

TEST_F(MBoxButtons, result_staysUntilTheNextBoxCloses)
{
    ShowBox({ .buttonSet = 3 }, { .index = 1 });
    ASSERT_EQ(LastAnswerIndex(), 1);
    // Starts at a value that is no answer, so that the check for 1 also proves the callback ran.
    std::int16_t whileOpen = -1;
    // While the second box is open the first box's answer, 1, must still be there; the result
    // changes to 0 only when the second box is answered. Code that reads it inside a box sees the
    // previous answer.
    AnswerNextBox([&](QDialog&) { whileOpen = LastAnswerIndex(); }, { .index = 0 });
    AskBox(QStringLiteral("Again?"), QStringLiteral("Kelvar"), 0, 1);
    EXPECT_EQ(whileOpen, 1);
    EXPECT_EQ(LastAnswerIndex(), 0);
}

// Only the answering keys answer (no letter that begins no caption); a close request from
// outside does not answer a box without a Cancel button.
TEST_F(MBoxButtons, otherKeysAndCloseRequests_doNotAnswer)
{
    bool stayedOpen = false;
    AnswerNextBox(
        [&](QDialog& box) {
            // The box has the captions Yes and No, and none of the letters here begins either. The
            // digit and the editing and function keys have no meaning to the box.
            for (Qt::Key key :
                { Qt::Key_Q, Qt::Key_Z, Qt::Key_5, Qt::Key_F1, Qt::Key_Home, Qt::Key_Backspace, Qt::Key_Delete })
                QTest::keyClick(box.windowHandle(), key);
            QTest::keyClick(box.windowHandle(), Qt::Key_F4, Qt::AltModifier);
            // With no Cancel button in set 3 the box refuses the close, which visibility shows
            // directly afterwards. The answer after that comes from button 1.
            box.close();
            stayedOpen = box.isVisible();
        },
        { .index = 1 });
    AskBox(QStringLiteral("Keys?"), QStringLiteral("Kelvar"), 3, 1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(LastAnswerIndex(), 1);
}

// Where a box has a Cancel button, a close request from outside is that answer; the others
// ignore it (above).
struct CloseCase {
    const char* name;
    std::int32_t set;
    int answer;
};

class MBoxCloseRequest : public MBoxButtons, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MBoxCloseRequest, answersWithCancel)
{
    bool closed = false;
    // The driver's own answer is button 0, which no row expects. If the box ignored the close
    // request, it would be answered with 0 and the final check would fail.
    AnswerNextBox(
        [&](QDialog& box) {
            box.close(); // as the window system's close asks it
            closed = !box.isVisible();
        },
        { .index = 0 });
    LastAnswerIndex() = -1;
    AskBox(QStringLiteral("Close?"), QStringLiteral("Kelvar"), GetParam().set, 1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(LastAnswerIndex(), GetParam().answer);
}

// The expected index is the place of Cancel in its set: 1 after a single other button, 2 after
// two.
INSTANTIATE_TEST_SUITE_P(SetsWithCancel, MBoxCloseRequest,
    ::testing::Values(CloseCase { "OkCancel", 2, 1 }, CloseCase { "YesNoCancel", 11, 2 },
        CloseCase { "OverwriteReloadCancel", 12, 2 }),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Clicks through the window system reach the other window only when no box is open.
TEST_F(MBoxButtons, otherWindows_takeNoInputWhileBoxIsOpen)
{
    QPushButton other(QStringLiteral("Elsewhere"));
    other.setGeometry(10, 10, 120, 40);
    other.show();
    // The click below goes to the native window, so that window has to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QSignalSpy clicks(&other, &QPushButton::clicked);

    QWidget* modal = nullptr;
    AnswerNextBox([&](QDialog& box) {
        modal = QApplication::activeModalWidget();
        EXPECT_EQ(modal, &box);
        // Sending the click to the window instead of the widget lets it pass through Qt's modal
        // blocking; an event sent straight to the widget would go round it. The point (60, 20) is
        // the middle of the 120 x 40 button.
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(60, 20));
        // Lets anything still queued arrive while the box is open, so a click that got through
        // would be counted.
        QCoreApplication::processEvents();
    });
    AskBox(QStringLiteral("Modal?"));
    EXPECT_NE(modal, nullptr);
    EXPECT_EQ(clicks.count(), 0);

    // The same click at the same point now counts, which shows that the 0 above came from the
    // modal box and not from a click that missed.
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_EQ(clicks.count(), 1);
}

// Nothing of one box carries over to the next: each call builds and destroys its window.
TEST_F(MBoxButtons, everyCall_startsFromTheDesignState)
{
    // The text has no spaces to break at, so it pushes the box wider, and the five lines push it
    // taller.
    const QString word = QStringLiteral("Daggerfall\\Arena2\\Save0\\Savevars.dat\\Reputation\\Backup");
    const BoxView first = ShowBox({ .message = word + QStringLiteral("\r\n2\r\n3\r\n4\r\n5"),
        .title = QStringLiteral("First"),
        .buttonSet = 9,
        .icon = 8 });
    EXPECT_FALSE(AnyBoxAlive());
    // The first box must really have outgrown 267 x 120, or the size check on the second box would
    // prove nothing.
    ASSERT_GT(first.client.width(), 267);
    ASSERT_GT(first.client.height(), 120);
    // No title is given this time, and the title label must fall back to "Kelvar" instead of
    // keeping "First".
    const BoxView second = ShowBox({ .message = QStringLiteral("Second."), .title = std::nullopt });
    EXPECT_FALSE(AnyBoxAlive());
    EXPECT_EQ(second.client, QSize(267, 120));
    EXPECT_EQ(second.captions[0], "OK");
    EXPECT_EQ(second.captions[1], "");
    // The first box showed two buttons and an icon. A leftover from it would show here as a second
    // button or a picture.
    EXPECT_FALSE(second.but1Shown[1]);
    EXPECT_FALSE(second.hasIcon);
    EXPECT_EQ(second.label1Text, "Kelvar");
    EXPECT_EQ(second.label2.width(), 200);
}

} // namespace
} // namespace kelvar::test
