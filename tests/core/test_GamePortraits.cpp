// The game's portrait file and palette on disk: a Face picks the picture of that number in the
// file's own colours; a missing, short, damaged or hostile file gives nothing, reads no more
// than it needs and never blocks, and nothing in the game folder is written.
#include "CifMaker.h"
#include "core/GamePortraits.h"
#include "support/Faults.h"
#include "support/RowNames.h"
#include "support/TempDir.h"

#include <cerrno>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace cm = cifmaker;
using test::BytesReadByProcess;
using test::TempDir;
using test::TreeSnapshot;
using test::WriteBytes;

// Writes a made portrait file and palette into a temporary game folder, reads them back and
// compares them with pixels and colours computed from the same maker functions. The fixture's Read
// goes the whole way from the folder's text to a portrait, while ReadPortraitPixels and
// ReadPalette are given one file, which shows which of the two is at fault. SetUp first lays down
// good files, and a test then cuts, replaces or locks one of them before it reads. Failures are
// told apart by the problem's kind, path, counts and system error.
constexpr std::uint64_t kCountingSlack = 4096;

PortraitPixels ExpectedPixels(int picture)
{
    PortraitPixels pixels;
    // Pixels are stored row after row from the top, so (x, y) is at y * kPortraitSide + x;
    // swapping x and y would turn the picture on its diagonal.
    for (int y = 0; y < kPortraitSide; ++y)
        for (int x = 0; x < kPortraitSide; ++x)
            pixels[static_cast<std::size_t>(y * kPortraitSide + x)] = cm::PicturePixel(picture, x, y);
    return pixels;
}

Palette ExpectedPalette()
{
    Palette palette;
    for (int i = 0; i < kPaletteColours; ++i) {
        const cm::Colour c = cm::PaletteColour(i);
        palette[static_cast<std::size_t>(i)] = { c.red, c.green, c.blue };
    }
    return palette;
}

// Works on its own copy of the bytes. A size beyond the end would add zeros instead of cutting, so
// callers must stay within the made file.
std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

class GamePortraits : public testing::Test {
protected:
    void SetUp() override { cm::WritePortraitFiles(dir.path()); }

    Result<GamePortrait> Read(int face) const { return ReadGamePortrait(folder, face); }

    // The members below are initialised from dir, in the order they are declared, so dir has to
    // stay first.
    TempDir dir;
    std::string folder = dir.path().string();
    fs::path faces = cm::FacesCifPath(dir.path());
    fs::path palette = cm::ArtPalPath(dir.path());
};

TEST_F(GamePortraits, aFace_isThePictureOfThatNumber_inThePalettesColours)
{
    // Takes the first two pictures, one further in and the last one in the file.
    for (const int face : { 0, 1, 12, cm::kGamePictureCount - 1 }) {
        const auto portrait = Read(face);
        ASSERT_TRUE(portrait) << face;
        EXPECT_EQ(portrait->Pixels, ExpectedPixels(face)) << face;
        EXPECT_EQ(portrait->Colours, ExpectedPalette()) << face;
    }
}

TEST_F(GamePortraits, aFacePastTheFilesLastPicture_givesNothing)
{
    // 256 cut down to a byte would be 0 and quietly give the first picture. INT_MAX would overflow
    // an int when it is turned into a place in the file. A negative number is refused as out of
    // range, while one too high is a matter of the file being too short.
    for (const int face : { cm::kGamePictureCount, 200, 255, 256, -1, INT_MIN, INT_MAX }) {
        EXPECT_FALSE(Read(face)) << face;
        EXPECT_EQ(Read(face).Why().Kind, face < 0 ? ProblemKind::OutOfRange : ProblemKind::TooShort) << face;
        EXPECT_EQ(Read(face).Why().Path, faces) << face;
        // Only the too-short problem counts the file's bytes; for a negative face the size has no
        // part in the answer.
        if (face >= 0) {
            EXPECT_EQ(Read(face).Why().Count, static_cast<int>(fs::file_size(faces))) << face;
        }
    }
}

