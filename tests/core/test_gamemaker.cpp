// The synthetic game folders other tests rely on: their files, their landmark records and the
// seeded filler that proves the editor leaves uninterpreted bytes alone.
#include "GameFolderMaker.h"
#include "support/RowNames.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace gm = kelvar::gamemaker;
using gm::FieldOffset;
using gm::Landmarks;

namespace {

// Read straight from the bytes, so the checks do not lean on the plan that made them.
std::string NameAt(const std::vector<unsigned char>& bytes, int k)
{
    const auto* start = bytes.data() + gm::FactionOffset(k) + FieldOffset::kName;
    // Stops at the first zero or at the end of the field, so a name that fills the field without a
    // terminator comes back whole, with nothing of the next field.
    const auto* end = std::find(start, start + gm::kNameSize, 0);
    return std::string(start, end);
}

unsigned char ByteAt(const std::vector<unsigned char>& bytes, int k, std::size_t field)
{
    return bytes[gm::FactionOffset(k) + field];
}

// Reads the word as signed, where ByteAt stays unsigned: a word of FF FF is -1, a byte of FF is
// 255.
std::int16_t WordAt(const std::vector<unsigned char>& bytes, int k, std::size_t field)
{
    return gm::GetInt16(bytes, gm::FactionOffset(k) + field);
}

} // namespace

TEST(GameMaker, folder_holdsSixSlotsAsTheGameWritesThem)
{
    kelvar::test::TempDir dir;
    gm::MakeGameFolder(dir.path());
    for (int slot = 0; slot < gm::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        const auto slotDir = dir / ("SAVE" + std::to_string(slot));
        EXPECT_BYTES_EQ(kelvar::test::ReadBytes(slotDir / "SAVEVARS.DAT"), gm::MakeSavevars(slot));
        const std::string name = kelvar::test::ReadText(slotDir / "SAVENAME.TXT");
        // Asserted before the searches below: find_first_not_of past the end gives npos, so a file
        // cut off right after the name would pass as correctly padded.
        ASSERT_EQ(name.size(), gm::kSavenameSize);
        EXPECT_EQ(name.substr(0, gm::SlotName(slot).size()), gm::SlotName(slot));
        // After the name there are zeros up to the end of the file, and nothing else.
        EXPECT_EQ(name.find_first_not_of('\0', gm::SlotName(slot).size()), std::string::npos);
        EXPECT_EQ(name.find_first_of("\r\n"), std::string::npos);
    }
}

TEST(GameMaker, options_leaveOutOrReplaceFilesAndLowerTheCase)
{
    kelvar::test::TempDir dir;
    gm::GameFolderOptions options;
    options.lowerCaseNames = true;
    options.slotFiles[2].writeSavename = false;
    options.slotFiles[3].writeSavevars = false;
    // Replacement contents are written as given, line breaks included, with no padding to the
    // usual size.
    options.slotFiles[4].savename = std::string("First\r\nSecond\r\n");
    options.slotFiles[5].savevars = std::vector<unsigned char>(10, 0xAB);
    gm::MakeGameFolder(dir.path(), options);

    EXPECT_TRUE(std::filesystem::exists(dir / "save0/savevars.dat"));
    // Holds only on a file system that tells upper from lower case; elsewhere SAVE0 would find
    // save0.
    EXPECT_FALSE(std::filesystem::exists(dir / "SAVE0"));
    EXPECT_FALSE(std::filesystem::exists(dir / "save2/savename.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "save2/savevars.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "save3/savevars.dat"));
    EXPECT_EQ(kelvar::test::ReadText(dir / "save4/savename.txt"), "First\r\nSecond\r\n");
    EXPECT_EQ(kelvar::test::ReadBytes(dir / "save5/savevars.dat").size(), 10u);
}

