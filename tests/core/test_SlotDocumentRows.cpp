// Several rows at a time in the slot document: one value into many rows, chosen rows back to
// the file's values, which rows differ from the file, and the user's edits carried onto a fresh
// load of a slot the game saved meanwhile, down to the bytes a save then writes.
#include "GameFolderMaker.h"
#include "core/ClassicSlot.h"
#include "core/NameTables.h"
#include "core/SlotSave.h"
#include "support/SameBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using Bytes = std::vector<unsigned char>;

class DocumentRows : public testing::Test {
protected:
    DocumentRows()
    {
        gm::MakeGameFolder(game);
        original = ReadBytes(Savevars());
        LoadInto(doc);
    }

    fs::path Savevars() const { return gm::SavevarsPath(game, 0); }

    void LoadInto(SlotDocument& target) const
    {
        SlotDocument loaded;
        LoadClassicSlot(loaded, Savevars(), StandardNameTables(), game.string(), 0);
        target.Assign(std::move(loaded));
    }

    // The game writes its save anew, by a new file renamed over the old one.
    void GameSaves(const Bytes& bytes) const
    {
        const fs::path fresh = Savevars().string() + ".tmp";
        WriteBytes(fresh, bytes);
        fs::rename(fresh, Savevars());
    }

    TempDir root;
    fs::path game = root / "game";
    Bytes original;
    SlotDocument doc;
};

TEST_F(DocumentRows, setValuesChangesEveryRowAndTellsPendingOnce)
{
    std::vector<int> heard;
    int pendingCalls = 0;
    doc.AddValueObserver([&](Area area, int row) {
        if (area == Area::Factions)
            heard.push_back(row);
    });
    doc.AddPendingObserver([&](bool) { ++pendingCalls; });
    // Row 7 already holds the value: it is not an edit, and no observer hears of it.
    const std::int16_t value = doc.Value(Area::Factions, 7);
    const std::vector<int> rows { 3, 7, 300 };

    ASSERT_TRUE(doc.SetValues(Area::Factions, rows, value));

    for (const int row : rows)
        EXPECT_EQ(doc.Value(Area::Factions, row), value);
    EXPECT_EQ(heard, (std::vector<int> { 3, 300 }));
    EXPECT_EQ(pendingCalls, 1);
    EXPECT_EQ(doc.PendingEdits(),
        (std::vector<PendingEdit> { { Area::Factions, 3, value }, { Area::Factions, 300, value } }));
}

TEST_F(DocumentRows, setValuesWithARowOutOfRangeChangesNothing)
{
    const std::vector<int> rows { 0, 1, doc.RegionCount() };
    EXPECT_FALSE(doc.SetValues(Area::Regions, rows, 55));
    EXPECT_FALSE(doc.IsPending());
    EXPECT_NE(doc.Value(Area::Regions, 0), 55);
}

TEST_F(DocumentRows, revertRowsPutsBackOnlyTheChosenRows)
{
    ASSERT_TRUE(doc.SetValues(Area::Regions, std::vector<int> { 2, 5, 9 }, 123));
    ASSERT_TRUE(doc.SetValue(Area::Factions, 5, 321));

    // Row 4 was never edited and row -1 is none: both are passed over.
    doc.RevertRows(Area::Regions, std::vector<int> { 5, 4, -1, 9 });

    EXPECT_TRUE(doc.Differs(Area::Regions, 2));
    EXPECT_FALSE(doc.Differs(Area::Regions, 5));
    EXPECT_FALSE(doc.Differs(Area::Regions, 9));
    EXPECT_EQ(doc.Value(Area::Regions, 5), doc.LoadedValue(Area::Regions, 5));
    EXPECT_TRUE(doc.Differs(Area::Factions, 5));
    EXPECT_EQ(doc.PendingCount(), 2);
}

// The game saved while the user had two edits pending: one on a value the game also changed,
// one on a value it left. A fresh load with the edits carried onto it, then saved, gives the
// game's file with exactly the user's two values on top.
TEST_F(DocumentRows, carriedEditsOnAFreshLoadSaveTheGamesFileWithTheEditsOnTop)
{
    ASSERT_TRUE(doc.SetValue(Area::Regions, 3, 4000));
    ASSERT_TRUE(doc.SetValue(Area::Factions, 200, -700));
    Bytes gameSave = original;
    gm::PutInt16(gameSave, gm::RegionOffset(3), 1111); // the region the user edited too
    gm::PutInt16(gameSave, gm::RegionOffset(4), 2222); // one the user did not touch
    gm::PutInt16(gameSave, gm::FactionReputationOffset(10), -5);
    GameSaves(gameSave);

    SlotDocument fresh;
    LoadInto(fresh);
    const std::vector<PendingEdit> carried = SlotDocument::CarriedEdits(doc, fresh);
    EXPECT_EQ(carried, (std::vector<PendingEdit> { { Area::Regions, 3, 4000 }, { Area::Factions, 200, -700 } }));
    for (const PendingEdit& e : carried)
        ASSERT_TRUE(fresh.SetValue(e.Where, e.Row, e.Value));

    SaveOptions options;
    options.BackupFolder = root / "backups";
    const SaveReport report = SaveSlot(fresh, options);
    ASSERT_EQ(report.Status, SaveStatus::Saved) << static_cast<int>(report.Why.Kind);

    Bytes expected = gameSave;
    gm::PutInt16(expected, gm::RegionOffset(3), 4000);
    gm::PutInt16(expected, gm::FactionReputationOffset(200), -700);
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), expected);
}

