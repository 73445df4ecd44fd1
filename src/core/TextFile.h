// Reading single-byte (Windows-1252) text files line by line, the way the game's Savename.txt
// and Df_inst.dat, Kelvar.ini and the readme texts are read. Lines come back as UTF-8.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvar {

// A first line longer than this is cut here. No file the program reads has a line near this
// long; the cap keeps a damaged file without line ends from being read whole.
inline constexpr std::size_t kMaxFirstLineBytes = 64 * 1024;

// The first line of a regular file: the characters up to CR LF, LF or CR, or to the end of the
// file, all others kept (blanks and NULs included). nullopt when the file cannot be opened or
// read, is not a regular file, or holds no line at all (it is empty).
std::optional<std::string> ReadFirstLine(const std::filesystem::path& file);

// Every line of a regular file, each without its line end; a line end at the very end of the
// file does not start another line. nullopt when the file cannot be opened or read.
std::optional<std::vector<std::string>> ReadAllLines(const std::filesystem::path& file);

// A first-line read that tells a file that could not be opened at all from one that holds
// no line.
struct FirstLineRead
{
    bool opened = false;
    std::optional<std::string> line;
};

// Opens the file for reading (creating it empty first when createIfMissing and it does not
// exist), skips skipBytes characters unexamined, line ends included, and reads one line from
// there as ReadFirstLine does. Fewer characters than skipped, or none after them, give no line.
// With utf8WhenValid the line is decoded as DecodeUtf8OrCp1252 does, else as Windows-1252.
FirstLineRead ReadFirstLineAfter(
    const std::filesystem::path& file, std::size_t skipBytes, bool createIfMissing, bool utf8WhenValid = false);

} // namespace kelvar
