// The readme windows: what the box shows for a file, that it cannot be edited, that each opening
// reads the file again, their designed geometry and which one has a task-bar entry.
#include "ui/ReadmeWindow.h"

#include "core/Cp1252.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>
#include <vector>

#include <functional>
#include <string>

namespace {

using kelvar::test::ScopedWorkingDir;
using kelvar::test::TempDir;
using kelvar::test::WriteText;
using kelvar::ui::ReadmeBoxText;
using kelvar::ui::ReadmeLanguage;
using kelvar::ui::ReadmeWindow;

// ---- The box text for a file ------------------------------------------------------------------

struct TextCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Filled from string literals, so a zero byte inside one would cut the text short there.
    std::string bytes;
    std::string shown; // UTF-8
};

class ReadmeBoxTextTest : public testing::TestWithParam<TextCase> {};

// Goes through a real file, so reading, line splitting and decoding are checked together.
TEST_P(ReadmeBoxTextTest, everyLineIsFollowedByCrLf)
{
    TempDir dir;
    WriteText(dir / "Readme.txt", GetParam().bytes);
    EXPECT_EQ(ReadmeBoxText(dir / "Readme.txt"), GetParam().shown);
}

// A line end may be CR LF, LF or a lone CR, and comes out as CR LF: "one\rtwo" gives two complete
// lines. Bytes become UTF-8: 0x80 is the euro sign, E2 82 AC, while 0x81, which the code page
// leaves undefined, becomes U+0081, C2 81. In a new case, mind that a hex escape swallows any hex
// digits after it; "\xEBl" works because l is not one.
INSTANTIATE_TEST_SUITE_P(Files, ReadmeBoxTextTest,
    testing::Values(TextCase { "crlfLines", "one\r\ntwo\r\nthree\r\n", "one\r\ntwo\r\nthree\r\n" },
        TextCase { "lastLineWithoutEnd", "one\r\ntwo\r\nthree", "one\r\ntwo\r\nthree\r\n" },
        TextCase { "lfLines", "one\ntwo\nthree\n", "one\r\ntwo\r\nthree\r\n" },
        TextCase { "loneCrEndsALine", "one\rtwo", "one\r\ntwo\r\n" },
        TextCase { "blankLinesKept", "one\r\n\r\n\r\ntwo\r\n", "one\r\n\r\n\r\ntwo\r\n" },
        TextCase { "onlyALineEnd", "\r\n", "\r\n" }, TextCase { "blanksKept", "  indented  \r\n", "  indented  \r\n" },
        TextCase { "emptyFileShowsNothing", "", "" },
        TextCase { "accentsAreLatin1", "\xC9t\xE9 \xE0 No\xEBl\r\n", "\xC3\x89t\xC3\xA9 \xC3\xA0 No\xC3\xABl\r\n" },
        TextCase { "highBytesAreCp1252", "\x80 \x92\x85 \x9C", "\xE2\x82\xAC \xE2\x80\x99\xE2\x80\xA6 \xC5\x93\r\n" },
        TextCase { "undefinedByteKeepsItsValue", "\x81", "\xC2\x81\r\n" }),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ReadmeBoxText, missingFile_showsNothing)
{
    TempDir dir;
    EXPECT_EQ(ReadmeBoxText(dir / "Readme.txt"), "");
}

// A directory under the file's name gives a read failure without depending on file permissions,
// which would not stop a test run as root.
TEST(ReadmeBoxText, unreadableFile_showsNothing)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "Readme.txt"); // opens, but every read fails
    EXPECT_EQ(ReadmeBoxText(dir / "Readme.txt"), "");
}

// ---- The two windows ----------------------------------------------------------------------------

