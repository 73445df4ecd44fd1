// Reading and patching Savevars.dat on disk. Reads take the bytes once per operation; writes
// patch two bytes per value in the existing file and never create, truncate or extend it.
#pragma once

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
    // nullopt when the file cannot be opened or is not a regular file.
    static std::optional<SavevarsImage> Read(const std::filesystem::path& file);
    static SavevarsImage FromBytes(std::span<const unsigned char> bytes);

    std::size_t Size() const { return m_bytes.size(); }
    std::optional<std::int16_t> RegionValue(int k) const;
    std::optional<FactionRecord> Faction(int k) const;

private:
    std::vector<unsigned char> m_bytes;
};

// One record read afresh: opens the file, reads the 92 bytes of record k, closes it.
std::optional<FactionRecord> ReadFactionRecord(const std::filesystem::path& file, int k);

struct ValueWrite {
    std::size_t Offset;
    std::int16_t Value;
};

enum class WriteError { None, CannotOpen, NotARegularFile, TooShort, WriteFailed };

// Writes every value, or none when the file cannot take them all: it must exist, be a regular
// file opened for writing in place, and be long enough to hold every value's two bytes.
// `progress` is told the count of values written so far.
WriteError WriteValues(const std::filesystem::path& file, std::span<const ValueWrite> writes,
    const std::function<void(int written)>& progress = {});

// A sentence for the user, in English.
std::string DescribeWriteError(WriteError error);

} // namespace kelvar
