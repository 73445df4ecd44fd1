// The Windows-1252 codec on any bytes: decoding never fails and gives well-formed UTF-8 that
// encodes back to the very bytes; encoding anything gives at most one byte per input byte; and
// the pair Kelvar.ini is written and read with gives every text back whole.
#include "FuzzSupport.h"
#include "core/Cp1252.h"

#include <string_view>

namespace {

// Well-formed UTF-8 by the standard's table: shortest forms, no surrogates, at most U+10FFFF.
bool IsUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
        const auto tail = [&](std::size_t k) { return i + k < s.size() && (b(k) & 0xC0) == 0x80; };
        const unsigned char b0 = b(0);
        std::size_t n = 0;
        if (b0 < 0x80)
            n = 1;
        else if (b0 >= 0xC2 && b0 <= 0xDF && tail(1))
            n = 2;
        else if (b0 >= 0xE0 && b0 <= 0xEF && tail(1) && tail(2)) {
            const unsigned char b1 = b(1);
            if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 > 0x9F))
                return false;
            n = 3;
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && tail(1) && tail(2) && tail(3)) {
            const unsigned char b1 = b(1);
            if ((b0 == 0xF0 && b1 < 0x90) || (b0 == 0xF4 && b1 > 0x8F))
                return false;
            n = 4;
        } else
            return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kelvar;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string decoded = DecodeCp1252(bytes);
    FUZZ_CHECK(IsUtf8(decoded));
    FUZZ_CHECK(decoded.size() >= size && decoded.size() <= 3 * size);
    FUZZ_CHECK(EncodeCp1252(decoded) == bytes);

    // The same bytes taken as UTF-8 text, as a name typed or read elsewhere would be.
    const std::string encoded = EncodeCp1252(bytes);
    FUZZ_CHECK(encoded.size() <= size);
    FUZZ_CHECK(EncodeCp1252(DecodeCp1252(encoded)) == encoded);
    if (IsUtf8(bytes) && encoded.find('?') == std::string::npos)
        FUZZ_CHECK(DecodeCp1252(encoded) == bytes);

    // Any bytes read as the stored folder are well-formed UTF-8; any text written reads back.
    FUZZ_CHECK(IsUtf8(DecodeUtf8OrCp1252(bytes)));
    if (IsUtf8(bytes)) {
        const std::string stored = EncodeCp1252OrUtf8(bytes);
        FUZZ_CHECK(DecodeUtf8OrCp1252(stored) == bytes);
    }
    return 0;
}
