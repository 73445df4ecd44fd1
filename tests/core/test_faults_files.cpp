// Savevars.dat as something other than a healthy file: huge, read-only, unreadable, or a folder,
// FIFO, device or dangling link in its place. Reads take only the areas they need and refuse
// what is not a regular file without blocking; a write that cannot go through changes no byte.
#include "GameFolderMaker.h"
#include "core/SavevarsFile.h"
#include "support/Faults.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
using test::BytesReadByProcess;
using test::ReadBytes;
using test::TempDir;
using test::TreeSnapshot;
using test::Unwritable;
using test::WriteBytes;

// Allowance on top of the exact sizes, because the count covers the whole process and not just the
// call being measured.
constexpr std::uint64_t kCountingSlack = 4096;

// One write for each reputation offset, so a refused call that had let even some of them through
// would leave changed bytes behind.
std::vector<ValueWrite> EveryValueAs(std::int16_t value)
{
    std::vector<ValueWrite> writes;
    for (const std::size_t offset : gm::ReputationOffsets())
        writes.push_back({ offset, value });
    return writes;
}

class SavevarsFault : public testing::Test {
protected:
    // The member initialisers below run before this body, in declaration order, so the path and
    // the bytes are ready here. dir has to stay declared ahead of file, which is built from it.
    SavevarsFault() { WriteBytes(file, original); }
    TempDir dir;
    fs::path file = dir / "SAVEVARS.DAT";
    std::vector<unsigned char> original = gm::MakeSavevars(0);
};

TEST_F(SavevarsFault, aHugeFileIsReadNoFurtherThanTheFactionArea)
{
    // This first count only finds out whether counting works; the later ones are dereferenced
    // without a check and rely on this skip.
    const auto before = BytesReadByProcess();
    if (!before)
        GTEST_SKIP() << "this kernel does not count the bytes a process reads";
    // Built from iterators, so NUL bytes in the save are kept and the head has its full length.
    const std::string head(original.begin(), original.end());
    test::WriteSparseFile(file, head, 50u * 1024 * 1024);

    // The three counts bracket one call each. Nothing else that reads may be placed between them,
    // or its bytes would be charged to the call.
    const auto start = *BytesReadByProcess();
    const auto image = SavevarsImage::Read(file);
    const auto afterImage = *BytesReadByProcess();
    const auto record = ReadFactionRecord(file, 365);
    const auto afterRecord = *BytesReadByProcess();

    ASSERT_TRUE(image);
    // The image ends with the faction area, although the file itself is 50 MB.
    EXPECT_EQ(image->Size(), kFactionAreaEnd);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name, image->Faction(365)->Name);
    EXPECT_LE(afterImage - start, kFactionAreaEnd + kCountingSlack);
    // A single record may cost only its own size, so it has to be fetched directly and not by
    // loading the area in front of it.
    EXPECT_LE(afterRecord - afterImage, kFactionRecordSize + kCountingSlack);
}

struct InItsPlace {
    const char* what;
    std::function<void(const fs::path&)> make;
    // The kind expected from reads; the kind expected from a write is derived from it in the test.
    ProblemKind readWhy;
    friend void PrintTo(const InItsPlace& c, std::ostream* os) { *os << c.what; }
};

class NotAFile : public SavevarsFault, public testing::WithParamInterface<InItsPlace> {};

