// A main window started the way the program starts it, against a synthetic game folder: the
// working folder holds Kelvar.ini naming that folder, the Windows folder is an empty temporary
// one, and every message box and folder picker is answered through its test seam.
#pragma once

#include "support/FolderPickerTestSeam.h"
#include "GameFolderMaker.h"
#include "support/MBoxTestSeam.h"
#include "models/SlotSession.h"
#include "support/TempDir.h"
#include "ui/ColumnSorter.h"
#include "ui/FactionPage.h"
#include "ui/FindField.h"
#include "ui/FolderPicker.h"
#include "ui/MainWindow.h"
#include "ui/RegionPage.h"
#include "ui/TabStrip.h"
#include "ui/Twips.h"
#include "ui/TwipsGeometry.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRect>
#include <QStatusBar>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace kelvar::test {

// A part of the window found by its name, as the user's tools (accessibility, tests) find it.
// A window without it cannot be tested further.
template <typename T>
T& PartOf(const QObject& window, const char* name)
{
    T* part = window.findChild<T*>(QString::fromLatin1(name));
    if (!part) {
        ADD_FAILURE() << "the window has no " << name;
        std::abort();
    }
    return *part;
}

inline SlotSession& SessionOf(const QObject& window) { return PartOf<SlotSession>(window, "SlotSession"); }
// The question about unsaved edits, which names their slot.
inline QString SaveQuestion(const std::string& slotName)
{
    return QStringLiteral("Save changes made to %1?").arg(QString::fromStdString(slotName));
}
inline TabStrip& SlotTabsOf(const QObject& window) { return PartOf<TabStrip>(window, "tbsSavegames"); }
inline TabStrip& PageTabsOf(const QObject& window) { return PartOf<TabStrip>(window, "tbsOptions"); }
inline RegionPage& RegionPageOf(const QObject& window) { return PartOf<RegionPage>(window, "fraOptions_0"); }
inline FactionPage& FactionPageOf(const QObject& window) { return PartOf<FactionPage>(window, "fraOptions_1"); }
inline QStatusBar* StatusOf(const QObject& window) { return &PartOf<QStatusBar>(window, "sbrStatus"); }
inline FindField& FindFieldOf(const QObject& window) { return PartOf<FindField>(window, "txtFind"); }
inline ColumnSorter& RegionSorterOf(const QObject& window) { return PartOf<ColumnSorter>(window, "RegionSorter"); }
inline ColumnSorter& FactionSorterOf(const QObject& window) { return PartOf<ColumnSorter>(window, "FactionSorter"); }
// Save: the menu item and the tool-bar button are enabled together; the menu item counts.
inline bool SaveEnabledIn(const QObject& window) { return PartOf<QAction>(window, "mnuSave").isEnabled(); }

struct RunOptions {
    bool writeIni = true;
    bool writeInstallerRecord = false; // Df_inst.dat naming the game folder
    // Slot 0 has its Savevars.dat, so the start shows it; without, the start shows empty lists.
    bool firstSlotLoadable = true;
};

class MainWindowRun final {
public:
    explicit MainWindowRun(RunOptions options = {})
        : m_game(m_dir / "game"), m_work(m_dir / "work"), m_windows(m_dir / "windows"), m_wine(m_dir / "wine"),
          m_config(m_dir / "config")
    {
        gamemaker::MakeGameFolder(m_game);
        if (!options.firstSlotLoadable)
            std::filesystem::remove(gamemaker::SavevarsPath(m_game, 0));
        std::filesystem::create_directories(m_work);
        std::filesystem::create_directories(m_windows);
        std::filesystem::create_directories(m_wine);
        std::filesystem::create_directories(m_config);
        if (options.writeIni)
            WriteText(m_work / "Kelvar.ini", "Directory=" + m_game.string());
        if (options.writeInstallerRecord)
            WriteText(m_windows / "Df_inst.dat", m_game.string() + "\r\n");
        m_winePrefix.emplace("WINEPREFIX", m_wine.c_str());
        m_winDir.emplace("WINDIR", m_windows.c_str());
        // Every run starts with nothing kept from an earlier window.
        m_configHome.emplace("XDG_CONFIG_HOME", m_config.c_str());
        m_cwd.emplace(m_work);
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // The startup runs here, as the program's own start does.
    MainWindow& Start(std::optional<std::string> gameFolderForThisRun = std::nullopt)
    {
        m_window = std::make_unique<MainWindow>(nullptr, std::move(gameFolderForThisRun));
        // The tests look at the window as the start leaves it, the first slot loaded included.
        m_window->FinishStartup();
        return *m_window;
    }

    // Shown, active and laid out, as the user first sees it.
    MainWindow& StartShown()
    {
        Start();
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }

    // The user chooses slot tab `position`; the load runs to its end before this returns.
    void LoadSlot(int position) { SlotTabsOf(*m_window).SelectTab(position); }

    // The user types a new value over the region page's box, for the row the load chose.
    void TypeRegionValue(const QString& text)
    {
        auto* box = Find<QLineEdit>("txtRegRep");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    MainWindow& Window() { return *m_window; }
    const std::filesystem::path& GameFolder() const { return m_game; }
    const std::filesystem::path& WorkFolder() const { return m_work; }
    const std::filesystem::path& ConfigFolder() const { return m_config; }
    // The window as the user closes it (the closing question answered through the seam).
    void Close()
    {
        m_window->close();
        m_window.reset();
    }
    std::filesystem::path Savevars(int slot) const { return gamemaker::SavevarsPath(m_game, slot); }

    template <typename T = QWidget>
    T* Find(const char* name) const
    {
        T* found = m_window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

private:
    TempDir m_dir;
    std::filesystem::path m_game;
    std::filesystem::path m_work;
    std::filesystem::path m_windows;
    std::filesystem::path m_wine;
    std::filesystem::path m_config;
    std::optional<ScopedEnv> m_winePrefix;
    std::optional<ScopedEnv> m_winDir;
    std::optional<ScopedEnv> m_configHome;
    std::optional<ScopedWorkingDir> m_cwd;
    std::unique_ptr<MainWindow> m_window;
};

// The seams start empty for every test and are left empty after it.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        MBoxTestSeam::Reset();
        FolderPickerTestSeam::Reset();
    }
    void TearDown() override
    {
        MBoxTestSeam::Reset();
        FolderPickerTestSeam::Reset();
    }
};

// A rectangle given in twips, as the window was designed, in pixels.
inline QRect PixelsOf(double left, double top, double width, double height)
{
    return TwipsRect(left, top, width, height);
}

} // namespace kelvar::test

namespace kelvar {
// The tests of every folder reach the window's parts the same way.
using test::FactionPageOf;
using test::FactionSorterOf;
using test::FindFieldOf;
using test::PageTabsOf;
using test::PartOf;
using test::RegionPageOf;
using test::RegionSorterOf;
using test::SaveEnabledIn;
using test::SessionOf;
using test::SlotTabsOf;
using test::StatusOf;
} // namespace kelvar
