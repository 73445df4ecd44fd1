// The main window as designed: every control where the form put it, of its kind, with its
// caption and settings; the tool bar's keyed buttons and the menus with their start states.
#include "MainWindowRun.h"
#include "ui/ListView.h"
#include "ui/MainMenus.h"
#include "ui/TabStrip.h"
#include "ui/ToolIcons.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

// A label may be wider than designed, to hold its caption in the font the desktop gives, and
// the control after it may stand further right (qtest_text_fit.cpp tells how far).
enum class Fit { Designed, Caption, AfterCaption };

// One row of the table below. Left and top count from the container's corner, not the window's.
// Fifteen twips make a pixel: the client area's 8415 x 6135 twips are 561 x 409 pixels.
struct Placement {
    const char* name;
    const char* container;
    double left, top, width, height; // twips
    // A row that leaves this out must match its rectangle exactly; leeway has to be asked for.
    Fit fit = Fit::Designed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Placement. Without it a failing case would print the struct's raw bytes instead of the control's
// name.
void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

// Lines are drawn one pixel high from their start point, so they are given that height here.
const Placement kDesign[] = {
    { "tblMenus", "clientArea", 0, 0, 8415, 360 },
    { "Line2", "clientArea", 0, 360, 8410, 15 },
    { "Line1", "clientArea", 0, 370, 8410, 15 },
    { "tbsOptions", "clientArea", 0, 480, 8415, 5295 },
    { "fraOptions_0", "clientArea", 120, 840, 8175, 4815 },
    { "lvwRegions", "fraOptions_0", 120, 240, 7935, 3615 },
    { "lblRegRep", "fraOptions_0", 240, 4440, 855, 255, Fit::Caption },
    { "txtRegRep", "fraOptions_0", 1200, 4410, 1215, 285, Fit::AfterCaption },
    { "fraOptions_1", "clientArea", -20000, 840, 8175, 4815 },
    { "lvwFactions", "fraOptions_1", 120, 120, 7935, 2895 },
    { "lblFacRep", "fraOptions_1", 360, 3150, 975, 255, Fit::Caption },
    { "txtFacRep", "fraOptions_1", 1320, 3120, 1335, 285, Fit::AfterCaption },
    { "lblAllies", "fraOptions_1", 360, 3600, 975, 255, Fit::Caption },
    { "lstAllies", "fraOptions_1", 360, 3840, 2655, 840 },
    { "lblEnemies", "fraOptions_1", 3480, 3600, 975, 255, Fit::Caption },
    { "lstEnemies", "fraOptions_1", 3480, 3840, 2665, 840 },
    { "lblFace", "fraOptions_1", 6700, 3240, 855, 255, Fit::Caption },
    { "pctFace", "fraOptions_1", 6700, 3600, 1020, 1020 },
    { "tbsSavegames", "clientArea", 0, 5760, 8415, 375 },
};

// MainWindowTest is already a fixture, so only the parameter interface is added to it;
// testing::TestWithParam would bring in a second testing::Test base.
class DesignedGeometry : public MainWindowTest, public testing::WithParamInterface<Placement> {};

// Runs once per row of kDesign, each with a window of its own, so one misplaced control fails one
// test and leaves the others to report for themselves.
TEST_P(DesignedGeometry, controlStandsWhereTheFormPutIt)
{
    MainWindowRun run;
    run.StartShown();
    const Placement& p = GetParam();
    QWidget* control = run.Find(p.name);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->parentWidget(), nullptr);
    // geometry() is relative to the parent, so the rectangle below means nothing unless the parent
    // is the designed container.
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(p.container));
    // For example, tbsSavegames at top 5760 and 375 high comes to y 384 and height 25, which ends
    // at 409, the bottom of the client area.
    const QRect designed = PixelsOf(p.left, p.top, p.width, p.height);
    const QRect now = control->geometry();
    switch (p.fit) {
    case Fit::Designed:
        EXPECT_EQ(now, designed);
        break;
    // The label may grow to the right only: its top left corner and its height stay as designed.
    case Fit::Caption:
        EXPECT_EQ(now.topLeft(), designed.topLeft());
        EXPECT_EQ(now.height(), designed.height());
        EXPECT_GE(now.width(), designed.width());
        break;
    // The box may be pushed right but keeps its row and size. lblRegRep is designed to end at 240
    // + 855 = 1095 twips and txtRegRep to start at 1200, so a caption more than 105 twips (7
    // pixels) wider would run into a box that stayed put.
    case Fit::AfterCaption:
        EXPECT_EQ(now.y(), designed.y());
        EXPECT_EQ(now.size(), designed.size());
        EXPECT_GE(now.x(), designed.x());
        break;
    }
}

