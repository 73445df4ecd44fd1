// The user's actions on a real main window, offscreen: the slot load (both lists, progress window
// included), the save of all 428 values, the row choice on the faction page and the header click
// on each faction column. Each action is measured alone and again with the frame that follows it
// (the event loop's next pass, where the layout and the paint the action caused are done).
#include "BenchWorkspace.h"
#include "WindowBenchMain.h"
#include "GameFolderMaker.h"
#include "core/ClassicSlot.h"
#include "core/SavevarsLayout.h"
#include "core/SlotSave.h"
#include "models/SlotSession.h"
#include "ui/SlotStrip.h"
#include "ui/ColumnSorter.h"
#include "ui/FactionPage.h"
#include "ui/ListView.h"
#include "ui/MainWindow.h"
#include "ui/RegionPage.h"
#include "ui/TabStrip.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>

#include <memory>

namespace {

const kelvar::bench::Workspace* g_workspace = nullptr;

void NextFrame() { QApplication::processEvents(); }

// The window's parts, found by name as the tests find them; each benchmark finds them before its
// loop, as the window's own code holds them, so that the search is not timed with the action.
template <typename T>
T& PartOf(const QWidget& window, const char* name)
{
    return *window.findChild<T*>(QString::fromLatin1(name));
}
kelvar::SlotSession& SessionOf(const QWidget& window) { return PartOf<kelvar::SlotSession>(window, "SlotSession"); }
kelvar::ListView* FactionList(const QWidget& window) { return &PartOf<kelvar::ListView>(window, "lvwFactions"); }
kelvar::ColumnSorter& FactionSorter(const QWidget& window)
{
    return PartOf<kelvar::ColumnSorter>(window, "FactionSorter");
}

// A shown main window with slot 0 loaded, as the user has it after choosing the first tab; page
// 0 is the regions', 1 the factions'.
std::unique_ptr<kelvar::MainWindow> LoadedWindow(int page = 0)
{
    auto window = std::make_unique<kelvar::MainWindow>();
    window->FinishStartup();
    window->show();
    NextFrame();
    PartOf<kelvar::SlotStrip>(*window, "SlotStrip").LoadSlot(0);
    if (page == 1)
        PartOf<kelvar::TabStrip>(*window, "tbsOptions").SelectTab(1);
    NextFrame();
    return window;
}

bool WithFrame(const benchmark::State& state) { return state.range(0) != 0; }

void SetFrameLabel(benchmark::State& state) { state.SetLabel(WithFrame(state) ? "with next frame" : "call only"); }

// Alternating two slots, so each load replaces every row with different values.
void BM_SlotLoad(benchmark::State& state)
{
    auto window = LoadedWindow();
    auto& strip = PartOf<kelvar::SlotStrip>(*window, "SlotStrip"); // found once: the loop times the load
    int position = 0;
    for (auto _ : state) {
        position = position == 0 ? 1 : 0;
        strip.LoadSlot(position);
        if (WithFrame(state))
            NextFrame();
    }
    if (FactionList(*window)->RowCount() != kelvar::kFactionCount)
        state.SkipWithError("the faction list was not filled");
    SetFrameLabel(state);
}

// The user's first choice of a slot in a window just built and shown: the start's own load (of
// the same slot, before the window shows) is out of the measured part, and the faction page,
// behind the region page, has never been shown.
void BM_SlotLoadFreshWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<kelvar::MainWindow>();
        window->FinishStartup(); // the start's own load, out of the measured part
        window->show();
        NextFrame();
        auto& strip = PartOf<kelvar::SlotStrip>(*window, "SlotStrip");
        state.ResumeTiming();
        strip.LoadSlot(0);
        NextFrame();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.SetLabel("with next frame");
}

// The document load alone: one read of the file and its decoding, no list.
void BM_LoadDocument(benchmark::State& state)
{
    auto window = LoadedWindow();
    for (auto _ : state) {
        kelvar::SlotDocument doc;
        kelvar::LoadClassicSlot(
            doc, g_workspace->Savevars(), SessionOf(*window).Document().Names(), SessionOf(*window).GameFolder(), 0);
        benchmark::DoNotOptimize(doc.FactionCount());
    }
}

