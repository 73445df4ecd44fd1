// Line reads over POSIX files: block by block, so that a first line costs no more than itself.
#include "core/TextFile.h"

#include "core/Cp1252.h"
#include "core/FileDescriptor.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kelvar {

namespace {

// Bytes read, 0 at the end of the file, -1 on an error.
ssize_t ReadSome(const Fd& file, char* buffer, std::size_t size)
{
    // A signal can interrupt a read before any byte arrives; only that case is tried again. For
    // other errors errno is left as read set it, since the callers put it into their Problem.
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

constexpr std::size_t kBlockBytes = 4096;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Reads from the descriptor's current position, so the seek in ReadFirstLineAfter decides where
// the line starts.
Result<std::string> ReadLine(const Fd& file, const std::filesystem::path& path, bool utf8WhenValid = false)
{
    std::string bytes;
    std::array<char, kBlockBytes> block;
    bool readAny = false;
    while (bytes.size() < kMaxFirstLineBytes) {
        // The smaller of the two sizes keeps the text within the cap even after short reads: with
        // 65,000 bytes held, at most 536 more are asked for.
        const ssize_t n = ReadSome(file, block.data(), std::min(block.size(), kMaxFirstLineBytes - bytes.size()));
        if (n < 0)
            return Problem(ProblemKind::Unreadable, path).WithSystemError(errno);
        if (n == 0)
            break;
        // Tells an empty file from a blank line: a file holding just CR LF leaves bytes empty too,
        // yet it has a first line, the empty one.
        readAny = true;
        const std::string_view got(block.data(), static_cast<std::size_t>(n));
        const auto lineEnd = std::find_if(got.begin(), got.end(), IsLineEnd);
        bytes.append(got.begin(), lineEnd);
        if (lineEnd != got.end())
            break;
    }
    if (!readAny)
        return Problem(ProblemKind::NoLine, path);
    return utf8WhenValid ? DecodeUtf8OrCp1252(bytes) : DecodeCp1252(bytes);
}

} // namespace

Result<std::string> ReadFirstLine(const std::filesystem::path& file)
{
    const auto in = OpenRegularFile(file, O_RDONLY);
    if (!in)
        return in.Why();
    return ReadLine(*in, file);
}

Result<std::string> ReadFirstLineAfter(
    const std::filesystem::path& file, std::size_t skipBytes, bool createIfMissing, bool utf8WhenValid)
{
    // A file created here is empty, so the call then ends in NoLine.
    const auto in = OpenRegularFile(file, O_RDONLY | (createIfMissing ? O_CREAT : 0));
    if (!in)
        return in.Why();
    // A skip past the end is no error: the read after it finds no line.
    if (::lseek(in->get(), static_cast<off_t>(skipBytes), SEEK_CUR) < 0)
        return Problem(ProblemKind::Unreadable, file).WithSystemError(errno);
    return ReadLine(*in, file, utf8WhenValid);
}

Result<std::vector<std::string>> ReadAllLines(const std::filesystem::path& file)
{
    const auto in = OpenRegularFile(file, O_RDONLY);
    if (!in)
        return in.Why();
    // The whole file is gathered before it is split, so a CR LF that falls across two blocks still
    // counts as one line end.
    std::string bytes;
    std::array<char, kBlockBytes> block;
    for (;;) {
        const ssize_t n = ReadSome(*in, block.data(), block.size());
        if (n < 0)
            return Problem(ProblemKind::Unreadable, file).WithSystemError(errno);
        if (n == 0)
            break;
        bytes.append(block.data(), static_cast<std::size_t>(n));
    }

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end < bytes.size() && !IsLineEnd(bytes[end]))
            ++end;
        lines.push_back(DecodeCp1252(std::string_view(bytes).substr(start, end - start)));
        // "a\r\n\nb" gives "a", "" and "b": the pair is one end, the lone LF another.
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        // Without a final line end this lands one past the size, which the loop's test also takes
        // as the end.
        start = end + 1;
    }
    return lines;
}

} // namespace kelvar