// The names are found whatever their letter case, and the folder text may end with a
// separator of either kind, as the slot files are found.
TEST_F(GamePortraits, theFilesAreFoundWhateverTheirLetterCase)
{
    // The files from SetUp must go first, or their usual names would be found and the lower-case
    // ones never tried.
    fs::remove_all(cm::Arena2Folder(dir.path()));
    cm::WritePortraitFiles(dir.path(), { .lowerCaseNames = true });
    for (const std::string& text : { folder, folder + "/", folder + "\\" }) {
        const auto portrait = ReadGamePortrait(text, 7);
        ASSERT_TRUE(portrait) << text;
        EXPECT_EQ(portrait->Pixels, ExpectedPixels(7));
    }
    EXPECT_EQ(GameFacesFile(folder), cm::FacesCifPath(dir.path(), true));
    EXPECT_EQ(GamePaletteFile(folder), cm::ArtPalPath(dir.path(), true));
}

TEST_F(GamePortraits, aPaletteOfTheColoursAlone_isReadToo)
{
    // Replaces the palette with the shorter of the two accepted lengths, 768 bytes of colours
    // without the 8 that come before them in the 776-byte form. The colours read must be the same.
    WriteBytes(palette, cm::MakePalColours());
    const auto portrait = Read(3);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->Colours, ExpectedPalette());
}

// A file cut inside a picture holds the pictures before it only.
struct CutFaces {
    const char* what;
    std::size_t size;
    int pictures; // how many whole pictures the cut file holds
    // GoogleTest finds this function by the type of its argument; without it a failing case would
    // be shown as the raw bytes of the struct.
    friend void PrintTo(const CutFaces& c, std::ostream* os) { *os << c.what; }
};

class ShortFaces : public GamePortraits, public testing::WithParamInterface<CutFaces> {};

TEST_P(ShortFaces, holdsOnlyItsWholePictures)
{
    WriteBytes(faces, Cut(cm::MakeFacesCif(), GetParam().size));
    const int pictures = GetParam().pictures;
    // A file with no whole picture has no last one to read; pictures - 1 would be -1.
    if (pictures > 0) {
        const auto last = Read(pictures - 1);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->Pixels, ExpectedPixels(pictures - 1));
    }
    // Pictures count from 0, so the number of whole pictures is also the first number that is
    // missing.
    EXPECT_FALSE(Read(pictures));
    EXPECT_FALSE(Read(pictures + 1));
    const Problem why = ReadPortraitPixels(faces, pictures).Why();
    EXPECT_EQ(why.Kind, ProblemKind::TooShort);
    EXPECT_EQ(why.Path, faces);
    EXPECT_EQ(why.Count, static_cast<int>(GetParam().size));
    // Expected is the length the file would need to hold the picture asked for. In the row one
    // byte short of thirteen pictures, 12 are whole, so picture 12 is asked for and 13 *
    // kPortraitBytes is expected, one more than Count.
    EXPECT_EQ(why.Expected, static_cast<int>((pictures + 1) * kPortraitBytes));
}

// Sizes sit on each side of a picture's end: one byte less loses that picture, and a row more than
// thirteen pictures adds none.
INSTANTIATE_TEST_SUITE_P(Cuts, ShortFaces,
    testing::Values(CutFaces { "empty", 0, 0 }, CutFaces { "oneByte", 1, 0 },
        CutFaces { "firstPictureLessOne", kPortraitBytes - 1, 0 }, CutFaces { "onePicture", kPortraitBytes, 1 },
        CutFaces { "thirteenLessOneByte", 13 * kPortraitBytes - 1, 12 },
        CutFaces { "thirteenAndARow", 13 * kPortraitBytes + kPortraitSide, 13 }),
    [](const testing::TestParamInfo<CutFaces>& info) { return std::string(info.param.what); });

TEST_F(GamePortraits, bytesAfterTheLastWholePicture_leaveThePicturesAsTheyAre)
{
    std::vector<unsigned char> longer = cm::MakeFacesCif();
    // A hundred bytes are too few for another picture, so the number after the last must still be
    // refused.
    longer.resize(longer.size() + 100, 0xA5);
    WriteBytes(faces, longer);
    const auto last = Read(cm::kGamePictureCount - 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Pixels, ExpectedPixels(cm::kGamePictureCount - 1));
    EXPECT_FALSE(Read(cm::kGamePictureCount));
}

// A palette of any length but the two the formats have is not a palette.
class PaletteLength : public GamePortraits, public testing::WithParamInterface<std::size_t> {};

