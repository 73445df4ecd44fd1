// Following the game on a real main window, offscreen: the slot shown again after a save by the
// game (the view kept: sort, chosen row, scroll), beside a plain slot load of the same slot; a
// value typed into all 366 chosen faction rows; and the time from the game's write to the new
// value on screen, through the file watcher and its settling.
#include "BenchWorkspace.h"
#include "WindowBenchMain.h"
#include "GameFolderMaker.h"
#include "core/SavevarsLayout.h"
#include "models/SlotSession.h"
#include "ui/ColumnSorter.h"
#include "ui/GameFollow.h"
#include "ui/ListView.h"
#include "ui/MainWindow.h"
#include "ui/ReviewCommands.h"
#include "ui/SlotStrip.h"
#include "ui/TabStrip.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

namespace gm = kelvar::gamemaker;

const kelvar::bench::Workspace* g_workspace = nullptr;

void NextFrame() { QApplication::processEvents(); }

template <typename T>
T& PartOf(const QWidget& window, const char* name)
{
    return *window.findChild<T*>(QString::fromLatin1(name));
}
kelvar::SlotSession& SessionOf(const QWidget& window) { return PartOf<kelvar::SlotSession>(window, "SlotSession"); }

std::unique_ptr<kelvar::MainWindow> LoadedWindow(int page)
{
    auto window = std::make_unique<kelvar::MainWindow>();
    window->FinishStartup();
    window->show();
    NextFrame();
    PartOf<kelvar::SlotStrip>(*window, "SlotStrip").LoadSlot(0);
    PartOf<kelvar::TabStrip>(*window, "tbsOptions").SelectTab(page);
    NextFrame();
    return window;
}

// The game's save: slot 0's file written anew (a new file renamed over the old one) with one
// faction's reputation changed.
void GameSaves(std::int16_t value)
{
    const std::filesystem::path file = g_workspace->Savevars(0);
    std::vector<unsigned char> bytes = gm::MakeSavevars(0);
    gm::PutInt16(bytes, gm::FactionReputationOffset(200), value);
    const std::filesystem::path fresh = file.string() + ".tmp";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::rename(fresh, file);
}

// A faction page sorted by reputation, a row chosen and the list scrolled: what a reload keeps.
std::unique_ptr<kelvar::MainWindow> BusyWindow()
{
    auto window = LoadedWindow(1);
    PartOf<kelvar::ColumnSorter>(*window, "FactionSorter").OnHeaderClick(1);
    auto& list = PartOf<kelvar::ListView>(*window, "lvwFactions");
    list.SetSelectedRow(179);
    list.ScrollRowIntoView(179);
    NextFrame();
    return window;
}

// The same slot read again by a tab choice, with the same view: the figure the reload is held to.
void BM_SlotLoadSameView(benchmark::State& state)
{
    auto window = BusyWindow();
    auto& strip = PartOf<kelvar::SlotStrip>(*window, "SlotStrip");
    for (auto _ : state) {
        strip.ReloadSlot(0);
        NextFrame();
    }
    state.SetLabel("with next frame");
}

// The game saved: the watcher's news handled (identity check, reload, view restored) and the
// next frame.
void BM_ReloadAfterGameSave(benchmark::State& state)
{
    auto window = BusyWindow();
    auto& follow = PartOf<kelvar::GameFollow>(*window, "GameFollow");
    std::int16_t value = 100;
    for (auto _ : state) {
        state.PauseTiming();
        value = value == 100 ? 200 : 100;
        GameSaves(value);
        state.ResumeTiming();
        follow.OnSettled(true, false);
        NextFrame();
    }
    if (SessionOf(*window).Document().Value(kelvar::Area::Factions, 200) != value)
        state.SkipWithError("the game's value was not shown");
    state.SetLabel("with next frame");
}

// One value typed into all 366 chosen faction rows (one undo step), and the next frame.
void BM_ValueIntoAllFactionRows(benchmark::State& state)
{
    auto window = LoadedWindow(1);
    PartOf<kelvar::ReviewCommands>(*window, "ReviewCommands").SelectAll();
    auto& box = PartOf<QLineEdit>(*window, "txtFacRep");
    NextFrame();
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        box.setText(odd ? QStringLiteral("77") : QStringLiteral("-77"));
        NextFrame();
    }
    const kelvar::SlotDocument& doc = SessionOf(*window).Document();
    const std::int16_t last = odd ? 77 : -77;
    for (int row = 0; row < doc.FactionCount(); ++row)
        if (doc.Value(kelvar::Area::Factions, row) != last) {
            state.SkipWithError("the value did not reach every row");
            break;
        }
    state.SetLabel("366 rows, with next frame");
}

// From the game's write to the new value in the document on screen, through the watcher.
void BM_GameSaveToShown(benchmark::State& state)
{
    auto window = LoadedWindow(1);
    NextFrame();
    std::int16_t value = 300;
    for (auto _ : state) {
        value = value == 300 ? 301 : 300;
        QElapsedTimer timer;
        timer.start();
        GameSaves(value);
        while (SessionOf(*window).Document().Value(kelvar::Area::Factions, 200) != value && timer.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        NextFrame();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // The watcher goes quiet again before the next write.
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < 400)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    state.SetLabel("write to shown, settling included");
}

BENCHMARK(BM_SlotLoadSameView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadAfterGameSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValueIntoAllFactionRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSaveToShown)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return kelvar::bench::RunWindowBenchmarks(argc, argv, g_workspace); }
