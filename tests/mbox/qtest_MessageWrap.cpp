// Line breaking of the message at spaces and at the message's own line breaks.
#include "mbox/MBoxFont.h"
#include "mbox/MessageWrap.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace kelvar::mbox {
namespace {

struct WrapCase {
    const char* name;
    QString text;
    QStringList lines;
};

TEST(WrapAtSpaces, lineBreaksOfTheMessageAreKept)
{
    const QFontMetrics metrics(MBoxFont());
    // A CR LF pair is one break, so "one\r\n\r\ntwo" gives three lines with one empty line
    // between. A break at the end leaves an empty last line, and an empty message is one empty
    // line, not an empty list.
    const WrapCase cases[] = {
        { "crlf", "one\r\ntwo", { "one", "two" } },
        { "lone lf", "one\ntwo", { "one", "two" } },
        { "lone cr", "one\rtwo", { "one", "two" } },
        { "empty line", "one\r\n\r\ntwo", { "one", "", "two" } },
        { "trailing break", "one\r\n", { "one", "" } },
        { "empty message", "", { "" } },
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(WrapAtSpaces(c.text, metrics, 200), c.lines) << c.name;
}

// Greedy: every line fits, and the next line's first word would not have fitted on it.
TEST(WrapAtSpaces, wrapsGreedilyAtSpaces)
{
    const QFontMetrics metrics(MBoxFont());
    const QString text = QStringLiteral(
        "Reputation is kept for each of the regions and for every faction, and the game reads "
        "it back the next time this save is loaded.");
    const QStringList lines = WrapAtSpaces(text, metrics, 200);
    // With three lines or more, the loop also sees a line that has a neighbour on both sides.
    ASSERT_GT(lines.size(), 2);
    // Joining with single spaces gives the text back, so a wrap takes out just the space it breaks
    // at and loses no word.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_LE(metrics.horizontalAdvance(lines[i]), 200) << qPrintable(lines[i]);
        if (i + 1 < lines.size()) {
            const QString firstWord = lines[i + 1].section(QLatin1Char(' '), 0, 0);
            EXPECT_GT(metrics.horizontalAdvance(lines[i] + QLatin1Char(' ') + firstWord), 200);
        }
    }
}

TEST(WrapAtSpaces, wordWiderThanWidthStandsAloneUnbroken)
{
    const QFontMetrics metrics(MBoxFont());
    const QString word = QStringLiteral("C:\\DAGGERFALL\\ARENA2\\SAVE0\\SAVEVARS.DAT-backup-copy");
    // If the font made this word fit into 200, the case would prove nothing, so that is checked
    // first.
    ASSERT_GT(metrics.horizontalAdvance(word), 200);
    // The word is not cut at its backslashes, dots or hyphens, and neither neighbour shares its
    // line.
    EXPECT_EQ(WrapAtSpaces(QStringLiteral("Folder ") + word + QStringLiteral(" gone"), metrics, 200),
        (QStringList { "Folder", word, "gone" }));
}

} // namespace
} // namespace kelvar::mbox
