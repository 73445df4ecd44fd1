/*
 * Turns the bytes of a faction record into values, and 16-bit values back into bytes.
 * DecodeFactionRecord handles a whole record through the name and integer decoders, and no state
 * is kept between calls. Integers are low byte first, whatever the host's order.
 */
#include "core/SavevarsLayout.h"

#include "core/Cp1252.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace kelvar {

std::int16_t DecodeInt16(const unsigned char* bytes)
{
    // Joined unsigned, then reinterpreted: bytes FE FF give 0xFFFE, which is -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

void EncodeInt16(std::int16_t value, unsigned char* bytes)
{
    const auto u = static_cast<std::uint16_t>(value);
    bytes[0] = static_cast<unsigned char>(u & 0xFF);
    bytes[1] = static_cast<unsigned char>(u >> 8);
}

FactionName::FactionName(std::string_view utf8)
{
    // The limit, 78, fits the one-byte size.
    m_size = static_cast<std::uint8_t>(std::min(utf8.size(), kCapacity));
    std::memcpy(m_bytes.data(), utf8.data(), m_size);
}

FactionName DecodeFactionName(std::span<const unsigned char, kFactionNameSize> field)
{
    const void* nul = std::memchr(field.data(), 0, field.size());
    const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - field.data())
                                   : field.size();
    FactionName name;
    // The decoder is given no capacity: the field's 26-byte limit keeps its output inside the
    // array.
    name.m_size = static_cast<std::uint8_t>(
        DecodeCp1252Into(std::string_view(reinterpret_cast<const char*>(field.data()), length), name.m_bytes.data()));
    return name;
}

// The span's fixed extent covers every offset used here; the last byte read is 79.
FactionRecord DecodeFactionRecord(std::span<const unsigned char, kFactionRecordSize> r)
{
    // Built in one initialisation, so the decoded name lands in its place instead of being moved
    // there: the move was a measurable share of decoding all 366 records.
    FactionRecord f {
        .Type = r[0],
        .Region = r[1],
        .Ruler = r[2],
        .Name = DecodeFactionName(r.subspan<kFactionNameField, kFactionNameSize>()),
        .Reputation = DecodeInt16(&r[29]),
        .Power = DecodeInt16(&r[31]),
        .Id = DecodeInt16(&r[33]),
        .VampireClan = DecodeInt16(&r[35]),
        .Face = r[51],
        .Race = r[53],
        .SocialGroup = r[54],
        .GuildGroup = r[55],
    };
    // Allies fill bytes 56 to 67 and enemies 68 to 79, so w = 5 starts at 66 and 78.
    for (std::size_t w = 0; w < 6; ++w) {
        f.Allies[w] = DecodeInt16(&r[56 + 2 * w]);
        f.Enemies[w] = DecodeInt16(&r[68 + 2 * w]);
    }
    return f;
}

} // namespace kelvar
