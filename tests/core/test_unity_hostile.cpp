// Modern saves that are damaged, huge or made to hurt: each load ends with a sentence that names
// the file and what is wrong with it, never a crash or a hang, and no save writes a byte then.
#include "UnitySaveMaker.h"
#include "core/SlotLoad.h"
#include "core/SlotSave.h"
#include "core/UnitySlot.h"
#include "support/Faults.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

#include <cctype>
#include <stdexcept>
#include <sys/stat.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace us = unitysave;
using test::TempDir;
using test::TreeSnapshot;

std::string AsString(const std::vector<unsigned char>& bytes) { return { bytes.begin(), bytes.end() }; }

// The text with its `count`-th `token` (counted from 1) replaced by `with`.
std::string Replace(std::string text, const std::string& token, const std::string& with, std::size_t count = 1)
{
    // Each search starts one character after the previous hit. A token that is not there throws,
    // so a change in the made text cannot quietly turn a damaged case into a healthy one.
    std::size_t at = 0;
    for (std::size_t k = 0; k < count; ++k) {
        at = text.find(token, k == 0 ? 0 : at + 1);
        if (at == std::string::npos)
            throw std::runtime_error("no " + token + " in the text");
    }
    return text.replace(at, token.size(), with);
}

std::string SaveData() { return AsString(us::SaveDataText(us::PlanOf(0)).bytes); }
std::string FactionData() { return AsString(us::FactionDataText(us::PlanOf(0)).bytes); }

// The text of region 0's record with its LegalRep as `token`.
std::string WithLegalRep(const std::string& token)
{
    const us::Text t = us::SaveDataText(us::PlanOf(0));
    std::string text = AsString(t.bytes);
    // offsets[0] points at the first character of region 0's LegalRep number. The loop below runs
    // over its sign and digits, so the old number is replaced whole, however long it is.
    const std::size_t at = t.offsets[0];
    std::size_t end = at;
    while (end < text.size() && (text[end] == '-' || (text[end] >= '0' && text[end] <= '9')))
        ++end;
    return text.replace(at, end - at, token);
}

std::string WithoutRegion(int k)
{
    const us::Text t = us::SaveDataText(us::PlanOf(0));
    std::string text = AsString(t.bytes);
    // A record runs from the '{' before its LegalRep's "Values" to the "}," after it.
    const std::size_t open = text.rfind("{", text.rfind("\"Values\"", t.offsets[static_cast<std::size_t>(k)]));
    // The first "}" behind the number is taken for the record's end, which holds only while no
    // object is nested between the two.
    const std::size_t close = text.find("}", t.offsets[static_cast<std::size_t>(k)]);
    // The comma after the record is erased with it, so the list stays well formed and is only one
    // record short. The region must therefore not be the last one; the case below uses 30.
    const std::size_t comma = text.find(",", close);
    return text.erase(open, comma - open + 1);
}

// The text replaces the whole named file of an otherwise healthy save, so each case has a single
// cause.
struct Hostile {
    const char* name;
    const char* file; // "SaveData.txt" or "FactionData.txt"
    std::string text;
    Damage damage;
    const char* says; // a part of the reader's own note, "" for a damage that needs none
};

class UnityHostile : public testing::TestWithParam<Hostile> {};

