// The file `apply` reads: a regular file, a FIFO, a process substitution (<(...), a pipe named
// /dev/fd/N) or standard input ("-"), each read whole up to the same bound, and when it cannot be
// read, why.
#pragma once

#include <cstddef>
#include <string>

namespace kelvar::cli {

// More than any file `show` writes, by far; what lies beyond is not read at all.
inline constexpr std::size_t kLargestInput = 64u << 20;

enum class InputProblem {
    None,
    Missing,    // there is no such file
    Folder,     // the path names a folder
    TooLarge,   // more than kLargestInput bytes
    Unreadable, // opening or reading failed: Errno says why
};

struct InputRead {
    std::string Bytes;
    InputProblem Problem = InputProblem::None;
    int Errno = 0;
};

InputRead ReadInput(const std::string& path, std::size_t limit = kLargestInput);

// "there is no such file", "it is a folder", ...: the end of a sentence that names the input.
std::string DescribeProblem(const InputRead& read, std::size_t limit = kLargestInput);

} // namespace kelvar::cli