struct WindowCase {
    ReadmeLanguage language;
    const char* windowName;
    const char* boxName;
    const char* caption;
    const char* fileName;
    // The command that opens the window. ShowAndInspect relies on it not returning until the
    // window is closed.
    void (*show)(QWidget*);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowCase. Without it a failing test would print the struct as raw bytes.
void PrintTo(const WindowCase& windowCase, std::ostream* out) { *out << windowCase.windowName; }

const WindowCase kEnglish { ReadmeLanguage::English, "frmEnglish", "txtEnglish", "Kelvar - Readme.txt", "Readme.txt",
    &kelvar::ui::ShowEnglishReadme };
const WindowCase kFrench { ReadmeLanguage::French, "frmFrancais", "txtFrancais", "Kelvar - Lisezmoi.txt",
    "Lisezmoi.txt", &kelvar::ui::ShowFrenchReadme };

// Runs each test for both languages in a fresh directory that is also the working directory. The
// window is given a language and an owner but no path, so it finds the file a test writes through
// that working directory.
class ReadmeWindowTest : public testing::TestWithParam<WindowCase> {
protected:
    // m_working uses m_dir, which is ready by then because members are initialised in the order
    // they are declared.
    ReadmeWindowTest() : m_working(m_dir.path())
    {
        m_owner.setObjectName(QStringLiteral("frmKelvar"));
        m_owner.resize(400, 300);
        m_owner.show();
    }

    void WriteReadme(const std::string& bytes) { WriteText(m_dir / GetParam().fileName, bytes); }

    QPlainTextEdit* BoxOf(QWidget& window) { return window.findChild<QPlainTextEdit*>(GetParam().boxName); }

    // Opens the window through its command and calls `inspect` while it is open; then clicks OK.
    // Returns whether the command came back.
    bool ShowAndInspect(const std::function<void(QWidget&)>& inspect)
    {
        // Stays false when no modal window was found, so a command that opened nothing is reported
        // as a failure.
        bool inspected = false;
        // Queued before the command is called, because the command blocks. The zero timer fires in
        // the event loop that runs while the modal window is open, which is the moment to inspect
        // it.
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (window == nullptr)
                return;
            inspected = true;
            inspect(*window);
            if (auto* ok = window->findChild<QPushButton*>(QStringLiteral("cmdOK")))
                QTest::mouseClick(ok, Qt::LeftButton);
        });
        // If OK did not close it, the test must still end.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* stuck = QApplication::activeModalWidget())
                stuck->close();
        });
        // Must be started before the blocking call. Five seconds is far more than a normal opening
        // needs.
        guard.start(5000);
        GetParam().show(&m_owner);
        // A single-shot timer is inactive once it has fired. Still active therefore means that the
        // window closed before the guard had to step in; a missing or dead OK button makes the
        // result false.
        const bool closedByOk = guard.isActive();
        return inspected && closedByOk;
    }

    // The order of these members matters: the directory must exist before it becomes the working
    // directory, and it is destroyed after m_working, in reverse order.
    TempDir m_dir;
    ScopedWorkingDir m_working;
    QWidget m_owner;
};

TEST_P(ReadmeWindowTest, threeLineFile_showsExactlyThoseLines)
{
    WriteReadme("First line\r\nSecond line\r\nThird line\r\n");
    ReadmeWindow window(GetParam().language, &m_owner);
    EXPECT_EQ(window.boxText(), QStringLiteral("First line\r\nSecond line\r\nThird line\r\n"));
    QPlainTextEdit* box = BoxOf(window);
    ASSERT_NE(box, nullptr);
    // The text edit holds its text as blocks and joins them with a plain LF, so the CR LF pairs
    // that boxText() reports do not appear here.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("First line\nSecond line\nThird line\n"));
    EXPECT_EQ(box->document()->blockCount(), 4); // the last line's break opens an empty block
}

TEST_P(ReadmeWindowTest, typingIntoTheBox_changesNothing)
{
    WriteReadme("Locked\r\n");
    ReadmeWindow window(GetParam().language, &m_owner);
    window.show();
    QPlainTextEdit* box = BoxOf(window);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isReadOnly());
    // Gives Ctrl+V something to insert; with an empty clipboard the paste would change nothing
    // even in an editable box.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    box->setFocus();
    QTest::keyClicks(box, "typed");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Locked\n"));
}

