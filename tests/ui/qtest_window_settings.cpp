// What the main window keeps between runs: size, place, maximized state, column widths, the
// slot chosen last, the tune on or off and the game folders used last, in the configuration
// folder the environment names, apart from Kelvar.ini.
#include "support/FolderPickerTestSeam.h"
#include "MainWindowRun.h"
#include "UnitySaveMaker.h"
#include "ui/ListView.h"
#include "ui/MainMenus.h"
#include "ui/Music.h"
#include "ui/RegionPage.h"
#include "ui/FactionPage.h"
#include "ui/SaveState.h"
#include "ui/WindowSettings.h"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QStatusBar>

namespace {

using namespace kelvar;
using namespace kelvar::test;

TEST_F(MainWindowTest, settings_liveInTheConfigurationFolderTheEnvironmentNames)
{
    MainWindowRun run;
    EXPECT_EQ(WindowSettings::FilePath().toStdString(), (run.ConfigFolder() / "kelvar" / "kelvar.conf").string());
    run.StartShown();
    run.Close();
    EXPECT_TRUE(std::filesystem::exists(run.ConfigFolder() / "kelvar" / "kelvar.conf"));
    EXPECT_EQ(ReadText(run.WorkFolder() / "Kelvar.ini"), "Directory=" + run.GameFolder().string());
}

TEST_F(MainWindowTest, sizePlaceAndColumnWidths_comeBackInTheNextRun)
{
    MainWindowRun run;
    MainWindow& first = run.StartShown();
    const QRect designed = first.geometry();
    const QRect chosen(designed.topLeft() + QPoint(30, 20), designed.size() + QSize(120, 80));
    first.setGeometry(chosen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.geometry() == chosen; }, 5000))
        << "the window never took its new place";
    RegionPageOf(first).List()->header()->resizeSection(0, 211);
    FactionPageOf(first).List()->header()->resizeSection(3, 97);
    const int listWidth = RegionPageOf(first).List()->width();
    run.Close();

    MainWindow& second = run.StartShown();
    EXPECT_EQ(second.geometry(), chosen);
    EXPECT_EQ(RegionPageOf(second).List()->columnWidth(0), 211);
    EXPECT_EQ(FactionPageOf(second).List()->columnWidth(3), 97);
    // The controls were laid out for the restored size, as for any resize.
    EXPECT_EQ(RegionPageOf(second).List()->width(), listWidth);

    // A load keeps them.
    run.LoadSlot(0);
    EXPECT_EQ(RegionPageOf(second).List()->columnWidth(0), 211);
    EXPECT_EQ(second.geometry(), chosen);
}

TEST_F(MainWindowTest, aMaximizedWindow_startsMaximizedNextTime)
{
    MainWindowRun run;
    MainWindow& first = run.StartShown();
    first.showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isMaximized(); }, 5000));
    run.Close();

    MainWindow& second = run.StartShown();
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isMaximized(); }, 5000));
}

// Widths the lists chose themselves fit that run's font and language: the next run fits its own.
TEST_F(MainWindowTest, widthsTheListsChose_areChosenAfreshNextRun)
{
    const QFont font = QApplication::font();
    MainWindowRun run;
    const int designed = FactionPageOf(run.StartShown()).List()->columnWidth(1);
    run.Close();
    QApplication::setFont(QFont(font.family(), font.pointSize() * 2));
    const int wider = FactionPageOf(run.StartShown()).List()->columnWidth(1); // "Reputation" at twice the size
    run.Close();
    QApplication::setFont(font);
    ASSERT_GT(wider, designed);
    EXPECT_EQ(FactionPageOf(run.StartShown()).List()->columnWidth(1), designed);
}

TEST_F(MainWindowTest, widthsKeptForOtherColumns_leaveTheDesignedOnes)
{
    MainWindowRun run;
    const int designed = RegionPageOf(run.StartShown()).List()->columnWidth(0);
    run.Close();
    std::filesystem::create_directories(run.ConfigFolder() / "kelvar");
    WriteText(run.ConfigFolder() / "kelvar" / "kelvar.conf", "[lvwRegions]\ncolumnWidths=300, 200\n");
    EXPECT_EQ(RegionPageOf(run.StartShown()).List()->columnWidth(0), designed);
}

// ---- The slot chosen last ---------------------------------------------------------------------

