// The main window on Daggerfall Unity's saves: a tab for every save, named as the game names it;
// the lists show the regions' legal reputation and the factions' reputation; an edit and a save
// change those digits and no other byte; the edit boxes keep the game's limits; the first run and
// the Configuration command find the engine's folders.
#include "support/FolderPickerTestSeam.h"
#include "UnitySaveMaker.h"
#include "GameFolderMaker.h"
#include "core/GameFolderConfig.h"
#include "support/MBoxTestSeam.h"
#include "support/Faults.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"
#include "ui/RestoreBackupDialog.h"
#include "ui/FactionPage.h"
#include "ui/FolderPicker.h"
#include "ui/ListView.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowRun.h"
#include "ui/RegionPage.h"
#include "ui/TabStrip.h"
#include "UnityWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace us = unitysave;
using test::ReadBytes;
using test::ScopedEnv;
using test::ScopedWorkingDir;
using test::TempDir;
using test::TreeSnapshot;
using test::WriteText;

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The tests share one order of work: change the made saves under data first, then Start the
// window, then pick a tab, since a load reads whatever the files hold at that moment. A save has
// two numbers here, its place in the tab strip and the number in its folder's name; the standard
// saves 0, 1, 4 and 12 sit on tabs 0 to 3.
class UnityWindow : public test::UnityWindowFixture {
protected:
    // The search goes by object name through all descendants of the window, so it finds menu
    // actions such as mnuSave as well as widgets.
    template <typename T = QWidget>
    T& Find(const char* name)
    {
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The row is the one in view, not the record's index in the save, so callers convert with
    // RowOfSource first. The assertion ends only this helper; the calling test runs on after it
    // fails.
    void ClickRow(ListView& list, int row)
    {
        // Scrolled first, because the click below lands at a point of the viewport and a row
        // outside it could not be hit.
        list.ScrollRowIntoView(row);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.RowRect(row).center());
        ASSERT_EQ(list.SelectedRow(), row);
    }
    QStringList Captions()
    {
        QStringList captions;
        for (int k = 0; k < SlotTabsOf(*window).TabCount(); ++k)
            captions << SlotTabsOf(*window).Caption(k);
        return captions;
    }
    // Takes the save's own number, not its tab's index: the files behind tab 3 are File(12, ...).
    fs::path File(int number, const char* name) const { return us::SaveFolder(data / "Saves", number) / name; }
};

TEST_F(UnityWindow, everySaveHasATabNamedAsTheGameNamesIt)
{
    us::SavePlan unnamed = us::PlanOf(0);
    unnamed.number = 7;
    unnamed.saveName = "";
    us::WriteSave(data / "Saves", unnamed);
    Start(data);

    QStringList want;
    for (const int number : { 0, 1, 4 })
        want << Q(us::PlanOf(number).saveName);
    // Save 7 is expected between 4 and 12, so the tabs go by number; by text, SAVE12 would come
    // before SAVE4.
    want << QStringLiteral("SAVE7") << Q(us::PlanOf(12).saveName);
    EXPECT_EQ(Captions(), want);
    // The first tab's save is on screen from the start.
    EXPECT_EQ(SessionOf(*window).Document().Format(), SlotFormat::Unity);
    EXPECT_EQ(SessionOf(*window).Document().Slot(), 0);
}

TEST_F(UnityWindow, manySavesMakeTheTabStripScroll)
{
    // Forty saves, 20 to 59, join the four standard ones, which makes the 44 tabs counted below
    // and puts save 59 last, at index 43.
    for (int number = 20; number < 60; ++number) {
        us::SavePlan plan = us::PlanOf(0);
        plan.number = number;
        plan.saveName = "Long journey number " + std::to_string(number);
        us::WriteSave(data / "Saves", plan);
    }
    // The width checks below need a window that has been laid out, so it is shown and waited for.
    Start(data).show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTabBar& bar = *SlotTabsOf(*window).Bar();
    EXPECT_EQ(bar.count(), 44);
    EXPECT_TRUE(bar.usesScrollButtons());
    EXPECT_LT(bar.width(), bar.sizeHint().width()); // the tabs do not all fit: the strip scrolls
    // However many tabs there are, the strip must stay within the window's content rather than
    // stretch past it.
    EXPECT_LE(SlotTabsOf(*window).width(), window->centralWidget()->width());

    // The last tab must load its save like any other, although the strip is too narrow to show
    // every tab at once.
    SlotTabsOf(*window).SelectTab(43);
    EXPECT_EQ(SessionOf(*window).Document().Slot(), 59);
    EXPECT_TRUE(SessionOf(*window).Document().Complete());
}

