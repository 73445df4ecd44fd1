// The player's legal record in both kinds of save: each region's punishment byte and the pending
// crime are read where the game keeps them, and a save writes exactly their bytes (classic) or
// digits (modern), with the reputation's guarantees: the backup, the check that the game did not
// save since, and the document's revert and carried edits.
#include "GameFolderMaker.h"
#include "UnitySaveMaker.h"
#include "core/ClassicSlot.h"
#include "core/LegalRecord.h"
#include "core/NameTables.h"
#include "core/SlotLoad.h"
#include "core/SlotSave.h"
#include "core/UnitySlot.h"
#include "support/FailingFileOps.h"
#include "support/Faults.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
namespace us = unitysave;
using test::DifferingOffsets;
using test::ReadBytes;
using test::TempDir;
using test::TreeSnapshot;
using test::WriteBytes;
using Bytes = std::vector<unsigned char>;
using GR = gm::RegionLandmarks;
using UR = us::RegionLandmarks;

// The words have to survive a round trip: what PunishmentText and CrimeText show can be typed back
// through ParsePunishment and ParseCrime. Punishment is a set of bits, 1 for banished and 2 for a
// death sentence, so 3 shows both; a crime is a plain number.
TEST(LegalRecordWords, punishmentsAndCrimesReadAndShowAsTheGameNamesThem)
{
    EXPECT_EQ(PunishmentText(0), "");
    EXPECT_EQ(PunishmentText(1), "banished");
    EXPECT_EQ(PunishmentText(2), "sentenced to death");
    EXPECT_EQ(PunishmentText(3), "banished, sentenced to death");
    // 5 is 1 + 4, and 4 has no word. The known bit is named and then the whole value is given, 5
    // and not the leftover 4, so no bit is hidden from the reader.
    EXPECT_EQ(PunishmentText(5), "banished, flags 5");
    EXPECT_EQ(CrimeText(0), "none");
    EXPECT_EQ(CrimeText(7), "Criminal Conspiracy");
    EXPECT_EQ(CrimeText(15), "Loan Default");
    EXPECT_EQ(CrimeText(99), "crime 99");
    EXPECT_EQ(ParseCrime("none"), 0);
    EXPECT_EQ(ParseCrime(" 7 "), 7);
    EXPECT_EQ(ParseCrime("criminal conspiracy"), 7);
    // A typed crime matches with spaces, with an underscore or with neither, and whatever its
    // case.
    EXPECT_EQ(ParseCrime("LoanDefault"), 15);
    EXPECT_EQ(ParseCrime("Loan_Default"), 15);
    // 256 is one more than a byte can hold, and the classic file keeps the crime in a single byte.
    EXPECT_EQ(ParseCrime("256"), std::nullopt);
    EXPECT_EQ(ParseCrime("jaywalking"), std::nullopt);
    EXPECT_EQ(ParsePunishment("none"), 0);
    // Empty text has to parse as 0 because that is how PunishmentText shows a region with no
    // punishment.
    EXPECT_EQ(ParsePunishment(""), 0);
    EXPECT_EQ(ParsePunishment("banished"), 1);
    EXPECT_EQ(ParsePunishment("death"), 2);
    EXPECT_EQ(ParsePunishment("banished+sentenced to death"), 3);
    EXPECT_EQ(ParsePunishment("3"), 3);
    EXPECT_EQ(ParsePunishment("exiled"), std::nullopt);
    EXPECT_EQ(CrimeOfEnumName("Murder"), 5);
    // Unlike ParseCrime, the lookup by enum name minds the case, so "murder" finds nothing.
    EXPECT_EQ(CrimeOfEnumName("murder"), std::nullopt);
}

// ---- the DOS game's SAVEVARS.DAT ------------------------------------------------------------

