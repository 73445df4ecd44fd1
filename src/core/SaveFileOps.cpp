#include "core/SaveFileOps.h"

#include "core/FileDescriptor.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kelvar {

ssize_t SaveFileOps::WriteAt(int fd, const void* bytes, std::size_t count, off_t offset)
{
    return ::pwrite(fd, bytes, count, offset);
}

ssize_t SaveFileOps::Write(int fd, const void* bytes, std::size_t count) { return ::write(fd, bytes, count); }

int SaveFileOps::SyncFile(int fd) { return ::fsync(fd); }

int SaveFileOps::SyncFolder(int fd) { return ::fsync(fd); }

int SaveFileOps::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename(from.c_str(), to.c_str());
}

SaveFileOps& SystemFileOps()
{
    static SaveFileOps system;
    return system;
}

bool WriteAllAt(SaveFileOps& ops, int fd, const unsigned char* bytes, std::size_t count, std::size_t offset)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ops.WriteAt(fd, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(SaveFileOps& ops, int fd, const unsigned char* bytes, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ops.Write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolderAt(SaveFileOps& ops, const std::filesystem::path& folder)
{
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    return ops.SyncFolder(fd.get()) == 0;
}

} // namespace kelvar
