// The make_game_folder program itself, run as a shell would run it: what it prints, its exit
// status, and that a refused command line writes nothing.
#include "GameFolderMaker.h"
#include "support/RowNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <map>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare environ. It is handed to posix_spawn so that the child
// gets this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using kelvar::test::ReadText;
using kelvar::test::TempDir;

struct Outcome {
    int status = -1; // the exit status, -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the program in `folder`, its output caught in files beside it.
Outcome RunProgram(const fs::path& folder, const std::vector<std::string>& arguments, const fs::path& outputs)
{
    const std::string program = KELVAR_MAKE_GAME_FOLDER;
    // The array points into the strings themselves, so program and arguments must stay alive and
    // unchanged until the spawn. The casts are there because posix_spawn takes pointers to
    // non-const char.
    std::vector<char*> argv { const_cast<char*>(program.c_str()) };
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument list has no count, so a null pointer has to end it.
    argv.push_back(nullptr);

    const std::string out = (outputs / "stdout").string();
    const std::string err = (outputs / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they were added. It is already in `folder`
    // when it opens the two output files, so a relative `outputs` would be looked up from there.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Truncating matters when a test runs the program twice: the second run must not show the
    // first one's output.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, 0 for success.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // Destroyed before the result is looked at, so the failure path frees it too.
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return outcome;
    }
    int wstatus = 0;
    // The output files are complete only once the child has ended, so the wait has to come before
    // they are read.
    waitpid(pid, &wstatus, 0);
    // A child ended by a signal has no exit status, so the -1 stays and fails any check for 0 or
    // 2.
    if (WIFEXITED(wstatus))
        outcome.status = WEXITSTATUS(wstatus);
    outcome.out = ReadText(out);
    outcome.err = ReadText(err);
    return outcome;
}

// Every file under `root`, by its relative path, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& root)
{
    // Folders are entered too, with a marker for content, so a missing or extra empty folder shows
    // up. The sorted map makes the comparison independent of the order in which the directory is
    // walked.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        files[fs::relative(entry.path(), root).string()] = entry.is_regular_file() ? ReadText(entry.path())
                                                                                   : "<folder>";
    return files;
}

class MakeGameFolderProgram : public testing::Test {
protected:
    MakeGameFolderProgram()
    {
        // The outputs folder lies beside the work folder, not in it; otherwise the caught output
        // would spoil the checks that the work folder is still empty.
        fs::create_directories(m_dir / "work");
        fs::create_directories(m_dir / "outputs");
    }

    Outcome RunInWork(const std::vector<std::string>& arguments)
    {
        return RunProgram(Work(), arguments, m_dir / "outputs");
    }
    fs::path Work() const { return m_dir / "work"; }

    // Makes the same folder by calling the library directly, as the measure for what the program
    // wrote. The seed is part of the folder's name, so a test can ask for two seeds without mixing
    // their files.
    std::map<std::string, std::string> Expected(std::uint32_t seed)
    {
        const fs::path folder = m_dir / ("expected" + std::to_string(seed));
        kelvar::gamemaker::MakeGameFolder(folder, seed);
        return Contents(folder);
    }

    TempDir m_dir;
};

// ---- Help ------------------------------------------------------------------------------------------

class HelpCase : public MakeGameFolderProgram, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(HelpCase, printsTheUsageOnStdout_andWritesNothing)
{
    const Outcome outcome = RunInWork(GetParam());
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with("usage: make_game_folder [--seed N] [--] <dir>\n")) << outcome.out;
    EXPECT_NE(outcome.out.find("--help"), std::string::npos);
    EXPECT_EQ(outcome.err, "");
    // This matters most for "game --help": the folder is named first, yet help wins and nothing is
    // made.
    EXPECT_TRUE(fs::is_empty(Work()));
}

