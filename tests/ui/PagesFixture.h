// A real main window on a synthetic game folder with slot 1 loaded, and the helpers the tests of
// the region and faction pages share: the pages' controls by name, real clicks on rows and
// entries, the Save state and the boxes that were asked.
#pragma once

#include "GameFolderMaker.h"
#include "core/NameTables.h"
#include "core/SavevarsLayout.h"
#include "core/Standing.h"
#include "support/MBoxTestSeam.h"
#include "support/TempDir.h"
#include "ui/MainWindowRun.h"
#include "ui/FactionPage.h"
#include "ui/ListView.h"
#include "ui/MainWindow.h"
#include "ui/RegionPage.h"
#include "ui/TabStrip.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvar::test {

namespace gm = gamemaker;

enum class Page { Regions = 0, Factions = 1 }; // by their tab's position

inline const char* PageName(Page page) { return page == Page::Regions ? "Regions" : "Factions"; }

// Where the build drew the portraits: <build>/run/faces.
inline std::filesystem::path BuiltFaces()
{
    return std::filesystem::path(qEnvironmentVariable("KELVAR_BINARY_DIR").toStdString()) / "run" / "faces";
}

class LoadedWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_run = std::make_unique<MainWindowRun>();
        std::filesystem::create_directory_symlink(BuiltFaces(), m_run->WorkFolder() / "faces");

        MBoxTestSeam::Reset();
        // A stock of "OK" answers, so that a box nobody expected is counted instead of waiting
        // for a click that never comes.
        MBoxTestSeam::PresetAnswers(std::vector<std::int16_t>(32, 0));
        m_window = &m_run->Start();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        ASSERT_EQ(MBoxTestSeam::AskedBoxes().size(), 0u);

        SlotTabsOf(*m_window).SelectTab(0);
        ASSERT_EQ(Regions().RowCount(), gm::kRegionCount);
        ASSERT_EQ(Factions().RowCount(), gm::kFactionCount);
        ASSERT_EQ(PageTabsOf(*m_window).SelectedTab(), 0);
    }

    void TearDown() override
    {
        m_window = nullptr;
        m_run.reset();
        MBoxTestSeam::Reset();
    }

    MainWindow& Window() { return *m_window; }
    SlotSession& Session() { return SessionOf(*m_window); }
    std::filesystem::path Savevars(int slot = 0) const { return m_run->Savevars(slot); }
    const std::filesystem::path& WorkDir() const { return m_run->WorkFolder(); }

    template <typename T>
    T& Find(const char* name)
    {
        T* found = m_window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    ListView& Regions() { return Find<ListView>("lvwRegions"); }
    ListView& Factions() { return Find<ListView>("lvwFactions"); }
    QLineEdit& RegionBox() { return Find<QLineEdit>("txtRegRep"); }
    QLineEdit& FactionBox() { return Find<QLineEdit>("txtFacRep"); }
    QListWidget& Allies() { return Find<QListWidget>("lstAllies"); }
    QListWidget& Enemies() { return Find<QListWidget>("lstEnemies"); }
    QLabel& Face() { return Find<QLabel>("pctFace"); }

    ListView& List(Page page) { return page == Page::Regions ? Regions() : Factions(); }
    QLineEdit& Box(Page page) { return page == Page::Regions ? RegionBox() : FactionBox(); }
    std::int16_t Current(Page page)
    {
        return page == Page::Regions ? Find<RegionPage>("fraOptions_0").Current()
                                     : Find<FactionPage>("fraOptions_1").Current();
    }

    void ShowPage(Page page)
    {
        PageTabsOf(*m_window).SelectTab(static_cast<int>(page));
        ASSERT_EQ(PageTabsOf(*m_window).SelectedTab(), static_cast<int>(page));
    }

    // The menu entry and the tool-bar button, which must always agree.
    bool SaveEnabled()
    {
        const bool menu = Find<QAction>("mnuSave").isEnabled();
        EXPECT_EQ(Find<QAction>("tblMenus_Save").isEnabled(), menu);
        return menu;
    }

    std::size_t BoxesAsked() const { return MBoxTestSeam::AskedBoxes().size(); }

    // A real click on the row, after bringing it into view.
    void ClickRow(ListView& list, int row)
    {
        ASSERT_GE(row, 0);
        list.ScrollRowIntoView(row);
        const QRect rect = list.RowRect(row);
        ASSERT_TRUE(list.viewport()->rect().contains(rect.center())) << "row " << row;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    void ClickEntry(QListWidget& entries, int index)
    {
        QListWidgetItem* item = entries.item(index);
        ASSERT_NE(item, nullptr) << index;
        QTest::mouseClick(entries.viewport(), Qt::LeftButton, Qt::NoModifier, entries.visualItemRect(item).center());
    }

    // The row a faction record was read into, wherever sorting has put it.
    int RowOfRecord(int record)
    {
        for (int row = 0; row < Factions().RowCount(); ++row)
            if (Factions().SourceRow(row) >= 0
                && Session().Document().Faction(Factions().SourceRow(row)).Record == record)
                return row;
        ADD_FAILURE() << "no row holds record " << record;
        return -1;
    }

    int RowOfRegion(int region)
    {
        const QString name = QString::fromStdString(
            StandardNameTables().RegionNames.at(static_cast<std::size_t>(region)));
        for (int row = 0; row < Regions().RowCount(); ++row)
            if (Regions().RowText(row) == name)
                return row;
        ADD_FAILURE() << "no row holds region " << region;
        return -1;
    }

    // Makes a value what the slot's document holds as loaded, as if the file had held it.
    void PlantValue(Page page, int sourceRow, std::int16_t value)
    {
        SlotDocument& doc = Session().Document();
        SlotDocument::Builder planted { doc };
        if (page == Page::Regions)
            planted.Regions().at(static_cast<std::size_t>(sourceRow)).Loaded = value;
        else
            planted.Factions().at(static_cast<std::size_t>(sourceRow)).Fields.Reputation = value;
        doc.SetValue(page == Page::Regions ? Area::Regions : Area::Factions, sourceRow, value);
    }

    // The row the page's tests edit: the region page's RegionLandmarks::kOne, the faction
    // page's first record, both set to 5 and chosen with a click.
    int ChooseRowOfFive(Page page)
    {
        ShowPage(page);
        ListView& list = List(page);
        const int row = page == Page::Regions ? RowOfRegion(gm::RegionLandmarks::kOne)
                                              : RowOfRecord(gm::Landmarks::kFirstRecord);
        PlantValue(page, list.SourceRow(row), 5);
        ClickRow(list, row);
        EXPECT_EQ(list.SelectedRow(), row);
        EXPECT_EQ(Box(page).text(), QStringLiteral("5"));
        EXPECT_EQ(Current(page), 5);
        return row;
    }

    static QStringList Entries(const QListWidget& list)
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }

    QString NameOfRecord(int record) const
    {
        return QString::fromStdString(gm::Cp1252ToUtf8(m_plan.factions.at(static_cast<std::size_t>(record)).name));
    }

    const gm::SavevarsPlan m_plan = gm::PlanSavevars(0);

private:
    std::unique_ptr<MainWindowRun> m_run;
    MainWindow* m_window = nullptr;
};

} // namespace kelvar::test
