// Windows-style game paths on this system: separators, letter case, the Wine drive links,
// and the Windows folder.
#include "core/GamePaths.h"
#include "support/RowNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::ScopedWorkingDir;
using test::TempDir;
using test::WriteText;

// Builds small folder trees in a temporary folder and checks that paths typed the Windows way lead
// to the files really there. Relative, absolute and drive-letter texts go through ResolveGamePath,
// and a folder with a slot number and file name goes through SlotFile; the result is compared with
// the spelling on disk. Tests that depend on the working folder or on WINEPREFIX, HOME and WINDIR
// set them through scoped objects, which must stay alive until the last check that rests on them.
// The tables at the end of the file's fixtures cover name comparison and trimming, which touch no
// disk.
void MakeFile(const fs::path& file, const std::string& text = "x")
{
    fs::create_directories(file.parent_path());
    WriteText(file, text);
}

TEST(SlotFileText, concatenatesWithBackslashesWhateverTheFolderEndsWith)
{
    EXPECT_EQ(SlotFileText("C:\\Games\\DF", 3, "Savevars.dat"), "C:\\Games\\DF\\Save3\\Savevars.dat");
    // The folder's own backslash is kept and another is added, so a drive root gives a doubled
    // separator. The text is a plain join; making sense of the doubling is left to the resolving
    // side.
    EXPECT_EQ(SlotFileText("C:\\", 0, "Savename.txt"), "C:\\\\Save0\\Savename.txt");
    EXPECT_EQ(SlotFileText("", 5, "Savevars.dat"), "\\Save5\\Savevars.dat");
}

struct ResolveCase {
    const char* text;
    const char* expected; // relative to the working folder
    // False rows still expect a path: parts found on disk take the disk's spelling, and the rest
    // follow as typed.
    bool exists;
    const char* what;
};

class ResolveRelative : public ::testing::TestWithParam<ResolveCase> {
protected:
    void SetUp() override
    {
        // The two slot folders are spelled in different cases, so neither a fixed upper-case nor a
        // fixed mixed-case guess could satisfy all the rows.
        MakeFile(m_dir / "DAGGER" / "SAVE0" / "SAVEVARS.DAT");
        MakeFile(m_dir / "DAGGER" / "Save1" / "savename.txt");
        // The row for this folder types both accented letters as capitals, so folding only A to Z
        // would not find it.
        MakeFile(m_dir / "\u00C9t\u00E9" / "x.txt");
    }
    TempDir m_dir;
};

TEST_P(ResolveRelative, findsTheFileThatDiffersOnlyInCase)
{
    // Both the search and the exists check below use relative paths, so the working folder must
    // stay changed to the end of the test.
    ScopedWorkingDir cwd(m_dir.path());
    const ResolveCase& c = GetParam();
    const fs::path resolved = ResolveGamePath(c.text);
    EXPECT_EQ(resolved, fs::path(c.expected)) << c.text;
    EXPECT_EQ(fs::exists(resolved), c.exists) << c.text;
}