TEST(GameMaker, savevars_isDeterministicAndDiffersBySlotAndSeed)
{
    const auto slot0 = gm::MakeSavevars(0, 7);
    EXPECT_EQ(slot0.size(), gm::kSavevarsSize);
    EXPECT_BYTES_EQ(gm::MakeSavevars(0, 7), slot0);
    // Differences must reach the uninterpreted bytes, not only the values.
    for (const auto& other : { gm::MakeSavevars(1, 7), gm::MakeSavevars(0, 8) }) {
        // One of the two differs from slot0 by slot alone, the other by seed alone, so each input
        // is shown to matter by itself. More than half the bytes must differ rather than all,
        // since two fillers can agree on a byte by chance.
        EXPECT_NE(other[0], slot0[0]);
        EXPECT_GT(kelvar::test::DifferingOffsets(other, slot0).size(), gm::kSavevarsSize / 2);
    }
}

TEST(GameMaker, editingThePlan_changesOnlyTheInterpretedFields)
{
    auto plan = gm::PlanSavevars(2);
    // Both encodings use slot 2 and the same plan but for the three edits, so whatever differs
    // comes from those edits.
    const auto before = gm::EncodeSavevars(plan, 2);
    plan.regions[5] = 1234;
    plan.factions[7].reputation = -4321;
    plan.factions[7].name = "X";
    const auto after = gm::EncodeSavevars(plan, 2);

    // Each value is a 16-bit word, so both of its byte offsets may change.
    std::set<std::size_t> expected = { gm::RegionOffset(5), gm::RegionOffset(5) + 1, gm::FactionReputationOffset(7),
        gm::FactionReputationOffset(7) + 1 };
    // A shorter name uncovers filler where the old name's tail was.
    for (std::size_t i = 0; i < gm::kNameSize; ++i)
        expected.insert(gm::FactionOffset(7) + FieldOffset::kName + i);
    const auto differing = kelvar::test::DifferingOffsets(before, after);
    // Checked one way only: a byte of an edited field may happen to keep its old value, but no
    // byte outside those fields may change.
    for (std::size_t offset : differing)
        EXPECT_TRUE(expected.count(offset)) << offset;
    // The loop above would pass on an empty list. The two words account for at most four bytes, so
    // five or more also proves that the name changed.
    EXPECT_GE(differing.size(), 5u);
}

TEST(GameMaker, unusedWords_areNeverZero)
{
    for (int slot = 0; slot < gm::kSlotCount; ++slot) {
        const auto bytes = gm::MakeSavevars(slot);
        for (int k = 0; k < gm::kFactionCount; ++k)
            for (std::size_t w : { 2u, 6u, 10u }) {
                // The offsets are in bytes: 2, 6 and 10 are the second, fourth and sixth words of
                // each list. As they are never zero, an editor that cleared them would be caught
                // by a byte comparison.
                ASSERT_NE(WordAt(bytes, k, FieldOffset::kAllies + w), 0) << slot << ' ' << k;
                ASSERT_NE(WordAt(bytes, k, FieldOffset::kEnemies + w), 0) << slot << ' ' << k;
            }
    }
}

TEST(GameMaker, namesAndIds_areUniqueButForTheDeliberatePairs)
{
    const auto bytes = gm::MakeSavevars(0);
    std::map<std::string, std::vector<int>> byName;
    std::map<int, std::vector<int>> byId;
    for (int k = 0; k < gm::kFactionCount; ++k) {
        // Groups the record numbers by name and by id, in rising order, so a shared key shows
        // exactly which records share it.
        byName[NameAt(bytes, k)].push_back(k);
        byId[WordAt(bytes, k, FieldOffset::kId)].push_back(k);
        EXPECT_FALSE(NameAt(bytes, k).empty()) << k;
        EXPECT_LE(ByteAt(bytes, k, FieldOffset::kType), 15) << k;
    }
    // One key fewer than there are records leaves room for one pair; a second pair would make it
    // two fewer. The sizes are checked before the lookups below, because operator[] adds a missing
    // key and would change the count.
    EXPECT_EQ(byName.size(), gm::kFactionCount - 1u);
    EXPECT_EQ(byName[std::string(Landmarks::kDuplicateName)],
        (std::vector<int> { Landmarks::kDuplicateFirst, Landmarks::kDuplicateSecond }));
    EXPECT_EQ(byId.size(), gm::kFactionCount - 1u);
    EXPECT_EQ(byId[Landmarks::kSharedId], (std::vector<int> { Landmarks::kClanFirst, Landmarks::kClanSecond }));
    // No record has these ids, so the landmark records that refer to them point at nothing.
    EXPECT_TRUE(byId[Landmarks::kUnknownId].empty());
    EXPECT_TRUE(byId[Landmarks::kNoMatchClan].empty());
}