// A save of every value: each iteration edits all 428 values, then saves (the backup is taken
// once per load, so the loop measures the checks and the writes).
void BM_SaveReputation(benchmark::State& state)
{
    auto window = LoadedWindow();
    kelvar::SlotDocument& doc = SessionOf(*window).Document();
    std::int16_t delta = 1;
    for (auto _ : state) {
        state.PauseTiming();
        delta = static_cast<std::int16_t>(-delta);
        for (int row = 0; row < doc.RegionCount(); ++row)
            doc.SetValue(kelvar::Area::Regions, row, static_cast<std::int16_t>(doc.Region(row).Loaded + delta));
        for (int row = 0; row < doc.FactionCount(); ++row)
            doc.SetValue(kelvar::Area::Factions, row, static_cast<std::int16_t>(doc.Faction(row).Loaded() + delta));
        state.ResumeTiming();
        if (kelvar::SaveSlot(doc).Status != kelvar::SaveStatus::Saved)
            state.SkipWithError("the save did not finish");
        if (WithFrame(state))
            NextFrame();
    }
    SetFrameLabel(state);
}

// Every row in turn: individuals with a portrait, rows with and without allies and enemies.
void BM_ChooseFactionRow(benchmark::State& state)
{
    auto window = LoadedWindow(1);
    kelvar::ListView& list = *FactionList(*window);
    auto& page = PartOf<kelvar::FactionPage>(*window, "fraOptions_1");
    int row = -1;
    for (auto _ : state) {
        row = (row + 1) % list.RowCount();
        list.SetSelectedRow(row);
        page.ChooseSelectedRow();
        if (WithFrame(state))
            NextFrame();
    }
    SetFrameLabel(state);
}

// The costliest kind of row: an individual, whose portrait is read and shown, alternating with
// another individual so the picture really changes.
void BM_ChooseFactionRowIndividual(benchmark::State& state)
{
    auto window = LoadedWindow(1);
    kelvar::ListView& list = *FactionList(*window);
    using Landmarks = kelvar::gamemaker::Landmarks;
    const int rows[] = { Landmarks::kDuplicateFirst, Landmarks::kFace255 };
    auto& page = PartOf<kelvar::FactionPage>(*window, "fraOptions_1");
    int turn = 0;
    for (auto _ : state) {
        list.SetSelectedRow(rows[turn++ % 2]);
        page.ChooseSelectedRow();
        if (WithFrame(state))
            NextFrame();
    }
    if (PartOf<kelvar::FactionPage>(*window, "fraOptions_1").Face()->pixmap().isNull())
        state.SkipWithError("no portrait was shown");
    SetFrameLabel(state);
}

// A header click: the column's direction flips on every click, so every iteration moves rows.
void BM_SortFactionsByColumn(benchmark::State& state)
{
    auto window = LoadedWindow(1);
    const int column = static_cast<int>(state.range(0));
    kelvar::ColumnSorter& sorter = FactionSorter(*window);
    for (auto _ : state) {
        sorter.OnHeaderClick(column);
        NextFrame();
    }
    state.SetLabel(FactionList(*window)->ColumnCaption(column).toStdString() + ", with next frame");
}

// The first click on a column after a value changed: the column's sort keys are made again.
// The edit and its own frame are outside the timing.
void BM_SortFactionsFirstClick(benchmark::State& state)
{
    auto window = LoadedWindow(1);
    kelvar::SlotDocument& doc = SessionOf(*window).Document();
    const int column = static_cast<int>(state.range(0));
    kelvar::ColumnSorter& sorter = FactionSorter(*window);
    std::int16_t delta = 1;
    for (auto _ : state) {
        state.PauseTiming();
        delta = static_cast<std::int16_t>(-delta);
        doc.SetValue(kelvar::Area::Factions, 0, static_cast<std::int16_t>(doc.Faction(0).Loaded() + delta));
        NextFrame();
        state.ResumeTiming();
        sorter.OnHeaderClick(column);
        NextFrame();
    }
    state.SetLabel(FactionList(*window)->ColumnCaption(column).toStdString() + ", first click, with next frame");
}

BENCHMARK(BM_SlotLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlotLoadFreshWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveReputation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseFactionRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseFactionRowIndividual)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortFactionsByColumn)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortFactionsFirstClick)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return kelvar::bench::RunWindowBenchmarks(argc, argv, g_workspace); }
