// Establishing the game folder at startup: a stored Kelvar.ini, discovery through the
// installer's Df_inst.dat and the question, the picker, and the files that cannot be used.
#include "core/Cp1252.h"
#include "core/GameFolderConfig.h"
#include "core/GamePaths.h"
#include "support/RowNames.h"
#include "support/TempDir.h"

#include <cctype>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::ScopedWorkingDir;
using test::TempDir;
using test::WriteText;

// Answers the question and the picker as a user would, and remembers what was asked.
struct FakeUser {
    bool answerYes = true;
    // Left empty, it stands for a cancelled picker.
    std::string picked;
    std::function<void()> meanwhile; // runs while a question or the picker is open

    // Neither this list nor the counter below is reset, so a test that calls establish() twice
    // sees the total of both starts.
    std::vector<std::string> asked;
    int browsed = 0;

    // The callbacks capture this, so the FakeUser has to outlive the prompts it returns. Each one
    // records the call first, then runs meanwhile, and reads its answer last.
    GameFolderPrompts prompts()
    {
        return { [this](const std::string& found) {
                    asked.push_back(found);
                    if (meanwhile)
                        meanwhile();
                    return answerYes;
                },
            [this] {
                ++browsed;
                if (meanwhile)
                    meanwhile();
                return picked;
            } };
    }
};

// A working folder for Kelvar.ini and a Windows folder for Df_inst.dat, side by side.
class Startup : public ::testing::Test {
protected:
    // Only the folders are made here. A test begins with neither Kelvar.ini nor Df_inst.dat and
    // writes the ones it needs.
    Startup()
    {
        fs::create_directories(work());
        fs::create_directories(windows());
    }
    fs::path work() const { return m_dir / "work"; }
    fs::path windows() const { return m_dir / "windows"; }
    fs::path ini() const { return work() / "Kelvar.ini"; }

    std::string establish()
    {
        // The config is passed as a bare file name, so it is the working folder that makes it the
        // same file as ini().
        ScopedWorkingDir cwd(work());
        return EstablishGameFolder("Kelvar.ini", windows(), m_user.prompts());
    }

    TempDir m_dir;
    // Kept for the whole test, so the answers can be changed between one establish() and the next.
    FakeUser m_user;
};

struct StoredCase {
    const char* what;
    std::string ini;
    std::string folder;
};

class StoredFolder : public Startup, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredFolder, isTakenWithoutAskingAndTheFileStaysUntouched)
{
    const StoredCase& c = GetParam();
    // A usable installer record is present on purpose: if the stored line were not enough,
    // discovery would ask about C:\DAGGER and the check on asked would fail.
    WriteText(windows() / "Df_inst.dat", "C:\\DAGGER\r\n");
    WriteText(ini(), c.ini);
    EXPECT_EQ(establish(), c.folder) << c.what;
    EXPECT_TRUE(m_user.asked.empty());
    EXPECT_EQ(m_user.browsed, 0);
    EXPECT_EQ(ReadText(ini()), c.ini);
}

// The folder starts after ten characters, whatever they are, and ends at the first line end.
// "Directory=" followed by a line end is longer than ten characters and so counts as a stored,
// empty folder, while the bare key sends the start into discovery (see DiscoveryRuns). The
// byte-order mark is a literal of its own because the D of "Directory" would otherwise be read as
// a further digit of the last hex escape.
INSTANTIATE_TEST_SUITE_P(Table, StoredFolder,
    ::testing::Values(StoredCase { "key and folder", "Directory=C:\\Games\\DF", "C:\\Games\\DF" },
        StoredCase { "ten characters never examined", "0123456789D:\\Dagger", "D:\\Dagger" },
        StoredCase { "only the first line", "Directory=C:\\DF\r\nanything\r\nelse", "C:\\DF" },
        StoredCase { "key and a line end: empty folder", "Directory=\r\n", "" },
        StoredCase { "key and LF", "Directory=\n", "" },
        StoredCase { "blanks kept", "Directory= C:\\DF \r\n", " C:\\DF " },
        StoredCase { "trailing separator kept", "Directory=C:\\", "C:\\" },
        StoredCase { "decoded from cp1252", "Directory=D:\\Jeux\\\xC9t\xE9", "D:\\Jeux\\\u00C9t\u00E9" },
        StoredCase { "a byte-order mark is not one of the ten",
            "\xEF\xBB\xBF"
            "Directory=C:\\DF",
            "C:\\DF" }),
    test::ByWhat());

