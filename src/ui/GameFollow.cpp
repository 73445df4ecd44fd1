/*
 * Keeps the screen in step with the save files while the game writes them. The watcher's signal
 * leads to OnSettled, which follows the folders first, then compares the slot's files with what
 * the document was loaded from, and reloads or, with edits pending, puts up the bar. Reloads run
 * through ReloadKeepingView, which captures both lists before and restores them after. The
 * session's signals hide the bar once its message is settled and renew the watch.
 */
#include "ui/GameFollow.h"

#include "core/ClassicSlot.h"
#include "core/SlotColumns.h"
#include "models/SaveWatcher.h"
#include "models/SlotSession.h"
#include "ui/FactionPage.h"
#include "ui/ListView.h"
#include "ui/RegionPage.h"
#include "ui/ReloadBar.h"
#include "ui/SlotStrip.h"
#include "ui/TabStrip.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace kelvar {

GameFollow::GameFollow(SlotSession& session, Parts parts, QObject* parent)
    : QObject(parent), m_session(session), m_parts(std::move(parts)), m_watcher(new SaveWatcher(this))
{
    setObjectName(QStringLiteral("GameFollow"));
    connect(m_watcher, &SaveWatcher::Settled, this, &GameFollow::OnSettled);
    connect(&m_session, &SlotSession::loaded, this, [this] {
        // What the bar spoke of is on screen now, or gone with the slot it was about.
        m_parts.Bar->hide();
        Rewatch();
    });
    connect(&m_session, &SlotSession::filesChanged, this, &GameFollow::Rewatch);
    connect(&m_session, &SlotSession::cleared, this, [this] {
        m_parts.Bar->hide();
        Rewatch();
    });
    connect(m_parts.Bar, &ReloadBar::ReloadChosen, this, &GameFollow::ReloadKeepingEdits);
    // A save settles what the bar spoke of: the files hold the edits now, over the game's save
    // or in place of it, and the next change of them is someone else's.
    connect(&m_session, &SlotSession::saveFinished, this, [this](bool saved) {
        if (saved)
            m_parts.Bar->hide();
    });
    // With the edits reverted there is nothing to keep on top: the game's save is shown, as when
    // it saves with nothing pending. (Undoing them does not: they stay to be redone.)
    connect(&m_session, &SlotSession::rowsReverted, this, [this] {
        // The reload waits for the event loop, so that it does not run inside the session's own
        // rowsReverted signal. Both conditions are tested again then, because an edit or a load in
        // between may have settled the matter. isHidden, unlike isVisible, does not turn true
        // merely because the window around the bar is not shown.
        if (!m_session.IsModified() && !m_parts.Bar->isHidden())
            QTimer::singleShot(0, this, [this] {
                if (m_parts.Bar->isHidden() || m_session.IsModified())
                    return;
                m_parts.Bar->hide();
                // The files are compared once more in there, so nothing is reloaded if they match
                // the document after all.
                OnSettled(true, false);
            });
    });
}

void GameFollow::Rewatch()
{
    // With no slot loaded the list stays empty and only the folders are watched.
    QStringList files;
    const SlotDocument& doc = m_session.Document();
    if (doc.Loaded())
        for (const SourceFile& file : doc.Files())
            files << QString::fromStdString(file.Path.string());
    m_watcher->Watch(files, m_parts.Slots->WatchedFolders());
}

bool GameFollow::FilesChangedOnDisk() const
{
    for (const SourceFile& file : m_session.Document().Files()) {
        const auto now = CurrentIdentity(file.Path);
        // A file gone in the middle of the game's save comes back with it; the next burst tells.
        if (now && !(*now == file.Identity))
            return true;
    }
    return false;
}

QString GameFollow::SavedSentence() const
{
    // The latest modification time among the slot's files stands for the whole save: files written
    // at 14:02 and 14:03 give "at 14:03".
    const SlotDocument& doc = m_session.Document();
    QDateTime when;
    for (const SourceFile& file : doc.Files()) {
        const QDateTime modified = QFileInfo(QString::fromStdString(file.Path.string())).lastModified();
        if (!when.isValid() || modified > when)
            when = modified;
    }
    return tr("The game saved %1 at %2")
        .arg(QString::fromStdString(doc.SlotName()), when.toString(QStringLiteral("HH:mm")));
}

void GameFollow::OnSettled(bool slotFiles, bool folders)
{
    // Folders come first: following them may clear the session or rename the slot, and the tests
    // and the sentence below must see the result.
    if (folders)
        FollowFolders();
    const SlotDocument& doc = m_session.Document();
    if (slotFiles && doc.Loaded() && FilesChangedOnDisk()) {
        if (!m_session.IsModified()) {
            // Made before the reload, so that it tells of the save that caused it.
            const QString saved = SavedSentence();
            ReloadKeepingView([this] { m_session.Reload(); });
            if (m_parts.Status)
                m_parts.Status(tr("%1; shown again").arg(saved));
        } else {
            // Nothing is read under the user's edits: they choose.
            m_parts.Bar->Tell(tr("%1.").arg(SavedSentence()));
        }
    }
    // Renewed even when nothing was reloaded, since the folders to watch may have changed.
    Rewatch();
}

