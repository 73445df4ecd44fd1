/*
 * Builds throwaway folders for the benchmarks and removes them again. A workspace fills its game
 * folder first, writes the ini that names it, then moves the whole process into the working
 * folder, so relative paths resolve there while it lives. The message filter is separate and keeps
 * its state in one global.
 */
#include "BenchWorkspace.h"

#include "GameFolderMaker.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kelvar::bench {

namespace fs = std::filesystem;

namespace {

fs::path UniqueTempPath(const char* purpose)
{
    static std::atomic<int> counter { 0 };
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The process id keeps parallel programs apart; the counter separates two calls that read the
    // same clock value.
    return fs::temp_directory_path()
        / ("kelvar-bench-" + std::string(purpose) + "-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-"
            + std::to_string(counter++));
}

QtMessageHandler g_previousHandler = nullptr;

void FilterOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

TempFolder::TempFolder(const char* purpose) : m_path(UniqueTempPath(purpose)) { fs::create_directories(m_path); }

TempFolder::~TempFolder()
{
    // The error-code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

void WriteKelvarIni(const fs::path& folder, const fs::path& gameFolder)
{
    std::ofstream ini(folder / "Kelvar.ini", std::ios::binary);
    // The prefix is ten characters, the number fuzz_first_line skips when it reads this file's
    // folder.
    ini << "Directory=" << gameFolder.string();
}

fs::path RunFolder() { return KELVAR_BENCH_RUN_DIR; }

Workspace::Workspace(bool withPortraits) : m_game("game"), m_work("work"), m_wine("wine")
{
    gamemaker::MakeGameFolder(m_game.Path());
    WriteKelvarIni(m_work.Path(), m_game.Path());
    // Only a link is made, so removing the working folder leaves the portraits themselves in
    // place.
    if (withPortraits && fs::is_directory(RunFolder() / "faces"))
        fs::create_directory_symlink(RunFolder() / "faces", m_work.Path() / "faces");
    ::setenv("WINEPREFIX", m_wine.Path().c_str(), 1);
    ::setenv("WINDIR", (m_wine.Path() / "windows").c_str(), 1);
    m_previousWorkingFolder = fs::current_path();
    fs::current_path(m_work.Path());
}

Workspace::~Workspace()
{
    // Step out before the members' destructors delete the folder the process stands in.
    std::error_code ignored;
    fs::current_path(m_previousWorkingFolder, ignored);
}

fs::path Workspace::Savevars(int slot) const { return gamemaker::SavevarsPath(m_game.Path(), slot); }

// Call once: a second call would make the filter its own previous handler, forwarding to itself
// endlessly.
void QuietOffscreenNotes() { g_previousHandler = qInstallMessageHandler(FilterOffscreenNotes); }

} // namespace kelvar::bench
