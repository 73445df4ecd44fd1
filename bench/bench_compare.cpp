// A comparison of the slot on screen with another slot beside a slot load, in one run: both on a
// real main window, each with the frame that follows it, alternating two other slots so that each
// comparison reads a file and pairs every row afresh, as each load reads one and fills every row.
// The comparison is meant to cost no more than half as much again as the load.
#include "BenchWorkspace.h"
#include "WindowBenchMain.h"
#include "core/SavevarsLayout.h"
#include "models/SlotComparison.h"
#include "ui/CompareCommands.h"
#include "ui/ListView.h"
#include "ui/MainWindow.h"
#include "ui/SlotStrip.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

const kelvar::bench::Workspace* g_workspace = nullptr;

void NextFrame() { QApplication::processEvents(); }

template <typename T>
T& PartOf(const QWidget& window, const char* name)
{
    return *window.findChild<T*>(QString::fromLatin1(name));
}

std::unique_ptr<kelvar::MainWindow> LoadedWindow()
{
    auto window = std::make_unique<kelvar::MainWindow>();
    window->FinishStartup();
    window->show();
    NextFrame();
    PartOf<kelvar::SlotStrip>(*window, "SlotStrip").LoadSlot(0);
    NextFrame();
    return window;
}

void BM_SlotLoad(benchmark::State& state)
{
    auto window = LoadedWindow();
    auto& strip = PartOf<kelvar::SlotStrip>(*window, "SlotStrip");
    int position = 0;
    for (auto _ : state) {
        position = position == 0 ? 1 : 0;
        strip.LoadSlot(position);
        NextFrame();
    }
    if (PartOf<kelvar::ListView>(*window, "lvwFactions").RowCount() != kelvar::kFactionCount)
        state.SkipWithError("the faction list was not filled");
    state.SetLabel("with next frame");
}

void BM_CompareWithSlot(benchmark::State& state)
{
    auto window = LoadedWindow();
    auto& commands = PartOf<kelvar::CompareCommands>(*window, "CompareCommands");
    const std::string folder = g_workspace->GameFolder().string();
    int slot = 1;
    for (auto _ : state) {
        slot = slot == 1 ? 2 : 1;
        if (!commands.CompareWithSource(
                { kelvar::CompareSource::Kind::Slot, folder, slot, {}, {}, {} }, QStringLiteral("Save%1").arg(slot)))
            state.SkipWithError("the other slot could not be read");
        NextFrame();
    }
    if (commands.Comparison().DifferenceCount() == 0)
        state.SkipWithError("nothing differs: the comparison was not made");
    state.SetLabel("with next frame");
}

BENCHMARK(BM_SlotLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareWithSlot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return kelvar::bench::RunWindowBenchmarks(argc, argv, g_workspace); }
