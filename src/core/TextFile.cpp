// Line reads over POSIX files: block by block, so that a first line costs no more than itself.
#include "core/TextFile.h"

#include "core/Cp1252.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvar {

namespace {

    // An open regular file, closed when it goes.
    class RegularFile final
    {
    public:
        // O_NONBLOCK keeps a FIFO in the file's place from blocking the open; it is refused just after.
        RegularFile(const std::filesystem::path& file, int flags)
            : m_fd(::open(file.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666))
        {
            struct stat st = {};
            if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
                ::close(m_fd);
                m_fd = -1;
            }
        }
        ~RegularFile()
        {
            if (m_fd >= 0)
                ::close(m_fd);
        }
        RegularFile(const RegularFile&) = delete;
        RegularFile& operator=(const RegularFile&) = delete;

        bool isOpen() const { return m_fd >= 0; }

        // Bytes read, 0 at the end of the file, -1 on an error.
        ssize_t read(char* buffer, std::size_t size)
        {
            for (;;) {
                const ssize_t n = ::read(m_fd, buffer, size);
                if (n >= 0 || errno != EINTR)
                    return n;
            }
        }

        bool skip(std::size_t bytes) { return ::lseek(m_fd, static_cast<off_t>(bytes), SEEK_CUR) >= 0; }

    private:
        int m_fd;
    };

    constexpr std::size_t kBlockBytes = 4096;

    bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

    std::optional<std::string> ReadLine(RegularFile& file, bool utf8WhenValid = false)
    {
        std::string bytes;
        std::array<char, kBlockBytes> block;
        bool readAny = false;
        while (bytes.size() < kMaxFirstLineBytes) {
            const ssize_t n = file.read(block.data(), std::min(block.size(), kMaxFirstLineBytes - bytes.size()));
            if (n < 0)
                return std::nullopt;
            if (n == 0)
                break;
            readAny = true;
            const std::string_view got(block.data(), static_cast<std::size_t>(n));
            const auto lineEnd = std::find_if(got.begin(), got.end(), IsLineEnd);
            bytes.append(got.begin(), lineEnd);
            if (lineEnd != got.end())
                break;
        }
        if (!readAny)
            return std::nullopt;
        return utf8WhenValid ? DecodeUtf8OrCp1252(bytes) : DecodeCp1252(bytes);
    }

} // namespace

std::optional<std::string> ReadFirstLine(const std::filesystem::path& file)
{
    RegularFile in(file, O_RDONLY);
    if (!in.isOpen())
        return std::nullopt;
    return ReadLine(in);
}

FirstLineRead ReadFirstLineAfter(
    const std::filesystem::path& file, std::size_t skipBytes, bool createIfMissing, bool utf8WhenValid)
{
    RegularFile in(file, O_RDONLY | (createIfMissing ? O_CREAT : 0));
    FirstLineRead result;
    result.opened = in.isOpen();
    if (result.opened && in.skip(skipBytes))
        result.line = ReadLine(in, utf8WhenValid);
    return result;
}

std::optional<std::vector<std::string>> ReadAllLines(const std::filesystem::path& file)
{
    RegularFile in(file, O_RDONLY);
    if (!in.isOpen())
        return std::nullopt;
    std::string bytes;
    std::array<char, kBlockBytes> block;
    for (;;) {
        const ssize_t n = in.read(block.data(), block.size());
        if (n < 0)
            return std::nullopt;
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
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

} // namespace kelvar
