// An open file descriptor that closes when it goes out of scope, for the core's readers and
// writers, which work on descriptors so that every check is made on what was opened.
#pragma once

#include "core/Problem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

namespace kelvar {

class Fd final {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_fd, -1));
        return *this;
    }

    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closing reports the last write errors some file systems (NFS) keep until then.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The size of an open file as a Problem's count, or `fallback` when the system cannot tell it: a
// read that starts past the end, or stops short of it, tells nothing of where the end is.
inline int FileSizeCount(const Fd& fd, std::uintmax_t fallback)
{
    struct stat st {};
    return CountOf(::fstat(fd.get(), &st) == 0 ? static_cast<std::uintmax_t>(st.st_size) : fallback);
}

// Opens `file` with `flags` (a file O_CREAT makes gets 0666 less the umask) when it is a regular
// file. O_NONBLOCK keeps a FIFO in the file's place from holding up the open; anything but a
// regular file is closed again at once. NoFile when there is nothing at the path, else
// Unreadable, with the system's error number when the open failed (none for a folder, a FIFO or a
// device in the file's place).
inline Result<Fd> OpenRegularFile(const std::filesystem::path& file, int flags)
{
    Fd fd(::open(file.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
    if (fd.get() < 0) {
        const int error = errno;
        return Problem(error == ENOENT ? ProblemKind::NoFile : ProblemKind::Unreadable, file).WithSystemError(error);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return Problem(ProblemKind::Unreadable, file).WithSystemError(errno);
    if (!S_ISREG(st.st_mode))
        return Problem(ProblemKind::Unreadable, file);
    return fd;
}

} // namespace kelvar
