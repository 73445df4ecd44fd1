// Preloaded into kelvar-cli by its fault tests (LD_PRELOAD): plays the game saving at the very
// moment Kelvar opens one of the slot's files for its write, and a disk whose folder flush
// fails. Nothing here runs unless the test's environment asks for it:
//   KELVAR_TEST_GAME_FILE   the name of the file the game writes (FactionData.txt)
//   KELVAR_TEST_GAME_BYTES  a file holding the bytes the game writes into it
//   KELVAR_TEST_GAME_HOW    "inplace" (truncated and rewritten) or "newfile" (renamed over it)
//   KELVAR_TEST_FAIL_FOLDER_SYNC  a folder whose fsync fails with EIO
//   KELVAR_TEST_KILL_AT_VALUE     n: the process is killed as it writes the nth value (from 0)
//                                 into a classic SAVEVARS.DAT (a two-byte write in place), once:
//   KELVAR_TEST_KILL_TOKEN        a file that must be there, removed as the kill comes
// Kelvar writes a modern save's file as a new file beside it, ".<name>.kelvar-<pid>", then opens
// the live file for a last look before the rename: that open is the moment the game writes.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using OpenFn = int (*)(const char*, int, ...);
using FsyncFn = int (*)(int);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);

OpenFn RealOpen()
{
    static const auto fn = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
    return fn;
}

std::string g_armed; // the live file whose next open is the moment
bool g_done = false;

std::vector<char> ReadAll(const char* file)
{
    std::vector<char> bytes;
    const int fd = RealOpen()(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char block[65536];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;)
        bytes.insert(bytes.end(), block, block + n);
    ::close(fd);
    return bytes;
}

void WriteAll(const std::string& file, const std::vector<char>& bytes)
{
    const int fd = RealOpen()(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void GameSaves(const std::string& live)
{
    const char* bytesFile = std::getenv("KELVAR_TEST_GAME_BYTES");
    const char* how = std::getenv("KELVAR_TEST_GAME_HOW");
    if (!bytesFile || !how)
        return;
    const std::vector<char> bytes = ReadAll(bytesFile);
    if (std::strcmp(how, "newfile") == 0) {
        WriteAll(live + ".game", bytes);
        ::rename((live + ".game").c_str(), live.c_str());
    } else {
        WriteAll(live, bytes);
    }
}

void Watch(const char* path, int flags)
{
    const char* name = std::getenv("KELVAR_TEST_GAME_FILE");
    if (!name || g_done || !path)
        return;
    const std::string text = path;
    const std::size_t slash = text.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? text : text.substr(slash + 1);
    const std::string temporary = std::string(".") + name + ".kelvar-";
    if ((flags & O_CREAT) && base.compare(0, temporary.size(), temporary) == 0) {
        g_armed = folder + name;
        return;
    }
    if (!g_armed.empty() && text == g_armed) {
        g_done = true;
        GameSaves(g_armed);
    }
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    Watch(path, flags);
    return RealOpen()(path, flags, mode);
}

// The same call under the name a program built for large files uses (both are one on 64 bits).
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int fsync(int fd)
{
    static const auto real = reinterpret_cast<FsyncFn>(dlsym(RTLD_NEXT, "fsync"));
    const char* failing = std::getenv("KELVAR_TEST_FAIL_FOLDER_SYNC");
    struct stat st {};
    if (failing && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        char link[64];
        char target[PATH_MAX];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = ::readlink(link, target, sizeof target - 1);
        if (n > 0) {
            target[n] = 0;
            if (std::strcmp(target, failing) == 0) {
                errno = EIO;
                return -1;
            }
        }
    }
    return real(fd);
}

static void KillAtValue(size_t count)
{
    static int values = 0;
    const char* at = std::getenv("KELVAR_TEST_KILL_AT_VALUE");
    const char* token = std::getenv("KELVAR_TEST_KILL_TOKEN");
    if (at && token && count == 2 && values++ == std::atoi(at) && ::unlink(token) == 0)
        ::kill(::getpid(), SIGKILL);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset)
{
    static const auto real = reinterpret_cast<PwriteFn>(dlsym(RTLD_NEXT, "pwrite"));
    KillAtValue(count);
    return real(fd, bytes, count, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off_t offset)
{
    static const auto real = reinterpret_cast<PwriteFn>(dlsym(RTLD_NEXT, "pwrite64"));
    KillAtValue(count);
    return real(fd, bytes, count, offset);
}

} // extern "C"
