// The number text rule and the sort keys on any text: the edit boxes, the save and the sorter
// must agree on what is a number and what it is worth, the number and date keys must keep the
// values' order, and the text comparison must be a total order.
#include "FuzzSupport.h"
#include "core/NumberText.h"
#include "models/SortKeys.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

namespace {

using namespace kelvar;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

int Sign(int c) { return (c > 0) - (c < 0); }

// The date and time a date key stands for: 14 ASCII digits of a real day and time, else nothing.
std::optional<std::pair<QDate, QTime>> FromDateKey(const QString& key)
{
    if (key.size() != 14)
        return std::nullopt;
    for (const QChar c : key)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const auto n = [&key](int from, int count) { return key.mid(from, count).toInt(); };
    const QDate date(n(0, 4), n(4, 2), n(6, 2));
    const QTime time(n(8, 2), n(10, 2), n(12, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return std::pair { date, time };
}

// A date key is 14 digits of a real date and time, and that date and time written in every form
// the reader takes gives the same key back; blanks around the text change nothing.
void CheckDate(const QString& cell)
{
    const QString key = DateKey(cell);
    FUZZ_CHECK(DateKey(QStringLiteral(" \t") + cell + QStringLiteral(" ")) == key);
    if (key.isEmpty())
        return;
    const auto when = FromDateKey(key);
    FUZZ_CHECK(when);
    const auto [date, time] = *when;
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const QString iso = QStringLiteral("%1-%2-%3")
                            .arg(date.year(), 4, 10, QLatin1Char('0'))
                            .arg(two(date.month()), two(date.day()));
    const QString dayFirst = QStringLiteral("%1/%2/%3")
                                 .arg(date.day())
                                 .arg(date.month())
                                 .arg(date.year(), 4, 10, QLatin1Char('0'));
    const QString hms = QStringLiteral("%1:%2:%3").arg(time.hour()).arg(two(time.minute()), two(time.second()));
    FUZZ_CHECK(DateKey(iso + u' ' + hms) == key);
    FUZZ_CHECK(DateKey(iso + u'T' + hms) == key);
    FUZZ_CHECK(DateKey(dayFirst + u' ' + hms) == key);
    if (time.second() == 0) {
        const QString hm = QStringLiteral("%1:%2").arg(two(time.hour()), two(time.minute()));
        FUZZ_CHECK(DateKey(iso + u'T' + hm) == key);
        FUZZ_CHECK(DateKey(dayFirst + u' ' + hm) == key);
    }
    if (time == QTime(0, 0)) {
        FUZZ_CHECK(DateKey(iso) == key);
        FUZZ_CHECK(DateKey(dayFirst) == key);
    }
}

// The text order: each text equal only to itself, the order of two reversed with them, and the
// case-folded texts deciding wherever they differ.
void CheckCompare(const QString& a, const QString& b)
{
    FUZZ_CHECK(CompareTexts(a, a) == 0);
    const int ab = Sign(CompareTexts(a, b));
    FUZZ_CHECK(ab == -Sign(CompareTexts(b, a)));
    FUZZ_CHECK((ab == 0) == (a == b));
    const int folded = Sign(a.toCaseFolded().compare(b.toCaseFolded(), Qt::CaseSensitive));
    if (folded != 0)
        FUZZ_CHECK(ab == folded);
}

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

    const QString cell = Q(text);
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

    CheckDate(cell);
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
    const QString qa = Q(a);
    const QString qb = Q(b);
    const auto va = NumberValue(qa.toStdString());
    const auto vb = NumberValue(qb.toStdString());
    if (va && vb) {
        const QString ka = NumberKey(qa);
        const QString kb = NumberKey(qb);
        // Rounding to ten places and the clamp may make two values tie, never swap them.
        if (*va < *vb)
            FUZZ_CHECK(QString::compare(ka, kb) <= 0);
        else if (*vb < *va)
            FUZZ_CHECK(QString::compare(kb, ka) <= 0);
        else
            FUZZ_CHECK(ka == kb);
    }
    // Date keys compare as the moments they stand for.
    const auto da = FromDateKey(DateKey(qa));
    const auto db = FromDateKey(DateKey(qb));
    if (da && db) {
        const int byKey = Sign(QString::compare(DateKey(qa), DateKey(qb)));
        const int byMoment = da->first != db->first ? (da->first < db->first ? -1 : 1)
            : da->second != db->second              ? (da->second < db->second ? -1 : 1)
                                                    : 0;
        FUZZ_CHECK(byKey == byMoment);
    }
    CheckCompare(qa, qb);

    // A third text after a second NUL: the text order is transitive.
    const std::size_t cut2 = b.find('\0');
    if (cut2 == std::string_view::npos)
        return 0;
    const QString t[3] = { qa, Q(b.substr(0, cut2)), Q(b.substr(cut2 + 1)) };
    CheckCompare(t[1], t[2]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                if (CompareTexts(t[i], t[j]) <= 0 && CompareTexts(t[j], t[k]) <= 0)
                    FUZZ_CHECK(CompareTexts(t[i], t[k]) <= 0);
    return 0;
}
