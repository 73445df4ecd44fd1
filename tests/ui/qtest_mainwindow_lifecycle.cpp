// The program's start and end: what the startup asks (and when), the state the window opens in,
// the closing question by every way of closing, a save that fails at closing, the music, and the
// program's own command line.
#include "support/FolderPickerTestSeam.h"
#include "support/SameBytes.h"
#include "MainWindowRun.h"
#include "ui/ListView.h"
#include "ui/MainMenus.h"
#include "ui/Music.h"
#include "ui/SaveState.h"
#include "ui/TabStrip.h"
#include "ui/WindowLayout.h"

#include <QAction>
#include <QFileDialog>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <functional>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;

// The slot's name is converted from code page 1252 to UTF-8 before it becomes a QString, so a name
// with accented letters compares equal to the caption on the tab.
QString SlotCaption(int slot) { return QString::fromStdString(gm::Cp1252ToUtf8(gm::SlotName(slot))); }

// Collected in tab order, so that one comparison of two lists checks the number of tabs, their
// order and their texts together.
QStringList Captions(const TabStrip& tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs.TabCount(); ++i)
        captions << tabs.Caption(i);
    return captions;
}

// What the slot tabs read once a game folder is loaded: its six slots, 0 to 5, each by its own
// savegame name.
QStringList AllSlotCaptions()
{
    QStringList captions;
    for (int k = 0; k < 6; ++k)
        captions << SlotCaption(k);
    return captions;
}

// ---- Startup ----------------------------------------------------------------------------------

