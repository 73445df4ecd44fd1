// First-line and whole-file reads of single-byte text files: line ends, what a line keeps,
// files that hold no line, things that are not files, and the cap on a line without end.
#include "core/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kelvar {
namespace {

    namespace fs = std::filesystem;
    using test::TempDir;
    using test::WriteText;

    struct FirstLineCase
    {
        const char* what;
        std::string bytes;
        std::optional<std::string> line;
    };

    class FirstLine : public ::testing::TestWithParam<FirstLineCase>
    {
    };

    TEST_P(FirstLine, endsAtTheFirstLineEnd)
    {
        TempDir dir;
        const FirstLineCase& c = GetParam();
        WriteText(dir / "Savename.txt", c.bytes);
        EXPECT_EQ(ReadFirstLine(dir / "Savename.txt"), c.line) << c.what;
    }

    INSTANTIATE_TEST_SUITE_P(Table, FirstLine,
        ::testing::Values(FirstLineCase { "empty file", "", std::nullopt },
            FirstLineCase { "no line end", "My hero", "My hero" },
            FirstLineCase { "CR LF", "My hero\r\nsecond", "My hero" },
            FirstLineCase { "LF", "My hero\nsecond", "My hero" }, FirstLineCase { "CR", "My hero\rsecond", "My hero" },
            FirstLineCase { "only a line end", "\r\n", "" }, FirstLineCase { "empty first line", "\n\nname", "" },
            FirstLineCase { "blanks kept", "  My hero \t \r\n", "  My hero \t " },
            FirstLineCase { "NULs kept", std::string("a\0b\0\n", 5), std::string("a\0b\0", 4) },
            FirstLineCase { "decoded from cp1252", "\xC9t\xE9 \x80\r\n", "\u00C9t\u00E9 \u20AC" }));

    TEST(FirstLine, lineAcrossReadBlocksComesWhole)
    {
        TempDir dir;
        const std::string name(10000, 'n');
        WriteText(dir / "f.txt", name + "\r\n" + std::string(10000, 'z'));
        EXPECT_EQ(ReadFirstLine(dir / "f.txt"), name);
    }

    TEST(FirstLine, lineWithoutEndStopsAtTheCap)
    {
        TempDir dir;
        WriteText(dir / "Savename.txt", std::string(1'000'000, 'x'));
        const auto line = ReadFirstLine(dir / "Savename.txt");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->size(), kMaxFirstLineBytes);
        EXPECT_EQ(line->find_first_not_of('x'), std::string::npos);
    }

    TEST(FirstLine, notARegularFileIsUnreadable)
    {
        TempDir dir;
        fs::create_directory(dir / "Savename.txt");
        EXPECT_EQ(ReadFirstLine(dir / "Savename.txt"), std::nullopt);
        EXPECT_EQ(ReadAllLines(dir / "Savename.txt"), std::nullopt);
        EXPECT_EQ(ReadFirstLine(dir / "missing.txt"), std::nullopt);
        EXPECT_EQ(ReadAllLines(dir / "missing.txt"), std::nullopt);
        // A FIFO without a writer would block an ordinary open.
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
        EXPECT_EQ(ReadFirstLine(dir / "fifo"), std::nullopt);
        EXPECT_FALSE(ReadFirstLineAfter(dir / "fifo", 10, true).opened);
    }

    TEST(FirstLine, followsASymlinkToAFile)
    {
        TempDir dir;
        WriteText(dir / "real.txt", "name\r\n");
        fs::create_symlink("real.txt", dir / "link.txt");
        EXPECT_EQ(ReadFirstLine(dir / "link.txt"), "name");
    }

    struct AllLinesCase
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };

    class AllLines : public ::testing::TestWithParam<AllLinesCase>
    {
    };

    TEST_P(AllLines, splitsAtEveryLineEnd)
    {
        TempDir dir;
        const AllLinesCase& c = GetParam();
        WriteText(dir / "Readme.txt", c.bytes);
        EXPECT_EQ(ReadAllLines(dir / "Readme.txt"), c.lines) << c.what;
    }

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
                { "Lisez-moi \u00E0 l'\u00E9cran" } }));

    struct SkipCase
    {
        const char* what;
        std::string bytes;
        std::optional<std::string> line;
    };

    class SkipThenLine : public ::testing::TestWithParam<SkipCase>
    {
    };

    TEST_P(SkipThenLine, skipsTenCharactersUnexamined)
    {
        TempDir dir;
        const SkipCase& c = GetParam();
        WriteText(dir / "Kelvar.ini", c.bytes);
        const FirstLineRead read = ReadFirstLineAfter(dir / "Kelvar.ini", 10, false);
        EXPECT_TRUE(read.opened) << c.what;
        EXPECT_EQ(read.line, c.line) << c.what;
    }

    INSTANTIATE_TEST_SUITE_P(Table, SkipThenLine,
        ::testing::Values(SkipCase { "key and folder", "Directory=C:\\DF", "C:\\DF" },
            SkipCase { "any ten characters", "0123456789D:\\Dagger", "D:\\Dagger" },
            SkipCase { "skip crosses a line end", "ab\ncdefghiXYZ\nW", "XYZ" },
            SkipCase { "exactly ten", "Directory=", std::nullopt }, SkipCase { "fewer", "Dir", std::nullopt },
            SkipCase { "nothing", "", std::nullopt }, SkipCase { "then a line end", "Directory=\r\n", "" }));

    TEST(SkipThenLine, createsTheFileOnlyWhenAsked)
    {
        TempDir dir;
        const FirstLineRead without = ReadFirstLineAfter(dir / "Kelvar.ini", 10, false);
        EXPECT_FALSE(without.opened);
        EXPECT_FALSE(fs::exists(dir / "Kelvar.ini"));

        const FirstLineRead with = ReadFirstLineAfter(dir / "Kelvar.ini", 10, true);
        EXPECT_TRUE(with.opened);
        EXPECT_EQ(with.line, std::nullopt);
        ASSERT_TRUE(fs::is_regular_file(dir / "Kelvar.ini"));
        EXPECT_EQ(fs::file_size(dir / "Kelvar.ini"), 0u);
    }

} // namespace
} // namespace kelvar
