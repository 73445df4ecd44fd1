// Runs the real kelvar-cli as a user runs it: its own process, a working folder, an environment
// of its own (the data home, where backups go, inside the test's temporary folder), its output
// and messages caught apart. Each test gets a fresh synthetic game folder.
#pragma once

#include "GameFolderMaker.h"
#include "support/Faults.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef KELVAR_CLI
#error "KELVAR_CLI names the kelvar-cli binary under test"
#endif

namespace kelvar::test {

namespace gm = kelvar::gamemaker;

struct CliResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// What a printed result says when an expectation on it fails.
inline std::ostream& operator<<(std::ostream& out, const CliResult& r)
{
    return out << "status " << r.Status << "\n--- stdout ---\n" << r.Out << "--- stderr ---\n" << r.Err;
}

class CliTest : public ::testing::Test {
protected:
    CliTest()
    {
        std::filesystem::create_directories(RunFolder());
        std::filesystem::create_directories(Home());
        MakeGame({});
    }

    // Replaces the game folder by one made with these options.
    void MakeGame(const gm::GameFolderOptions& options)
    {
        std::filesystem::remove_all(Game());
        gm::MakeGameFolder(Game(), options);
    }

    std::filesystem::path Game() const { return m_dir / "Game"; }
    std::filesystem::path Savevars(int slot) const { return gm::SavevarsPath(Game(), slot); }
    std::filesystem::path RunFolder() const { return m_dir / "run"; }
    std::filesystem::path Home() const { return m_dir / "home"; }
    std::filesystem::path DataHome() const { return m_dir / "data"; }
    std::filesystem::path Backups() const { return DataHome() / "kelvar" / "backups"; }
    std::filesystem::path Temp(const std::string& name) const { return m_dir / name; }

    // kelvar-cli with these arguments, in RunFolder(), its standard input from `input` (a file)
    // or empty.
    CliResult Run(const std::vector<std::string>& args, const std::filesystem::path& input = {}) const
    {
        const int in = ::open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
        if (in < 0)
            return {};
        const pid_t pid = Start(args, in);
        ::close(in);
        return Finish(pid);
    }

    // kelvar-cli with `text` on its standard input through a pipe: once the program has read
    // all of it, `whileWaiting` runs, and only then is the pipe closed, so the program sees the
    // end of its input after whatever `whileWaiting` did.
    CliResult RunFeeding(
        const std::vector<std::string>& args, const std::string& text, const std::function<void()>& whileWaiting) const
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return {};
        const pid_t pid = Start(args, pipeEnds[0], pipeEnds[1]);
        ::close(pipeEnds[0]);
        const bool written = ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        // The pipe is empty once the program has read every byte; a minute is plenty even under
        // the sanitizers.
        int unread = written ? 1 : 0;
        for (int i = 0; unread > 0 && i < 6000; ++i) {
            if (::ioctl(pipeEnds[1], FIONREAD, &unread) != 0)
                break;
            if (unread > 0)
                ::usleep(10'000);
        }
        EXPECT_TRUE(written && unread == 0) << "the program did not read its input";
        whileWaiting();
        ::close(pipeEnds[1]);
        return Finish(pid);
    }

    // kelvar-cli with its standard output going to `out` (such as /dev/full) instead of being caught.
    CliResult RunWritingTo(const std::filesystem::path& out, const std::vector<std::string>& args) const
    {
        std::filesystem::remove(m_dir / "stdout");
        const int in = ::open("/dev/null", O_RDONLY);
        if (in < 0)
            return {};
        const pid_t pid = Start(args, in, -1, out);
        ::close(in);
        return Finish(pid);
    }

    // An environment entry ("NAME=value") for every later Run.
    void AddEnv(std::string entry) { m_extraEnv.push_back(std::move(entry)); }

    static std::int64_t ModifiedNs(const std::filesystem::path& file)
    {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0)
            return -1;
        return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    }

    // Every entry under the test's folder but the captured output.
    TreeSnapshot Snapshot() const { return TreeSnapshot(m_dir.path()); }
    std::vector<std::string> ChangesSince(const TreeSnapshot& before) const
    {
        return Snapshot().ChangesSince(before, { m_dir / "stdout", m_dir / "stderr" });
    }

    // Starts kelvar-cli with `in` as its standard input; `closeInChild` is a descriptor the
    // program must not keep (the test's end of a pipe).
    pid_t Start(const std::vector<std::string>& args, int in, int closeInChild = -1,
        const std::filesystem::path& stdoutTo = {}) const
    {
        const std::filesystem::path out = stdoutTo.empty() ? m_dir / "stdout" : stdoutTo;
        const std::filesystem::path err = m_dir / "stderr";
        std::vector<std::string> env = { "HOME=" + Home().string(), "XDG_DATA_HOME=" + DataHome().string(),
            "WINEPREFIX=" + (m_dir / "wine").string(), "PATH=/usr/bin:/bin", "LC_ALL=C.UTF-8" };
        env.insert(env.end(), m_extraEnv.begin(), m_extraEnv.end());
        std::vector<std::string> argv = { KELVAR_CLI };
        argv.insert(argv.end(), args.begin(), args.end());

        const pid_t pid = ::fork();
        if (pid == 0) {
            if (closeInChild >= 0)
                ::close(closeInChild);
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | (stdoutTo.empty() ? O_TRUNC : 0), 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0
                || ::chdir(RunFolder().c_str()) != 0)
                ::_exit(127);
            std::vector<char*> a;
            for (auto& s : argv)
                a.push_back(s.data());
            a.push_back(nullptr);
            std::vector<char*> v;
            for (auto& s : env)
                v.push_back(s.data());
            v.push_back(nullptr);
            ::execve(a[0], a.data(), v.data());
            ::_exit(127);
        }
        return pid;
    }

    CliResult Finish(pid_t pid) const
    {
        CliResult result;
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
            return result;
        result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.Out = std::filesystem::exists(m_dir / "stdout") ? ReadText(m_dir / "stdout") : std::string();
        result.Err = ReadText(m_dir / "stderr");
        return result;
    }

    TempDir m_dir;
    std::vector<std::string> m_extraEnv;
};

// The lines of a text, without their line ends (CR LF or LF).
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace kelvar::test