class ClassicRecord : public testing::Test {
protected:
    ClassicRecord()
    {
        gm::MakeGameFolder(game);
        // Each slot's bytes are kept before a test touches them; the save tests build their
        // expected files from these copies and compare the backup with them.
        for (int slot = 0; slot < gm::kSlotCount; ++slot)
            original[static_cast<std::size_t>(slot)] = ReadBytes(gm::SavevarsPath(game, slot));
    }
    SlotDocument& Load(int slot)
    {
        // The parameter hides the member of the same name. Storing it makes File() name the slot
        // that was loaded last.
        this->slot = slot;
        // Each load replaces the document, so a reference returned by an earlier Load dangles from
        // here on.
        doc = std::make_unique<SlotDocument>();
        LoadClassicSlot(*doc, gm::SavevarsPath(game, slot), StandardNameTables(), game.string(), slot);
        return *doc;
    }
    SaveReport Save(bool overwrite = false)
    {
        // Without leave to overwrite, a file that changed since the load is refused with
        // ChangedOnDisk; only the tests of that case pass true.
        SaveOptions options;
        options.BackupFolder = backups;
        options.OverwriteOutsideChanges = overwrite;
        return SaveSlot(*doc, options);
    }
    fs::path File() const { return gm::SavevarsPath(game, slot); }

    // Members are initialised in the order they are declared, so root has to stand before the two
    // paths built from it. The backups lie beside the game folder, which keeps them out of the
    // snapshots taken of it.
    TempDir root;
    fs::path game = root / "game";
    fs::path backups = root / "backups";
    std::array<Bytes, gm::kSlotCount> original;
    std::unique_ptr<SlotDocument> doc;
    int slot = 0;
};

TEST_F(ClassicRecord, aLoadReadsEachRegionsPunishmentByteAndTheCrimeByte)
{
    for (int s = 0; s < gm::kSlotCount; ++s) {
        SlotDocument& d = Load(s);
        ASSERT_TRUE(d.Complete());
        ASSERT_TRUE(d.HasCrime());
        EXPECT_EQ(d.Crime(), gm::PlannedCrime(s)) << "slot " << s;
        // The crime is one byte at offset 0x3A3, which is 931.
        EXPECT_EQ(d.CrimeField().Site, (ValueSite { 0, 0x3A3, 1 }));
        for (int k = 0; k < kRegionCount; ++k) {
            ASSERT_TRUE(d.HasPunishment(k));
            EXPECT_EQ(d.Punishment(k), gm::PlannedPunishment(s, k)) << "slot " << s << " region " << k;
            // Region records are 80 bytes apart and the first punishment byte is at 1059, so
            // region 2's is at 1059 + 160 = 1219.
            EXPECT_EQ(d.Region(k).Punishment.Site, (ValueSite { 0, 1059 + 80 * static_cast<std::size_t>(k), 1 }));
        }
    }
    SlotDocument& d = Load(0);
    // Column 3 of a region's row is the punishment in words; it stays blank for a region whose
    // flags are 0.
    EXPECT_EQ(d.RegionText(GR::kBanished, 3), "banished");
    EXPECT_EQ(d.RegionText(GR::kSentenced, 3), "sentenced to death");
    EXPECT_EQ(d.RegionText(GR::kBoth, 3), "banished, sentenced to death");
    EXPECT_EQ(d.RegionText(0, 3), "");
}

TEST_F(ClassicRecord, aFileEndingBeforeTheCrimeHasNone)
{
    // The copy holds offsets 0 to 930, so it ends just before the crime byte at 931. The
    // punishments start at 1059 and are gone as well. Both kinds of field must then report
    // themselves missing and refuse an edit, since there is no byte to write it to.
    Bytes shortFile(original[0].begin(), original[0].begin() + 0x3A3);
    WriteBytes(File(), shortFile);
    SlotDocument& d = Load(0);
    EXPECT_FALSE(d.HasCrime());
    EXPECT_FALSE(d.SetCrime(0));
    EXPECT_FALSE(d.HasPunishment(0));
    EXPECT_FALSE(d.SetPunishment(0, 1));
}

struct ClassicCase {
    const char* what;
    int slot;
    std::vector<std::pair<int, int>> punishments; // region, flags
    // Empty leaves the crime alone, while 0 is an edit that clears it.
    std::optional<int> crime;
    std::vector<std::pair<int, std::int16_t>> reputations;
    // Googletest finds this when it prints a parameter, so a failure shows the case's name and not
    // a dump of the struct.
    friend void PrintTo(const ClassicCase& c, std::ostream* os) { *os << c.what; }
};

