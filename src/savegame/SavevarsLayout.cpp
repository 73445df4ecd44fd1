/*
 * Converts between the bytes of a faction record and FactionRecord, with 16-bit numbers stored low
 * byte first.
 */
#include "savegame/SavevarsLayout.h"

#include "gamedata/Cp1252.h"

#include <algorithm>
#include <string_view>

namespace kelvar {

// FE FF gives 0xFFFE, which the signed cast turns into -2.
std::int16_t DecodeInt16(const unsigned char* bytes)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

// Shifting the unsigned form keeps the sign out of the high byte: -2 is written as FE FF.
void EncodeInt16(std::int16_t value, unsigned char* bytes)
{
    const auto u = static_cast<std::uint16_t>(value);
    bytes[0] = static_cast<unsigned char>(u & 0xFF);
    bytes[1] = static_cast<unsigned char>(u >> 8);
}

std::string DecodeFactionName(std::span<const unsigned char, kFactionNameSize> field)
{
    // The name ends at the first zero byte, or fills the whole field when there is none.
    const auto end = std::find(field.begin(), field.end(), 0);
    const std::string_view raw(reinterpret_cast<const char*>(field.data()),
        static_cast<std::size_t>(end - field.begin()));
    return DecodeCp1252(raw);
}

FactionRecord DecodeFactionRecord(std::span<const unsigned char, kFactionRecordSize> r)
{
    FactionRecord f;
    f.Type = r[0];
    f.Region = r[1];
    f.Ruler = r[2];
    f.Name = DecodeFactionName(r.subspan<kFactionNameField, kFactionNameSize>());
    f.Reputation = DecodeInt16(&r[29]);
    f.Power = DecodeInt16(&r[31]);
    f.Id = DecodeInt16(&r[33]);
    f.VampireClan = DecodeInt16(&r[35]);
    f.Face = r[51];
    f.Race = r[53];
    f.SocialGroup = r[54];
    f.GuildGroup = r[55];
    // Two runs of six 2-byte numbers: allies start at bytes 56 to 66, enemies at 68 to 78.
    for (std::size_t w = 0; w < 6; ++w) {
        f.Allies[w] = DecodeInt16(&r[56 + 2 * w]);
        f.Enemies[w] = DecodeInt16(&r[68 + 2 * w]);
    }
    return f;
}

} // namespace kelvar
