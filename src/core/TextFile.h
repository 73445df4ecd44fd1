// Reading single-byte (Windows-1252) text files line by line, the way the game's Savename.txt
// and Df_inst.dat, Kelvar.ini and the readme texts are read. Lines come back as UTF-8.
#pragma once

#include "core/Problem.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvar {

// A first line longer than this is cut here. No file the program reads has a line near this
// long; the cap keeps a damaged file without line ends from being read whole.
inline constexpr std::size_t kMaxFirstLineBytes = 64 * 1024;

// The first line of a regular file: the characters up to CR LF, LF or CR, or to the end of the
// file, all others kept (blanks and NULs included). NoLine when the file is empty; NoFile when
// there is none; Unreadable when it cannot be opened or read or is not a regular file.
Result<std::string> ReadFirstLine(const std::filesystem::path& file);

// Every line of a regular file, each without its line end; a line end at the very end of the
// file does not start another line, and an empty file holds none. NoFile or Unreadable as above.
Result<std::vector<std::string>> ReadAllLines(const std::filesystem::path& file);

// Opens the file for reading (creating it empty first when createIfMissing and it does not
// exist), skips skipBytes characters unexamined, line ends included, and reads one line from
// there as ReadFirstLine does. Fewer characters than skipped, or none after them, give NoLine:
// the file was opened and holds no line there.
// With utf8WhenValid the line is decoded as DecodeUtf8OrCp1252 does, else as Windows-1252.
Result<std::string> ReadFirstLineAfter(
    const std::filesystem::path& file, std::size_t skipBytes, bool createIfMissing, bool utf8WhenValid = false);

} // namespace kelvar