class ClassicRecordSave : public ClassicRecord, public testing::WithParamInterface<ClassicCase> {};

TEST_P(ClassicRecordSave, writesExactlyTheChangedBytes)
{
    const ClassicCase& c = GetParam();
    SlotDocument& d = Load(c.slot);
    // The expected file starts as the original and takes each edit at its own offset, so comparing
    // whole files also catches a write that strays into a neighbouring byte.
    Bytes expected = original[static_cast<std::size_t>(c.slot)];
    for (const auto& [region, flags] : c.punishments) {
        ASSERT_TRUE(d.SetPunishment(region, flags));
        expected[1059 + 80 * static_cast<std::size_t>(region)] = static_cast<unsigned char>(flags);
    }
    if (c.crime) {
        ASSERT_TRUE(d.SetCrime(*c.crime));
        expected[0x3A3] = static_cast<unsigned char>(*c.crime);
    }
    for (const auto& [region, value] : c.reputations) {
        ASSERT_TRUE(d.SetValue(Area::Regions, region, value));
        gm::PutInt16(expected, gm::RegionOffset(region), value);
    }
    ASSERT_TRUE(d.IsPending());
    // Taken before the save, so that the later comparison, which leaves out the slot's own file,
    // shows up any other file in the game folder that was changed, added or left behind.
    const TreeSnapshot before(game);

    const SaveReport report = Save();
    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    const Bytes after = ReadBytes(File());
    EXPECT_EQ(after, expected);
    EXPECT_EQ(TreeSnapshot(game).ChangesSince(before, { File() }), std::vector<std::string> {});
    // The backup must hold the bytes from before the save, not those just written.
    ASSERT_FALSE(report.Backup.empty());
    EXPECT_EQ(ReadBytes(report.Backup), original[static_cast<std::size_t>(c.slot)]);
    EXPECT_FALSE(d.IsPending());

    // A second document reads the file afresh, so this checks what is on disk and not what the
    // first document remembers.
    SlotDocument again;
    LoadClassicSlot(again, File(), StandardNameTables(), game.string(), c.slot);
    for (const auto& [region, flags] : c.punishments)
        EXPECT_EQ(again.Punishment(region), flags);
    if (c.crime) {
        EXPECT_EQ(again.Crime(), *c.crime);
    }
}

// A crime of {} means no edit and 0 means clear it. The last case mixes three punishments, the
// crime and two reputations in one save, so one-byte and two-byte writes have to work side by
// side.
INSTANTIATE_TEST_SUITE_P(Table, ClassicRecordSave,
    testing::Values(ClassicCase { "liftABanishment", 0, { { GR::kBanished, 0 } }, {}, {} },
        ClassicCase { "sentenceToDeathWhereNothingWas", 1, { { 5, 2 } }, {}, {} },
        ClassicCase { "firstAndLastRegion", 3, { { 0, 1 }, { 61, 3 } }, {}, {} },
        ClassicCase { "clearTheCrime", 0, {}, 0, {} }, ClassicCase { "chargeACrime", 1, {}, 13, {} },
        ClassicCase { "aPardon", 0, { { GR::kBanished, 0 }, { GR::kSentenced, 0 }, { GR::kBoth, 0 } }, 0,
            { { GR::kMinusOne, 0 }, { GR::kMin, 0 } } }),
    [](const testing::TestParamInfo<ClassicCase>& info) { return std::string(info.param.what); });