// Nothing that is not a regular file is read or written, nor does it block the call.
TEST_P(NotAFile, isRefusedByEveryReadAndWrite)
{
    // The fixture has already put a healthy file here, and a folder, FIFO or link cannot be
    // created over an existing name.
    fs::remove(file);
    GetParam().make(file);
    // Taken after the substitute is in place, so that only what the reads and the write do can
    // count as a change.
    const TreeSnapshot before(dir.path());
    EXPECT_FALSE(SavevarsImage::Read(file));
    EXPECT_FALSE(ReadFactionRecord(file, 0));
    EXPECT_EQ(SavevarsImage::Read(file).Why().Kind, GetParam().readWhy);
    EXPECT_EQ(ReadFactionRecord(file, 0).Why().Kind, GetParam().readWhy);
    const Status written = WriteValues(file, EveryValueAs(1));
    EXPECT_FALSE(written);
    // A missing target stays NoFile for writes as well, while whatever reads call Unreadable
    // becomes NotWritten.
    EXPECT_EQ(
        written.Why().Kind, GetParam().readWhy == ProblemKind::NoFile ? ProblemKind::NoFile : ProblemKind::NotWritten);
    EXPECT_EQ(TreeSnapshot(dir.path()).ChangesSince(before), std::vector<std::string> {});
}

// /dev/zero never ends, so reading it to the end would hang. The dangling link exists but its
// target does not, which is why it alone expects NoFile.
INSTANTIATE_TEST_SUITE_P(Kinds, NotAFile,
    testing::Values(
        InItsPlace { "folder", [](const fs::path& p) { fs::create_directory(p); }, ProblemKind::Unreadable },
        InItsPlace {
            "fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, ProblemKind::Unreadable },
        InItsPlace {
            "linkToDevNull", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, ProblemKind::Unreadable },
        InItsPlace {
            "linkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, ProblemKind::Unreadable },
        InItsPlace { "danglingLink", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
            ProblemKind::NoFile }),
    [](const testing::TestParamInfo<InItsPlace>& info) { return std::string(info.param.what); });

// A FIFO that has a writer would deliver bytes; it is refused all the same, and at once.
TEST_F(SavevarsFault, aFifoWithAWriterIsNotRead)
{
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // The reading end must be opened first: a non-blocking open for writing fails on a FIFO that
    // has no reader.
    const int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    // Real save bytes are now waiting in the pipe, so a refusal cannot be put down to there being
    // nothing to read.
    ASSERT_EQ(::write(writer, original.data(), 4096), 4096);
    EXPECT_FALSE(SavevarsImage::Read(file));
    const Status written = WriteValues(file, EveryValueAs(1));
    EXPECT_EQ(written.Why().Kind, ProblemKind::NotWritten);
    EXPECT_EQ(written.Why().SystemError, 0); // opened, and found not to be a regular file
    ::close(writer);
    ::close(reader);
}

TEST_F(SavevarsFault, aReadOnlyFileIsReadButNeverWritten)
{
    // Kept in a named variable so that it lasts for the whole test.
    const Unwritable readOnly(file);
    if (!readOnly.Active())
        GTEST_SKIP() << "cannot make a file read-only here (neither the immutable attribute nor permissions)";
    const auto image = SavevarsImage::Read(file);
    ASSERT_TRUE(image);
    // Unlike the huge file, this one is read whole.
    EXPECT_EQ(image->Size(), original.size());
    const Status written = WriteValues(file, EveryValueAs(1));
    EXPECT_EQ(written.Why().Kind, ProblemKind::NotWritten);
    EXPECT_NE(written.Why().SystemError, 0); // the system refused the open, and says why
    EXPECT_BYTES_EQ(ReadBytes(file), original);
}

TEST_F(SavevarsFault, anUnreadableFileGivesNothing)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser; the folder, FIFO and device cases stand in";
    // The checks up to the restore are EXPECTs, so a failed one does not leave the test early with
    // the permissions still removed.
    fs::permissions(file, fs::perms::none);
    EXPECT_FALSE(SavevarsImage::Read(file));
    EXPECT_FALSE(ReadFactionRecord(file, 0));
    EXPECT_EQ(SavevarsImage::Read(file).Why().SystemError, EACCES);
    EXPECT_EQ(ReadFactionRecord(file, 0).Why().SystemError, EACCES);
    // Reading has to be allowed again before the bytes can be compared.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_BYTES_EQ(ReadBytes(file), original);
}

} // namespace
} // namespace kelvar
