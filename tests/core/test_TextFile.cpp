// First-line and whole-file reads of single-byte text files: line ends, what a line keeps,
// files that hold no line, things that are not files, and the cap on a line without end.
#include "core/TextFile.h"
#include "support/RowNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteText;

// The cases put one file content beside the line ReadFirstLine should give. ReadFirstLine works on
// bytes, so each row's text goes to the file unchanged, line ends included.
struct FirstLineCase {
    const char* what;
    std::string bytes;
    // No value means that the file holds no line at all, which differs from a line that is there
    // but empty: "" gives no value, while "\r\n" gives an empty string.
    std::optional<std::string> line;
};

class FirstLine : public ::testing::TestWithParam<FirstLineCase> {};

TEST_P(FirstLine, endsAtTheFirstLineEnd)
{
    TempDir dir;
    const FirstLineCase& c = GetParam();
    WriteText(dir / "Savename.txt", c.bytes);
    const auto line = ReadFirstLine(dir / "Savename.txt");
    // Both sides fall back to the same marker, so a missing line and a present one compare as
    // plain strings. The Kind check that follows tells a real line from a missing one.
    EXPECT_EQ(line.ValueOr("(none)"), c.line.value_or("(none)")) << c.what;
    EXPECT_EQ(line.Why().Kind, c.line ? ProblemKind::None : ProblemKind::NoLine) << c.what;
}

// The NUL row gives its lengths explicitly, because a std::string built from a bare literal would
// stop at the first NUL: 5 bytes go in, and the 4 before the LF come back.
INSTANTIATE_TEST_SUITE_P(Table, FirstLine,
    ::testing::Values(FirstLineCase { "empty file", "", std::nullopt },
        FirstLineCase { "no line end", "My hero", "My hero" },
        FirstLineCase { "CR LF", "My hero\r\nsecond", "My hero" }, FirstLineCase { "LF", "My hero\nsecond", "My hero" },
        FirstLineCase { "CR", "My hero\rsecond", "My hero" }, FirstLineCase { "only a line end", "\r\n", "" },
        FirstLineCase { "empty first line", "\n\nname", "" },
        FirstLineCase { "blanks kept", "  My hero \t \r\n", "  My hero \t " },
        FirstLineCase { "NULs kept", std::string("a\0b\0\n", 5), std::string("a\0b\0", 4) },
        FirstLineCase { "decoded from cp1252", "\xC9t\xE9 \x80\r\n", "\u00C9t\u00E9 \u20AC" }),
    test::ByWhat());

TEST(FirstLine, lineAcrossReadBlocksComesWhole)
{
    TempDir dir;
    // The line and the text after its end use different letters, so a piece lost between two
    // reads, or one taken from beyond the line end, changes the compared string.
    const std::string name(10000, 'n');
    WriteText(dir / "f.txt", name + "\r\n" + std::string(10000, 'z'));
    EXPECT_EQ(ReadFirstLine(dir / "f.txt").Optional(), name);
}

TEST(FirstLine, lineWithoutEndStopsAtTheCap)
{
    TempDir dir;
    // This must stay longer than kMaxFirstLineBytes. If the cap grew past a million, the file
    // would end before the cap was reached and the size check below would fail.
    WriteText(dir / "Savename.txt", std::string(1'000'000, 'x'));
    const auto line = ReadFirstLine(dir / "Savename.txt");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->size(), kMaxFirstLineBytes);
    EXPECT_EQ(line->find_first_not_of('x'), std::string::npos);
}

// What keeps a text file from being read, the same for every read: nothing there, or something
// other than a regular file in its place (a FIFO without a writer would block an ordinary open).
struct NotReadCase {
    const char* name;
    // Gets the path that will be read, with its parent folder already there. It may leave the path
    // empty, put something at it, or replace the parent.
    std::function<void(const fs::path&)> make;
    ProblemKind why;
    // 0 for the folder and the FIFO, which are refused without an error number.
    int error; // the system's error number the problem carries
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NotReadCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const NotReadCase& c, std::ostream* out) { *out << c.name; }

