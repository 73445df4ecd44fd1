// The list sorter and the keys it puts into number and date cells for the length of a sort.
#include "ui/SortListView.h"

#include "core/NumberText.h"
#include "ui/ListView.h"

#include <QCursor>
#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvar {

namespace {

constexpr int kIntegerDigits = 20;
constexpr int kFractionDigits = 10;
constexpr std::string_view kClampedKey = "99999999999999999999.9999999999";
constexpr QChar kTagSeparator = QChar(0);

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
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, kFractionDigits);
    if (ec != std::errc())
        return std::string(kClampedKey);
    const std::string_view fixed(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t integerDigits = fixed.find('.');
    if (integerDigits == std::string_view::npos || integerDigits > kIntegerDigits)
        return std::string(kClampedKey);
    return std::string(kIntegerDigits - integerDigits, '0').append(fixed);
}

// Freezes the list's painting and shows the busy pointer over it; gives both back as they were
// when it goes out of scope, however the sort ended.
class BusyFrozenList final {
public:
    explicit BusyFrozenList(ListView& list)
        : m_list(list)
        , m_hadOwnCursor(list.testAttribute(Qt::WA_SetCursor))
        , m_cursor(list.cursor())
        , m_updatesWereEnabled(list.updatesEnabled())
    {
        m_list.setCursor(Qt::WaitCursor);
        m_list.setUpdatesEnabled(false);
    }

    ~BusyFrozenList()
    {
        m_list.setUpdatesEnabled(m_updatesWereEnabled);
        if (m_hadOwnCursor)
            m_list.setCursor(m_cursor);
        else
            m_list.unsetCursor();
    }

    BusyFrozenList(const BusyFrozenList&) = delete;
    BusyFrozenList& operator=(const BusyFrozenList&) = delete;

private:
    ListView& m_list;
    bool m_hadOwnCursor;
    QCursor m_cursor;
    bool m_updatesWereEnabled;
};

// Each cell's text goes in front of its tag, NUL-separated, and the key takes its place.
template <typename MakeKey>
void PutKeysIn(ListView& list, int cell, MakeKey makeKey)
{
    for (int row = 1; row <= list.RowCount(); ++row) {
        const QString text = list.CellText(row, cell);
        list.SetCellTag(row, cell, text + kTagSeparator + list.CellTag(row, cell));
        list.SetCellText(row, cell, makeKey(text));
    }
}

void GiveTextsBack(ListView& list, int cell)
{
    for (int row = 1; row <= list.RowCount(); ++row) {
        const QString tag = list.CellTag(row, cell);
        const qsizetype separator = tag.indexOf(kTagSeparator);
        if (separator < 0)
            continue; // not a cell we keyed: leave it as it is
        list.SetCellText(row, cell, tag.left(separator));
        list.SetCellTag(row, cell, tag.mid(separator + 1));
    }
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
    const auto value = NumberValue(cellText.toStdString());
    if (!value)
        return QString();
    if (*value >= 0)
        return QString::fromLatin1(MagnitudeKey(*value));
    return QLatin1Char('&') + InvertDigits(QString::fromLatin1(MagnitudeKey(-*value)));
}

QString DateKey(const QString& cellText)
{
    static const QRegularExpression form(QStringLiteral(
        "^(?:(\\d{4})-(\\d{2})-(\\d{2})|(\\d{1,2})/(\\d{1,2})/(\\d{4}))"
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

void SortListView(ListView& list, int column, SortKind kind, bool ascending)
{
    const BusyFrozenList busy(list);

    const int cell = column - 1;
    const bool columnExists = cell >= 0 && cell < list.columnCount();
    bool keysPutIn = false;
    if (columnExists) {
        switch (kind) {
        case SortKind::Number:
            PutKeysIn(list, cell, NumberKey);
            keysPutIn = true;
            break;
        case SortKind::Date:
            PutKeysIn(list, cell, DateKey);
            keysPutIn = true;
            break;
        case SortKind::Text:
            break;
        }
    }

    list.SetSortOrder(ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (columnExists)
        list.SetSortKey(cell);
    list.SetSorted(true);

    if (keysPutIn)
        GiveTextsBack(list, cell);
}

} // namespace kelvar
