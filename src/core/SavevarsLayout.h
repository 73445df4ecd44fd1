// Where things lie in a slot's Savevars.dat: the 62 region reputation values and the 366 faction
// records. Everything else in the file is opaque to us and must never change.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace kelvar {

inline constexpr int kRegionCount = 62;
inline constexpr std::size_t kRegionAreaStart = 1060;
inline constexpr std::size_t kRegionStride = 80;
inline constexpr int kFactionCount = 366;
inline constexpr std::size_t kFactionAreaStart = 6096;
inline constexpr std::size_t kFactionRecordSize = 92;
inline constexpr std::size_t kFactionReputationField = 29;
inline constexpr std::size_t kFactionNameField = 3;
inline constexpr std::size_t kFactionNameSize = 26;
inline constexpr std::size_t kFactionAreaEnd = kFactionAreaStart + kFactionRecordSize * kFactionCount; // 39768
inline constexpr int kReputationValueCount = kRegionCount + kFactionCount;                             // 428

constexpr std::size_t RegionValueOffset(int k)
{
    return kRegionAreaStart + kRegionStride * static_cast<std::size_t>(k);
}
// The region record of the game (SaveVars.cs: 80 bytes at 0x3DA + 80k) holds, right before its
// LegalRep at byte 74, the SeverePunishmentFlags at byte 73: one byte at 1059 + 80k.
constexpr std::size_t RegionPunishmentOffset(int k) { return RegionValueOffset(k) - 1; }
// The crime the player is being pursued for, one byte (SaveVars.cs: crimeCommittedOffset 0x3A3).
inline constexpr std::size_t kCrimeOffset = 0x3A3;
constexpr std::size_t FactionRecordOffset(int k)
{
    return kFactionAreaStart + kFactionRecordSize * static_cast<std::size_t>(k);
}
constexpr std::size_t FactionReputationOffset(int k) { return FactionRecordOffset(k) + kFactionReputationField; }

// A faction name decoded to UTF-8 and held in place: 26 Windows-1252 characters take at most
// 78 bytes. Decoding a slot makes 366 of them, where an allocation each was most of the work.
class FactionName final {
public:
    static constexpr std::size_t kCapacity = 3 * kFactionNameSize;

    FactionName() = default;
    explicit FactionName(std::string_view utf8); // cut at kCapacity bytes

    std::string_view View() const { return { m_bytes.data(), m_size }; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::string str() const { return std::string(View()); }
    operator std::string_view() const { return View(); }

    friend bool operator==(const FactionName& a, const FactionName& b) { return a.View() == b.View(); }
    FactionName(const FactionName& other) : m_size(other.m_size)
    {
        std::copy_n(other.m_bytes.data(), m_size, m_bytes.data());
    }
    FactionName& operator=(const FactionName& other)
    {
        m_size = other.m_size;
        std::copy_n(other.m_bytes.data(), m_size, m_bytes.data());
        return *this;
    }
    friend bool operator==(const FactionName& a, std::string_view b) { return a.View() == b; }
    friend std::ostream& operator<<(std::ostream& out, const FactionName& name) { return out << name.View(); }

private:
    friend FactionName DecodeFactionName(std::span<const unsigned char, kFactionNameSize> field);
    std::array<char, kCapacity> m_bytes; // only the first m_size are meaningful
    std::uint8_t m_size = 0;
};

struct FactionRecord {
    std::uint8_t Type = 0;
    std::uint8_t Region = 0;
    std::uint8_t Ruler = 0;
    FactionName Name; // decoded from Windows-1252, as UTF-8
    std::int16_t Reputation = 0;
    std::int16_t Power = 0;
    std::int16_t Id = 0;
    std::int16_t VampireClan = 0;
    std::uint8_t Face = 0;
    std::uint8_t Race = 0;
    std::uint8_t SocialGroup = 0;
    std::uint8_t GuildGroup = 0;
    std::array<std::int16_t, 6> Allies {}; // words 0, 2 and 4 name factions
    std::array<std::int16_t, 6> Enemies {};
};

std::int16_t DecodeInt16(const unsigned char* bytes);
void EncodeInt16(std::int16_t value, unsigned char* bytes);

// The name field: the characters before the first NUL, or all 26 when there is none.
FactionName DecodeFactionName(std::span<const unsigned char, kFactionNameSize> field);

FactionRecord DecodeFactionRecord(std::span<const unsigned char, kFactionRecordSize> record);

} // namespace kelvar