TEST_F(ClassicRecord, aSaveTheGameMadeSinceIsNotWrittenWithoutLeave_andWithLeaveKeepsTheGamesRecord)
{
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.SetPunishment(GR::kBanished, 0));
    // The game saves: it banished the player from another region and forgot the crime.
    Bytes game0 = original[0];
    game0[gm::PunishmentOffset(7)] = 1;
    game0[gm::kCrimeOffset] = 0;
    WriteBytes(File(), game0);

    // The refusal must cost nothing: the game's new file stays as it is and the edit stays
    // pending, which is what lets the second Save succeed.
    const SaveReport refused = Save();
    EXPECT_EQ(refused.Status, SaveStatus::ChangedOnDisk);
    EXPECT_EQ(ReadBytes(File()), game0);
    EXPECT_TRUE(d.IsPending());

    const SaveReport saved = Save(true);
    ASSERT_EQ(saved.Status, SaveStatus::Saved) << test::Describe(saved);
    // With leave, the edit goes into the game's newer file and not over it with the old one.
    // Region 7's new banishment and the cleared crime survive, and only the edited region's byte
    // differs from game0.
    Bytes expected = game0;
    expected[gm::PunishmentOffset(GR::kBanished)] = 0;
    EXPECT_EQ(ReadBytes(File()), expected);
    // The document takes up the game's values for the fields that had no edit, so it agrees with
    // the file after the save.
    EXPECT_EQ(d.Punishment(7), 1);
    EXPECT_EQ(d.Crime(), 0);
    EXPECT_FALSE(d.IsPending());
}

// A write that fails after some bytes were written puts those back, one byte for a punishment
// or the crime, and the edits stay to be saved again.
TEST_F(ClassicRecord, aWriteThatFailsHalfWayPutsTheBytesBack)
{
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.SetValue(Area::Regions, 3, 55));
    ASSERT_TRUE(d.SetPunishment(GR::kBanished, 0));
    ASSERT_TRUE(d.SetCrime(0));
    test::FailingFileOps failing;
    // The count starts at 0, so the writes of two of the three edits succeed and have to be undone
    // when the last one fails.
    failing.FailAt(test::FailingFileOps::Op::Write, 2); // the third value's write
    SaveOptions options;
    options.BackupFolder = backups;
    options.Ops = &failing;
    const SaveReport report = SaveSlot(*doc, options);
    EXPECT_EQ(report.Status, SaveStatus::Failed);
    ASSERT_EQ(report.Files.size(), 1u);
    EXPECT_EQ(report.Files[0].State, FileState::Restored);
    EXPECT_EQ(ReadBytes(File()), original[0]);
    EXPECT_TRUE(d.IsPending());
    // This Save builds its own options without the failing file operations, so the edits that
    // stayed pending now reach the file.
    EXPECT_EQ(Save().Status, SaveStatus::Saved);
    Bytes expected = original[0];
    gm::PutInt16(expected, gm::RegionOffset(3), 55);
    expected[gm::PunishmentOffset(GR::kBanished)] = 0;
    expected[gm::kCrimeOffset] = 0;
    EXPECT_EQ(ReadBytes(File()), expected);
}

TEST_F(ClassicRecord, aPardonFindsTheNegativeAndThePunishedRegions)
{
    SlotDocument& d = Load(0);
    const std::vector<int> rows = d.RowsToPardon();
    for (int k = 0; k < kRegionCount; ++k) {
        const bool expected = d.Value(Area::Regions, k) < 0 || d.Punishment(k) != 0;
        // A region that is both negative and punished must be listed once, not twice.
        EXPECT_EQ(std::count(rows.begin(), rows.end(), k), expected ? 1 : 0) << "region " << k;
    }
    // Choosing rows narrows the search but does not force a row in: kOne is neither negative nor
    // punished and drops out. The result does not follow the order of the choice either, as
    // kMinusOne was named last and comes first.
    const int chosen[] = { GR::kOne, GR::kBanished, GR::kMinusOne };
    EXPECT_EQ(d.RowsToPardon(chosen), (std::vector<int> { GR::kMinusOne, GR::kBanished }));
}