TEST_P(UnityHostile, isRefusedWithAReasonAndNeverWritten)
{
    const Hostile& c = GetParam();
    TempDir dir;
    const fs::path saves = dir / "Saves";
    us::WriteSave(saves, us::PlanOf(0));
    // This has to follow WriteSave, which writes the healthy files, or the damaged text would be
    // overwritten.
    test::WriteText(us::SaveFolder(saves, 0) / c.file, c.text);
    // Taken after the damaged text is in place, so the comparison at the end shows only what
    // loading and saving did.
    const TreeSnapshot before(saves);

    SlotDocument doc;
    LoadSlotDocument(doc, saves.string(), 0, StandardNameTables());
    // A stopped load still counts as loaded: the document keeps what was read before the stop, and
    // Complete tells the two outcomes apart.
    EXPECT_TRUE(doc.Loaded());
    EXPECT_FALSE(doc.Complete());
    const Problem& why = doc.StopProblem();
    EXPECT_EQ(why.Kind, ProblemKind::Damaged);
    EXPECT_EQ(why.Damaged, c.damage) << why.Detail;
    EXPECT_EQ(why.Path, us::SaveFolder(saves, 0) / c.file);
    // An empty says is found at position 0 of any text, so this check passes by itself for cases
    // that expect no note.
    EXPECT_NE(why.Detail.find(c.says), std::string::npos) << why.Detail;
    if (c.damage == Damage::Syntax || c.damage == Damage::Layout) {
        EXPECT_GE(why.Line, 1);
    }
    // Count gives the regions that were read, 61 in the sixtyOneRegions case, against the 62 a
    // save must have.
    if (c.damage == Damage::TooFewRegions) {
        EXPECT_EQ(why.Count, doc.RegionCount());
        EXPECT_EQ(why.Expected, 62);
    }

    // Every row that was read is given a value, so the refusal below is tested on a document that
    // has been edited. With no rows the loops do nothing.
    for (int row = 0; row < doc.RegionCount(); ++row)
        doc.SetValue(Area::Regions, row, 1);
    for (int row = 0; row < doc.FactionCount(); ++row)
        doc.SetValue(Area::Factions, row, 1);
    SaveOptions options;
    // The backup folder lies outside the saves folder, so the snapshot comparison covers the saves
    // alone.
    options.BackupFolder = dir / "backups";
    EXPECT_EQ(SaveSlot(doc, options).Status, SaveStatus::Refused);
    EXPECT_EQ(TreeSnapshot(saves).ChangesSince(before), std::vector<std::string> {});
}

