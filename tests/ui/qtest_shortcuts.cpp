// The keys and the caption of a real main window: each menu shortcut pressed in the list and in
// the edit box (which must not keep it for itself), and the caption naming the loaded slot with
// the mark of unsaved changes.
#include "support/FolderPickerTestSeam.h"
#include "PagesFixture.h"
#include "ui/FindField.h"
#include "ui/FolderPicker.h"
#include "ui/WindowTitle.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

using namespace kelvar;
using namespace kelvar::test;

// Presses keys in a real main window and reads its title back, so a menu shortcut and the caption
// are tested as a user meets them. The key test first types an unsaved 42 into the region box,
// then sends one shortcut either there or to the region list, and picks its expectations by the
// case's name. Answers for message boxes and the folder picker are preset before the step that
// asks for them. The caption tests walk through edit, save, slot change and folder change,
// comparing the whole title each time.
enum class Focus { List, Box };

struct ShortcutCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Each name is both part of the test's name and the key by which the test body picks its checks. A
// name changed here must be changed there too, or its branch is passed over without a failure.
// GoogleTest takes letters, digits and underscores in such names.
const ShortcutCase kShortcuts[] = {
    { "CtrlS_saves", Qt::Key_S, Qt::ControlModifier },
    { "CtrlQ_quits", Qt::Key_Q, Qt::ControlModifier },
    { "F1_opensTheReadme", Qt::Key_F1, Qt::NoModifier },
    { "CtrlO_runsConfiguration", Qt::Key_O, Qt::ControlModifier },
    { "CtrlF_focusesTheFindField", Qt::Key_F, Qt::ControlModifier },
};

struct ShortcutParam {
    ShortcutCase shortcut;
    Focus focus;
};

// Pairs each shortcut with both places of the focus: five shortcuts give ten tests, the list
// before the box for each.
std::vector<ShortcutParam> ShortcutParams()
{
    std::vector<ShortcutParam> params;
    for (const ShortcutCase& c : kShortcuts)
        for (Focus focus : { Focus::List, Focus::Box })
            params.push_back({ c, focus });
    return params;
}

class Shortcut : public LoadedWindow, public ::testing::WithParamInterface<ShortcutParam> {
protected:
    // The window has to be active before a test starts: Qt reports no focus widget for an inactive
    // application, and a window shortcut fires in the active window.
    void SetUp() override
    {
        LoadedWindow::SetUp();
        FolderPickerTestSeam::Reset();
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }
    void TearDown() override
    {
        FolderPickerTestSeam::Reset();
        LoadedWindow::TearDown();
    }
};

TEST_P(Shortcut, doesWhatItsMenuItemDoes)
{
    const auto [shortcut, focus] = GetParam();
    const int row = ChooseRowOfFive(Page::Regions);
    RegionBox().setFocus();
    // Typing replaces the selected text; without the selection, 42 would be added to the value
    // already there.
    RegionBox().selectAll();
    QTest::keyClicks(&RegionBox(), QStringLiteral("42"));
    ASSERT_TRUE(SaveEnabled());
    // After the typing the focus is in the box already, so the list case alone moves it.
    if (focus == Focus::List)
        Regions().setFocus();
    QWidget* target = QApplication::focusWidget();
    ASSERT_EQ(target, focus == Focus::List ? static_cast<QWidget*>(&Regions()) : &RegionBox());

    QString modal;
    // Queued before the key press, because a modal window runs its own event loop and keyClick
    // returns after it closes. The timer fires inside that loop, notes the window's name and
    // closes it; with no modal window up it leaves the name empty.
    QTimer::singleShot(0, [&] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            modal = window->objectName();
            window->close();
        }
    });
    MBoxTestSeam::PresetAnswers({ 1 }); // "No" to the closing question
    FolderPickerTestSeam::PresetAnswers({ std::nullopt });
    QTest::keyClick(target, shortcut.key, shortcut.modifiers);

    const std::string name = shortcut.name;
    // The typed 42 must reach the file, read back as a 16-bit value at the region's offset, and
    // leave nothing to save.
    if (name == "CtrlS_saves") {
        EXPECT_FALSE(SaveEnabled());
        EXPECT_EQ(gm::GetInt16(ReadBytes(Savevars()), RegionValueOffset(gm::RegionLandmarks::kOne)), 42);
    } else if (name == "CtrlQ_quits") {
        // The unsaved 42 brings up the closing question once, and the preset No lets the window
        // close.
        EXPECT_FALSE(Window().isVisible());
        ASSERT_EQ(BoxesAsked(), 1u);
        EXPECT_EQ(
            MBoxTestSeam::AskedBoxes().back().message, kelvar::test::SaveQuestion(Session().Document().SlotName()));
    } else if (name == "F1_opensTheReadme") {
        EXPECT_EQ(modal, QStringLiteral("frmEnglish"));
    } else if (name == "CtrlO_runsConfiguration") {
        EXPECT_EQ(FolderPickerTestSeam::TimesAsked(), 1);
    } else if (name == "CtrlF_focusesTheFindField") {
        EXPECT_TRUE(FindFieldOf(Window()).hasFocus());
    }
    // A shortcut that does not save must leave the edit alone: the row chosen at the start still
    // shows 42.
    if (name != "CtrlS_saves") {
        EXPECT_EQ(Regions().SubItemText(row, 1), QStringLiteral("42"));
    }
    if (name != "CtrlQ_quits") {
        EXPECT_EQ(BoxesAsked(), 0u);
    }
    EXPECT_EQ(RegionBox().text(), QStringLiteral("42")) << "the box kept no key";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Shortcut, ::testing::ValuesIn(ShortcutParams()), [](const ::testing::TestParamInfo<ShortcutParam>& info) {
        // Gives names such as CtrlS_saves_inTheList.
        return std::string(info.param.shortcut.name) + (info.param.focus == Focus::List ? "_inTheList" : "_inTheBox");
    });

