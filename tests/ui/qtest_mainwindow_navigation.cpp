// Moving around the main window: the page switch by tab and by Ctrl+Tab from any control, the
// row each page keeps across it, and the commands behind the tool bar's keys and the menus.
#include "support/FolderPickerTestSeam.h"
#include "MainWindowRun.h"
#include "ui/ListView.h"
#include "ui/MainMenus.h"
#include "ui/SaveState.h"
#include "ui/TabStrip.h"

#include <QAction>
#include <QListWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

namespace gm = gamemaker;

class Navigation : public MainWindowTest {
protected:
    // Shown with Save1 loaded, the "Regions" page in front.
    MainWindow& StartLoaded()
    {
        MainWindow& window = run.StartShown();
        run.LoadSlot(1);
        EXPECT_EQ(run.Find<ListView>("lvwFactions")->RowCount(), gm::kFactionCount);
        // The offscreen platform hands activation to nobody when the progress window closes.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }

    void ExpectPageInFront(int position)
    {
        SCOPED_TRACE(position);
        EXPECT_EQ(PageTabsOf(run.Window()).SelectedTab(), position);
        for (int i = 0; i < 2; ++i) {
            QWidget* frame = run.Find(qPrintable(QStringLiteral("fraOptions_%1").arg(i)));
            const bool inFront = i == position;
            EXPECT_EQ(run.Window().Geometry().Of(frame).x(), inFront ? 120 : -20000) << i;
            EXPECT_EQ(frame->isEnabled(), inFront) << i;
            EXPECT_EQ(frame->isVisible(), inFront) << i;
        }
    }

    MainWindowRun run;
};

void ClickTab(TabStrip& tabs, int position)
{
    QTabBar* bar = tabs.Bar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(position).center());
}

TEST_F(Navigation, pageTab_bringsItsPageToFrontAndChoosesItsFirstRow)
{
    MainWindow& window = StartLoaded();
    auto* factions = run.Find<ListView>("lvwFactions");
    auto* regions = run.Find<ListView>("lvwRegions");
    ExpectPageInFront(0);
    EXPECT_EQ(QApplication::focusWidget(), regions);

    ClickTab(PageTabsOf(window), 1);
    ExpectPageInFront(1);
    EXPECT_EQ(QApplication::focusWidget(), factions);
    EXPECT_EQ(factions->SelectedRow(), 0);
    EXPECT_EQ(run.Find<QLineEdit>("txtFacRep")->text(), factions->SubItemText(0, 1));
    EXPECT_FALSE(run.Find<QLineEdit>("txtFacRep")->isReadOnly());

    // The page behind takes no focus.
    regions->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), factions);

    // Back to "Regions": the row it had chosen (its first, from the load) is chosen still.
    ClickTab(PageTabsOf(window), 0);
    ExpectPageInFront(0);
    EXPECT_EQ(QApplication::focusWidget(), regions);
    EXPECT_EQ(regions->SelectedRow(), 0);
    factions->setFocus();
    run.Find("lstAllies")->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), regions);
}

TEST_F(Navigation, pageSwitchWithEmptyLists_onlyMovesTheFocus)
{
    std::filesystem::remove(run.Savevars(0)); // nothing to show at the start
    MainWindow& window = run.StartShown();
    ClickTab(PageTabsOf(window), 1);
    ExpectPageInFront(1);
    EXPECT_EQ(QApplication::focusWidget(), run.Find("lvwFactions"));
    EXPECT_TRUE(run.Find<QLineEdit>("txtFacRep")->isReadOnly());
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

struct PageKeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool switches;
};

void PrintTo(const PageKeyCase& c, std::ostream* os) { *os << c.name; }

struct FocusCase {
    const char* control;
    int page; // the page that holds it
};

// Through the window system, as a keyboard would: the focus widget gets it, shortcuts first.
void PressKey(MainWindow& window, const PageKeyCase& key)
{
    const auto code = static_cast<Qt::Key>(key.key);
    const QString text = code == Qt::Key_Tab ? QStringLiteral("\t") : QString();
    QTest::sendKeyEvent(QTest::Press, window.windowHandle(), code, text, key.modifiers);
    QTest::sendKeyEvent(QTest::Release, window.windowHandle(), code, text, key.modifiers);
}

class PageKey : public Navigation, public testing::WithParamInterface<std::tuple<PageKeyCase, FocusCase>> {};

// The window sees the page key whichever of its controls has the keyboard focus.
TEST_P(PageKey, onlyExactlyControlTabSwitchesPages)
{
    const auto& [key, focus] = GetParam();
    MainWindow& window = StartLoaded();
    PageTabsOf(window).SelectTab(focus.page);
    QWidget* control = run.Find(focus.control);
    control->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), control);

    PressKey(window, key);

    const int other = focus.page == 0 ? 1 : 0;
    ExpectPageInFront(key.switches ? other : focus.page);
    if (key.switches) {
        EXPECT_EQ(QApplication::focusWidget(), run.Find(other == 0 ? "lvwRegions" : "lvwFactions"));
        PressKey(window, key);
        ExpectPageInFront(focus.page);
    }
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, PageKey,
    testing::Combine(
        testing::Values(PageKeyCase { "ctrlTab", Qt::Key_Tab, Qt::ControlModifier, true },
            PageKeyCase { "ctrlShiftTab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, false },
            PageKeyCase { "ctrlShiftBacktab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false },
            PageKeyCase { "ctrlAltTab", Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier, false },
            PageKeyCase { "ctrlW", Qt::Key_W, Qt::ControlModifier, false }),
        testing::Values(FocusCase { "lvwRegions", 0 }, FocusCase { "txtRegRep", 0 }, FocusCase { "lvwFactions", 1 },
            FocusCase { "txtFacRep", 1 }, FocusCase { "lstAllies", 1 }, FocusCase { "lstEnemies", 1 })),
    [](const testing::TestParamInfo<std::tuple<PageKeyCase, FocusCase>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).control;
    });

