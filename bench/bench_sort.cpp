// How long a header click's sort takes on the full faction list of a synthetic slot, by a
// number column and by a text column: the first click on a column, which makes its keys, and
// the clicks after it, which find them made. The same sorts through QSortFilterProxyModel (kept
// from sorting by itself, its comparison reading the same keys, made once per column or at every
// comparison) are measured beside ours, alone and in a shown list with the frame that follows.
#include "GameFolderMaker.h"
#include "core/NameTables.h"
#include "core/ClassicSlot.h"
#include "models/SlotSortProxy.h"
#include "models/SortKeys.h"
#include "models/SlotTableModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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
        proxy.SortBy(column, kind, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    state.SetItemsProcessed(state.iterations() * proxy.rowCount());
    state.counters["rows"] = proxy.rowCount();
}

void BM_SortFactionsByReputation(benchmark::State& state)
{
    SortFactions(state, 1, kelvar::SortKind::Number, state.range(0) != 0);
    state.SetLabel(state.range(0) != 0 ? "first click" : "next clicks");
}
void BM_SortFactionsByFaction(benchmark::State& state)
{
    SortFactions(state, 0, kelvar::SortKind::Text, state.range(0) != 0);
    state.SetLabel(state.range(0) != 0 ? "first click" : "next clicks");
}

// QSortFilterProxyModel as the lists would use it: sorted when asked only, each comparison by the
// cells' sort keys (made once per column and kept until the column changes, as ours does, or made
// at every comparison, as a key role answered by the model would be), the find field's narrowing
// in filterAcceptsRow. Its sort is stable over the rows as they stand, so equal keys keep their
// order, as ours do.
class QtProxy final : public QSortFilterProxyModel {
public:
    explicit QtProxy(bool keepKeys) : m_keepKeys(keepKeys) { setDynamicSortFilter(false); }

    void SortBy(int column, kelvar::SortKind kind, Qt::SortOrder order)
    {
        m_kind = kind;
        if (m_keepKeys && (!m_keys || m_keysColumn != column || m_keysKind != kind))
            MakeKeys(column, kind);
        sort(column, order);
    }
    void ForgetKeys() { m_keys.reset(); }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        if (m_keepKeys) {
            const Keys& k = *m_keys;
            const int a = left.row();
            const int b = right.row();
            int c = m_kind != kelvar::SortKind::Text ? 0 : k.folded.at(a).compare(k.folded.at(b), Qt::CaseSensitive);
            if (c == 0)
                c = k.keys.at(a).compare(k.keys.at(b), Qt::CaseSensitive);
            return c < 0;
        }
        const QString l = left.data().toString();
        const QString r = right.data().toString();
        if (m_kind == kelvar::SortKind::Number)
            return kelvar::NumberKey(l) < kelvar::NumberKey(r);
        return kelvar::CompareTexts(l, r) < 0;
    }

    bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override
    {
        if (m_filter.isEmpty())
            return true;
        return kelvar::FoldForSearch(sourceModel()->index(sourceRow, 0, parent).data().toString()).contains(m_filter);
    }

private:
    struct Keys {
        QStringList keys;
        QStringList folded;
    };
    void MakeKeys(int column, kelvar::SortKind kind)
    {
        Keys made;
        for (int r = 0; r < sourceModel()->rowCount(); ++r) {
            const QString text = sourceModel()->index(r, column).data().toString();
            made.keys << (kind == kelvar::SortKind::Number ? kelvar::NumberKey(text) : text);
            if (kind == kelvar::SortKind::Text)
                made.folded << text.toCaseFolded();
        }
        m_keys = std::move(made);
        m_keysColumn = column;
        m_keysKind = kind;
    }

    bool m_keepKeys;
    kelvar::SortKind m_kind = kelvar::SortKind::Text;
    std::optional<Keys> m_keys;
    int m_keysColumn = -1;
    kelvar::SortKind m_keysKind = kelvar::SortKind::Text;
    QString m_filter;
};

enum class Proxy { Ours, QtKeptKeys, QtKeysPerComparison };

const char* ProxyName(Proxy proxy)
{
    switch (proxy) {
    case Proxy::Ours:
        return "SlotSortProxy";
    case Proxy::QtKeptKeys:
        return "QSortFilterProxyModel, keys kept";
    case Proxy::QtKeysPerComparison:
        return "QSortFilterProxyModel, keys per comparison";
    }
    return "";
}

// One header click after another on a faction column, by each proxy; with `shown`, in a shown
// list, the frame after each click included.
void SortBy(benchmark::State& state, Proxy which, bool shown)
{
    const int column = static_cast<int>(state.range(0));
    const bool firstClick = state.range(1) != 0;
    const kelvar::SortKind kind = column == 1 ? kelvar::SortKind::Number : kelvar::SortKind::Text;
    kelvar::SlotDocument doc;
    kelvar::SlotTableModel table(doc, kelvar::Area::Factions);
    kelvar::SlotSortProxy ours;
    QtProxy qt(which == Proxy::QtKeptKeys);
    QAbstractItemModel* proxy = which == Proxy::Ours ? static_cast<QAbstractItemModel*>(&ours) : &qt;
    if (which == Proxy::Ours)
        ours.setSourceModel(&table);
    else
        qt.setSourceModel(&table);
    kelvar::SlotDocument loaded;
    kelvar::LoadClassicSlot(loaded, g_folder->Savevars(), kelvar::StandardNameTables(), "", 0);
    doc.Assign(std::move(loaded));
    std::optional<QTreeView> view;
    if (shown) {
        view.emplace();
        view->setUniformRowHeights(true);
        view->setRootIsDecorated(false);
        view->setModel(proxy);
        view->resize(530, 193); // the faction list's designed 7935 x 2895 twips
        view->show();
        QApplication::processEvents();
    }
    bool ascending = false;
    for (auto _ : state) {
        ascending = !ascending;
        if (firstClick) {
            state.PauseTiming();
            emit table.dataChanged(table.index(0, 0), table.index(table.rowCount() - 1, table.columnCount() - 1));
            qt.ForgetKeys();
            state.ResumeTiming();
        }
        const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
        if (which == Proxy::Ours)
            ours.SortBy(column, kind, order);
        else
            qt.SortBy(column, kind, order);
        if (shown) {
            view->header()->setSortIndicator(column, order);
            view->viewport()->repaint();
            QApplication::processEvents();
        }
    }
    state.SetLabel(std::string(ProxyName(which)) + (column == 1 ? ", Reputation" : ", Faction")
        + (firstClick ? ", first click" : ", next clicks") + (shown ? ", shown, with frame" : ""));
}

void BM_ProxySort(benchmark::State& state) { SortBy(state, static_cast<Proxy>(state.range(2)), false); }
void BM_ProxySortShown(benchmark::State& state) { SortBy(state, static_cast<Proxy>(state.range(2)), true); }

void BM_NumberKey(benchmark::State& state)
{
    const QString texts[] = { QStringLiteral("-32768"), QStringLiteral("0"), QStringLiteral("1234"),
        QStringLiteral("-1.5"), QString() };
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(kelvar::NumberKey(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(texts)));
}

BENCHMARK(BM_SortFactionsByReputation)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortFactionsByFaction)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumberKey);
// Column (0 Faction, 1 Reputation), first click or not, proxy.
BENCHMARK(BM_ProxySort)->ArgsProduct({ { 0, 1 }, { 1, 0 }, { 0, 1, 2 } })->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProxySortShown)->ArgsProduct({ { 0, 1 }, { 1, 0 }, { 0, 1, 2 } })->Unit(benchmark::kMicrosecond);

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
