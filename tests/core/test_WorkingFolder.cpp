// The working folder rule: hand-made folders are kept, an installed program works in a
// per-user folder that links to its shipped files, and that folder is refreshed, never emptied.
#include "core/WorkingFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::ScopedEnv;
using test::ScopedWorkingDir;
using test::TempDir;
using test::WriteText;

// These names must match what the fixture's constructor puts in the data folder, since the tests
// loop over them and expect each one in the working folder. "faces" is a folder and is linked as a
// whole, not file by file.
const char* const kShipped[] = { "Readme.txt", "Lisezmoi.txt", "Kelvar.Mid", "faces" };

// An installed tree <prefix>/bin/kelvar + <prefix>/share/kelvar, a data home and a start folder.
class WorkingFolderTest : public ::testing::Test {
protected:
    // Leaves user() unmade on purpose: several tests tell from its existence whether the code
    // under test created it.
    WorkingFolderTest()
    {
        fs::create_directories(prefix() / "bin");
        // Empty, because the tests only hand over its path and never run it.
        WriteText(executable(), "");
        fs::create_directories(data() / "faces");
        WriteText(data() / "Readme.txt", "readme");
        WriteText(data() / "Lisezmoi.txt", "lisezmoi");
        WriteText(data() / "Kelvar.Mid", "MThd");
        WriteText(data() / "faces" / "face1.gif", "GIF89a");
        fs::create_directories(start());
        fs::create_directories(dataHome());
    }
    fs::path prefix() const { return m_dir / "prefix"; }
    fs::path executable() const { return prefix() / "bin" / "kelvar"; }
    fs::path data() const { return prefix() / "share" / "kelvar"; }
    fs::path start() const { return m_dir / "start"; }
    fs::path dataHome() const { return m_dir / "data"; }
    fs::path user() const { return dataHome() / "kelvar"; }

    // Const only as far as the fixture goes: the call can create the per-user folder on disk and
    // change the links in it, so the order in which a test calls it matters.
    fs::path choose() const { return ChooseWorkingFolder(start(), executable(), dataHome()); }

    // Every path helper above builds on this folder, so the tests touch neither a real install nor
    // the real data home.
    TempDir m_dir;
};

struct StartCase {
    const char* what;
    std::vector<std::string> startFiles; // files made in the start folder
    bool installed;                      // whether <prefix>/share/kelvar exists
    // True when the per-user folder is expected as the answer, false when the start folder is.
    bool userChosen;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, so the table can
// run on the installed tree of WorkingFolderTest.
class StartFolder : public WorkingFolderTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartFolder, keepsPreparedFoldersAndOtherwiseGoesToThePerUserFolder)
{
    const StartCase& c = GetParam();
    for (const std::string& name : c.startFiles)
        WriteText(start() / name, "");
    if (!c.installed)
        fs::remove_all(prefix() / "share");

    // Has to run before choose(). WorkingFolderFor only names the folder, while choose() may
    // create it, after which the check that nothing was made could no longer hold.
    const fs::path foreseen = WorkingFolderFor(start(), executable(), dataHome());
    EXPECT_FALSE(fs::exists(user())) << "foreseeing the folder makes nothing";
    const fs::path chosen = choose();

    EXPECT_EQ(chosen, c.userChosen ? user() : start());
    EXPECT_EQ(foreseen, chosen);
    EXPECT_EQ(fs::exists(user()), c.userChosen) << "the per-user folder is made only when it is used";
}