// One field of one landmark record. `field` is a byte offset within the record, and `word` chooses
// between a signed 16-bit read and a single unsigned byte.
struct FieldCase {
    const char* what;
    int record;
    std::size_t field;
    bool word;
    int expected;
};

class GameMakerLandmark : public testing::TestWithParam<FieldCase> {};

TEST_P(GameMakerLandmark, holdsItsValueInEverySlot)
{
    const FieldCase& c = GetParam();
    for (int slot = 0; slot < gm::kSlotCount; ++slot) {
        // A seed of its own and every slot: landmark values must not depend on the seeded filler.
        const auto bytes = gm::MakeSavevars(slot, 99);
        const int actual = c.word ? WordAt(bytes, c.record, c.field) : ByteAt(bytes, c.record, c.field);
        EXPECT_EQ(actual, c.expected) << c.what << " slot " << slot;
    }
}

using L = Landmarks;
using F = FieldOffset;
// Some cases only make sense together: the ruler byte and the clan word of the same record are
// separate rows, and "unknown ally" and "clan without match" hold the ids that the test above
// shows no record has.
INSTANTIATE_TEST_SUITE_P(Records, GameMakerLandmark,
    testing::Values(FieldCase { "duplicate first is an Individual", L::kDuplicateFirst, F::kType, false, 4 },
        FieldCase { "duplicate second is an Individual", L::kDuplicateSecond, F::kType, false, 4 },
        FieldCase { "duplicate reputations differ", L::kDuplicateSecond, F::kReputation, true, -55 },
        FieldCase { "clan ruler", L::kClanRuler, F::kRuler, false, 3 },
        FieldCase { "clan ruler names the shared id", L::kClanRuler, F::kVampireClan, true, L::kSharedId },
        FieldCase { "clan without match", L::kClanNoMatch, F::kVampireClan, true, L::kNoMatchClan },
        FieldCase { "ruler 0 with a clan", L::kRulerZeroClan, F::kRuler, false, 0 },
        FieldCase { "ruler 0 clan word", L::kRulerZeroClan, F::kVampireClan, true, L::kSharedId },
        FieldCase { "ruler 255", L::kRulerMax, F::kRuler, false, 255 },
        FieldCase { "face 0", L::kFace0, F::kFace, false, 0 },
        FieldCase { "face 255", L::kFace255, F::kFace, false, 255 },
        FieldCase { "face 255 type", L::kFace255, F::kType, false, 4 },
        FieldCase { "type 10", L::kType10, F::kType, false, 10 },
        FieldCase { "type 11", L::kType11, F::kType, false, 11 },
        FieldCase { "social group 11", L::kSocialGroup11, F::kSocialGroup, false, 11 },
        FieldCase { "social group 255", L::kSocialGroup255, F::kSocialGroup, false, 255 },
        FieldCase { "guild group 25", L::kGuildGroup25, F::kGuildGroup, false, 25 },
        FieldCase { "region 62", L::kRegion62, F::kRegion, false, 62 },
        FieldCase { "region 200", L::kRegion200, F::kRegion, false, 200 },
        FieldCase { "race 20", L::kRace20, F::kRace, false, 20 },
        FieldCase { "last region code", L::kLastCodes, F::kRegion, false, 61 },
        FieldCase { "reputation min", L::kReputationMin, F::kReputation, true, -32768 },
        FieldCase { "reputation max", L::kReputationMax, F::kReputation, true, 32767 },
        FieldCase { "negative id", L::kNegativeId, F::kId, true, -42 },
        FieldCase { "no allies word 2", L::kNoAllies, F::kAllies + 4, true, -1 },
        FieldCase { "unknown ally", L::kUnknownAlly, F::kAllies, true, L::kUnknownId }),
    kelvar::test::ByWhat());

