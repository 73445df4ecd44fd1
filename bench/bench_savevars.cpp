// Decoding a whole Savevars.dat (the 62 region values and the 366 faction records) against the
// floor set by reading the file's 39,768 bytes, so the decoder's own share can be seen.
#include "BenchWorkspace.h"
#include "core/SavevarsFile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

const kelvar::bench::Workspace* g_workspace = nullptr;

// The least a program can do to have the file's bytes: open, one read, close.
void BM_ReadFileBytes(benchmark::State& state)
{
    const auto file = g_workspace->Savevars();
    std::vector<unsigned char> bytes(kelvar::kFactionAreaEnd);
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t got = ::read(fd, bytes.data(), bytes.size());
        ::close(fd);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_SavevarsImageRead(benchmark::State& state)
{
    const auto file = g_workspace->Savevars();
    for (auto _ : state) {
        auto image = kelvar::SavevarsImage::Read(file);
        benchmark::DoNotOptimize(image);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kelvar::kFactionAreaEnd));
}

void DecodeEverything(const kelvar::SavevarsImage& image)
{
    for (int k = 0; k < kelvar::kRegionCount; ++k) {
        auto value = image.RegionValue(k);
        benchmark::DoNotOptimize(value);
    }
    for (int k = 0; k < kelvar::kFactionCount; ++k) {
        auto record = image.Faction(k);
        benchmark::DoNotOptimize(record);
    }
}

// What a load takes from the file: the image read, then every region value and faction record.
void BM_DecodeWholeSavevars(benchmark::State& state)
{
    const auto file = g_workspace->Savevars();
    for (auto _ : state) {
        const auto image = kelvar::SavevarsImage::Read(file);
        DecodeEverything(*image);
    }
    state.SetItemsProcessed(state.iterations() * kelvar::kReputationValueCount);
}

// The decoding on its own, from bytes already in memory.
void BM_DecodeInMemory(benchmark::State& state)
{
    const auto image = kelvar::SavevarsImage::Read(g_workspace->Savevars());
    for (auto _ : state)
        DecodeEverything(*image);
    state.SetItemsProcessed(state.iterations() * kelvar::kReputationValueCount);
}

BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavevarsImageRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeWholeSavevars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeInMemory)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const kelvar::bench::Workspace workspace(false);
    g_workspace = &workspace;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