struct StartupCase {
    const char* name;
    RunOptions options;
    // Given out in the order the boxes are asked, as the place of the button: for the Yes/No
    // question 0 is Yes and 1 is No.
    std::vector<std::int16_t> boxAnswers;
    bool pickerChoosesGameFolder; // else the picker is cancelled
    int boxesAsked;
    // How many times the folder picker opens. The test also reads it as a yes or no: 0 means the
    // folder came from the settings or the installer's record.
    int pickerShown;
    bool slotNamesShown; // else the tabs keep "Save0".."Save5"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartupCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

class Startup : public MainWindowTest, public testing::WithParamInterface<StartupCase> {};

// Start() returns only after every startup question has been answered, so the seams are loaded
// first and their records read afterwards. The run comes before both, because the picker's answer
// is the path of its game folder.
TEST_P(Startup, asksOnlyWhatTheSettingsLeaveOpen_beforeTheWindowIsShown)
{
    const StartupCase& c = GetParam();
    MainWindowRun run(c.options);
    MBoxTestSeam::PresetAnswers(c.boxAnswers);
    // An empty optional stands for a cancelled picker. The answer is preset in every case, also
    // where the picker is expected to stay closed; TimesAsked() below tells whether it was used.
    FolderPickerTestSeam::PresetAnswers(
        { c.pickerChoosesGameFolder ? std::optional(QString::fromStdString(run.GameFolder().string()))
                                    : std::nullopt });

    MainWindow& window = run.Start();
    // Everything was asked while the window was being made, so before it could be seen.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(static_cast<int>(MBoxTestSeam::AskedBoxes().size()), c.boxesAsked);
    EXPECT_EQ(FolderPickerTestSeam::TimesAsked(), c.pickerShown);
    // No case expects more than one box, so looking at the first covers them all.
    if (c.boxesAsked > 0) {
        const auto& box = MBoxTestSeam::AskedBoxes().front();
        EXPECT_EQ(box.message,
            QStringLiteral("Kelvar has found Daggerfall in %1.\r\nIs this correct?").arg(run.GameFolder().c_str()));
        EXPECT_EQ(box.title, "Kelvar");
        EXPECT_EQ(box.buttonSet, MBoxButtons::YesNo);
        EXPECT_EQ(box.icon, MBoxIcon::Question);
    }

    // A refused or missing folder leaves the tabs without savegames to name them after, and they
    // keep "Save0" to "Save5".
    QStringList expected;
    for (int k = 0; k < 6; ++k)
        expected << (c.slotNamesShown ? SlotCaption(k) : QStringLiteral("Save%1").arg(k));
    EXPECT_EQ(Captions(SlotTabsOf(window)), expected);
    // The condition groups as (chosen or not shown). "installerRecordConfirmed" never shows the
    // picker and still has the folder; "installerRecordRefusedPickerCancelled" shows it once, gets
    // nothing, and ends with an empty folder.
    const std::string folder = c.pickerChoosesGameFolder || !c.pickerShown ? run.GameFolder().string() : "";
    EXPECT_EQ(SessionOf(window).GameFolder(), folder);
    // A cancelled picker leaves nothing to remember: no Kelvar.ini, and the next start asks again.
    if (folder.empty())
        EXPECT_FALSE(std::filesystem::exists(run.WorkFolder() / "Kelvar.ini"));
    else
        EXPECT_EQ(ReadText(run.WorkFolder() / "Kelvar.ini"), "Directory=" + folder);
}

// The lambda turns each row's name into the test's suffix, which GoogleTest requires to be unique
// and made of letters, digits and underscores. A new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(Settings, Startup,
    testing::Values(StartupCase { "validIni", {}, {}, true, 0, 0, true },
        StartupCase { "noIniNoInstallerRecord", { .writeIni = false }, {}, true, 0, 1, true },
        StartupCase { "noIniNoInstallerRecordPickerCancelled", { .writeIni = false }, {}, false, 0, 1, false },
        StartupCase {
            "installerRecordConfirmed", { .writeIni = false, .writeInstallerRecord = true }, { 0 }, true, 1, 0, true },
        StartupCase { "installerRecordRefusedPickerCancelled", { .writeIni = false, .writeInstallerRecord = true },
            { 1 }, false, 1, 1, false }),
    [](const testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

// The first question refused and the picker cancelled: nothing to show. The folder picked
// afterwards shows the slot whose tab is chosen, at once, as any folder change does.
TEST_F(MainWindowTest, aFolderChosenAfterTheFirstQuestionWasCancelled_loadsTheChosenSlot)
{
    MainWindowRun run({ .writeIni = false, .writeInstallerRecord = true });
    // 1 is No to the folder found through the installer's record, which makes the startup fall
    // back to the picker; that one is cancelled on the next line.
    MBoxTestSeam::PresetAnswers({ 1 });
    FolderPickerTestSeam::PresetAnswers({ std::nullopt });
    MainWindow& window = run.StartShown();
    ASSERT_EQ(SessionOf(window).GameFolder(), "");
    // With no folder the tab can be chosen but has nothing to load, so the region list stays
    // empty. The choice itself must survive, since the configuration below is expected to load
    // slot 2 and not slot 0.
    SlotTabsOf(window).SelectTab(2);
    ASSERT_EQ(run.Find<ListView>("lvwRegions")->RowCount(), 0);

    // The first answer was used up at the start, so the picker needs a new one before the
    // configuration opens it.
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(run.GameFolder().string()) });
    window.RunConfiguration();
    EXPECT_EQ(SessionOf(window).GameFolder(), run.GameFolder().string());
    EXPECT_EQ(SlotTabsOf(window).SelectedTab(), 2);
    EXPECT_EQ(SlotTabsOf(window).Caption(2), SlotCaption(2));
    EXPECT_EQ(SessionOf(window).Document().Slot(), 2);
    EXPECT_EQ(run.Find<ListView>("lvwRegions")->RowCount(), 62);
    EXPECT_EQ(run.Find<ListView>("lvwFactions")->RowCount(), 366);
    EXPECT_TRUE(PageTabsOf(window).isEnabled());
    EXPECT_EQ(
        StatusOf(window)->currentMessage(), QStringLiteral("Loaded %1: 62 regions, 366 factions").arg(SlotCaption(2)));
    // Still the one box from the startup: choosing a folder by hand asks nothing further.
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
}

