// The faction page with the game's own portraits in the game folder: an individual shows the
// picture of FACES.CIF its Face picks, in ART_PAL.COL's colours, pixel for pixel as it is on
// screen; where the game's files are missing, short, damaged or not files at all, the page shows
// our own picture instead, without a message, without waiting and without writing anything.
#include "CifMaker.h"
#include "GameFolderMaker.h"
#include "core/GamePaths.h"
#include "support/MBoxTestSeam.h"
#include "support/Faults.h"
#include "support/TempDir.h"
#include "ui/FactionPage.h"
#include "ui/ListView.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowRun.h"
#include "ui/TabStrip.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

using namespace kelvar;
using namespace kelvar::test;
namespace fs = std::filesystem;
namespace cm = cifmaker;
using L = gamemaker::Landmarks;

fs::path BuiltFaces() { return fs::path(qEnvironmentVariable("KELVAR_BINARY_DIR").toStdString()) / "run" / "faces"; }

// Picture `picture` of the made-up file in the made-up palette, built from their definitions
// rather than read back through the code under test.
QImage ExpectedGamePicture(int picture)
{
    QImage image(cm::kSide, cm::kSide, QImage::Format_RGB32);
    for (int y = 0; y < cm::kSide; ++y)
        for (int x = 0; x < cm::kSide; ++x) {
            const cm::Colour c = cm::PaletteColour(cm::PicturePixel(picture, x, y));
            image.setPixel(x, y, qRgb(c.red, c.green, c.blue));
        }
    return image;
}

QImage OurPicture(int number)
{
    return QImage(QString::fromStdString((BuiltFaces() / ("face" + std::to_string(number) + ".gif")).string()))
        .convertToFormat(QImage::Format_RGB32);
}

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

class GamePortraitPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_run = std::make_unique<MainWindowRun>();
        fs::create_directory_symlink(BuiltFaces(), m_run->WorkFolder() / "faces");
        MBoxTestSeam::Reset();
        MBoxTestSeam::PresetAnswers(std::vector<std::int16_t>(32, 0));
        m_window = &m_run->Start();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        SlotTabsOf(*m_window).SelectTab(0);
        PageTabsOf(*m_window).SelectTab(1);
        ASSERT_EQ(PageTabsOf(*m_window).SelectedTab(), 1);
        ASSERT_EQ(List().RowCount(), gamemaker::kFactionCount);
    }

    void TearDown() override
    {
        m_window = nullptr;
        m_run.reset();
        MBoxTestSeam::Reset();
    }

    const fs::path& Game() const { return m_run->GameFolder(); }
    ListView& List() { return *FactionPageOf(*m_window).List(); }
    QLabel& Face() { return *FactionPageOf(*m_window).Face(); }

    // A real click on the row that shows the record.
    void Choose(int record)
    {
        const int row = List().RowOfSource(record);
        ASSERT_GE(row, 0) << record;
        List().ScrollRowIntoView(row);
        const QRect rect = List().visualRect(List().model()->index(row, 0));
        ASSERT_TRUE(List().viewport()->rect().contains(rect.center())) << "row " << row;
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        ASSERT_EQ(List().SelectedRow(), row);
    }

    // The portrait as the pixmap the picture box holds and as the box draws itself on screen;
    // the box takes the picture's size.
    void ExpectShown(const QImage& expected)
    {
        ASSERT_FALSE(expected.isNull());
        ASSERT_FALSE(Face().pixmap().isNull());
        EXPECT_EQ(Rgb(Face().pixmap().toImage()), Rgb(expected));
        EXPECT_EQ(Face().size(), expected.size());
        EXPECT_EQ(Rgb(Face().grab().toImage()), Rgb(expected));
    }

    std::unique_ptr<MainWindowRun> m_run;
    MainWindow* m_window = nullptr;
};

// What each faction shows with the game's 61 pictures in place: a picture number, or our own
// GIF's number (Face + 1) when the file holds no picture of that Face, or nothing.
struct ShownCase {
    const char* name;
    int record;
    int gamePicture; // -1: not the game's
    int ourPicture;  // 0: none
    friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }
};

