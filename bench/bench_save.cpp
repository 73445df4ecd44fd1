// The save of one value, and of every value, alone (no window): a classic SAVEVARS.DAT patched in place, and a modern
// save of about 200 KB of text across SaveData.txt and FactionData.txt, whose written file is
// replaced whole. "again" is a later save of the same load (the checks, the last look and the
// write); "first" is the first save after a load, which backs up every file of the slot first.
// Everything is on the real file system, every flush included.
#include "GameFolderMaker.h"
#include "UnitySaveMaker.h"
#include "core/ClassicSlot.h"
#include "core/NameTables.h"
#include "core/SlotLoad.h"
#include "core/SlotSave.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace us = kelvar::unitysave;

struct Folders {
    Folders()
    {
        std::string pattern = (fs::temp_directory_path() / "kelvar-bench-save-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        kelvar::gamemaker::MakeGameFolder(root / "game");
        us::SavePlan plan = us::PlanOf(1);
        // More factions, as a long game gathers: about 200 KB of text in the two files.
        const std::size_t base = plan.factions.size();
        for (std::size_t k = 0; k < 14; ++k) {
            us::Faction more = plan.factions[k % base];
            more.key = more.id = static_cast<int>(5000 + k);
            more.name += " " + std::to_string(k);
            plan.factions.push_back(more);
        }
        us::WriteSave(root / "Saves", plan);
        std::uintmax_t size = 0;
        for (const char* name : { "SaveData.txt", "FactionData.txt" })
            size += fs::file_size(us::SaveFolder(root / "Saves", 1) / name);
        modernBytes = size;
    }
    ~Folders()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    std::uintmax_t modernBytes = 0;
};

const Folders& Workspace()
{
    static const Folders folders;
    return folders;
}

void Load(kelvar::SlotDocument& doc, bool modern)
{
    const Folders& w = Workspace();
    kelvar::SlotDocument loaded;
    if (modern)
        kelvar::LoadSlotDocument(loaded, (w.root / "Saves").string(), 1, kelvar::StandardNameTables());
    else
        kelvar::LoadClassicSlot(loaded, kelvar::gamemaker::SavevarsPath(w.root / "game", 0),
            kelvar::StandardNameTables(), (w.root / "game").string(), 0);
    doc.Assign(std::move(loaded));
}

// One faction's reputation: in FactionData.txt for a modern save.
void EditOne(kelvar::SlotDocument& doc, int& step)
{
    step = step == 1 ? -1 : 1;
    doc.SetValue(kelvar::Area::Factions, 3, static_cast<std::int16_t>(doc.Faction(3).Loaded() + step));
}

// Every region's and faction's value, each one away from what the file holds.
void EditAll(kelvar::SlotDocument& doc)
{
    for (const kelvar::Area area : { kelvar::Area::Regions, kelvar::Area::Factions })
        for (int row = 0; row < doc.RowCount(area); ++row) {
            const std::int16_t loaded = doc.LoadedValue(area, row);
            doc.SetValue(area, row, static_cast<std::int16_t>(loaded < doc.MaximumValue() ? loaded + 1 : loaded - 1));
        }
}

void SaveEveryValue(benchmark::State& state, bool modern)
{
    const Folders& w = Workspace();
    kelvar::SaveOptions options;
    options.BackupFolder = w.root / "backups";
    kelvar::SlotDocument doc;
    Load(doc, modern);
    for (auto _ : state) {
        state.PauseTiming();
        EditAll(doc);
        state.ResumeTiming();
        if (kelvar::SaveSlot(doc, options).Status != kelvar::SaveStatus::Saved)
            state.SkipWithError("the save did not finish");
    }
}

void SaveOneValue(benchmark::State& state, bool modern, bool first)
{
    const Folders& w = Workspace();
    kelvar::SaveOptions options;
    options.BackupFolder = w.root / "backups";
    kelvar::SlotDocument doc;
    Load(doc, modern);
    int step = 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (first)
            Load(doc, modern);
        EditOne(doc, step);
        state.ResumeTiming();
        if (kelvar::SaveSlot(doc, options).Status != kelvar::SaveStatus::Saved)
            state.SkipWithError("the save did not finish");
    }
    if (modern)
        state.SetLabel(std::to_string(w.modernBytes / 1024) + " KB of text");
}

void BM_SaveClassicOneValue_Again(benchmark::State& state) { SaveOneValue(state, false, false); }
void BM_SaveClassicOneValue_First(benchmark::State& state) { SaveOneValue(state, false, true); }
void BM_SaveModernOneValue_Again(benchmark::State& state) { SaveOneValue(state, true, false); }
void BM_SaveModernOneValue_First(benchmark::State& state) { SaveOneValue(state, true, true); }
void BM_SaveClassicEveryValue_Again(benchmark::State& state) { SaveEveryValue(state, false); }
void BM_SaveModernEveryValue_Again(benchmark::State& state) { SaveEveryValue(state, true); }

} // namespace

BENCHMARK(BM_SaveClassicOneValue_Again)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveClassicOneValue_First)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveModernOneValue_Again)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveModernOneValue_First)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveClassicEveryValue_Again)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveModernEveryValue_Again)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
