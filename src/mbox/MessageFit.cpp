// A word can be broken or cut only where it is wider than the screen, so anything that fitted
// before is laid out exactly as it always was.
#include "mbox/MessageFit.h"

#include "mbox/MessageWrap.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>
#include <vector>

namespace kelvar::mbox {
namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop;
const QChar kEllipsis(0x2026);

// The places between characters (grapheme clusters) where a word may be broken.
std::vector<qsizetype> BreakPlaces(const QString& word)
{
    std::vector<qsizetype> places;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        places.push_back(at);
    if (places.empty() || places.back() != word.size())
        places.push_back(word.size());
    return places;
}

// Greedy by characters: each piece as long as fits in `width`, at least one character.
// A piece's length is a good guess for the next one's, so few lengths are measured.
QStringList BreakWord(const QString& word, const QFontMetrics& metrics, int width)
{
    const std::vector<qsizetype> places = BreakPlaces(word);
    auto fits = [&](qsizetype from, std::size_t end) {
        return metrics.horizontalAdvance(word.mid(from, places[end] - from)) <= width;
    };
    QStringList pieces;
    std::size_t first = 0; // index of the first place after the piece's start
    qsizetype from = 0;
    std::size_t guess = static_cast<std::size_t>(std::max(1, width / std::max(1, metrics.averageCharWidth())));
    while (first < places.size()) {
        std::size_t end = std::min(first + guess, places.size()) - 1; // the piece ends at places[end]
        if (fits(from, end)) {
            while (end + 1 < places.size() && fits(from, end + 1))
                ++end;
        } else {
            while (end > first && !fits(from, end))
                --end;
        }
        pieces << word.mid(from, places[end] - from);
        guess = end - first + 1;
        from = places[end];
        first = end + 1;
    }
    if (pieces.isEmpty())
        pieces << word;
    return pieces;
}

// One line of the wrapped message, and the lines it takes once broken to the room's width.
struct Run {
    QString whole;
    QStringList lines;
};

QStringList BreakToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    return metrics.horizontalAdvance(text) > width ? BreakWord(text, metrics, width) : QStringList { text };
}

// The word shortened in its middle until it takes no more than `allowed` lines.
QStringList CutWord(const QString& word, const QFontMetrics& metrics, int width, qsizetype allowed)
{
    constexpr qsizetype kWidest = std::numeric_limits<int>::max() / 4;
    for (qsizetype budget = std::min(allowed * width, kWidest);; budget -= std::max(1, width / 2)) {
        const int room = static_cast<int>(std::max<qsizetype>(budget, width));
        QStringList lines = BreakToWidth(metrics.elidedText(word, Qt::ElideMiddle, room), metrics, width);
        if (lines.size() <= allowed || room == width)
            return lines;
    }
}

qsizetype LineCount(const std::vector<Run>& runs)
{
    qsizetype count = 0;
    for (const Run& run : runs)
        count += run.lines.size();
    return count;
}

QStringList Lines(const std::vector<Run>& runs)
{
    QStringList lines;
    for (const Run& run : runs)
        lines << run.lines;
    return lines;
}

// How many lines of this font fit one under another in `height`: one at least, `most` at most.
qsizetype LinesThatFit(const QFontMetrics& metrics, int height, qsizetype most)
{
    auto heightOf = [&](qsizetype lines) {
        return BlockSize(QStringList(lines, QStringLiteral("X")), metrics).height();
    };
    const qsizetype guess = height / std::max(1, metrics.lineSpacing());
    qsizetype lines = std::clamp<qsizetype>(guess, 1, std::max<qsizetype>(most, 1));
    while (lines > 1 && heightOf(lines) > height)
        --lines;
    while (lines < most && heightOf(lines + 1) <= height)
        ++lines;
    return lines;
}

} // namespace

QSize BlockSize(const QStringList& lines, const QFontMetrics& metrics)
{
    constexpr int kRoomy = std::numeric_limits<int>::max() / 4;
    return metrics.boundingRect(QRect(0, 0, kRoomy, kRoomy), kTextFlags, lines.join(QLatin1Char('\n'))).size();
}

QStringList FitMessage(const QString& text, const QFontMetrics& metrics, int wrapWidth, QSize room)
{
    const int width = std::max(room.width(), 1);
    std::vector<Run> runs;
    for (const QString& line : WrapAtSpaces(text, metrics, wrapWidth))
        runs.push_back({ line, BreakToWidth(line, metrics, width) });

    QStringList lines = Lines(runs);
    if (BlockSize(lines, metrics).height() <= room.height())
        return lines;

    const qsizetype fitting = LinesThatFit(metrics, room.height(), lines.size());
    for (qsizetype excess = lines.size() - fitting; excess > 0; excess = LineCount(runs) - fitting) {
        auto longest = std::max_element(
            runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.lines.size() < b.lines.size(); });
        if (longest->lines.size() <= 1)
            break;
        const qsizetype allowed = std::max<qsizetype>(1, longest->lines.size() - excess);
        longest->lines = CutWord(longest->whole, metrics, width, allowed);
    }
    lines = Lines(runs);

    // The last resort, which also catches a line taller than the font's own (a fallback font's).
    if (lines.size() > fitting || BlockSize(lines, metrics).height() > room.height()) {
        lines.resize(std::min(lines.size(), fitting));
        while (lines.size() > 1 && BlockSize(lines, metrics).height() > room.height())
            lines.removeLast();
        lines.back() = metrics.elidedText(lines.back() + kEllipsis, Qt::ElideRight, width);
    }
    return lines;
}

} // namespace kelvar::mbox
