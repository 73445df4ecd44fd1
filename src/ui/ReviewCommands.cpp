/*
 * Runs the commands that act on a round of edits and keeps their actions and the edited-value
 * count in step with the session. The page tab picks the area, the area picks the list, and the
 * list's chosen source rows go to the session, after which the page's row choice is run again.
 * Nothing is cached here: Update reads the counts from the document at each signal of the session
 * or its undo stack.
 */
#include "ui/ReviewCommands.h"

#include "models/SlotSession.h"
#include "ui/ClearRecordDialog.h"
#include "ui/EditHistory.h"
#include "ui/FactionPage.h"
#include "ui/GuildPage.h"
#include "ui/ListView.h"
#include "ui/PendingChangesDialog.h"
#include "ui/RegionPage.h"
#include "ui/TabStrip.h"

#include <QAction>
#include <QLabel>
#include <QUndoStack>

namespace kelvar {

// m_alive points at the same session as the reference m_session. A QPointer turns null when its
// QObject goes, which a reference cannot show, and Update relies on that.
ReviewCommands::ReviewCommands(SlotSession& session, Parts parts, QObject* parent)
    : QObject(parent), m_session(session), m_alive(&session), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("ReviewCommands"));
    // Every edit, undo, redo and revert is a move of the undo stack; a load or a save changes
    // what counts as edited without one.
    connect(m_session.UndoStack(), &QUndoStack::indexChanged, this, &ReviewCommands::Update);
    connect(&m_session, &SlotSession::loaded, this, &ReviewCommands::Update);
    connect(&m_session, &SlotSession::cleared, this, &ReviewCommands::Update);
    connect(&m_session, &SlotSession::saveFinished, this, &ReviewCommands::Update);
    connect(&m_session, &SlotSession::modifiedChanged, this, &ReviewCommands::Update);
    // None of the signals has come yet, so the first state is set by hand.
    Update();
}

Area ReviewCommands::AreaInView() const
{
    // Any tab but 1 counts as regions, the guild page at 2 included. That is why SelectAll and
    // RevertToFile ask GuildsInView before they use this.
    return m_parts.PageTabs->SelectedTab() == 1 ? Area::Factions : Area::Regions;
}

ListView* ReviewCommands::ListInView() const
{
    return AreaInView() == Area::Factions ? m_parts.Factions->List() : m_parts.Regions->List();
}

void ReviewCommands::ChooseAgain(Area area)
{
    if (area == Area::Regions)
        m_parts.Regions->ChooseSelectedRow();
    else
        m_parts.Factions->ChooseSelectedRow();
}

void ReviewCommands::Update()
{
    // The session's stack is emptied as the session goes, after its document: nothing to count.
    if (!m_alive)
        return;
    // A pardon needs regions, not edits, so its action follows the region count while the other
    // two follow this count.
    const int count = m_session.Document().PendingCount();
    if (m_parts.ClearCriminalRecord)
        m_parts.ClearCriminalRecord->setEnabled(m_session.Document().RegionCount() > 0);
    m_parts.RevertToFile->setEnabled(count > 0);
    m_parts.PendingChanges->setEnabled(count > 0);
    if (m_parts.Count) {
        m_parts.Count->setText(tr("Edited: %1").arg(count));
        m_parts.Count->setVisible(count > 0);
    }
}

bool ReviewCommands::GuildsInView() const { return m_parts.Guilds && m_parts.PageTabs->SelectedTab() == 2; }

void ReviewCommands::SelectAll()
{
    // The guild page chooses one membership at a time.
    if (GuildsInView())
        return;
    ListView* list = ListInView();
    if (list->RowCount() < 1)
        return;
    QList<int> rows;
    // The chosen row stays the current one, the others join it.
    if (const int current = list->SelectedRow(); current >= 0)
        rows << current;
    // With four rows and row 2 current the order is 2, 0, 1, 3. With none current, row 0 goes in
    // first and the order is 0, 1, 2, 3.
    for (int row = 0; row < list->RowCount(); ++row)
        if (rows.isEmpty() || row != rows.front())
            rows << row;
    list->SetSelectedRows(rows);
    ChooseAgain(AreaInView());
}

void ReviewCommands::ClearCriminalRecord()
{
    std::vector<int> rows;
    if (AreaInView() == Area::Regions) {
        rows = m_parts.Regions->List()->SelectedSourceRows();
        if (rows.size() < 2)
            rows.clear();
    }
    ClearRecordDialog dialog(m_session, rows, m_parts.DialogParent);
    // The region page's row choice is run again even when another page is in view, as a pardon
    // concerns regions only.
    if (dialog.exec() == QDialog::Accepted)
        ChooseAgain(Area::Regions);
}

void ReviewCommands::RevertToFile()
{
    if (GuildsInView()) {
        m_parts.Guilds->RevertChosen();
        return;
    }
    const Area area = AreaInView();
    // The -1 added below is no list row but stands for the pending crime. The test for an empty
    // choice matters when there are no regions: 0 chosen of 0 would otherwise count as all of
    // them.
    std::vector<int> rows = ListInView()->SelectedSourceRows();
    // The pending crime belongs to the region page as a whole: it goes back with every region.
    if (area == Area::Regions && !rows.empty() && static_cast<int>(rows.size()) == m_session.Document().RegionCount())
        rows.push_back(-1);
    if (m_session.RevertRows(area, rows))
        ChooseAgain(area);
}

void ReviewCommands::ShowPendingChanges()
{
    PendingChangesDialog::Actions actions;
    // Looked up at each call, so the dialog gets the row's position in the list as it stands then.
    actions.Position = [this](Area area, int row) {
        return (area == Area::Regions ? m_parts.Regions->List() : m_parts.Factions->List())->RowOfSource(row);
    };
    actions.Revert = [this](Area area, const std::vector<int>& rows) {
        if (m_session.RevertRows(area, rows))
            ChooseAgain(area);
    };
    actions.Save = m_parts.Save;
    actions.GoTo = [this](Area area, int row) { m_parts.History->ShowRow(area, row); };
    PendingChangesDialog dialog(m_session.Document(), std::move(actions), m_parts.DialogParent);
    dialog.exec();
}

} // namespace kelvar
