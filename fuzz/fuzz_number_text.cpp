// The number text rule on any text: the edit boxes, the save and the sorter must agree on what
// is a number and what it is worth, and the sort keys must keep the values' order.
#include "FuzzSupport.h"
#include "core/NumberText.h"
#include "ui/SortListView.h"

#include <QString>
#include <cmath>
#include <string_view>

namespace {

using namespace kelvar;

void CheckOne(std::string_view text)
{
    const bool number = ReadsAsNumber(text);
    const auto value = NumberValue(text);
    // A number text has a value unless it overflows a double; nothing else has one.
    FUZZ_CHECK(!value || number);
    if (value)
        FUZZ_CHECK(std::isfinite(*value));

    const auto reputation = ToReputation(text);
    if (reputation) {
        FUZZ_CHECK(value);
        FUZZ_CHECK(RoundHalfEven(*value) == *reputation);
        // What the list shows for it reads back as the same value.
        FUZZ_CHECK(ToReputation(ReputationText(*reputation)) == reputation);
    } else if (value) {
        const double r = RoundHalfEven(*value);
        FUZZ_CHECK(r < -32768.0 || r > 32767.0);
    }

    const auto entry = ReputationFromEntry(text);
    if (text.empty() || text == "-")
        FUZZ_CHECK(entry == std::int16_t { 0 });
    else
        FUZZ_CHECK(entry == reputation);

    if (value) {
        const double r = RoundHalfEven(*value);
        FUZZ_CHECK(r == std::floor(r));
        FUZZ_CHECK(std::fabs(r - *value) <= 0.5);
    }

    const QString cell = QString::fromStdString(std::string(text));
    const QString key = NumberKey(cell);
    // Only what reads as a number (through the same UTF-8 round trip the cell text made) gets a key.
    const auto cellValue = NumberValue(cell.toStdString());
    FUZZ_CHECK(key.isEmpty() == !cellValue);
    if (!key.isEmpty())
        FUZZ_CHECK(key.size() == (*cellValue < 0 ? 32 : 31));
    // Inverting twice gives the digits back (minus signs become blanks and stay so).
    const QString twice = InvertDigits(InvertDigits(cell));
    FUZZ_CHECK(twice.size() == cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i)
        FUZZ_CHECK(twice[i] == (cell[i] == u'-' ? QChar(u' ') : cell[i]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    CheckOne(all);

    // Two texts split at the first NUL: their keys sort as their values do.
    const std::size_t cut = all.find('\0');
    if (cut == std::string_view::npos)
        return 0;
    const std::string_view a = all.substr(0, cut);
    const std::string_view b = all.substr(cut + 1);
    CheckOne(b);
    const auto va = NumberValue(QString::fromStdString(std::string(a)).toStdString());
    const auto vb = NumberValue(QString::fromStdString(std::string(b)).toStdString());
    if (va && vb) {
        const QString ka = NumberKey(QString::fromStdString(std::string(a)));
        const QString kb = NumberKey(QString::fromStdString(std::string(b)));
        // Rounding to ten places and the clamp may make two values tie, never swap them.
        if (*va < *vb)
            FUZZ_CHECK(QString::compare(ka, kb) <= 0);
        else if (*vb < *va)
            FUZZ_CHECK(QString::compare(kb, ka) <= 0);
    }
    return 0;
}