// The first-run picker cancelled: the window says what to do next, at the start and on any
// slot tab, instead of naming a folder made of nothing.
TEST_F(MainWindowTest, aCancelledFirstRunPicker_saysHowToChooseTheFolder)
{
    // Without Kelvar.ini and without an installer's record there is no folder to confirm, so the
    // picker is the first and only thing asked.
    MainWindowRun run({ .writeIni = false });
    FolderPickerTestSeam::PresetAnswers({ std::nullopt });
    MainWindow& window = run.StartShown();
    ASSERT_EQ(SessionOf(window).GameFolder(), "");
    const QString hint = QStringLiteral("No game folder chosen yet. Choose Daggerfall's folder with Edition > "
                                        "Configuration (Ctrl+O), or drop it on this window.");
    EXPECT_EQ(StatusOf(window)->currentMessage(), hint);
    // Changing the slot tab sets the status again, and without a folder it has to arrive at the
    // same hint.
    SlotTabsOf(window).SelectTab(2);
    EXPECT_EQ(StatusOf(window)->currentMessage(), hint);
    EXPECT_FALSE(StatusOf(window)->currentMessage().contains(QStringLiteral("SAVEVARS")));
    EXPECT_FALSE(std::filesystem::exists(run.WorkFolder() / "Kelvar.ini"));
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

// What a file manager or a terminal passes: the game folder, a slot's folder, a file in it, or
// a path that cannot be used, which the window says why.
struct PathCase {
    const char* name;
    // A function and not a string, because the game folder's path exists only once the test has
    // made its run. The rows' lambdas capture nothing, which lets them convert to this plain
    // pointer.
    std::string (*path)(const MainWindowRun& run);
    int slotShown;      // -1: none
    // Follows directly after the path in the sentence, hence the leading space in the rows. Rows
    // that open a slot leave it empty and it is not read.
    const char* status; // the start of the status bar's sentence, for a path refused
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathGiven : public MainWindowTest, public testing::WithParamInterface<PathCase> {};

// One body serves both outcomes: a row with a slot number checks the loaded slot and returns, and
// a row with -1 goes on to the checks for a refused path.
TEST_P(PathGiven, opensTheSlotNamedOrSaysWhyNot)
{
    const PathCase& c = GetParam();
    MainWindowRun run;
    const std::string path = c.path(run);
    MainWindow& window = run.Start(path);
    window.show();
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    // A path that names no slot, the game folder itself, is expected to show slot 0. One that
    // names a slot must select that tab as well as load its file.
    if (c.slotShown >= 0) {
        EXPECT_TRUE(window.StartProblem().isEmpty()) << window.StartProblem().toStdString();
        EXPECT_EQ(SessionOf(window).GameFolder(), run.GameFolder().string());
        ASSERT_TRUE(SessionOf(window).Document().Loaded());
        EXPECT_EQ(SessionOf(window).Document().Slot(), c.slotShown);
        EXPECT_EQ(SlotTabsOf(window).SelectedTab(), c.slotShown);
        EXPECT_EQ(Captions(SlotTabsOf(window)), AllSlotCaptions());
        return;
    }
    EXPECT_FALSE(SessionOf(window).Document().Loaded());
    // The sentence is checked at both ends, the path with its reason and then the advice on what
    // to do, leaving the words between them free to change.
    EXPECT_TRUE(window.StartProblem().startsWith(QString::fromStdString(path) + QString::fromLatin1(c.status)))
        << window.StartProblem().toStdString();
    EXPECT_TRUE(window.StartProblem().endsWith(QStringLiteral("or drop it on this window.")));
    EXPECT_EQ(StatusOf(window)->currentMessage(), window.StartProblem());
}

// The row with a slash matters because std::filesystem::path gives an empty filename for a path
// ending in one, so the slot's number cannot simply be read from the last part. The file row
// checks that SAVEVARS.DAT stands for the slot it lies in.
INSTANTIATE_TEST_SUITE_P(Paths, PathGiven,
    testing::Values(PathCase { "theGameFolder", [](const MainWindowRun& r) { return r.GameFolder().string(); }, 0, "" },
        PathCase {
            "aSlotFolder", [](const MainWindowRun& r) { return gm::SlotFolder(r.GameFolder(), 3).string(); }, 3, "" },
        PathCase { "aSlotFolderWithASlash",
            [](const MainWindowRun& r) { return gm::SlotFolder(r.GameFolder(), 4).string() + "/"; }, 4, "" },
        PathCase { "theSavevarsFile", [](const MainWindowRun& r) { return r.Savevars(3).string(); }, 3, "" },
        PathCase { "aFolderThatDoesNotExist",
            [](const MainWindowRun& r) { return (r.GameFolder() / "nowhere").string(); }, -1, " does not exist." },
        PathCase { "aFolderWithoutSlots", [](const MainWindowRun& r) { return r.WorkFolder().string(); }, -1,
            " holds no savegame folder" }),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// Configuration's pick of a slot's folder shows that slot, not the one on screen.
TEST_F(MainWindowTest, aSlotFolderPickedInConfiguration_showsThatSlot)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    // Makes sure the pick of slot 4 below is a real change and not the slot that was already
    // showing.
    ASSERT_EQ(SessionOf(window).Document().Slot(), 0);
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(gm::SlotFolder(run.GameFolder(), 4).string()) });
    window.RunConfiguration();
    // The picked path was the slot's folder, yet the session must hold the game folder above it,
    // as the other slots are found from there.
    EXPECT_EQ(SessionOf(window).GameFolder(), run.GameFolder().string());
    EXPECT_EQ(SessionOf(window).Document().Slot(), 4);
    EXPECT_EQ(SlotTabsOf(window).SelectedTab(), 4);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

TEST_F(MainWindowTest, validSettings_startWithNoQuestion_slotNamesAndTheChosenSlotLoaded)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    EXPECT_EQ(FolderPickerTestSeam::TimesAsked(), 0);
    EXPECT_EQ(Captions(SlotTabsOf(window)), AllSlotCaptions());

    // Both tab strips open on their first tab, and the slot loaded is the one whose tab is chosen.
    EXPECT_EQ(PageTabsOf(window).SelectedTab(), 0);
    EXPECT_EQ(SlotTabsOf(window).SelectedTab(), 0);
    EXPECT_EQ(run.Find<ListView>("lvwRegions")->RowCount(), 62);
    EXPECT_EQ(run.Find<ListView>("lvwFactions")->RowCount(), 366);
    EXPECT_EQ(SessionOf(window).Document().Slot(), 0);
    EXPECT_EQ(SessionOf(window).Document().Slot(), 0);
    // Filling the lists from the file must not count as an edit, or closing an untouched window
    // would ask whether to save.
    EXPECT_FALSE(SaveEnabledIn(window));
    EXPECT_EQ(StatusOf(window)->currentMessage(),
        QStringLiteral("Loaded %1: 62 regions, 366 factions").arg(SlotTabsOf(window).Caption(0)));
    EXPECT_EQ(SessionOf(window).Document().Names().RegionNames.front(), "Alik'r Desert");
    EXPECT_FALSE(SessionOf(window).Document().Names().RaceNames.front().empty());
    // Startup measured the window it centred; the first pass on showing moved nothing.
    EXPECT_EQ(window.Layout().LastWidth(), static_cast<std::int32_t>(PixelsToTwips(window.width())));
    // The remembered size is in twips while the window's is in pixels, so the pixels are converted
    // before comparing. A difference here would make the next resize move the controls by the
    // wrong amount.
    EXPECT_EQ(window.Layout().LastHeight(), static_cast<std::int32_t>(PixelsToTwips(window.height())));
}

