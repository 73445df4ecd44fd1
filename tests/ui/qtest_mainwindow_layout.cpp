// The layout pass: what a resize moves and grows, and that minimising, maximising, shrinking to
// the smallest size and any round trip of sizes put every control back where it was.
#include "MainWindowRun.h"
#include "ui/ReloadBar.h"
#include "ui/WindowLayout.h"

#include <QMenuBar>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>

namespace kelvar::test {
namespace {

// The designed rectangles, in twips.
const std::map<QString, QRectF> kDesigned = {
    { "Line2", { 0, 360, 8410, 15 } },
    { "Line1", { 0, 370, 8410, 15 } },
    { "tbsOptions", { 0, 480, 8415, 5295 } },
    { "fraOptions_0", { 120, 840, 8175, 4815 } },
    { "lvwRegions", { 120, 240, 7935, 3615 } },
    { "lblRegRep", { 240, 4440, 855, 255 } },
    { "txtRegRep", { 1200, 4410, 1215, 285 } },
    { "fraOptions_1", { -20000, 840, 8175, 4815 } },
    { "lvwFactions", { 120, 120, 7935, 2895 } },
    { "lblFacRep", { 360, 3150, 975, 255 } },
    { "txtFacRep", { 1320, 3120, 1335, 285 } },
    { "lblAllies", { 360, 3600, 975, 255 } },
    { "lstAllies", { 360, 3840, 2655, 840 } },
    { "lblEnemies", { 3480, 3600, 975, 255 } },
    { "lstEnemies", { 3480, 3840, 2665, 840 } },
    { "lblFace", { 6700, 3240, 855, 255 } },
    { "pctFace", { 6700, 3600, 1020, 1020 } },
    { "tbsSavegames", { 0, 5760, 8415, 375 } },
};

// What a resize does to each control: the share of the width and height change it takes as a
// move (left, top) and as growth (width, height).
struct Response {
    int left, top, width, height;
};

const std::map<QString, Response> kResponse = {
    { "Line2", { 0, 0, 1, 0 } },
    { "Line1", { 0, 0, 1, 0 } },
    { "tbsOptions", { 0, 0, 1, 1 } },
    { "tbsSavegames", { 0, 1, 1, 0 } },
    { "fraOptions_0", { 0, 0, 1, 1 } },
    { "fraOptions_1", { 0, 0, 1, 1 } },
    { "lvwRegions", { 0, 0, 1, 1 } },
    { "lblRegRep", { 0, 1, 0, 0 } },
    { "txtRegRep", { 0, 1, 0, 0 } },
    { "lvwFactions", { 0, 0, 1, 1 } },
    { "lblFacRep", { 0, 1, 0, 0 } },
    { "txtFacRep", { 0, 1, 0, 0 } },
    { "lblAllies", { 0, 1, 0, 0 } },
    { "lblEnemies", { 0, 1, 0, 0 } },
    { "lstAllies", { 0, 1, 0, 0 } },
    { "lstEnemies", { 0, 1, 0, 0 } },
    { "lblFace", { 0, 1, 0, 0 } },
    { "pctFace", { 0, 1, 0, 0 } },
};

QRectF Expected(const QString& name, const QRectF& r, double dW, double dH)
{
    const Response k = kResponse.at(name);
    return { r.x() + k.left * dW, r.y() + k.top * dH, r.width() + k.width * dW, r.height() + k.height * dH };
}

QRectF Expected(const QString& name, double dW, double dH) { return Expected(name, kDesigned.at(name), dW, dH); }

// Where the startup put the controls: as designed, but for the labels the font made wider and
// the boxes after them (qtest_text_fit.cpp).
using Places = std::map<QString, QRectF>;
Places StartPlaces(MainWindowRun& run)
{
    Places places = kDesigned;
    for (const char* fitted :
        { "lblRegRep", "txtRegRep", "lblFacRep", "txtFacRep", "lblAllies", "lblEnemies", "lblFace" })
        places[QString::fromLatin1(fitted)] = run.Window().Geometry().Of(run.Find(fitted));
    return places;
}

// Every control against its place at startup moved by (dW, dH) twips, in twips and on screen.
void ExpectLaidOutFor(MainWindowRun& run, const Places& start, double dW, double dH)
{
    for (const auto& [name, place] : start) {
        SCOPED_TRACE(name.toStdString());
        QWidget* control = run.Find(qPrintable(name));
        ASSERT_NE(control, nullptr);
        const QRectF twips = Expected(name, place, dW, dH);
        EXPECT_EQ(run.Window().Geometry().Of(control), twips);
        EXPECT_EQ(control->geometry(), PixelsOf(twips.x(), twips.y(), twips.width(), twips.height()));
    }
    QWidget* toolBar = run.Find("tblMenus");
    EXPECT_EQ(toolBar->geometry(), PixelsOf(0, 0, 8415 + dW, 360));
}

bool WaitForSize(QWidget& window, QSize size)
{
    return QTest::qWaitFor([&] { return window.size() == size; }, 2000);
}

class Layout : public MainWindowTest {};

TEST_F(Layout, widerBy600AndHigherBy300_growsTheListsFramesAndTabsAndLowersWhatIsBelow)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    const Places start = StartPlaces(run);
    const QSize designed = window.size();
    window.resize(designed + QSize(40, 20)); // 600 x 300 twips
    ASSERT_TRUE(WaitForSize(window, designed + QSize(40, 20)));
    ExpectLaidOutFor(run, start, 600, 300);
    EXPECT_EQ(window.Layout().LastWidth(), static_cast<std::int32_t>(PixelsToTwips(designed.width() + 40)));
    EXPECT_EQ(window.Layout().LastHeight(), static_cast<std::int32_t>(PixelsToTwips(designed.height() + 20)));
}

TEST_F(Layout, roundTripOfSizes_returnsEveryControlToItsDesign)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    const Places start = StartPlaces(run);
    const QSize designed = window.size();
    for (const QSize step : { QSize(37, 11), QSize(-29, 53), QSize(3, -7), QSize(211, 97) }) {
        window.resize(window.size() + step);
        ASSERT_TRUE(WaitForSize(window, window.size()));
    }
    window.resize(designed);
    ASSERT_TRUE(WaitForSize(window, designed));
    ExpectLaidOutFor(run, start, 0, 0);
}