TEST_P(PaletteLength, otherThan768Or776Bytes_givesNothing)
{
    std::vector<unsigned char> bytes = cm::MakeArtPalCol();
    // Starts from a good palette, so only the length is wrong: shorter lengths cut it and longer
    // ones are filled up with 0x40.
    bytes.resize(GetParam(), 0x40);
    WriteBytes(palette, bytes);
    const auto read = ReadPalette(palette);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Why().Kind, ProblemKind::WrongSize);
    EXPECT_EQ(read.Why().Path, palette);
    EXPECT_EQ(read.Why().Count, static_cast<int>(GetParam())); // the file's size, not what was read of it
    // The longer form's length is reported whichever of the two lengths the file came close to.
    EXPECT_EQ(read.Why().Expected, static_cast<int>(kColFileBytes));
    // The portrait file is still good here, but a portrait needs its palette too, so nothing is
    // given rather than pixels without colours.
    EXPECT_FALSE(Read(0));
}

// 767 and 769 flank the length of the colours alone, 775 and 777 the length with the leading 8
// bytes. 8 is those bytes without colours, and 1552 is twice 776.
INSTANTIATE_TEST_SUITE_P(Lengths, PaletteLength,
    testing::Values(std::size_t { 0 }, std::size_t { 8 }, std::size_t { 767 }, std::size_t { 769 }, std::size_t { 775 },
        std::size_t { 777 }, std::size_t { 1552 }),
    [](const testing::TestParamInfo<std::size_t>& info) { return "bytes" + std::to_string(info.param); });

// Something else in the place of either file.
struct InItsPlace {
    const char* what;
    // Called with the path already cleared, and leaves there whatever the case is about.
    std::function<void(const fs::path&)> make;
    ProblemKind why;
};

// Opening a FIFO for reading normally waits until someone opens it for writing, and /dev/zero
// never ends, so both must be refused as not being ordinary files. A dangling link counts as no
// file, because following it finds nothing. ASSERT_EQ may stand in the FIFO lambda only because
// that lambda returns void.
const InItsPlace kPlaces[] = {
    { "missing", [](const fs::path&) {}, ProblemKind::NoFile },
    { "folder", [](const fs::path& p) { fs::create_directory(p); }, ProblemKind::Unreadable },
    { "fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, ProblemKind::Unreadable },
    { "linkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, ProblemKind::Unreadable },
    { "danglingLink", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); }, ProblemKind::NoFile },
};

struct PortraitPlaceCase {
    InItsPlace place;
    bool palette; // the palette's place, else the portrait file's
    friend void PrintTo(const PortraitPlaceCase& c, std::ostream* os)
    {
        *os << c.place.what << (c.palette ? " palette" : " faces");
    }
};

class PortraitFileInItsPlace : public GamePortraits, public testing::WithParamInterface<PortraitPlaceCase> {};

TEST_P(PortraitFileInItsPlace, givesNothing_writesNothing_andDoesNotWait)
{
    const fs::path& file = GetParam().palette ? palette : faces;
    // mkfifo, create_directory and create_symlink cannot put their entry where a file already is,
    // so the good file is removed first.
    fs::remove(file);
    GetParam().place.make(file);
    // Taken after the odd entry is in place, so the comparison at the end shows only what the
    // reads changed.
    const TreeSnapshot before(dir.path());
    // Nothing here measures time: a read that waited on the FIFO or ran on through /dev/zero would
    // hang the test at this call.
    EXPECT_FALSE(Read(0));
    const Problem why = GetParam().palette ? ReadPalette(file).Why() : ReadPortraitPixels(file, 0).Why();
    EXPECT_EQ(why.Kind, GetParam().place.why);
    EXPECT_EQ(why.Path, file);
    EXPECT_EQ(Read(0).Why().Kind, GetParam().place.why); // the game's portrait says the same
    EXPECT_EQ(TreeSnapshot(dir.path()).ChangesSince(before), std::vector<std::string> {});
}

std::vector<PortraitPlaceCase> PortraitPlaceCases()
{
    std::vector<PortraitPlaceCase> cases;
    // Five kinds of entry, each in the place of either file, make ten cases.
    for (const InItsPlace& place : kPlaces)
        for (const bool isPalette : { false, true })
            cases.push_back({ place, isPalette });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PortraitFileInItsPlace, testing::ValuesIn(PortraitPlaceCases()),
    [](const testing::TestParamInfo<PortraitPlaceCase>& info) {
        return std::string(info.param.place.what) + (info.param.palette ? "AsPalette" : "AsFaces");
    });

TEST_F(GamePortraits, noArena2Folder_givesNothing)
{
    fs::remove_all(cm::Arena2Folder(dir.path()));
    EXPECT_FALSE(Read(0));
}

