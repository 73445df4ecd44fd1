// The pending-changes dialog over a loaded slot: one line per edited value in the lists' order,
// page by page, with the file's value and the new one; Revert of the chosen lines leaves the
// others; Enter on a line goes to its row; Save closes it once the file holds the values.
#include "GameFolderMaker.h"
#include "core/ClassicSlot.h"
#include "core/NameTables.h"
#include "support/TempDir.h"
#include "ui/PendingChangesDialog.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kelvar {
namespace {

namespace gm = gamemaker;

// Fixture in which a test edits the loaded document first and then builds the dialog from it. The
// callbacks stand in for the main window: they record what the dialog asks for, so a test can
// check both the request and what the dialog shows afterwards.
class PendingChanges : public testing::Test {
protected:
    PendingChanges()
    {
        gm::MakeGameFolder(dir.path());
        SlotDocument loaded;
        LoadClassicSlot(loaded, gm::SavevarsPath(dir.path(), 0), StandardNameTables(), dir.path().string(), 0);
        // The document is filled before the callbacks are set. The faction order calls
        // FactionCount() at each use, so it follows whatever the document holds then.
        doc.Assign(std::move(loaded));
        // The faction list as if sorted in reverse file order; the region list in file order.
        actions.Position = [this](Area area, int row) {
            return area == Area::Regions ? row : doc.FactionCount() - 1 - row;
        };
        // Notes the request and then really reverts the rows, so the list can be checked against a
        // document that has changed.
        actions.Revert = [this](Area area, const std::vector<int>& rows) {
            reverted.push_back({ area, rows });
            doc.RevertRows(area, rows);
        };
        // The third member is a fixed 0, and the expected value in the Enter test has the same 0,
        // so that comparison covers area and row.
        actions.GoTo = [this](Area area, int row) { wentTo.push_back({ area, row, 0 }); };
    }

    // Texts of all columns of one line, left to right. The index must be below
    // topLevelItemCount(), as topLevelItem() gives null beyond it.
    QStringList Line(const QTreeWidget& lines, int index) const
    {
        QStringList texts;
        for (int c = 0; c < lines.columnCount(); ++c)
            texts << lines.topLevelItem(index)->text(c);
        return texts;
    }

    static QString Name(const SlotDocument& d, Area area, int row)
    {
        return QString::fromStdString(area == Area::Regions ? d.RegionText(row, 0) : d.FactionText(row, 0));
    }

    // Declared before the document, so it is destroyed after it.
    test::TempDir dir;
    SlotDocument doc;
    PendingChangesDialog::Actions actions;
    std::vector<std::pair<Area, std::vector<int>>> reverted;
    std::vector<PendingEdit> wentTo;
};

TEST_F(PendingChanges, listsEveryEditInTheListsOrderAndRevertOfOneLeavesTheOthers)
{
    ASSERT_TRUE(doc.SetValue(Area::Factions, 10, 77));
    ASSERT_TRUE(doc.SetValue(Area::Factions, 300, -12));
    ASSERT_TRUE(doc.SetValue(Area::Regions, 4, 500));
    PendingChangesDialog dialog(doc, actions);
    QTreeWidget& lines = *dialog.Lines();

    ASSERT_EQ(lines.topLevelItemCount(), 3);
    // The columns are area, name, file value and new value. The parentheses around the list keep
    // its commas from splitting the macro's arguments.
    EXPECT_EQ(Line(lines, 0),
        (QStringList {
            "Regions", Name(doc, Area::Regions, 4), QString::number(doc.LoadedValue(Area::Regions, 4)), "500" }));
    // Record 300 stands above record 10 in the faction list as shown.
    EXPECT_EQ(Line(lines, 1),
        (QStringList { "Factions", Name(doc, Area::Factions, 300),
            QString::number(doc.LoadedValue(Area::Factions, 300)), "-12" }));
    EXPECT_EQ(Line(lines, 2).at(1), Name(doc, Area::Factions, 10));

    auto* revert = dialog.findChild<QPushButton*>("cmdRevert");
    ASSERT_NE(revert, nullptr);
    EXPECT_FALSE(revert->isEnabled()); // nothing chosen yet
    // The click below has an effect only if this selection enabled the button, since a disabled
    // button ignores clicks.
    lines.topLevelItem(1)->setSelected(true);
    QTest::mouseClick(revert, Qt::LeftButton);

    ASSERT_EQ(reverted.size(), 1u);
    EXPECT_EQ(reverted[0].first, Area::Factions);
    EXPECT_EQ(reverted[0].second, std::vector<int> { 300 });
    ASSERT_EQ(lines.topLevelItemCount(), 2);
    EXPECT_EQ(Line(lines, 0).at(3), "500");
    EXPECT_EQ(Line(lines, 1).at(1), Name(doc, Area::Factions, 10));
    EXPECT_EQ(Line(lines, 1).at(3), "77");
}

TEST_F(PendingChanges, enterOnALineGoesToItsRow)
{
    ASSERT_TRUE(doc.SetValue(Area::Regions, 7, 1));
    ASSERT_TRUE(doc.SetValue(Area::Factions, 20, 2));
    PendingChangesDialog dialog(doc, actions);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidget& lines = *dialog.Lines();
    lines.setFocus();
    lines.setCurrentItem(lines.topLevelItem(1));

    QTest::keyClick(&lines, Qt::Key_Return);

    EXPECT_EQ(wentTo, (std::vector<PendingEdit> { { Area::Factions, 20, 0 } }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PendingChanges, saveClosesOnlyWhenTheSaveWentThrough)
{
    ASSERT_TRUE(doc.SetValue(Area::Regions, 0, 3));
    bool saves = false;
    int asked = 0;
    // Set before the dialog is built from the actions. It captures the flag by reference, so the
    // same callback fails on the first click and succeeds on the second.
    actions.Save = [&] {
        ++asked;
        if (saves)
            doc.MarkSaved();
        return saves;
    };
    PendingChangesDialog dialog(doc, actions);
    dialog.show();
    auto* save = dialog.findChild<QPushButton*>("cmdSave");
    ASSERT_NE(save, nullptr);

    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    // A refused save leaves the dialog open with its line still listed.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Lines()->topLevelItemCount(), 1);

    saves = true;
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace kelvar