TEST_F(MainWindowTest, theSlotChosenLast_isLoadedAtTheNextStart)
{
    MainWindowRun run;
    run.StartShown();
    run.LoadSlot(3);
    run.Close();

    MainWindow& second = run.StartShown();
    EXPECT_EQ(SlotTabsOf(second).SelectedTab(), 3);
    EXPECT_EQ(SessionOf(second).Document().Slot(), 3);
    EXPECT_EQ(run.Find<ListView>("lvwRegions")->RowCount(), 62);
    EXPECT_EQ(StatusOf(second)->currentMessage(),
        QStringLiteral("Loaded %1: 62 regions, 366 factions").arg(SlotTabsOf(second).Caption(3)));
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

// The setting holds the slot's number, not its tab: one written by an earlier run, whatever it
// counted its tabs from, chooses the same slot.
TEST_F(MainWindowTest, aSlotKeptByAnEarlierRun_choosesThatSlotsTab)
{
    MainWindowRun run;
    std::filesystem::create_directories(run.ConfigFolder() / "kelvar");
    WriteText(run.ConfigFolder() / "kelvar" / "kelvar.conf", "[MainWindow]\nlastSlot=2\n");
    MainWindow& window = run.StartShown();
    EXPECT_EQ(SlotTabsOf(window).SelectedTab(), 2);
    EXPECT_EQ(SessionOf(window).Document().Slot(), 2);
    EXPECT_EQ(SessionOf(window).Document().Files().front().Path, run.Savevars(2));
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

// A slot kept while the game's file was missing is still the one chosen: its tab, and why it
// shows nothing. A choice kept by hand outside the slots leaves the first tab.
TEST_F(MainWindowTest, aKeptSlot_withoutItsFile_orOutOfRange)
{
    MainWindowRun run;
    run.StartShown();
    run.LoadSlot(5);
    run.Close();
    std::filesystem::remove(run.Savevars(5));
    MainWindow& second = run.StartShown();
    EXPECT_EQ(SlotTabsOf(second).SelectedTab(), 5);
    EXPECT_FALSE(SessionOf(second).Document().Loaded());
    EXPECT_TRUE(StatusOf(second)->currentMessage().startsWith("No SAVEVARS.DAT in "))
        << StatusOf(second)->currentMessage().toStdString();
    run.Close();

    WriteText(run.ConfigFolder() / "kelvar" / "kelvar.conf", "[MainWindow]\nlastSlot=9\n");
    MainWindow& third = run.StartShown();
    EXPECT_EQ(SlotTabsOf(third).SelectedTab(), 0);
    EXPECT_EQ(SessionOf(third).Document().Slot(), 0);
}

// ---- Edition > Music -------------------------------------------------------------------------

TEST_F(MainWindowTest, music_turnedOff_staysOffInTheNextRun_andOnAgainPlays)
{
    MainWindowRun run;
    const auto tune = std::filesystem::path(qEnvironmentVariable("KELVAR_BINARY_DIR").toStdString()) / "run"
        / "Kelvar.Mid";
    ASSERT_TRUE(std::filesystem::exists(tune)) << tune;
    std::filesystem::copy_file(tune, run.WorkFolder() / "Kelvar.Mid");
    music::SetOutput({ .renderFile = run.WorkFolder() / "tune.raw" });

    QAction* toggle = run.StartShown().findChild<QAction*>("mnuMusic");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_NE(music::StateOf("Kelvar.Mid"), music::PlaybackState::None);
    toggle->trigger();
    EXPECT_EQ(music::StateOf("Kelvar.Mid"), music::PlaybackState::None);
    run.Close();

    toggle = run.StartShown().findChild<QAction*>("mnuMusic");
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(music::StateOf("Kelvar.Mid"), music::PlaybackState::None);
    toggle->trigger();
    EXPECT_NE(music::StateOf("Kelvar.Mid"), music::PlaybackState::None);
    run.Close();
    EXPECT_TRUE(run.StartShown().findChild<QAction*>("mnuMusic")->isChecked());
    run.Close();
    music::SetOutput({});
}

// ---- File > Recent Folders -------------------------------------------------------------------

class RecentFolders : public MainWindowTest {
protected:
    QStringList Entries()
    {
        QStringList texts;
        for (const QAction* entry : run.Find<QMenu>("mnuRecentFolders")->actions())
            texts << entry->text();
        return texts;
    }
    // A game folder of the DOS game's six slots, or of the modern engine's saves.
    std::filesystem::path MakeFolder(const std::string& name, bool modern = false)
    {
        const std::filesystem::path folder = dir / name;
        if (modern)
            unitysave::MakeUnityDataFolder(folder);
        else
            gamemaker::MakeGameFolder(folder);
        return folder;
    }
    void Pick(const std::filesystem::path& folder)
    {
        FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(folder.string()) });
        run.Window().RunConfiguration();
    }
    static QString Entry(int number, const std::filesystem::path& folder, const char* kind)
    {
        QString shown = QString::fromStdString(folder.string());
        shown.replace('&', "&&");
        return QStringLiteral("&%1 %2 (%3)").arg(number).arg(shown, QString::fromUtf8(kind));
    }

    MainWindowRun run;
    TempDir dir;
};