// With an install, Kelvar.ini alone marks a folder as prepared, and so do both readmes with the
// tune. A lone readme or a lone tune does not, since a home folder may hold one by chance. Without
// an install there is nothing to link to, so the start folder stays whatever it holds.
INSTANTIATE_TEST_SUITE_P(Rule, StartFolder,
    ::testing::Values(StartCase { "menuStart_emptyFolder", {}, true, true },
        StartCase { "handStart_folderWithKelvarIni", { "Kelvar.ini" }, true, false },
        StartCase { "handStart_runFolder", { "Readme.txt", "Lisezmoi.txt", "Kelvar.Mid" }, true, false },
        StartCase { "homeWithAReadmeOnly", { "Readme.txt" }, true, true },
        StartCase { "homeWithATuneOnly", { "Kelvar.Mid" }, true, true },
        StartCase { "notInstalled_emptyFolder", {}, false, false },
        StartCase { "notInstalled_runFolder", { "Readme.txt", "Kelvar.Mid" }, false, false }),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(WorkingFolderTest, perUserFolder_linksEveryShippedFileToTheDataFolder)
{
    ASSERT_EQ(choose(), user());
    for (const char* name : kShipped) {
        SCOPED_TRACE(name);
        // Asserted, not just expected, because fs::read_symlink throws on something that is not a
        // link.
        ASSERT_TRUE(fs::is_symlink(user() / name));
        // The link holds the resolved path, so the expected side is resolved too. The two would
        // differ if the temporary folder were itself reached through a link.
        EXPECT_EQ(fs::read_symlink(user() / name), fs::canonical(data() / name));
    }
    EXPECT_EQ(ReadText(user() / "Readme.txt"), "readme");
    EXPECT_EQ(ReadText(user() / "faces" / "face1.gif"), "GIF89a");
    EXPECT_FALSE(fs::exists(user() / "Kelvar.ini")) << "the program makes Kelvar.ini itself";
}

TEST_F(WorkingFolderTest, links_nameTheDataFolderWithoutDotDot)
{
    // Names the same program by a detour through "..". A link target built from this text without
    // resolving it would carry the dots along.
    const fs::path roundabout = prefix() / "bin" / ".." / "bin" / "kelvar";
    ASSERT_EQ(ChooseWorkingFolder(start(), roundabout, dataHome()), user());
    const std::string target = fs::read_symlink(user() / "Kelvar.Mid").string();
    EXPECT_EQ(target.find(".."), std::string::npos) << target;
}

// A second start after the program moved (another prefix, an upgrade) and after the user
// put files of their own there.
TEST_F(WorkingFolderTest, refresh_repointsOldLinksAndKeepsTheUsersFiles)
{
    const fs::path old = m_dir / "old-prefix" / "share" / "kelvar";
    fs::create_directories(old);
    WriteText(old / "Readme.txt", "old readme");
    fs::create_directories(user());
    // A link that still works but leads to another install. It must be repointed although nothing
    // about it is broken, or the user would go on reading the old readme.
    fs::create_symlink(old / "Readme.txt", user() / "Readme.txt");
    // The same case with a target that no longer exists.
    fs::create_symlink(m_dir / "gone" / "Kelvar.Mid", user() / "Kelvar.Mid");
    WriteText(user() / "Lisezmoi.txt", "mine");
    WriteText(user() / "Kelvar.ini", "Directory=C:\\DAGGER");
    // The data folder gets a Kelvar.ini too, so the checks below prove that a shipped one neither
    // replaces the user's settings nor turns them into a link.
    WriteText(data() / "Kelvar.ini", "Directory=shipped");

    ASSERT_EQ(choose(), user());

    EXPECT_EQ(ReadText(user() / "Readme.txt"), "readme");
    EXPECT_EQ(ReadText(user() / "Kelvar.Mid"), "MThd");
    EXPECT_FALSE(fs::is_symlink(user() / "Lisezmoi.txt"));
    EXPECT_EQ(ReadText(user() / "Lisezmoi.txt"), "mine");
    EXPECT_FALSE(fs::is_symlink(user() / "Kelvar.ini"));
    EXPECT_EQ(ReadText(user() / "Kelvar.ini"), "Directory=C:\\DAGGER");
    // Nothing stood under this name before, so the refresh also adds links that are missing.
    EXPECT_TRUE(fs::is_symlink(user() / "faces"));
}

// After the package was removed and installed again, or replaced by one that ships fewer
// files: the links to files no install has any more go; the user's own links stay, even
// those that lead nowhere.
TEST_F(WorkingFolderTest, refresh_removesLinksToShippedFilesThatAreGone)
{
    fs::create_directories(user());
    const fs::path removed = m_dir / "removed" / "usr" / "share" / "kelvar";
    // Dangling, with a target in some share/kelvar folder under the link's own name: taken for a
    // link from an earlier install and removed, although that prefix is not the present one.
    fs::create_symlink(removed / "Kelvar.ico", user() / "Kelvar.ico");
    // Leads into the present data folder, but to a file that is not there, as after an upgrade
    // that ships fewer files.
    fs::create_symlink(data() / "Old.txt", user() / "Old.txt");
    // Just as dangling, but its target lies in no share/kelvar folder, so it belongs to the user
    // and stays.
    fs::create_symlink(m_dir / "elsewhere" / "notes.txt", user() / "notes.txt");
    // The target looks shipped, but the link has a name of its own, mine.txt for other-name.txt.
    // That difference alone keeps it.
    fs::create_symlink(removed / "other-name.txt", user() / "mine.txt");
    WriteText(m_dir / "kept.txt", "kept");
    fs::create_symlink(m_dir / "kept.txt", user() / "kept.txt");

    ASSERT_EQ(choose(), user());

    // Asks about the link itself. fs::exists follows links and would say false for a dangling one
    // whether or not it had been removed.
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(user() / "Kelvar.ico")));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(user() / "Old.txt")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(user() / "notes.txt")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(user() / "mine.txt")));
    EXPECT_EQ(ReadText(user() / "kept.txt"), "kept");
    for (const char* name : kShipped)
        EXPECT_TRUE(fs::exists(user() / name)) << name;
}