TEST(GameMaker, regionValues_holdTheExtremesAndThresholds)
{
    using R = gm::RegionLandmarks;
    for (int slot : { 0, 5 }) {
        const auto bytes = gm::MakeSavevars(slot);
        EXPECT_EQ(gm::GetInt16(bytes, gm::RegionOffset(R::kMin)), -32768);
        // -32768 is 0x8000, stored as 00 80. Looking at the raw byte pins the byte order, which a
        // writer and a reader that both swapped it would hide.
        EXPECT_EQ(bytes[gm::RegionOffset(R::kMin) + 1], 0x80);
        EXPECT_EQ(gm::GetInt16(bytes, gm::RegionOffset(R::kMax)), 32767);
        EXPECT_EQ(gm::GetInt16(bytes, gm::RegionOffset(R::kMinusOne)), -1);
        // Differs by slot, 1000 in slot 0 and 1005 in slot 5, so a test can tell whose values it
        // has loaded.
        EXPECT_EQ(gm::GetInt16(bytes, gm::RegionOffset(R::kSlotMarker)), 1000 + slot);
        // The threshold values lie in consecutive regions, starting at kThresholdFirst.
        for (std::size_t i = 0; i < R::kThresholdValues.size(); ++i)
            EXPECT_EQ(gm::GetInt16(bytes, gm::RegionOffset(R::kThresholdFirst + static_cast<int>(i))),
                R::kThresholdValues[i]);
    }
}

TEST(GameMaker, specialNames_areStoredAsTheirBytes)
{
    const auto bytes = gm::MakeSavevars(0);
    const auto* longName = bytes.data() + gm::FactionOffset(L::kLongName) + F::kName;
    // No zero anywhere in the field: the name's end is given by the field's width alone, and all
    // 26 bytes belong to it.
    EXPECT_EQ(std::count(longName, longName + gm::kNameSize, 0), 0);
    EXPECT_EQ(NameAt(bytes, L::kLongName).size(), 26u);
    // The accent is the single byte E9, not the two bytes UTF-8 would use.
    EXPECT_NE(NameAt(bytes, L::kAccentName).find('\xE9'), std::string::npos);
    // C5 A0 is the UTF-8 form of U+0160, which is the single byte 8A in code page 1252. The
    // literal is split because the "a" after \xA0 would otherwise be read as another hex digit.
    EXPECT_EQ(gm::Cp1252ToUtf8(NameAt(bytes, L::kCp1252Name)),
        "Brotherhood of \xC5\xA0"
        "arvok");
    // The twins differ only in two blanks at the end, so code that trims names would make them the
    // same.
    EXPECT_EQ(NameAt(bytes, L::kTrailingBlanks), NameAt(bytes, L::kTrailingBlanksTwin) + "  ");
}

// The engine's own classic reader indexes its six names of the emperor's son by this byte and
// throws beyond them: every synthetic slot is one it loads.
TEST(GameMaker, everySlot_isOneTheEnginesClassicReaderLoads)
{
    // Several seeds are tried, since a byte left to the filler could be in range for one seed and
    // out of range for another.
    for (std::uint32_t seed = 1; seed <= 8; ++seed)
        for (int slot = 0; slot < gm::kSlotCount; ++slot)
            EXPECT_LT(gm::MakeSavevars(slot, seed)[gm::kEmperorSonOffset], gm::kEmperorSonCount) << slot << " " << seed;
}
