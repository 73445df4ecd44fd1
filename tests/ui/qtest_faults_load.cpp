// Slot loads of a damaged Savevars.dat through the real main window: missing, empty, cut one
// byte short of each area's end, or a folder, FIFO, device or link in its place. The load ends
// quietly with the complete rows it could read, Save and the page tabs stay withdrawn, and not
// one byte changes anywhere.
#include "FaultTables.h"
#include "SlotFaults.h"
#include "core/SavevarsLayout.h"
#include "core/ClassicSlot.h"
#include "ui/TabStrip.h"

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
using test::faults::CutTo;
using test::faults::DamagedSlot;
using test::faults::RecordEnd;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

std::vector<std::string> FactionNamesOf(const SlotDocument& doc)
{
    std::vector<std::string> names;
    for (int row = 0; row < doc.FactionCount(); ++row)
        names.push_back(doc.FactionText(row, 0));
    return names;
}

class DamagedLoad : public test::SlotFaultTest, public testing::WithParamInterface<DamagedSlot> {};

TEST_P(DamagedLoad, endsQuietlyWithTheCompleteRowsAndChangesNothing)
{
    const DamagedSlot& c = GetParam();
    // Slot 2 is on screen first, so what a load that stops early leaves behind shows.
    Run().LoadSlot(2);
    ASSERT_EQ(Factions().RowCount(), kFactionCount);
    const std::vector<std::string> slot2Names = FactionNamesOf(SessionOf(Window()).Document());
    const QString slot2Region = Regions().SubItemText(0, 1);

    c.damage(Savevars(0));
    const test::TreeSnapshot before = Snapshot();
    Run().LoadSlot(0);

    EXPECT_EQ(BoxesAsked(), 0u);
    EXPECT_EQ(SessionOf(Window()).Document().Slot(), c.stillThere ? 0 : 2);
    EXPECT_EQ(Regions().RowCount(), c.regionRows);
    EXPECT_EQ(Factions().RowCount(), c.factionRows);
    if (!c.stillThere) {
        EXPECT_EQ(Regions().SubItemText(0, 1), slot2Region);
    }
    if (!c.stillThere) {
        EXPECT_EQ(FactionNamesOf(SessionOf(Window()).Document()), slot2Names);
    }
    EXPECT_FALSE(PageTabsOf(Window()).isEnabled());
    EXPECT_FALSE(SaveEnabled());
    EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});

    // The window goes on: a healthy slot loads as ever.
    Run().LoadSlot(1);
    EXPECT_EQ(Factions().RowCount(), kFactionCount);
    EXPECT_TRUE(PageTabsOf(Window()).isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedLoad, testing::ValuesIn(test::faults::DamagedSlots()),
    [](const testing::TestParamInfo<DamagedSlot>& info) { return std::string(info.param.what); });

class SlotLoadFault : public test::SlotFaultTest {};

TEST_F(SlotLoadFault, anUnreadableFileEndsQuietlyWithEmptyListsAndChangesNothing)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser; the folder, FIFO and device cases stand in";
    const test::TreeSnapshot before = Snapshot();
    fs::permissions(Savevars(0), fs::perms::none);
    Run().LoadSlot(0);
    EXPECT_EQ(BoxesAsked(), 0u);
    EXPECT_EQ(Regions().RowCount(), 0);
    EXPECT_EQ(Factions().RowCount(), 0);
    EXPECT_FALSE(PageTabsOf(Window()).isEnabled());
    fs::permissions(Savevars(0), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});
}

// A file longer than the faction area is no damage: its two areas load, and the tail is not read.
TEST_F(SlotLoadFault, aLongerFileLoadsWhole)
{
    auto bytes = ReadBytes(Savevars(0));
    bytes.resize(bytes.size() + 5000, 0x5A);
    WriteBytes(Savevars(0), bytes);
    const test::TreeSnapshot before = Snapshot();
    Run().LoadSlot(0);
    EXPECT_EQ(Regions().RowCount(), kRegionCount);
    EXPECT_EQ(Factions().RowCount(), kFactionCount);
    EXPECT_TRUE(PageTabsOf(Window()).isEnabled());
    EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});
}

// Every edge of both areas, through the two loaders on one pair of lists: a file that ends one
// byte short of a value or record shows the rows before it, and one byte more shows that row too.
TEST(DamagedLoadEdges, everyRegionValueAndFactionRecordEnd)
{
    TempDir dir;
    const fs::path file = dir / "SAVEVARS.DAT";
    const auto whole = gm::MakeSavevars(0);
    const NameTables& names = StandardNameTables();
    const auto cut = [&](std::size_t size) {
        WriteBytes(file, std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    };
    const auto load = [&] {
        auto doc = std::make_unique<SlotDocument>();
        LoadClassicSlot(*doc, file, names, dir.path().string(), 0);
        return doc;
    };
    for (int k = 0; k < kRegionCount; ++k) {
        const std::size_t end = RegionValueOffset(k) + 2;
        cut(end - 1);
        ASSERT_EQ(load()->RegionCount(), k) << "file of " << end - 1 << " bytes";
        cut(end);
        ASSERT_EQ(load()->RegionCount(), k + 1) << "file of " << end << " bytes";
    }
    for (int k = 0; k < kFactionCount; ++k) {
        const std::size_t end = RecordEnd(k);
        cut(end - 1);
        auto shorter = load();
        EXPECT_FALSE(shorter->Complete());
        ASSERT_EQ(shorter->FactionCount(), k) << "file of " << end - 1 << " bytes";
        cut(end);
        auto whole_ = load();
        EXPECT_EQ(whole_->Complete(), k == kFactionCount - 1);
        ASSERT_EQ(whole_->FactionCount(), k + 1) << "file of " << end << " bytes";
    }
}

} // namespace
} // namespace kelvar