// Started by hand from inside the per-user folder, which holds a Kelvar.ini by then.
TEST_F(WorkingFolderTest, startInThePerUserFolder_refreshesIt)
{
    fs::create_directories(user());
    WriteText(user() / "Kelvar.ini", "Directory=C:\\DAGGER");

    // The Kelvar.ini would make this a prepared folder, and keeping it untouched would return the
    // same path. Only the link check that follows shows that the refresh took place.
    EXPECT_EQ(ChooseWorkingFolder(user(), executable(), dataHome()), user());
    EXPECT_TRUE(fs::is_symlink(user() / "Readme.txt"));
}

// Installed with --prefix ~/.local, the data folder is the per-user folder itself.
TEST_F(WorkingFolderTest, prefixInTheDataHome_worksInTheDataFolderAndLeavesItsFiles)
{
    // With this data home the per-user folder is <prefix>/share/kelvar, which is data() itself.
    // Linking here would replace the shipped files with links to themselves, so they must still be
    // ordinary files afterwards.
    const fs::path home = prefix() / "share";
    EXPECT_EQ(ChooseWorkingFolder(start(), executable(), home), data());
    for (const char* name : kShipped) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::is_symlink(data() / name));
    }
    EXPECT_EQ(ReadText(data() / "Readme.txt"), "readme");
}

TEST_F(WorkingFolderTest, perUserFolderCannotBeMade_startFolderStays)
{
    // A regular file takes the place of the per-user folder, so creating the folder fails. The
    // start folder is then the answer, not an error.
    WriteText(dataHome() / "kelvar", "a file in the way");
    EXPECT_EQ(choose(), start());
}

// ---- Where the readme is -------------------------------------------------------------------

enum class ReadmeHere { None, File, AbsoluteLink, RelativeLink };
enum class Expect { StartFolder, DataFolder, Elsewhere };

struct ReadmeCase {
    const char* what;
    ReadmeHere inStart; // what the working folder holds under the name Readme.txt
    bool installed;
    Expect expected;
};

class ReadmeWhere : public WorkingFolderTest, public ::testing::WithParamInterface<ReadmeCase> {};

TEST_P(ReadmeWhere, isTheFileTheReadmeCommandShows)
{
    const ReadmeCase& c = GetParam();
    fs::create_directories(m_dir / "elsewhere");
    WriteText(m_dir / "elsewhere" / "Readme.txt", "another readme");
    if (c.inStart == ReadmeHere::File)
        WriteText(start() / "Readme.txt", "the user's own");
    if (c.inStart == ReadmeHere::AbsoluteLink)
        fs::create_symlink(m_dir / "elsewhere" / "Readme.txt", start() / "Readme.txt");
    // Read from start(), this target is m_dir/elsewhere/Readme.txt. The expected path has no ".."
    // in it, and fs::path compares element by element, so the answer must come back normalized as
    // well as resolved.
    if (c.inStart == ReadmeHere::RelativeLink)
        fs::create_symlink("../elsewhere/Readme.txt", start() / "Readme.txt");
    if (!c.installed)
        fs::remove_all(prefix() / "share");

    const fs::path expected = c.expected == Expect::StartFolder ? start() / "Readme.txt"
        : c.expected == Expect::DataFolder                      ? data() / "Readme.txt"
                                                                : m_dir / "elsewhere" / "Readme.txt";
    EXPECT_EQ(ReadmeLocation(start(), executable()), expected);
}