// `kelvar FOLDER`: that folder for this run, Kelvar.ini neither read nor written; a slot
// folder stands for its game folder.
TEST_F(MainWindowTest, aFolderOnTheCommandLine_isTheGameFolderForThisRunOnly)
{
    // The run's own folder stays named in Kelvar.ini while the second folder is given on the
    // command line, so the test can tell which of the two was used.
    MainWindowRun run;
    TempDir other;
    gamemaker::GameFolderOptions options;
    // A seed and a savegame name of its own make this folder differ from the run's; the caption
    // "Elsewhere" can only come from here.
    options.seed = 5;
    for (auto& slot : options.slotFiles)
        slot.savename = "Elsewhere";
    gamemaker::MakeGameFolder(other.path(), options);
    // Read before the start, so that any write during it would show in the comparison below.
    const std::string ini = ReadText(run.WorkFolder() / "Kelvar.ini");

    // SAVE1 inside the other folder is passed, and the game folder expected is its parent.
    MainWindow& window = run.Start((other.path() / "SAVE1").string());
    EXPECT_EQ(SessionOf(window).GameFolder(), other.path().string());
    EXPECT_EQ(SlotTabsOf(window).Caption(0), "Elsewhere");
    // The slot folder named is the slot shown.
    EXPECT_EQ(SessionOf(window).Document().Files().front().Path, gamemaker::SavevarsPath(other.path(), 1));
    EXPECT_EQ(ReadText(run.WorkFolder() / "Kelvar.ini"), ini);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

// The program's own start: the window shows, and the first slot follows its first frame.
TEST_F(MainWindowTest, theStartsSlotLoadFollowsTheFirstFrame)
{
    // Not started, as the window is constructed directly below. It is made first because the
    // window's constructor reads the settings and the folder that the run prepares.
    MainWindowRun run;
    MainWindow window;
    // The constructor alone must load nothing. The load waits for the event loop, which runs in
    // the two waits below.
    EXPECT_EQ(SessionOf(window).Document().Loaded(), false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SessionOf(window).Document().Loaded(); }));
    EXPECT_EQ(window.findChild<ListView*>("lvwRegions")->RowCount(), 62);
    EXPECT_EQ(SessionOf(window).Document().Slot(), 0);
}

