/*
 * Reads region values and faction records out of a Savevars.dat and patches 16-bit values into
 * one. SavevarsImage loads the front part of the file once and decodes from memory on request,
 * while ReadFactionRecord goes to the disk for a single record; both read files through ReadAt.
 * WriteValues takes ready-made offsets, checks the whole batch against the file's size and then
 * writes value by value. An image does not follow later writes to the file.
 */
#include "core/SavevarsFile.h"

#include "core/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvar {

namespace {

// Reads up to `count` bytes at `offset`, fewer at the end of the file.
Status ReadAt(const Fd& fd, const std::filesystem::path& file, std::size_t offset, std::size_t count,
    std::vector<unsigned char>& out)
{
    // Sized for the full request, then cut to what arrived, so a short result means the file
    // ended. After a failure the size says nothing about the bytes read.
    out.resize(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd.get(), out.data() + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Problem(ProblemKind::Unreadable, file).WithSystemError(errno);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return {};
}

// Becomes the decoded record where the optional builds its value, so the record is decoded in
// place instead of being decoded and then moved in: the move was a quarter of decoding a file.
struct InPlaceRecord final {
    std::span<const unsigned char, kFactionRecordSize> bytes;
    operator FactionRecord() const { return DecodeFactionRecord(bytes); }
};

} // namespace

Result<SavevarsImage> SavevarsImage::Read(const std::filesystem::path& file)
{
    const auto fd = OpenRegularFile(file, O_RDONLY);
    if (!fd)
        return fd.Why();
    SavevarsImage image;
    if (const Status read = ReadAt(*fd, file, 0, kFactionAreaEnd, image.m_bytes); !read)
        return read.Why();
    return image;
}

SavevarsImage SavevarsImage::FromBytes(std::span<const unsigned char> bytes)
{
    SavevarsImage image;
    image.m_bytes.assign(
        bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), kFactionAreaEnd)));
    return image;
}

std::optional<std::int16_t> SavevarsImage::RegionValue(int k) const
{
    if (k < 0 || k >= kRegionCount)
        return std::nullopt;
    const std::size_t at = RegionValueOffset(k);
    // Both bytes must be there: an image that ends after the first gives no value.
    if (at + 2 > m_bytes.size())
        return std::nullopt;
    return DecodeInt16(&m_bytes[at]);
}

std::optional<FactionRecord> SavevarsImage::Faction(int k) const
{
    if (k < 0 || k >= kFactionCount)
        return std::nullopt;
    const std::size_t at = FactionRecordOffset(k);
    if (at + kFactionRecordSize > m_bytes.size())
        return std::nullopt;
    // The check above guarantees the span its fixed size. std::in_place passes the wrapper to
    // where the record is built, and its conversion decodes straight into the optional.
    return std::optional<FactionRecord>(std::in_place,
        InPlaceRecord { std::span<const unsigned char, kFactionRecordSize>(&m_bytes[at], kFactionRecordSize) });
}

Result<FactionRecord> ReadFactionRecord(const std::filesystem::path& file, int k)
{
    // Tested before the offset is derived and the file opened, so a wrong k never touches the
    // disk.
    if (k < 0 || k >= kFactionCount)
        return Problem(ProblemKind::OutOfRange, file).Counts(k, kFactionCount);
    const auto fd = OpenRegularFile(file, O_RDONLY);
    if (!fd)
        return fd.Why();
    std::vector<unsigned char> bytes;
    const std::size_t at = FactionRecordOffset(k);
    if (const Status read = ReadAt(*fd, file, at, kFactionRecordSize, bytes); !read)
        return read.Why();
    if (bytes.size() != kFactionRecordSize)
        return Problem(ProblemKind::TooShort, file)
            .Counts(FileSizeCount(*fd, at + bytes.size()), CountOf(at + kFactionRecordSize));
    return DecodeFactionRecord(std::span<const unsigned char, kFactionRecordSize>(bytes.data(), kFactionRecordSize));
}

Status WriteValues(
    const std::filesystem::path& file, std::span<const ValueWrite> writes, const std::function<void(int)>& progress)
{
    const auto notWritten = [&file](
                                int error) { return Problem(ProblemKind::NotWritten, file).WithSystemError(error); };
    // No O_CREAT and no O_TRUNC: a save patches the file the user has, or nothing.
    Fd fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        const int error = errno;
        return error == ENOENT ? Problem(ProblemKind::NoFile, file).WithSystemError(error) : notWritten(error);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return notWritten(errno);
    // O_NONBLOCK keeps the open from waiting on a pipe; whatever opened but is no regular file is
    // turned away here, with 0 because no system call failed.
    if (!S_ISREG(st.st_mode))
        return notWritten(0);
    // The furthest end decides: offsets 10 and 40 need 42 bytes. An empty batch needs 0 and leaves
    // the contents as they are.
    std::size_t needed = 0;
    for (const ValueWrite& w : writes)
        needed = std::max(needed, w.Offset + 2);
    // Has to come before the first write, since a pwrite past the end would lengthen the file.
    if (needed > static_cast<std::size_t>(st.st_size))
        return Problem(ProblemKind::TooShort, file)
            .Counts(CountOf(static_cast<std::size_t>(st.st_size)), CountOf(needed));
    int written = 0;
    for (const ValueWrite& w : writes) {
        unsigned char bytes[2];
        EncodeInt16(w.Value, bytes);
        ssize_t n;
        do
            n = ::pwrite(fd.get(), bytes, 2, static_cast<off_t>(w.Offset));
        while (n < 0 && errno == EINTR);
        // A single byte written counts as a failure too, with 0 for the error number. Values from
        // earlier turns stay in the file.
        if (n != 2)
            return notWritten(n < 0 ? errno : 0);
        if (progress)
            progress(++written);
    }
    // A delayed write error may surface only at the close.
    if (!fd.close())
        return notWritten(errno);
    return {};
}

} // namespace kelvar
