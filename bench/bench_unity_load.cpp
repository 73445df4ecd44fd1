// A modern save of the size the game writes (a FactionData.txt of every faction, several
// hundred) loaded into a slot document, as the window's load does, against the floor set by
// reading its two files' bytes.
#include "BenchWorkspace.h"
#include "UnitySaveMaker.h"
#include "core/NameTables.h"
#include "core/SlotDocument.h"
#include "core/UnitySlot.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

namespace us = kelvar::unitysave;

struct Saves {
    kelvar::bench::TempFolder folder { "unity-load" };
    Saves() { us::WriteSave(folder.Path(), us::WithGameSizedFactions(us::PlanOf(1))); }
    std::filesystem::path Save() const { return us::SaveFolder(folder.Path(), 1); }
};

const Saves& TheSaves()
{
    static const Saves saves;
    return saves;
}

void BM_ReadBothFiles(benchmark::State& state)
{
    const auto folder = TheSaves().Save();
    std::vector<unsigned char> bytes(4u << 20);
    for (auto _ : state) {
        for (const char* name : { "SaveData.txt", "FactionData.txt" }) {
            const int fd = ::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
            ssize_t got = 0;
            while ((got = ::read(fd, bytes.data(), bytes.size())) > 0)
                benchmark::DoNotOptimize(got);
            ::close(fd);
        }
    }
}

void BM_LoadUnitySlot(benchmark::State& state)
{
    const auto folder = TheSaves().Save();
    int factions = 0;
    for (auto _ : state) {
        kelvar::SlotDocument doc;
        kelvar::LoadUnitySlot(doc, folder, kelvar::StandardNameTables(), folder.parent_path().string(), 1);
        factions = doc.FactionCount();
        benchmark::DoNotOptimize(factions);
    }
    if (factions != us::kGameFactionCount)
        state.SkipWithError("the save did not load whole");
}

BENCHMARK(BM_ReadBothFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadUnitySlot)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
