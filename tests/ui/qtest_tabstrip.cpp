// The tab strip's Click: raised once for every choice of a tab, by the user or in code, also of
// the tab already chosen (that is how the first slot gets loaded); captions shown literally.
#include "ui/TabStrip.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kelvar {
namespace {

class TabStripTest : public testing::Test {
protected:
    TabStripTest()
        : tabs({ "One", "Two", "Three" }, false, &parent, { "k1", "k2", "k3" }), clicks(&tabs, &TabStrip::Clicked)
    {
        tabs.setGeometry(0, 0, 400, 25);
        parent.resize(400, 25);
        parent.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }

    QList<int> Clicks()
    {
        QList<int> positions;
        for (const QList<QVariant>& call : clicks)
            positions << call.at(0).toInt();
        clicks.clear();
        return positions;
    }

    void ClickTab(int position)
    {
        QTabBar* bar = tabs.Bar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(position).center());
    }

    QWidget parent;
    TabStrip tabs;
    QSignalSpy clicks;
};

TEST_F(TabStripTest, startsOnTheFirstTabWithoutAClick)
{
    EXPECT_EQ(tabs.SelectedTab(), 0);
    EXPECT_TRUE(Clicks().isEmpty());
}

TEST_F(TabStripTest, userClick_raisesClickOnce_alsoOnTheChosenTab)
{
    ClickTab(1);
    EXPECT_EQ(Clicks(), QList<int>({ 1 }));
    EXPECT_EQ(tabs.SelectedTab(), 1);
    ClickTab(1);
    EXPECT_EQ(Clicks(), QList<int>({ 1 }));
    ClickTab(0);
    EXPECT_EQ(Clicks(), QList<int>({ 0 }));
}

TEST_F(TabStripTest, selectionInCode_raisesClickAsAUserClickDoes)
{
    tabs.SelectTab(2);
    EXPECT_EQ(Clicks(), QList<int>({ 2 }));
    tabs.SelectTab(2);
    EXPECT_EQ(Clicks(), QList<int>({ 2 }));
    tabs.SelectTab(-1);
    tabs.SelectTab(3);
    EXPECT_TRUE(Clicks().isEmpty());
    EXPECT_EQ(tabs.SelectedTab(), 2);
}

TEST_F(TabStripTest, disabled_takesNoClick)
{
    tabs.setEnabled(false);
    ClickTab(1);
    EXPECT_TRUE(Clicks().isEmpty());
    EXPECT_EQ(tabs.SelectedTab(), 0);
}

TEST_F(TabStripTest, captionsAreLiteral_ampersandIsNoAccessKey)
{
    tabs.SetCaption(1, "Tom & Jerry &Co");
    EXPECT_EQ(tabs.Caption(1), "Tom & Jerry &Co");
    EXPECT_EQ(tabs.Bar()->tabText(1), "Tom && Jerry &&Co");
    tabs.SetCaption(6, "ignored");
    EXPECT_EQ(tabs.TabCount(), 3);
    EXPECT_EQ(tabs.Key(2), "k3");
    EXPECT_EQ(tabs.Key(3), "");
}

} // namespace
} // namespace kelvar

namespace kelvar {
namespace {

// The panel is painted in bands; it must look exactly as the style paints it in one go.
TEST(TabStripPanel, looksAsTheStylePaintsIt)
{
    QWidget parent;
    TabStrip strip({ "Regions", "Factions" }, true, &parent);
    strip.setGeometry(0, 0, 420, 330);
    parent.resize(420, 330);
    const QImage painted = strip.grab().toImage();

    QImage expected(strip.size(), painted.format());
    expected.fill(strip.palette().color(QPalette::Window));
    QPainter painter(&expected);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(&strip);
    const int top = strip.Bar()->sizeHint().height() - 1;
    frame.rect = QRect(0, top, strip.width(), strip.height() - top);
    frame.tabBarSize = strip.Bar()->sizeHint();
    frame.shape = QTabBar::RoundedNorth;
    strip.style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, &strip);
    painter.end();

