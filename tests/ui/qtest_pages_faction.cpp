// The faction page's details on a real main window: allies and enemies read from the chosen
// record and named by the list's current order, the jumps to them, the portrait, and the second
// of two factions of the same name showing and saving its own record.
#include "PagesFixture.h"
#include "ui/ColumnSorter.h"

#include <QImage>

namespace {

using namespace kelvar;
using namespace kelvar::test;

using L = gm::Landmarks;

// Drives the faction page by choosing rows through their record number and comparing the ally and
// enemy lists, the reputation box and the portrait with the planned save. A record keeps its
// number while a sort moves its row, so rows are looked up again through RowOfRecord after each
// change of order. A choice fills all the details, and a click on an entry makes another choice,
// which fills them again. The parameterised suites below derive from this fixture and so share its
// page and helpers.
class FactionDetails : public LoadedWindow {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the page is shown on the window it provides.
        LoadedWindow::SetUp();
        ShowPage(Page::Factions);
    }

    // Asks for the row at each call, so it still finds the record after a sort.
    void Choose(int record) { ClickRow(Factions(), RowOfRecord(record)); }

    // Keeps the given order and any repeats, so a comparison with a list checks both.
    QStringList Names(std::initializer_list<int> records) const
    {
        QStringList names;
        for (int record : records)
            names << NameOfRecord(record);
        return names;
    }

    bool RowInView(int row)
    {
        // The whole height of the row; the row is wider than the list, which scrolls sideways.
        const QRect rect = Factions().RowRect(row);
        const QRect view = Factions().viewport()->rect();
        // Vertically the row must lie wholly inside the viewport, while sideways a mere overlap is
        // enough. A row without a rectangle counts as out of view.
        return !rect.isEmpty() && rect.top() >= view.top() && rect.bottom() <= view.bottom() && rect.intersects(view);
    }

    // Brings both images to one pixel format before they are compared, because QImage's equality
    // also looks at the format and a trip through a pixmap can change it.
    static QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }
};

TEST_F(FactionDetails, alliesAndEnemies_comeFromWordsZeroTwoAndFourInOrder)
{
    Choose(L::kAllyTwice);
    // An id held by two words names its faction twice.
    EXPECT_EQ(Entries(Allies()), Names({ L::kClanForwardTarget, L::kClanForwardTarget, L::kLongName }));
    EXPECT_EQ(Entries(Enemies()), Names({ L::kAccentName, L::kAccentName }));
    // Spelled out as a literal, so the accented letter is checked apart from what NameOfRecord
    // answers.
    EXPECT_EQ(Entries(Enemies()).first(), QString::fromUtf8("Cercle de L\u00e9mure"));
}

TEST_F(FactionDetails, wordsOneThreeAndFive_andEmptyPlaces_nameNobody)
{
    Choose(L::kNoAllies);
    // The lists must have no entry at all; a blank line standing for an empty place would fail
    // here too.
    EXPECT_TRUE(Entries(Allies()).isEmpty());
    EXPECT_TRUE(Entries(Enemies()).isEmpty());
}

TEST_F(FactionDetails, anIdNoRowCarries_isLeftOut)
{
    Choose(L::kUnknownAlly);
    // The two trailing spaces belong to the name and are compared exactly. The unknown id leaves
    // neither a gap nor a placeholder beside this one ally.
    EXPECT_EQ(Entries(Allies()), QStringList { QStringLiteral("Ashen Hand  ") });
}

// Records 40 and 200 carry the same id, and the name comes from whichever stands higher when the
// faction is chosen. That is why the choice is made again after each sort.
TEST_F(FactionDetails, anIdHeldByTwoRows_namesTheHigherInTheCurrentOrder)
{
    Choose(L::kAlliesOfDuplicates);
    EXPECT_EQ(Entries(Enemies()), Names({ L::kClanFirst }));

    // "Clan of the Grey Mist" (record 200) sorts before "Clan of the Pale Thorn" (record 40).
    FactionSorterOf(Window()).OnHeaderClick(0);
    Choose(L::kAlliesOfDuplicates);
    ASSERT_LT(RowOfRecord(L::kClanSecond), RowOfRecord(L::kClanFirst));
    EXPECT_EQ(Entries(Enemies()), Names({ L::kClanSecond }));

    // A second click on the same header reverses the order, so record 40 is the higher of the two
    // again.
    FactionSorterOf(Window()).OnHeaderClick(0);
    Choose(L::kAlliesOfDuplicates);
    ASSERT_LT(RowOfRecord(L::kClanFirst), RowOfRecord(L::kClanSecond));
    EXPECT_EQ(Entries(Enemies()), Names({ L::kClanFirst }));
}