class Caption : public LoadedWindow {
protected:
    // Read from the native window's title, where Qt has already replaced the [*] placeholder; the
    // widget's own windowTitle() would still hold it.
    QString Shown() { return Window().windowHandle()->title(); }
    // What follows the slot's name: the game folder, then the program.
    QString Folder() { return QStringLiteral(" (%1) - Kelvar").arg(QString::fromStdString(Session().GameFolder())); }
};

TEST_F(Caption, namesTheLoadedSlot_andMarksUnsavedValues)
{
    const QString slot = SlotTabsOf(Window()).Caption(0);
    ASSERT_FALSE(slot.isEmpty());
    EXPECT_EQ(Shown(), slot + Folder());
    EXPECT_FALSE(Window().isWindowModified());

    ChooseRowOfFive(Page::Regions);
    RegionBox().setText(QStringLiteral("6"));
    EXPECT_TRUE(Window().isWindowModified());
    EXPECT_EQ(Shown(), slot + QStringLiteral("*") + Folder());

    // A refused entry writes nothing of this typing, the 6 before it included.
    RegionBox().setText(QStringLiteral("x"));
    EXPECT_FALSE(Window().isWindowModified());
    RegionBox().setText(QStringLiteral("6"));
    EXPECT_TRUE(Window().isWindowModified());

    ASSERT_TRUE(Window().RunSave());
    EXPECT_FALSE(Window().isWindowModified());
    EXPECT_EQ(Shown(), slot + Folder());

    // Another slot, another name.
    SlotTabsOf(Window()).SelectTab(1);
    EXPECT_EQ(Shown(), SlotTabsOf(Window()).Caption(1) + Folder());
}

TEST_F(MainWindowTest, captionBeforeAnyLoad_isKelvar)
{
    // No game folder, so no slot to show.
    MainWindowRun run({ .writeIni = false });
    // Preset before the window starts, so that a question for the folder at startup is answered
    // with none and no slot can load.
    FolderPickerTestSeam::PresetAnswers({ std::nullopt });
    MainWindow& window = run.StartShown();
    ASSERT_FALSE(SessionOf(window).Document().Loaded());
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("Kelvar"));
    EXPECT_FALSE(window.isWindowModified());
}

// Qt takes [*] in a window title as the place of the modified mark, so a slot name holding those
// characters needs them escaped. After the edit the star stands behind the name, and the name's
// own [*] is still shown.
TEST_F(MainWindowTest, aSlotNameHoldingThePlaceholder_isShownAsItIs)
{
    MainWindowRun run;
    std::string name = "Odd [*] name";
    // Fills the file to its fixed size with NULs, at the first of which the caption ends.
    name.resize(gm::kSavenameSize, '\0');
    WriteText(gm::SavenamePath(run.GameFolder(), 0), name);
    MainWindow& window = run.StartShown();
    run.LoadSlot(0);
    const QString folder = QString::fromStdString(run.GameFolder().string());
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("Odd [*] name (%1) - Kelvar").arg(folder));
    RegionPageOf(window).Box()->setText(QStringLiteral("-3"));
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("Odd [*] name* (%1) - Kelvar").arg(folder));
}

// Two game folders whose slots have the same names: the caption tells which one is open, and a
// folder without a slot on screen is named alone.
TEST_F(MainWindowTest, theCaptionNamesTheOpenGameFolder)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    const QString first = QString::fromStdString(run.GameFolder().string());
    EXPECT_TRUE(window.windowHandle()->title().endsWith(QStringLiteral(" (%1) - Kelvar").arg(first)))
        << window.windowHandle()->title().toStdString();
    TempDir other;
    gm::MakeGameFolder(other.path());
    // Without this file slot 0 cannot load, so the change of folder leaves no slot on screen and
    // the title holds the folder and the program alone.
    std::filesystem::remove(gm::SavevarsPath(other.path(), 0));
    window.ChangeGameFolder(other.path().string());
    ASSERT_FALSE(SessionOf(window).Document().Loaded());
    EXPECT_EQ(
        window.windowHandle()->title(), QString::fromStdString(other.path().string()) + QStringLiteral(" - Kelvar"));
    // Back in the first folder with slot 1 asked for, the title has a slot name again, followed by
    // the first folder's path.
    window.ChangeGameFolder(run.GameFolder().string(), 1);
    EXPECT_EQ(
        window.windowHandle()->title(), SlotTabsOf(window).Caption(1) + QStringLiteral(" (%1) - Kelvar").arg(first));
}

} // namespace
