// Reading and patching Savevars.dat on disk. Reads take the bytes once per operation; writes
// patch two bytes per value in the existing file and never create, truncate or extend it.
#pragma once

#include "core/Problem.h"
#include "core/SavevarsLayout.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvar {

// The bytes of a Savevars.dat up to the end of the faction area (a longer file is read no
// further). A short file gives a short image: values past its end read as nothing.
class SavevarsImage final {
public:
    // NoFile, or Unreadable when the file cannot be opened or read or is not a regular file.
    static Result<SavevarsImage> Read(const std::filesystem::path& file);
    static SavevarsImage FromBytes(std::span<const unsigned char> bytes);

    std::size_t Size() const { return m_bytes.size(); }
    std::optional<std::int16_t> RegionValue(int k) const;
    std::optional<FactionRecord> Faction(int k) const;

private:
    std::vector<unsigned char> m_bytes;
};

// One record read afresh: opens the file, reads the 92 bytes of record k, closes it. OutOfRange
// for a k no record has, TooShort when the file ends inside the record, else as the image's read.
Result<FactionRecord> ReadFactionRecord(const std::filesystem::path& file, int k);

struct ValueWrite {
    std::size_t Offset;
    std::int16_t Value;
};

// Writes every value, or none when the file cannot take them all: it must exist (NoFile), be a
// regular file opened for writing in place (NotWritten, with the system's error number when it
// refused the open), and be long enough to hold every value's two bytes (TooShort: Count bytes of
// the Expected). A write that fails part way is NotWritten too. `progress` is told the count of
// values written so far.
Status WriteValues(const std::filesystem::path& file, std::span<const ValueWrite> writes,
    const std::function<void(int written)>& progress = {});

} // namespace kelvar
