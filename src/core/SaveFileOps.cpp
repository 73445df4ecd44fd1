/*
 * Turns a save's write steps into system calls and builds on them the loops that write a whole
 * buffer and the flush of a folder. The free functions write and flush through the SaveFileOps
 * they are handed, so an override sees those calls. Failure comes back as a return value with the
 * reason in errno, to be read before the next call.
 */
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

int SaveFileOps::Exchange(const std::filesystem::path& a, const std::filesystem::path& b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
}

SaveFileOps& SystemFileOps()
{
    // Built at the first call and shared by every caller; the class has no fields, so sharing it
    // carries no state.
    static SaveFileOps system;
    return system;
}

namespace {

// Writes `count` bytes through `write(from, size, done)`, again after a signal or a short
// write; a write that takes nothing is an I/O error.
template <typename Write>
bool WriteEvery(const unsigned char* bytes, std::size_t count, Write write)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = write(bytes + done, count - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied here; trying again could loop for
            // ever.
            if (n == 0)
                errno = EIO;
            return false;
        }
        // Of 10 bytes, a write that takes 6 leaves done at 6, and the next turn offers the last 4.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool WriteAllAt(SaveFileOps& ops, int fd, const unsigned char* bytes, std::size_t count, std::size_t offset)
{
    return WriteEvery(bytes, count, [&](const unsigned char* from, std::size_t size, std::size_t done) {
        return ops.WriteAt(fd, from, size, static_cast<off_t>(offset + done));
    });
}

bool WriteAll(SaveFileOps& ops, int fd, const unsigned char* bytes, std::size_t count)
{
    // The count done is ignored, since write(2) moves the file's position itself.
    return WriteEvery(bytes, count,
        [&](const unsigned char* from, std::size_t size, std::size_t) { return ops.Write(fd, from, size); });
}

bool SyncFolderAt(SaveFileOps& ops, const std::filesystem::path& folder)
{
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    return ops.SyncFolder(fd.get()) == 0;
}

} // namespace kelvar
