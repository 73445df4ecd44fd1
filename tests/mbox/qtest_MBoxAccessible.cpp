// What assistive technology is told about a real box: its title as its name, its buttons as
// push buttons named by their captions, a press action that answers like a click, and the
// focus on the button the keyboard is on.
#include "MBoxDriver.h"
#include "support/AskBox.h"

#include "support/MBoxTestSeam.h"
#include "support/RowNames.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

// The shown buttons among the accessible descendants of `node`, in tree order.
void CollectButtons(QAccessibleInterface* node, QStringList& names, int& otherTexts)
{
    // The walk is depth first: a child is recorded before its own children, which gives the tree
    // order the expected lists rely on. A node without children ends the recursion.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // Skipping happens before the recursive call, so an invisible child takes its whole
        // subtree out of the result. A set with two buttons therefore yields two names even if the
        // tree holds a hidden third one.
        if (child == nullptr || child->state().invisible)
            continue;
        // The role is asked first, so a caption label counts as a stray text when it is exposed
        // with some role other than push button. An interface without a QObject behind it is
        // neither named nor counted.
        if (child->role() == QAccessible::Button)
            names << child->text(QAccessible::Name);
        else if (child->object() && child->object()->objectName().startsWith(QLatin1String("Label3")))
            ++otherTexts;
        // Buttons are searched too, because the caption labels are placed inside them; stopping at
        // a button would let a caption exposed as a second text go unnoticed.
        CollectButtons(child, names, otherTexts);
    }
}

// One row of the table: a button set and the names expected for it. The lists are compared whole,
// so order and number matter as well as the texts.
struct AccessibleCase {
    std::int32_t set;
    QStringList buttons;
};

// GoogleTest finds this by argument lookup and uses it to show the row when a test fails.
void PrintTo(const AccessibleCase& c, std::ostream* out) { *out << "set " << c.set; }

class MBoxAccessible : public ::testing::TestWithParam<AccessibleCase> {
protected:
    void SetUp() override { MBoxTestSeam::Reset(); }
};

TEST_P(MBoxAccessible, boxIsNamedByItsTitleAndItsButtonsByTheirCaptions)
{
    const AccessibleCase c = GetParam();
    QString boxName;
    QString description;
    QStringList buttons;
    int captionsAsTexts = 0;
    // The callback has to be in place before AskBox, which returns only when the box has been
    // answered. What it reads goes into locals of the test, because the widgets belong to the open
    // box.
    AnswerNextBox([&](QDialog& box) {
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&box);
        // A failed ASSERT in a lambda leaves the lambda only. The test body goes on after AskBox
        // and compares whatever the locals hold by then.
        ASSERT_NE(dialog, nullptr);
        boxName = dialog->text(QAccessible::Name);
        description = dialog->text(QAccessible::Description);
        CollectButtons(dialog, buttons, captionsAsTexts);
    });
    AskBox(QStringLiteral("Overwrite the file?"), QStringLiteral("A title of its own"), c.set, 1);
    EXPECT_EQ(boxName, "A title of its own");
    EXPECT_EQ(description, "Overwrite the file?");
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(captionsAsTexts, 0); // a caption is its button's name, not a second text
}

// The suffix of each test name comes from the set number, such as set11, so a set can appear only
// once in this list: GoogleTest requires unique names.
INSTANTIATE_TEST_SUITE_P(Table, MBoxAccessible,
    ::testing::Values(AccessibleCase { 0, { "OK" } }, AccessibleCase { 3, { "Yes", "No" } },
        AccessibleCase { 9, { "I agree", "Leave" } }, AccessibleCase { 11, { "Yes", "No", "Cancel" } },
        AccessibleCase { 12, { "Overwrite", "Reload", "Cancel" } }),
    [](const ::testing::TestParamInfo<AccessibleCase>& info) { return "set" + std::to_string(info.param.set); });

class MBoxAccessibleButtons : public ::testing::Test {
protected:
    void SetUp() override { MBoxTestSeam::Reset(); }
};

TEST_F(MBoxAccessibleButtons, eachButtonIsAPushButtonWithAPressAction)
{
    // Set 12 has three buttons, so the indices 0 to 2 all name a shown one.
    AnswerNextBox([](QDialog& box) {
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(
                Control(box, QStringLiteral("But1_%1").arg(i)));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->role(), QAccessible::Button);
            EXPECT_TRUE(button->state().focusable);
            QAccessibleActionInterface* actions = button->actionInterface();
            ASSERT_NE(actions, nullptr);
            EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
    });
    AskBox(QStringLiteral("Overwrite?"), QStringLiteral("Kelvar"), 12, 2);
}

