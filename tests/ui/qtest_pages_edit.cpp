// The reputation boxes of the region and faction pages on a real main window: what each entry
// does to the selected row, the remembered value and Save; typing key by key; a refusal after
// accepted keys, which writes none of them; and the comparison after a save.
#include "PagesFixture.h"
#include "core/NumberText.h"
#include "core/Standing.h"
#include "support/SameBytes.h"

#include <QTest>
#include <cctype>

namespace {

using namespace kelvar;
using namespace kelvar::test;

// What an entry does to a row holding 5. An accepted entry gives `value`; a refused one
// (accepted == false) leaves 5 and shows the message.
struct EntryCase {
    const char* text;
    bool accepted;
    // Read only for accepted entries; the test expects 5 for a refused one without looking here.
    std::int16_t value;
};

// An empty box and a lone minus count as 0, so a number can be typed key by key. Halves round to
// the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, 13.5 gives 14. Exponents are read, so
// 1e3 is 1000, while 1e5 is refused because 100000 lies above 32767.
const EntryCase kEntries[] = {
    { "-", true, 0 },
    { "", true, 0 },
    { "-5", true, -5 },
    { "12a", false, 5 },
    { "32767", true, 32767 },
    { "-32768", true, -32768 },
    { "32768", false, 5 },
    { "-32769", false, 5 },
    { "1e5", false, 5 },
    { "1e2", true, 100 },
    { "0.5", true, 0 },
    { "1.5", true, 2 },
    { "2.5", true, 2 },
    { "-2.5", true, -2 },
    { "+7", true, 7 },
    { " 7 ", true, 7 },
    { "007", true, 7 },
    { "05", true, 5 },
    { "abc", false, 5 },
    { "1.2.3", false, 5 },
    { "12.5", true, 12 },
    { "13.5", true, 14 },
    { "1e3", true, 1000 },
};

struct EntryParam {
    Page page;
    EntryCase entry;
    bool savePending; // an accepted edit on another row came first
};

// Crosses both pages, with and without an earlier edit, with the whole table: 2 x 2 x 23 = 92
// cases.
std::vector<EntryParam> EntryParams()
{
    std::vector<EntryParam> params;
    for (Page page : { Page::Regions, Page::Factions })
        for (bool pending : { false, true })
            for (const EntryCase& entry : kEntries)
                params.push_back({ page, entry, pending });
    return params;
}

// Test names may not hold signs, points or blanks, so these are spelled out. The index keeps names
// unique and stands in for an empty entry: "-5" at index 2 ends in "_clean_minus5_2".
std::string EntryName(const ::testing::TestParamInfo<EntryParam>& info)
{
    std::string name = std::string(PageName(info.param.page)) + (info.param.savePending ? "_pending_" : "_clean_");
    for (const char c : std::string(info.param.entry.text)) {
        // The cast matters because isalnum is undefined for a negative char.
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else
            name += c == '-' ? "minus" : c == '+' ? "plus" : c == '.' ? "point" : c == ' ' ? "blank" : "x";
    }
    return name + "_" + std::to_string(info.index);
}

class EntryTable : public LoadedWindow, public ::testing::WithParamInterface<EntryParam> {};

TEST_P(EntryTable, entry_setsRowOrIsRefused)
{
    const auto [page, entry, pending] = GetParam();
    ShowPage(page);
    ListView& list = List(page);
    QLineEdit& box = Box(page);
    // Leaves an accepted edit on row 1 before the row under test is chosen, so Save is already
    // enabled for a reason that the entry must not undo.
    if (pending) {
        ClickRow(list, 1);
        box.setText(QStringLiteral("999"));
        ASSERT_TRUE(SaveEnabled());
    }
    const int row = ChooseRowOfFive(page);
    // Choosing a row must neither enable nor disable Save; otherwise the checks below would prove
    // nothing about the entry.
    ASSERT_EQ(SaveEnabled(), pending);
    // Taken before the entry, so that only a message caused by the entry counts.
    const std::size_t boxesBefore = BoxesAsked();

    box.setText(QString::fromLatin1(entry.text));

    const std::int16_t value = entry.accepted ? entry.value : 5;
    EXPECT_EQ(list.SubItemText(row, 1), QString::number(value));
    // The icon and, for regions, the legal status must follow the value the row ends up with, also
    // after a refusal.
    EXPECT_EQ(list.SmallIcon(row), IconIndex(value));
    if (page == Page::Regions) {
        EXPECT_EQ(list.SubItemText(row, 2), QString::fromStdString(LegalStatus(value)));
    }
    EXPECT_EQ(Current(page), value);
    EXPECT_EQ(list.SelectedRow(), row);
    if (entry.accepted) {
        // The box keeps the entry as typed, whatever the row shows.
        EXPECT_EQ(box.text(), QString::fromLatin1(entry.text));
        EXPECT_EQ(BoxesAsked(), boxesBefore);
        // Compares values, not text: "05" on a row of 5 changes nothing, so Save is enabled only
        // if the earlier edit is pending.
        EXPECT_EQ(SaveEnabled(), value != 5 || pending);
    } else {
        // The refused text is gone from the box, replaced by the row's value.
        EXPECT_EQ(box.text(), QStringLiteral("5"));
        ASSERT_EQ(BoxesAsked(), boxesBefore + 1);
        const auto& asked = MBoxTestSeam::AskedBoxes().back();
        EXPECT_EQ(asked.message, QStringLiteral("Please enter a number between -32768 and 32767."));
        EXPECT_EQ(asked.title, QStringLiteral("Kelvar"));
        EXPECT_EQ(asked.buttonSet, MBoxButtons::Ok);
        EXPECT_EQ(asked.icon, MBoxIcon::Alert);
        // A refusal only puts the box back: an earlier edit stays pending, and Save with it.
        EXPECT_EQ(SaveEnabled(), pending);
    }
}

INSTANTIATE_TEST_SUITE_P(BothPages, EntryTable, ::testing::ValuesIn(EntryParams()), EntryName);

class BothPages : public LoadedWindow, public ::testing::WithParamInterface<Page> {};

std::string PageParamName(const ::testing::TestParamInfo<Page>& info) { return PageName(info.param); }

TEST_P(BothPages, typingMinusThenFive_setsZeroThenMinusFive)
{
    const Page page = GetParam();
    const int row = ChooseRowOfFive(page);
    QLineEdit& box = Box(page);
    // The first key must replace the 5 rather than be added to it.
    box.selectAll();

    // Each key is an entry of its own. The lone minus is already applied as 0, and the next key
    // makes the text "-5".
    QTest::keyClicks(&box, QStringLiteral("-"));
    EXPECT_EQ(box.text(), QStringLiteral("-"));
    EXPECT_EQ(List(page).SubItemText(row, 1), QStringLiteral("0"));
    // The icon changes with the sign: index 1 at 0 here, index 3 at -5 below.
    EXPECT_EQ(List(page).SmallIcon(row), 1);
    if (page == Page::Regions) {
        EXPECT_EQ(List(page).SubItemText(row, 2), QStringLiteral("common citizen"));
    }
    EXPECT_TRUE(SaveEnabled());

    QTest::keyClicks(&box, QStringLiteral("5"));
    EXPECT_EQ(List(page).SubItemText(row, 1), QStringLiteral("-5"));
    EXPECT_EQ(List(page).SmallIcon(row), 3);
    EXPECT_EQ(Current(page), -5);
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_P(BothPages, typingMinusOnARowOfZero_leavesSaveAlone)
{
    const Page page = GetParam();
    const int row = ChooseRowOfFive(page);
    QLineEdit& box = Box(page);
    // Saving 0 makes it the value later entries are compared with. The minus typed afterwards also
    // reads as 0, so nothing differs and Save stays disabled.
    box.setText(QStringLiteral("0"));
    ASSERT_TRUE(Window().RunSave());
    ASSERT_FALSE(SaveEnabled());

    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("-"));
    EXPECT_EQ(List(page).SubItemText(row, 1), QStringLiteral("0"));
    EXPECT_FALSE(SaveEnabled());
}

TEST_P(BothPages, clearingTheBox_setsZeroAndLeavesItEmpty)
{
    const Page page = GetParam();
    const int row = ChooseRowOfFive(page);
    QLineEdit& box = Box(page);
    box.selectAll();
    // With the whole text selected, one Backspace empties the box. The row goes to 0, but the box
    // must not be filled with a "0" the user did not type.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QString());
    EXPECT_EQ(List(page).SubItemText(row, 1), QStringLiteral("0"));
    EXPECT_TRUE(SaveEnabled());
}

TEST_P(BothPages, typingALetterAfterTwelve_putsTheRowsValueBackAndWritesNothing)
{
    const Page page = GetParam();
    const int row = ChooseRowOfFive(page);
    QLineEdit& box = Box(page);
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("12"));
    ASSERT_EQ(List(page).SubItemText(row, 1), QStringLiteral("12"));
    ASSERT_TRUE(SaveEnabled());

