// frmAbout: its lines whole and in order, its frame and Close button, and the About command that
// shows it modally.
#include "ui/AboutWindow.h"

#include "support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

using kelvar::ui::AboutWindow;

// Checks the About window from its layout to its closing. The table of labels drives one test per
// line of text, each with a window of its own, and the row order in the table is also the order
// expected on screen. The contact line is checked apart because its text depends on the working
// folder, which is set before the window is built. The last tests cover the fixed frame, the ways
// to close the window, and the command, where a timer inspects and closes the modal window while
// the call is still running.
struct LabelCase {
    const char* name;
    bool centred;
    const char* text; // nullptr: a path of this machine, checked elsewhere
};

// GoogleTest finds this by argument lookup and prints a failing row by its label name instead of
// its raw bytes.
void PrintTo(const LabelCase& label, std::ostream* out) { *out << label.name; }

// Top to bottom.
const LabelCase kLabels[] = {
    { "Label1", true, "Kelvar v0.92 beta" },
    { "Label2", true, "by" },
    { "Label3", true, "the Kelvar developers" },
    { "Label4", true, nullptr },
    { "lblLicence", true, "Free software under the GNU General Public License, version 3 or later" },
    { "lblAddress", true, "https://github.com/kelvar/kelvar" },
    { "Label5", false, "Special thanks to:" },
    { "Label6", false, "The Qt Project, for the widgets" },
    { "Label7", false, "The FluidSynth project, for playing the MIDI tune through a SoundFont" },
    { "Label8", false, "Debian, GIFLIB and GoogleTest: packages, faces, tests" },
};

// At 15 twips to the pixel, 120 / 15 = 8; the designed width below follows the same way, 5040 / 15
// = 336.
constexpr int kMargin = 8; // 120 twips

class AboutLabelTest : public testing::TestWithParam<LabelCase> {};

// Each line shows whole, in its order, clear of the window's edges by the designed margin.
TEST_P(AboutLabelTest, showsItsWholeTextInsideTheMargins)
{
    const LabelCase expected = GetParam();
    AboutWindow window(nullptr);
    window.show();
    // The sizes measured below mean something only once the window has been shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(expected.name));
    ASSERT_NE(label, nullptr);
    // A row without a text skips only the exact comparison; its label must still be non-empty and
    // pass every layout check.
    if (expected.text != nullptr) {
        EXPECT_EQ(label->text(), QString::fromUtf8(expected.text));
    }
    EXPECT_FALSE(label->text().isEmpty());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The mask drops the vertical flags, so only left or centre is compared.
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, expected.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
        << "the text is cut off";
    EXPECT_GE(label->height(), label->fontMetrics().height());
    // The rectangle shrinks by 8 on each side: in a window 336 wide, a label may cover x from 8 to
    // 327.
    EXPECT_TRUE(window.rect().adjusted(kMargin, kMargin, -kMargin, -kMargin).contains(label->geometry()))
        << label->x() << ',' << label->width() << " in " << window.width();
    // Finds the row again in the table to learn its predecessor. The names are compared as
    // strings, since comparing the pointers would compare addresses.
    const auto* at = std::find_if(std::begin(kLabels), std::end(kLabels),
        [&](const LabelCase& c) { return std::string(c.name) == expected.name; });
    if (at != std::begin(kLabels)) {
        const auto* above = window.findChild<QLabel*>(QString::fromLatin1((at - 1)->name));
        ASSERT_NE(above, nullptr);
        // bottom() is y + height - 1, so under a label covering rows 20 to 35, one that starts at
        // 36 passes.
        EXPECT_GE(label->y(), above->geometry().bottom());
    }
}