TEST_F(ClassicRecord, revertingAndCarryingEditsTakeThePunishmentsAndTheCrimeAlong)
{
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.SetPunishment(GR::kBanished, 0));
    ASSERT_TRUE(d.SetCrime(0));
    // Differs looks at the whole row, punishment included, while ValueDiffers looks at the
    // reputation alone, which was not edited here.
    EXPECT_TRUE(d.Differs(Area::Regions, GR::kBanished));
    EXPECT_FALSE(d.ValueDiffers(Area::Regions, GR::kBanished));
    EXPECT_EQ(d.PendingCount(), 2);
    // The crime belongs to no region, so its edit carries row -1 and is told apart by its
    // EditField. It comes after the punishments.
    EXPECT_EQ(d.PendingEdits(),
        (std::vector<PendingEdit> {
            { Area::Regions, GR::kBanished, 0, EditField::Punishment }, { Area::Regions, -1, 0, EditField::Crime } }));

    // The file has not changed since d was loaded, so each pending edit still has its place in a
    // fresh document and is carried over.
    SlotDocument fresh;
    LoadClassicSlot(fresh, File(), StandardNameTables(), game.string(), 0);
    EXPECT_EQ(SlotDocument::CarriedEdits(d, fresh), d.PendingEdits());

    const int rows[] = { GR::kBanished };
    // Reverting rows takes back their punishments but not the crime, which has no row; the count
    // goes from 2 to 1. Only the full Revert restores the crime to 7.
    d.RevertRows(Area::Regions, rows);
    EXPECT_EQ(d.Punishment(GR::kBanished), 1);
    EXPECT_EQ(d.PendingCount(), 1);
    d.Revert();
    EXPECT_EQ(d.Crime(), 7);
    EXPECT_FALSE(d.IsPending());
    // 256 and -1 lie just outside what one byte can hold, so they are refused and not cut down to
    // fit.
    EXPECT_FALSE(d.SetPunishment(0, 256));
    EXPECT_FALSE(d.SetCrime(-1));
}

// ---- the modern engine's SaveData.txt ------------------------------------------------------

class UnityRecord : public testing::Test {
protected:
    UnityRecord() { us::MakeUnitySaves(saves); }
    SlotDocument& Load(int number)
    {
        // As in the classic fixture, a new load destroys the document that earlier references
        // point to.
        doc = std::make_unique<SlotDocument>();
        LoadSlotDocument(*doc, saves.string(), number, StandardNameTables());
        return *doc;
    }
    SaveReport Save(bool overwrite = false)
    {
        SaveOptions options;
        options.BackupFolder = backups;
        options.OverwriteOutsideChanges = overwrite;
        return SaveSlot(*doc, options);
    }
    fs::path File(int number, const char* name) const { return us::SaveFolder(saves, number) / name; }

    TempDir dir;
    fs::path saves = dir / "Saves";
    fs::path backups = dir / "backups";
    std::unique_ptr<SlotDocument> doc;
};

TEST_F(UnityRecord, aLoadReadsThePunishmentFlagsAndTheCrimeByName)
{
    for (const int number : us::kSaveNumbers) {
        const us::SavePlan plan = us::PlanOf(number);
        SlotDocument& d = Load(number);
        ASSERT_TRUE(d.Complete()) << number;
        for (int k = 0; k < kRegionCount; ++k) {
            ASSERT_TRUE(d.HasPunishment(k));
            EXPECT_EQ(d.Punishment(k), plan.punishment[static_cast<std::size_t>(k)]) << number << " region " << k;
        }
        ASSERT_TRUE(d.HasCrime());
        // Here the crime is stored as a name, so a number can be set only if there is a name to
        // write for it: 15 has one.
        EXPECT_TRUE(d.CrimeField().Named);
        EXPECT_EQ(d.Crime(), us::PlannedCrime(number));
        EXPECT_TRUE(d.CrimeAllowed(15));
        EXPECT_FALSE(d.CrimeAllowed(16)); // no name to write it by
    }
}

struct UnityCase {
    const char* what;
    int number;
    std::vector<std::pair<int, int>> punishments;
    std::optional<int> crime;
    std::vector<std::pair<int, int>> reputations;
    friend void PrintTo(const UnityCase& c, std::ostream* os) { *os << c.what; }
};

class UnityRecordSave : public UnityRecord, public testing::WithParamInterface<UnityCase> {};

