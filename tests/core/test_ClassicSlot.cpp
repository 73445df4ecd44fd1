// What loading a slot of the DOS game reads into the document, on synthetic SAVEVARS.DAT files:
// rows in file order with the places their values came from, the names the tables give the
// codes, vampire clans, allies, enemies and faces by record, where and why a damaged file stops
// the load, and that the file is read once.
#include "GameFolderMaker.h"
#include "core/ClassicSlot.h"
#include "core/LegalRecord.h"
#include "core/NameTables.h"
#include "core/Standing.h"
#include "support/Faults.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <utility>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
using L = gm::Landmarks;
using R = gm::RegionLandmarks;
using test::TempDir;
using test::WriteBytes;

// Writes a planned SAVEVARS.DAT before each test. A test may change the file first and then calls
// Load, after which the document is compared with the plan that the bytes were made from.
class ClassicLoad : public testing::Test {
protected:
    ClassicLoad() { WriteBytes(file, original); }

    // The document refers to the given tables instead of copying them, so they must live as long
    // as doc is read. Each progress call is recorded in order.
    void Load(const NameTables& names = StandardNameTables())
    {
        LoadClassicSlot(doc, file, names, dir.path().string(), 0,
            [this](Area area, int done) { progress.emplace_back(area, done); });
    }

    // Replaces the file with one made from another plan. It has to come before Load to affect the
    // document, and it leaves original as it was.
    void Write(const gm::SavevarsPlan& changed) { WriteBytes(file, gm::EncodeSavevars(changed, 0)); }

    // The plan holds names in Windows-1252 and the document gives UTF-8, so the name is converted
    // before it is compared. A record number outside the plan throws.
    std::string NameOf(int record) const
    {
        return gm::Cp1252ToUtf8(plan.factions.at(static_cast<std::size_t>(record)).name);
    }

    // Members are initialised in the order they are declared, and later ones use earlier ones:
    // file needs dir, and original needs plan. Moving them would read a member before it exists.
    TempDir dir;
    fs::path file = dir / "SAVEVARS.DAT";
    gm::SavevarsPlan plan = gm::PlanSavevars(0);
    std::vector<unsigned char> original = gm::EncodeSavevars(plan, 0);
    SlotDocument doc;
    std::vector<std::pair<Area, int>> progress;
};

TEST_F(ClassicLoad, regions_inFileOrder_withTheirPlacesValuesAndWords)
{
    Load();
    ASSERT_TRUE(doc.Complete());
    EXPECT_EQ(doc.Format(), SlotFormat::Classic);
    ASSERT_EQ(doc.RegionCount(), 62);
    for (int k = 0; k < 62; ++k) {
        const RegionEntry& r = doc.Region(k);
        const std::int16_t value = plan.regions[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.Index, k);
        // The expected offset comes from the maker of the file and not from the loader, so a
        // mistake in the loader's own offsets cannot hide.
        EXPECT_EQ(r.Site, (ValueSite { 0, gm::RegionOffset(k), 2 })) << k;
        EXPECT_EQ(r.Loaded, value) << k;
        EXPECT_EQ(r.Current, value) << k;
        // The four cells are the region's name, its number, the word for its legal standing and
        // the punishment.
        EXPECT_EQ(doc.RegionTexts(k),
            (std::array<std::string, 4> { StandardNameTables().RegionNames[static_cast<std::size_t>(k)],
                std::to_string(value), LegalStatus(value), PunishmentText(gm::PlannedPunishment(0, k)) }))
            << k;
    }
    EXPECT_EQ(doc.RegionText(0, 0), "Alik'r Desert");
    EXPECT_EQ(doc.RegionText(61, 0), "Cybiades");
    // The lowest 16-bit value must keep its sign and still find a word for its standing. Its
    // punishment cell is empty.
    EXPECT_EQ(
        doc.RegionTexts(R::kMin), (std::array<std::string, 4> { doc.RegionText(R::kMin, 0), "-32768", "hated", "" }));
    EXPECT_EQ(doc.RegionText(R::kMax, 1), "32767");
    EXPECT_EQ(doc.RegionText(R::kZero, 2), "common citizen");
}

