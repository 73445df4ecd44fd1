// The main of a benchmark program that drives the editor's windows: the offscreen platform, the
// shared workspace (its game folder found through Kelvar.ini), and the benchmarks the command line
// asks for.
#pragma once

#include "BenchWorkspace.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace kelvar::bench {

// Runs the registered benchmarks with `workspace` pointing at the workspace while they run.
inline int RunWindowBenchmarks(int argc, char** argv, const Workspace*& workspace)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const Workspace made;
    workspace = &made;
    QApplication app(argc, argv);
    QuietOffscreenNotes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    workspace = nullptr;
    return 0;
}

} // namespace kelvar::bench