// A huge file costs one picture's read, or a palette's and a byte.
TEST_F(GamePortraits, aHugeFileIsReadNoFurtherThanThePictureOrPalette)
{
    if (!BytesReadByProcess())
        GTEST_SKIP() << "this kernel does not count the bytes a process reads";
    const std::vector<unsigned char> real = cm::MakeFacesCif();
    // The made pictures stand at the start and a hole fills the file up to 50 MiB, so reading it
    // whole would show plainly in the byte counter while the disk holds little.
    test::WriteSparseFile(faces, std::string(real.begin(), real.end()), 50u * 1024 * 1024);

    const auto start = *BytesReadByProcess();
    // Picture 255 lies beyond the made ones but well inside 50 MiB, so it can be read here, though
    // the same number is refused in the file SetUp writes.
    const auto far = ReadPortraitPixels(faces, 255);
    const auto afterFar = *BytesReadByProcess();
    ASSERT_TRUE(far);
    EXPECT_EQ(*far, PortraitPixels {}); // the hole past the made pictures reads as index 0
    // The counter covers the whole process, so the slack allows for bytes read besides the
    // picture; it is tiny next to 50 MiB.
    EXPECT_LE(afterFar - start, kPortraitBytes + kCountingSlack);
    const auto near = ReadGamePortrait(folder, 5);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->Pixels, ExpectedPixels(5));

    test::WriteSparseFile(palette, "", 50u * 1024 * 1024);
    const auto beforePalette = *BytesReadByProcess();
    EXPECT_FALSE(ReadPalette(palette));
    // One byte past the longer form is enough to know that a file is too long, so a wrong palette
    // never needs reading to its end.
    EXPECT_LE(*BytesReadByProcess() - beforePalette, kColFileBytes + 1 + kCountingSlack);
}

TEST_F(GamePortraits, anUnreadableFileGivesNothing)
{
    // The superuser may read a file whatever its mode bits say, so the reads below would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser; the folder, FIFO and device cases stand in";
    fs::permissions(faces, fs::perms::none);
    EXPECT_FALSE(Read(0));
    EXPECT_EQ(Read(0).Why().Kind, ProblemKind::Unreadable);
    EXPECT_EQ(Read(0).Why().SystemError, EACCES);
    EXPECT_EQ(Read(0).Why().Path, faces);
    // The portrait file is made readable again before the palette is locked, so the next failure
    // can come only from the palette, as its path confirms.
    fs::permissions(faces, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(palette, fs::perms::none);
    EXPECT_FALSE(Read(0));
    EXPECT_EQ(Read(0).Why().SystemError, EACCES);
    EXPECT_EQ(Read(0).Why().Path, palette);
    fs::permissions(palette, fs::perms::owner_read | fs::perms::owner_write);
    // With both modes restored the portrait reads again, so the permissions were the only cause.
    EXPECT_TRUE(Read(0));
}

// The decoders the file reads rest on, over bytes in memory.
TEST(GamePortraitBytes, decodeTheDocumentedLayout)
{
    const auto colFile = DecodePalette(cm::MakeArtPalCol());
    ASSERT_TRUE(colFile);
    EXPECT_EQ(*colFile, ExpectedPalette());
    // Both forms must decode to the same colours. Optional() lets the result be compared directly,
    // a failure simply being unequal.
    EXPECT_EQ(DecodePalette(cm::MakePalColours()).Optional(), *colFile);

    // Three pictures are numbered 0 to 2. Asking for 3 needs a fourth, so the problem counts three
    // pictures' bytes and expects four.
    const std::vector<unsigned char> cif = cm::MakeFacesCif(3);
    EXPECT_EQ(DecodePortrait(cif, 2).Optional(), ExpectedPixels(2));
    const auto past = DecodePortrait(cif, 3);
    EXPECT_FALSE(past);
    EXPECT_EQ(past.Why().Kind, ProblemKind::TooShort);
    EXPECT_EQ(past.Why().Count, static_cast<int>(3 * kPortraitBytes));
    EXPECT_EQ(past.Why().Expected, static_cast<int>(4 * kPortraitBytes));
    const auto negative = DecodePortrait(cif, -1);
    EXPECT_FALSE(negative);
    EXPECT_EQ(negative.Why().Kind, ProblemKind::OutOfRange);
    // For a number out of range, Count carries the number asked for and not a length in bytes.
    EXPECT_EQ(negative.Why().Count, -1);
    // Portrait bytes have neither palette length, so they are refused by size alone.
    EXPECT_EQ(DecodePalette(cif).Why().Kind, ProblemKind::WrongSize);
}

} // namespace
} // namespace kelvar