void GameFollow::ReloadKeepingEdits()
{
    SlotSession::KeptReload result = SlotSession::KeptReload::NoSlot;
    // The reload runs within this call, so the captured result is set before it is looked at
    // below.
    ReloadKeepingView([this, &result] { result = m_session.ReloadKeepingEdits(); });
    if (!m_parts.Status)
        return;
    switch (result) {
    case SlotSession::KeptReload::Reloaded:
        m_parts.Status(tr("%1; shown again with your edits on top").arg(SavedSentence()));
        break;
    case SlotSession::KeptReload::NotWhole:
        m_parts.Status(
            tr("%1, but its files cannot be read whole yet; your edits are kept as they were").arg(SavedSentence()));
        break;
    case SlotSession::KeptReload::RowsGone: {
        const SlotDocument& doc = m_session.Document();
        QStringList names;
        // The first column of each edited row that was not found, then the guilds whose membership
        // is gone, joined into one sentence.
        for (const PendingEdit& edit : m_session.EditsWithoutRow())
            names << QString::fromStdString(doc.CellText(edit.Where, edit.Row, 0));
        for (const int row : m_session.RanksWithoutMembership())
            names << QString::fromStdString(doc.GuildName(row));
        m_parts.Status(tr("%1, but it no longer has %2; your edits are kept as they were")
                           .arg(SavedSentence(), names.join(QStringLiteral(", "))));
        break;
    }
    case SlotSession::KeptReload::NoSlot:
        break;
    }
}

void GameFollow::FollowFolders()
{
    SlotDocument& doc = m_session.Document();
    // Noted before the tabs are read again. The slot's number finds it afterwards, as its tab may
    // stand at another position or be gone.
    const bool loaded = doc.Loaded();
    const int slot = doc.Slot();
    const int selected = m_parts.SlotTabs->SelectedTab();
    m_session.RefreshSaves();
    m_parts.Slots->ReadSaveNames(false);
    if (!loaded) {
        // With no slot loaded the selected tab is kept only while it exists: with tab 4 selected
        // and three tabs left, nothing is selected here.
        if (selected >= 0 && selected < m_parts.SlotTabs->TabCount())
            m_parts.Slots->SelectQuietly(selected);
        return;
    }
    const int position = m_parts.Slots->PositionOf(slot);
    if (position >= 0 && m_parts.Slots->SlotThere(position)) {
        m_parts.Slots->SelectQuietly(position);
        // The game may have named the save anew.
        doc.SetSlotName(m_parts.Slots->Caption(position).toStdString());
        return;
    }
    const QString name = QString::fromStdString(doc.SlotName());
    // The question is asked only when edits would be lost. Without a MayLeaveSlot callback, or
    // with nothing pending, the slot is cleared at once.
    if (m_session.IsModified() && m_parts.MayLeaveSlot && !m_parts.MayLeaveSlot()) {
        if (m_parts.Status)
            m_parts.Status(tr("%1 is no longer in the game's folder; your edits are still shown").arg(name));
        return;
    }
    m_session.Clear();
    if (m_parts.Status)
        m_parts.Status(tr("%1 is no longer in the game's folder").arg(name));
}

GameFollow::ViewState GameFollow::Capture(ListView* list) const
{
    ViewState state;
    if (list->Sorted()) {
        state.sortColumn = list->SortKey();
        state.sortOrder = list->SortOrder();
    }
    // Rows are kept as document rows, because positions on screen depend on the sort and the
    // filter.
    const int current = list->SourceRow(list->SelectedRow());
    if (current >= 0)
        state.chosen.push_back(current);
    // The current row goes in once, at the front: with 7 current and 3, 7 and 9 selected, the list
    // is 7, 3, 9.
    for (const int row : list->SelectedSourceRows())
        if (row != current)
            state.chosen.push_back(row);
    state.scroll = list->verticalScrollBar()->value();
    return state;
}

void GameFollow::Restore(ListView* list, Area area, const ViewState& state)
{
    // The sort comes before the rows and the scroll, since it decides the position of each row. A
    // column the area does not have leaves the order as the load made it.
    if (const ColumnInfo* column = ColumnAt(area, state.sortColumn))
        list->SortRows(state.sortColumn, column->Sort, state.sortOrder);
    QList<int> rows;
    // A row the filter hides has no position and is dropped; the others keep their order, the
    // current one first.
    for (const int row : state.chosen)
        if (const int position = list->RowOfSource(row); position >= 0)
            rows << position;
    if (!rows.isEmpty()) {
        list->SetSelectedRows(rows);
        if (area == Area::Regions)
            m_parts.Regions->ChooseSelectedRow();
        else
            m_parts.Factions->ChooseSelectedRow();
    }
    // Qt lays out a view's items late. Laid out now, the scroll bar has the range of the new rows;
    // otherwise setValue would cut the position to the old range.
    list->doItemsLayout();
    list->verticalScrollBar()->setValue(state.scroll);
}

void GameFollow::ReloadKeepingView(const std::function<void()>& reload)
{
    // A QPointer turns null if the reload destroys the widget. One that was only hidden, such as a
    // button on the reload bar, is passed over by the visibility test below.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    ListView* regions = m_parts.Regions->List();
    ListView* factions = m_parts.Factions->List();
    const ViewState regionState = Capture(regions);
    const ViewState factionState = Capture(factions);
    reload();
    Restore(regions, Area::Regions, regionState);
    Restore(factions, Area::Factions, factionState);
    // The load put the focus on the page's list; whoever had it before keeps it.
    if (focus && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
}

} // namespace kelvar