TEST_F(MainWindowTest, aFirstSlotWithoutSavevars_startsWithEmptyListsAndSaysWhy)
{
    // Only the slot's file is unusable, the folder itself is valid, so the startup has no reason
    // to ask anything and explains itself in the status bar.
    MainWindowRun run({ .firstSlotLoadable = false });
    MainWindow& window = run.StartShown();
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    EXPECT_EQ(run.Find<ListView>("lvwRegions")->RowCount(), 0);
    EXPECT_EQ(run.Find<ListView>("lvwFactions")->RowCount(), 0);
    EXPECT_FALSE(SaveEnabledIn(window));
    EXPECT_TRUE(StatusOf(window)->currentMessage().startsWith(QStringLiteral("No SAVEVARS.DAT in ")))
        << StatusOf(window)->currentMessage().toStdString();
}

TEST_F(MainWindowTest, startup_centresTheWindowOnTheScreen)
{
    MainWindowRun run;
    MainWindow& window = run.Start();
    // The whole screen and not the area left free by panels is the measure here.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Half a pixel of spare room rounds to the nearest pixel, away from zero.
    const auto half = [](int spare) { return static_cast<int>(std::lround(spare / 2.0)); };
    // The screen's origin is added because the primary screen need not begin at 0, 0. Halving as a
    // floating-point number matters for odd room: 5 pixels give 2.5 and then 3, and -5 give -3,
    // where integer division would give 2 and -2.
    EXPECT_EQ(window.pos(),
        QPoint(
            screen.x() + half(screen.width() - window.width()), screen.y() + half(screen.height() - window.height())));
}

TEST(CentredTopLeft, halfTheSpareRoom_negativeOnAScreenSmallerThanTheWindow)
{
    // In twips and not rounded: (12000 - 8535) / 2 = 1732.5 and (9000 - 6975) / 2 = 1012.5. The
    // smaller screen gives (6000 - 8535) / 2 = -1267.5, so the window hangs over both edges
    // equally and is not held at 0.
    EXPECT_EQ(CentredTopLeft({ 12000, 9000 }, { 8535, 6975 }), QPointF(1732.5, 1012.5));
    EXPECT_EQ(CentredTopLeft({ 6000, 4500 }, { 8535, 6975 }), QPointF(-1267.5, -1237.5));
    EXPECT_EQ(CentredTopLeft({ 8535, 6975 }, { 8535, 6975 }), QPointF(0, 0));
}

// The real picker, not the seam: it is on screen while the main window is not.
TEST_F(MainWindowTest, noSettings_showThePickerBeforeTheWindow)
{
    // No picker answer is preset, so the start opens the real dialog and blocks in its modal loop.
    // Whatever looks at the dialog and dismisses it has to be scheduled before Start().
    MainWindowRun run({ .writeIni = false });
    bool pickerSeen = false;
    // Begins at the failing value, so the test cannot pass unless the callback really found the
    // dialog and looked at the windows.
    bool mainWindowVisible = true;
    // Held in a named std::function because it schedules itself again. It captures by reference,
    // itself included, so it has to live until the dialog is dismissed, which happens inside
    // Start().
    std::function<void()> answer = [&] {
        // Null while no modal widget is up or when it is not a file dialog; the callback then
        // tries again 20 ms later.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, answer);
            return;
        }
        pickerSeen = true;
        mainWindowVisible = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmKelvar" && top->isVisible())
                mainWindowVisible = true;
        // Ends the modal loop and lets Start() return. Without it the test would hang.
        dialog->reject();
    };
    // A timer of 0 fires as soon as an event loop runs, which may be before the dialog is the
    // active modal widget; the retry above covers that.
    QTimer::singleShot(0, answer);
    MainWindow& window = run.Start();
    EXPECT_TRUE(pickerSeen);
    EXPECT_FALSE(mainWindowVisible);
    EXPECT_EQ(SessionOf(window).GameFolder(), "");
}

