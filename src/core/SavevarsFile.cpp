#include "core/SavevarsFile.h"

#include "core/FileDescriptor.h"
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvar {

namespace {

bool IsRegular(int fd, off_t* size)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (size)
        *size = st.st_size;
    return true;
}

// Reads up to `count` bytes at `offset`, fewer at the end of the file; false on a read error.
bool ReadAt(int fd, std::size_t offset, std::size_t count, std::vector<unsigned char>& out)
{
    out.resize(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd, out.data() + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return true;
}

// Becomes the decoded record where the optional builds its value, so the record is decoded in
// place instead of being decoded and then moved in: the move was a quarter of decoding a file.
struct InPlaceRecord final {
    std::span<const unsigned char, kFactionRecordSize> bytes;
    operator FactionRecord() const { return DecodeFactionRecord(bytes); }
};

} // namespace

std::optional<SavevarsImage> SavevarsImage::Read(const std::filesystem::path& file)
{
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0 || !IsRegular(fd.get(), nullptr))
        return std::nullopt;
    SavevarsImage image;
    if (!ReadAt(fd.get(), 0, kFactionAreaEnd, image.m_bytes))
        return std::nullopt;
    return image;
}

SavevarsImage SavevarsImage::FromBytes(std::span<const unsigned char> bytes)
{
    SavevarsImage image;
    image.m_bytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), kFactionAreaEnd)));
    return image;
}

std::optional<std::int16_t> SavevarsImage::RegionValue(int k) const
{
    if (k < 0 || k >= kRegionCount)
        return std::nullopt;
    const std::size_t at = RegionValueOffset(k);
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
    return std::optional<FactionRecord>(std::in_place,
        InPlaceRecord { std::span<const unsigned char, kFactionRecordSize>(&m_bytes[at], kFactionRecordSize) });
}

std::optional<FactionRecord> ReadFactionRecord(const std::filesystem::path& file, int k)
{
    if (k < 0 || k >= kFactionCount)
        return std::nullopt;
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0 || !IsRegular(fd.get(), nullptr))
        return std::nullopt;
    std::vector<unsigned char> bytes;
    if (!ReadAt(fd.get(), FactionRecordOffset(k), kFactionRecordSize, bytes) || bytes.size() != kFactionRecordSize)
        return std::nullopt;
    return DecodeFactionRecord(std::span<const unsigned char, kFactionRecordSize>(bytes.data(), kFactionRecordSize));
}

WriteError WriteValues(const std::filesystem::path& file, std::span<const ValueWrite> writes,
    const std::function<void(int)>& progress)
{
    // No O_CREAT and no O_TRUNC: a save patches the file the user has, or nothing.
    Fd fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return errno == EISDIR ? WriteError::NotARegularFile : WriteError::CannotOpen;
    off_t size = 0;
    if (!IsRegular(fd.get(), &size))
        return WriteError::NotARegularFile;
    for (const ValueWrite& w : writes)
        if (w.Offset + 2 > static_cast<std::size_t>(size))
            return WriteError::TooShort;
    int written = 0;
    for (const ValueWrite& w : writes) {
        unsigned char bytes[2];
        EncodeInt16(w.Value, bytes);
        ssize_t n;
        do
            n = ::pwrite(fd.get(), bytes, 2, static_cast<off_t>(w.Offset));
        while (n < 0 && errno == EINTR);
        if (n != 2)
            return WriteError::WriteFailed;
        if (progress)
            progress(++written);
    }
    if (!fd.close())
        return WriteError::WriteFailed;
    return WriteError::None;
}

std::string DescribeWriteError(WriteError error)
{
    switch (error) {
    case WriteError::None:
        return {};
    case WriteError::CannotOpen:
        return "The file is missing or cannot be opened for writing.";
    case WriteError::NotARegularFile:
        return "It is not a regular file.";
    case WriteError::TooShort:
        return "The file is too short to hold every reputation value.";
    case WriteError::WriteFailed:
        return "Writing to the file failed.";
    }
    return {};
}

} // namespace kelvar
