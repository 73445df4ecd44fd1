// Standing words and icons, and the name tables' awkward entries.
#include "core/NameTables.h"
#include "core/Standing.h"

#include <gtest/gtest.h>

#include <set>

namespace kelvar {
namespace {

// Each limit belongs to the milder word: 20 is still "respected" and 21 is "admired", and likewise
// -20 is "scoundrel" and -21 "criminal".
TEST(LegalStatus, thresholdsFallIntoTheBandNearerZero)
{
    // Lists both ends of each band, so moving a threshold by one breaks a case.
    const std::pair<int, const char*> cases[] = { { 32767, "revered" }, { 81, "revered" }, { 80, "esteemed" },
        { 61, "esteemed" }, { 60, "honored" }, { 41, "honored" }, { 40, "admired" }, { 21, "admired" },
        { 20, "respected" }, { 11, "respected" }, { 10, "dependable" }, { 1, "dependable" }, { 0, "common citizen" },
        { -1, "undependable" }, { -10, "undependable" }, { -11, "scoundrel" }, { -20, "scoundrel" },
        { -21, "criminal" }, { -40, "criminal" }, { -41, "villain" }, { -60, "villain" }, { -61, "pond scum" },
        { -80, "pond scum" }, { -81, "hated" }, { -32768, "hated" } };
    for (const auto& [value, word] : cases)
        EXPECT_EQ(LegalStatus(static_cast<std::int16_t>(value)), word) << value;
}

TEST(IconIndex, neutralFriendlyHostile)
{
    // Only the sign counts; 1 and 32767 share an icon.
    EXPECT_EQ(IconIndex(0), 1);
    EXPECT_EQ(IconIndex(1), 2);
    EXPECT_EQ(IconIndex(32767), 2);
    EXPECT_EQ(IconIndex(-1), 3);
    EXPECT_EQ(IconIndex(-32768), 3);
}

TEST(NameTables, emptyUntilFilled)
{
    // A new table holds empty names until FillAll runs, so reading it earlier gives blanks rather
    // than an error.
    NameTables tables;
    EXPECT_EQ(tables.RegionNames[0], "");
    tables.FillAll();
    EXPECT_EQ(tables.RegionNames[0], "Alik'r Desert");
}

TEST(NameTables, entriesTheListsRelyOn)
{
    // The empty entries are expected gaps that keep later names at their index. "Vampire" is both
    // a race and a faction type, at different indexes.
    const NameTables& t = StandardNameTables();
    EXPECT_EQ(t.GuildGroupNames[0], "");
    EXPECT_EQ(t.GuildGroupNames[1], "Unknown 1");
    EXPECT_EQ(t.GuildGroupNames[24], "Orsinium");
    EXPECT_EQ(t.SocialGroupNames[8], "");
    EXPECT_EQ(t.SocialGroupNames[9], "");
    EXPECT_EQ(t.SocialGroupNames[10], "Intelligent Artifacts?!");
    EXPECT_EQ(t.RaceNames[18], "Vampire");
    EXPECT_EQ(t.FactionTypeNames[6], "Vampire");
    EXPECT_EQ(t.FactionTypeNames[4], "Individual");
    EXPECT_EQ(t.FactionTypeNames[10], "");
    EXPECT_EQ(t.FactionTypeNames[11], "");
    EXPECT_EQ(t.FactionTypeNames[15], "People");
    EXPECT_EQ(t.RegionNames[3], "Daggerfall Bluffs");
    EXPECT_EQ(t.RegionNames[17], "Daggerfall");
    EXPECT_EQ(t.RegionNames[61], "Cybiades");
}

TEST(NameTables, regionNamesAreDistinctKeys)
{
    const NameTables& t = StandardNameTables();
    // A set drops duplicates, so its size equals the table's only when no two regions share a
    // name. RegionIndex needs that to lead back to a single index.
    std::set<std::string> names(t.RegionNames.begin(), t.RegionNames.end());
    EXPECT_EQ(names.size(), kRegionNameCount);
    EXPECT_EQ(names.count(""), 0u);
    for (std::size_t k = 0; k < kRegionNameCount; ++k)
        EXPECT_EQ(t.RegionIndex(t.RegionNames[k]), k);
    EXPECT_EQ(t.RegionIndex("daggerfall"), std::nullopt); // exact, case included
}

} // namespace
} // namespace kelvar