// ---- Shutdown ---------------------------------------------------------------------------------

enum class CloseBy { QuitCommand, CloseBox, WindowSystem };

// Three routes to the same closing question. They enter at different points, so a question tied to
// one of them alone would be missed by the others.
void Close(MainWindow& window, CloseBy how)
{
    switch (how) {
    case CloseBy::QuitCommand:
        window.findChild<QAction*>("mnuQuit")->trigger();
        break;
    case CloseBy::CloseBox:
        window.close();
        break;
    case CloseBy::WindowSystem: // the close box or the system menu, as the window system reports them
        // Closes the native window, so the close event arrives from below the widget. It needs the
        // window to have been shown, since windowHandle() is null before the native window exists.
        window.windowHandle()->close();
        break;
    }
}

struct ShutdownCase {
    const char* name;
    CloseBy how;
    bool edited;
    std::int16_t answer; // to the closing question (Yes, No, Cancel), when it is asked
    // Whether the slot's file is expected to change, which is so only after an edit answered with
    // Yes.
    bool written;
    // The default serves every row but the Cancel ones, which pass false as the last value.
    bool closes = true;
};

void PrintTo(const ShutdownCase& c, std::ostream* os) { *os << c.name; }

class Shutdown : public MainWindowTest, public testing::WithParamInterface<ShutdownCase> {};

// The file's bytes are kept before the edit and compared after the close, so the test sees what
// reached the disk and not just what the window claims.
TEST_P(Shutdown, asksWhileSaveIsEnabled_writesOnlyOnYes_andStaysOnCancel)
{
    const ShutdownCase& c = GetParam();
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    // Slot 1 and not the startup's slot 0, so a save that went to the first slot by mistake would
    // leave this file unchanged and fail.
    run.LoadSlot(1);
    ASSERT_EQ(SessionOf(window).Document().Slot(), 1);
    const auto before = ReadBytes(run.Savevars(1));
    if (c.edited) {
        run.TypeRegionValue("123");
        ASSERT_TRUE(SaveEnabledIn(window));
    }
    ASSERT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    // Preset in the rows without edits too; there the check that no box was asked shows it was not
    // needed.
    MBoxTestSeam::PresetAnswers({ c.answer });

    Close(window, c.how);

    EXPECT_EQ(window.isVisible(), !c.closes);
    if (!c.closes) {
        // Cancel has to leave the edit pending, so that it can still be saved later.
        EXPECT_TRUE(SaveEnabledIn(window));
    }
    if (c.edited) {
        ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
        const auto& box = MBoxTestSeam::AskedBoxes().front();
        // The question names the savegame, so the user can tell which slot the edits belong to.
        EXPECT_EQ(box.message, kelvar::test::SaveQuestion(SessionOf(window).Document().SlotName()));
        EXPECT_EQ(box.title, "Kelvar");
        EXPECT_EQ(box.buttonSet, MBoxButtons::YesNoCancel);
        EXPECT_EQ(box.icon, MBoxIcon::Question);
    } else {
        EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    }
    const auto after = ReadBytes(run.Savevars(1));
    if (c.written) {
        const std::size_t offset = gm::RegionOffset(gm::RegionLandmarks::kSlotMarker);
        // Exactly the two bytes of the edited 16-bit value may differ. One byte of 123 is zero, so
        // both offsets appear only because neither byte of the value on file matched; an edit
        // sharing a byte with the old value would list one offset.
        EXPECT_EQ(DifferingOffsets(before, after), (std::vector<std::size_t> { offset, offset + 1 }));
        EXPECT_EQ(gm::GetInt16(after, offset), 123);
    } else {
        EXPECT_BYTES_EQ(after, before);
    }
}