// The label name becomes the test's suffix, so names in the table must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Labels, AboutLabelTest, testing::ValuesIn(kLabels),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(AboutWindow, contactLine_namesTheReadmeTheLinkLeadsTo)
{
    kelvar::test::TempDir dir;
    std::filesystem::create_directories(dir / "d");
    std::filesystem::create_directories(dir / "work");
    kelvar::test::WriteText(dir / "d" / "Readme.txt", "readme");
    // The working folder holds only a link, so a text ending in /d/Readme.txt shows that the link
    // was followed to its target.
    std::filesystem::create_symlink(dir / "d" / "Readme.txt", dir / "work" / "Readme.txt");
    kelvar::test::ScopedWorkingDir working(dir / "work");

    AboutWindow window(nullptr);
    auto* label = window.findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_NE(label, nullptr);
    // A long temporary folder may leave only the path's two ends on the page.
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("Contact: see "))) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("/d/Readme.txt"))) << label->text().toStdString();
}

// However deep the folder, the line fits the page and keeps the path's two ends.
TEST(AboutWindow, contactLine_tooLongForThePage_keepsItsEnds)
{
    kelvar::test::TempDir dir;
    // Twelve levels of 25 characters and a separator add 312 characters to the path, whatever the
    // length of the temporary folder.
    std::filesystem::path deep = dir.path();
    for (int i = 0; i < 12; ++i)
        deep /= "a-folder-with-a-long-name";
    std::filesystem::create_directories(deep);
    kelvar::test::WriteText(deep / "Readme.txt", "readme");
    kelvar::test::ScopedWorkingDir working(deep);

    AboutWindow window(nullptr);
    auto* label = window.findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("Contact: see ")));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("/Readme.txt")));
    // U+2026 is the ellipsis, the sign that the middle of the path was left out.
    EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
    EXPECT_LE(label->sizeHint().width(), window.width());
    EXPECT_TRUE(window.rect().contains(label->geometry()));
}

TEST(AboutWindow, fixedFrame_withCloseBoxOnly_atLeastItsDesignedWidth)
{
    AboutWindow window(nullptr);
    EXPECT_EQ(window.objectName(), QStringLiteral("frmAbout"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("About"));
    EXPECT_GE(window.width(), 336); // 5040 twips
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// The Close button, under the texts and inside the margins, and the keys a dialog answers.
class AboutCloses : public testing::TestWithParam<const char*> {};

TEST_P(AboutCloses, theWindow)
{
    // Held as a std::string so that the comparisons below look at the text and not at a pointer.
    const std::string how = GetParam();
    AboutWindow window(nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* close = window.findChild<QPushButton*>(QStringLiteral("cmdClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_TRUE(window.rect().adjusted(kMargin, kMargin, -kMargin, -kMargin).contains(close->geometry()));
    // Label8 is the last row of the table, so a button below it is below all the texts.
    EXPECT_GT(close->y(), window.findChild<QLabel*>(QStringLiteral("Label8"))->geometry().bottom());
    // The click goes to the button, but the keys go to the window itself, which has to turn them
    // into closing.
    if (how == "click")
        QTest::mouseClick(close, Qt::LeftButton);
    else
        QTest::keyClick(&window, how == "enter" ? Qt::Key_Return : Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutCloses, testing::Values("click", "enter", "escape"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(AboutWindow, aboutCommand_isModalCentred_andDestroyedWhenClosed)
{
    QWidget owner;
    owner.show();
    // A QPointer turns null when its widget is destroyed, which is what the last check relies on.
    QPointer<QWidget> opened;
    Qt::WindowModality modality = Qt::NonModal;
    QPoint position;
    QSize size;
    // Armed before the command because it has to fire from the event loop that runs while the
    // window is up. It copies what the checks need, since the window is gone by then.
    QTimer::singleShot(0, [&] {
        opened = QApplication::activeModalWidget();
        if (opened.isNull())
            return;
        modality = opened->windowModality();
        position = opened->pos();
        size = opened->size();
        opened->close();
    });
    kelvar::ui::ShowAbout(&owner);
    // A widget released through deleteLater goes only when its DeferredDelete event is delivered,
    // and no event loop runs here to do that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_FALSE(position.isNull()) << "the About window did not open modally";
    EXPECT_EQ(modality, Qt::ApplicationModal);
    const QRect screen = owner.screen()->geometry();
    // On a 1920 x 1080 screen, a window of 336 x 300 belongs at (792, 390).
    EXPECT_EQ(position, QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2));
    EXPECT_TRUE(opened.isNull());
}

} // namespace