// With Save9 missing, "dagger\\Save9\\Savevars.dat" becomes DAGGER/Save9/Savevars.dat: the first
// part is matched, the others are kept as typed with the separators turned. A separator at the end
// is dropped, since fs::path counts "DAGGER/SAVE0/" and "DAGGER/SAVE0" as different. Empty text
// stays an empty path, not the working folder.
INSTANTIATE_TEST_SUITE_P(Table, ResolveRelative,
    ::testing::Values(ResolveCase { "DAGGER\\SAVE0\\SAVEVARS.DAT", "DAGGER/SAVE0/SAVEVARS.DAT", true, "sameCase" },
        ResolveCase { "dagger\\save0\\savevars.dat", "DAGGER/SAVE0/SAVEVARS.DAT", true, "lowerCase" },
        ResolveCase { "Dagger/Save0\\Savevars.dat", "DAGGER/SAVE0/SAVEVARS.DAT", true, "mixedSeparators" },
        ResolveCase { "dagger\\\\Save0//\\Savevars.dat", "DAGGER/SAVE0/SAVEVARS.DAT", true, "doubledSeparators" },
        ResolveCase { "dagger\\SAVE1\\SAVENAME.TXT", "DAGGER/Save1/savename.txt", true, "upperCaseTyped" },
        ResolveCase { "dagger\\Save0\\", "DAGGER/SAVE0", true, "folderWithSeparatorAtTheEnd" },
        ResolveCase { "\u00C9T\u00C9\\X.TXT", "\u00C9t\u00E9/x.txt", true, "accentedFolder" },
        ResolveCase { "dagger\\Save9\\Savevars.dat", "DAGGER/Save9/Savevars.dat", false, "missingSlotFolder" },
        ResolveCase { "nothing\\DAGGER\\SAVE0", "nothing/DAGGER/SAVE0", false, "missingFirstFolder" },
        ResolveCase {
            "dagger\\SAVE0\\SAVEVARS.DAT\\more", "DAGGER/SAVE0/SAVEVARS.DAT/more", false, "pathThroughAFile" },
        ResolveCase { "", "", false, "empty" }),
    test::ByWhat());

TEST(ResolveGamePath, prefersTheExactNameAndOtherwiseTheSmallestMatch)
{
    TempDir dir;
    // Two folders whose names differ only in case need a file system that tells cases apart.
    MakeFile(dir / "Save0" / "a");
    MakeFile(dir / "SAVE0" / "b");
    EXPECT_EQ(ResolveGamePath(dir.path().string() + "\\Save0"), dir / "Save0");
    EXPECT_EQ(ResolveGamePath(dir.path().string() + "\\SAVE0"), dir / "SAVE0");
    // Neither folder is spelled "save0", so both match only by folding. In byte order 'A' (0x41)
    // comes before 'a' (0x61), which makes SAVE0 the smaller; the answer must not hang on the
    // order in which the folder is listed.
    EXPECT_EQ(ResolveGamePath(dir.path().string() + "\\save0"), dir / "SAVE0");
}

// A folder picked at a drive root, or typed with a separator at its end, doubles the
// separator in every slot path; the slot files must still be found.
TEST(SlotFile, folderWithTrailingSeparatorReachesTheSameFiles)
{
    TempDir dir;
    MakeFile(dir / "SAVE0" / "SAVEVARS.DAT");
    const std::string folder = dir.path().string();
    const fs::path plain = SlotFile(folder, 0, "Savevars.dat");
    // Every variant is compared with this path, so it must first be shown to reach a real file.
    ASSERT_TRUE(fs::exists(plain));
    for (const std::string& variant : { folder + "/", folder + "\\", folder + "//", folder + "/\\" }) {
        const fs::path p = SlotFile(variant, 0, "Savevars.dat");
        EXPECT_EQ(p, plain) << variant;
        EXPECT_TRUE(fs::exists(p)) << variant;
    }
}

// <tmp>/prefix/dosdevices/c: -> ../drive_c, as Wine lays a prefix out.
class WinePrefixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(prefix() / "dosdevices");
        fs::create_directories(prefix() / "drive_c");
        // The link's target is relative to dosdevices, so the prefix can be renamed as a whole and
        // the link still leads to its drive_c.
        fs::create_directory_symlink("../drive_c", prefix() / "dosdevices" / "c:");
    }
    fs::path prefix() const { return m_dir / "prefix"; }
    // Expected paths go through the "c:" link and not straight to drive_c, because the resolved
    // path keeps the link in it and fs::path equality compares names, not the files they reach.
    fs::path driveC() const { return prefix() / "dosdevices" / "c:"; }

    TempDir m_dir;
};