// The notText case passes its length, 16, because the literal holds NULs at which a C string would
// end. In nestedTooDeep the 100000 brackets are balanced, so depth is the only fault. aKeyTwice
// renames another key of the record to LegalRep, and the LegalRep cases go from a wrong type to
// 40000, which is above 32767, and on to a number no 64-bit integer holds.
INSTANTIATE_TEST_SUITE_P(SaveData, UnityHostile,
    testing::Values(Hostile { "empty", "SaveData.txt", "", Damage::Syntax, "holds no value" },
        Hostile { "cutInTheMiddle", "SaveData.txt", SaveData().substr(0, SaveData().size() / 2), Damage::Syntax,
            "ends early" },
        Hostile { "notText", "SaveData.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), Damage::Syntax, "" },
        Hostile { "aTopArray", "SaveData.txt", "[1, 2, 3]", Damage::Layout, "not a save's data" },
        Hostile { "noRegionData", "SaveData.txt",
            Replace(SaveData(), "\"regionData\": [\n                {\n                    \"Values\"",
                "\"regionDatum\": [\n                {\n                    \"Values\""),
            Damage::NoRegionData, "" },
        Hostile { "regionDataNull", "SaveData.txt", "{\"playerData\": {\"playerEntity\": {\"regionData\": null}}}",
            Damage::NoRegionData, "" },
        Hostile { "regionDataAnObject", "SaveData.txt", "{\"playerData\": {\"playerEntity\": {\"regionData\": {}}}}",
            Damage::Layout, "not a list" },
        Hostile { "sixtyOneRegions", "SaveData.txt", WithoutRegion(30), Damage::TooFewRegions, "" },
        Hostile { "legalRepAText", "SaveData.txt", WithLegalRep("\"12\""), Damage::Layout, "not a whole number" },
        Hostile { "legalRepAFraction", "SaveData.txt", WithLegalRep("2.5"), Damage::Layout, "not a whole number" },
        Hostile {
            "legalRepBeyond16Bits", "SaveData.txt", WithLegalRep("40000"), Damage::Layout, "outside -32768..32767" },
        Hostile { "legalRepBeyond64Bits", "SaveData.txt", WithLegalRep("123456789012345678901234567890"),
            Damage::Layout, "outside" },
        Hostile { "aKeyTwice", "SaveData.txt", Replace(SaveData(), "\"PrecipitationOverride\"", "\"LegalRep\""),
            Damage::Layout, "appears twice" },
        Hostile { "olderRegionDataWithoutValues", "SaveData.txt",
            Replace(SaveData(), "\"Values\": [", "\"Values\": null, \"V\": ["), Damage::OldRegionData, "" },
        Hostile { "nestedTooDeep", "SaveData.txt", std::string(100000, '[') + std::string(100000, ']'), Damage::Syntax,
            "nest deeper" },
        Hostile { "notUtf8", "SaveData.txt", Replace(SaveData(), "Breton", "Bret\xF3n"), Damage::Syntax, "not UTF-8" },
        Hostile { "aRawQuoteInAKey", "SaveData.txt", Replace(SaveData(), "\"goldPieces\"", "\"gold\"Pieces\""),
            Damage::Syntax, "':' was expected" }),
    [](const auto& info) { return std::string(info.param.name); });

// Some cases damage a later entry, such as the second Key or the fourth rep, so entries before it
// have already been read. repWithAFraction puts 36.5 in as rep and leaves the old number under the
// unknown key rop, which keeps the text well formed. aKeyTwice turns key 17 into 10, which another
// entry already has. Case names repeat between the two suites; the suite prefix keeps the tests
// apart.
INSTANTIATE_TEST_SUITE_P(FactionData, UnityHostile,
    testing::Values(
        Hostile { "cutInTheMiddle", "FactionData.txt", FactionData().substr(0, 2000), Damage::Syntax, "ends early" },
        Hostile {
            "noFactions", "FactionData.txt", "{\"$version\": \"v2\", \"factionDict\": []}", Damage::NoFactions, "" },
        Hostile {
            "factionDictAnObject", "FactionData.txt", "{\"factionDict\": {\"1\": {}}}", Damage::Layout, "not a list" },
        Hostile { "anEntryWithoutKey", "FactionData.txt", Replace(FactionData(), "\"Key\"", "\"Kay\"", 2),
            Damage::Layout, "has no Key" },
        Hostile { "anEntryWithoutRep", "FactionData.txt", Replace(FactionData(), "\"rep\"", "\"rap\"", 4),
            Damage::Layout, "has no rep" },
        Hostile { "aKeyNotAnId", "FactionData.txt", Replace(FactionData(), "\"Key\": 10", "\"Key\": \"10\""),
            Damage::Layout, "not a faction id" },
        Hostile { "aKeyTwice", "FactionData.txt", Replace(FactionData(), "\"Key\": 17", "\"Key\": 10"), Damage::Layout,
            "appears twice in factionDict" },
        Hostile { "repWithAFraction", "FactionData.txt",
            Replace(FactionData(), "\"rep\": ", "\"rep\": 36.5, \"rop\": "), Damage::Layout, "not a whole number" },
        Hostile { "nameANumber", "FactionData.txt",
            Replace(FactionData(), "\"name\": \"The Silver Eel Order\"", "\"name\": 5"), Damage::Layout, "not a text" },
        Hostile { "typeAList", "FactionData.txt", Replace(FactionData(), "\"type\": 0", "\"type\": [0]"),
            Damage::Layout, "not a single value" },
        Hostile { "anUnknownEscape", "FactionData.txt", Replace(FactionData(), "Bell\\aRingers", "Bell\\qRingers"),
            Damage::Syntax, "escape" }),
    [](const auto& info) { return std::string(info.param.name); });

class UnityHostileFiles : public testing::Test {
protected:
    // The members are initialised before this body runs, so the folder and the path are ready to
    // be written to.
    UnityHostileFiles() { us::WriteSave(saves, us::PlanOf(0)); }
    SlotDocument& Load()
    {
        LoadSlotDocument(doc, saves.string(), 0, StandardNameTables());
        return doc;
    }
    fs::path File(const char* name) const { return us::SaveFolder(saves, 0) / name; }

    TempDir dir;
    // Built from dir, so dir has to stay declared above it.
    fs::path saves = dir / "Saves";
    SlotDocument doc;
};

TEST_F(UnityHostileFiles, aHugeFileIsRefusedWithItsSize)
{
    // 40u << 20 is 41943040 bytes. The file is sparse, so it has this length without filling the
    // disk.
    test::WriteSparseFile(File("SaveData.txt"), "{\"a\": ", 40u << 20);
    const SlotDocument& d = Load();
    EXPECT_FALSE(d.Complete());
    EXPECT_EQ(d.StopProblem().Kind, ProblemKind::TooLarge);
    EXPECT_EQ(d.StopProblem().Path, File("SaveData.txt"));
}

TEST_F(UnityHostileFiles, aFileBeyondWhatIsReadAtAllIsUnreadable)
{
    // At twice the size of the case above, 83886080 bytes, the load stops as Unreadable, not with
    // the kind TooLarge.
    test::WriteSparseFile(File("FactionData.txt"), "{", 80u << 20);
    const SlotDocument& d = Load();
    EXPECT_EQ(d.Stop(), LoadStop::Unreadable);
    EXPECT_EQ(d.RegionCount(), 62); // the regions read before stay
    EXPECT_EQ(d.StopProblem().Path, File("FactionData.txt"));
}

TEST_F(UnityHostileFiles, aPipeOrAFolderInPlaceOfAFileIsNotWaitedFor)
{
    fs::remove(File("SaveData.txt"));
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(File("SaveData.txt").c_str(), 0644), 0);
    EXPECT_EQ(Load().Stop(), LoadStop::Unreadable);

    fs::remove(File("SaveData.txt"));
    fs::create_directory(File("SaveData.txt"));
    // A fresh document, so the stop left by the pipe cannot pass for the result of the folder.
    SlotDocument again;
    LoadSlotDocument(again, saves.string(), 0, StandardNameTables());
    EXPECT_EQ(again.Stop(), LoadStop::Unreadable);
}

