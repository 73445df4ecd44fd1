/*
 * Turns a region's punishment flags and a crime number into display words, and reads typed words
 * or numbers back into those values. Both parsers trim the text, try it as a short number first,
 * and only then compare words without regard to letter case. Text that fits neither gives nullopt,
 * which keeps it apart from a valid 0. The words come from the header's tables, and no state is
 * kept between calls.
 */
#include "core/LegalRecord.h"

#include <algorithm>
#include <cctype>

namespace kelvar {

namespace {

std::string_view Trimmed(std::string_view text)
{
    // The cast matters: isspace is undefined for a negative char, which is what a non-ASCII byte
    // is where char is signed.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool SameWords(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<int> SmallNumber(std::string_view text, int highest)
{
    // Three digits at most keep the value within 999, so the sum below cannot overflow. A sign or
    // a point is refused, "007" gives 7, and "256" fails a highest of 255.
    if (text.empty() || text.size() > 3
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value <= highest ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::string PunishmentText(int flags)
{
    std::string text;
    if (flags & kBanished)
        text = kBanishedText;
    if (flags & kSentencedToDeath)
        text += std::string(text.empty() ? "" : ", ") + kSentencedText;
    // Prints the whole value, not just the leftover bits: 5 gives "banished, flags 5".
    if (flags & ~(kBanished | kSentencedToDeath))
        text += std::string(text.empty() ? "" : ", ") + "flags " + std::to_string(flags);
    return text;
}

std::string CrimeText(int crime)
{
    if (crime >= 0 && crime < kCrimeCount)
        return kCrimeNames[static_cast<std::size_t>(crime)];
    return "crime " + std::to_string(crime);
}

std::optional<int> CrimeOfEnumName(std::string_view name)
{
    const auto at = std::find(kCrimeEnumNames.begin(), kCrimeEnumNames.end(), name);
    if (at == kCrimeEnumNames.end())
        return std::nullopt;
    return static_cast<int>(at - kCrimeEnumNames.begin());
}

std::optional<int> ParseCrime(std::string_view text)
{
    text = Trimmed(text);
    // Numbers 16 to 255 pass although they have no name, so an unusual byte can still be entered.
    if (const auto number = SmallNumber(text, kMaximumCrime))
        return number;
    for (int c = 0; c < kCrimeCount; ++c)
        if (SameWords(text, kCrimeNames[static_cast<std::size_t>(c)])
            || SameWords(text, kCrimeEnumNames[static_cast<std::size_t>(c)]))
            return c;
    // Neither table has this spelling: one holds "Loan Default", the other "LoanDefault".
    if (SameWords(text, "Loan_Default"))
        return 15;
    return std::nullopt;
}

std::optional<int> ParsePunishment(std::string_view text)
{
    text = Trimmed(text);
    if (const auto number = SmallNumber(text, kMaximumPunishment))
        return number;
    // Words are combined as bits, so order and repeats do not matter: "death + banished" gives 2 |
    // 1 = 3. A number counts only when it is the whole text, so "1,2" is refused.
    int flags = 0;
    while (!text.empty()) {
        const std::size_t cut = text.find_first_of(",+");
        const std::string_view word = Trimmed(text.substr(0, cut));
        if (SameWords(word, kBanishedText) || SameWords(word, "banishment"))
            flags |= kBanished;
        else if (SameWords(word, kSentencedText) || SameWords(word, "death") || SameWords(word, "execution"))
            flags |= kSentencedToDeath;
        else if (!SameWords(word, "none") && !word.empty())
            return std::nullopt;
        // Without the npos test, cut + 1 would wrap to 0 and the loop would read the same word
        // forever.
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    }
    return flags;
}

} // namespace kelvar
