// The window's own questions answered from the keyboard, through the real message box: Enter
// takes the default button (the first, but Cancel where the first cannot be taken back), Escape
// the last, Tab moves to the next and Space presses it.
#include "MainWindowRun.h"
#include "ui/SaveState.h"
#include "support/SameBytes.h"

#include <QApplication>
#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace kelvar {
namespace {

namespace gm = gamemaker;
using test::MainWindowRun;
using test::ReadBytes;

// Types `keys` into the next message box once it is up, as the window system delivers them.
void AnswerNextBoxWith(std::vector<QKeyCombination> keys)
{
    QTimer::singleShot(0, [keys] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        for (const QKeyCombination key : keys)
            QTest::keyClick(box->windowHandle(), key.key(), key.keyboardModifiers());
    });
}

class WindowQuestions : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        test::MainWindowTest::SetUp();
        window = &run.StartShown();
        run.LoadSlot(1);
        original = ReadBytes(run.Savevars(1));
        run.TypeRegionValue("42");
        ASSERT_TRUE(SaveEnabledIn(*window));
    }

    MainWindowRun run;
    MainWindow* window = nullptr;
    std::vector<unsigned char> original;
};

TEST_F(WindowQuestions, enterSavesOnClosing)
{
    AnswerNextBoxWith({ Qt::Key_Return }); // "Yes"
    EXPECT_TRUE(window->close());
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_NE(ReadBytes(run.Savevars(1)), original);
    EXPECT_FALSE(SessionOf(*window).Document().IsPending());
}

// Escape is "stay" everywhere: at the closing question it keeps the window and the edit.
TEST_F(WindowQuestions, escapeOnClosingKeepsTheWindowAndTheEdit)
{
    AnswerNextBoxWith({ Qt::Key_Escape }); // "Cancel", the last button
    EXPECT_FALSE(window->close());
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().back().buttonSet, MBoxButtons::YesNoCancel);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(SaveEnabledIn(*window));
    EXPECT_TRUE(SessionOf(*window).Document().IsPending());
    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(1)), original);

    AnswerNextBoxWith({ Qt::Key_Tab, Qt::Key_Space }); // "No" still closes without writing
    EXPECT_TRUE(window->close());
    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(1)), original);
}

// The window system's close on the question itself is Cancel too.
TEST_F(WindowQuestions, closingTheClosingQuestionKeepsTheWindowAndTheEdit)
{
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->close();
    });
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(SessionOf(*window).Document().IsPending());
    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(1)), original);
}

TEST_F(WindowQuestions, escapeOnAnotherSlotStaysWithTheEdits)
{
    AnswerNextBoxWith({ Qt::Key_Escape }); // "Cancel"
    SlotTabsOf(*window).SelectTab(3);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().back().buttonSet, MBoxButtons::YesNoCancel);
    EXPECT_EQ(SlotTabsOf(*window).SelectedTab(), 1);
    EXPECT_TRUE(SaveEnabledIn(*window));
    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(1)), original);
}

TEST_F(WindowQuestions, tabThenSpaceOnAnotherSlotDropsTheEditsAndGoesOn)
{
    AnswerNextBoxWith({ Qt::Key_Tab, Qt::Key_Space }); // "No"
    SlotTabsOf(*window).SelectTab(3);
    EXPECT_EQ(SlotTabsOf(*window).SelectedTab(), 3);
    EXPECT_EQ(SessionOf(*window).Document().Slot(), 3);
    EXPECT_FALSE(SaveEnabledIn(*window));
    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(1)), original);
}

// The status bar says what the last load or save did while a question is up, and after it,
// though the way to the question (File > Quit) passed over menu entries that have no tip.
TEST_F(WindowQuestions, aQuestionLeavesTheStatusBarsMessage)
{
    const QString said = StatusOf(*window)->currentMessage();
    ASSERT_FALSE(said.isEmpty());
    auto* quit = window->findChild<QAction*>("mnuQuit");
    ASSERT_NE(quit, nullptr);
    quit->showStatusText(window->menuBar());
    EXPECT_EQ(StatusOf(*window)->currentMessage(), said);
    QString whileAsked;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        whileAsked = StatusOf(*window)->currentMessage();
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
    });
    EXPECT_FALSE(window->close());
    EXPECT_EQ(whileAsked, said);
    EXPECT_EQ(StatusOf(*window)->currentMessage(), said);
}

// Overwriting the game's newer save cannot be taken back: neither Enter nor Escape does it,
// and the box warns.
class NewerSaveQuestion : public WindowQuestions, public testing::WithParamInterface<Qt::Key> {};

TEST_P(NewerSaveQuestion, keepsTheGamesSaveAndTheEdits)
{
    auto game = original;
    gm::PutInt16(game, 5000, 1234);
    test::WriteBytes(run.Savevars(1), game);
    AnswerNextBoxWith({ GetParam() });
    EXPECT_FALSE(window->RunSave());
    ASSERT_FALSE(MBoxTestSeam::AskedBoxes().empty());
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().back().buttonSet, MBoxButtons::OverwriteReloadCancel);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().back().icon, MBoxIcon::Alert); // the warning picture
    EXPECT_BYTES_EQ(ReadBytes(run.Savevars(1)), game);
    EXPECT_TRUE(SaveEnabledIn(*window));
    EXPECT_TRUE(SessionOf(*window).Document().IsPending());
}

INSTANTIATE_TEST_SUITE_P(Keys, NewerSaveQuestion, testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape),
    [](const testing::TestParamInfo<Qt::Key>& info) {
        switch (info.param) {
        case Qt::Key_Return:
            return std::string("Return");
        case Qt::Key_Enter:
            return std::string("keypadEnter");
        default:
            return std::string("Escape");
        }
    });

} // namespace
} // namespace kelvar
