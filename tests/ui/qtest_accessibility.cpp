// What assistive technology finds in the main window: every control the Tab key reaches, on
// either page, is in the window's accessible tree with a name, and so is every tool-bar button.
#include "PagesFixture.h"
#include "ui/FindField.h"
#include "ui/ReadmeWindow.h"
#include "ui/ReloadBar.h"

#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace kelvar;
using namespace kelvar::test;

// The widgets of the accessible tree below an interface.
void Walk(QAccessibleInterface* node, QSet<QObject*>& found, int depth = 0)
{
    // A child may be null, and the depth limit ends the recursion however the tree is linked.
    if (!node || depth > 32)
        return;
    // A node need not stand for a QObject; such a node adds nothing itself, but its children are
    // still visited.
    if (QObject* object = node->object())
        found.insert(object);
    for (int i = 0; i < node->childCount(); ++i)
        Walk(node->child(i), found, depth + 1);
}

// A widget without an accessible interface gives an empty name, so it fails the same check as one
// that has no name.
QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name) : QString();
}

class Accessibility : public LoadedWindow {
protected:
    // The base class goes first because Window() is used right after it. The window must be
    // active, since QApplication reports no focus widget otherwise and the Tab round would end at
    // once.
    void SetUp() override
    {
        LoadedWindow::SetUp();
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }

    // Every widget the focus visits, pressing Tab from the page's list round to it again.
    QList<QWidget*> TabRound(ListView& start)
    {
        start.setFocus(Qt::TabFocusReason);
        QList<QWidget*> visited;
        // The round ends at the first widget seen before, or when nothing has the focus: A, B, C,
        // A gives three widgets. The limit of 64 stops a chain that does not come round.
        for (int i = 0; i < 64; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || visited.contains(focus))
                break;
            visited << focus;
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        return visited;
    }
};

TEST_F(Accessibility, everyControlTabReaches_isInTheTreeWithAName)
{
    for (const Page page : { Page::Regions, Page::Factions }) {
        SCOPED_TRACE(PageName(page));
        ShowPage(page);
        // The tree is collected after the page is shown and anew for each page, so a widget found
        // on one page cannot vouch for the other.
        QSet<QObject*> tree;
        Walk(QAccessible::queryAccessibleInterface(&Window()), tree);

        const QList<QWidget*> reached = TabRound(List(page));
        // The lower bounds keep the loop below from passing on a round that broke off early.
        EXPECT_GE(reached.size(), page == Page::Regions ? 5 : 7);
        for (QWidget* widget : reached) {
            SCOPED_TRACE(widget->objectName().toStdString() + " " + widget->metaObject()->className());
            EXPECT_TRUE(tree.contains(widget));
            EXPECT_FALSE(AccessibleName(widget).trimmed().isEmpty());
        }
        // The controls the pages are about are among them.
        EXPECT_TRUE(reached.contains(static_cast<QWidget*>(&List(page))));
        EXPECT_TRUE(reached.contains(static_cast<QWidget*>(&Box(page))));
        EXPECT_TRUE(reached.contains(static_cast<QWidget*>(&FindFieldOf(Window()))));
    }
}

TEST_F(Accessibility, boxesAreNamedByTheirLabels_andListsByWhatTheyShow)
{
    // The box takes its label's text as it stands, colon included, while the lists have names
    // without one.
    EXPECT_EQ(AccessibleName(&RegionBox()), QStringLiteral("Reputation:"));
    EXPECT_EQ(AccessibleName(&FactionBox()), QStringLiteral("Reputation:"));
    EXPECT_EQ(AccessibleName(&Allies()), QStringLiteral("Allies"));
    EXPECT_EQ(AccessibleName(&Enemies()), QStringLiteral("Enemies"));
    EXPECT_EQ(AccessibleName(&Regions()), QStringLiteral("Regions"));
    EXPECT_EQ(AccessibleName(&Factions()), QStringLiteral("Factions"));
}

