// Writing Kelvar.ini: the new setting goes into a new file beside the old one, flushed, and is
// renamed over it, so a write that cannot finish leaves the old setting whole and no stray file.
#include "core/GameFolderConfig.h"
#include "support/Faults.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempDir;
using test::WriteText;

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteGameFolderConfigWhole, replacesTheFileByANewOne_keepingItsPermissions)
{
    TempDir dir;
    const fs::path ini = dir / "Kelvar.ini";
    WriteText(ini, "Directory=C:\\A much longer folder name");
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    struct stat before {};
    ASSERT_EQ(::stat(ini.c_str(), &before), 0);

    ASSERT_TRUE(WriteGameFolderConfig(ini, "C:\\DF", false));

    struct stat after {};
    ASSERT_EQ(::stat(ini.c_str(), &after), 0);
    EXPECT_EQ(ReadText(ini), "Directory=C:\\DF");
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string> { "Kelvar.ini" });
}

// A folder that takes no new file stands for a write that cannot finish (a full disk, a crash
// before the rename): the old setting is all there, and nothing else is left.
TEST(WriteGameFolderConfigWhole, aWriteThatCannotFinish_leavesTheOldSettingWhole)
{
    TempDir dir;
    const fs::path folder = dir / "run";
    fs::create_directories(folder);
    const fs::path ini = folder / "Kelvar.ini";
    WriteText(ini, "Directory=C:\\Games\\DF");
    const test::Unwritable locked(folder);
    if (!locked.Active())
        GTEST_SKIP() << "cannot make a folder unwritable here";

    const Status written = WriteGameFolderConfig(ini, "D:\\Elsewhere", false);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.Why().Kind, ProblemKind::NotWritten);
    EXPECT_NE(written.Why().SystemError, 0); // the folder refused the new file: the system said why

    EXPECT_EQ(ReadText(ini), "Directory=C:\\Games\\DF");
    EXPECT_EQ(Names(folder), std::vector<std::string> { "Kelvar.ini" });
}

// A Kelvar.ini that is a link stays one: the file it leads to takes the new setting.
TEST(WriteGameFolderConfigWhole, aLinkStaysALink_andItsFileIsReplaced)
{
    TempDir dir;
    fs::create_directories(dir / "settings");
    const fs::path real = dir / "settings" / "kelvar.conf";
    WriteText(real, "Directory=C:\\Old");
    const fs::path ini = dir / "Kelvar.ini";
    fs::create_symlink(real, ini);

    ASSERT_TRUE(WriteGameFolderConfig(ini, "C:\\New", false));

    EXPECT_TRUE(fs::is_symlink(ini));
    EXPECT_EQ(ReadText(real), "Directory=C:\\New");
    EXPECT_EQ(Names(dir / "settings"), std::vector<std::string> { "kelvar.conf" });
}

} // namespace
} // namespace kelvar