TEST_F(RecentFolders, listTheLastFiveWithTheirKind_newestFirst_andComeBackNextRun)
{
    run.StartShown();
    EXPECT_EQ(Entries(), QStringList { Entry(1, run.GameFolder(), "classic") });
    const auto modern = MakeFolder("Daggerfall Unity", true);
    const auto amp = MakeFolder("Fighters & Mages");
    Pick(modern);
    Pick(amp);
    EXPECT_EQ(Entries(),
        (QStringList {
            Entry(1, amp, "classic"), Entry(2, modern, "modern engine"), Entry(3, run.GameFolder(), "classic") }));
    // The entry shows the folder's '&' as it is; the entry's access key is its number.
    const QAction* first = run.Find<QMenu>("mnuRecentFolders")->actions().front();
    EXPECT_EQ(first->iconText(), QStringLiteral("1 %1 (classic)").arg(QString::fromStdString(amp.string())));
    EXPECT_EQ(QKeySequence::mnemonic(first->text()), QKeySequence(Qt::ALT | Qt::Key_1));

    std::vector<std::filesystem::path> more;
    for (const char* name : { "C", "D", "E", "F" }) {
        more.push_back(MakeFolder(name));
        Pick(more.back());
    }
    Pick(modern); // once, moved to the front
    const QStringList five { Entry(1, modern, "modern engine"), Entry(2, more[3], "classic"),
        Entry(3, more[2], "classic"), Entry(4, more[1], "classic"), Entry(5, more[0], "classic") };
    EXPECT_EQ(Entries(), five);
    run.Close();
    run.StartShown();
    // The next start shows the folder of Kelvar.ini first: the same, the last one picked.
    EXPECT_EQ(Entries(), five);
}

// Choosing an entry is picking that folder in Configuration: Kelvar.ini, the slot names, and the
// same slot of that folder on screen; a folder that no longer holds slots is refused.
TEST_F(RecentFolders, choosingOne_isPickingItInConfiguration)
{
    MainWindow& window = run.StartShown();
    const auto other = MakeFolder("Other");
    Pick(other);
    run.LoadSlot(2);
    ASSERT_EQ(SessionOf(window).GameFolder(), other.string());

    run.Find<QMenu>("mnuRecentFolders")->actions().at(1)->trigger();
    EXPECT_EQ(SessionOf(window).GameFolder(), run.GameFolder().string());
    EXPECT_EQ(ReadText(run.WorkFolder() / "Kelvar.ini"), "Directory=" + run.GameFolder().string());
    EXPECT_EQ(SessionOf(window).Document().GameFolder(), run.GameFolder().string());
    EXPECT_EQ(SessionOf(window).Document().Slot(), 2);
    EXPECT_EQ(Entries().front(), Entry(1, run.GameFolder(), "classic"));
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());

    std::filesystem::remove_all(other);
    MBoxTestSeam::PresetAnswers({ 0 }); // the refusal's OK
    run.Find<QMenu>("mnuRecentFolders")->actions().at(1)->trigger();
    ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 1u);
    EXPECT_EQ(SessionOf(window).GameFolder(), run.GameFolder().string());
    EXPECT_EQ(SessionOf(window).Document().Slot(), 2);
}

// Edits on screen are asked about first, as for any folder change.
TEST_F(RecentFolders, choosingOne_withEdits_asksFirst_andCancelStays)
{
    MainWindow& window = run.StartShown();
    Pick(MakeFolder("Other"));
    run.TypeRegionValue("42");
    ASSERT_TRUE(SaveEnabledIn(window));
    MBoxTestSeam::PresetAnswers({ 2 }); // Cancel
    run.Find<QMenu>("mnuRecentFolders")->actions().at(1)->trigger();
    EXPECT_EQ(
        MBoxTestSeam::AskedBoxes().back().message, kelvar::test::SaveQuestion(SessionOf(window).Document().SlotName()));
    EXPECT_EQ(SessionOf(window).GameFolder(), (dir / "Other").string());
    EXPECT_TRUE(SaveEnabledIn(window));
}

} // namespace
