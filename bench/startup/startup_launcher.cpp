// Starts the probes again and again and reports the medians: the wall time from fork to the
// probe's "first-frame" line, the probe's peak memory (VmHWM) at that moment, and the whole
// process's peak (ru_maxrss) and run time to its exit, against the empty Qt program.
//
//   startup_launcher --empty <empty_qt_probe> --kelvar <kelvar_startup_probe> --tune <Kelvar.Mid>
//                    [--menu <menu_qt_probe>] [--faces <folder>] [--runs N] [--platform name]
//
// The platform is offscreen unless named (xcb under xvfb-run, for one).
#include "BenchWorkspace.h"
#include "GameFolderMaker.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    double firstFrameMs = 0;
    long hwmAtFrameKb = 0;
    long maxRssKb = 0;
    double exitMs = 0;
};

struct Subject {
    Subject(std::string label, fs::path program, fs::path workingFolder, const char* lingerMs = nullptr)
        : label(std::move(label)), program(std::move(program)), workingFolder(std::move(workingFolder)),
          lingerMs(lingerMs)
    {
    }

    std::string label;
    fs::path program;
    fs::path workingFolder;
    const char* lingerMs; // how long the probe stays after its first frame
    std::vector<Run> runs;
};

std::optional<Run> RunOnce(const Subject& subject)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::nullopt;
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDERR_FILENO);
        if (::chdir(subject.workingFolder.c_str()) != 0)
            ::_exit(126);
        if (subject.lingerMs)
            ::setenv("KELVAR_PROBE_LINGER_MS", subject.lingerMs, 1);
        const std::string program = subject.program.string();
        char* const argv[] = { const_cast<char*>(program.c_str()), nullptr };
        ::execv(program.c_str(), argv);
        ::_exit(127);
    }
    ::close(pipeFds[1]);

    std::string line;
    char c;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        line += c;
    const auto painted = Clock::now();
    while (::read(pipeFds[0], &c, 1) == 1) {
    }
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage {};
    ::wait4(child, &status, 0, &usage);
    const auto exited = Clock::now();

    std::istringstream fields(line);
    std::string tag;
    long hwm = 0;
    long rss = 0;
    if (!(fields >> tag >> hwm >> rss) || tag != "first-frame" || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: no first frame reported (line \"%s\", status %d)\n", subject.label.c_str(),
            line.c_str(), status);
        return std::nullopt;
    }
    const auto ms = [&](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - start).count(); };
    return Run { ms(painted), hwm, usage.ru_maxrss, ms(exited) };
}

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Field>
double Median(const std::vector<Run>& runs, Field field)
{
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(static_cast<double>(field(run)));
    return MedianOf(std::move(values));
}

// The median of the differences between two subjects' first frames in the same round: steadier
// than the difference of their medians when the machine's load changes from round to round.
double MedianDifference(const std::vector<Run>& runs, const std::vector<Run>& reference)
{
    std::vector<double> differences;
    for (std::size_t i = 0; i < runs.size() && i < reference.size(); ++i)
        differences.push_back(runs[i].firstFrameMs - reference[i].firstFrameMs);
    return MedianOf(std::move(differences));
}

