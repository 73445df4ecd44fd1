// The sort keys of number and date texts, and the text comparison of every sort: the same order
// on every machine, whatever its locale.
#include "models/SortKeys.h"

#include "core/NumberText.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvar {

namespace {

constexpr int kIntegerDigits = 20;
constexpr int kFractionDigits = 10;
constexpr std::string_view kClampedKey = "99999999999999999999.9999999999";

// The key of a value of 0 or more. to_chars writes the exact decimal expansion of the double
// rounded to 10 places, so the rounding happens once, here, and never through a second
// conversion.
std::string MagnitudeKey(double magnitude)
{
    if (!(magnitude < 1e20))
        return std::string(kClampedKey);
    if (magnitude == 0)
        magnitude = 0; // -0 would be written with its sign
    char buffer[64];
    const auto [end, ec] = std::to_chars(
        buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, kFractionDigits);
    if (ec != std::errc())
        return std::string(kClampedKey);
    const std::string_view fixed(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t integerDigits = fixed.find('.');
    if (integerDigits == std::string_view::npos || integerDigits > kIntegerDigits)
        return std::string(kClampedKey);
    return std::string(kIntegerDigits - integerDigits, '0').append(fixed);
}

// The key of a plain integer text ("-" and up to 15 digits, which a double holds exactly), made
// from its digits without a conversion: the same key the general path gives, for the cells of
// every number column of the lists. Nothing for any other text.
std::optional<QString> IntegerKey(const QString& text)
{
    constexpr qsizetype kMostDigits = 15;
    const qsizetype size = text.size();
    const bool negative = size > 0 && text.at(0) == u'-';
    qsizetype first = negative ? 1 : 0;
    if (size - first < 1 || size - first > kMostDigits)
        return std::nullopt;
    for (qsizetype i = first; i < size; ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    while (first < size - 1 && text.at(first) == u'0')
        ++first;
    const qsizetype digits = size - first;
    const bool zero = digits == 1 && text.at(first) == u'0'; // "-0" is zero, keyed as such
    QString key;
    if (negative && !zero) {
        key.reserve(kIntegerDigits + kFractionDigits + 2);
        key.append(u'&').append(QString(kIntegerDigits - digits, u'9'));
        for (qsizetype i = first; i < size; ++i)
            key.append(QChar(u'9' - (text.at(i).unicode() - u'0')));
        key.append(u'.').append(QString(kFractionDigits, u'9'));
    } else {
        key.reserve(kIntegerDigits + kFractionDigits + 1);
        key.append(QString(kIntegerDigits - digits, u'0')).append(QStringView(text).mid(first));
        key.append(u'.').append(QString(kFractionDigits, u'0'));
    }
    return key;
}

} // namespace

QString InvertDigits(const QString& text)
{
    QString inverted = text;
    for (QChar& c : inverted) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            c = QChar(u'9' - (u - u'0'));
        else if (u == u'-')
            c = QChar(u' ');
    }
    return inverted;
}

QString NumberKey(const QString& cellText)
{
    if (auto key = IntegerKey(cellText))
        return *std::move(key);
    const auto value = NumberValue(cellText.toStdString());
    if (!value)
        return QString();
    if (*value >= 0)
        return QString::fromLatin1(MagnitudeKey(*value));
    return QLatin1Char('&') + InvertDigits(QString::fromLatin1(MagnitudeKey(-*value)));
}

QString DateKey(const QString& cellText)
{
    static const QRegularExpression form(QStringLiteral("^(?:(\\d{4})-(\\d{2})-(\\d{2})|(\\d{1,2})/(\\d{1,2})/(\\d{4}))"
                                                        "(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = form.match(cellText.trimmed());
    if (!m.hasMatch())
        return QString();
    const auto number = [&m](int group) { return m.captured(group).toInt(); };
    const bool iso = m.hasCaptured(1);
    const QDate date = iso ? QDate(number(1), number(2), number(3)) : QDate(number(6), number(5), number(4));
    const QTime time = m.hasCaptured(7) ? QTime(number(7), number(8), number(9)) : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return QString();
    return QStringLiteral("%1%2%3%4%5%6")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

int CompareTexts(const QString& a, const QString& b)
{
    const int folded = a.toCaseFolded().compare(b.toCaseFolded(), Qt::CaseSensitive);
    if (folded != 0)
        return folded;
    return a.compare(b, Qt::CaseSensitive);
}

QString FoldForSearch(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_SpacingCombining
            && c.category() != QChar::Mark_Enclosing)
            folded.append(c);
    return folded.toCaseFolded();
}

} // namespace kelvar
