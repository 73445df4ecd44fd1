// The Savevars.dat layout on real files: where values lie, how they decode, and that writing
// touches exactly the two bytes of each value and nothing else.
#include "GameFolderMaker.h"
#include "core/SavevarsFile.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

namespace kelvar {
namespace {

namespace gm = gamemaker;
using test::DifferingOffsets;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The numbers fix the spacing: region values lie (5940 - 1060) / 61 = 80 bytes apart and faction
// records (39676 - 6096) / 365 = 92. The reputation sits 29 bytes into its record, and the area
// ends one record after the last start, 39676 + 92 = 39768.
TEST(SavevarsLayout, offsetsOfTheTwoAreas)
{
    EXPECT_EQ(RegionValueOffset(0), 1060u);
    EXPECT_EQ(RegionValueOffset(61), 5940u);
    EXPECT_EQ(FactionRecordOffset(0), 6096u);
    EXPECT_EQ(FactionReputationOffset(0), 6125u);
    EXPECT_EQ(FactionRecordOffset(365), 39676u);
    EXPECT_EQ(FactionReputationOffset(365), 39705u);
    EXPECT_EQ(kFactionAreaEnd, 39768u);
}

TEST(SavevarsLayout, int16IsLittleEndianTwosComplement)
{
    // 258 is 0x0102 and must be stored as 2, 1. Unlike -1 and 0, whose two bytes are equal, it
    // shows a swapped byte order.
    const std::pair<std::int16_t, std::array<unsigned char, 2>> cases[] = { { -32768, { 0x00, 0x80 } },
        { 32767, { 0xFF, 0x7F } }, { -1, { 0xFF, 0xFF } }, { 0, { 0, 0 } }, { 258, { 2, 1 } } };
    for (const auto& [value, bytes] : cases) {
        unsigned char out[2];
        EncodeInt16(value, out);
        EXPECT_EQ(out[0], bytes[0]) << value;
        EXPECT_EQ(out[1], bytes[1]) << value;
        EXPECT_EQ(DecodeInt16(bytes.data()), value);
    }
}

TEST(SavevarsLayout, nameStopsAtTheFirstNulOrTakesAll26)
{
    std::array<unsigned char, 26> field {};
    EXPECT_EQ(DecodeFactionName(field), "");
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::copy(full.begin(), full.end(), field.begin());
    // The full field has no NUL at all, so the decoder has to stop at the field's size.
    EXPECT_EQ(DecodeFactionName(field), full);
    // Only the fifth byte is cleared and the letters after it stay in place, so "ABCD" also shows
    // that bytes behind the first NUL are ignored.
    field[4] = 0;
    EXPECT_EQ(DecodeFactionName(field), "ABCD");
    field = {};
    field[0] = 'C';
    field[1] = 0xE9; // é in Windows-1252
    field[2] = ' ';
    // The single byte 0xE9 becomes the two UTF-8 bytes C3 A9, and the blank at the end is kept.
    EXPECT_EQ(DecodeFactionName(field), "C\xC3\xA9 ");
}

// Each test starts with its own folder and a freshly made file, so a test may damage or rewrite it
// without touching the others.
class SavevarsFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        file = dir / "SAVEVARS.DAT";
        original = gm::MakeSavevars(0);
        WriteBytes(file, original);
    }

    TempDir dir;
    std::filesystem::path file;
    // The bytes the file holds before the call under test. Tests that need another length change
    // this first and write it out again, so it stays the right thing to compare with afterwards.
    std::vector<unsigned char> original;
};

TEST_F(SavevarsFileTest, decodesEveryFieldOfARecord)
{
    // The plan has to be asked for with the same argument as MakeSavevars in SetUp, since it
    // supplies the expected values for that file.
    const auto plan = gm::PlanSavevars(0);
    const auto image = SavevarsImage::Read(file);
    ASSERT_TRUE(image);
    for (int k = 0; k < kFactionCount; ++k) {
        const auto f = image->Faction(k);
        ASSERT_TRUE(f) << k;
        const auto& p = plan.factions[static_cast<std::size_t>(k)];
        EXPECT_EQ(f->Type, p.type) << k;
        EXPECT_EQ(f->Region, p.region) << k;
        EXPECT_EQ(f->Ruler, p.ruler) << k;
        EXPECT_EQ(f->Reputation, p.reputation) << k;
        EXPECT_EQ(f->Power, p.power) << k;
        EXPECT_EQ(f->Id, p.id) << k;
        EXPECT_EQ(f->VampireClan, p.vampireClan) << k;
        EXPECT_EQ(f->Face, p.face) << k;
        EXPECT_EQ(f->Race, p.race) << k;
        EXPECT_EQ(f->SocialGroup, p.socialGroup) << k;
        EXPECT_EQ(f->GuildGroup, p.guildGroup) << k;
        EXPECT_EQ(f->Name, gm::Cp1252ToUtf8(p.name)) << k;
        for (std::size_t w = 0; w < 3; ++w) {
            // The plan's entry w is found at index 2 * w of the decoded list, so its three allies
            // appear at 0, 2 and 4. The odd entries are not compared here.
            EXPECT_EQ(f->Allies[2 * w], p.allies[w]) << k;
            EXPECT_EQ(f->Enemies[2 * w], p.enemies[w]) << k;
        }
    }
    for (int k = 0; k < kRegionCount; ++k)
        EXPECT_EQ(image->RegionValue(k), plan.regions[static_cast<std::size_t>(k)]) << k;
}