// The control's name becomes part of the test's name. GoogleTest wants these unique and made of
// letters, digits and underscores, so a control can have one row in kDesign and no more.
INSTANTIATE_TEST_SUITE_P(Controls, DesignedGeometry, testing::ValuesIn(kDesign),
    [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, clientArea_isTheDesignedSizeBelowTheMenuBar)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    QWidget* client = run.Find("clientArea");
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->size(), QSize(561, 409)); // 8415 x 6135 twips
    // QRect::bottom() is y + height - 1, the last row inside the rectangle, so the next widget
    // starts one further down. A menu bar 22 pixels high at y 0 has bottom 21 and puts the client
    // area at 22.
    EXPECT_EQ(client->y(), window.menuBar()->geometry().bottom() + 1);
    // The status bar sits under the designed client area, below the slot tabs.
    EXPECT_EQ(window.size(), QSize(561, 409 + window.menuBar()->height() + StatusOf(window)->height()));
    EXPECT_EQ(StatusOf(window)->y(), client->geometry().bottom() + 1);
}

TEST_F(MainWindowTest, window_hasItsCaptionAndSizableFrame)
{
    MainWindowRun run;
    // The window has to be shown before the title is read: windowHandle() is null until the native
    // window exists.
    MainWindow& window = run.StartShown();
    EXPECT_EQ(window.objectName(), "frmKelvar");
    // The start shows the chosen slot, whose name and game folder go before the program's.
    EXPECT_EQ(window.windowHandle()->title(),
        SlotTabsOf(window).Caption(SlotTabsOf(window).SelectedTab())
            + QStringLiteral(" (%1) - Kelvar").arg(QString::fromStdString(run.GameFolder().string())));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes would fix the window's size, whatever its frame offers.
    EXPECT_NE(window.minimumSize(), window.maximumSize());
}

TEST_F(MainWindowTest, controls_haveTheirKindsCaptionsAndSettings)
{
    // Started with the first slot marked as not loadable. The read-only state of the two boxes
    // below is expected for this start, so keep the option if those checks move elsewhere.
    MainWindowRun run({ .firstSlotLoadable = false });
    run.StartShown();

    for (const char* frameName : { "fraOptions_0", "fraOptions_1" }) {
        auto* frame = run.Find<QFrame>(frameName);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->frameShape(), QFrame::NoFrame) << frameName;
    }
    // The type argument is the check of the control's kind; the name alone would not tell a
    // ListView from some other widget.
    EXPECT_NE(run.Find<ListView>("lvwRegions"), nullptr);
    EXPECT_NE(run.Find<ListView>("lvwFactions"), nullptr);
    EXPECT_NE(run.Find<QListWidget>("lstAllies"), nullptr);
    EXPECT_NE(run.Find<QListWidget>("lstEnemies"), nullptr);
    EXPECT_NE(run.Find<QLabel>("pctFace"), nullptr);

    // Captions are compared exactly, so the two leading spaces of "  Face:" count.
    const std::pair<const char*, const char*> labels[] = { { "lblRegRep", "Reputation:" },
        { "lblFacRep", "Reputation:" }, { "lblAllies", "Allies:" }, { "lblEnemies", "Enemies:" },
        { "lblFace", "  Face:" } };
    for (const auto& [name, caption] : labels) {
        auto* label = run.Find<QLabel>(name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(caption)) << name;
    }
    // Tests the horizontal centring bit alone; the vertical alignment is left open.
    EXPECT_TRUE(run.Find<QLabel>("lblFace")->alignment() & Qt::AlignHCenter);

    for (const char* boxName : { "txtRegRep", "txtFacRep" }) {
        auto* box = run.Find<QLineEdit>(boxName);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->alignment() & Qt::AlignHCenter) << boxName;
        EXPECT_TRUE(box->isReadOnly()) << boxName;
    }

    auto* pages = run.Find<TabStrip>("tbsOptions");
    ASSERT_NE(pages, nullptr);
    // Asserted, not just expected, so that the lookups by index below do not run on a strip with
    // fewer tabs.
    ASSERT_EQ(pages->TabCount(), 3);
    EXPECT_EQ(pages->Caption(0), "Regions");
    EXPECT_EQ(pages->Caption(1), "Factions");
    EXPECT_EQ(pages->Caption(2), "Guilds");
    EXPECT_EQ(pages->Key(0), "Group1");
    EXPECT_EQ(pages->Key(1), "Group2");
    EXPECT_EQ(pages->Key(2), "Group3");
    EXPECT_EQ(pages->SelectedTab(), 0);

    auto* slotTabs = run.Find<TabStrip>("tbsSavegames");
    ASSERT_NE(slotTabs, nullptr);
    EXPECT_EQ(slotTabs->TabCount(), 6);
}