// kelvar-cli's read, which checks the key rather than skipping ten characters, and says why a
// file gives no folder.
struct CheckedCase {
    // Used as the test's name unchanged, so it may hold only letters, digits and underscores.
    const char* name;
    std::optional<std::string> ini; // nullopt: no file
    ProblemKind why;                // None: the folder is read
    std::string folder;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of a
// dump of the object's bytes.
void PrintTo(const CheckedCase& c, std::ostream* out) { *out << c.name; }

class CheckedRead : public Startup, public ::testing::WithParamInterface<CheckedCase> {};

TEST_P(CheckedRead, takesTheFolderAfterTheKeyOnly)
{
    const CheckedCase& c = GetParam();
    if (c.ini)
        WriteText(ini(), *c.ini);
    const auto read = ReadGameFolderConfig(ini());
    EXPECT_EQ(read.Why().Kind, c.why);
    // The fallback lets one comparison serve both outcomes: a failed read yields the empty folder
    // that the failing rows expect.
    EXPECT_EQ(read.ValueOr(""), c.folder);
    if (!read) {
        EXPECT_EQ(read.Why().Path, ini());
    }
    // For a missing key, Detail carries the key that was looked for.
    if (c.why == ProblemKind::NoKey) {
        EXPECT_EQ(read.Why().Detail, "Directory=");
    }
}

// The text that establish() accepts after any ten characters is refused here with NoKey. A key
// without a folder is NoFolder, even when the next line holds a path, and an empty file is NoKey,
// which keeps it apart from NoFile.
INSTANTIATE_TEST_SUITE_P(Table, CheckedRead,
    ::testing::Values(CheckedCase { "keyAndFolder", "Directory=C:\\DF\r\nmore", ProblemKind::None, "C:\\DF" },
        CheckedCase { "byteOrderMark",
            "\xEF\xBB\xBF"
            "Directory=/games/DAGGER",
            ProblemKind::None, "/games/DAGGER" },
        CheckedCase { "keyInLowerCase", "directory=/games", ProblemKind::None, "/games" },
        CheckedCase { "utf8Folder", "Directory=/jeux/\xC3\x89t\xC3\xA9", ProblemKind::None, "/jeux/\u00C9t\u00E9" },
        CheckedCase { "tenOtherCharacters", "0123456789D:\\Dagger", ProblemKind::NoKey, "" },
        CheckedCase { "keyAlone", "Directory=", ProblemKind::NoFolder, "" },
        CheckedCase { "keyAndLineEnd", "Directory=\r\nC:\\DF", ProblemKind::NoFolder, "" },
        CheckedCase { "emptyFile", "", ProblemKind::NoKey, "" },
        CheckedCase { "noFile", std::nullopt, ProblemKind::NoFile, "" }),
    [](const auto& info) { return std::string(info.param.name); });

// What stands in the file's place, or keeps it from being read, is told with the system's
// reason where it gave one.
struct UnreadableCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Zero for the folder and the FIFO, which are refused without an error number; the link that
    // leads to itself carries ELOOP.
    int error; // the system's error number the problem carries
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableConfig : public Startup, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableConfig, isUnreadable_withTheSystemsReason)
{
    GetParam().make(ini());
    const auto read = ReadGameFolderConfig(ini());
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Why().Kind, ProblemKind::Unreadable);
    EXPECT_EQ(read.Why().SystemError, GetParam().error);
    EXPECT_EQ(read.Why().Path, ini());
}

