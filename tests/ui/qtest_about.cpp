// frmAbout: its designed labels and frame, and the About command that shows it modally.
#include "ui/AboutWindow.h"

#include "support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

using kelvar::ui::AboutWindow;

struct LabelCase {
    const char* name;
    QRect designed; // pixels: the twips of the design divided by 15
    bool centred;
    const char* text; // nullptr: ours to choose, only checked for being there
};

void PrintTo(const LabelCase& label, std::ostream* out)
{
    *out << label.name;
}

const LabelCase kLabels[] = {
    {"Label1", {120, 8, 97, 17}, true, "Kelvar v0.92 beta"},
    {"Label2", {120, 32, 97, 17}, true, "by"},
    {"Label3", {120, 56, 97, 17}, true, "the Kelvar developers"},
    {"Label4", {8, 88, 320, 17}, true, nullptr},
    {"Label5", {8, 136, 89, 17}, false, "Special thanks to:"},
    {"Label6", {8, 152, 321, 17}, false, nullptr},
    {"Label8", {8, 197, 321, 17}, false, nullptr},
};

class AboutLabelTest : public testing::TestWithParam<LabelCase> {};

// A one-line label keeps its designed place, and grows only as far as its text needs in the
// program's font: about its centre when centred, to the right when left-aligned.
TEST_P(AboutLabelTest, standsWhereDesigned_andShowsItsWholeText)
{
    AboutWindow window(nullptr);
    const LabelCase& expected = GetParam();
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(expected.name));
    ASSERT_NE(label, nullptr);
    if (expected.text != nullptr) {
        EXPECT_EQ(label->text(), QString::fromUtf8(expected.text));
    }
    EXPECT_FALSE(label->text().isEmpty());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, expected.centred ? Qt::AlignHCenter : Qt::AlignLeft);

    const QRect shown = label->geometry();
    EXPECT_EQ(shown.top(), expected.designed.top());
    EXPECT_EQ(shown.height(), expected.designed.height());
    EXPECT_GE(shown.width(), std::min(expected.designed.width(), window.width()));
    EXPECT_GE(shown.width(), label->sizeHint().width()) << "the text is cut off";
    EXPECT_TRUE(window.rect().contains(shown)) << shown.x() << ',' << shown.width();
    if (label->sizeHint().width() <= expected.designed.width()) {
        EXPECT_EQ(shown, expected.designed);
    } else if (expected.centred) {
        EXPECT_NEAR(shown.center().x(), expected.designed.center().x(), 1);
    } else {
        EXPECT_EQ(shown.left(), expected.designed.left());
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, AboutLabelTest, testing::ValuesIn(kLabels),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

// The per-user working folder holds links to the installed files: the page names the file the
// link leads to, the one a user can find again without the program.
TEST(AboutWindow, contactLine_namesTheReadmeTheLinkLeadsTo)
{
    kelvar::test::TempDir dir;
    std::filesystem::create_directories(dir / "d");
    std::filesystem::create_directories(dir / "work");
    kelvar::test::WriteText(dir / "d" / "Readme.txt", "readme");
    std::filesystem::create_symlink(dir / "d" / "Readme.txt", dir / "work" / "Readme.txt");
    kelvar::test::ScopedWorkingDir working(dir / "work");

    AboutWindow window(nullptr);
    auto* label = window.findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_NE(label, nullptr);
    // A long temporary folder may leave only the path's two ends on the page.
    const QString full =
        QStringLiteral("Contact: see ") + QString::fromStdString((dir / "d" / "Readme.txt").string());
    EXPECT_EQ(label->text(), label->fontMetrics().elidedText(full, Qt::ElideMiddle, window.width()));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("/d/Readme.txt"))) << label->text().toStdString();
}

// However deep the folder, the line fits the page and keeps the path's two ends.
TEST(AboutWindow, contactLine_tooLongForThePage_keepsItsEnds)
{
    kelvar::test::TempDir dir;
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
    EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
    EXPECT_LE(label->sizeHint().width(), window.width());
    EXPECT_TRUE(window.rect().contains(label->geometry()));
}

TEST(AboutWindow, secondThanksLine_wrapsOverTwoLinesInItsDesignedBox)
{
    AboutWindow window(nullptr);
    auto* label = window.findChild<QLabel*>(QStringLiteral("Label7"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), QRect(8, 168, 329, 33));
    EXPECT_TRUE(label->wordWrap());
    EXPECT_LE(label->heightForWidth(label->width()), 2 * label->fontMetrics().lineSpacing() + 1);
    EXPECT_FALSE(label->text().isEmpty());
}

TEST(AboutWindow, fixedFrame_withCloseBoxOnly_andNoButtons)
{
    AboutWindow window(nullptr);
    EXPECT_EQ(window.objectName(), QStringLiteral("frmAbout"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(window.size(), QSize(336, 220));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(window.findChildren<QLabel*>().size(), 8);
}

TEST(AboutWindow, aboutCommand_isModalCentred_andDestroyedWhenClosed)
{
    QWidget owner;
    owner.show();
    QPointer<QWidget> opened;
    Qt::WindowModality modality = Qt::NonModal;
    QPoint position;
    QTimer::singleShot(0, [&] {
        opened = QApplication::activeModalWidget();
        if (opened.isNull())
            return;
        modality = opened->windowModality();
        position = opened->pos();
        opened->close();
    });
    kelvar::ui::ShowAbout(&owner);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_FALSE(position.isNull()) << "the About window did not open modally";
    EXPECT_EQ(modality, Qt::ApplicationModal);
    const QRect screen = owner.screen()->geometry();
    EXPECT_EQ(position, QPoint((screen.width() - 336) / 2, (screen.height() - 220) / 2));
    EXPECT_TRUE(opened.isNull());
}

} // namespace