TEST_F(WinePrefixTest, driveLetterGoesThroughTheDosDeviceLink)
{
    MakeFile(prefix() / "drive_c" / "dagger" / "save3" / "savevars.dat");
    ScopedEnv env("WINEPREFIX", prefix().c_str());
    // The last text has no separator after the colon and is still taken from the drive's root,
    // like the other three.
    for (const char* text : { "C:\\DAGGER\\Save3\\Savevars.dat", "c:\\dagger\\save3\\savevars.dat",
             "C:/DAGGER/SAVE3/SAVEVARS.DAT", "C:DAGGER\\Save3\\Savevars.dat" }) {
        const fs::path p = ResolveGamePath(text);
        EXPECT_EQ(p, driveC() / "dagger" / "save3" / "savevars.dat") << text;
        EXPECT_TRUE(fs::exists(p)) << text;
    }
    EXPECT_TRUE(fs::exists(SlotFile("C:\\DAGGER", 3, "Savevars.dat")));
}

TEST_F(WinePrefixTest, folderPickedAtTheDriveRootReachesItsSlots)
{
    MakeFile(prefix() / "drive_c" / "SAVE0" / "SAVEVARS.DAT");
    ScopedEnv env("WINEPREFIX", prefix().c_str());
    // The joined text is "C:\\\\Save0\\Savevars.dat", with two backslashes after the drive; they
    // must count as one, and the on-disk spelling SAVE0 must still be found.
    const fs::path p = SlotFile("C:\\", 0, "Savevars.dat");
    EXPECT_EQ(p, driveC() / "SAVE0" / "SAVEVARS.DAT");
    EXPECT_TRUE(fs::exists(p));
}

TEST_F(WinePrefixTest, homeWineIsThePrefixWhenNoneIsSet)
{
    // SetUp made the prefix under another name; moving it brings the drive link along, so only the
    // place where the prefix is looked for changes.
    fs::rename(prefix(), m_dir / ".wine");
    MakeFile(m_dir / ".wine" / "drive_c" / "DAGGER" / "SAVE0" / "SAVEVARS.DAT");
    ScopedEnv env("WINEPREFIX", nullptr);
    ScopedEnv home("HOME", m_dir.path().c_str());
    EXPECT_TRUE(fs::exists(SlotFile("C:\\Dagger", 0, "Savevars.dat")));
    // No link for drive D exists here. The path is formed all the same, with the drive letter in
    // lower case and the rest as typed, so a caller gets a path that does not exist instead of an
    // empty one.
    EXPECT_EQ(ResolveGamePath("D:\\X"), m_dir / ".wine" / "dosdevices" / "d:" / "X");
}

TEST_F(WinePrefixTest, windowsFolderDefaultsToThePrefixesWindows)
{
    ScopedEnv env("WINEPREFIX", prefix().c_str());
    ScopedEnv windir("WINDIR", nullptr);
    // The windows folder was never created, so the default is given without looking whether it is
    // there. It also names drive_c directly, not the "c:" link.
    EXPECT_EQ(WindowsFolder(), prefix() / "drive_c" / "windows");
}

TEST_F(WinePrefixTest, windirOverridesTheWindowsFolder)
{
    fs::create_directories(prefix() / "drive_c" / "WinNT");
    ScopedEnv env("WINEPREFIX", prefix().c_str());
    {
        // A path of this system is taken as it stands, though it has nothing to do with the
        // prefix.
        ScopedEnv windir("WINDIR", "/opt/win");
        EXPECT_EQ(WindowsFolder(), fs::path("/opt/win"));
    }
    {
        // A drive-letter value is resolved like a game path: C: goes through the link and WINNT
        // finds the WinNT folder made above.
        ScopedEnv windir("WINDIR", "C:\\WINNT");
        EXPECT_EQ(WindowsFolder(), driveC() / "WinNT");
    }
    {
        // An empty value counts as none, so the prefix's default comes back.
        ScopedEnv windir("WINDIR", "");
        EXPECT_EQ(WindowsFolder(), prefix() / "drive_c" / "windows");
    }
}

