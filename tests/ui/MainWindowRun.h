// A main window started the way the program starts it, against a synthetic game folder: the
// working folder holds Kelvar.ini naming that folder, the Windows folder is an empty temporary
// one, and every message box and folder picker is answered through its test seam.
#pragma once

#include "GameFolderMaker.h"
#include "mbox/MBoxTestSeam.h"
#include "models/SlotSession.h"
#include "support/TempDir.h"
#include "ui/FolderPicker.h"
#include "ui/MainWindow.h"
#include "ui/TabStrip.h"
#include "ui/Twips.h"
#include "ui/TwipsGeometry.h"

#include <QApplication>
#include <QLineEdit>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace kelvar::test {

struct RunOptions
{
    bool writeIni = true;
    bool writeInstallerRecord = false; // Df_inst.dat naming the game folder
    // Slot 0 has its Savevars.dat, so the start shows it; without, the start shows empty lists.
    bool firstSlotLoadable = true;
};

class MainWindowRun final
{
public:
    explicit MainWindowRun(RunOptions options = {})
        : m_game(m_dir / "game")
        , m_work(m_dir / "work")
        , m_windows(m_dir / "windows")
        , m_wine(m_dir / "wine")
        , m_config(m_dir / "config")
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
    void LoadSlot(int position) { m_window->SlotTabs().SelectTab(position); }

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

    template <typename T = QWidget> T* Find(const char* name) const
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
class MainWindowTest : public testing::Test
{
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

// The session the window shows, found by its name as any part of the window is.
inline SlotSession& SessionOf(const QWidget& window)
{
    auto* session = window.findChild<SlotSession*>(QStringLiteral("SlotSession"));
    if (!session) {
        ADD_FAILURE() << "the window has no session";
        std::abort();
    }
    return *session;
}

// A rectangle given in twips, as the window was designed, in pixels.
inline QRect PixelsOf(double left, double top, double width, double height)
{
    return TwipsRect(left, top, width, height);
}

} // namespace kelvar::test