// The last row expects a path in the start folder although no readme is there: a location is given
// even when there is nothing to show.
INSTANTIATE_TEST_SUITE_P(Cases, ReadmeWhere,
    ::testing::Values(ReadmeCase { "ownFile", ReadmeHere::File, true, Expect::StartFolder },
        ReadmeCase { "link_isFollowed", ReadmeHere::AbsoluteLink, true, Expect::Elsewhere },
        ReadmeCase { "relativeLink_fromTheWorkingFolder", ReadmeHere::RelativeLink, true, Expect::Elsewhere },
        ReadmeCase { "none_theInstalledOne", ReadmeHere::None, true, Expect::DataFolder },
        ReadmeCase { "noneAndNotInstalled_theWorkingFolders", ReadmeHere::None, false, Expect::StartFolder }),
    [](const auto& info) { return std::string(info.param.what); });

// The per-user folder as the start makes it: its readme is the installed one.
TEST_F(WorkingFolderTest, perUserFolder_readmeIsTheInstalledOne)
{
    ASSERT_EQ(choose(), user());
    EXPECT_EQ(ReadmeLocation(user(), executable()), fs::canonical(data() / "Readme.txt"));
}

TEST(InstalledDataFolder, isShareKelvarBesideTheBinaryFolder)
{
    // Drops the program's name and its folder from the path, then adds share/kelvar:
    // /usr/bin/kelvar gives /usr, then /usr/share/kelvar. The paths need not exist on the machine
    // running the test.
    EXPECT_EQ(InstalledDataFolder("/usr/bin/kelvar"), fs::path("/usr/share/kelvar"));
    EXPECT_EQ(InstalledDataFolder("/opt/k/bin/kelvar"), fs::path("/opt/k/share/kelvar"));
}

struct DataHomeCase {
    const char* what;
    const char* xdgDataHome; // nullptr: unset
    const char* expected;    // relative to the fake HOME unless absolute
};

class DataHomeRule : public ::testing::TestWithParam<DataHomeCase> {};

TEST_P(DataHomeRule, followsTheBaseDirectoryRules)
{
    const DataHomeCase& c = GetParam();
    // Set in every row, because three of the four answers are built from it and must not depend on
    // who runs the tests.
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(DataHome(), fs::path(c.expected));
}

// An empty value counts as unset, and a relative one is passed over instead of being resolved
// against the working directory.
INSTANTIATE_TEST_SUITE_P(Env, DataHomeRule,
    ::testing::Values(DataHomeCase { "unset", nullptr, "/home/player/.local/share" },
        DataHomeCase { "empty", "", "/home/player/.local/share" },
        DataHomeCase { "absolute", "/srv/data", "/srv/data" },
        DataHomeCase { "relative_isIgnored", "data", "/home/player/.local/share" }),
    [](const auto& info) { return std::string(info.param.what); });

// This test program is no installed tree: like the program run from its build folder, it
// keeps the folder it was started in and makes nothing in the data home.
TEST(EnterWorkingFolder, outsideAnInstall_keepsTheStartFolder)
{
    // Declared first so that it is destroyed last, after the objects that point the process at
    // folders inside it.
    TempDir dir;
    fs::create_directories(dir / "start");
    ScopedWorkingDir cwd(dir / "start");
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "data").c_str());

    // The system reports the working directory with links resolved, so the expected side has to be
    // canonical too.
    EXPECT_EQ(EnterWorkingFolder(), fs::canonical(dir / "start"));
    EXPECT_EQ(fs::current_path(), fs::canonical(dir / "start"));
    EXPECT_FALSE(fs::exists(dir / "data"));
}

} // namespace
} // namespace kelvar