TEST(FindFileNoCase, exactThenAnyCaseThenAsWritten)
{
    TempDir dir;
    MakeFile(dir / "DF_INST.DAT");
    EXPECT_EQ(FindFileNoCase(dir.path(), "Df_inst.dat"), dir / "DF_INST.DAT");
    // Now both spellings exist, and the exact one must win over the match found a moment ago.
    MakeFile(dir / "Df_inst.dat");
    EXPECT_EQ(FindFileNoCase(dir.path(), "Df_inst.dat"), dir / "Df_inst.dat");
    EXPECT_EQ(FindFileNoCase(dir.path(), "Other.dat"), dir / "Other.dat");
    // A folder that cannot be listed gives the joined path and no exception.
    EXPECT_EQ(FindFileNoCase(dir / "missing", "Df_inst.dat"), dir / "missing" / "Df_inst.dat");
    // "DF_inst.dat" equals neither name exactly. Both match by folding, and DF_INST.DAT is the
    // smaller because 'F' sorts before 'f'.
    EXPECT_EQ(FindFileNoCase(dir.path().string() + "/", "DF_inst.dat"), dir / "DF_INST.DAT");
}

struct NameCase {
    const char* a;
    const char* b;
    bool same;
    const char* what;
};

class SameName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SameName, foldsLettersOnly)
{
    EXPECT_EQ(SameNameIgnoringCase(GetParam().a, GetParam().b), GetParam().same)
        << GetParam().a << " / " << GetParam().b;
}

// Pairs such as [ and {, @ and `, or the times and division signs lie 0x20 apart, just as a
// capital and its small letter do, so folding by that distance alone would wrongly join them. The
// small form of U+0178 is U+00FF, which no fixed distance covers. Bytes that are not valid UTF-8
// are equal only to themselves, and a sequence cut short is not equal to the whole one.
INSTANTIATE_TEST_SUITE_P(Table, SameName,
    ::testing::Values(NameCase { "Savevars.dat", "SAVEVARS.DAT", true, "caseDiffers" },
        NameCase { "Save0", "save0", true, "firstLetterDiffers" }, NameCase { "Save0", "Save1", false, "digitDiffers" },
        NameCase { "Save", "Save0", false, "oneLonger" }, NameCase { "", "", true, "bothEmpty" },
        NameCase { "[", "{", false, "bracketIsNoLetter" }, NameCase { "@", "`", false, "atIsNoLetter" },
        NameCase { "\u00C9t\u00E9", "\u00E9T\u00C9", true, "accentedLetters" },
        NameCase { "\u00D7", "\u00F7", false, "timesIsNoLetter" },
        NameCase { "\u0160\u0152\u017D\u0178", "\u0161\u0153\u017E\u00FF", true, "pageLettersAbove80" },
        NameCase { "a\xFF", "A\xFF", true, "sameStrayByte" }, NameCase { "a\xFE", "a\xFF", false, "otherStrayByte" },
        NameCase { "\xC3", "\xC3\xA9", false, "cutSequence" }),
    test::ByWhat());

// The blanks around a slot's name do not count when it is matched; those inside it do.
TEST(TrimmedSlotName, dropsOnlyTheBlanksAndTabsAroundIt)
{
    EXPECT_EQ(TrimmedSlotName(" \tBlanks around me \t"), "Blanks around me");
    // The two blanks inside the name stay two, and the byte 0xE9 passes through although it is not
    // valid UTF-8 here.
    EXPECT_EQ(TrimmedSlotName("Caf\xE9  of the Bluffs"), "Caf\xE9  of the Bluffs");
    EXPECT_EQ(TrimmedSlotName(" \t "), "");
    EXPECT_EQ(TrimmedSlotName(""), "");
    EXPECT_EQ(TrimmedSlotName("\r\nname\r\n"), "\r\nname\r\n"); // line ends are not blanks
}

} // namespace
} // namespace kelvar