TEST_F(UnityWindow, theListsShowTheSavesValuesAndNames)
{
    Start(data);
    SlotTabsOf(*window).SelectTab(3); // SAVE12
    const us::SavePlan plan = us::PlanOf(12);
    ListView& regions = *RegionPageOf(*window).List();
    ListView& factions = *FactionPageOf(*window).List();
    ASSERT_EQ(regions.RowCount(), 62);
    // The plan is indexed by the record's place in the save and the list by rows in view, so each
    // lookup goes through RowOfSource and holds in whatever order the list is sorted.
    for (int k = 0; k < 62; ++k)
        EXPECT_EQ(regions.SubItemText(regions.RowOfSource(k), 1),
            QString::number(plan.legalRep[static_cast<std::size_t>(k)]));
    ASSERT_EQ(factions.RowCount(), us::Landmarks::kFactionCount);
    for (int k = 0; k < us::Landmarks::kFactionCount; ++k) {
        const us::Faction& f = plan.factions[static_cast<std::size_t>(k)];
        const int row = factions.RowOfSource(k);
        EXPECT_EQ(factions.RowText(row), Q(f.name)); // literally, control characters and all
        EXPECT_EQ(factions.SubItemText(row, 1), QString::number(f.rep));
        EXPECT_EQ(factions.SubItemText(row, 2), QString::number(f.power));
    }
    // Column 8 must give the related faction by name: the row of the record at kRuler shows the
    // name of the record at kClan.
    const int clan = factions.RowOfSource(us::Landmarks::kRuler);
    EXPECT_EQ(factions.SubItemText(clan, 8), Q(plan.factions[us::Landmarks::kClan].name));
    // A null and an empty QString compare equal, so this asks only that the region cell shows no
    // text.
    EXPECT_EQ(factions.SubItemText(factions.RowOfSource(us::Landmarks::kNoRegion), 6), QString());
    // The id whole, as the file has it, where it goes past 16 bits.
    EXPECT_EQ(factions.SubItemText(factions.RowOfSource(us::Landmarks::kWideId), 10), QStringLiteral("40000"));
}

TEST_F(UnityWindow, anEditAndASaveChangeThoseDigitsAndNoOtherByte)
{
    Start(data);
    SlotTabsOf(*window).SelectTab(1); // SAVE1: CR LF and a byte order mark
    ASSERT_EQ(SessionOf(*window).Document().Slot(), 1);
    // Taken after the load and before the first edit, so that a write made by the edits counts as
    // a change just as one made by the save does.
    const TreeSnapshot before(data);

    ListView& regions = *RegionPageOf(*window).List();
    ClickRow(regions, regions.RowOfSource(9));
    // setText changes the whole text in one go, so the page sees -100 at once and not the partial
    // texts that typing would pass through.
    RegionPageOf(*window).Box()->setText(QStringLiteral("-100"));
    PageTabsOf(*window).SelectTab(1);
    ListView& factions = *FactionPageOf(*window).List();
    ClickRow(factions, factions.RowOfSource(us::Landmarks::kAccented));
    FactionPageOf(*window).Box()->setText(QStringLiteral("5"));
    ASSERT_TRUE(Find<QAction>("mnuSave").isEnabled());

    Find<QAction>("mnuSave").trigger();
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    EXPECT_FALSE(Find<QAction>("mnuSave").isEnabled());
    // The expected files are made afresh from the same plan with only the two edited values
    // changed. Comparing whole files therefore also covers the line ends, the byte order mark and
    // the spacing around each number.
    us::SavePlan plan = us::PlanOf(1);
    plan.legalRep[9] = -100;
    plan.factions[us::Landmarks::kAccented].rep = 5;
    EXPECT_BYTES_EQ(ReadBytes(File(1, "SaveData.txt")), us::SaveDataText(plan).bytes);
    EXPECT_BYTES_EQ(ReadBytes(File(1, "FactionData.txt")), us::FactionDataText(plan).bytes);
    // The two files named are the ones allowed to differ; an empty answer means that nothing else
    // under data is reported as changed.
    EXPECT_EQ(TreeSnapshot(data).ChangesSince(before, { File(1, "SaveData.txt"), File(1, "FactionData.txt") }),
        std::vector<std::string> {});
}