TEST_F(Layout, minimiseAndRestore_leaveEveryControlWhereItWas)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    const Places start = StartPlaces(run);
    window.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }, 2000));
    ExpectLaidOutFor(run, start, 0, 0);
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isMinimized(); }, 2000));
    QTest::qWait(20);
    ExpectLaidOutFor(run, start, 0, 0);
}

TEST_F(Layout, maximiseAndRestore_returnEveryControlToItsSize)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    const Places start = StartPlaces(run);
    const QSize designed = window.size();
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized() && window.size() != designed; }, 2000));
    const QSize grown = window.size() - designed;
    ASSERT_GT(grown.width(), 0);
    ASSERT_GT(grown.height(), 0);
    ExpectLaidOutFor(run, start, PixelsToTwips(grown.width()), PixelsToTwips(grown.height()));

    window.showNormal();
    ASSERT_TRUE(WaitForSize(window, designed));
    ExpectLaidOutFor(run, start, 0, 0);
}

// The smallest window still leaves every control a size, the faction list (the first to run
// out) included.
TEST_F(Layout, smallestWindow_leavesNoControlWithoutItsSize)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    const Places start = StartPlaces(run);
    const QSize designed = window.size();
    window.resize(50, 50);
    QTest::qWait(20);
    const QSize shrunk = window.size();
    ASSERT_LT(shrunk.width(), designed.width());
    ASSERT_LT(shrunk.height(), designed.height());
    EXPECT_GE(shrunk.width(), 50);
    for (const auto& [name, designedRect] : kDesigned) {
        SCOPED_TRACE(name.toStdString());
        const QRectF twips = window.Geometry().Of(run.Find(qPrintable(name)));
        EXPECT_GT(twips.width(), 0);
        EXPECT_GT(twips.height(), 0);
    }
    const QRectF list = window.Geometry().Of(run.Find("lvwFactions"));
    EXPECT_GE(list.height(), 2895 - 1635); // the client is at least 4500 twips high
    ExpectLaidOutFor(run, start, PixelsToTwips(shrunk.width() - designed.width()),
        PixelsToTwips(shrunk.height() - designed.height()));

    window.resize(designed);
    ASSERT_TRUE(WaitForSize(window, designed));
    ExpectLaidOutFor(run, start, 0, 0);
}

