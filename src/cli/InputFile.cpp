/*
 * Reads a file, a pipe or standard input whole into memory with POSIX calls. Problems are returned
 * as a code with its errno, not thrown, and DescribeProblem turns that result into words. The
 * limit is tested twice: on the size of a regular file before reading, and on the running total
 * for every input, since a pipe has no size to ask for and a file may grow meanwhile.
 */
#include "cli/InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kelvar::cli {

namespace {

// Starts from a new result, so a failure midway returns no bytes instead of the part already read.
InputRead Failed(InputProblem problem, int error = 0)
{
    InputRead read;
    read.Problem = problem;
    read.Errno = error;
    return read;
}

} // namespace

InputRead ReadInput(const std::string& path, std::size_t limit)
{
    const bool standardInput = path == "-";
    // Blocking, as cat opens it: a FIFO waits for its writer.
    const int fd = standardInput ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Failed(errno == ENOENT || errno == ENOTDIR ? InputProblem::Missing : InputProblem::Unreadable, errno);
    // Closes the descriptor on every way out, but leaves standard input open, as it was not opened
    // here. It runs after the return value is built, so close cannot change the errno being
    // reported.
    struct Closer {
        int fd;
        bool own;
        ~Closer()
        {
            if (own)
                ::close(fd);
        }
    } closer { fd, !standardInput };

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Failed(InputProblem::Unreadable, errno);
    if (S_ISDIR(st.st_mode))
        return Failed(InputProblem::Folder);
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > limit)
        return Failed(InputProblem::TooLarge);

    InputRead read;
    if (S_ISREG(st.st_mode))
        read.Bytes.reserve(static_cast<std::size_t>(st.st_size));
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        // A signal cut the call short before any data came; nothing is lost by asking again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failed(errno == EISDIR ? InputProblem::Folder : InputProblem::Unreadable, errno);
        if (n == 0)
            break;
        // Tested before the block is added, so Bytes never grows past the limit; an input of
        // exactly `limit` bytes is accepted.
        if (read.Bytes.size() + static_cast<std::size_t>(n) > limit)
            return Failed(InputProblem::TooLarge);
        read.Bytes.append(block, static_cast<std::size_t>(n));
    }
    return read;
}

std::string DescribeProblem(const InputRead& read, std::size_t limit)
{
    switch (read.Problem) {
    case InputProblem::None:
        return {};
    case InputProblem::Missing:
        return "there is no such file";
    case InputProblem::Folder:
        return "it is a folder, not a file";
    case InputProblem::TooLarge:
        // Shifting by 20 divides by 1,048,576: the default limit of 67,108,864 bytes reads as 64.
        return "it holds more than " + std::to_string(limit >> 20) + " MiB, far more than any file show writes";
    case InputProblem::Unreadable:
        return "it cannot be read: " + std::generic_category().message(read.Errno);
    }
    return {};
}

} // namespace kelvar::cli