TEST_P(ReadmeWindowTest, secondOpening_readsTheFileAgain)
{
    QString first;
    QString second;
    WriteReadme("Old text\r\n");
    // The lambda copies the text out, because the window is closed by the time the call returns.
    ASSERT_TRUE(ShowAndInspect([&](QWidget& w) { first = BoxOf(w)->toPlainText(); }));
    WriteReadme("New text\r\nand more\r\n");
    ASSERT_TRUE(ShowAndInspect([&](QWidget& w) { second = BoxOf(w)->toPlainText(); }));
    EXPECT_EQ(first, QStringLiteral("Old text\n"));
    EXPECT_EQ(second, QStringLiteral("New text\nand more\n"));
}

TEST_P(ReadmeWindowTest, closedWindow_isDestroyed)
{
    WriteReadme("Text\r\n");
    // Becomes null by itself when the widget is destroyed, so it can be tested after the window is
    // gone.
    QPointer<QWidget> opened;
    ASSERT_TRUE(ShowAndInspect([&](QWidget& w) { opened = &w; }));
    // A deletion asked for with deleteLater() waits for an event loop, and none runs here after
    // the command returns. This carries out such pending deletions before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull());
}

TEST_P(ReadmeWindowTest, missingOrEmptyFile_opensWithAnEmptyBox)
{
    // The missing file has to come first: the second pass writes an empty file, which stays in the
    // directory.
    for (const bool present : { false, true }) {
        if (present)
            WriteReadme("");
        // A start value that no file here contains, so an empty result proves that the box was
        // read and was empty.
        QString shown = QStringLiteral("not opened");
        EXPECT_TRUE(ShowAndInspect([&](QWidget& w) { shown = BoxOf(w)->toPlainText(); })) << present;
        EXPECT_EQ(shown, QString()) << present;
    }
}

TEST_P(ReadmeWindowTest, whileOpen_isModalAndCentred)
{
    WriteReadme("Text\r\n");
    ASSERT_TRUE(ShowAndInspect([&](QWidget& w) {
        EXPECT_EQ(w.objectName(), QString::fromLatin1(GetParam().windowName));
        EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
        // The formula of the design, with the client size standing for the outer size: the frame
        // is not known before the window is first shown.
        const QRect screen = w.screen()->geometry();
        // With a 1920 x 1080 screen and a 427 x 303 window this gives (746, 388), as the integer
        // division drops the halves.
        EXPECT_EQ(w.pos(), QPoint((screen.width() - w.width()) / 2, (screen.height() - w.height()) / 2));
    }));
}

TEST_P(ReadmeWindowTest, designedGeometry_inPixels)
{
    ReadmeWindow window(GetParam().language, &m_owner);
    EXPECT_EQ(window.objectName(), QString::fromLatin1(GetParam().windowName));
    EXPECT_EQ(window.windowTitle(), QString::fromLatin1(GetParam().caption));
    window.show();
    // Waits until the window is really on screen, so that the sizes measured below are those of
    // the shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(427, 303));

    QPlainTextEdit* box = BoxOf(window);
    ASSERT_NE(box, nullptr);
    // The right edge is at 8 + 409 = 417, which leaves 10 pixels beside the box.
    EXPECT_EQ(box->geometry(), QRect(8, 8, 409, 257));
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    auto* ok = window.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    // The button's middle is at 144 + 137 / 2 = 212.5, one pixel left of the window's middle at
    // 213.5, and its lower edge leaves 6 pixels.
    EXPECT_EQ(ok->geometry(), QRect(144, 272, 137, 25));
}