// The engine loads such a save with its default factions; the regions are the save's own.
TEST_F(UnityHostileFiles, aSaveWithoutFactionData_orWithAnEmptyOne_loadsItsRegionsAndNoFactions)
{
    const struct {
        const char* name;
        std::function<void()> make;
        LoadGap gap;
    } cases[] = {
        { "missing", [&] { fs::remove(File("FactionData.txt")); }, LoadGap::NoFactionFile },
        { "empty", [&] { test::WriteText(File("FactionData.txt"), ""); }, LoadGap::EmptyFactionFile },
    };
    // The cases share one save and run in order: the first removes the file, the second puts it
    // back with no content.
    for (const auto& c : cases) {
        c.make();
        SlotDocument d;
        LoadSlotDocument(d, saves.string(), 0, StandardNameTables());
        // A missing or empty faction file is recorded as a gap and not as a stop, so the load
        // counts as complete with 62 regions and no factions.
        EXPECT_TRUE(d.Complete()) << c.name;
        EXPECT_EQ(d.Gap(), c.gap) << c.name;
        EXPECT_EQ(d.GapFile(), File("FactionData.txt")) << c.name;
        EXPECT_EQ(d.RegionCount(), 62) << c.name;
        EXPECT_EQ(d.FactionCount(), 0) << c.name;
    }
}

TEST_F(UnityHostileFiles, anUnreadableSaveInfoLeavesTheSaveWithoutAName)
{
    // The text breaks off where the name's value should come. Only the name is lost, since the
    // regions and factions are in other files.
    test::WriteText(File("SaveInfo.txt"), "{\"saveName\": ");
    const SlotDocument& d = Load();
    EXPECT_TRUE(d.Complete());
    EXPECT_EQ(d.SlotName(), "");
}

// Every cut of a text ends its read with a stop, at any byte; the whole text reads complete.
TEST(UnityHostileCuts, everyPrefixOfASaveIsRefused)
{
    for (const us::Style style : { us::Style::Compact, us::Style::Unusual }) {
        us::SavePlan plan = us::PlanOf(0);
        plan.style = style;
        const auto factions = us::FactionDataText(plan).bytes;
        std::size_t end = factions.size(); // the blanks after the value are not needed
        // A cut inside the trailing blanks would leave a complete value and be read without a
        // stop, so the cuts end before the last character that is not a blank.
        while (end > 0 && std::isspace(factions[end - 1]))
            --end;
        for (std::size_t size = 0; size < end; ++size) {
            // Size 0 is tried too: the reader itself calls an empty text damaged, though loading a
            // slot treats an empty FactionData.txt as a gap.
            const auto read = ReadUnityFactions(std::span(factions).first(size));
            ASSERT_EQ(read.Stop, LoadStop::Damaged) << "cut at " << size;
            ASSERT_EQ(read.Why.Kind, ProblemKind::Damaged);
        }
        EXPECT_EQ(ReadUnityFactions(factions).Stop, LoadStop::Complete);

        const auto regions = us::SaveDataText(plan).bytes;
        std::size_t regionsEnd = regions.size(); // here too
        while (regionsEnd > 0 && std::isspace(regions[regionsEnd - 1]))
            --regionsEnd;
        // Only the cuts at 0, 97, 194 and so on are tried. Each read starts again from the first
        // byte, so trying every cut would cost time that grows with the square of the length.
        for (std::size_t size = 0; size < regionsEnd; size += 97)
            ASSERT_EQ(ReadUnityRegions(std::span(regions).first(size)).Stop, LoadStop::Damaged) << "cut at " << size;
        EXPECT_EQ(ReadUnityRegions(regions).Stop, LoadStop::Complete);
    }
}

} // namespace
} // namespace kelvar
