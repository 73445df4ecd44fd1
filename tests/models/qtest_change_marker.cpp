// The change marker of the table models: a row whose value differs from the file is bold, its
// picture carries the marker and its accessible description says "edited"; the marks follow
// edits, edits undone by hand, and a save that makes the shown values the file's, each told to
// the views for the rows it concerns.
#include "GameFolderMaker.h"
#include "core/ClassicSlot.h"
#include "core/NameTables.h"
#include "models/SlotTableModel.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kelvar {
namespace {

namespace gm = gamemaker;

const QColor kStanding(Qt::green);

class ChangeMarker : public testing::Test {
protected:
    ChangeMarker()
    {
        gm::MakeGameFolder(dir.path());
        SlotDocument loaded;
        LoadClassicSlot(loaded, gm::SavevarsPath(dir.path(), 0), StandardNameTables(), dir.path().string(), 0);
        doc.Assign(std::move(loaded));
        QPixmap pixmap(16, 16);
        pixmap.fill(kStanding);
        // One picture for every standing, so that the marker alone tells the pictures apart.
        factions.SetIcons({ QIcon(pixmap), QIcon(pixmap), QIcon(pixmap) });
    }

    QVariant Data(int row, int column, int role) const { return factions.index(row, column).data(role); }

    bool Marked(int row) const
    {
        const QImage picture = Data(row, 0, Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
        return picture.pixelColor(12, 12) != kStanding;
    }

    void ExpectEdited(int row, bool edited) const
    {
        EXPECT_EQ(Data(row, 3, SlotTableModel::EditedRole).toBool(), edited) << row;
        EXPECT_EQ(Data(row, 3, Qt::FontRole).value<QFont>().bold(), edited) << row;
        EXPECT_EQ(Data(row, 0, Qt::AccessibleDescriptionRole).toString(), edited ? "edited" : "") << row;
        EXPECT_EQ(Marked(row), edited) << row;
        // The standing's own picture stays readable under the marker.
        const QImage picture = Data(row, 0, Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
        EXPECT_EQ(picture.pixelColor(3, 3), kStanding) << row;
    }

    test::TempDir dir;
    SlotDocument doc;
    SlotTableModel factions { doc, Area::Factions };
    QAbstractItemModelTester tester { &factions, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(ChangeMarker, marksExactlyTheRowsThatDifferFromTheFile)
{
    for (const int row : { 0, 5, 365 })
        ExpectEdited(row, false);
    ASSERT_TRUE(doc.SetValues(Area::Factions, std::vector<int> { 5, 6, 7 }, 99));
    for (const int row : { 5, 6, 7 })
        ExpectEdited(row, true);
    ExpectEdited(4, false);
    ExpectEdited(8, false);

    // Typing the file's value again is no edit any more.
    ASSERT_TRUE(doc.SetValue(Area::Factions, 6, doc.LoadedValue(Area::Factions, 6)));
    ExpectEdited(6, false);
}

TEST_F(ChangeMarker, aSaveTakesTheMarksAwayAndTellsTheirRows)
{
    ASSERT_TRUE(doc.SetValue(Area::Factions, 10, 1234));
    ASSERT_TRUE(doc.SetValue(Area::Factions, 20, 4321));
    QSignalSpy changed(&factions, &QAbstractItemModel::dataChanged);

    doc.MarkSaved();

    ExpectEdited(10, false);
    ExpectEdited(20, false);
    QList<int> rows;
    for (const QList<QVariant>& signal : changed) {
        rows << signal.at(0).toModelIndex().row();
        EXPECT_TRUE(signal.at(2).value<QList<int>>().contains(Qt::FontRole));
    }
    EXPECT_EQ(rows, (QList<int> { 10, 20 }));
}

} // namespace
} // namespace kelvar
