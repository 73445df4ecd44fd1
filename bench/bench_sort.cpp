// How long a header click's sort takes on the full faction list of a synthetic slot, by a
// number column and by a text column: the first click on a column, which makes its keys, and
// the clicks after it, which find them made.
#include "GameFolderMaker.h"
#include "core/NameTables.h"
#include "core/ClassicSlot.h"
#include "models/SlotSortProxy.h"
#include "models/SlotTableModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A game folder that lives for the whole run of the program.
class BenchFolder final {
public:
    BenchFolder()
        : m_root(fs::temp_directory_path()
              / ("kelvar-bench-sort-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        kelvar::gamemaker::MakeGameFolder(m_root);
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    fs::path Savevars() const { return kelvar::gamemaker::SavevarsPath(m_root, 0); }

private:
    fs::path m_root;
};

const BenchFolder* g_folder = nullptr;

// Alternating the direction, as repeated clicks do, so every iteration really moves rows.
// With `firstClick` every row is changed before each sort (outside the timing), so the keys are
// made again each time.
void SortFactions(benchmark::State& state, int column, kelvar::SortKind kind, bool firstClick)
{
    kelvar::SlotDocument doc;
    kelvar::SlotTableModel table(doc, kelvar::Area::Factions);
    kelvar::SlotSortProxy proxy;
    proxy.setSourceModel(&table);
    kelvar::SlotDocument loaded;
    kelvar::LoadClassicSlot(loaded, g_folder->Savevars(), kelvar::StandardNameTables(), "", 0);
    doc.Assign(std::move(loaded));
    bool ascending = false;
    for (auto _ : state) {
        ascending = !ascending;
        if (firstClick) {
            state.PauseTiming();
            emit table.dataChanged(table.index(0, 0), table.index(table.rowCount() - 1, table.columnCount() - 1));
            state.ResumeTiming();
        }
        proxy.SortBy(column - 1, kind, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    state.SetItemsProcessed(state.iterations() * proxy.rowCount());
    state.counters["rows"] = proxy.rowCount();
}

void BM_SortFactionsByReputation(benchmark::State& state)
{
    SortFactions(state, 2, kelvar::SortKind::Number, state.range(0) != 0);
    state.SetLabel(state.range(0) != 0 ? "first click" : "next clicks");
}
void BM_SortFactionsByFaction(benchmark::State& state)
{
    SortFactions(state, 1, kelvar::SortKind::Text, state.range(0) != 0);
    state.SetLabel(state.range(0) != 0 ? "first click" : "next clicks");
}

void BM_NumberKey(benchmark::State& state)
{
    const QString texts[] = { QStringLiteral("-32768"), QStringLiteral("0"), QStringLiteral("1234"), QStringLiteral("-1.5"), QString() };
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(kelvar::NumberKey(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(texts)));
}

BENCHMARK(BM_SortFactionsByReputation)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortFactionsByFaction)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumberKey);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const BenchFolder folder;
    g_folder = &folder;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