TEST_F(MainWindowTest, startState_regionsPageInFrontFactionPageOutOfReach)
{
    MainWindowRun run;
    run.StartShown();
    QWidget* regions = run.Find("fraOptions_0");
    QWidget* factions = run.Find("fraOptions_1");
    // isVisible() is true only when the ancestors are shown as well, so this needs the shown
    // window.
    EXPECT_TRUE(regions->isVisible());
    EXPECT_TRUE(regions->isEnabled());
    EXPECT_FALSE(factions->isVisible());
    EXPECT_FALSE(factions->isEnabled());
    // The pages lie over the page tab strip's panel.
    QWidget* client = run.Find("clientArea");
    // Qt keeps sibling widgets in children() in stacking order, the lowest first. The cast drops
    // children that are not widgets, such as layouts.
    const QWidgetList order = [&] {
        QWidgetList children;
        for (QObject* child : client->children())
            if (auto* w = qobject_cast<QWidget*>(child))
                children << w;
        return children;
    }();
    // A higher index means nearer the front. Behind the strip, the page would be covered by the
    // strip's panel although isVisible() still said true.
    EXPECT_GT(order.indexOf(regions), order.indexOf(run.Find("tbsOptions")));
}

// A null key marks a separator, whose icon and tooltip are then not looked at. Icon numbers start
// at 1, as the "imgSave" check below shows, so 0 stands for no icon.
struct ToolButtonCase {
    int position; // separators counted
    const char* key;
    int icon;
    const char* tooltip;
};

TEST_F(MainWindowTest, toolBar_hasFourKeyedButtonsAndTwoSeparators)
{
    MainWindowRun run;
    run.StartShown();
    auto* bar = run.Find<QToolBar>("tblMenus");
    ASSERT_NE(bar, nullptr);
    const ToolButtonCase expected[] = {
        { 0, "Save", 1, "Save changes in file \"Savevars.dat\"" },
        { 1, nullptr, 0, nullptr },
        { 2, "DaggerPath", 2, "Choose Daggerfall Directory" },
        { 3, nullptr, 0, nullptr },
        { 4, "FrenchRead", 3, "Read the French readme" },
        { 5, "EnglishRead", 4, "Read the English readme" },
    };
    // The designed buttons, then the find field at the far end.
    const QList<QAction*> actions = bar->actions();
    // Six designed entries at positions 0 to 5, then two more, the last of them the find field.
    // The size is asserted because the lines below index into the list.
    ASSERT_EQ(actions.size(), 8);
    EXPECT_EQ(bar->widgetForAction(actions.at(7)), run.Find("txtFind"));
    EXPECT_EQ(bar->iconSize(), QSize(16, 16));
    EXPECT_EQ(ToolIcons().Count(), 4);
    EXPECT_EQ(ToolIcons().IndexOfKey("imgSave"), 1);
    for (const ToolButtonCase& c : expected) {
        QAction* action = actions.at(c.position);
        SCOPED_TRACE(c.position);
        if (!c.key) {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        EXPECT_FALSE(action->isSeparator());
        EXPECT_EQ(MainMenus::KeyOf(action), QString::fromLatin1(c.key));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(c.tooltip));
        // QIcon has no equality operator, so both icons are rendered at 16 pixels and the images
        // compared.
        EXPECT_EQ(action->icon().pixmap(16).toImage(), ToolIcons().Icon(c.icon).pixmap(16).toImage());
        EXPECT_EQ(action->isEnabled(), c.position != 0) << "Save starts disabled, the others enabled";
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // An icon-only button shows no text, so a screen reader depends on this name.
        EXPECT_EQ(button->accessibleName(), QString::fromUtf8(c.tooltip));
    }
}

// A null caption marks a separator. Rows of one menu must stand in the order the menu shows them,
// because the test builds the expected order from them.
struct MenuItemCase {
    const char* menu;
    const char* menuCaption;
    const char* item;
    const char* caption;
    bool enabled;
    const char* shortcut; // as the menu shows it, "" for none
};

