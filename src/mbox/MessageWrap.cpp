// Greedy breaking at spaces, the way the box's message label has always wrapped.
#include "mbox/MessageWrap.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace kelvar::mbox {

QStringList WrapAtSpaces(const QString& text, const QFontMetrics& metrics, int width)
{
    // CR LF is tried first, so a Windows line end makes one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& paragraph : text.split(lineBreak)) {
        // Empty parts are kept: "a  b" gives "a", "" and "b", so a double space survives within a
        // line. An empty paragraph still gives one empty word, so front() is valid and the blank
        // line is kept.
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line = words.front();
        for (qsizetype i = 1; i < words.size(); ++i) {
            QString longer = line + QLatin1Char(' ') + words[i];
            if (metrics.horizontalAdvance(longer) <= width) {
                line = std::move(longer);
            } else {
                lines.push_back(line);
                line = words[i];
            }
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace kelvar::mbox
