/*
 * Turns typed text into a 16-bit reputation, or into nothing when the text is not a number. One
 * hand-written scan decides what counts as a number and hands a cleaned copy to from_chars, so the
 * yes/no test and the conversion share the same grammar. Reputations are then rounded to a whole
 * number and checked against the 16-bit range.
 */
#include "gamedata/NumberText.h"

#include <charconv>
#include <cmath>

namespace kelvar {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number without its surrounding blanks and its plus sign, ready for from_chars; nullopt when
// the text has not the number's form.
std::optional<std::string> NumberCore(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    // The plus sign is dropped because from_chars rejects a leading one; a minus is kept.
    std::string core;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            core += '-';
        ++i;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." alone does
    // not.
    int digits = 0;
    bool point = false;
    while (i < n && (IsDigit(text[i]) || (text[i] == '.' && !point))) {
        if (text[i] == '.')
            point = true;
        else
            ++digits;
        core += text[i++];
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        core += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            core += text[i++];
        int expDigits = 0;
        while (i < n && IsDigit(text[i])) {
            core += text[i++];
            ++expDigits;
        }
        // An exponent mark needs digits: from_chars would read "1e" as 1 and stop before the e.
        if (expDigits == 0)
            return std::nullopt;
    }
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    return core;
}

} // namespace

bool ReadsAsNumber(std::string_view text) { return NumberCore(text).has_value(); }

std::optional<double> NumberValue(std::string_view text)
{
    const auto core = NumberCore(text);
    if (!core)
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(core->data(), core->data() + core->size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Underflow towards zero is still a number; overflow is not a value we can use.
        if (std::isfinite(value) && std::fabs(value) < 1.0)
            return 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || end != core->data() + core->size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double RoundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5)
        return lower + 1;
    if (fraction < 0.5)
        return lower;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd)
    // gives -2.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::optional<std::int16_t> ToReputation(std::string_view text)
{
    const auto value = NumberValue(text);
    if (!value)
        return std::nullopt;
    const double rounded = RoundHalfEven(*value);
    // The range is tested after rounding and before the cast, which is undefined for values that
    // do not fit: 32767.4 passes as 32767, 32767.5 rounds to 32768 and is refused.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<std::int16_t> ReputationFromEntry(std::string_view text)
{
    // Only an empty entry or a lone minus means 0; an entry of blanks goes on and yields nullopt.
    if (text.empty() || text == "-")
        return std::int16_t { 0 };
    return ToReputation(text);
}

std::string ReputationText(std::int16_t value) { return std::to_string(value); }

} // namespace kelvar
