/*
 * Shows the saves as a two-level tree, a line for each save with its changed values beneath, and
 * turns the current line and a button click into a choice for the caller. The top lines are added
 * in the order of m_saves, so a top line's position is also its index in that vector;
 * SaveOfCurrentLine, UpdateButtons and Choose depend on this, and sorting the tree would break it.
 * Choose stores the choice and accepts the dialog, and the caller reads it through Chosen once the
 * dialog has ended. Comparing and restoring are left to the caller.
 */
#include "ui/HistoryDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvar {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// One file with a backup is enough, even if the save's other files have none; a save without files
// gives false.
bool HasBackup(const HistorySave& save)
{
    return std::any_of(save.Files.begin(), save.Files.end(), [](const HistoryFile& f) { return !f.Backup.empty(); });
}

} // namespace

HistoryDialog::HistoryDialog(std::vector<HistorySave> saves, const QString& slotName, QWidget* parent)
    : QDialog(parent), m_saves(std::move(saves))
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(tr("History"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(this);
    intro->setObjectName(QStringLiteral("lblHistory"));
    // The slot's name becomes part of this text, and with automatic format detection a name
    // holding tags could be drawn as rich text.
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    intro->setText(m_saves.empty()
            ? tr("Kelvar has not saved \"%1\" yet.").arg(slotName)
            : tr("The saves Kelvar made of \"%1\", newest first, with the values each changed.").arg(slotName));
    layout->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwHistory"));
    m_list->setAccessibleName(tr("Saves"));
    m_list->setHeaderLabels({ tr("Saved"), tr("Name"), tr("Old"), tr("New"), tr("File") });
    for (const HistorySave& save : m_saves) {
        const int n = static_cast<int>(save.Changes.size());
        auto* top = new QTreeWidgetItem(m_list, { Q(save.When), n == 1 ? tr("1 value") : tr("%1 values").arg(n) });
        for (const HistoryChange& c : save.Changes) {
            // The kind is tested before the area, so a crime or rank change is named as such
            // whatever its Where says; Where only separates regions from factions among the
            // remaining kinds.
            const QString page = c.Kind == HistoryKind::Punishment ? tr("Punishment")
                : c.Kind == HistoryKind::Crime                     ? tr("Crime")
                : c.Kind == HistoryKind::Rank                      ? tr("Guild")
                : c.Where == Area::Regions                         ? tr("Region")
                                                                   : tr("Faction");
            // An index outside the save's files leaves the cell empty: with two files, 0 and 1
            // give a name, while -1 and 2 give none.
            const QString file = c.File >= 0 && c.File < static_cast<int>(save.Files.size())
                ? Q(save.Files[static_cast<std::size_t>(c.File)].Path.filename().string())
                : QString();
            auto* line = new QTreeWidgetItem(
                top, { page, Q(c.Name), QString::number(c.Old), QString::number(c.New), file });
            line->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            line->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    m_list->expandAll();
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button with the action role does not close the dialog by itself, unlike Close, which
    // arrives as rejected; Choose has to end the dialog.
    m_compare = buttons->addButton(tr("&Compare with the Backup Before"), QDialogButtonBox::ActionRole);
    m_compare->setObjectName(QStringLiteral("cmdHistoryCompare"));
    m_restore = buttons->addButton(tr("&Restore the Backup Before"), QDialogButtonBox::ActionRole);
    m_restore->setObjectName(QStringLiteral("cmdHistoryRestore"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_compare, &QPushButton::clicked, this, [this] { Choose(Action::CompareWithBackup); });
    connect(m_restore, &QPushButton::clicked, this, [this] { Choose(Action::Restore); });
    // Connected only after both buttons exist, because UpdateButtons uses them and the selection
    // below already triggers it.
    connect(m_list, &QTreeWidget::currentItemChanged, this, &HistoryDialog::UpdateButtons);
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // With no saves there is no current line and no signal, so this call is what disables the
    // buttons.
    UpdateButtons();
    resize(560, 360);
}

// Climbs from a change to the save above it: any change under the second save gives 1, the same as
// that save's own line.
int HistoryDialog::SaveOfCurrentLine() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return -1;
    while (item->parent())
        item = item->parent();
    return m_list->indexOfTopLevelItem(item);
}

void HistoryDialog::UpdateButtons()
{
    const int save = SaveOfCurrentLine();
    const bool backup = save >= 0 && HasBackup(m_saves[static_cast<std::size_t>(save)]);
    m_compare->setEnabled(backup);
    m_restore->setEnabled(backup);
}

void HistoryDialog::Choose(Action action)
{
    const int save = SaveOfCurrentLine();
    if (save < 0)
        return;
    // The choice holds its own copy of the save and is set before accept, so it is complete when
    // the dialog reports its end.
    m_choice = Choice { action, m_saves[static_cast<std::size_t>(save)] };
    accept();
}

// The result is checked as well as the choice, so a dialog closed without choosing gives nothing.
std::optional<HistoryDialog::Choice> HistoryDialog::Chosen() const
{
    return result() == QDialog::Accepted ? m_choice : std::nullopt;
}

} // namespace kelvar