// What a command did: the modal window it opened (closed again at once), the pickers shown,
// the boxes asked, whether the slot file changed.
struct Effect {
    QString modalWindow;
    int pickers = 0;
    std::size_t boxes = 0;
    bool saved = false;
};

Effect EffectOf(MainWindowRun& run, const std::function<void()>& command)
{
    const auto before = ReadBytes(run.Savevars(1));
    const int pickersBefore = FolderPickerTestSeam::TimesAsked();
    Effect effect;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            effect.modalWindow = modal->objectName();
            modal->close();
        }
    });
    poll.start();
    command();
    QTest::qWait(30);
    effect.pickers = FolderPickerTestSeam::TimesAsked() - pickersBefore;
    effect.boxes = MBoxTestSeam::AskedBoxes().size();
    effect.saved = ReadBytes(run.Savevars(1)) != before;
    return effect;
}

struct CommandCase {
    const char* name;
    const char* source; // a tool bar key, or a menu item's name
    bool byMenu;
    const char* modalWindow;
    int pickers;
    bool saved;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class Commands : public Navigation, public testing::WithParamInterface<CommandCase> {};

// With an edit pending, so that Save has something to write and is enabled.
TEST_P(Commands, runTheirHandler)
{
    const CommandCase& c = GetParam();
    MainWindow& window = StartLoaded();
    run.TypeRegionValue("123");
    ASSERT_TRUE(SaveEnabledIn(window));
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(run.GameFolder().string()) });

    const Effect effect = EffectOf(run, [&] {
        if (c.byMenu) {
            auto* item = window.findChild<QAction*>(QString::fromUtf8(c.source));
            ASSERT_NE(item, nullptr);
            item->setEnabled(true); // "Help Topics" too: even enabled, it does nothing
            item->trigger();
            return;
        }
        auto* bar = run.Find<QToolBar>("tblMenus");
        for (QAction* action : bar->actions())
            if (MainMenus::KeyOf(action) == QLatin1String(c.source))
                QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
    });

    EXPECT_EQ(effect.modalWindow, QString::fromLatin1(c.modalWindow));
    EXPECT_EQ(effect.pickers, c.pickers);
    EXPECT_EQ(effect.saved, c.saved);
    EXPECT_EQ(effect.boxes, 0u);
    EXPECT_EQ(SaveEnabledIn(window), !c.saved);
}

INSTANTIATE_TEST_SUITE_P(ToolBarAndMenus, Commands,
    testing::Values(CommandCase { "toolSave", "Save", false, "", 0, true },
        CommandCase { "toolDaggerPath", "DaggerPath", false, "", 1, false },
        CommandCase { "toolFrenchRead", "FrenchRead", false, "frmFrancais", 0, false },
        CommandCase { "toolEnglishRead", "EnglishRead", false, "frmEnglish", 0, false },
        CommandCase { "menuSave", "mnuSave", true, "", 0, true },
        CommandCase { "menuConfiguration", "mnuConfiguration", true, "", 1, false },
        CommandCase { "menuReadme", "mnuEnglish", true, "frmEnglish", 0, false },
        CommandCase { "menuLisezmoi", "mnuFrançais", true, "frmFrancais", 0, false },
        CommandCase { "menuAbout", "mnuAbout", true, "frmAbout", 0, false },
        CommandCase { "menuHelpTopics", "mnuHelpTopics", true, "", 0, false }),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The key is compared exactly: a button whose key differs in case or by a blank is no command.
TEST_F(Navigation, toolBarKey_isComparedExactly)
{
    MainWindow& window = StartLoaded();
    run.TypeRegionValue("123");
    for (const char* key : { "save", "SAVE", "Save ", "daggerPath", "englishread", "", "imgSave" }) {
        SCOPED_TRACE(key);
        const Effect effect = EffectOf(run, [&] { window.OnToolButton(QString::fromLatin1(key)); });
        EXPECT_EQ(effect.modalWindow, "");
        EXPECT_EQ(effect.pickers, 0);
        EXPECT_FALSE(effect.saved);
        EXPECT_TRUE(SaveEnabledIn(window));
    }
}

// Save's two controls follow one state: a click on the disabled button does nothing.
TEST_F(Navigation, saveButton_disabledUntilAnEdit)
{
    MainWindow& window = StartLoaded();
    auto* bar = run.Find<QToolBar>("tblMenus");
    QAction* save = bar->actions().front();
    ASSERT_EQ(MainMenus::KeyOf(save), "Save");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(window.findChild<QAction*>("mnuSave")->isEnabled());
    EXPECT_FALSE(EffectOf(run, [&] { QTest::mouseClick(bar->widgetForAction(save), Qt::LeftButton); }).saved);

    run.TypeRegionValue("55");
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(window.findChild<QAction*>("mnuSave")->isEnabled());
}

} // namespace
} // namespace kelvar::test