TEST_F(SavevarsFileTest, specialNames)
{
    const auto image = SavevarsImage::Read(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Faction(gm::Landmarks::kLongName)->Name.size(), 26u);
    EXPECT_EQ(image->Faction(gm::Landmarks::kAccentName)->Name, "Cercle de L\xC3\xA9mure");
    // The expected text is split in two because a hex escape takes as many hex digits as follow:
    // in one literal the "a" of "arvok" would be read as part of \xA0.
    EXPECT_EQ(image->Faction(gm::Landmarks::kCp1252Name)->Name,
        "Brotherhood of \xC5\xA0"
        "arvok");
    EXPECT_EQ(image->Faction(gm::Landmarks::kTrailingBlanks)->Name, "Ashen Hand  ");
}

TEST_F(SavevarsFileTest, singleRecordReadMatchesTheImage)
{
    const auto image = SavevarsImage::Read(file);
    for (int k : { 0, 12, 250, 365 }) {
        const auto one = ReadFactionRecord(file, k);
        ASSERT_TRUE(one);
        EXPECT_EQ(one->Name, image->Faction(k)->Name);
        EXPECT_EQ(one->Allies, image->Faction(k)->Allies);
    }
    // 366 is the first index past the last record and -1 the first before record 0. The problem
    // gives back the index asked for in Count and the number of records in Expected.
    for (const int k : { 366, -1 }) {
        const auto none = ReadFactionRecord(file, k);
        EXPECT_FALSE(none);
        EXPECT_EQ(none.Why().Kind, ProblemKind::OutOfRange);
        EXPECT_EQ(none.Why().Count, k);
        EXPECT_EQ(none.Why().Expected, kFactionCount);
    }
}

TEST_F(SavevarsFileTest, aShortFileReadsUpToItsEnd)
{
    // Value 10 starts at 1060 + 10 * 80 = 1860, so the file becomes 1861 bytes long. Value 9 at
    // 1780 is still whole, while value 10 has lost its second byte.
    original.resize(RegionValueOffset(10) + 1); // ends inside region value 10
    WriteBytes(file, original);
    const auto image = SavevarsImage::Read(file);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->RegionValue(9));
    EXPECT_FALSE(image->RegionValue(10));
    EXPECT_FALSE(image->Faction(0));
    const auto record = ReadFactionRecord(file, 0);
    EXPECT_EQ(record.Why().Kind, ProblemKind::TooShort);
    EXPECT_EQ(record.Why().Count, static_cast<int>(original.size()));
    // Expected is the length the file would need for this record, 6096 + 92 = 6188, not the size
    // of a whole file.
    EXPECT_EQ(record.Why().Expected, static_cast<int>(FactionRecordOffset(0) + kFactionRecordSize));
}

TEST_F(SavevarsFileTest, aFolderOrAMissingFileCannotBeRead)
{
    EXPECT_FALSE(SavevarsImage::Read(dir / "missing"));
    EXPECT_EQ(SavevarsImage::Read(dir / "missing").Why().Kind, ProblemKind::NoFile);
    std::filesystem::create_directory(dir / "folder");
    EXPECT_FALSE(SavevarsImage::Read(dir / "folder"));
    EXPECT_FALSE(ReadFactionRecord(dir / "folder", 0));
    // A folder exists but yields no bytes, so it is told apart from a missing path, which gives
    // NoFile.
    EXPECT_EQ(SavevarsImage::Read(dir / "folder").Why().Kind, ProblemKind::Unreadable);
    EXPECT_EQ(ReadFactionRecord(dir / "folder", 0).Why().Kind, ProblemKind::Unreadable);
}

