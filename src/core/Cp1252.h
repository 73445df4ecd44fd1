// Windows-1252, the single-byte code page of the game's and Kelvar's own text files, to and
// from the UTF-8 texts the rest of the program works with.
#pragma once

#include <string>
#include <string_view>

namespace kelvar {

// Every byte becomes one character. The five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the C1 controls of the same value, so decoding never fails and
// EncodeCp1252(DecodeCp1252(b)) == b for every byte sequence b.
std::string DecodeCp1252(std::string_view bytes);

// The same decoding into a caller's buffer of at least 3 * bytes.size() characters; returns the
// length written. For texts decoded by the hundred, where an allocation each would dominate.
std::size_t DecodeCp1252Into(std::string_view bytes, char* out);

// The inverse. A character without a Windows-1252 byte becomes '?', and so does every byte
// that does not start or belong to a well-formed UTF-8 sequence (one '?' per such byte).
std::string EncodeCp1252(std::string_view utf8);

// True when every character of the UTF-8 text has a Windows-1252 byte; a malformed sequence
// does not fit.
bool FitsCp1252(std::string_view utf8);

// For texts such as a folder name that must survive whole: Windows-1252 when every character
// fits it, so files written that way read as before, else the UTF-8 text itself. Also UTF-8
// when the Windows-1252 bytes would read as other characters through DecodeUtf8OrCp1252, so
// that DecodeUtf8OrCp1252(EncodeCp1252OrUtf8(t)) == t for every well-formed UTF-8 text t.
std::string EncodeCp1252OrUtf8(std::string_view utf8);

// The reading that goes with it: bytes that are well-formed UTF-8 with at least one byte above
// 127 are taken as UTF-8, anything else as Windows-1252.
std::string DecodeUtf8OrCp1252(std::string_view bytes);

} // namespace kelvar
