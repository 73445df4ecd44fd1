// The one reading of "a text that is a number" shared by the edit boxes, the save and the sorter:
// optional blanks, an optional sign, digits with at most one decimal point, an optional exponent
// (e or E, optional sign, digits), optional blanks. Always '.' as the decimal point, whatever the
// user's locale, so a value reads the same on every machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvar {

bool ReadsAsNumber(std::string_view text);

// The number's value; nullopt when the text does not read as a number or overflows a double.
std::optional<double> NumberValue(std::string_view text);

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// A number text as a reputation: rounded half to even, nullopt outside -32768..32767.
std::optional<std::int16_t> ToReputation(std::string_view text);

// What an edit box entry means: the empty text and "-" stand for 0, anything else as ToReputation.
std::optional<std::int16_t> ReputationFromEntry(std::string_view text);

// Plain decimal: minus sign for negatives, no plus sign, no leading zeros.
std::string ReputationText(std::int16_t value);

} // namespace kelvar