TEST_P(UnityRecordSave, changesTheDigitsOrTheNameAndNothingElse)
{
    const UnityCase& c = GetParam();
    // The plan takes the same edits as the document and is then rendered to text. Values written
    // as digits or names can change length, so the expected file cannot be made by patching bytes
    // at fixed offsets.
    us::SavePlan plan = us::PlanOf(c.number);
    SlotDocument& d = Load(c.number);
    ASSERT_TRUE(d.Complete());
    const TreeSnapshot before(saves);
    for (const auto& [region, flags] : c.punishments) {
        ASSERT_TRUE(d.SetPunishment(region, flags));
        plan.punishment[static_cast<std::size_t>(region)] = flags;
    }
    if (c.crime) {
        ASSERT_TRUE(d.SetCrime(*c.crime));
        plan.crime = *c.crime;
    }
    for (const auto& [region, value] : c.reputations) {
        ASSERT_TRUE(d.SetValue(Area::Regions, region, static_cast<std::int16_t>(value)));
        plan.legalRep[static_cast<std::size_t>(region)] = value;
    }
    const SaveReport report = Save();
    ASSERT_EQ(report.Status, SaveStatus::Saved) << test::Describe(report);
    EXPECT_EQ(ReadBytes(File(c.number, "SaveData.txt")), us::SaveDataText(plan).bytes);
    EXPECT_EQ(
        TreeSnapshot(saves).ChangesSince(before, { File(c.number, "SaveData.txt") }), std::vector<std::string> {});
    EXPECT_FALSE(d.IsPending());

    // The document knows where everything went: a second save of other changes lands right.
    SlotDocument again;
    LoadSlotDocument(again, saves.string(), c.number, StandardNameTables());
    for (int k = 0; k < kRegionCount; ++k) {
        EXPECT_EQ(again.Region(k).Punishment, d.Region(k).Punishment) << k;
        EXPECT_EQ(again.Region(k).Site, d.Region(k).Site) << k;
    }
    EXPECT_EQ(again.CrimeField(), d.CrimeField());
}

// The last case edits a punishment, the crime and two reputations at once, so one replacement can
// shift the place of the next within the same save.
INSTANTIATE_TEST_SUITE_P(Table, UnityRecordSave,
    testing::Values(UnityCase { "liftABanishment", 0, { { UR::kBanished, 0 } }, {}, {} },
        UnityCase { "sentenceWithCrLf", 1, { { 40, 2 } }, {}, {} }, UnityCase { "clearTheCrimeByName", 0, {}, 0, {} },
        UnityCase { "chargeALongerNamedCrimeCompact", 4, {}, 1, {} },
        UnityCase {
            "aPardonWithItsReputations", 12, { { UR::kBanished, 0 } }, 0, { { UR::kMin, 0 }, { UR::kOutside, 0 } } }),
    [](const testing::TestParamInfo<UnityCase>& info) { return std::string(info.param.what); });

TEST_F(UnityRecord, withLeaveTheEditsFindTheirPlacesInTheGamesNewText)
{
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.SetPunishment(UR::kSentenced, 0));
    ASSERT_TRUE(d.SetCrime(0));
    us::SavePlan game = us::PlanOf(0);
    game.legalRep[0] = -88; // moves everything after it
    game.punishment[50] = 1;
    us::WriteSave(saves, game);

    // The edits' places date from the old text. Writing there would hit the wrong characters, so
    // the save first stops and, once given leave, looks the fields up again in the new text.
    ASSERT_EQ(Save().Status, SaveStatus::ChangedOnDisk);
    const SaveReport saved = Save(true);
    ASSERT_EQ(saved.Status, SaveStatus::Saved) << test::Describe(saved);
    // The expected text is the game's newer save with the two edits added, so its changes to
    // regions 0 and 50 must come through untouched.
    game.punishment[UR::kSentenced] = 0;
    game.crime = 0;
    EXPECT_EQ(ReadBytes(File(0, "SaveData.txt")), us::SaveDataText(game).bytes);
    EXPECT_EQ(d.Punishment(50), 1);
    EXPECT_EQ(d.Value(Area::Regions, 0), -88);
    EXPECT_FALSE(d.IsPending());
}

// Replaces the first match only. Text that is not found counts as a failure, and the input comes
// back unchanged; EXPECT is used because the ASSERT macros do not work in a function that returns
// a value.
std::vector<unsigned char> Replaced(std::vector<unsigned char> text, std::string_view from, std::string_view to)
{
    std::string s(text.begin(), text.end());
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        s.replace(at, from.size(), to);
    return { s.begin(), s.end() };
}