// A larger window gives the box the room; the button stays at the bottom, in the middle; the
// window cannot be made too small for the button and a few lines.
TEST_P(ReadmeWindowTest, resized_theBoxTakesTheRoom)
{
    ReadmeWindow window(GetParam().language, &m_owner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(900, 700);
    // Lets the event loop deliver the resize before the children are measured.
    QTest::qWait(10);
    EXPECT_EQ(window.size(), QSize(900, 700));
    QPlainTextEdit* box = BoxOf(window);
    ASSERT_NE(box, nullptr);
    // The box grows by exactly what the window gained: 900 - 427 = 473 across and 700 - 303 = 397
    // down.
    EXPECT_EQ(box->geometry(), QRect(8, 8, 409 + 473, 257 + 397));
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->size(), QSize(137, 25));
    // The tolerance allows for the design's own offset from the middle and for rounding.
    EXPECT_NEAR(ok->geometry().center().x(), 450, 2);
    // QRect::bottom() is y + height - 1. In the designed size that is 272 + 25 - 1 = 296, or 303 -
    // 7, so the distance to the lower edge is unchanged.
    EXPECT_EQ(ok->geometry().bottom(), 700 - 7);

    // Asks for less than the window allows, so the size that results is its minimum.
    window.resize(1, 1);
    QTest::qWait(10);
    // The 16 is a margin of 8 pixels on both sides of the button.
    EXPECT_GE(window.width(), ok->width() + 16);
    EXPECT_GE(box->height(), 3 * box->fontMetrics().lineSpacing());
    EXPECT_GE(ok->x(), 0);
    // At the minimum size the button must still lie wholly below the box.
    EXPECT_GT(ok->y(), box->geometry().bottom());
}

TEST_P(ReadmeWindowTest, frame_hasACloseBoxButNoMinimiseOrMaximise)
{
    ReadmeWindow window(GetParam().language, &m_owner);
    const Qt::WindowFlags flags = window.windowFlags();
    // This hint turns off the default title-bar hints, so the buttons wanted have to be named one
    // by one.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_P(ReadmeWindowTest, longLine_wrapsInsteadOfScrollingSideways)
{
    // A single word of 600 letters has no blank to break at, so it fits only if wrapping may also
    // split a word. The second line has its break inside a long run of blanks.
    std::string text(600, 'w');
    text.append("\r\n").append(60, 'a').append(60, ' ').append("end\r\n");
    WriteReadme(text);
    ReadmeWindow window(GetParam().language, &m_owner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPlainTextEdit* box = BoxOf(window);
    // A maximum of 0 means there is nothing to scroll to sideways.
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(box->document()->firstBlock().layout()->lineCount(), 1);
    // 60 letters, 60 blanks and "end" must also take more than one row, so the blanks count
    // towards the width.
    EXPECT_GT(box->document()->firstBlock().next().layout()->lineCount(), 1);
}

// The languages become the last part of the test names in place of the default index.
INSTANTIATE_TEST_SUITE_P(Languages, ReadmeWindowTest, testing::Values(kEnglish, kFrench),
    [](const testing::TestParamInfo<WindowCase>& info) {
        return std::string(info.param.language == ReadmeLanguage::English ? "English" : "French");
    });

// A transient window (one with an owner) gets no task-bar entry of its own; the French window has
// no owner, so it gets one, while the English one belongs to the main window.
TEST(ReadmeTaskBar, onlyTheFrenchWindowHasATaskBarEntry)
{
    TempDir dir;
    // The directory holds no readme, which is no obstacle: a missing file just leaves the box
    // empty.
    ScopedWorkingDir working(dir.path());
    QWidget owner;
    owner.show();
    // windowHandle() is null until a widget has its native window, so all three windows are shown
    // before their handles are compared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    ReadmeWindow english(ReadmeLanguage::English, &owner);
    // The owner is passed here too, but the checks below expect the French window to take neither
    // a parent nor a transient parent from it.
    ReadmeWindow french(ReadmeLanguage::French, &owner);
    english.show();
    french.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&english));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&french));

    EXPECT_EQ(english.windowType(), Qt::Dialog);
    EXPECT_EQ(english.parentWidget(), &owner);
    EXPECT_EQ(english.windowHandle()->transientParent(), owner.windowHandle());

    EXPECT_EQ(french.windowType(), Qt::Window);
    EXPECT_EQ(french.parentWidget(), nullptr);
    EXPECT_EQ(french.windowHandle()->transientParent(), nullptr);
}