// The engine loads a save without faction data with its default factions, so the window shows
// and saves the save's regions, with no factions and the reason in the status bar, and makes no
// FactionData.txt of its own.
struct NoFactionCase {
    const char* name;
    bool keepEmptyFile;  // an empty FactionData.txt rather than none
    // %1 stands for the save's folder, which is known only once the test runs and is filled in
    // there.
    const char* status;  // the status line's end, once the save is loaded
    bool folder = false; // a folder named FactionData.txt, which cannot be read as a file
};

class UnityWithoutFactions : public UnityWindow, public testing::WithParamInterface<NoFactionCase> {};

TEST_P(UnityWithoutFactions, showsAndSavesTheRegionsAndSaysWhyThereAreNoFactions)
{
    // Each case prepares FactionData.txt before the window starts, then expects the same things of
    // all three: no message box, 62 regions, no factions, and a save that writes SaveData.txt
    // alone.
    const NoFactionCase& c = GetParam();
    const fs::path factionData = File(12, "FactionData.txt");
    if (c.keepEmptyFile)
        WriteText(factionData, "");
    else
        fs::remove(factionData);
    // The folder case has keepEmptyFile false, so the branch above has already removed the file; a
    // folder could not be made while a file held that name.
    if (c.folder)
        fs::create_directory(factionData);
    Start(data);
    SlotTabsOf(*window).SelectTab(3); // SAVE12
    ASSERT_EQ(SessionOf(*window).Document().Slot(), 12);
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    const QString status = StatusOf(*window)->currentMessage();
    const QString folder = Q(us::SaveFolder(data / "Saves", 12).string());
    // The status line is checked from both ends: the start is common to all cases, and the end
    // gives the case's own reason.
    EXPECT_TRUE(status.startsWith(Q("Loaded " + us::PlanOf(12).saveName + ": 62 regions, no factions: ")))
        << status.toStdString();
    EXPECT_TRUE(status.endsWith(QString::fromUtf8(c.status).arg(folder))) << status.toStdString();

    EXPECT_TRUE(PageTabsOf(*window).isEnabled());
    ListView& regions = *RegionPageOf(*window).List();
    ASSERT_EQ(regions.RowCount(), 62);
    EXPECT_EQ(FactionPageOf(*window).List()->RowCount(), 0);
    // The empty faction page can still be opened. The test then goes back to the region page,
    // where the row clicked next is.
    PageTabsOf(*window).SelectTab(1);
    EXPECT_EQ(FactionPageOf(*window).List()->RowCount(), 0);
    PageTabsOf(*window).SelectTab(0);

    const TreeSnapshot before(data);
    ClickRow(regions, regions.RowOfSource(9));
    RegionPageOf(*window).Box()->setText(QStringLiteral("-100"));
    ASSERT_TRUE(Find<QAction>("mnuSave").isEnabled());
    Find<QAction>("mnuSave").trigger();
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    EXPECT_FALSE(Find<QAction>("mnuSave").isEnabled());
    us::SavePlan plan = us::PlanOf(12);
    plan.legalRep[9] = -100;
    EXPECT_BYTES_EQ(ReadBytes(File(12, "SaveData.txt")), us::SaveDataText(plan).bytes);
    EXPECT_EQ(TreeSnapshot(data).ChangesSince(before, { File(12, "SaveData.txt") }), std::vector<std::string> {});
    // The path must exist after the save just when it did before: not for "missing", but still for
    // "empty" and for the folder of "unreadable".
    EXPECT_EQ(fs::exists(factionData), c.keepEmptyFile || c.folder);
}

INSTANTIATE_TEST_SUITE_P(FactionData, UnityWithoutFactions,
    testing::Values(NoFactionCase { "missing", false,
                        "there is no FactionData.txt in %1, and the game gives such a save its default factions." },
        NoFactionCase {
            "empty", true, "FactionData.txt in %1 is empty, and the game gives such a save its default factions." },
        NoFactionCase { "unreadable", false,
            "FactionData.txt in %1 cannot be read, and the game gives such a save its default factions.", true }),
    [](const testing::TestParamInfo<NoFactionCase>& info) { return std::string(info.param.name); });

// Restore Backup lists the backups of every file a modern save wrote, puts the chosen one back
// over its own file and reads the slot again: whether the save is on screen or could no longer
// be loaded (its SaveData.txt gone), when the window has only the game folder to go by.
struct RestoreCase {
    const char* name;
    // When false, SaveData.txt is deleted and the session cleared after the save, so the restore
    // has no loaded document to start from.
    bool loaded;
};

class UnityRestore : public UnityWindow, public testing::WithParamInterface<RestoreCase> {};