TEST_F(ClassicLoad, factions_inFileOrder_withTheirRecordsPlacesAndTexts)
{
    Load();
    ASSERT_EQ(doc.FactionCount(), 366);
    const NameTables& names = StandardNameTables();
    for (int k = 0; k < 366; ++k) {
        // Adds the record number to any failure message from this pass of the loop.
        SCOPED_TRACE(k);
        const gm::FactionFields& p = plan.factions[static_cast<std::size_t>(k)];
        const FactionEntry& f = doc.Faction(k);
        EXPECT_EQ(f.Record, k);
        EXPECT_EQ(f.Site, (ValueSite { 0, gm::FactionReputationOffset(k), 2 }));
        EXPECT_EQ(f.Loaded(), p.reputation);
        EXPECT_EQ(f.Current, p.reputation);
        const auto texts = doc.FactionTexts(k);
        EXPECT_EQ(texts[0], NameOf(k));
        EXPECT_EQ(texts[1], std::to_string(p.reputation));
        EXPECT_EQ(texts[2], std::to_string(p.power));
        EXPECT_EQ(texts[3], names.FactionTypeNames[p.type]);
        EXPECT_EQ(texts[10], std::to_string(p.id));
        // Ruler 0 means no ruler, and both the clan and the number are then left empty. For other
        // rulers only the number is checked here, since the clan depends on other records and has
        // its own tests.
        if (p.ruler == 0) {
            EXPECT_EQ(texts[8], "");
            EXPECT_EQ(texts[9], "");
        } else {
            EXPECT_EQ(texts[9], std::to_string(p.ruler));
        }
        // A cell can be asked for alone or with its whole row, and both ways must give the same
        // text in all eleven columns.
        for (int c = 0; c < 11; ++c)
            EXPECT_EQ(doc.FactionText(k, c), texts[static_cast<std::size_t>(c)]) << c;
    }
}

// A byte Kelvar never reads, beyond the six names the engine's reader indexes by it, is no
// concern of the load: the file the engine cannot read shows and edits as any other.
TEST_F(ClassicLoad, aByteTheEnginesReaderCannotIndex_loadsAsAnyOther)
{
    std::vector<unsigned char> odd = original;
    odd[gm::kEmperorSonOffset] = 200;
    WriteBytes(file, odd);
    Load();
    EXPECT_TRUE(doc.Complete());
    EXPECT_EQ(doc.RegionCount(), gm::kRegionCount);
    EXPECT_EQ(doc.FactionCount(), gm::kFactionCount);
}

TEST_F(ClassicLoad, progress_countsEveryRowOfEachAreaInOrder)
{
    Load();
    // There is one call per row, with the count of rows done so far, starting at 1 and not 0. The
    // count starts again with the factions, so a whole file makes 62 + 366 = 428 calls.
    std::vector<std::pair<Area, int>> expected;
    for (int i = 1; i <= 62; ++i)
        expected.emplace_back(Area::Regions, i);
    for (int i = 1; i <= 366; ++i)
        expected.emplace_back(Area::Factions, i);
    EXPECT_EQ(progress, expected);
}

// One cell of the faction table and the text it must show. The first field also becomes the test's
// name, so it must be unique and made of letters and digits.
struct CellCase {
    const char* what;
    int record;
    int column;
    const char* text;
    // GoogleTest calls this to print the parameter. Without it a failure would show the bytes of
    // the struct.
    friend void PrintTo(const CellCase& c, std::ostream* os) { *os << c.what; }
};

class FactionCell : public ClassicLoad, public testing::WithParamInterface<CellCase> {};

// The name tables give the codes their names; a code past its table, or an entry that is empty,
// gives an empty cell. Numbers keep their sign.
TEST_P(FactionCell, showsTheTextItsCodeGives)
{
    Load();
    const CellCase& c = GetParam();
    EXPECT_EQ(doc.FactionText(c.record, c.column), c.text);
}

