// An open file descriptor that closes when it goes out of scope, for the core's readers and
// writers, which work on descriptors so that every check is made on what was opened.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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

// Opens `file` with `flags` (a file O_CREAT makes gets 0666 less the umask) when it is a regular
// file, and gives a closed Fd otherwise. O_NONBLOCK keeps a FIFO in the file's place from holding
// up the open; anything but a regular file is closed again at once.
inline Fd OpenRegularFile(const std::filesystem::path& file, int flags)
{
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return Fd();
    }
    return Fd(fd);
}

} // namespace kelvar
