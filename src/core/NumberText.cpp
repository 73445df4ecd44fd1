#include "core/NumberText.h"

#include <algorithm>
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
    std::string core;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            core += '-';
        ++i;
    }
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
        if (expDigits == 0)
            return std::nullopt;
    }
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    return core;
}

// Roughly the power of ten of a well-formed number core: positive when its magnitude is 1 or
// more. Only asked when a double cannot hold the number, to tell overflow from underflow.
long DecimalMagnitude(const std::string& core)
{
    const std::size_t e = core.find('e');
    const std::string mantissa = core.substr(0, e);
    long exponent = 0;
    if (e != std::string::npos) {
        std::size_t i = e + 1;
        const bool negative = i < core.size() && core[i] == '-';
        if (i < core.size() && (core[i] == '-' || core[i] == '+'))
            ++i;
        for (; i < core.size(); ++i)
            exponent = std::min(exponent * 10 + (core[i] - '0'), 1'000'000'000L);
        if (negative)
            exponent = -exponent;
    }
    const std::size_t point = mantissa.find('.');
    const std::size_t intEnd = point == std::string::npos ? mantissa.size() : point;
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos)
        return -1; // zero
    const long digitsBeforePoint = first < intEnd ? static_cast<long>(intEnd - first)
                                                  : -static_cast<long>(first - intEnd - 1);
    return exponent + digitsBeforePoint;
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
        // from_chars leaves the value alone either way: underflow towards zero is still a
        // number, overflow is not a value we can use.
        if (DecimalMagnitude(*core) <= 0)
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
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::optional<std::int16_t> ToReputation(std::string_view text)
{
    const auto value = NumberValue(text);
    if (!value)
        return std::nullopt;
    const double rounded = RoundHalfEven(*value);
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<std::int16_t> ReputationFromEntry(std::string_view text)
{
    if (text.empty() || text == "-")
        return std::int16_t { 0 };
    return ToReputation(text);
}

std::string ReputationText(std::int16_t value) { return std::to_string(value); }

} // namespace kelvar