// Most tables are tried at their edge: the last code with a name and the first one past it, such
// as social groups 10 and 11, guild groups 24 and 25, regions 61 and 62, races 19 and 20. One
// record, kLastCodes, carries the last code of these four. Types 10 and 11 lie inside their table
// but have an empty name.
INSTANTIATE_TEST_SUITE_P(Codes, FactionCell,
    testing::Values(CellCase { "socialGroup11", L::kSocialGroup11, 4, "" },
        CellCase { "socialGroup255", L::kSocialGroup255, 4, "" }, CellCase { "guildGroup25", L::kGuildGroup25, 5, "" },
        CellCase { "region62", L::kRegion62, 6, "" }, CellCase { "region200", L::kRegion200, 6, "" },
        CellCase { "race20", L::kRace20, 7, "" },
        CellCase { "socialGroup10", L::kLastCodes, 4, "Intelligent Artifacts?!" },
        CellCase { "guildGroup24", L::kLastCodes, 5, "Orsinium" },
        CellCase { "region61", L::kLastCodes, 6, "Cybiades" }, CellCase { "race19", L::kLastCodes, 7, "Fey" },
        CellCase { "type4", L::kFace0, 3, "Individual" }, CellCase { "type10Empty", L::kType10, 3, "" },
        CellCase { "type11Empty", L::kType11, 3, "" }, CellCase { "type15", L::kType15, 3, "People" },
        CellCase { "reputationMin", L::kReputationMin, 1, "-32768" },
        CellCase { "powerMin", L::kReputationMin, 2, "-32768" },
        CellCase { "reputationMax", L::kReputationMax, 1, "32767" },
        CellCase { "negativeId", L::kNegativeId, 10, "-42" }, CellCase { "negativePower", L::kNegativeId, 2, "-300" },
        CellCase { "rulerMax", L::kRulerMax, 9, "255" }, CellCase { "rulerZeroClan", L::kRulerZeroClan, 8, "" },
        CellCase { "rulerZero", L::kRulerZeroClan, 9, "" }, CellCase { "clanRulerNumber", L::kClanRuler, 9, "3" }),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.what); });

// The names come from the tables the load is given, not from a copy of its own.
TEST_F(ClassicLoad, namesComeFromTheTablesItIsGiven)
{
    NameTables names = StandardNameTables();
    names.RegionNames[3] = "Somewhere Else";
    names.FactionTypeNames[4] = "Person";
    names.RaceNames[19] = "";
    Load(names);
    // Comparing addresses shows that the document uses the very object it was given, not an equal
    // copy.
    EXPECT_EQ(&doc.Names(), &names);
    EXPECT_EQ(doc.RegionText(3, 0), "Somewhere Else");
    EXPECT_EQ(doc.FactionText(L::kFace0, 3), "Person");
    EXPECT_EQ(doc.FactionText(L::kLastCodes, 7), "");
}

TEST_F(ClassicLoad, vampireClan_isTheFirstRecordInTheFileWithThatId)
{
    Load();
    // Column 8 holds the clan's name, which the load finds by looking up the record's clan id
    // among the ids of the factions.
    const auto clan = [&](int record) { return doc.FactionText(record, 8); };
    EXPECT_EQ(clan(L::kClanRuler), NameOf(L::kClanFirst)); // records 40 and 200 share the id
    EXPECT_EQ(clan(L::kClanSelf), NameOf(L::kClanSelf));
    EXPECT_EQ(clan(L::kClanForward), NameOf(L::kClanForwardTarget)); // a record later in the file
    EXPECT_EQ(clan(L::kRulerMax), NameOf(L::kClanSelf));
    EXPECT_EQ(clan(L::kRulerZeroClan), ""); // no ruler: no clan, whatever the field holds
    EXPECT_EQ(clan(L::kClanNoMatch), "");   // an id nobody carries names nobody
}

// A clan is looked for among all the file's records, also those after a record that ends the
// list.
TEST_F(ClassicLoad, vampireClan_isFoundPastTheRecordThatEndsTheList)
{
    // Type 16 names nothing, so the list ends at this record, 50 places before the clan's own. The
    // clan's name then has to come from a record that is no row of the document.
    plan.factions[L::kClanForwardTarget - 50].type = 16;
    Write(plan);
    Load();
    ASSERT_EQ(doc.Stop(), LoadStop::BadFactionType);
    // The row asked for next must itself lie before the end of the list. ASSERT stops the test if
    // the landmarks ever move so that it does not.
    ASSERT_GT(doc.FactionCount(), L::kClanForward);
    EXPECT_EQ(doc.FactionText(L::kClanForward, 8), NameOf(L::kClanForwardTarget));
}