// The game saved a text without the crime (a version of its own): the edit of a region still
// goes in with leave, and the crime, gone from the file, can no longer be written anywhere.
TEST_F(UnityRecord, withLeaveAFieldTheGameNoLongerWritesIsDroppedNotWrittenElsewhere)
{
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.SetValue(Area::Regions, 7, 9));
    const fs::path saveData = File(0, "SaveData.txt");
    // The key goes together with its value and comma, so the rest of the text still parses.
    WriteBytes(saveData, Replaced(ReadBytes(saveData), "\"crimeCommitted\": \"Criminal_Conspiracy\",", ""));
    ASSERT_EQ(Save().Status, SaveStatus::ChangedOnDisk);
    ASSERT_EQ(Save(true).Status, SaveStatus::Saved);
    EXPECT_FALSE(d.HasCrime());
    EXPECT_FALSE(d.SetCrime(0));
    SlotDocument again;
    LoadSlotDocument(again, saves.string(), 0, StandardNameTables());
    EXPECT_EQ(again.Value(Area::Regions, 7), 9);
    EXPECT_FALSE(again.HasCrime());
    const auto after = ReadBytes(saveData);
    // The save must not put the missing key back either.
    EXPECT_EQ(std::string(after.begin(), after.end()).find("crimeCommitted"), std::string::npos);
}

TEST_F(UnityRecord, aCrimeWrittenAsANumberIsWrittenAsANumber_andAnUnknownNameIsLeftAlone)
{
    const fs::path saveData = File(0, "SaveData.txt");
    // The quotes are replaced too, which leaves a bare number where the name was.
    WriteBytes(saveData, Replaced(ReadBytes(saveData), "\"Criminal_Conspiracy\"", "7"));
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.HasCrime());
    // The document remembers which form it read. A save then keeps that form, so 7 becomes the
    // digit 0 and not a name.
    EXPECT_FALSE(d.CrimeField().Named);
    EXPECT_EQ(d.Crime(), 7);
    const auto before = ReadBytes(saveData);
    ASSERT_TRUE(d.SetCrime(0));
    ASSERT_EQ(Save().Status, SaveStatus::Saved);
    const auto after = ReadBytes(saveData);
    EXPECT_EQ(after, Replaced(before, "\"crimeCommitted\": 7", "\"crimeCommitted\": 0"));

    // The file now holds the 0 just saved, so that is the text to replace. An unknown name makes
    // the crime unreadable but not the document, which stays complete; refusing the edit keeps the
    // name as it stands.
    WriteBytes(saveData, Replaced(ReadBytes(saveData), "\"crimeCommitted\": 0", "\"crimeCommitted\": \"Jaywalking\""));
    // d refers to the document that this load destroys, so it must not be used below.
    SlotDocument& other = Load(0);
    ASSERT_TRUE(other.Complete());
    EXPECT_FALSE(other.HasCrime());
    EXPECT_FALSE(other.SetCrime(0));
}

TEST_F(UnityRecord, aPunishmentTheGameCouldNotHoldIsLeftAlone)
{
    const fs::path saveData = File(0, "SaveData.txt");
    // Region 20's flags in the engine's spacing: the only 1 among them in save 0 before 21's 2.
    WriteBytes(
        saveData, Replaced(ReadBytes(saveData), "\"SeverePunishmentFlags\": 1", "\"SeverePunishmentFlags\": 300"));
    SlotDocument& d = Load(0);
    ASSERT_TRUE(d.Complete());
    // 300 is more than a byte holds, so this one field counts as missing: it shows blank and takes
    // no edit. The document stays complete and the neighbouring region's punishment can still be
    // read.
    EXPECT_FALSE(d.HasPunishment(UR::kBanished));
    EXPECT_EQ(d.RegionText(UR::kBanished, 3), "");
    EXPECT_FALSE(d.SetPunishment(UR::kBanished, 0));
    EXPECT_TRUE(d.HasPunishment(UR::kSentenced));
}

} // namespace
} // namespace kelvar
