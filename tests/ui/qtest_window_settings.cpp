// What the main window keeps between runs: size, place, maximized state and column widths, in
// the configuration folder the environment names, apart from Kelvar.ini.
#include "MainWindowRun.h"
#include "ui/ListView.h"
#include "ui/RegionPage.h"
#include "ui/FactionPage.h"
#include "ui/WindowSettings.h"

#include <QHeaderView>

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
    QTRY_COMPARE(first.geometry(), chosen);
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
    run.LoadSlot(1);
    EXPECT_EQ(RegionPageOf(second).List()->columnWidth(0), 211);
    EXPECT_EQ(second.geometry(), chosen);
}

TEST_F(MainWindowTest, aMaximizedWindow_startsMaximizedNextTime)
{
    MainWindowRun run;
    MainWindow& first = run.StartShown();
    first.showMaximized();
    QTRY_VERIFY(first.isMaximized());
    run.Close();

    MainWindow& second = run.StartShown();
    QTRY_VERIFY(second.isMaximized());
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

} // namespace