TEST_F(ClassicLoad, alliesEnemiesAndFace_areThoseOfEachRecord)
{
    Load();
    const auto idOf = [&](int record) { return plan.factions.at(static_cast<std::size_t>(record)).id; };
    using Ids = std::vector<std::int16_t>;
    // An ally named twice is listed twice, in the order of the file. Repeats are not merged.
    EXPECT_EQ(doc.AllyIds(L::kAllyTwice),
        (Ids { idOf(L::kClanForwardTarget), idOf(L::kClanForwardTarget), idOf(L::kLongName) }));
    EXPECT_EQ(doc.EnemyIds(L::kAllyTwice), (Ids { idOf(L::kAccentName), idOf(L::kAccentName) }));
    // Words 0, 2 and 4 at 0 or below name nobody, and words 1, 3 and 5 are never read.
    EXPECT_EQ(doc.AllyIds(L::kNoAllies), Ids {});
    EXPECT_EQ(doc.EnemyIds(L::kNoAllies), Ids {});
    // An id that no record carries stays in the list, unlike a clan id without a match, which
    // gives an empty cell.
    EXPECT_EQ(doc.AllyIds(L::kUnknownAlly), (Ids { L::kUnknownId, idOf(L::kTrailingBlanks) }));

    // Two records of one name keep their own fields.
    ASSERT_EQ(doc.FactionText(L::kDuplicateFirst, 0), doc.FactionText(L::kDuplicateSecond, 0));
    // Rows start at record 0 and leave no gaps, so the row of a record has the record's own
    // number. Looking it up by name would find the first of the two twins.
    EXPECT_EQ(doc.FactionRowOfRecord(L::kDuplicateSecond), L::kDuplicateSecond);
    EXPECT_EQ(doc.Faction(L::kDuplicateFirst).Loaded(), 55);
    EXPECT_EQ(doc.Faction(L::kDuplicateSecond).Loaded(), -55);
    EXPECT_EQ(doc.AllyIds(L::kDuplicateSecond), (Ids { idOf(L::kAccentName), idOf(L::kCp1252Name) }));
    EXPECT_EQ(doc.PortraitFace(L::kDuplicateFirst), 12);
    EXPECT_EQ(doc.PortraitFace(L::kDuplicateSecond), 250);
    // Face 0 is a real face and must not be confused with having none, which is nullopt as for
    // kClanFirst below.
    EXPECT_EQ(doc.PortraitFace(L::kFace0), 0);
    EXPECT_EQ(doc.PortraitFace(L::kFace255), 255);
    EXPECT_EQ(doc.PortraitFace(L::kClanFirst), std::nullopt); // not an individual
    // Here all the rows with the id are given, in file order, while the clan lookup stops at the
    // first.
    EXPECT_EQ(doc.FactionRowsWithId(L::kSharedId), (std::vector<int> { L::kClanFirst, L::kClanSecond }));
}

TEST_F(ClassicLoad, namesAreDecodedFromWindows1252)
{
    Load();
    EXPECT_EQ(doc.FactionText(L::kLongName, 0), "Sisterhood of Quiet Waters");
    // The accented letter is the single byte E9 in Windows-1252 and the two bytes C3 A9 in UTF-8.
    EXPECT_EQ(doc.FactionText(L::kAccentName, 0), "Cercle de L\xC3\xA9mure");
    // This letter is 8A in Windows-1252, a place where Latin-1 has a control character, so
    // decoding as Latin-1 would fail here. The literal is split because the a that follows would
    // be read as part of the hex escape.
    EXPECT_EQ(doc.FactionText(L::kCp1252Name, 0),
        "Brotherhood of \xC5\xA0"
        "arvok");
    // Blanks at the end belong to the name. Trimming them would make this record look the same as
    // its twin below.
    EXPECT_EQ(doc.FactionText(L::kTrailingBlanks, 0), "Ashen Hand  ");
    EXPECT_EQ(doc.FactionText(L::kTrailingBlanksTwin, 0), "Ashen Hand");
}

struct TypeCase {
    int record;
    std::uint8_t type;
};

class FactionTypeStop : public ClassicLoad, public testing::WithParamInterface<TypeCase> {};

