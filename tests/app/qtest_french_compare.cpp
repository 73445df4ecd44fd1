// Comparing and the history in French: the menu entries, the dialogs, the count of differences
// and the status line's sentences; the other side's name, read from a file, stays as it is.
#include "app/Translations.h"
#include "models/SlotComparison.h"
#include "ui/CompareCommands.h"
#include "ui/CompareDialog.h"
#include "ui/HistoryDialog.h"
#include "ui/PagesFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace kelvar::test {
namespace {

// Runs the main window with French installed and walks one comparison through it: the menu texts,
// the compare dialog, the difference count, taking a row across and the history dialog.
// FrenchCompare keeps the translations alive around the loaded window, and WithDialog lets the
// test act inside a modal dialog while the call that opened it is still blocked. The steps build
// on each other: the comparison started through the dialog is the one the later row checks read.
QString Fr(const char* text) { return QString::fromUtf8(text); }

// A modal dialog holds open() until it closes, so a timer started beforehand looks every 10 ms for
// an active modal widget of type T and hands it to drive. drive has to close the dialog, or open()
// does not return. A modal of another type is left alone. The result is false when open() came
// back without a T having been seen.
template <typename T>
bool WithDialog(const std::function<void()>& open, const std::function<void(T&)>& drive)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before drive runs, because events handled inside drive could otherwise bring
            // another tick and enter it a second time.
            poll.stop();
            seen = true;
            drive(*dialog);
        }
    });
    poll.start();
    open();
    return seen;
}

class FrenchCompare : public LoadedWindow {
protected:
    void SetUp() override
    {
        // Comes before the window is built, so that texts set during its construction are already
        // French.
        m_french.emplace(QLocale(QLocale::French, QLocale::France));
        ASSERT_TRUE(m_french->Translated());
        LoadedWindow::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the window is taken down while the translations still exist.
        LoadedWindow::TearDown();
        m_french.reset();
    }

    std::optional<Translations> m_french;
};

TEST_F(FrenchCompare, menusDialogsCountAndSentencesAreFrench)
{
    EXPECT_EQ(Find<QAction>("mnuCompareWith").text(), Fr("Comparer a&vec..."));
    EXPECT_EQ(Find<QAction>("mnuStopComparing").text(), Fr("Arrêter &la comparaison"));
    EXPECT_EQ(Find<QAction>("mnuOnlyDiffering").text(), Fr("Seulement les lignes qui &diffèrent"));
    EXPECT_EQ(Find<QAction>("mnuTakeChosen").text(), Fr("&Prendre leurs valeurs"));
    EXPECT_EQ(Find<QAction>("mnuTakeAll").text(), Fr("Prendre to&utes les valeurs qui diffèrent"));
    EXPECT_EQ(Find<QAction>("mnuHistory").text(), Fr("&Historique..."));

    // One caption serves three times: to pick the slot in the dialog, as the new column's heading
    // and inside the status sentences.
    const QString other = SlotTabsOf(Window()).Caption(2);
    const bool shown = WithDialog<CompareDialog>([this] { Find<QAction>("mnuCompareWith").trigger(); },
        [&](CompareDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), Fr("Comparer avec"));
            EXPECT_EQ(dialog.SlotOption()->text(), Fr("Un autre &emplacement de ce dossier\u00a0:"));
            EXPECT_EQ(dialog.BackupOption()->text(), Fr("Une &copie de secours de cet emplacement\u00a0:"));
            EXPECT_EQ(dialog.FolderOption()->text(), Fr("Un emplacement d’un autre dossier de &jeu\u00a0:"));
            EXPECT_EQ(dialog.FileOption()->text(), Fr("Un &fichier de sauvegarde\u00a0:"));
            EXPECT_EQ(dialog.CompareButton()->text(), Fr("C&omparer"));
            dialog.Slots()->setCurrentIndex(dialog.Slots()->findText(other));
            dialog.CompareButton()->click();
        });
    ASSERT_TRUE(shown);
    auto& comparison = Find<CompareCommands>("CompareCommands").Comparison();
    ASSERT_TRUE(comparison.Active());
    // The slot's name as its file gives it, not translated.
    EXPECT_EQ(Regions().ColumnCaption(ColumnCount(Area::Regions)), other);
    EXPECT_EQ(Find<QLabel>("lblDifferences").text(), Fr("Différences\u00a0: %1").arg(comparison.DifferenceCount()));
    EXPECT_EQ(StatusOf(Window())->currentMessage(), Fr("Comparé avec %1.").arg(other));

    // A chosen row that is alike: nothing to take, and the status line says so.
    int alike = -1;
    for (int row = 0; row < Regions().RowCount() && alike < 0; ++row)
        if (!comparison.Differs(Area::Regions, Regions().SourceRow(row)))
            alike = row;
    // Skipped when every region differs, since the data need not hold an equal row; a differing
    // row is required further down.
    if (alike >= 0) {
        Regions().SetSelectedRow(alike);
        Find<QAction>("mnuTakeChosen").trigger();
        EXPECT_EQ(StatusOf(Window())->currentMessage(), Fr("Aucune ligne choisie ne diffère de %1.").arg(other));
    }

    // A row that differs, taken across: one value, said in French; only the differing rows
    // shown.
    int differing = -1;
    for (int row = 0; row < Regions().RowCount() && differing < 0; ++row)
        if (comparison.Differs(Area::Regions, Regions().SourceRow(row)))
            differing = row;
    ASSERT_GE(differing, 0);
    Regions().SetSelectedRow(differing);
    Find<QAction>("mnuTakeChosen").trigger();
    EXPECT_EQ(StatusOf(Window())->currentMessage(), Fr("1 valeur prise de %1.").arg(other));
    Find<QAction>("mnuOnlyDiffering").setChecked(true);
    // Both sides are read after the take, so the expected number is the comparison's present one,
    // not the count from before.
    EXPECT_EQ(Regions().RowCount(), static_cast<int>(comparison.DifferingRows(Area::Regions).size()));

    const bool history = WithDialog<HistoryDialog>([this] { Find<QAction>("mnuHistory").trigger(); },
        [&](HistoryDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), Fr("Historique"));
            EXPECT_EQ(dialog.CompareButton()->text(), Fr("&Comparer avec la copie de secours d’avant"));
            EXPECT_EQ(dialog.RestoreButton()->text(), Fr("&Restaurer la copie de secours d’avant"));
            dialog.reject();
        });
    EXPECT_TRUE(history);
}

} // namespace
} // namespace kelvar::test