const char* Option(int argc, char** argv, const char* name, const char* fallback = nullptr)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const char* empty = Option(argc, argv, "--empty");
    const char* kelvar = Option(argc, argv, "--kelvar");
    const char* tune = Option(argc, argv, "--tune");
    const char* menu = Option(argc, argv, "--menu");
    const char* faces = Option(argc, argv, "--faces");
    const int runs = std::atoi(Option(argc, argv, "--runs", "20"));
    const char* platform = Option(argc, argv, "--platform", "offscreen");
    if (!empty || !kelvar || !tune || runs < 1) {
        std::fprintf(stderr,
            "usage: %s --empty <probe> --kelvar <probe> --tune <Kelvar.Mid> [--menu <probe>] [--faces <folder>]"
            " [--runs N] [--platform name]\n",
            argv[0]);
        return 2;
    }

    // The game folder, an empty Wine prefix and two working folders: one as a user has it with
    // the tune beside the program, one without the tune (nothing is played).
    const kelvar::bench::TempFolder game("startup-game");
    const kelvar::bench::TempFolder wine("startup-wine");
    const kelvar::bench::TempFolder silent("startup-silent");
    const kelvar::bench::TempFolder withTune("startup-tune");
    kelvar::gamemaker::MakeGameFolder(game.Path());
    for (const auto* folder : { &silent, &withTune }) {
        kelvar::bench::WriteKelvarIni(folder->Path(), game.Path());
        if (faces)
            fs::create_directory_symlink(fs::absolute(faces), folder->Path() / "faces");
    }
    fs::copy_file(tune, withTune.Path() / "Kelvar.Mid");
    ::setenv("QT_QPA_PLATFORM", platform, 1);
    ::setenv("WINEPREFIX", wine.Path().c_str(), 1);
    ::setenv("WINDIR", (wine.Path() / "windows").c_str(), 1);

    std::vector<Subject> subjects;
    subjects.emplace_back("empty QMainWindow", fs::absolute(empty), silent.Path());
    if (menu)
        subjects.emplace_back("QMainWindow with one menu", fs::absolute(menu), silent.Path());
    subjects.emplace_back("Kelvar, no Kelvar.Mid", fs::absolute(kelvar), silent.Path());
    subjects.emplace_back("Kelvar, with Kelvar.Mid", fs::absolute(kelvar), withTune.Path());
    // Kept running until the tune has been set up, for the memory that costs.
    subjects.emplace_back("Kelvar, with Kelvar.Mid, kept 2 s", fs::absolute(kelvar), withTune.Path(), "2000");
    // One unmeasured start each fills the file-system and font caches, as any earlier start would.
    for (Subject& subject : subjects)
        if (!RunOnce(subject))
            return 1;
    // Interleaved, so a busy moment of the machine spreads over every subject alike.
    for (int i = 0; i < runs; ++i)
        for (Subject& subject : subjects) {
            const auto run = RunOnce(subject);
            if (!run)
                return 1;
            subject.runs.push_back(*run);
        }

    const auto frame = [](const Run& r) { return r.firstFrameMs; };
    const auto hwm = [](const Run& r) { return r.hwmAtFrameKb; };
    const auto maxRss = [](const Run& r) { return r.maxRssKb; };
    const auto exit = [](const Run& r) { return r.exitMs; };
    const std::vector<Run>& floor = subjects.front().runs;
    std::printf("Medians of %d runs each, QT_QPA_PLATFORM=%s.\n\n", runs, platform);
    std::printf("| Program | First frame (ms) | x empty | Peak RSS at first frame (MiB) | x empty "
                "| Peak RSS, whole run (MiB) | Start to exit (ms) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Subject& s : subjects)
        std::printf("| %s | %.1f | %.2f | %.1f | %.2f | %.1f | %.1f |\n", s.label.c_str(), Median(s.runs, frame),
            Median(s.runs, frame) / Median(floor, frame), Median(s.runs, hwm) / 1024.0,
            Median(s.runs, hwm) / Median(floor, hwm), Median(s.runs, maxRss) / 1024.0, Median(s.runs, exit));
    if (menu) {
        const std::vector<Run>& oneMenu = subjects.at(1).runs;
        std::printf("\nFirst frame after the one-menu window's, median of the differences within each round:\n\n");
        std::printf("| Program | After one menu (ms) |\n|---|---:|\n");
        for (std::size_t k = 2; k < subjects.size(); ++k)
            std::printf("| %s | %.1f |\n", subjects[k].label.c_str(), MedianDifference(subjects[k].runs, oneMenu));
    }
    return 0;
}