// A type that names no faction type ends the list before its record; the rows before it are
// whole and the regions are all there.
TEST_P(FactionTypeStop, endsTheListBeforeItsRecord)
{
    const TypeCase c = GetParam();
    // The change is made in the plan before it is written, so the file differs from a sound one in
    // this record's type alone.
    plan.factions[static_cast<std::size_t>(c.record)].type = c.type;
    Write(plan);
    Load();
    EXPECT_EQ(doc.Stop(), LoadStop::BadFactionType);
    EXPECT_FALSE(doc.Complete());
    EXPECT_EQ(doc.RegionCount(), 62);
    // The faulty record is not a row, so the count equals its number: a bad type in record 200
    // leaves rows 0 to 199.
    ASSERT_EQ(doc.FactionCount(), c.record);
    for (int k = 0; k < c.record; ++k)
        EXPECT_EQ(doc.FactionText(k, 0), NameOf(k));
    EXPECT_EQ(doc.StopProblem().Kind, ProblemKind::BadFactionType);
    EXPECT_EQ(doc.StopProblem().Count, c.record);
    EXPECT_EQ(doc.StopProblem().Expected, 366);
    EXPECT_EQ(doc.StopProblem().Path, file);
    // The faulty record makes no progress call. For record 200 the last call is (Factions, 200);
    // for record 0 no faction was counted, and the last call is the final region's, (Regions, 62).
    EXPECT_EQ(
        progress.back(), (std::pair { c.record == 0 ? Area::Regions : Area::Factions, c.record == 0 ? 62 : c.record }));
}

// Type 15 still has a name, so 16 is the first that must stop the list. The value 128 would turn
// negative if the byte were read as signed. Records 0 and 365 are the two ends of the list.
INSTANTIATE_TEST_SUITE_P(Types, FactionTypeStop,
    testing::Values(TypeCase { 200, 16 }, TypeCase { 0, 16 }, TypeCase { 365, 255 }, TypeCase { 10, 128 }),
    [](const testing::TestParamInfo<TypeCase>& info) {
        return "record" + std::to_string(info.param.record) + "type" + std::to_string(info.param.type);
    });

// A file size, with the number of whole rows it must give and the reason the load must report.
struct ShortCase {
    std::size_t size;
    int regions;
    int factions;
    LoadStop stop;
};

class ShortFile : public ClassicLoad, public testing::WithParamInterface<ShortCase> {};

// A file that ends early gives the complete rows it holds, each whole, and says where it ended.
TEST_P(ShortFile, givesTheCompleteRowsItHolds)
{
    const ShortCase c = GetParam();
    // A smaller size cuts the file off, and a larger one fills it up with zero bytes, which the
    // load must ignore.
    original.resize(c.size);
    WriteBytes(file, original);
    Load();
    EXPECT_EQ(doc.Stop(), c.stop);
    EXPECT_EQ(doc.RegionCount(), c.regions);
    EXPECT_EQ(doc.FactionCount(), c.factions);
    for (int k = 0; k < doc.RegionCount(); ++k)
        EXPECT_EQ(doc.Region(k).Loaded, plan.regions[static_cast<std::size_t>(k)]);
    for (int k = 0; k < doc.FactionCount(); ++k)
        EXPECT_EQ(doc.FactionText(k, 0), NameOf(k));
    // The file counts as read even at size 0, and its snapshot holds just the bytes that were
    // there, including any beyond the last record.
    ASSERT_EQ(doc.Files().size(), 1u);
    EXPECT_BYTES_EQ(doc.Files()[0].Snapshot, original);
    const Problem& why = doc.StopProblem();
    switch (c.stop) {
    case LoadStop::ShortRegions:
        EXPECT_EQ(why.Kind, ProblemKind::ShortRegions);
        EXPECT_EQ(why.Count, c.regions);
        EXPECT_EQ(why.Expected, 62);
        break;
    case LoadStop::ShortFactions:
        EXPECT_EQ(why.Kind, ProblemKind::ShortFactions);
        EXPECT_EQ(why.Count, c.factions);
        EXPECT_EQ(why.Expected, 366);
        break;
    default:
        // A complete load reports no problem, so the Problem must convert to false.
        EXPECT_FALSE(why);
    }
}

// The sizes stand on either side of a row's end. Region 0 ends at 1062 and later ones follow 80
// bytes apart, so region 61 ends at 1062 + 61 * 80 = 5942. Factions start at 6096 and take 92
// bytes each: the first ends at 6188 and the last at 6096 + 366 * 92 = 39768. One byte less at any
// of these ends costs the whole row.
INSTANTIATE_TEST_SUITE_P(Sizes, ShortFile,
    testing::Values(ShortCase { 0, 0, 0, LoadStop::ShortRegions }, ShortCase { 1061, 0, 0, LoadStop::ShortRegions },
        ShortCase { 1062, 1, 0, LoadStop::ShortRegions }, ShortCase { 5941, 61, 0, LoadStop::ShortRegions },
        ShortCase { 5942, 62, 0, LoadStop::ShortFactions }, ShortCase { 6096 + 92 - 1, 62, 0, LoadStop::ShortFactions },
        ShortCase { 6096 + 92, 62, 1, LoadStop::ShortFactions }, ShortCase { 39767, 62, 365, LoadStop::ShortFactions },
        ShortCase { 39768, 62, 366, LoadStop::Complete }, ShortCase { 50000, 62, 366, LoadStop::Complete }),
    [](const testing::TestParamInfo<ShortCase>& info) { return "size" + std::to_string(info.param.size); });