// The reload bar's room is kept through resizes: the lists grow with the window below it, and
// once it goes a resize back leaves every control as designed.
TEST_F(Layout, reloadBarShownAcrossResizes_leavesEveryControlAsDesignedOnceGone)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    const Places start = StartPlaces(run);
    const QSize designed = window.size();
    auto* bar = qobject_cast<ReloadBar*>(run.Find("fraGameSaved"));
    ASSERT_NE(bar, nullptr);
    bar->Tell(QStringLiteral("The game saved SAVE0 at 15:02."));
    const double room = PixelsToTwips(bar->height());
    ASSERT_GT(room, 0);

    window.resize(designed + QSize(40, 20));
    ASSERT_TRUE(WaitForSize(window, designed + QSize(40, 20)));
    for (const char* name : { "lvwRegions", "lvwFactions" }) {
        SCOPED_TRACE(name);
        const QRectF grown = Expected(QString::fromLatin1(name), 600, 300);
        EXPECT_EQ(window.Geometry().Of(run.Find(name)), grown.adjusted(0, room, 0, 0));
    }

    bar->DismissButton()->click();
    window.resize(designed);
    ASSERT_TRUE(WaitForSize(window, designed));
    ExpectLaidOutFor(run, start, 0, 0);
}

// The pass on bare widgets, for what a window on this platform does not show.
struct BareControls {
    QWidget parent;
    QWidget line1 { &parent }, line2 { &parent }, pageTabs { &parent }, slotTabs { &parent };
    QWidget regionFrame { &parent }, factionFrame { &parent }, regionList { &parent }, regionLabel { &parent };
    QWidget regionBox { &parent }, factionList { &parent }, facRep { &parent };
    TwipsGeometry geometry;
    WindowLayout layout { geometry,
        { &line1, &line2, &pageTabs, &slotTabs, &regionFrame, &factionFrame, &regionList, &regionLabel, &regionBox,
            &factionList, { &facRep } } };

    BareControls()
    {
        const std::pair<QWidget*, const char*> designed[] = { { &line1, "Line1" }, { &line2, "Line2" },
            { &pageTabs, "tbsOptions" }, { &slotTabs, "tbsSavegames" }, { &regionFrame, "fraOptions_0" },
            { &factionFrame, "fraOptions_1" }, { &regionList, "lvwRegions" }, { &regionLabel, "lblRegRep" },
            { &regionBox, "txtRegRep" }, { &factionList, "lvwFactions" }, { &facRep, "lblFacRep" } };
        for (const auto& [widget, name] : designed) {
            widget->setObjectName(QString::fromLatin1(name));
            const QRectF r = kDesigned.at(name);
            geometry.Place(widget, r.x(), r.y(), r.width(), r.height());
        }
    }

    void ExpectLaidOutFor(double dW, double dH)
    {
        for (QWidget* w : parent.findChildren<QWidget*>())
            EXPECT_EQ(geometry.Of(w), Expected(w->objectName(), dW, dH)) << w->objectName().toStdString();
    }
};

// Without a client area (a minimised window, where the platform reports it so) the pass does
// nothing, and the remembered size waits for the next real one.
TEST(WindowLayoutPass, noClientArea_changesNothingAndKeepsTheRememberedSize)
{
    BareControls bare;
    bare.layout.Remember({ 8535, 6975 });
    for (const QSize client : { QSize(0, 300), QSize(500, 0), QSize(-1, -1) }) {
        bare.layout.Pass({ 3000, 1000 }, client);
        EXPECT_EQ(bare.layout.LastWidth(), 8535);
        EXPECT_EQ(bare.layout.LastHeight(), 6975);
        bare.ExpectLaidOutFor(0, 0);
    }
    bare.layout.Pass({ 8535 + 600, 6975 + 300 }, { 600, 430 });
    bare.ExpectLaidOutFor(600, 300);
}

// Sizes past what 16 bits of twips hold are remembered whole, and their differences applied.
TEST(WindowLayoutPass, largeWindow_isRememberedWithoutOverflow)
{
    BareControls bare;
    bare.layout.Remember({ 8535, 6975 });
    bare.layout.Pass({ 3840 * 15, 2160 * 15 }, { 3840, 2100 });
    EXPECT_EQ(bare.layout.LastWidth(), 57600);
    EXPECT_EQ(bare.layout.LastHeight(), 32400);
    bare.ExpectLaidOutFor(57600 - 8535, 32400 - 6975);
}

} // namespace
} // namespace kelvar::test