// Documents built by hand, for the cases of the mapping that a classic file cannot show.
struct FactionSpec {
    int record;
    std::int16_t id;
    std::int16_t loaded;
};

void Build(SlotDocument& doc, const std::vector<FactionSpec>& factions, std::int16_t minimum = -32768,
    std::int16_t maximum = 32767)
{
    SlotDocument made;
    SlotDocument::Builder b { made };
    b.Start(SlotFormat::Unity, StandardNameTables(), "game", 0);
    b.SetLimits(minimum, maximum);
    for (const FactionSpec& f : factions) {
        FactionEntry e;
        e.Record = f.record;
        e.Fields.Id = f.id;
        e.Fields.Reputation = f.loaded;
        e.Current = f.loaded;
        b.Factions().push_back(e);
    }
    doc.Assign(std::move(made));
}

struct CarryCase {
    const char* name;
    std::vector<FactionSpec> fresh;
    std::int16_t maximum;
    std::vector<PendingEdit> expected;
};

class CarriedEdits : public testing::TestWithParam<CarryCase> {};

// The edited document: record 0 (id 10) and record 1 (id 20) set to 50.
TEST_P(CarriedEdits, landOnTheFactionTheyWereMadeFor)
{
    const CarryCase& c = GetParam();
    SlotDocument edited;
    Build(edited, { { 0, 10, 0 }, { 1, 20, 0 } });
    ASSERT_TRUE(edited.SetValues(Area::Factions, std::vector<int> { 0, 1 }, 50));
    SlotDocument fresh;
    Build(fresh, c.fresh, -32768, c.maximum);

    EXPECT_EQ(SlotDocument::CarriedEdits(edited, fresh), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CarriedEdits,
    testing::Values(CarryCase { "sameRecords", { { 0, 10, 5 }, { 1, 20, 5 } }, 32767,
                        { { Area::Factions, 0, 50 }, { Area::Factions, 1, 50 } } },
        CarryCase { "recordsMovedFoundById", { { 0, 20, 5 }, { 1, 30, 5 }, { 2, 10, 5 } }, 32767,
            { { Area::Factions, 2, 50 }, { Area::Factions, 0, 50 } } },
        CarryCase { "idHeldTwiceIsDropped", { { 0, 30, 5 }, { 1, 10, 5 }, { 2, 10, 5 }, { 3, 20, 5 } }, 32767,
            { { Area::Factions, 3, 50 } } },
        CarryCase { "factionGoneIsDropped", { { 0, 10, 5 } }, 32767, { { Area::Factions, 0, 50 } } },
        CarryCase { "gameAlreadyHoldsTheValue", { { 0, 10, 50 }, { 1, 20, 5 } }, 32767, { { Area::Factions, 1, 50 } } },
        CarryCase { "valueBroughtWithinLimits", { { 0, 10, 5 }, { 1, 20, 5 } }, 40,
            { { Area::Factions, 0, 40 }, { Area::Factions, 1, 40 } } }),
    [](const testing::TestParamInfo<CarryCase>& info) { return std::string(info.param.name); });

// A list measures a column of table words once per word, found by the field that chooses it:
// rows that share the field must show the same text, or a wider word would go unmeasured.
TEST_F(DocumentRows, equalWordKeysShowEqualTexts)
{
    for (const Area area : { Area::Regions, Area::Factions }) {
        for (int column = 0; column < ColumnCount(area); ++column) {
            std::map<int, std::string> textOfKey;
            for (int row = 0; row < doc.RowCount(area); ++row) {
                const int key = doc.CellWordKey(area, row, column);
                if (key < 0)
                    continue;
                const auto [known, fresh] = textOfKey.emplace(key, doc.CellText(area, row, column));
                EXPECT_EQ(known->second, doc.CellText(area, row, column))
                    << "column " << column << ", row " << row << ", key " << key;
            }
            const CellContent content = Columns(area)[static_cast<std::size_t>(column)].Content;
            const bool fromTable = content == CellContent::RegionName || content == CellContent::FactionType
                || content == CellContent::SocialGroup || content == CellContent::GuildGroup
                || content == CellContent::HomeRegion || content == CellContent::Race;
            EXPECT_EQ(!textOfKey.empty(), fromTable) << "column " << column;
        }
    }
}

} // namespace
} // namespace kelvar