class TextNotRead : public ::testing::TestWithParam<NotReadCase> {
protected:
    void Expect(const Problem& problem, const char* read) const
    {
        EXPECT_EQ(problem.Kind, GetParam().why) << read;
        EXPECT_EQ(problem.SystemError, GetParam().error) << read;
        EXPECT_EQ(problem.Path, file) << read;
    }
    TempDir dir;
    // Must stay below dir: members are initialized in declaration order, and this initializer
    // already creates SAVE0 inside dir.
    fs::path file = [this] {
        fs::create_directory(dir / "SAVE0");
        return dir / "SAVE0" / "Savename.txt";
    }();
};

TEST_P(TextNotRead, givesNoText_andSaysWhy)
{
    GetParam().make(file);
    const auto first = ReadFirstLine(file);
    const auto all = ReadAllLines(file);
    // The last argument has to be false here. A creating read would make the file in the "missing"
    // row and find it empty, giving NoLine instead of NoFile.
    const auto after = ReadFirstLineAfter(file, 10, false);
    EXPECT_FALSE(first);
    EXPECT_FALSE(all);
    EXPECT_FALSE(after);
    Expect(first.Why(), "first line");
    Expect(all.Why(), "all lines");
    Expect(after.Why(), "line after the skip");
}

// Only ENOENT counts as NoFile, so a dangling link is the same as nothing there. ELOOP and ENOTDIR
// are Unreadable. The self link's target is its bare file name, which resolves in the link's own
// folder and so leads back to itself.
INSTANTIATE_TEST_SUITE_P(Places, TextNotRead,
    ::testing::Values(NotReadCase { "missing", [](const fs::path&) {}, ProblemKind::NoFile, ENOENT },
        NotReadCase { "folder", [](const fs::path& p) { fs::create_directory(p); }, ProblemKind::Unreadable, 0 },
        NotReadCase {
            "fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, ProblemKind::Unreadable, 0 },
        NotReadCase { "danglingLink", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
            ProblemKind::NoFile, ENOENT },
        NotReadCase { "linkToItself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
            ProblemKind::Unreadable, ELOOP },
        NotReadCase { "underAFile",
            [](const fs::path& p) {
                // SAVE0 was made by the fixture and has to go first, so that a regular file can
                // take its name. Looking up Savename.txt beneath a regular file then fails with
                // ENOTDIR.
                fs::remove_all(p.parent_path());
                WriteText(p.parent_path(), "a file where the folder should be");
            },
            ProblemKind::Unreadable, ENOTDIR }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextNotRead, aFileWithoutReadPermission_isUnreadable_accessRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser; the folder and FIFO cases stand in";
    TempDir dir;
    WriteText(dir / "Savename.txt", "name\r\n");
    fs::permissions(dir / "Savename.txt", fs::perms::none);
    for (const Problem& p : { ReadFirstLine(dir / "Savename.txt").Why(), ReadAllLines(dir / "Savename.txt").Why(),
             ReadFirstLineAfter(dir / "Savename.txt", 0, false).Why() }) {
        EXPECT_EQ(p.Kind, ProblemKind::Unreadable);
        EXPECT_EQ(p.SystemError, EACCES);
    }
}

TEST(TextNotRead, aFifoIsNotOpenedEvenWhenACreatingReadIsAsked)
{
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The FIFO already exists, so asking for creation must not get round the check for a regular
    // file. If that check were lost, this test could hang instead of failing.
    const auto read = ReadFirstLineAfter(dir / "fifo", 10, true);
    EXPECT_EQ(read.Why().Kind, ProblemKind::Unreadable);
}

TEST(FirstLine, followsASymlinkToAFile)
{
    TempDir dir;
    WriteText(dir / "real.txt", "name\r\n");
    // A relative target resolves against the folder of the link, not the working directory of the
    // test.
    fs::create_symlink("real.txt", dir / "link.txt");
    EXPECT_EQ(ReadFirstLine(dir / "link.txt").Optional(), "name");
}

struct AllLinesCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

class AllLines : public ::testing::TestWithParam<AllLinesCase> {};

TEST_P(AllLines, splitsAtEveryLineEnd)
{
    TempDir dir;
    const AllLinesCase& c = GetParam();
    WriteText(dir / "Readme.txt", c.bytes);
    EXPECT_EQ(ReadAllLines(dir / "Readme.txt").Optional(), c.lines) << c.what;
}

// In "\r\n\r\nx\r\n\r\n" four line ends close four lines, and no fifth empty one follows. The
// "decoded" literal is split after \xE9 because the next letter, c, is a hex digit and would be
// taken into the escape.
INSTANTIATE_TEST_SUITE_P(Table, AllLines,
    ::testing::Values(AllLinesCase { "empty", "", {} }, AllLinesCase { "one line, no end", "a", { "a" } },
        AllLinesCase { "final line end adds nothing", "a\r\n", { "a" } },
        AllLinesCase { "mixed line ends", "a\r\nb\nc\rd", { "a", "b", "c", "d" } },
        AllLinesCase { "LF CR is two ends", "a\n\rb", { "a", "", "b" } },
        AllLinesCase { "empty lines", "\r\n\r\nx\r\n\r\n", { "", "", "x", "" } },
        AllLinesCase { "blanks kept", " a \r\n\t", { " a ", "\t" } },
        AllLinesCase { "decoded",
            "Lisez-moi \xE0 l'\xE9"
            "cran\r\n",
            { "Lisez-moi \u00E0 l'\u00E9cran" } }),
    test::ByWhat());

struct SkipCase {
    const char* what;
    std::string bytes;
    std::optional<std::string> line;
};

class SkipThenLine : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipThenLine, skipsTenCharactersUnexamined)
{
    TempDir dir;
    const SkipCase& c = GetParam();
    WriteText(dir / "Kelvar.ini", c.bytes);
    const auto read = ReadFirstLineAfter(dir / "Kelvar.ini", 10, false);
    // Opened, whether a line is there or not.
    EXPECT_EQ(read.Why().Kind, c.line ? ProblemKind::None : ProblemKind::NoLine) << c.what;
    EXPECT_EQ(read.ValueOr("(none)"), c.line.value_or("(none)")) << c.what;
}

// Ten is the length of "Directory=". In "ab\ncdefghiXYZ\nW" the LF counts as one of the ten, so
// the line starts at X. With nothing after the ten there is no line, but a line end there makes an
// empty one.
INSTANTIATE_TEST_SUITE_P(Table, SkipThenLine,
    ::testing::Values(SkipCase { "key and folder", "Directory=C:\\DF", "C:\\DF" },
        SkipCase { "any ten characters", "0123456789D:\\Dagger", "D:\\Dagger" },
        SkipCase { "skip crosses a line end", "ab\ncdefghiXYZ\nW", "XYZ" },
        SkipCase { "exactly ten", "Directory=", std::nullopt }, SkipCase { "fewer", "Dir", std::nullopt },
        SkipCase { "nothing", "", std::nullopt }, SkipCase { "then a line end", "Directory=\r\n", "" }),
    test::ByWhat());

TEST(SkipThenLine, createsTheFileOnlyWhenAsked)
{
    TempDir dir;
    // This read has to come before the creating one, which leaves a file behind and would rule out
    // NoFile.
    const auto without = ReadFirstLineAfter(dir / "Kelvar.ini", 10, false);
    EXPECT_EQ(without.Why().Kind, ProblemKind::NoFile);
    EXPECT_FALSE(fs::exists(dir / "Kelvar.ini"));

    const auto with = ReadFirstLineAfter(dir / "Kelvar.ini", 10, true);
    EXPECT_EQ(with.Why().Kind, ProblemKind::NoLine); // opened, and empty
    ASSERT_TRUE(fs::is_regular_file(dir / "Kelvar.ini"));
    // Creating the file writes nothing into it, not even the key that the skip passes over.
    EXPECT_EQ(fs::file_size(dir / "Kelvar.ini"), 0u);
}

} // namespace
} // namespace kelvar