// A screen reader's press answers the box with that button, like a click.
TEST_F(MBoxAccessibleButtons, pressAction_answersWithThatButton)
{
    for (int index : { 0, 1, 2 }) {
        SCOPED_TRACE(index);
        // No button has index -1, so an answer left over from the round before cannot pass for
        // this one.
        LastAnswerIndex() = -1;
        AnswerNextBox([index](QDialog& box) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(
                Control(box, QStringLiteral("But1_%1").arg(index)));
            ASSERT_NE(button, nullptr);
            // The action goes through the accessible interface alone, with no mouse or key event
            // from the test. For index 2 the box must then report 2, its Cancel button.
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });
        AskBox(QStringLiteral("Keep it?"), QStringLiteral("Kelvar"), 11, 1);
        EXPECT_EQ(LastAnswerIndex(), index);
    }
}

// The button the keyboard is on is the one reported as focused.
TEST_F(MBoxAccessibleButtons, focusedState_followsTheKeyboard)
{
    std::vector<std::string> focused;
    // Each call adds one entry. Names are joined, so two buttons claiming the focus would give
    // "YesNo" and none would give an empty string; either spoils the comparison at the end.
    auto look = [&](QDialog& box) {
        std::string name;
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(
                Control(box, QStringLiteral("But1_%1").arg(i)));
            if (button && button->state().focused)
                name += button->text(QAccessible::Name).toStdString();
        }
        focused.push_back(name);
    };
    // Starting on Yes, Tab goes to No, the first Left returns to Yes and the second wraps round to
    // Cancel. Escape then closes the box and adds no entry, which leaves four.
    Answer answer { .keys = { Qt::Key_Tab, Qt::Key_Left, Qt::Key_Left, Qt::Key_Escape } };
    answer.afterKey = [&](QDialog& box, std::size_t) { look(box); };
    AnswerNextBox(
        [&](QDialog& box) {
            // The focus is the window's once the window system has activated it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            // This records the state before the first key, the leading "Yes" of the expected list.
            look(box);
        },
        answer);
    AskBox(QStringLiteral("Save changes made to Reputation?"), QStringLiteral("Kelvar"), 11, 1);
    EXPECT_EQ(focused, (std::vector<std::string> { "Yes", "No", "Yes", "Cancel" }));
    EXPECT_EQ(LastAnswerIndex(), 2);
}

// The picture says what kind of question it is; the message is read with its line breaks.
struct PictureCase {
    // The name becomes the test's suffix as it stands, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::int32_t icon;
    const char* meaning;
};

class MBoxAccessiblePicture : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override { MBoxTestSeam::Reset(); }
};

TEST_P(MBoxAccessiblePicture, isNamedByItsMeaning_andTheMessageKeepsItsLineBreaks)
{
    QString picture;
    QString description;
    QString message;
    AnswerNextBox([&](QDialog& box) {
        // Image1 is looked up for icon 0 as well: the label is there without a picture and its
        // name has to be empty.
        picture = QAccessible::queryAccessibleInterface(Control(box, QStringLiteral("Image1")))->text(QAccessible::Name);
        description = QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Description);
        message = QAccessible::queryAccessibleInterface(Control(box, QStringLiteral("Label2")))->text(QAccessible::Name);
    });
    // The message goes in with a carriage return and line feed, while both accessible texts are
    // expected with a plain line feed. The break survives and the carriage return does not.
    AskBox(QStringLiteral("Kelvar has found Daggerfall in C:\\DAGGER.\r\nIs this correct?"), QStringLiteral("Kelvar"),
        3, GetParam().icon);
    EXPECT_EQ(picture, QString::fromLatin1(GetParam().meaning));
    const QString spoken = QStringLiteral("Kelvar has found Daggerfall in C:\\DAGGER.\nIs this correct?");
    EXPECT_EQ(description, spoken);
    EXPECT_EQ(message, spoken);
}

INSTANTIATE_TEST_SUITE_P(Icons, MBoxAccessiblePicture,
    ::testing::Values(PictureCase { "question", 1, "Question" }, PictureCase { "information", 2, "Information" },
        PictureCase { "noEntry", 3, "Error" }, PictureCase { "alert", 4, "Warning" },
        PictureCase { "noPicture", 0, "" }),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvar::test