TEST_F(ClassicLoad, noFile_andAFolderInItsPlace_sayWhy)
{
    fs::remove(file);
    Load();
    EXPECT_EQ(doc.Stop(), LoadStop::NoFile);
    EXPECT_EQ(doc.StopProblem().Kind, ProblemKind::NoFile);
    EXPECT_EQ(doc.StopProblem().Path, file);
    EXPECT_EQ(doc.RegionCount(), 0);
    // A file that could not be read leaves no entry in Files, unlike an empty file, which leaves
    // one with an empty snapshot.
    EXPECT_TRUE(doc.Files().empty());

    fs::create_directory(file);
    // The second load goes into a new document, so nothing checked below can be left over from the
    // first. It also passes no progress function, which is optional.
    SlotDocument again;
    LoadClassicSlot(again, file, StandardNameTables(), dir.path().string(), 0);
    EXPECT_EQ(again.Stop(), LoadStop::Unreadable);
    EXPECT_EQ(again.StopProblem().Kind, ProblemKind::Unreadable);
    EXPECT_EQ(again.StopProblem().Path, file);
    EXPECT_TRUE(again.Files().empty());
}

// What stands at a file's path, and what the whole read and the identity check say of it.
struct PathCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    ProblemKind readWhy; // ReadSource
    // Holds the errno that must be reported, or 0 when the refusal comes from what was found there
    // and not from a failed system call.
    int readError;
    ProblemKind identityWhy; // CurrentIdentity; None: the identity of what is there
    int identityError;
};

// Prints the case by its name. GoogleTest finds the function because it stands in the same
// namespace as PathCase.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class SourceAtPath : public testing::TestWithParam<PathCase> {
protected:
    TempDir dir;
    // The file gets a folder of its own below dir, so that a case can replace that folder without
    // touching the temporary one. The lambda uses dir, which must therefore be declared first.
    fs::path file = [this] {
        fs::create_directory(dir / "SAVE0");
        return dir / "SAVE0" / "SAVEVARS.DAT";
    }();
};

TEST_P(SourceAtPath, saysWhyItIsNotRead)
{
    const PathCase& c = GetParam();
    c.make(file);
    const auto source = ReadSource(file);
    EXPECT_FALSE(source);
    // A missing file is Unreadable with ENOENT to ReadSource, while CurrentIdentity calls it
    // NoFile. LoadClassicSlot reports NoFile for it too, as the test above shows.
    EXPECT_EQ(source.Why().Kind, c.readWhy);
    EXPECT_EQ(source.Why().SystemError, c.readError);
    EXPECT_EQ(source.Why().Path, file);

    const auto identity = CurrentIdentity(file);
    EXPECT_EQ(identity.Why().Kind, c.identityWhy);
    EXPECT_EQ(identity.Why().SystemError, c.identityError);
    // Where something stands at the path, the identity succeeds even if the content cannot be
    // read, so the path of a problem is checked only when there is one.
    if (!identity) {
        EXPECT_EQ(identity.Why().Path, file);
    }
}

