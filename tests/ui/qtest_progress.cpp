// The progress window of a real main window: a slot load counts every region and then every
// faction, a save counts the values it writes, each under its caption, and the window is gone
// when they end. The window itself is the small fixed tool window of the design.
#include "ui/MainWindowRun.h"
#include "ui/ProgressWindow.h"

#include <QAction>
#include <QProgressBar>
#include <QTest>

#include <numeric>

namespace kelvar {
namespace {

using test::MainWindowRun;

struct Step {
    QString caption;
    int value;
    int maximum;
};

// Every count a session reports, with the caption the window shows for it.
class Progress : public test::MainWindowTest {
protected:
    void Follow(const SlotSession& session)
    {
        QObject::connect(
            &session, &SlotSession::progressStarted, &m_context, [this](SlotSession::Stage stage, int maximum) {
                m_caption = ProgressDisplay::Caption(stage);
                m_maximum = maximum;
                steps.push_back({ m_caption, 0, maximum });
            });
        QObject::connect(&session, &SlotSession::progressStepped, &m_context, [this](int value) {
            steps.push_back({ m_caption, value, m_maximum });
        });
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

private:
    QObject m_context;
    QString m_caption;
    int m_maximum = 0;
};

TEST_F(Progress, aLoadCountsRegionsThenFactions_aSaveItsValues_andTheWindowCloses)
{
    MainWindowRun run;
    run.StartShown();
    Follow(test::SessionOf(run.Window()));
    run.LoadSlot(0);
    EXPECT_EQ(ValuesOf("Reading Region Reputation", 62), UpTo(62));
    EXPECT_EQ(ValuesOf("Reading Faction Reputation", 366), UpTo(366));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().caption, "Reading Region Reputation");
    EXPECT_EQ(steps.back().caption, "Reading Faction Reputation");
    EXPECT_EQ(run.Window().findChild<ProgressWindow*>(), nullptr);

    run.TypeRegionValue(QStringLiteral("5"));
    steps.clear();
    run.Find<QAction>("mnuSave")->trigger();
    EXPECT_EQ(ValuesOf("Saving Reputation", 1), UpTo(1));
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(run.Window().findChild<ProgressWindow*>(), nullptr);
}

TEST_F(Progress, anOperationStillRunningAfterTheDelayShowsItsCountInTheWindow_itsEndDestroysIt)
{
    SlotSession session;
    QWidget owner;
    ProgressDisplay display(session, &owner);
    emit session.progressStarted(SlotSession::Stage::ReadingRegions, 62);
    emit session.progressStepped(1);
    EXPECT_EQ(display.Window(), nullptr); // too soon to be seen
    QTest::qWait(ProgressDisplay::kShowAfterMs + 20);
    emit session.progressStepped(2);
    ASSERT_NE(display.Window(), nullptr);
    EXPECT_EQ(display.Window()->windowTitle(), "Reading Region Reputation");
    EXPECT_EQ(display.Window()->Value(), 2);
    EXPECT_EQ(display.Window()->Maximum(), 62);
    EXPECT_TRUE(display.Window()->isVisible());
    // The next stage of the same operation takes over the window shown.
    emit session.progressStarted(SlotSession::Stage::ReadingFactions, 366);
    emit session.progressStepped(3);
    EXPECT_EQ(display.Window()->windowTitle(), "Reading Faction Reputation");
    EXPECT_EQ(display.Window()->Maximum(), 366);
    emit session.progressFinished();
    EXPECT_EQ(display.Window(), nullptr);
    EXPECT_EQ(owner.findChild<ProgressWindow*>(), nullptr);
}

TEST_F(Progress, theWindowIsASmallFixedToolWindow)
{
    ProgressWindow window;
    EXPECT_EQ(window.objectName(), "frmProgressBar");
    EXPECT_EQ(window.size(), QSize(282, 32));
    EXPECT_TRUE(window.windowFlags() & Qt::Tool);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window.isModal());
    auto* bar = window.findChild<QProgressBar*>("prgReputation");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->geometry(), QRect(8, 8, 265, 17));
}

} // namespace
} // namespace kelvar
