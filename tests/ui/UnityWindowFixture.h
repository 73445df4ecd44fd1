// A main window on a modern engine's data folder made in a temporary folder: its own working
// folder (where Kelvar.ini is written), Windows folder and Wine prefix, so that nothing of the
// machine's is read, and no preset answer or picked folder left over from another test.
#pragma once

#include "UnitySaveMaker.h"
#include "support/FolderPickerTestSeam.h"
#include "support/MBoxTestSeam.h"
#include "support/TempDir.h"
#include "ui/MainWindow.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace kelvar::test {

class UnityWindowFixture : public testing::Test {
protected:
    UnityWindowFixture()
    {
        MBoxTestSeam::Reset();
        FolderPickerTestSeam::Reset();
        unitysave::MakeUnityDataFolder(data);
        std::filesystem::create_directories(work);
        std::filesystem::create_directories(windows);
        cwd.emplace(work);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    ~UnityWindowFixture() override
    {
        window.reset();
        MBoxTestSeam::Reset();
        FolderPickerTestSeam::Reset();
    }

    // A window started on `folder`, found through Kelvar.ini, with its first load done.
    MainWindow& Start(const std::filesystem::path& folder)
    {
        WriteText(work / "Kelvar.ini", "Directory=" + folder.string());
        window = std::make_unique<MainWindow>();
        window->FinishStartup();
        return *window;
    }

    TempDir dir;
    std::filesystem::path data = dir / "Daggerfall Unity";
    std::filesystem::path work = dir / "work";
    std::filesystem::path windows = dir / "windows";
    ScopedEnv winDir { "WINDIR", windows.c_str() };
    ScopedEnv winePrefix { "WINEPREFIX", (dir / "wine").c_str() };
    std::optional<ScopedWorkingDir> cwd;
    std::unique_ptr<MainWindow> window;
};

} // namespace kelvar::test