TEST_F(Accessibility, everyToolBarButton_isNamedByItsTooltip)
{
    QSet<QObject*> tree;
    Walk(QAccessible::queryAccessibleInterface(&Window()), tree);
    auto& bar = Find<QToolBar>("tblMenus");
    int buttons = 0;
    for (QAction* action : bar.actions()) {
        // An action need not be shown as a QToolButton (a separator is not), and those are passed
        // over. The count at the end proves that buttons were really checked.
        auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
        if (!button)
            continue;
        ++buttons;
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(tree.contains(button));
        EXPECT_EQ(AccessibleName(button), action->toolTip());
    }
    EXPECT_EQ(buttons, 4);
}

} // namespace

namespace {

// The parts a screen reader reads that name themselves in no other way: the reload bar, which
// is named and says its sentence, Tab reaching it before the page it lies over; the readme's text
// by its file; the portrait's caption without the blanks that place it.
TEST_F(Accessibility, theReloadBarTheReadmeAndTheFaceLabelAreNamed)
{
    auto& bar = PartOf<ReloadBar>(Window(), "fraGameSaved");
    bar.Tell(QStringLiteral("The game saved Ravenna at 15:02."));
    ASSERT_TRUE(bar.isVisible());
    EXPECT_EQ(AccessibleName(&bar), QStringLiteral("The game saved the slot"));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Description), QStringLiteral("The game saved Ravenna at 15:02."));
    EXPECT_EQ(AccessibleName(bar.TextLabel()), QStringLiteral("The game saved Ravenna at 15:02."));

    PageTabsOf(Window()).Bar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(PageTabsOf(Window()).Bar(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bar.ReloadButton());
    QTest::keyClick(bar.ReloadButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bar.DismissButton());
    QTest::keyClick(bar.DismissButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Regions());

    EXPECT_EQ(AccessibleName(&Find<QLabel>("lblFace")), QStringLiteral("Face:"));
    ui::ReadmeWindow readme(ui::ReadmeLanguage::English, &Window());
    EXPECT_EQ(AccessibleName(readme.findChild<QWidget*>(QStringLiteral("txtEnglish"))), QStringLiteral("Readme.txt"));
}

} // namespace

namespace {

// The tab strips are told apart by their own names, not by the tab chosen in them; their tabs
// keep their captions and can be pressed.
TEST_F(Accessibility, theTabStripsAreNamedForWhatTheyHoldAndTheirTabsForTheirCaptions)
{
    QTabBar* pages = PageTabsOf(Window()).Bar();
    QTabBar* slotBar = SlotTabsOf(Window()).Bar();
    EXPECT_EQ(AccessibleName(pages), QStringLiteral("Pages"));
    EXPECT_EQ(AccessibleName(slotBar), QStringLiteral("Save slots"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(pages);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    ASSERT_EQ(list->childCount(), 3); // Regions, Factions, Guilds
    ASSERT_NE(list->child(2), nullptr);
    EXPECT_EQ(list->child(2)->text(QAccessible::Name), QStringLiteral("Guilds"));
    QAccessibleInterface* factions = list->child(1);
    ASSERT_NE(factions, nullptr);
    EXPECT_EQ(factions->role(), QAccessible::PageTab);
    EXPECT_EQ(factions->text(QAccessible::Name), QStringLiteral("Factions"));
    EXPECT_EQ(list->indexOfChild(factions), 1);
    EXPECT_FALSE(factions->state().selected);
    ASSERT_NE(factions->actionInterface(), nullptr);
    factions->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(PageTabsOf(Window()).SelectedTab(), 1);
    EXPECT_TRUE(factions->state().selected);
    // Named still after the chosen tab changed.
    EXPECT_EQ(AccessibleName(pages), QStringLiteral("Pages"));
    QAccessibleInterface* slotList = QAccessible::queryAccessibleInterface(slotBar);
    ASSERT_EQ(slotList->childCount(), SlotTabsOf(Window()).TabCount());
    EXPECT_EQ(slotList->child(0)->text(QAccessible::Name), SlotTabsOf(Window()).Caption(0));
}

} // namespace