// Links are followed: one to a missing target counts as missing, and one to itself ends in ELOOP.
// A folder and a FIFO have an identity but no content to load; an ordinary open of a FIFO for
// reading would wait for a writer and hang the test. The largest case is one byte past 64 MiB,
// 67108865 bytes, written as a sparse file so that it takes little disk space.
INSTANTIATE_TEST_SUITE_P(Places, SourceAtPath,
    testing::Values(
        PathCase { "missing", [](const fs::path&) {}, ProblemKind::Unreadable, ENOENT, ProblemKind::NoFile, ENOENT },
        PathCase { "danglingLink", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
            ProblemKind::Unreadable, ENOENT, ProblemKind::NoFile, ENOENT },
        PathCase { "linkToItself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
            ProblemKind::Unreadable, ELOOP, ProblemKind::Unreadable, ELOOP },
        PathCase { "underAFile",
            [](const fs::path& p) {
                // The folder is still empty, so remove can delete it. A plain file then takes its
                // name, and the path leads through something that is no folder, which gives
                // ENOTDIR and not ENOENT.
                fs::remove(p.parent_path());
                WriteBytes(p.parent_path(), { 1, 2, 3 });
            },
            ProblemKind::Unreadable, ENOTDIR, ProblemKind::Unreadable, ENOTDIR },
        PathCase { "folder", [](const fs::path& p) { fs::create_directory(p); }, ProblemKind::Unreadable, 0,
            ProblemKind::None, 0 },
        PathCase { "fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, ProblemKind::Unreadable,
            0, ProblemKind::None, 0 },
        PathCase { "largerThanAnySave", [](const fs::path& p) { test::WriteSparseFile(p, "", (64u << 20) + 1); },
            ProblemKind::TooLarge, 0, ProblemKind::None, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SourceWithoutPermission, isUnreadable_accessRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser; the folder and FIFO cases stand in";
    TempDir dir;
    WriteBytes(dir / "SAVEVARS.DAT", { 1, 2, 3 });
    // This takes the read right from the owner too, so the open fails with EACCES for the user who
    // made the file.
    fs::permissions(dir / "SAVEVARS.DAT", fs::perms::none);
    const auto source = ReadSource(dir / "SAVEVARS.DAT");
    EXPECT_EQ(source.Why().Kind, ProblemKind::Unreadable);
    EXPECT_EQ(source.Why().SystemError, EACCES);
    EXPECT_TRUE(CurrentIdentity(dir / "SAVEVARS.DAT")); // the identity needs no permission to read
}

// The load takes the file's bytes once, with its identity, and decodes everything from them:
// what happens to the file afterwards changes nothing in the document.
TEST_F(ClassicLoad, readsTheFileOnce_andKeepsItsBytesAndIdentity)
{
    const auto before = test::BytesReadByProcess();
    Load();
    const auto after = test::BytesReadByProcess();
    // The counts may not be available, and then this check is skipped while the rest of the test
    // still runs.
    if (before && after) {
        EXPECT_GE(*after - *before, original.size());
        // One full read is at least the file's size, and a second would bring it to twice that.
        // The room between leaves space for small reads elsewhere in the process: for 40000 bytes,
        // 40000 to 79999 pass.
        EXPECT_LT(*after - *before, 2 * original.size());
    }
    ASSERT_EQ(doc.Files().size(), 1u);
    const SourceFile& source = doc.Files()[0];
    EXPECT_EQ(source.Path, file);
    EXPECT_BYTES_EQ(source.Snapshot, original);
    EXPECT_EQ(source.Identity, CurrentIdentity(file).Optional());
    EXPECT_EQ(source.Identity.Size, original.size());

    // A copy is changed, so that plan still describes the file as it was loaded and can serve as
    // the expected value below.
    auto changed = plan;
    changed.factions[L::kAllyTwice].allies = { 1, 2, 3 };
    changed.factions[L::kDuplicateSecond].face = 7;
    // The file is rewritten after the load. A document that went back to it for allies or faces
    // would now give the new values.
    Write(changed);
    EXPECT_EQ(doc.AllyIds(L::kAllyTwice).size(), 3u);
    EXPECT_EQ(doc.AllyIds(L::kAllyTwice).front(), plan.factions[L::kClanForwardTarget].id);
    EXPECT_EQ(doc.PortraitFace(L::kDuplicateSecond), 250);
    EXPECT_BYTES_EQ(doc.Files()[0].Snapshot, original);
}

TEST_F(ClassicLoad, theDocumentKnowsItsSlotAndFolder_andNothingIsPending)
{
    SlotDocument loaded;
    // The folder and slot number are carried as given and not worked out from the file's path,
    // which here has nothing to do with either.
    LoadClassicSlot(loaded, file, StandardNameTables(), "C:\\DAGGER", 4);
    EXPECT_TRUE(loaded.Loaded());
    EXPECT_EQ(loaded.Slot(), 4);
    EXPECT_EQ(loaded.GameFolder(), "C:\\DAGGER");
    EXPECT_FALSE(loaded.IsPending());
    EXPECT_FALSE(loaded.BackedUp());
    // A DOS save takes the whole 16-bit range, while a Daggerfall Unity save is held to -100 to
    // 100 by the set command.
    EXPECT_EQ(loaded.MinimumValue(), -32768);
    EXPECT_EQ(loaded.MaximumValue(), 32767);
}

} // namespace
} // namespace kelvar
