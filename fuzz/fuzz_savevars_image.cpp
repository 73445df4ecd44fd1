// Decoding a Savevars.dat of any length and content: every region value and faction record is
// either there with the bytes at its place, or absent because the file ends before it.
#include "FuzzSupport.h"
#include "core/Cp1252.h"
#include "core/SavevarsFile.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace {

using namespace kelvar;

// Little-endian two's complement, computed here apart from the code under test.
std::int16_t Int16At(const std::uint8_t* data, std::size_t offset)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8)));
}

void CheckFaction(const FactionRecord& f, const std::uint8_t* record)
{
    FUZZ_CHECK(f.Type == record[0]);
    FUZZ_CHECK(f.Region == record[1]);
    FUZZ_CHECK(f.Ruler == record[2]);
    FUZZ_CHECK(f.Reputation == Int16At(record, 29));
    FUZZ_CHECK(f.Power == Int16At(record, 31));
    FUZZ_CHECK(f.Id == Int16At(record, 33));
    FUZZ_CHECK(f.VampireClan == Int16At(record, 35));
    FUZZ_CHECK(f.Face == record[51]);
    FUZZ_CHECK(f.Race == record[53]);
    FUZZ_CHECK(f.SocialGroup == record[54]);
    FUZZ_CHECK(f.GuildGroup == record[55]);
    for (std::size_t w = 0; w < 6; ++w) {
        FUZZ_CHECK(f.Allies[w] == Int16At(record, 56 + 2 * w));
        FUZZ_CHECK(f.Enemies[w] == Int16At(record, 68 + 2 * w));
    }
    // The name is the field up to its first NUL, and goes back to those very bytes.
    const void* nul = std::memchr(record + kFactionNameField, 0, kFactionNameSize);
    const std::size_t nameBytes = nul
        ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - (record + kFactionNameField))
        : kFactionNameSize;
    const std::string field(reinterpret_cast<const char*>(record + kFactionNameField), nameBytes);
    FUZZ_CHECK(EncodeCp1252(f.Name) == field);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const SavevarsImage image = SavevarsImage::FromBytes(std::span<const unsigned char>(data, size));
    FUZZ_CHECK(image.Size() == std::min(size, kFactionAreaEnd));

    for (int k = -1; k <= kRegionCount; ++k) {
        const auto value = image.RegionValue(k);
        const bool inside = k >= 0 && k < kRegionCount && RegionValueOffset(k) + 2 <= size;
        FUZZ_CHECK(value.has_value() == inside);
        if (value)
            FUZZ_CHECK(*value == Int16At(data, RegionValueOffset(k)));
    }
    for (int k = -1; k <= kFactionCount; ++k) {
        const auto record = image.Faction(k);
        const bool inside = k >= 0 && k < kFactionCount && FactionRecordOffset(k) + kFactionRecordSize <= size;
        FUZZ_CHECK(record.has_value() == inside);
        if (record)
            CheckFaction(*record, data + FactionRecordOffset(k));
    }
    return 0;
}
