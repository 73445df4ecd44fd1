// Every top-level window shows the application's icon, the one the program sets before its first
// window, and none keeps a copy of its own: one engine draws each size once for all of them.
#include "MainWindowRun.h"
#include "support/AskBox.h"
#include "mbox/MBoxDriver.h"
#include "ui/AboutWindow.h"
#include "ui/ProgressWindow.h"
#include "ui/ReadmeWindow.h"
#include "ui/ToolIcons.h"

#include <QApplication>
#include <QIcon>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kelvar::test {
namespace {

// As the program's main sets it, for the length of one test.
class WindowIconTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QApplication::setWindowIcon(ApplicationIcon());
    }
    void TearDown() override
    {
        QApplication::setWindowIcon(QIcon());
        MainWindowTest::TearDown();
    }

    // The icon of the widget and of its native window are the application's own.
    static void ExpectApplicationIcon(QWidget& window, const char* name)
    {
        ASSERT_TRUE(window.isWindow()) << name;
        const qint64 application = QApplication::windowIcon().cacheKey();
        EXPECT_FALSE(window.windowIcon().isNull()) << name;
        EXPECT_EQ(window.windowIcon().cacheKey(), application) << name;
        ASSERT_NE(window.windowHandle(), nullptr) << name;
        EXPECT_FALSE(window.windowHandle()->icon().isNull()) << name;
        EXPECT_EQ(window.windowHandle()->icon().cacheKey(), application) << name;
    }
};

TEST_F(WindowIconTest, everyTopLevelWindow_showsTheApplicationIcon)
{
    MainWindowRun run;
    MainWindow& main = run.StartShown();
    ExpectApplicationIcon(main, "frmKelvar");

    // The French readme has no owner, so it cannot borrow the main window's icon.
    ui::ReadmeWindow english(ui::ReadmeLanguage::English, &main);
    ui::ReadmeWindow french(ui::ReadmeLanguage::French, &main);
    ui::AboutWindow about(&main);
    for (QWidget* window :
        { static_cast<QWidget*>(&english), static_cast<QWidget*>(&french), static_cast<QWidget*>(&about) }) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ExpectApplicationIcon(*window, qPrintable(window->objectName()));
    }

    ProgressWindow progress(&main);
    progress.SetRange(0, 10);
    progress.ShowModeless();
    ExpectApplicationIcon(progress, "frmProgressBar");

    bool looked = false;
    AnswerNextBox([&looked](QDialog& box) {
        looked = true;
        ExpectApplicationIcon(box, "frmMBox");
    });
    AskBox(QStringLiteral("One line."), QStringLiteral("Kelvar"));
    EXPECT_TRUE(looked);
}

} // namespace
} // namespace kelvar::test