// Opening a FIFO for reading normally blocks until a writer comes, so that row also shows that the
// read returns at all. The link's target is its own file name, taken relative to the folder it is
// in, so following it never reaches a file.
INSTANTIATE_TEST_SUITE_P(Places, UnreadableConfig,
    ::testing::Values(UnreadableCase { "folder", [](const fs::path& p) { fs::create_directory(p); }, 0 },
        UnreadableCase { "fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 0 },
        UnreadableCase { "linkToItself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, ELOOP }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, aConfigWithoutReadPermission_isUnreadable_accessRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser; the folder and FIFO cases stand in";
    WriteText(ini(), "Directory=C:\\DF");
    // With all permission bits cleared even the owner cannot open the file, and here the problem
    // does carry an error number, EACCES.
    fs::permissions(ini(), fs::perms::none);
    const auto read = ReadGameFolderConfig(ini());
    EXPECT_EQ(read.Why().Kind, ProblemKind::Unreadable);
    EXPECT_EQ(read.Why().SystemError, EACCES);
}

struct DiscoveryCase {
    const char* what;
    std::optional<std::string> ini; // nullopt: no Kelvar.ini
};

class DiscoveryRuns : public Startup, public ::testing::WithParamInterface<DiscoveryCase> {};

TEST_P(DiscoveryRuns, asksAboutTheInstallersFolderAndWritesItWithoutLineEnd)
{
    const DiscoveryCase& c = GetParam();
    if (c.ini)
        WriteText(ini(), *c.ini);
    // The two blanks before the line end belong to the folder and must reach the question, the
    // result and the file. The second line must be ignored.
    WriteText(windows() / "Df_inst.dat", "C:\\DAGGER  \r\nC:\\OTHER\r\n");

    EXPECT_EQ(establish(), "C:\\DAGGER  ") << c.what;
    EXPECT_EQ(m_user.asked, std::vector<std::string> { "C:\\DAGGER  " });
    EXPECT_EQ(m_user.browsed, 0);
    EXPECT_EQ(ReadText(ini()), "Directory=C:\\DAGGER  ");
    // Ten bytes for the key and eleven for the folder: nine for C:\DAGGER and two for its blanks.
    // A line end would add to the sum.
    EXPECT_EQ(fs::file_size(ini()), 10u + 11u);
}

// No row is longer than ten characters, so none has anything left after the key's length is
// skipped. "Directory" with its LF is exactly ten and runs discovery, whereas "Directory=" with an
// LF is eleven and counts as stored.
INSTANTIATE_TEST_SUITE_P(Table, DiscoveryRuns,
    ::testing::Values(DiscoveryCase { "no file", std::nullopt }, DiscoveryCase { "empty file", "" },
        DiscoveryCase { "exactly the key", "Directory=" }, DiscoveryCase { "shorter than the key", "Dir" },
        DiscoveryCase { "ten characters with a line end", "Directory\n" },
        DiscoveryCase { "line ends only", "\r\n\r\n" }),
    test::ByWhat());

TEST(DiscoveryQuestion, namesTheFolderOnTwoLines)
{
    EXPECT_EQ(DiscoveryQuestion("C:\\DAGGER"), "Kelvar has found Daggerfall in C:\\DAGGER.\r\nIs this correct?");
}

TEST_F(Startup, noThenPickedFolderIsStored)
{
    WriteText(windows() / "Df_inst.dat", "C:\\DAGGER\r\n");
    m_user.answerYes = false;
    m_user.picked = "/games/Daggerfall";
    EXPECT_EQ(establish(), "/games/Daggerfall");
    EXPECT_EQ(m_user.asked.size(), 1u);
    EXPECT_EQ(m_user.browsed, 1);
    EXPECT_EQ(ReadText(ini()), "Directory=/games/Daggerfall");
}

TEST_F(Startup, noThenCancelWritesNoKelvarIniAndTheNextStartAsksAgain)
{
    WriteText(windows() / "Df_inst.dat", "C:\\DAGGER\r\n");
    m_user.answerYes = false;
    // The picker's answer is still empty here, so the refusal is followed by a cancel and this run
    // has no folder.
    EXPECT_EQ(establish(), "");
    EXPECT_FALSE(fs::exists(ini()));

    m_user.answerYes = true;
    EXPECT_EQ(establish(), "C:\\DAGGER");
    // One question from each of the two starts.
    EXPECT_EQ(m_user.asked.size(), 2u);
    EXPECT_EQ(ReadText(ini()), "Directory=C:\\DAGGER");
}

// A Kelvar.ini the user has, however it reads, is not emptied by a cancelled discovery.
TEST_F(Startup, aCancelledDiscoveryLeavesAnExistingKelvarIniAsItWas)
{
    // With no installer record each pass goes straight to the picker, whose empty answer cancels
    // it. All three contents are short enough to start discovery.
    for (const char* content : { "", "Directory=", "Dir" }) {
        WriteText(ini(), content);
        m_user.answerYes = false;
        EXPECT_EQ(establish(), "") << content;
        // Stops the test here, so that ReadText is not tried on a file that has gone.
        ASSERT_TRUE(fs::exists(ini())) << content;
        EXPECT_EQ(ReadText(ini()), content);
    }
}

TEST_F(Startup, installerRecordIsFoundWhateverItsCase)
{
    // On a file system that tells case apart, looking up Df_inst.dat by that exact spelling would
    // miss this file.
    WriteText(windows() / "DF_INST.DAT", "C:\\DAGGER\r\n");
    EXPECT_EQ(establish(), "C:\\DAGGER");
    EXPECT_EQ(m_user.asked, std::vector<std::string> { "C:\\DAGGER" });
}

TEST_F(Startup, withoutInstallerRecordThePickerComesWithoutQuestion)
{
    m_user.picked = "/games/df";
    EXPECT_EQ(establish(), "/games/df");
    EXPECT_TRUE(m_user.asked.empty());
    EXPECT_EQ(m_user.browsed, 1);
    EXPECT_EQ(ReadText(ini()), "Directory=/games/df");
}

TEST_F(Startup, aDiscoveredFolderIsReadBackOnTheNextStartWithoutQuestion)
{
    // There is no installer record, so a second discovery would open the picker again and raise
    // browsed to 2. The trailing separator must survive both the write and the read.
    m_user.picked = "C:\\DF\\";
    EXPECT_EQ(establish(), "C:\\DF\\");
    EXPECT_EQ(establish(), "C:\\DF\\");
    EXPECT_EQ(m_user.browsed, 1);
}

struct UnusableRecordCase {
    const char* what;
    std::function<void(const fs::path& record)> make;
};

class UnusableInstallerRecord : public Startup, public ::testing::WithParamInterface<UnusableRecordCase> {};

// A record that gives no folder leads to the picker without a question, just as if there were no
// record.
TEST_P(UnusableInstallerRecord, countsAsMissing)
{
    GetParam().make(windows() / "Df_inst.dat");
    m_user.picked = "/games/df";
    EXPECT_EQ(establish(), "/games/df") << GetParam().what;
    EXPECT_TRUE(m_user.asked.empty());
    EXPECT_EQ(m_user.browsed, 1);
    EXPECT_EQ(ReadText(ini()), "Directory=/games/df");
}

// The dangling link has a directory entry but no file behind it, and a FIFO without a writer could
// hold up the start if it were opened in the ordinary blocking way.
INSTANTIATE_TEST_SUITE_P(Table, UnusableInstallerRecord,
    ::testing::Values(UnusableRecordCase { "empty", [](const fs::path& p) { WriteText(p, ""); } },
        UnusableRecordCase { "a folder", [](const fs::path& p) { fs::create_directory(p); } },
        UnusableRecordCase { "a dangling link", [](const fs::path& p) { fs::create_symlink("gone.dat", p); } },
        UnusableRecordCase { "a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); } }),
    test::ByWhat());

TEST(CleanPickedFolder, nulsBecomeBlanksAndTrailingBlanksGo)
{
    // Imitates a fixed buffer of 512 bytes whose unused rest is NUL.
    const auto padded = [](std::string s) {
        s.resize(512, '\0');
        return s;
    };
    EXPECT_EQ(CleanPickedFolder(padded("C:\\DAGGER")), "C:\\DAGGER");
    EXPECT_EQ(CleanPickedFolder(padded("")), "");
    EXPECT_EQ(CleanPickedFolder(padded("C:\\My Games  ")), "C:\\My Games");
    // The explicit length of 6 keeps the NUL inside the text. It becomes a blank and stays, since
    // B follows it, while the padding turns into trailing blanks and is cut off. Blanks that end
    // the folder's own name go with the padding, as in the row above.
    EXPECT_EQ(CleanPickedFolder(padded(std::string("C:\\A\0B", 6))), "C:\\A B");
    EXPECT_EQ(CleanPickedFolder(padded(" C:\\DF")), " C:\\DF");
    EXPECT_EQ(CleanPickedFolder(padded("C:\\")), "C:\\");
}

TEST_F(Startup, pickedFolderIsStoredWithoutTrailingBlank)
{
    std::string buffer = "C:\\My Games\\DF ";
    buffer.resize(512, '\0');
    // Cleaning happens before establish() sees the folder; establish() itself keeps trailing
    // blanks, as DiscoveryRuns shows for an installer record.
    m_user.picked = CleanPickedFolder(buffer);
    EXPECT_EQ(establish(), "C:\\My Games\\DF");
    EXPECT_EQ(ReadText(ini()), "Directory=C:\\My Games\\DF");
}

// The config file cannot be opened or created: discovery still runs, its folder serves this
// run, and nothing is written anywhere.
struct UnopenableCase {
    const char* what;
    std::function<void(const fs::path& ini)> make;
    std::function<void(const fs::path& ini)> check;
};

class UnopenableConfig : public Startup, public ::testing::WithParamInterface<UnopenableCase> {};

// The check runs after the start and confirms that what stood in the file's place is still there
// and that nothing was made beside or inside it.
TEST_P(UnopenableConfig, discoversAndWritesNothing)
{
    GetParam().make(ini());
    WriteText(windows() / "Df_inst.dat", "C:\\DAGGER\r\n");
    EXPECT_EQ(establish(), "C:\\DAGGER") << GetParam().what;
    EXPECT_EQ(m_user.asked.size(), 1u);
    GetParam().check(ini());
}

// Creating a file through the link would need the folder "missing", so the open fails; the check
// makes sure that nobody created that folder to make it work.
INSTANTIATE_TEST_SUITE_P(Table, UnopenableConfig,
    ::testing::Values(UnopenableCase { "a folder in its place", [](const fs::path& p) { fs::create_directory(p); },
                          [](const fs::path& p) {
                              EXPECT_TRUE(fs::is_directory(p));
                              EXPECT_TRUE(fs::is_empty(p));
                          } },
        UnopenableCase { "a link into a missing folder",
            [](const fs::path& p) { fs::create_symlink("missing/Kelvar.ini", p); },
            [](const fs::path& p) { EXPECT_FALSE(fs::exists(p.parent_path() / "missing")); } },
        UnopenableCase { "a FIFO in its place", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
            [](const fs::path& p) { EXPECT_TRUE(fs::is_fifo(p)); } }),
    test::ByWhat());

TEST_F(Startup, unwritableWorkingFolderDiscoversAndWritesNothing)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    WriteText(windows() / "Df_inst.dat", "C:\\DAGGER\r\n");
    // Read and execute let the process enter and list the folder but not create a file in it.
    fs::permissions(work(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(establish(), "C:\\DAGGER");
    EXPECT_EQ(m_user.asked.size(), 1u);
    EXPECT_FALSE(fs::exists(ini()));
}

// Readable being what step one needs, an existing but unreadable file is not rewritten either.
TEST_F(Startup, unreadableConfigIsNotRewritten)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    WriteText(ini(), "short");
    // The file may still be written but not read, so a rewrite would be possible; finding "short"
    // afterwards shows that none took place.
    fs::permissions(ini(), fs::perms::owner_write);
    m_user.picked = "/games/df";
    EXPECT_EQ(establish(), "/games/df");
    // Read permission has to come back before ReadText can look at the content.
    fs::permissions(ini(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadText(ini()), "short");
}

// The file goes away while the question is open: the rewrite fails, the folder still serves
// this run, and the file is not created again.
struct RewriteFailureCase {
    const char* what;
    std::function<void(const fs::path& ini)> meanwhile;
    std::function<void(const fs::path& ini)> check;
};

class RewriteFails : public Startup, public ::testing::WithParamInterface<RewriteFailureCase> {};

TEST_P(RewriteFails, keepsTheFolderForThisRun)
{
    WriteText(windows() / "Df_inst.dat", "C:\\DAGGER\r\n");
    // Runs inside the question's callback, so the path changes before the answer is given and
    // before the chosen folder can be stored.
    m_user.meanwhile = [this] { GetParam().meanwhile(ini()); };
    EXPECT_EQ(establish(), "C:\\DAGGER") << GetParam().what;
    GetParam().check(ini());
}

INSTANTIATE_TEST_SUITE_P(Table, RewriteFails,
    ::testing::Values(RewriteFailureCase { "removed", [](const fs::path& p) { fs::remove(p); },
                          [](const fs::path& p) { EXPECT_FALSE(fs::exists(p)); } },
        RewriteFailureCase { "replaced by a folder",
            [](const fs::path& p) {
                // The name must be free before a folder can take it. fs::remove returns false for
                // a path that is not there and does not throw.
                fs::remove(p);
                fs::create_directory(p);
            },
            [](const fs::path& p) { EXPECT_TRUE(fs::is_directory(p)); } }),
    test::ByWhat());

TEST_F(Startup, folderWithAccentRoundTripsThroughTheSingleByteFile)
{
    const fs::path game = m_dir / "Daggerfall \u00E9t\u00E9";
    fs::create_directories(game / "SAVE0");
    WriteText(game / "SAVE0" / "SAVEVARS.DAT", "x");
    m_user.picked = game.string();

    EXPECT_EQ(establish(), game.string());
    // The whole path is encoded, not just the last folder, because the temporary folder's own path
    // is part of the line.
    EXPECT_EQ(ReadText(ini()), "Directory=" + EncodeCp1252(game.string()));
    // In the single-byte page the final é is the one byte E9; in UTF-8 the file would end in A9.
    EXPECT_EQ(ReadText(ini()).back(), '\xE9');

    const std::string again = establish();
    EXPECT_EQ(again, game.string());
    // The file on disk is SAVEVARS.DAT, so this passes only if the folder read back is the real
    // one and SlotFile finds the name in another case.
    EXPECT_TRUE(fs::exists(SlotFile(again, 0, "Savevars.dat")));
}

// A folder the single-byte code page cannot hold is written in UTF-8 and read back whole;
// a Kelvar.ini written in UTF-8 by hand or by a Linux editor reads the same.
TEST_F(Startup, folderOutsideTheSingleBytePageRoundTripsAsUtf8)
{
    // The path mixes Cyrillic, which the page cannot hold, with é, which it can. The line has one
    // encoding throughout, so the é is written in UTF-8 as well.
    const fs::path game = m_dir / "\u0418\u0433\u0440\u044B" / "DAGGER \u00E9";
    fs::create_directories(game / "SAVE0");
    m_user.picked = game.string();

    EXPECT_EQ(establish(), game.string());
    EXPECT_EQ(ReadText(ini()), "Directory=" + game.string());
    EXPECT_EQ(establish(), game.string());
    EXPECT_TRUE(fs::is_directory(game / "SAVE0"));
}

// An installer record whose single-byte text would read as UTF-8 ("Ã©" is C3 A9, "é" in
// UTF-8) is remembered in UTF-8, so the next start finds the very folder this one found.
TEST_F(Startup, foundFolderWhoseSingleBytesReadAsUtf8IsRememberedWhole)
{
    // The installer's record is read as Windows-1252 even though these two bytes are valid UTF-8:
    // C3 gives Ã and A9 gives ©.
    WriteText(windows() / "Df_inst.dat", "C:\\JEUX\\\xC3\xA9\r\n");
    const std::string found = "C:\\JEUX\\\u00C3\u00A9";

    EXPECT_EQ(establish(), found);
    ASSERT_EQ(m_user.asked, std::vector<std::string> { found });
    // The four bytes C3 83 C2 A9 are stored. Written back as the record's own C3 A9, the folder
    // would be read as é on the next start.
    EXPECT_EQ(ReadText(ini()), "Directory=" + found);
    EXPECT_EQ(establish(), found);
    // Still one, so the second start took the folder from Kelvar.ini and did not ask.
    EXPECT_EQ(m_user.asked.size(), 1u);
}

struct StoredLine {
    const char* what;
    std::string bytes;  // after "Directory="
    std::string folder; // what the start reads, in UTF-8
};

class StoredFolderEncoding : public Startup, public ::testing::WithParamInterface<StoredLine> {};

TEST_P(StoredFolderEncoding, readsAsTheEditorThatWroteItMeant)
{
    WriteText(ini(), "Directory=" + GetParam().bytes);
    EXPECT_EQ(establish(), GetParam().folder) << GetParam().what;
    EXPECT_EQ(m_user.browsed, 0);
}

// The text after the key is judged as a whole: UTF-8 if all of it is valid, otherwise Windows-1252
// for every byte. C3 A9 E9 begins with a valid pair but ends in a lone E9, so it reads as Ã, © and
// é.
INSTANTIATE_TEST_SUITE_P(Table, StoredFolderEncoding,
    ::testing::Values(StoredLine { "plain ASCII", "/home/p/DAGGER", "/home/p/DAGGER" },
        StoredLine { "Windows-1252", "/home/p/\xE9t\xE9", "/home/p/\u00E9t\u00E9" },
        StoredLine { "UTF-8 accents", "/home/p/\xC3\xA9t\xC3\xA9", "/home/p/\u00E9t\u00E9" },
        StoredLine { "UTF-8 Cyrillic", "/home/\xD0\x98\xD0\xB3", "/home/\u0418\u0433" },
        StoredLine { "not UTF-8 after a valid start", "/\xC3\xA9\xE9", "/\u00C3\u00A9\u00E9" }),
    [](const ::testing::TestParamInfo<StoredLine>& info) {
        std::string name;
        // Test names allow only letters, digits and underscores, so "UTF-8 accents" becomes
        // UTF_8_accents. The cast is needed because std::isalnum is undefined for negative values,
        // which a plain char can hold.
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(WriteGameFolderConfig, createsOnlyWhenAskedAndReplacesWhatWasThere)
{
    TempDir dir;
    const fs::path ini = dir / "Kelvar.ini";
    // The last argument allows the file to be created. Without it a missing file is reported as
    // NoFile and stays missing.
    const Status notCreated = WriteGameFolderConfig(ini, "C:\\DF", false);
    EXPECT_FALSE(notCreated);
    EXPECT_EQ(notCreated.Why().Kind, ProblemKind::NoFile);
    EXPECT_EQ(notCreated.Why().Path, ini);
    EXPECT_FALSE(fs::exists(ini));

    // The longer name is written first so that the shorter one after it shows the old content
    // being replaced; otherwise the tail of the long name would remain.
    EXPECT_TRUE(WriteGameFolderConfig(ini, "C:\\A much longer folder name", true));
    EXPECT_TRUE(WriteGameFolderConfig(ini, "C:\\DF", false));
    EXPECT_EQ(ReadText(ini), "Directory=C:\\DF");
    // An empty folder leaves the bare key, which a later start treats as nothing stored and
    // answers with discovery.
    EXPECT_TRUE(WriteGameFolderConfig(ini, "", false));
    EXPECT_EQ(ReadText(ini), "Directory=");

    fs::create_directory(dir / "folder");
    // Creation is allowed here, so the refusal comes from the folder standing at the path, and the
    // kind is NotWritten, not NoFile.
    const Status onAFolder = WriteGameFolderConfig(dir / "folder", "C:\\DF", true);
    EXPECT_FALSE(onAFolder);
    EXPECT_EQ(onAFolder.Why().Kind, ProblemKind::NotWritten);
    EXPECT_EQ(onAFolder.Why().Path, dir / "folder");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));

    // A path through a file: the system says why.
    const Status underAFile = WriteGameFolderConfig(ini / "Kelvar.ini", "C:\\DF", true);
    // The parent in this path is the regular file written above, hence ENOTDIR. The last check
    // shows that the attempt left that file alone.
    EXPECT_EQ(underAFile.Why().Kind, ProblemKind::NotWritten);
    EXPECT_EQ(underAFile.Why().SystemError, ENOTDIR);
    EXPECT_EQ(ReadText(ini), "Directory=");
}

} // namespace
} // namespace kelvar
