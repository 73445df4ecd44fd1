// Fitting the message into the room the screen leaves: whole where it fits, a too-wide word
// broken between characters, a too-tall block shortened in its broken words, then at its end.
#include "mbox/MBoxFont.h"
#include "mbox/MessageFit.h"
#include "mbox/MessageWrap.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace kelvar::mbox {
namespace {

const QChar kEllipsis(0x2026);

QString Repeated(const char* piece, int times) { return QString::fromLatin1(piece).repeated(times); }

// Every line inside the width and the block inside the room.
void ExpectInside(const QStringList& lines, const QFontMetrics& metrics, QSize room)
{
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), room.width()) << line.size() << " characters";
    const QSize block = BlockSize(lines, metrics);
    EXPECT_LE(block.width(), room.width());
    EXPECT_LE(block.height(), room.height());
}

struct WholeCase {
    const char* name;
    QString text;
};

// Where the message fits, it is laid out exactly as it always was, a word wider than the
// wrap width included.
TEST(FitMessage, messageThatFits_isLaidOutAsWrapped)
{
    const QFontMetrics metrics(MBoxFont());
    const QSize room(733, 526);
    const WholeCase cases[] = {
        { "one line", "One line." },
        { "wrapped",
            "Reputation is kept for each of the regions and for every faction, and the game "
            "reads it back the next time this save is loaded." },
        { "word wider than the wrap width", "Found in C:\\DAGGERFALL\\ARENA2\\SAVE0\\SAVEVARS.DAT-backup-copy." },
        { "line breaks", "One\r\n\r\nTwo\nThree\rFour" },
        { "empty", "" },
        { "word of the full width", "In " + Repeated("W", 40) + " there." },
    };
    for (const WholeCase& c : cases) {
        const QStringList lines = FitMessage(c.text, metrics, 200, room);
        EXPECT_EQ(lines, WrapAtSpaces(c.text, metrics, 200)) << c.name;
        ExpectInside(lines, metrics, room);
    }
}

// A word wider than the room, in a block that is not too tall: broken into lines that fill
// the width, nothing left out.
TEST(FitMessage, wordWiderThanTheRoom_isBrokenBetweenCharactersAndKeptWhole)
{
    const QFontMetrics metrics(MBoxFont());
    const QSize room(300, 400);
    const QString word = Repeated("C:\\DAGGERFALL\\", 8);
    ASSERT_GT(metrics.horizontalAdvance(word), 2 * room.width());
    const QStringList lines = FitMessage("Found in " + word + "\r\nIs this correct?", metrics, 200, room);
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.front(), "Found in");
    EXPECT_EQ(lines.back(), "Is this correct?");
    const QStringList pieces = lines.mid(1, lines.size() - 2);
    EXPECT_EQ(pieces.join(QString()), word);
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QString longer = pieces[i] + pieces[i + 1].front();
        EXPECT_GT(metrics.horizontalAdvance(longer), room.width()) << "piece " << i << " could have held more";
    }
    ExpectInside(lines, metrics, room);
}

// Characters made of more than one code unit stay in one piece.
TEST(FitMessage, brokenWord_keepsEachCharacterWhole)
{
    const QFontMetrics metrics(MBoxFont());
    const QString accented = QStringLiteral("e\u0301"); // e and a combining acute accent
    const QString word = accented.repeated(300);
    const QStringList lines = FitMessage(word, metrics, 200, QSize(200, 1000));
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QString()), word);
    for (const QString& line : lines)
        EXPECT_EQ(line.size() % 2, 0);
}

// The start-up question about a damaged Df_inst.dat whose first line is one huge word: the
// word is shortened in its middle, what comes before and after it stays.
TEST(FitMessage, hugeWordInATooTallBlock_isCutInItsMiddle)
{
    const QFontMetrics metrics(MBoxFont());
    const QString word = "C:\\" + Repeated("W", 10000) + "\\END";
    const QString message = "Kelvar has found Daggerfall in " + word + ".\r\nIs this correct?";
    for (const QSize room : { QSize(733, 526), QSize(200, 46), QSize(1853, 300) }) {
        SCOPED_TRACE(room.width());
        const QStringList lines = FitMessage(message, metrics, 200, room);
        ExpectInside(lines, metrics, room);
        ASSERT_GE(lines.size(), 3);
        EXPECT_TRUE(QStringLiteral("Kelvar has found Daggerfall in").startsWith(lines.front()));
        EXPECT_EQ(lines.back(), "Is this correct?");
        const QString cut = lines.mid(1, lines.size() - 2).join(QString());
        EXPECT_TRUE(cut.startsWith("C:\\WWW")) << qPrintable(cut.left(20));
        EXPECT_TRUE(cut.endsWith("W\\END.")) << qPrintable(cut.right(20));
        EXPECT_EQ(cut.count(kEllipsis), 1);
    }
    // With room enough for all its pieces, the same word is only broken.
    const QStringList lines = FitMessage(message, metrics, 200, QSize(4000, 4000));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(1, lines.size() - 2).join(QString()), word + ".");
}

// When shortening the words is not enough, the lines that do not fit are left off and the
// last one shown says so.
TEST(FitMessage, tooManyLines_areLeftOffAfterAnEllipsis)
{
    const QFontMetrics metrics(MBoxFont());
    QStringList numbered;
    for (int i = 1; i <= 200; ++i)
        numbered << QStringLiteral("Line %1").arg(i);
    const QSize room(400, 300);
    const QStringList lines = FitMessage(numbered.join("\r\n"), metrics, 200, room);
    ExpectInside(lines, metrics, room);
    ASSERT_GT(lines.size(), 2);
    ASSERT_LT(lines.size(), 200);
    EXPECT_EQ(lines.mid(0, lines.size() - 1), numbered.mid(0, lines.size() - 1));
    EXPECT_EQ(lines.back(), numbered[lines.size() - 1] + kEllipsis);
    // One more line would not have fitted.
    EXPECT_GT(BlockSize(numbered.mid(0, lines.size() + 1), metrics).height(), room.height());
}

} // namespace
} // namespace kelvar::mbox