TEST_P(UnityRestore, putsBackTheFileItWasTakenOfAndReadsTheSlotAgain)
{
    const TempDir dataHome;
    // Set before the window starts, so that what it keeps under the user's data folder goes to a
    // temporary one. Locals are destroyed in reverse order, so this goes before the folder it
    // points to.
    const ScopedEnv xdgData("XDG_DATA_HOME", dataHome.path().c_str());
    Start(data);
    SlotTabsOf(*window).SelectTab(1);
    const auto saveData = ReadBytes(File(1, "SaveData.txt"));
    ListView& regions = *RegionPageOf(*window).List();
    const QString shownBefore = regions.SubItemText(regions.RowOfSource(9), 1);
    // Region 9 must not hold -100 already, or the edit would change nothing and the restore would
    // prove nothing.
    ASSERT_NE(shownBefore, QStringLiteral("-100"));
    ClickRow(regions, regions.RowOfSource(9));
    RegionPageOf(*window).Box()->setText(QStringLiteral("-100"));
    // This save changes SaveData.txt and gives the dialog a backup of it to offer; the next line
    // makes sure that the file really changed.
    Find<QAction>("mnuSave").trigger();
    ASSERT_NE(ReadBytes(File(1, "SaveData.txt")), saveData);
    if (!GetParam().loaded) {
        fs::remove(File(1, "SaveData.txt"));
        SessionOf(*window).Clear();
        ASSERT_FALSE(SessionOf(*window).Document().Loaded());
    }
    MBoxTestSeam::Reset();

    QStringList offered;
    // RunRestoreBackup does not return while its modal dialog is open, so the steps in the dialog
    // are queued beforehand and run from the dialog's own event loop. A call placed after it would
    // come too late.
    QTimer::singleShot(0, [&offered] {
        auto* dialog = qobject_cast<RestoreBackupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTreeWidget* list = dialog->List();
        ASSERT_EQ(list->columnCount(), 4); // date, time, size, file
        // The file names of all rows are collected for the checks after the run, while a row for
        // SaveData.txt is made the current one for the button to act on.
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            offered << list->topLevelItem(row)->text(3);
            if (list->topLevelItem(row)->text(3) == QStringLiteral("SaveData.txt"))
                list->setCurrentItem(list->topLevelItem(row));
        }
        dialog->RestoreButton()->click();
    });
    // The answer must be in place before the run, since the message box is asked while the call
    // below is still under way.
    MBoxTestSeam::PresetAnswers({ 0 });
    window->RunRestoreBackup();

    EXPECT_TRUE(offered.contains(QStringLiteral("SaveData.txt"))) << offered.join(u',').toStdString();
    // SAVEVARS.DAT belongs to the DOS game's saves and has no place among the backups of a Unity
    // save.
    EXPECT_FALSE(offered.contains(QStringLiteral("SAVEVARS.DAT"))) << offered.join(u',').toStdString();
    EXPECT_BYTES_EQ(ReadBytes(File(1, "SaveData.txt")), saveData);
    ASSERT_TRUE(SessionOf(*window).Document().Loaded());
    // In the case that did not load, the session was empty before the restore, so this shows that
    // the slot was found and read again without one.
    EXPECT_EQ(SessionOf(*window).Document().Slot(), 1);
    EXPECT_FALSE(Find<QAction>("mnuSave").isEnabled());
    EXPECT_EQ(regions.SubItemText(regions.RowOfSource(9), 1), shownBefore);
}