    const QRect below(0, strip.Bar()->height(), strip.width(), strip.height() - strip.Bar()->height());
    EXPECT_EQ(painted.copy(below), expected.copy(below));
}

// Counts the paint events a widget receives.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

// A load disables the strip and enables it again without returning to the event loop: the
// tabs and the panel look as they did and are not painted again. A strip left disabled is
// painted again, and so is one enabled after that.
TEST(TabStripPanel, isPaintedAgainOnlyWhenItsEnabledStateLasts)
{
    QWidget window;
    window.resize(420, 360);
    TabStrip strip({ "Regions", "Factions" }, true, &window);
    strip.setGeometry(0, 0, 420, 330);
    QLineEdit list(&window); // where the focus is, as it is on a list after a load
    list.setGeometry(0, 330, 420, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    list.setFocus();
    QTest::qWait(50);
    const PaintCount paints(strip);

    strip.setEnabled(false);
    strip.setEnabled(true);
    QTest::qWait(20);
    EXPECT_EQ(paints.Count, 0);

    strip.setEnabled(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.Count > 0; }, 2000));
    const int disabled = paints.Count;
    strip.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.Count > disabled; }, 2000));
}

} // namespace
} // namespace kelvar

namespace kelvar {
namespace {

// The slot strip at the designed width (8415 twips): long captions are shortened before the
// strip scrolls, a shortened tab shows its whole caption as its tool tip, and a strip of more
// tabs than even their shortened captions fit scrolls.
struct WidthCase {
    const char* name;
    int tabs;
    const char* caption; // each tab's, with its number after it
    bool shortened;
    bool scrolls;
};

class TabStripWidths : public testing::TestWithParam<WidthCase> {};

TEST_P(TabStripWidths, captionsAreShortenedBeforeTheStripScrolls)
{
    const WidthCase c = GetParam();
    QStringList captions;
    for (int i = 0; i < c.tabs; ++i)
        captions << QString::fromLatin1(c.caption) + QString::number(i);
    QWidget parent;
    TabStrip strip(captions, false, &parent);
    strip.setGeometry(0, 0, 561, 25);
    parent.resize(561, 25);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QTabBar* bar = strip.Bar();
    // The same tabs with room for every whole caption.
    QWidget wideParent;
    TabStrip wide(captions, false, &wideParent);
    wide.setGeometry(0, 0, 4000, 25);
    wideParent.resize(4000, 25);
    wideParent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wideParent));

    bool anyScrollButton = false;
    for (const QToolButton* button : bar->findChildren<QToolButton*>())
        anyScrollButton = anyScrollButton || button->isVisible();
    EXPECT_EQ(anyScrollButton, c.scrolls);
    for (int i = 0; i < c.tabs && !c.scrolls; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(bar->tabRect(i).left(), 0);
        EXPECT_LE(bar->tabRect(i).right(), bar->width() - 1);
        const bool shortened = bar->tabRect(i).width() < wide.Bar()->tabRect(i).width();
        EXPECT_EQ(shortened, c.shortened);
        EXPECT_EQ(bar->tabToolTip(i), shortened ? captions.at(i) : QString());
    }
    // A caption set later is the tool tip of its shortened tab at once.
    strip.SetCaption(0, QStringLiteral("A caption set later, and long enough to be shortened"));
    if (!c.scrolls) {
        EXPECT_EQ(bar->tabToolTip(0), QStringLiteral("A caption set later, and long enough to be shortened"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TabStripWidths,
    testing::Values(WidthCase { "sixShortCaptions", 6, "Save", false, false },
        WidthCase { "sixLongNames", 6, "Before the Direnni tower, slot ", true, false },
        WidthCase { "fortyModernSaves", 40, "Quick save ", true, true }),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvar
