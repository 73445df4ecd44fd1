// Huge or damaged text files in the places the editor reads a first line from (Savename.txt,
// Df_inst.dat, Kelvar.ini): the read costs no more than the capped first line, however large the
// file, and no file is written that should not be.
#include "core/Cp1252.h"
#include "core/GameFolderConfig.h"
#include "core/TextFile.h"
#include "support/Faults.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
using test::BytesReadByProcess;
using test::ReadText;
using test::TempDir;
using test::TreeSnapshot;
using test::WriteSparseFile;

constexpr std::uintmax_t kFiftyMegabytes = 50u * 1024 * 1024;
// The kernel's count also takes in reading the count itself.
constexpr std::uint64_t kCountingSlack = 4096;

// Bytes read by the process while `read` runs.
template <typename Read>
std::uint64_t BytesReadDuring(Read read)
{
    const auto before = BytesReadByProcess();
    read();
    const auto after = BytesReadByProcess();
    if (!before || !after)
        return 0;
    return *after - *before;
}

struct HugeFile {
    const char* what;
    std::string head; // the rest of the 50 MB is NUL bytes: no line end anywhere
    friend void PrintTo(const HugeFile& c, std::ostream* os) { *os << c.what; }
};

class HugeFirstLine : public testing::TestWithParam<HugeFile> {
protected:
    void SetUp() override
    {
        if (!BytesReadByProcess())
            GTEST_SKIP() << "this kernel does not count the bytes a process reads";
        WriteSparseFile(file, GetParam().head, kFiftyMegabytes);
    }
    TempDir dir;
    fs::path file = dir / "Savename.txt";
};

TEST_P(HugeFirstLine, readsOnlyTheCappedLine)
{
    std::optional<std::string> line;
    const std::uint64_t bytes = BytesReadDuring([&] { line = ReadFirstLine(file).Optional(); });
    ASSERT_TRUE(line);
    // The line comes decoded; its bytes in the file are the first kMaxFirstLineBytes.
    const std::string bytesOfLine = EncodeCp1252(*line);
    EXPECT_EQ(bytesOfLine.size(), kMaxFirstLineBytes);
    EXPECT_EQ(bytesOfLine.substr(0, GetParam().head.size()), GetParam().head);
    EXPECT_LE(bytes, kMaxFirstLineBytes + kCountingSlack);
}

TEST_P(HugeFirstLine, afterTheSkipReadsOnlyTheCappedLine)
{
    std::optional<std::string> line;
    const std::uint64_t bytes = BytesReadDuring([&] { line = ReadFirstLineAfter(file, 10, false).Optional(); });
    ASSERT_TRUE(line);
    EXPECT_EQ(EncodeCp1252(*line).size(), kMaxFirstLineBytes);
    EXPECT_LE(bytes, kMaxFirstLineBytes + kCountingSlack);
}

INSTANTIATE_TEST_SUITE_P(Heads, HugeFirstLine,
    testing::Values(HugeFile { "nuls", "" }, HugeFile { "name", "Directory=C:\\DAGGER" },
        HugeFile { "binary", std::string("\x01\xFF\x7F\x00\x80\x9D", 6) }),
    [](const testing::TestParamInfo<HugeFile>& info) { return std::string(info.param.what); });

TEST(HugeFirstLine, aLineEndJustPastTheCapIsNeverReached)
{
    TempDir dir;
    const fs::path file = dir / "Df_inst.dat";
    test::WriteText(file, std::string(kMaxFirstLineBytes, 'd') + "\r\nC:\\DAGGER\r\n");
    const auto line = ReadFirstLine(file);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, std::string(kMaxFirstLineBytes, 'd'));
}

// A start with a 50 MB Kelvar.ini takes its capped first line as the folder, reads no more,
// asks nothing and rewrites nothing.
TEST(HugeConfig, isReadUpToTheCapAndLeftAsItIs)
{
    if (!BytesReadByProcess())
        GTEST_SKIP() << "this kernel does not count the bytes a process reads";
    TempDir dir;
    fs::create_directories(dir / "work");
    fs::create_directories(dir / "windows");
    const fs::path ini = dir / "work" / "Kelvar.ini";
    WriteSparseFile(ini, "Directory=C:\\DF", kFiftyMegabytes);
    const TreeSnapshot before(dir.path());
    int asked = 0;
    const GameFolderPrompts prompts { [&](const std::string&) { return ++asked, true; },
        [&] { return ++asked, std::string(); } };
    std::string folder;
    const std::uint64_t bytes = BytesReadDuring([&] { folder = EstablishGameFolder(ini, dir / "windows", prompts); });
    EXPECT_EQ(folder.substr(0, 5), "C:\\DF");
    EXPECT_EQ(folder.size(), kMaxFirstLineBytes);
    EXPECT_EQ(asked, 0);
    EXPECT_LE(bytes, kMaxFirstLineBytes + kCountingSlack);
    EXPECT_EQ(TreeSnapshot(dir.path()).ChangesSince(before), std::vector<std::string> {});
}

// A 50 MB installer record: the question names its capped first line, the record stays as it
// was, and Kelvar.ini holds exactly the key and that line.
TEST(HugeInstallerRecord, isAskedAboutUpToTheCapAndNeverWritten)
{
    TempDir dir;
    fs::create_directories(dir / "work");
    fs::create_directories(dir / "windows");
    const fs::path installer = dir / "windows" / "DF_INST.DAT";
    WriteSparseFile(installer, "C:\\DAGGER", kFiftyMegabytes);
    const TreeSnapshot before(dir.path());
    std::vector<std::string> asked;
    const GameFolderPrompts prompts { [&](const std::string& found) { return asked.push_back(found), true; }, {} };
    const std::string folder = EstablishGameFolder(dir / "work" / "Kelvar.ini", dir / "windows", prompts);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].size(), kMaxFirstLineBytes);
    EXPECT_EQ(folder, asked[0]);
    EXPECT_EQ(ReadText(dir / "work" / "Kelvar.ini"),
        "Directory=" + std::string("C:\\DAGGER") + std::string(kMaxFirstLineBytes - 9, '\0'));
    EXPECT_EQ(
        TreeSnapshot(dir.path()).ChangesSince(before, { dir / "work" / "Kelvar.ini" }), std::vector<std::string> {});
}

} // namespace
} // namespace kelvar
