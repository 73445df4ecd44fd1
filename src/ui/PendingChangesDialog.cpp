/*
 * Lists a document's unsaved changes and lets the user revert, save or jump to them. Refresh reads
 * the edits, sorts them as the lists show them and rebuilds the tree, with the changed guild ranks
 * after them. The commands turn a tree line back into an edit through m_shown, whose order must
 * therefore match the tree's first lines. Reverting, saving and going to a row are left to the
 * callbacks in m_actions, and the lines are read again after a revert or a failed save.
 */
#include "ui/PendingChangesDialog.h"

#include "models/SlotTableModel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace kelvar {

// The document is held by reference and read again at each Refresh, so it must outlive the dialog.
// Any of the callbacks may be empty: each is tested before it is called.
PendingChangesDialog::PendingChangesDialog(const SlotDocument& document, Actions actions, QWidget* parent)
    : QDialog(parent), m_document(document), m_actions(std::move(actions)), m_lines(new QTreeWidget(this)),
      m_revert(new QPushButton(tr("&Revert"), this)), m_save(new QPushButton(tr("&Save"), this))
{
    setObjectName("frmPendingChanges");
    setWindowTitle(tr("Pending Changes"));
    m_lines->setObjectName("lvwPendingChanges");
    m_lines->setAccessibleName(tr("Pending changes"));
    m_lines->setRootIsDecorated(false);
    m_lines->setUniformRowHeights(true);
    m_lines->setAllColumnsShowFocus(true);
    m_lines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lines->setHeaderLabels({ tr("Page"), tr("Name"), tr("In the file"), tr("New value") });
    m_lines->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_lines->header()->setStretchLastSection(false);
    m_revert->setObjectName("cmdRevert");
    m_save->setObjectName("cmdSave");
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName("cmdClose");
    // Enter on a line goes to its row: no button may take it as the dialog's default.
    for (QPushButton* button : { m_revert, m_save, close }) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_revert, QDialogButtonBox::ActionRole);
    buttons->addButton(m_save, QDialogButtonBox::AcceptRole);
    buttons->addButton(close, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lines);
    layout->addWidget(buttons);

    // The buttons' own roles would close the dialog before the command ran: each is wired alone.
    connect(m_revert, &QPushButton::clicked, this, &PendingChangesDialog::RevertChosen);
    connect(m_save, &QPushButton::clicked, this, &PendingChangesDialog::SaveAll);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_lines, &QTreeWidget::itemActivated, this,
        [this](QTreeWidgetItem* item) { GoToLine(m_lines->indexOfTopLevelItem(item)); });
    connect(m_lines, &QTreeWidget::itemSelectionChanged, this,
        [this] { m_revert->setEnabled(!m_lines->selectedItems().isEmpty()); });

    resize(520, 360);
    Refresh();
}

