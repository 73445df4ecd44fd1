// A real main window on a synthetic game folder, for damaging a slot's files around a load or a
// save: the whole temporary tree (game folder, working folder, Windows folder) can be snapshot
// before and compared after, and every message box is answered and counted.
#pragma once

#include "GameFolderMaker.h"
#include "support/MBoxTestSeam.h"
#include "support/Faults.h"
#include "ui/FactionPage.h"
#include "ui/ListView.h"
#include "ui/MainWindowRun.h"
#include "ui/RegionPage.h"
#include "ui/SaveState.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kelvar::test {

class SlotFaultTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A stock of answers, so that an unexpected box is counted instead of waiting for a click.
        MBoxTestSeam::PresetAnswers(std::vector<std::int16_t>(32, 0));
        m_run.emplace();
        m_run->StartShown();
        ASSERT_EQ(BoxesAsked(), 0u);
    }
    void TearDown() override
    {
        m_run.reset();
        MainWindowTest::TearDown();
    }

    MainWindowRun& Run() { return *m_run; }
    MainWindow& Window() { return m_run->Window(); }
    ListView& Regions() { return *RegionPageOf(Window()).List(); }
    ListView& Factions() { return *FactionPageOf(Window()).List(); }
    // Everything the test made: the game folder and the working and Windows folders beside it.
    std::filesystem::path Root() const { return m_run->GameFolder().parent_path(); }
    std::filesystem::path Savevars(int slot = 0) const { return m_run->Savevars(slot); }
    TreeSnapshot Snapshot() const { return TreeSnapshot(Root()); }

    std::size_t BoxesAsked() const { return MBoxTestSeam::AskedBoxes().size(); }

    bool SaveEnabled()
    {
        auto* menu = Window().findChild<QAction*>("mnuSave");
        auto* button = Window().findChild<QAction*>("tblMenus_Save");
        EXPECT_TRUE(menu && button);
        if (!menu || !button)
            return false;
        EXPECT_EQ(menu->isEnabled(), button->isEnabled());
        return menu->isEnabled();
    }

    // The user's edits: a region value typed over the region page's box, then a faction value
    // over the faction page's, each for the row the page chose first.
    void EditBothPages(const QString& regionValue, const QString& factionValue)
    {
        PageTabsOf(Window()).SelectTab(0);
        m_run->TypeRegionValue(regionValue);
        PageTabsOf(Window()).SelectTab(1);
        QLineEdit* box = FactionPageOf(Window()).Box();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, factionValue);
        PageTabsOf(Window()).SelectTab(0);
    }

private:
    std::optional<MainWindowRun> m_run;
};

} // namespace kelvar::test