INSTANTIATE_TEST_SUITE_P(Words, HelpCase,
    testing::Values(std::vector<std::string> { "--help" }, std::vector<std::string> { "-h" },
        std::vector<std::string> { "game", "--help" }),
    [](const testing::TestParamInfo<std::vector<std::string>>& info) {
        std::string words;
        for (const std::string& word : info.param)
            words += word + ' ';
        // Googletest accepts only letters, digits and underscores in these names, so the dashes
        // and spaces of the command line cannot stay.
        return kelvar::test::RowName(words);
    });

// ---- Refused command lines -------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* said; // on stderr, before the usage
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// RefusalCase.
void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.name; }

class RefusalTest : public MakeGameFolderProgram, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, exitsWithStatus2_saysWhy_andWritesNothing)
{
    const Outcome outcome = RunInWork(GetParam().arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    // The reason comes first on a line of its own, then the usage; with no arguments, for example,
    // stderr starts "make_game_folder: no folder named", then "usage: " on the next line.
    EXPECT_TRUE(outcome.err.starts_with(std::string("make_game_folder: ") + GetParam().said + "\nusage: "))
        << outcome.err;
    EXPECT_TRUE(fs::is_empty(Work()));
}

// The seed must fit 32 unsigned bits. 4294967296 is one past the top and must be refused, not
// wrapped round to 0, and the -1 after --seed is read as its value, not as an option. A bad word
// after the folder's name still stops the run before anything is written.
INSTANTIATE_TEST_SUITE_P(CommandLines, RefusalTest,
    testing::Values(RefusalCase { "unknownLongOption", { "--bogus", "game" }, "unknown option '--bogus'" },
        RefusalCase { "unknownShortOptionAfterTheFolder", { "game", "-x" }, "unknown option '-x'" },
        RefusalCase { "helpMisspelt", { "-help" }, "unknown option '-help'" },
        RefusalCase { "loneDash", { "-" }, "unknown option '-'" },
        RefusalCase { "seedWithoutNumber", { "game", "--seed" }, "--seed needs a number" },
        RefusalCase { "seedNotANumber", { "game", "--seed", "abc" },
            "--seed needs a whole number from 0 to 4294967295, not 'abc'" },
        RefusalCase {
            "seedNegative", { "--seed", "-1", "game" }, "--seed needs a whole number from 0 to 4294967295, not '-1'" },
        RefusalCase { "seedTooLarge", { "game", "--seed", "4294967296" },
            "--seed needs a whole number from 0 to 4294967295, not '4294967296'" },
        RefusalCase { "noFolder", {}, "no folder named" },
        RefusalCase { "twoFolders", { "one", "two" }, "one folder only, not 'one' and 'two'" }),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// ---- Folders made ----------------------------------------------------------------------------------

TEST_F(MakeGameFolderProgram, folderOnly_makesTheSeed1Folder)
{
    const Outcome outcome = RunInWork({ "game" });
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Joining both streams checks in one go that a successful run prints nothing.
    EXPECT_EQ(outcome.out + outcome.err, "");
    EXPECT_EQ(Contents(Work() / "game"), Expected(1));
}

TEST_F(MakeGameFolderProgram, seed_isTakenBeforeOrAfterTheFolder)
{
    const std::map<std::string, std::string> expected = Expected(7);
    // If seeds 7 and 1 gave the same folder, a program that ignored --seed would pass the checks
    // below.
    ASSERT_NE(expected, Expected(1));
    // Both runs share the work folder, so each names a folder of its own.
    for (const std::vector<std::string>& arguments :
        { std::vector<std::string> { "--seed", "7", "before" }, std::vector<std::string> { "after", "--seed", "7" } }) {
        const Outcome outcome = RunInWork(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
    }
    EXPECT_EQ(Contents(Work() / "before"), expected);
    EXPECT_EQ(Contents(Work() / "after"), expected);
}

TEST_F(MakeGameFolderProgram, doubleDash_letsAFolderNameStartWithADash)
{
    // After "--" the next word is a folder name even if it looks like an option. Here "--help"
    // must print no usage and make a folder of that name.
    const Outcome outcome = RunInWork({ "--", "--help" });
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(Contents(Work() / "--help"), Expected(1));
}

} // namespace