// ---- The shipped texts --------------------------------------------------------------------------

std::filesystem::path RunDir()
{
    // The environment variable wins when it is set and not empty. Otherwise the build directory is
    // taken to be two levels above the test program: from /b/tests/ui the result is
    // /b/tests/ui/../../run, which is /b/run.
    const QString build = qEnvironmentVariableIsEmpty("KELVAR_BINARY_DIR")
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/../..")
        : qEnvironmentVariable("KELVAR_BINARY_DIR");
    return std::filesystem::path(build.toStdString()) / "run";
}

// The parameter is the file's name within RunDir(), and the tests also tell the language from it.
class ShippedReadmeTest : public testing::TestWithParam<const char*> {};

TEST_P(ShippedReadmeTest, isWindows1252WithCrLfLineEnds)
{
    const std::string bytes = kelvar::test::ReadText(RunDir() / GetParam());
    // Stops here when the file is absent or empty, as the loop would then pass without checking
    // anything.
    ASSERT_FALSE(bytes.empty());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed, and 0x81 would then be negative and equal to none of the
        // constants below.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // These five values have no character in Windows-1252. The decoder lets such a byte
        // through with its own value, so the raw bytes are checked instead of the decoded text.
        EXPECT_TRUE(byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D) << i;
        // Both directions are checked: this one finds an LF without a CR, the next one a CR
        // without an LF.
        if (byte == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
        }
        if (byte == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << i;
        }
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_P(ShippedReadmeTest, namesEveryStandingWithItsRange)
{
    const QString text = QString::fromStdString(kelvar::DecodeCp1252(kelvar::test::ReadText(RunDir() / GetParam())));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Compared as a string, since comparing the two pointers would not compare the names.
    const bool french = std::string(GetParam()) == "Lisezmoi.txt";
    const QString to = french ? QStringLiteral(" \u00E0 ") : QStringLiteral(" to ");
    // The bounds stand in the order the text writes them, so for negative standings "low" is the
    // one nearer zero. A null "high" marks a single value. The ranges join without gaps from 32767
    // down to -32768, the limits of a signed 16-bit number. The words are looked for in English in
    // both texts.
    const struct {
        const char* low;
        const char* high;
        const char* word;
    } standings[] = { { "81", "32767", "revered" }, { "61", "80", "esteemed" }, { "41", "60", "honored" },
        { "21", "40", "admired" }, { "11", "20", "respected" }, { "1", "10", "dependable" },
        { "0", nullptr, "common citizen" }, { "-1", "-10", "undependable" }, { "-11", "-20", "scoundrel" },
        { "-21", "-40", "criminal" }, { "-41", "-60", "villain" }, { "-61", "-80", "pond scum" },
        { "-81", "-32768", "hated" } };
    for (const auto& standing : standings) {
        // For the standing 1 to 10 this builds "1 to 10" in English and the same with the French
        // word in the other text; for 0 it is just "0".
        const QString range = standing.high == nullptr
            ? QString::fromLatin1(standing.low)
            : QString::fromLatin1(standing.low) + to + QString::fromLatin1(standing.high);
        bool found = false;
        for (const QString& line : lines) {
            // Range and word must be on the same line. simplified() trims the line and reduces
            // runs of blanks to one, so column alignment does not matter. Matching at the start
            // keeps "1 to 10" from being found inside "11 to 10", and the added blank keeps it
            // from matching "1 to 100".
            if (line.simplified().startsWith(range + QLatin1Char(' ')) && line.contains(QLatin1String(standing.word)))
                found = true;
        }
        EXPECT_TRUE(found) << GetParam() << ": " << standing.word;
    }
    if (french) {
        // Also shows that the file was not saved as UTF-8: the accented letter would then be two
        // bytes, C3 A9, and decode to two characters.
        EXPECT_TRUE(text.contains(QStringLiteral("r\u00E9putation")));
    }
}

// The reader installed the package and has no source tree: the texts say where the settings and
// the shipped files are, and how the command and the licence are found.
TEST_P(ShippedReadmeTest, speaksToWhoInstalledThePackage)
{
    const QString text = QString::fromStdString(kelvar::DecodeCp1252(kelvar::test::ReadText(RunDir() / GetParam())));
    // These must appear exactly as written, including case, and in both languages.
    for (const char* named : { "~/.local/share/kelvar", "$XDG_DATA_HOME/kelvar", "Kelvar.ini", "/usr/share/kelvar",
             "man kelvar", "/usr/share/common-licenses/GPL-3", "/usr/share/doc/kelvar/copyright",
             "https://github.com/kelvar/kelvar" }) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(named))) << GetParam() << " does not name " << named;
    }
    for (const char* sourceTree : { "build/run", "cmake", "README.md", "source tree", "arborescence des sources" }) {
        // Case is ignored here, so a forbidden word is also found when it starts a sentence or a
        // heading.
        EXPECT_FALSE(text.contains(QString::fromUtf8(sourceTree), Qt::CaseInsensitive))
            << GetParam() << " names " << sourceTree;
    }
}

