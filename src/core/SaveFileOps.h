// The file operations a save makes that can fail after the checks: each write, each flush, the
// rename that puts a new file in place. A save calls them through this interface so that a test
// can make one fail, or change a file at the moment the save is about to write it, without a
// switch in the shipped program. The default is the system's own calls.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace kelvar {

class SaveFileOps {
public:
    virtual ~SaveFileOps() = default;

    // Right before the save opens `file` of the slot to write it (patched in place), or opens it
    // for the last look before the new file is renamed over it.
    virtual void BeforeWrite(const std::filesystem::path& file) { (void)file; }

    // pwrite(2) and write(2): the count written, or -1 with errno.
    virtual ssize_t WriteAt(int fd, const void* bytes, std::size_t count, off_t offset);
    virtual ssize_t Write(int fd, const void* bytes, std::size_t count);
    // fsync(2) of a file, and of a folder after a rename in it.
    virtual int SyncFile(int fd);
    virtual int SyncFolder(int fd);
    // rename(2).
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // renameat2(2) with RENAME_EXCHANGE: the two names trade files in one step, so the file that
    // was in place is still there to look at afterwards. -1 with EINVAL (or ENOSYS) where the
    // file system cannot.
    virtual int Exchange(const std::filesystem::path& a, const std::filesystem::path& b);
};

// The system's calls, nothing else.
SaveFileOps& SystemFileOps();

// The whole of `count` bytes at `offset`; false with errno (EIO for a write that made no
// progress) otherwise.
bool WriteAllAt(SaveFileOps& ops, int fd, const unsigned char* bytes, std::size_t count, std::size_t offset);
// The whole of `count` bytes from the file's position.
bool WriteAll(SaveFileOps& ops, int fd, const unsigned char* bytes, std::size_t count);
// Opens `folder` and flushes it; false with errno.
bool SyncFolderAt(SaveFileOps& ops, const std::filesystem::path& folder);

} // namespace kelvar
