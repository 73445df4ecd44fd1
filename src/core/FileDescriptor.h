// An open file descriptor that closes when it goes out of scope, for the core's readers and
// writers, which work on descriptors so that every check is made on what was opened.
#pragma once

#include <unistd.h>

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

} // namespace kelvar