TEST_F(MainWindowTest, menus_haveTheirAccessKeysOrderAndStartStates)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    const MenuItemCase expected[] = {
        { "mnuFile", "&File", "mnuSave", "&Save", false, "Ctrl+S" },
        { "mnuFile", "&File", "mnuRestoreBackup", "&Restore Backup...", true, "" },
        { "mnuFile", "&File", "mnuHistory", "&History...", true, "" },           // the start's slot is loaded
        { "mnuFile", "&File", "mnuRecentFolders", "Recent &Folders", true, "" }, // the start's folder
        { "mnuFile", "&File", "mnuQuit", "&Quit", true, "Ctrl+Q" },
        { "mnuEdition", "&Edition", "mnuUndo", "&Undo", false, "Ctrl+Z" },
        { "mnuEdition", "&Edition", "mnuRedo", "&Redo", false, "Ctrl+Shift+Z" },
        { "mnuEdition", "&Edition", "", nullptr, false, "" },
        { "mnuEdition", "&Edition", "mnuSelectAll", "Select &All", true, "Ctrl+A" },
        { "mnuEdition", "&Edition", "mnuRevertToFile", "Revert &to File", false, "" },
        { "mnuEdition", "&Edition", "mnuPendingChanges", "&Pending Changes...", false, "" },
        { "mnuEdition", "&Edition", "mnuClearCriminalRecord", "C&lear Criminal Record...", true,
            "" }, // the start loads a slot
        { "mnuEdition", "&Edition", "", nullptr, false, "" },
        { "mnuEdition", "&Edition", "mnuCompareWith", "Compare &With...", true, "" },
        { "mnuEdition", "&Edition", "mnuStopComparing", "St&op Comparing", false, "" },
        { "mnuEdition", "&Edition", "mnuOnlyDiffering", "Only Rows That &Differ", false, "" },
        { "mnuEdition", "&Edition", "mnuTakeChosen", "Ta&ke Their Values", false, "" },
        { "mnuEdition", "&Edition", "mnuTakeAll", "Take &Every Differing Value", false, "" },
        { "mnuEdition", "&Edition", "", nullptr, false, "" },
        { "mnuEdition", "&Edition", "mnuFind", "&Find", true, "Ctrl+F" },
        { "mnuEdition", "&Edition", "", nullptr, false, "" },
        { "mnuEdition", "&Edition", "mnuConfiguration", "&Configuration", true, "Ctrl+O" },
        { "mnuEdition", "&Edition", "mnuMusic", "&Music", true, "" },
        { "mnuHelp", "&Help", "mnuHelpTopics", "Help &Topics", false, "" },
        { "mnuHelp", "&Help", "mnuEnglish", "&Readme", true, "F1" },
        { "mnuHelp", "&Help", "mnuFrançais", "&Lisezmoi", true, "" },
        { "mnuHelp", "&Help", "mnuAbout", "&About", true, "" },
    };
    QStringList menuOrder;
    for (QAction* top : window.menuBar()->actions())
        menuOrder << top->text();
    // Compares the whole list, so an added, missing or moved menu fails here, which the lookups by
    // name below would not notice.
    EXPECT_EQ(menuOrder, QStringList({ "&File", "&Edition", "&Help" }));

    // Expected item names by the menu's object name, gathered while the single items are checked
    // and compared as whole lists at the end.
    QMap<QString, QStringList> itemOrder;
    for (const MenuItemCase& c : expected) {
        SCOPED_TRACE(c.item);
        auto* menu = run.Find<QMenu>(c.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromLatin1(c.menuCaption));
        if (!c.caption) { // a separator
            // Separators are held as empty names, which is what objectName() gives for an action
            // nobody named. This keeps their places in the comparison: mnuEdition begins mnuUndo,
            // mnuRedo, empty, mnuSelectAll.
            itemOrder[c.menu] << QString();
            continue;
        }
        // The name is read as UTF-8 because of "mnuFrançais"; fromLatin1 would turn the two bytes
        // of its ç into two characters and find nothing.
        auto* item = window.findChild<QAction*>(QString::fromUtf8(c.item));
        ASSERT_NE(item, nullptr);
        // findChild searches the whole window, so finding the item does not yet show that it is in
        // this menu.
        EXPECT_TRUE(menu->actions().contains(item));
        EXPECT_EQ(item->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(item->isEnabled(), c.enabled);
        // PortableText gives the same spelling on each platform and in each language, and an empty
        // string for an action without a shortcut.
        EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(c.shortcut));
        itemOrder[c.menu] << QString::fromUtf8(c.item);
    }
    for (auto it = itemOrder.cbegin(); it != itemOrder.cend(); ++it) {
        QStringList names;
        for (QAction* a : run.Find<QMenu>(qPrintable(it.key()))->actions())
            names << a->objectName();
        // Catches what the loop above cannot: an item or separator too many, or the right ones in
        // the wrong order.
        EXPECT_EQ(names, it.value());
    }
}

} // namespace
} // namespace kelvar::test