INSTANTIATE_TEST_SUITE_P(Save, UnityRestore,
    testing::Values(RestoreCase { "onScreen", true }, RestoreCase { "thatDidNotLoad", false }),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// A region record without LegalRep (the key spelt legalRep): the engine takes 0, the list shows
// 0, and the box is locked for that row and says why; the next row takes edits as before.
TEST_F(UnityWindow, aRegionTheFileHoldsNoLegalRepFor_showsZeroAndLocksTheBox)
{
    const us::Text text = us::SaveDataText(us::PlanOf(0));
    std::string saveData(text.bytes.begin(), text.bytes.end());
    // rfind looks backwards from the offset for region 9 and so finds the nearest key before it.
    // The 10 is the key's eight letters and its two quotes; the new spelling is as long, so
    // everything after it stays where it was.
    const std::size_t key = saveData.rfind("\"LegalRep\"", text.offsets[9]);
    saveData.replace(key, 10, "\"legalRep\"");
    WriteText(File(0, "SaveData.txt"), saveData);
    Start(data);
    ASSERT_EQ(SessionOf(*window).Document().Slot(), 0);
    ListView& regions = *RegionPageOf(*window).List();
    QLineEdit& box = *RegionPageOf(*window).Box();
    // The usual tip is kept, to check that it comes back once a row that can be edited is chosen.
    const QString tip = box.toolTip();

    ClickRow(regions, regions.RowOfSource(9));
    EXPECT_EQ(regions.SubItemText(regions.RowOfSource(9), 1), QStringLiteral("0"));
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(box.toolTip(),
        QStringLiteral("The save holds no value for this row that an edit could replace: the game takes it for 0."));
    // The session itself refuses the edit too, so the lock does not depend on the box being
    // read-only.
    EXPECT_FALSE(SessionOf(*window).Edit(Area::Regions, 9, 5));

    ClickRow(regions, regions.RowOfSource(10));
    EXPECT_FALSE(box.isReadOnly());
    EXPECT_EQ(box.toolTip(), tip);
    box.setText(QStringLiteral("7"));
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    EXPECT_EQ(SessionOf(*window).Document().Value(Area::Regions, 10), 7);
}

// Kelvar lists a save the engine on Linux passes over (its folder spelt save12): the status line
// says so when it is loaded.
TEST_F(UnityWindow, aSaveTheGameOnLinuxDoesNotList_isLoadedAndTheStatusSaysSo)
{
    // Renamed before the start, so the window first meets the save under the lower case name; it
    // still gets the fourth tab and the number 12.
    fs::rename(us::SaveFolder(data / "Saves", 12), data / "Saves" / "save12");
    Start(data);
    SlotTabsOf(*window).SelectTab(3);
    ASSERT_EQ(SessionOf(*window).Document().Slot(), 12);
    const QString status = StatusOf(*window)->currentMessage();
    EXPECT_TRUE(status.endsWith(
        QStringLiteral(" (The game on Linux does not list this save: its folder is not spelt SAVE12.)")))
        << status.toStdString();
    EXPECT_TRUE(status.startsWith(Q("Loaded " + us::PlanOf(12).saveName + ": 62 regions, "))) << status.toStdString();
}

TEST_F(UnityWindow, theEditBoxKeepsTheGamesLimitsAndSaysSo)
{
    Start(data);
    ListView& regions = *RegionPageOf(*window).List();
    ClickRow(regions, regions.RowOfSource(0));
    const QString shown = regions.SubItemText(regions.RowOfSource(0), 1);

    // One answer for each of the two refused texts, as each one brings up its own message box.
    MBoxTestSeam::PresetAnswers({ 0, 0 });
    for (const char* text : { "101", "-101" }) {
        RegionPageOf(*window).Box()->setText(QString::fromLatin1(text));
        ASSERT_FALSE(MBoxTestSeam::AskedBoxes().empty()) << text;
        EXPECT_EQ(
            MBoxTestSeam::AskedBoxes().back().message, QStringLiteral("Please enter a number between -100 and 100."));
        // After a refusal the box goes back to the value the row held, so 101 does not stay there
        // to be taken for an accepted one.
        EXPECT_EQ(RegionPageOf(*window).Box()->text(), shown);
    }
    EXPECT_EQ(regions.SubItemText(regions.RowOfSource(0), 1), shown);
    EXPECT_FALSE(Find<QAction>("mnuSave").isEnabled());
    // The limit itself is allowed: 100 is taken without a third box and leaves something to save.
    RegionPageOf(*window).Box()->setText(QStringLiteral("100"));
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().size(), 2u);
    EXPECT_TRUE(Find<QAction>("mnuSave").isEnabled());
}

// Typed key by key, 150 passes through 1 and 15 before the game's limit refuses it: the row
// keeps what it held before the typing, and nothing is left to save.
TEST_F(UnityWindow, aValueRefusedAtItsLastDigitWritesNoneOfItsFirstOnes)
{
    Start(data);
    ListView& regions = *RegionPageOf(*window).List();
    const int row = regions.RowOfSource(0);
    ClickRow(regions, row);
    const QString shown = regions.SubItemText(row, 1);
    QLineEdit* box = RegionPageOf(*window).Box();
    MBoxTestSeam::PresetAnswers({ 0 });
    box->setFocus();
    // With the old text selected, the first key replaces it; otherwise the digits would be added
    // to the old value.
    box->selectAll();

    QTest::keyClicks(box, QStringLiteral("150"));

    // Only 150 is refused: 1 and 15 are within the limits and ask nothing, so there is exactly one
    // box. The row must then return to its value from before the typing, not to 15.
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_EQ(regions.SubItemText(row, 1), shown);
    EXPECT_EQ(box->text(), shown);
    EXPECT_FALSE(SessionOf(*window).IsModified());
    EXPECT_FALSE(Find<QAction>("mnuSave").isEnabled());
    // A cell that gives no font at all also passes, because an empty variant converts to a default
    // QFont, which is not bold.
    EXPECT_FALSE(regions.Table()->data(regions.Table()->index(0, 1), Qt::FontRole).value<QFont>().bold());
}