// Three ways of closing, each with four outcomes: no edits, No, Yes and Cancel. The answers are 1
// for No, 0 for Yes and 2 for Cancel.
INSTANTIATE_TEST_SUITE_P(Ways, Shutdown,
    testing::Values(ShutdownCase { "quitWithoutEdits", CloseBy::QuitCommand, false, 0, false },
        ShutdownCase { "closeBoxWithoutEdits", CloseBy::CloseBox, false, 0, false },
        ShutdownCase { "windowSystemWithoutEdits", CloseBy::WindowSystem, false, 0, false },
        ShutdownCase { "quitEditedNo", CloseBy::QuitCommand, true, 1, false },
        ShutdownCase { "closeBoxEditedNo", CloseBy::CloseBox, true, 1, false },
        ShutdownCase { "windowSystemEditedNo", CloseBy::WindowSystem, true, 1, false },
        ShutdownCase { "quitEditedYes", CloseBy::QuitCommand, true, 0, true },
        ShutdownCase { "closeBoxEditedYes", CloseBy::CloseBox, true, 0, true },
        ShutdownCase { "windowSystemEditedYes", CloseBy::WindowSystem, true, 0, true },
        ShutdownCase { "quitEditedCancel", CloseBy::QuitCommand, true, 2, false, false },
        ShutdownCase { "closeBoxEditedCancel", CloseBy::CloseBox, true, 2, false, false },
        ShutdownCase { "windowSystemEditedCancel", CloseBy::WindowSystem, true, 2, false, false }),
    [](const testing::TestParamInfo<ShutdownCase>& info) { return std::string(info.param.name); });

// The edits live only in the lists: a "Yes" whose save fails keeps them on screen.
TEST_F(MainWindowTest, closing_saveThatFails_keepsTheWindowOpenWithItsEdits)
{
    MainWindowRun run;
    MainWindow& window = run.StartShown();
    run.LoadSlot(1);
    run.TypeRegionValue("123");
    ASSERT_TRUE(SaveEnabledIn(window));
    // Running as root, a read-only file would still be written: take the file away instead.
    fs::resize_file(run.Savevars(1), 100);
    // "Yes"; "Overwrite" the file that changed since the load; then the failure's message.
    MBoxTestSeam::PresetAnswers({ 0, 0, 0 });

    // QWidget::close() returns false when the close event was ignored, which is how the window
    // refuses to go.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    // The count shows that the failure was told once and that the closing question was not asked
    // again afterwards.
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 3u);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes()[1].buttonSet, MBoxButtons::OverwriteReloadCancel);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes()[2].message.contains("too short"));
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().front().message,
        kelvar::test::SaveQuestion(SlotTabsOf(window).Caption(1).toStdString()));
    // Still the 100 bytes it was cut to, so the failed save neither extended nor replaced the
    // file.
    EXPECT_EQ(fs::file_size(run.Savevars(1)), 100u);
    EXPECT_TRUE(SaveEnabledIn(window));
    EXPECT_EQ(run.Find<ListView>("lvwRegions")->SubItemText(0, 1), "123");

    // Giving up the edits still closes.
    MBoxTestSeam::PresetAnswers({ 1 });
    // 1 is No, so no save is tried and the shortened file no longer stands in the way.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

// The build's run folder, found through the environment variable. If that is not set the result is
// just "/run", and the test below stops at its check that the tune exists.
QString RunFolder() { return qEnvironmentVariable("KELVAR_BINARY_DIR") + QStringLiteral("/run"); }

TEST_F(MainWindowTest, music_startsWithTheWindowAndStopsWhenItCloses)
{
    MainWindowRun run;
    const fs::path tune = fs::path(RunFolder().toStdString()) / "Kelvar.Mid";
    ASSERT_TRUE(fs::exists(tune)) << tune;
    // Has to be in the work folder before the start, because the music begins with the window and
    // the tune is looked up by its bare name.
    fs::copy_file(tune, run.WorkFolder() / "Kelvar.Mid");
    // Playback is rendered into a file in the run's own folder. This too has to be set before the
    // window starts the tune.
    music::SetOutput({ .renderFile = run.WorkFolder() / "tune.raw" });

    MainWindow& window = run.StartShown();
    // Any state but None will do, as how far the playback has come by now depends on timing.
    EXPECT_NE(music::StateOf("Kelvar.Mid"), music::PlaybackState::None);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(music::StateOf("Kelvar.Mid"), music::PlaybackState::None);
    // The output setting belongs to the whole process and not to the window, so it is put back for
    // the tests that follow.
    music::SetOutput({});
}