    // The text is now "12a". The refusal goes back to 5, the value from before this typing began,
    // and not to 12, the last accepted key. With no other edit pending, Save is disabled again.
    QTest::keyClicks(&box, QStringLiteral("a"));
    EXPECT_EQ(BoxesAsked(), 1u);
    EXPECT_EQ(box.text(), QStringLiteral("5"));
    EXPECT_EQ(List(page).SubItemText(row, 1), QStringLiteral("5"));
    EXPECT_EQ(Current(page), 5);
    EXPECT_FALSE(SaveEnabled());

    // The box takes keys again at once, with the cursor behind the restored 5, so this gives 53.
    QTest::keyClicks(&box, QStringLiteral("3"));
    EXPECT_EQ(List(page).SubItemText(row, 1), QStringLiteral("53"));
    EXPECT_TRUE(SaveEnabled());
}

TEST_P(BothPages, theRowsOwnValue_leavesAPendingSaveAvailable)
{
    const Page page = GetParam();
    ShowPage(page);
    // The pending edit sits on row 1, while the entry below goes to another row.
    ClickRow(List(page), 1);
    Box(page).setText(QStringLiteral("999"));
    const int row = ChooseRowOfFive(page);
    ASSERT_TRUE(SaveEnabled());

    // Reads as the row's own 5, so this row has no change; that must not switch off Save for the
    // edit on row 1.
    Box(page).setText(QStringLiteral("05"));
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(List(page).SubItemText(row, 1), QStringLiteral("5"));
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_P(BothPages, boxIsLockedUntilARowIsChosen)
{
    const Page page = GetParam();
    // The pages differ after a load: regions are on screen with a row chosen, whereas the faction
    // box stays read-only and empty until its page is first shown.
    if (page == Page::Regions) {
        // The slot load already chose the first row of the visible page.
        EXPECT_FALSE(RegionBox().isReadOnly());
        EXPECT_EQ(RegionBox().text(), Regions().SubItemText(0, 1));
        return;
    }
    EXPECT_TRUE(FactionBox().isReadOnly());
    EXPECT_EQ(FactionBox().text(), QString());

    ShowPage(Page::Factions);
    // Showing the page chose its first row, which unlocked and filled the box.
    EXPECT_FALSE(FactionBox().isReadOnly());
    EXPECT_EQ(FactionBox().text(), Factions().SubItemText(0, 1));
    EXPECT_EQ(Current(Page::Factions), -1000);
}

TEST_P(BothPages, choosingRows_fillsTheBoxWithoutEnablingSaveOrAsking)
{
    const Page page = GetParam();
    ShowPage(page);
    ListView& list = List(page);
    // Jumps both ways and picks row 4 twice, so choosing the selected row again is covered too.
    for (int row : { 2, 0, 4, 4, 1 }) {
        ClickRow(list, row);
        EXPECT_EQ(list.SelectedRow(), row);
        EXPECT_EQ(Box(page).text(), list.SubItemText(row, 1));
        // The remembered value must match the row's text read as a number, because later entries
        // build on it.
        EXPECT_EQ(Current(page), ToReputation(list.SubItemText(row, 1).toStdString()).value());
    }
    EXPECT_FALSE(SaveEnabled());
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_P(BothPages, clickingTheChosenRowAgain_showsItsValuePlainly)
{
    const Page page = GetParam();
    const int row = ChooseRowOfFive(page);
    // The box keeps "007" while the row holds 7; only the second click rewrites the box from the
    // row.
    Box(page).setText(QStringLiteral("007"));
    ClickRow(List(page), row);
    EXPECT_EQ(Box(page).text(), QStringLiteral("7"));
    EXPECT_EQ(Current(page), 7);
    EXPECT_TRUE(SaveEnabled()); // from the edit, not from the click
}

// A typo after accepted edits loses none of them: closing still asks, and Yes writes them.
TEST_P(BothPages, afterARefusal_closingAsksAndSavesTheAcceptedEdits)
{
    const Page page = GetParam();
    // Kept to show at the end that closing really changed the file.
    const auto before = ReadBytes(Savevars());
    const int row = ChooseRowOfFive(page);
    Box(page).setText(QStringLiteral("77"));
    // Moving to the next row must keep the 77 pending on the row left behind.
    ClickRow(List(page), row + 1);
    Box(page).setText(QStringLiteral("-77"));
    ASSERT_TRUE(SaveEnabled());
    // The row chosen again ends the typing of -77: the refused entry is another one.
    ClickRow(List(page), row + 1);
    Box(page).setText(QStringLiteral("x"));
    ASSERT_EQ(BoxesAsked(), 1u);
    EXPECT_TRUE(SaveEnabled());
    // Back to -77, not to the value the row was loaded with, because choosing the row again made
    // -77 the starting point of the new typing.
    EXPECT_EQ(Box(page).text(), QStringLiteral("-77"));

    MBoxTestSeam::PresetAnswers({ 0 }); // the closing question: Yes
    EXPECT_TRUE(Window().close());
    // One box for the refusal and one for the closing question; a third would mean that the save
    // reported something.
    ASSERT_EQ(BoxesAsked(), 2u);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().back().message, kelvar::test::SaveQuestion(Session().Document().SlotName()));
    EXPECT_FALSE(Window().isVisible());
    // The file took exactly the two accepted values.
    const SlotDocument& doc = Session().Document();
    const Area area = page == Page::Regions ? Area::Regions : Area::Factions;
    EXPECT_FALSE(doc.IsPending());
    // List rows are mapped to the document's own index before the lookup, since the document does
    // not go by the list's order. After the save, the loaded values are the saved ones.
    EXPECT_EQ(doc.LoadedValue(area, List(page).SourceRow(row)), 77);
    EXPECT_EQ(doc.LoadedValue(area, List(page).SourceRow(row + 1)), -77);
    EXPECT_NE(ReadBytes(Savevars()), before);
    // The document's snapshot must match the file on disk byte for byte after its own write.
    EXPECT_BYTES_EQ(ReadBytes(Savevars()), doc.Files().front().Snapshot);
}

TEST_P(BothPages, afterASave_typingComparesWithTheSelectedRow)
{
    const Page page = GetParam();
    const int row = ChooseRowOfFive(page);
    QLineEdit& box = Box(page);
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("9"));
    // From here on entries are compared with the saved 9, no longer with the 5 the row was loaded
    // with.
    ASSERT_TRUE(Window().RunSave());
    ASSERT_FALSE(SaveEnabled());
    EXPECT_EQ(Current(page), 9);

    QTest::keyClick(&box, Qt::Key_Home);
    // Typed in front of the 9, this gives "09", still 9 and so no change. Deleting the 9
    // afterwards leaves "0", which differs and enables Save.
    QTest::keyClicks(&box, QStringLiteral("0"));
    EXPECT_EQ(box.text(), QStringLiteral("09"));
    EXPECT_FALSE(SaveEnabled());

    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    EXPECT_EQ(List(page).SubItemText(row, 1), QStringLiteral("0"));
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_P(BothPages, editAndSave_writesTheRowsValueIntoItsPlace)
{
    const Page page = GetParam();
    const auto before = ReadBytes(Savevars());
    ChooseRowOfFive(page);
    Box(page).setText(QStringLiteral("-2"));
    ASSERT_TRUE(Window().RunSave());

    const auto after = ReadBytes(Savevars());
    // The place is worked out from the test data's landmarks, not asked of the application, so a
    // wrong offset in the application would show up here.
    const std::size_t offset = page == Page::Regions ? gm::RegionOffset(gm::RegionLandmarks::kOne)
                                                     : gm::FactionReputationOffset(gm::Landmarks::kFirstRecord);
    EXPECT_EQ(gm::GetInt16(after, offset), -2);
    // A reputation takes two bytes. Going from 5 to -2 turns 0x0005 into 0xFFFE, so both may
    // differ, but a change anywhere else in the file is a failure.
    for (std::size_t at : DifferingOffsets(before, after))
        EXPECT_TRUE(at == offset || at == offset + 1) << at;
}

INSTANTIATE_TEST_SUITE_P(Pages, BothPages, ::testing::Values(Page::Regions, Page::Factions), PageParamName);

} // namespace