// What a file manager passes for one save: its folder, or a file in it, opens that save.
TEST_F(UnityWindow, aSavesFolderOrFileOnTheCommandLineOpensThatSave)
{
    for (const fs::path& given : { us::SaveFolder(data / "Saves", 12), File(4, "SaveData.txt") }) {
        SCOPED_TRACE(given.string());
        window = std::make_unique<MainWindow>(nullptr, given.string());
        window->FinishStartup();
        EXPECT_TRUE(window->StartProblem().isEmpty()) << window->StartProblem().toStdString();
        ASSERT_TRUE(SessionOf(*window).Document().Loaded());
        EXPECT_EQ(SessionOf(*window).Document().Format(), SlotFormat::Unity);
        // The file given lies in save 4 and the folder is that of save 12, so the last part of the
        // path tells which slot to expect.
        EXPECT_EQ(SessionOf(*window).Document().Slot(), given.filename() == "SaveData.txt" ? 4 : 12);
        // Assigning a new window would build it before the old one is destroyed; the reset keeps
        // the two from existing together.
        window.reset();
    }
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

TEST_F(UnityWindow, configurationTakesTheEnginesFolderAndBackTheDosGames)
{
    const fs::path game = dir / "DAGGER";
    gamemaker::MakeGameFolder(game);
    Start(game);
    ASSERT_EQ(SlotTabsOf(*window).TabCount(), 6);

    // The picker's answer is set before the command is triggered, because the command asks for it
    // while it runs.
    FolderPickerTestSeam::PresetAnswers({ Q(data.string()) });
    Find<QAction>("mnuConfiguration").trigger();
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    EXPECT_EQ(SessionOf(*window).GameFolder(), data.string());
    // The DOS game's six slots give way to the four Unity saves, so index 2 is now save 4.
    EXPECT_EQ(SlotTabsOf(*window).TabCount(), 4);
    EXPECT_EQ(SlotTabsOf(*window).Caption(2), Q(us::PlanOf(4).saveName));
    SlotTabsOf(*window).SelectTab(2);
    EXPECT_EQ(SessionOf(*window).Document().Format(), SlotFormat::Unity);
    EXPECT_EQ(SessionOf(*window).Document().Slot(), 4);

    FolderPickerTestSeam::PresetAnswers({ Q(game.string()) });
    Find<QAction>("mnuConfiguration").trigger();
    ASSERT_EQ(SlotTabsOf(*window).TabCount(), 6);
    // The DOS slot names are held in code page 1252, so they are converted to UTF-8 before being
    // compared with the captions.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(SlotTabsOf(*window).Caption(k).toStdString(), gamemaker::Cp1252ToUtf8(gamemaker::SlotName(k)));
}

TEST_F(UnityWindow, theFirstRunAsksAboutWhereTheEngineKeepsItsSaves)
{
    const fs::path config = dir / "config";
    const fs::path usual = config / "unity3d" / "Daggerfall Workshop" / "Daggerfall Unity";
    us::MakeUnityDataFolder(usual);
    const ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
    // Set before the window is made, since the constructor itself asks the question; this test
    // never calls FinishStartup.
    MBoxTestSeam::PresetAnswers({ 0 });

    window = std::make_unique<MainWindow>(); // no Kelvar.ini, no installer record
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes()[0].message, Q(DiscoveryQuestion(usual.string())));
    // Accepting the folder that was found is enough: the picker stays closed, and the folder is
    // both in use and written to Kelvar.ini for later.
    EXPECT_EQ(FolderPickerTestSeam::TimesAsked(), 0);
    EXPECT_EQ(SessionOf(*window).GameFolder(), usual.string());
    EXPECT_EQ(test::ReadText(work / "Kelvar.ini"), "Directory=" + usual.string());
    EXPECT_EQ(SlotTabsOf(*window).TabCount(), 4);
}

} // namespace
} // namespace kelvar