class WithGameFiles : public GamePortraitPage, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(WithGameFiles, anIndividualShowsTheGamesPictureOfItsFace_elseOurs)
{
    cm::WritePortraitFiles(Game());
    const ShownCase& param = GetParam();
    // Another individual first, so that the case's own choice is what sets or clears the picture.
    Choose(param.record == L::kFace0 ? L::kDuplicateFirst : L::kFace0);
    ASSERT_FALSE(Face().pixmap().isNull());
    Choose(param.record);
    if (param.gamePicture >= 0)
        ExpectShown(ExpectedGamePicture(param.gamePicture));
    else if (param.ourPicture > 0)
        ExpectShown(OurPicture(param.ourPicture));
    else
        EXPECT_TRUE(Face().pixmap().isNull());
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Factions, WithGameFiles,
    ::testing::Values(ShownCase { "FaceZero", L::kFace0, 0, 0 }, ShownCase { "Face12", L::kDuplicateFirst, 12, 0 },
        ShownCase { "Face250PastTheFile", L::kDuplicateSecond, -1, 251 },
        ShownCase { "Face255PastTheFile", L::kFace255, -1, 256 }, ShownCase { "People", L::kType15, -1, 0 },
        ShownCase { "VampireClan", L::kClanFirst, -1, 0 }),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

TEST_F(GamePortraitPage, theGamesFilesAreFoundWhateverTheirLetterCase)
{
    cm::WritePortraitFiles(Game(), { .lowerCaseNames = true });
    Choose(L::kDuplicateFirst);
    ExpectShown(ExpectedGamePicture(12));
}

// Damage done to the game's files after the slot was loaded: the next choice of an individual
// with Face 12 shows our picture 13.
struct Damage {
    const char* name;
    std::function<void(const fs::path& game)> harm;
    friend void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }
};

class DamagedGameFiles : public GamePortraitPage, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedGameFiles, showOurOwnPicture_withoutAMessageOrAWrite)
{
    cm::WritePortraitFiles(Game());
    Choose(L::kDuplicateFirst);
    ExpectShown(ExpectedGamePicture(12));
    Choose(L::kFace0);
    GetParam().harm(Game());
    const TreeSnapshot before(Game());

    Choose(L::kDuplicateFirst);
    ExpectShown(OurPicture(13));
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
    EXPECT_EQ(TreeSnapshot(Game()).ChangesSince(before), std::vector<std::string> {});
}

void Truncate(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

void Replace(const fs::path& file, const std::function<void(const fs::path&)>& make)
{
    fs::remove(file);
    make(file);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedGameFiles,
    ::testing::Values(Damage { "NoArena2Folder", [](const fs::path& g) { fs::remove_all(cm::Arena2Folder(g)); } },
        Damage { "FacesMissing", [](const fs::path& g) { fs::remove(cm::FacesCifPath(g)); } },
        Damage { "PaletteMissing", [](const fs::path& g) { fs::remove(cm::ArtPalPath(g)); } },
        Damage { "FacesCutInsideTheFace",
            [](const fs::path& g) { Truncate(cm::FacesCifPath(g), 13 * cm::kPictureBytes - 1); } },
        Damage { "FacesEmpty", [](const fs::path& g) { Truncate(cm::FacesCifPath(g), 0); } },
        Damage { "PaletteAByteShort", [](const fs::path& g) { Truncate(cm::ArtPalPath(g), 775); } },
        Damage { "PaletteAByteLong", [](const fs::path& g) { Truncate(cm::ArtPalPath(g), 777); } },
        Damage { "FacesAFifo",
            [](const fs::path& g) {
                Replace(cm::FacesCifPath(g), [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); });
            } },
        Damage { "PaletteAFifo",
            [](const fs::path& g) {
                Replace(cm::ArtPalPath(g), [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); });
            } },
        Damage { "FacesALinkToDevZero",
            [](const fs::path& g) {
                Replace(cm::FacesCifPath(g), [](const fs::path& p) { fs::create_symlink("/dev/zero", p); });
            } },
        Damage { "PaletteAFolder",
            [](const fs::path& g) { Replace(cm::ArtPalPath(g), [](const fs::path& p) { fs::create_directory(p); }); } }),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

} // namespace
