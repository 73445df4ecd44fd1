// What the window shows after a load, a failed load and a page switch is what it would paint
// afresh: the screen's own copy of the window (the backing store, as the offscreen screen hands
// it out) equals a full rendering of it, so no control kept a picture of what it showed before.
#include "PagesFixture.h"

#include <QImage>
#include <QScreen>

#include <functional>

namespace kelvar::test {
namespace {

class Repaint : public LoadedWindow {
protected:
    QImage OnScreen() { return Window().screen()->grabWindow(Window().winId()).toImage(); }
    QImage Afresh() { return Window().grab().toImage(); }
};

TEST_F(Repaint, theScreenShowsWhatTheWindowPaintsAfresh)
{
    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        { "another slot", [&] { SlotTabsOf(Window()).SelectTab(1); } },
        { "the faction page", [&] { ShowPage(Page::Factions); } },
        { "another slot behind the faction page", [&] { SlotTabsOf(Window()).SelectTab(2); } },
        { "a slot that fails to load",
            [&] {
                std::filesystem::resize_file(Savevars(3), 100);
                SlotTabsOf(Window()).SelectTab(3);
            } },
        { "a slot again", [&] { SlotTabsOf(Window()).SelectTab(0); } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.step();
        QTest::qWait(50);
        const QImage shown = OnScreen();
        const QImage painted = Afresh().convertToFormat(shown.format());
        ASSERT_EQ(shown.size(), painted.size());
        EXPECT_TRUE(shown == painted);
    }
}

} // namespace
} // namespace kelvar::test
