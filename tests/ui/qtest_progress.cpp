// The progress window of a real main window: a slot load counts every region and then every
// faction, a save counts the values it writes, each under its caption, and the window is gone
// when they end. The window itself is the small fixed tool window of the design.
#include "ui/MainWindowRun.h"
#include "ui/ProgressWindow.h"

#include <QAction>
#include <QProgressBar>

#include <numeric>

namespace kelvar {
namespace {

using test::MainWindowRun;

struct Step {
    QString caption;
    int value;
    int maximum;
};

class Progress : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ProgressWindow::SetObserver([this](const QString& caption, int value, int maximum) {
            steps.push_back({ caption, value, maximum });
        });
    }
    void TearDown() override
    {
        ProgressWindow::SetObserver({});
        ProgressWindow::CloseWindow();
        MainWindowTest::TearDown();
    }

    // The values shown under a caption, each checked against its maximum.
    std::vector<int> ValuesOf(const char* caption, int maximum) const
    {
        std::vector<int> values;
        for (const Step& s : steps) {
            if (s.caption != QLatin1String(caption))
                continue;
            EXPECT_EQ(s.maximum, maximum) << caption;
            values.push_back(s.value);
        }
        return values;
    }

    static std::vector<int> UpTo(int last)
    {
        std::vector<int> values(static_cast<std::size_t>(last + 1));
        std::iota(values.begin(), values.end(), 0);
        return values;
    }

    std::vector<Step> steps;
};

TEST_F(Progress, aLoadCountsRegionsThenFactions_aSaveItsValues_andTheWindowCloses)
{
    MainWindowRun run;
    run.StartShown();
    steps.clear();
    run.LoadSlot(1);
    EXPECT_EQ(ValuesOf("Reading Region Reputation", 62), UpTo(62));
    EXPECT_EQ(ValuesOf("Reading Faction Reputation", 366), UpTo(366));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().caption, "Reading Region Reputation");
    EXPECT_EQ(steps.back().caption, "Reading Faction Reputation");
    EXPECT_EQ(ProgressWindow::Existing(), nullptr);

    run.TypeRegionValue(QStringLiteral("5"));
    steps.clear();
    run.Find<QAction>("mnuSave")->trigger();
    EXPECT_EQ(ValuesOf("Saving Reputation", 1), UpTo(1));
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(ProgressWindow::Existing(), nullptr);
}

TEST_F(Progress, theWindowIsASmallFixedToolWindow_reusedWhileOpen)
{
    ProgressWindow& window = ProgressWindow::Instance();
    EXPECT_EQ(window.objectName(), "frmProgressBar");
    EXPECT_EQ(window.size(), QSize(282, 32));
    EXPECT_TRUE(window.windowFlags() & Qt::Tool);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window.isModal());
    auto* bar = window.findChild<QProgressBar*>("prgReputation");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->geometry(), QRect(8, 8, 265, 17));
    window.move(10, 20);
    EXPECT_EQ(&ProgressWindow::Instance(), &window);
    EXPECT_EQ(ProgressWindow::Instance().pos(), QPoint(10, 20));
    ProgressWindow::CloseWindow();
    EXPECT_EQ(ProgressWindow::Existing(), nullptr);
}

} // namespace
} // namespace kelvar
