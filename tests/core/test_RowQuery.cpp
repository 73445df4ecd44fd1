// Rows chosen by their columns: the terms of the find field and of kelvar-cli's --where.
#include "core/NameTables.h"
#include "core/RowQuery.h"
#include "core/SlotDocument.h"

#include <gtest/gtest.h>

namespace kelvar {
namespace {

// Four factions: two temples, a knightly order, a guild; two of Daggerfall's region.
void Make(SlotDocument& doc)
{
    SlotDocument made;
    // The rows are filled in through the builder, and the finished document is moved into doc at
    // the end.
    SlotDocument::Builder b { made };
    b.Start(SlotFormat::Classic, StandardNameTables(), "game", 0);
    // The rows below are filled by position, and type, guild and region share one type, so two
    // swapped numbers would still compile.
    struct F {
        const char* name;
        std::uint8_t type, guild, region;
        std::int16_t rep, id;
    };
    // The expected rows of the cases are positions in this list, so a faction put in between or
    // moved shifts them.
    const F factions[] = {
        { "Arkay", 9, 17, 17, -5, 21 },
        { "Order of the Candle", 2, 9, 3, 30, 408 },
        { "The Mages Guild", 2, 10, 17, 12, 40 },
        { "Mara", 9, 17, 20, 0, 24 },
    };
    int record = 0;
    for (const F& f : factions) {
        FactionEntry e;
        e.Record = record++;
        e.Fields.Name = FactionName(f.name);
        e.Fields.Type = f.type;
        e.Fields.GuildGroup = f.guild;
        e.Fields.Region = f.region;
        e.Fields.Reputation = f.rep;
        e.Fields.Id = f.id;
        // Current value and file value start equal, so a reputation term has one answer whichever
        // of the two is compared.
        e.Current = f.rep;
        b.Factions().push_back(e);
    }
    doc.Assign(std::move(made));
}

struct QueryCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* query;
    // Compared in order, so the matches must come in rising row order.
    std::vector<int> rows;
};

class RowQueries : public testing::TestWithParam<QueryCase> {};

TEST_P(RowQueries, chooseTheRowsTheyName)
{
    SlotDocument doc;
    Make(doc);
    const RowQuery q = ParseRowQuery(GetParam().query, Area::Factions, FoldAscii);
    EXPECT_EQ(MatchingRows(doc, Area::Factions, q, FoldAscii), GetParam().rows) << GetParam().query;
}

// Numbers compare as numbers, not as text: rep:0 leaves out row 1 with its 30, and id!=40 keeps
// its 408. Two terms narrow each other: type:temple gives rows 0 and 3, then rep>=0 drops row 0
// with its -5. A word column fails type<5 even though rows 1 and 2 store type 2.
INSTANTIATE_TEST_SUITE_P(Terms, RowQueries,
    testing::Values(QueryCase { "empty", "", { 0, 1, 2, 3 } }, QueryCase { "plainNameAsBefore", "order of", { 1 } },
        QueryCase { "plainKeepsItsBlanks", "  the mages ", { 2 } },
        QueryCase { "typeContains", "type:temple", { 0, 3 } },
        QueryCase { "captionWithoutBlanks", "FactionType:Temple", { 0, 3 } },
        QueryCase { "guildQuoted", "guild:\"knightly order\"", { 1 } },
        QueryCase { "regionEquals", "region=daggerfall", { 0, 2 } },
        QueryCase { "regionContainsAlsoBluffs", "region:daggerfall", { 0, 1, 2 } },
        QueryCase { "negative", "rep<0", { 0 } }, QueryCase { "thirtyOrMore", "reputation>=30", { 1 } },
        QueryCase { "zeroOrLess", "rep<=0", { 0, 3 } }, QueryCase { "numberColonIsEquals", "rep:0", { 3 } },
        QueryCase { "notEqual", "id!=40", { 0, 1, 3 } }, QueryCase { "twoTermsBothHold", "type:temple rep>=0", { 3 } },
        QueryCase { "termAndName", "rep>0 mages", { 2 } }, QueryCase { "comparisonOfWordsHoldsNever", "type<5", {} },
        QueryCase { "unknownColumnIsName", "colour:red", {} }, QueryCase { "notANumber", "rep>abc", {} }),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

TEST(RowQuery, namesInTheUsersLanguageAnswerToo)
{
    // One list of extra names per column, found by column number; the columns not set here keep an
    // empty list.
    std::vector<std::vector<std::string>> names(static_cast<std::size_t>(ColumnCount(Area::Factions)));
    names[1] = { "reputation" };
    names[3] = { "type de faction" };
    const RowQuery q = ParseRowQuery("typedefaction:temple", Area::Factions, FoldAscii, names);
    // Stops here if no term was parsed, since Terms[0] below needs one.
    ASSERT_EQ(q.Terms.size(), 1u);
    EXPECT_EQ(q.Terms[0].Column, 3);
    EXPECT_EQ(q.Terms[0].Text, "temple");
}

} // namespace
} // namespace kelvar