TEST_F(SavevarsFileTest, writesExactlyTheTwoBytesOfEachValue)
{
    // The first and last value of both areas are written. 0x1234 has two different bytes, so its
    // order on disk, 34 12, can be seen.
    const std::vector<ValueWrite> writes = { { RegionValueOffset(0), -32768 }, { RegionValueOffset(61), 32767 },
        { FactionReputationOffset(0), -1 }, { FactionReputationOffset(365), 0x1234 } };
    int lastProgress = 0;
    ASSERT_TRUE(WriteValues(file, writes, [&](int n) { lastProgress = n; }));
    EXPECT_EQ(lastProgress, 4);
    const auto after = ReadBytes(file);
    ASSERT_EQ(after.size(), original.size());
    // Only offsets whose byte really changed are listed, so this relies on every new byte
    // differing from the one the file held before.
    EXPECT_EQ(DifferingOffsets(original, after),
        (std::vector<std::size_t> { 1060, 1061, 5940, 5941, 6125, 6126, 39705, 39706 }));
    EXPECT_EQ(after[1060], 0x00);
    EXPECT_EQ(after[1061], 0x80);
    EXPECT_EQ(after[5940], 0xFF);
    EXPECT_EQ(after[5941], 0x7F);
    EXPECT_EQ(after[6125], 0xFF);
    EXPECT_EQ(after[6126], 0xFF);
    EXPECT_EQ(after[39705], 0x34);
    EXPECT_EQ(after[39706], 0x12);
}

TEST_F(SavevarsFileTest, writingEveryValueUnchangedChangesNoByte)
{
    const auto image = SavevarsImage::Read(file);
    // The 62 region values and 366 reputations are read and written back as they are, so any slip
    // in an offset or in the encoding would change a byte.
    std::vector<ValueWrite> writes;
    for (int k = 0; k < kRegionCount; ++k)
        writes.push_back({ RegionValueOffset(k), *image->RegionValue(k) });
    for (int k = 0; k < kFactionCount; ++k)
        writes.push_back({ FactionReputationOffset(k), image->Faction(k)->Reputation });
    ASSERT_TRUE(WriteValues(file, writes));
    EXPECT_BYTES_EQ(ReadBytes(file), original);
}

TEST_F(SavevarsFileTest, aLongerFileKeepsItsTail)
{
    // The 100 extra bytes lie behind the area the layout knows; writing the last reputation must
    // neither cut them off nor alter them.
    original.resize(original.size() + 100, 0xAB);
    WriteBytes(file, original);
    ASSERT_TRUE(WriteValues(file, std::vector<ValueWrite> { { FactionReputationOffset(365), 7 } }));
    const auto after = ReadBytes(file);
    EXPECT_EQ(DifferingOffsets(original, after), (std::vector<std::size_t> { 39705, 39706 }));
}

TEST_F(SavevarsFileTest, aValuePastTheEndWritesNothing)
{
    // One byte short of the last reputation's second byte.
    original.resize(FactionReputationOffset(365) + 1);
    WriteBytes(file, original);
    // The first write would fit and only the second runs past the end. The file staying as it was
    // shows that no write goes out before all of them are known to fit.
    const std::vector<ValueWrite> writes = { { RegionValueOffset(0), 5 }, { FactionReputationOffset(365), 5 } };
    const Status written = WriteValues(file, writes);
    EXPECT_EQ(written.Why().Kind, ProblemKind::TooShort);
    EXPECT_EQ(written.Why().Count, static_cast<int>(original.size()));
    // The last value takes bytes 39705 and 39706, so 39707 bytes are needed and the file has
    // 39706.
    EXPECT_EQ(written.Why().Expected, static_cast<int>(FactionReputationOffset(365) + 2));
    EXPECT_BYTES_EQ(ReadBytes(file), original);
}

TEST_F(SavevarsFileTest, neverCreatesAFile)
{
    // Here the parent folder is missing too, and the answer is the same NoFile as for a missing
    // file in a folder that exists.
    const auto missing = dir / "SAVE9" / "SAVEVARS.DAT";
    EXPECT_EQ(WriteValues(dir / "new.dat", std::vector<ValueWrite> { { 0, 1 } }).Why().Kind, ProblemKind::NoFile);
    EXPECT_FALSE(std::filesystem::exists(dir / "new.dat"));
    EXPECT_EQ(WriteValues(missing, std::vector<ValueWrite> { { 0, 1 } }).Why().Kind, ProblemKind::NoFile);
    std::filesystem::create_directory(dir / "folder");
    const Status onAFolder = WriteValues(dir / "folder", std::vector<ValueWrite> { { 0, 1 } });
    EXPECT_EQ(onAFolder.Why().Kind, ProblemKind::NotWritten);
    // The system's own error code is passed on, so the reason for the failed write is not lost.
    EXPECT_EQ(onAFolder.Why().SystemError, EISDIR);
}

} // namespace
} // namespace kelvar