TEST_F(FactionDetails, clickingAnAlly_selectsFocusesAndShowsItsRow)
{
    Choose(L::kAllyTwice);
    const int target = RowOfRecord(L::kLongName);
    // The target must start out of view, or finding it in view after the click would prove nothing
    // about scrolling.
    ASSERT_FALSE(RowInView(target));

    // Entry 2 is the long name, as entries 0 and 1 both name the faction held by two words.
    ClickEntry(Allies(), 2);

    EXPECT_EQ(Factions().SelectedRow(), target);
    EXPECT_TRUE(Factions().hasFocus());
    EXPECT_TRUE(RowInView(target));
    // From here on the details must be those of the target: its box text, its value, and an ally
    // list unlike the one that was clicked.
    EXPECT_EQ(FactionBox().text(), Factions().SubItemText(target, 1));
    EXPECT_EQ(Current(Page::Factions), m_plan.factions.at(L::kLongName).reputation);
    EXPECT_NE(Entries(Allies()), Names({ L::kClanForwardTarget, L::kClanForwardTarget, L::kLongName }));
    // The jump puts a new text in the box, which must not count as an edit.
    EXPECT_FALSE(SaveEnabled());
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_F(FactionDetails, clickingAnEnemy_jumpsToIt)
{
    Choose(L::kAllyTwice);
    // The second of two entries with the same name, so a repeated entry must work as a link as
    // well.
    ClickEntry(Enemies(), 1);
    EXPECT_EQ(Factions().SelectedRow(), RowOfRecord(L::kAccentName));
    EXPECT_TRUE(RowInView(RowOfRecord(L::kAccentName)));
}

TEST_F(FactionDetails, jumping_leavesAPendingSaveAvailable)
{
    Choose(L::kAllyTwice);
    // This edit belongs to the row about to be left.
    FactionBox().setText(QStringLiteral("321"));
    ASSERT_TRUE(SaveEnabled());
    ClickEntry(Allies(), 2);
    EXPECT_EQ(Factions().SelectedRow(), RowOfRecord(L::kLongName));
    EXPECT_TRUE(SaveEnabled());
    // The edit stays on the row where it was typed, although the box has since been filled with
    // another faction's value.
    EXPECT_EQ(Factions().SubItemText(RowOfRecord(L::kAllyTwice), 1), QStringLiteral("321"));
}

// An entry leads to a name and not to the record whose id produced it. Both allies here bear the
// same name, so whichever entry is clicked, the jump lands on the higher of the two rows.
TEST_F(FactionDetails, anAllyNameSharedByTwoRows_jumpsToTheHigher)
{
    Choose(L::kAlliesOfDuplicates);
    ASSERT_EQ(Entries(Allies()), Names({ L::kDuplicateSecond, L::kDuplicateFirst }));
    // Entry 0 came from the second duplicate's id, yet the first duplicate is the one reached, as
    // it stands higher in this order.
    ClickEntry(Allies(), 0);
    EXPECT_EQ(Factions().SelectedRow(), RowOfRecord(L::kDuplicateFirst));

    // By reputation the second (-55) comes before the first (55).
    FactionSorterOf(Window()).OnHeaderClick(1);
    ASSERT_LT(RowOfRecord(L::kDuplicateSecond), RowOfRecord(L::kDuplicateFirst));
    Choose(L::kAlliesOfDuplicates);
    // The reverse case: entry 1 came from the first duplicate, and the sort has put the second
    // above it.
    ClickEntry(Allies(), 1);
    EXPECT_EQ(Factions().SelectedRow(), RowOfRecord(L::kDuplicateSecond));
}

TEST_F(FactionDetails, doubleClickingAnAlly_jumpsOnce)
{
    Choose(L::kAllyTwice);
    QListWidgetItem* first = Allies().item(0);
    ASSERT_NE(first, nullptr);
    // The point is worked out before the first click, since the jump fills the list anew and the
    // item may no longer exist afterwards.
    const QPoint at = Allies().visualItemRect(first).center();
    // What a widget receives from a double click: press, release, double click, release.
    QTest::mouseClick(Allies().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(Allies().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(Allies().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_GT(Allies().count(), 0); // the second press had an entry to fall on
    // The second press falls on an entry of the faction just reached. Acting on it would jump a
    // second time and leave another row selected.
    EXPECT_EQ(Factions().SelectedRow(), RowOfRecord(L::kClanForwardTarget));
}

// One key pressed in one of the two lists of the same faction. The flag picks the enemies over the
// allies, and the name ends the test's own name, so it must be letters, digits or underscores.
struct KeyJump {
    const char* name;
    bool enemies;
    Qt::Key key;
    int expectedRecord;
};

class KeyboardJump : public FactionDetails, public ::testing::WithParamInterface<KeyJump> {};

TEST_P(KeyboardJump, choosingAnEntryWithTheKeyboard_jumps)
{
    const KeyJump& param = GetParam();
    Choose(L::kAllyTwice);
    QListWidget& entries = param.enemies ? Enemies() : Allies();
    // The list takes the focus before the key, and the jump must then hand it on to the faction
    // list.
    entries.setFocus();
    QTest::keyClick(&entries, param.key);
    EXPECT_EQ(Factions().SelectedRow(), RowOfRecord(param.expectedRecord));
    EXPECT_TRUE(Factions().hasFocus());
    EXPECT_FALSE(SaveEnabled());
}

// End goes to the last ally, entry 2, while Space and Return act on the first entry of their list.
INSTANTIATE_TEST_SUITE_P(Keys, KeyboardJump,
    ::testing::Values(KeyJump { "EndOfAllies", false, Qt::Key_End, L::kLongName },
        KeyJump { "SpaceOnFirstEnemy", true, Qt::Key_Space, L::kAccentName },
        KeyJump { "ReturnOnFirstAlly", false, Qt::Key_Return, L::kClanForwardTarget }),
    [](const ::testing::TestParamInfo<KeyJump>& info) { return std::string(info.param.name); });

TEST_F(FactionDetails, aJumpToANameNoRowCarries_changesNothing)
{
    Choose(L::kAllyTwice);
    const QStringList allies = Entries(Allies());
    const QString box = FactionBox().text();
    // Called directly, because the entries are named after rows of the list and no click could ask
    // for this name.
    FactionPageOf(Window()).JumpTo(QStringLiteral("Nobody of that name"));
    EXPECT_EQ(Factions().SelectedRow(), RowOfRecord(L::kAllyTwice));
    EXPECT_EQ(Entries(Allies()), allies);
    EXPECT_EQ(FactionBox().text(), box);
}

// Which picture each faction shows: 0 for none.
struct PortraitCase {
    const char* name;
    int record;
    int picture;
};

class Portrait : public FactionDetails, public ::testing::WithParamInterface<PortraitCase> {};

// The number in the file name is the face value plus one: face 0 shows face1.gif and face 255
// shows face256.gif. Factions that are not individuals must end with no picture, even right after
// one that had it.
TEST_P(Portrait, individualsShowFacePlusOne_othersNothing)
{
    const PortraitCase& param = GetParam();
    // Another row first, so that the case's own choice is what sets or clears the picture.
    Choose(param.picture ? L::kType15 : L::kFace255);
    Choose(param.record);
    if (param.picture == 0) {
        EXPECT_TRUE(Face().pixmap().isNull());
        return;
    }
    // The path is relative, so it depends on the working directory having the faces folder.
    const QImage expected(QStringLiteral("faces/face%1.gif").arg(param.picture));
    // Without this guard a missing file would give a null image, and two null images compare
    // equal.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(Rgb(Face().pixmap().toImage()), Rgb(expected));
    EXPECT_EQ(Face().size(), expected.size()); // the picture box takes its picture's size
}

INSTANTIATE_TEST_SUITE_P(Factions, Portrait,
    ::testing::Values(PortraitCase { "FaceZero", L::kFace0, 1 }, PortraitCase { "Face255", L::kFace255, 256 },
        PortraitCase { "DuplicateFirst", L::kDuplicateFirst, 13 },
        PortraitCase { "DuplicateSecond", L::kDuplicateSecond, 251 }, PortraitCase { "People", L::kType15, 0 },
        PortraitCase { "EmptyTypeName", L::kType10, 0 }, PortraitCase { "VampireClan", L::kClanFirst, 0 }),
    [](const ::testing::TestParamInfo<PortraitCase>& info) { return std::string(info.param.name); });

TEST_F(FactionDetails, aMissingOrBrokenPicture_showsNothing)
{
    namespace fs = std::filesystem;
    const fs::path faces = WorkDir() / "faces";
    // Removing a link takes away the link and not the folder behind it; a folder with files in it
    // would make this throw. A real folder then takes its place, with only the files this test
    // wants.
    fs::remove(faces);
    fs::create_directory(faces);
    fs::copy_file(BuiltFaces() / "face13.gif", faces / "face13.gif");
    // The file exists under the right name but cannot be decoded, which is a different failure
    // from a missing one.
    WriteText(faces / "face256.gif", "GIF89a, but only in name");

    Choose(L::kDuplicateFirst);
    // A picture has to be showing first, so that the null pixmap below means it was cleared. The
    // same choice is repeated before the broken file for that reason.
    ASSERT_FALSE(Face().pixmap().isNull());
    Choose(L::kFace0); // face1.gif is missing
    EXPECT_TRUE(Face().pixmap().isNull());
    Choose(L::kDuplicateFirst);
    Choose(L::kFace255); // face256.gif is not a picture
    EXPECT_TRUE(Face().pixmap().isNull());
}

TEST_F(FactionDetails, aFileRemovedAfterTheLoad_stillShowsTheDetailsTheLoadRead)
{
    // Another faction is chosen while the file still exists, so the details checked below have to
    // be filled after its removal.
    Choose(L::kFace0);
    std::filesystem::remove(Savevars());

    const int row = RowOfRecord(L::kAllyTwice);
    ClickRow(Factions(), row);
    EXPECT_EQ(FactionBox().text(), Factions().SubItemText(row, 1));
    EXPECT_EQ(Entries(Allies()), Names({ L::kClanForwardTarget, L::kClanForwardTarget, L::kLongName }));
    Choose(L::kDuplicateFirst);
    EXPECT_FALSE(Face().pixmap().isNull());
    EXPECT_EQ(BoxesAsked(), 0u);
}

// Both factions have the same name, so a lookup by name would give one of them the other's
// details. Reputation, allies, enemies and picture all differ between the two, and each is
// checked.
TEST_F(FactionDetails, theSecondOfTwoNamesakes_showsItsOwnRecord)
{
    Choose(L::kDuplicateSecond);
    EXPECT_EQ(FactionBox().text(), QStringLiteral("-55"));
    EXPECT_EQ(Current(Page::Factions), -55);
    EXPECT_EQ(Entries(Allies()), Names({ L::kAccentName, L::kCp1252Name }));
    EXPECT_EQ(Entries(Enemies()), QStringList { QStringLiteral("Ashen Hand") });
    EXPECT_EQ(Rgb(Face().pixmap().toImage()), Rgb(QImage(QStringLiteral("faces/face251.gif"))));

    // Going back to the first shows that nothing of the second lingers in the details.
    Choose(L::kDuplicateFirst);
    EXPECT_EQ(FactionBox().text(), QStringLiteral("55"));
    EXPECT_EQ(Entries(Allies()), Names({ L::kLongName }));
    EXPECT_EQ(Entries(Enemies()), QStringList { QStringLiteral("Ashen Hand  ") });
    EXPECT_EQ(Rgb(Face().pixmap().toImage()), Rgb(QImage(QStringLiteral("faces/face13.gif"))));
}

TEST_F(FactionDetails, editingTheSecondNamesake_savesIntoItsOwnRecord)
{
    // Sorted by name, the two rows of the same name are side by side.
    FactionSorterOf(Window()).OnHeaderClick(0);
    // Read before the edit, to be compared byte by byte with the saved file.
    const auto before = ReadBytes(Savevars());
    Choose(L::kDuplicateSecond);
    FactionBox().setText(QStringLiteral("-56"));
    // The neighbour with the same name must not take the typed value.
    EXPECT_EQ(Factions().SubItemText(RowOfRecord(L::kDuplicateFirst), 1), QStringLiteral("55"));
    ASSERT_TRUE(Window().RunSave());

    const auto after = ReadBytes(Savevars());
    const std::size_t second = gm::FactionReputationOffset(L::kDuplicateSecond);
    EXPECT_EQ(gm::GetInt16(after, second), -56);
    EXPECT_EQ(gm::GetInt16(after, gm::FactionReputationOffset(L::kDuplicateFirst)), 55);
    // Only the two bytes of this reputation may differ. Going from -55 to -56 (FFC9 to FFC8)
    // changes just one of them, so the loop allows either without asking for both.
    for (std::size_t at : DifferingOffsets(before, after))
        EXPECT_TRUE(at == second || at == second + 1) << at;
}

} // namespace