// Rebuilds the whole tree, so the earlier selection is lost and Revert starts disabled again.
void PendingChangesDialog::Refresh()
{
    std::vector<PendingEdit> edits = m_document.PendingEdits();
    // Page by page, each in its list's order; rows the list hides (the find field) come last,
    // in file order.
    const auto key = [this](const PendingEdit& e) {
        // Without a Position callback every row counts as hidden, which leaves plain row order
        // within each page.
        const int position = m_actions.Position ? m_actions.Position(e.Where, e.Row) : -1;
        // Compared from left to right: page, hidden or not, place in the list, row. Region row 12
        // shown at place 3 gives (0, 0, 3, 12); hidden, it gives (0, 1, -1, 12) and sorts after
        // every visible region but before the factions.
        return std::make_tuple(e.Where == Area::Regions ? 0 : 1, position < 0 ? 1 : 0, position, e.Row);
    };
    // Two edits of one region, its value and its punishment, have equal keys; the stable sort
    // keeps them in the order the document gave them.
    std::stable_sort(
        edits.begin(), edits.end(), [&](const PendingEdit& a, const PendingEdit& b) { return key(a) < key(b); });
    m_shown = std::move(edits);

    m_lines->clear();
    QList<QTreeWidgetItem*> items;
    for (const PendingEdit& e : m_shown) {
        const bool regions = e.Where == Area::Regions;
        QString name;
        QString before;
        QString after;
        if (e.Field == EditField::Crime) {
            name = tr("Pending crime");
            before = SlotTableModel::CrimeWords(m_document.LoadedCrime());
            after = SlotTableModel::CrimeWords(e.Value);
        } else if (e.Field == EditField::Punishment) {
            // No flags give an empty text, which would look like a missing value in the columns,
            // so it is put into words.
            const auto words = [this](int flags) {
                const QString text = SlotTableModel::PunishmentWords(flags);
                return text.isEmpty() ? tr("no punishment") : text;
            };
            name = tr("%1: punishment").arg(QString::fromStdString(m_document.RegionText(e.Row, 0)));
            before = words(m_document.LoadedPunishment(e.Row));
            after = words(e.Value);
        } else {
            name = QString::fromStdString(regions ? m_document.RegionText(e.Row, 0) : m_document.FactionText(e.Row, 0));
            before = QString::number(m_document.LoadedValue(e.Where, e.Row));
            after = QString::number(e.Value);
        }
        auto* item = new QTreeWidgetItem({ regions ? tr("Regions") : tr("Factions"), name, before, after });
        item->setTextAlignment(2, Qt::AlignCenter);
        item->setTextAlignment(3, Qt::AlignCenter);
        items << item;
    }
    // The ranks changed on the guild page follow, in file order: Revert to File and undo take
    // them back.
    for (int row = 0; row < m_document.GuildCount(); ++row) {
        if (!m_document.GuildDiffers(row))
            continue;
        auto* item = new QTreeWidgetItem({ tr("Guilds"), QString::fromStdString(m_document.GuildName(row)),
            QString::number(m_document.Guild(row).Loaded), QString::number(m_document.Guild(row).Current) });
        item->setTextAlignment(2, Qt::AlignCenter);
        item->setTextAlignment(3, Qt::AlignCenter);
        items << item;
    }
    // The items were made without a parent; the tree takes ownership of them here.
    m_lines->addTopLevelItems(items);
    // Column 1 is left out because the header stretches it over the remaining width.
    for (int c = 0; c < m_lines->columnCount(); ++c)
        if (c != 1)
            m_lines->resizeColumnToContents(c);
    // Gives the keyboard a starting line without selecting it, so nothing is marked for Revert
    // until the user chooses.
    if (!items.isEmpty())
        m_lines->setCurrentItem(items.front(), 0, QItemSelectionModel::NoUpdate);
    m_revert->setEnabled(false);
    // Counts the guild lines too, so Save is available when only ranks have changed and m_shown is
    // empty.
    m_save->setEnabled(!items.isEmpty());
}

void PendingChangesDialog::RevertChosen()
{
    std::vector<int> regions;
    std::vector<int> factions;
    for (QTreeWidgetItem* item : m_lines->selectedItems()) {
        const int line = m_lines->indexOfTopLevelItem(item);
        // Guild lines end here: they have no PendingEdit to revert.
        if (line < 0 || line >= static_cast<int>(m_shown.size()))
            continue;
        const PendingEdit& e = m_shown[static_cast<std::size_t>(line)];
        (e.Where == Area::Regions ? regions : factions).push_back(e.Row);
    }
    // A region's value and its punishment are two lines of one row: it goes back once.
    std::sort(regions.begin(), regions.end());
    // Unique drops only neighbouring duplicates, hence the sort before it: 5, 2, 5 becomes 2, 5, 5
    // and then 2, 5.
    regions.erase(std::unique(regions.begin(), regions.end()), regions.end());
    std::sort(factions.begin(), factions.end());
    if (m_actions.Revert) {
        // One call for each page with chosen rows, so a selection across both pages reverts in two
        // calls, regions first.
        if (!regions.empty())
            m_actions.Revert(Area::Regions, regions);
        if (!factions.empty())
            m_actions.Revert(Area::Factions, factions);
    }
    Refresh();
}

void PendingChangesDialog::SaveAll()
{
    // The dialog closes only when the save reports success. A missing callback counts as a
    // failure, and the lines are then read again to match what the document holds now.
    if (m_actions.Save && m_actions.Save())
        accept();
    else
        Refresh();
}

void PendingChangesDialog::GoToLine(int line)
{
    if (line < 0 || line >= static_cast<int>(m_shown.size()))
        return;
    // Taken by value, so the edit stays valid even if m_shown is rebuilt while the dialog closes.
    const PendingEdit e = m_shown[static_cast<std::size_t>(line)];
    accept();
    // The pending crime has no row: the dialog closes on the page that shows it.
    if (m_actions.GoTo)
        m_actions.GoTo(e.Where, e.Row < 0 ? 0 : e.Row);
}

} // namespace kelvar