// The texts describe the program as it is, in the words its window shows in their language:
// the commands a user looks for are named, and what the program no longer does is not claimed.
TEST_P(ShippedReadmeTest, namesTheWindowsCommandsAndClaimsNothingItDoesNot)
{
    const QString text = QString::fromStdString(kelvar::DecodeCp1252(kelvar::test::ReadText(RunDir() / GetParam())));
    const bool french = std::string(GetParam()) == "Lisezmoi.txt";
    // Both branches name the vector type because the conditional operator needs a common type,
    // which two braced lists do not have. The accented names are UTF-8 literals, hence fromUtf8()
    // below.
    const std::vector<const char*> named = french
        ? std::vector<const char*> { "Fichier > Enregistrer", "Restaurer une copie de secours", "Dossiers récents",
              "Édition > Configuration", "Annuler", "Rétablir", "Tout sélectionner", "Revenir au fichier",
              "Modifications en attente", "Rechercher", "Musique", "Recharger en gardant mes modifications", "Ignorer",
              "Écraser", "Daggerfall Unity", "-100 à 100", "backups", "Régions", "Réputation", "Statut" }
        : std::vector<const char*> { "File > Save", "Restore Backup", "Recent Folders", "Edition > Configuration",
              "Undo", "Redo", "Select All", "Revert to File", "Pending Changes", "Find", "Music",
              "Reload, keeping my edits", "Dismiss", "Overwrite", "Daggerfall Unity", "-100 to 100", "backups",
              "Regions", "Reputation", "Status" };
    for (const char* name : named)
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << GetParam() << " does not name " << name;
    // Phrases of both languages are looked for in both texts. "Edition > Configuration ou" needs
    // its last word: the English text must contain the first part, so the shorter phrase would
    // fail there.
    for (const char* untrue :
        { "without asking", "Nothing is loaded until you do", "sans question", "Rien n'est chargé avant",
            "le programme les écrit en anglais", "Edition > Configuration ou", "la case Reputation" }) {
        EXPECT_FALSE(text.contains(QString::fromUtf8(untrue))) << GetParam() << " says " << untrue;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ShippedReadmeTest, testing::Values("Readme.txt", "Lisezmoi.txt"),
    [](const testing::TestParamInfo<const char*>& info) {
        // Cuts the name at its dot, as GoogleTest does not accept a dot in a test name:
        // "Readme.txt" gives "Readme".
        return std::string(info.param).substr(0, std::string(info.param).find('.'));
    });

} // namespace