// ---- The program's command line ---------------------------------------------------------------

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    QStringList shown; // each found in what the program writes
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

// Without the main window's fixture, since the program runs here as a process of its own and only
// its output and exit code are examined.
class CommandLine : public testing::TestWithParam<CommandLineCase> {};

// Answered and ended before any window exists, even with no display to open one on.
TEST_P(CommandLine, answersWithoutADisplay)
{
    const QString program = qEnvironmentVariable("KELVAR_BINARY_DIR") + QStringLiteral("/src/app/kelvar");
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // With the X11 plugin demanded and no display named, creating the GUI application would end
    // the program with an error. A normal exit with code 0 therefore shows that the options were
    // answered before that.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(program, GetParam().arguments);
    // False if the program did not start or has not ended within 20 seconds, so a program that
    // opened a window and stayed would fail here.
    ASSERT_TRUE(process.waitForFinished(20000));
    // Checked along with the exit code, because the code means nothing after a crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    for (const QString& text : GetParam().shown)
        EXPECT_TRUE(output.contains(text)) << output.toStdString();
}

// The last row puts an option of Qt's with its value in front, so that neither "-stylesheet" nor
// "none.qss" may be taken for a folder or hide the option after them.
INSTANTIATE_TEST_SUITE_P(Options, CommandLine,
    testing::Values(CommandLineCase { "version", { "--version" }, { "Kelvar 0.92 beta" } },
        CommandLineCase { "versionShort", { "-v" }, { "Kelvar 0.92 beta" } },
        CommandLineCase { "help", { "--help" }, { "Usage:", "--help", "--version", "Daggerfall" } },
        CommandLineCase { "helpShort", { "-h" }, { "Usage:", "--version" } },
        CommandLineCase {
            "versionAfterAQtOption", { "-stylesheet", "none.qss", "--version" }, { "Kelvar 0.92 beta" } }),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

// A folder that cannot be used is named, with the reason, where the command was given too.
TEST(CommandLinePath, anUnusableFolderIsToldOnStandardError)
{
    const QString program = qEnvironmentVariable("KELVAR_BINARY_DIR") + QStringLiteral("/src/app/kelvar");
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    // Home, data and configuration folders all point in here, which keeps the user's real settings
    // out of the test and the test out of them.
    TempDir home;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This program does go on to open its window, so it is given a platform that needs no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.path().string()));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((home / "data").string()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((home / "config").string()));
    // The message is compared in English. LANGUAGE, LC_ALL and LC_MESSAGES would each take
    // precedence over LANG, so they are removed.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    process.setProcessEnvironment(environment);
    // Never created, so the path is sure to be missing while still lying inside the temporary
    // folder.
    const QString nowhere = QString::fromStdString((home / "nowhere").string());
    process.start(program, { nowhere });
    ASSERT_TRUE(process.waitForStarted(20000));
    // Other lines may come first (a platform plugin's warning): read until the message is
    // there, or for as long as a slow machine may take to start the window.
    const QString told = QStringLiteral("kelvar: %1 does not exist.").arg(nowhere);
    QString errors;
    // At most 200 waits of 100 ms, about 20 seconds, ending as soon as the message is complete.
    // waitForReadyRead() watches standard output by default, so standard error is read after every
    // wait whatever it returned. The pieces are joined because the message may arrive in parts.
    for (int i = 0; i < 200 && !errors.contains(told); ++i) {
        process.waitForReadyRead(100);
        errors += QString::fromLocal8Bit(process.readAllStandardError());
    }
    // The program keeps running after the message, so it is ended here and waited for, before the
    // QProcess and the temporary folder it uses are destroyed.
    process.kill();
    process.waitForFinished(5000);
    EXPECT_TRUE(errors.contains(told)) << errors.toStdString();
}

} // namespace
} // namespace kelvar::test
