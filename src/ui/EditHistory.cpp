/*
 * Ties the session's undo stack to the menu, the pages and the edit boxes. When the session
 * reports restored values, the page is switched, the row is found in its list and selected, and
 * the page is told to take it up. Changes of the stack refresh the two menu items. Widgets given
 * to TakeUndoKeys are watched through eventFilter, which passes undo and redo keys to the session.
 * The pages come from SetParts and the items from SetActions; until those are called, the handlers
 * find null pointers and do nothing.
 */
#include "ui/EditHistory.h"

#include "models/SlotSession.h"
#include "ui/FactionPage.h"
#include "ui/ListView.h"
#include "ui/RegionPage.h"
#include "ui/TabStrip.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUndoStack>

namespace kelvar {

namespace {

// Menu captions show names as they are: an '&' in a faction's name is no access key.
QString Literal(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

// Qt adds KeypadModifier to keys from the numeric pad, which would spoil the exact comparisons
// below.
QKeyCombination WithoutKeypad(const QKeyCombination& keys)
{
    return QKeyCombination(keys.keyboardModifiers() & ~Qt::KeypadModifier, keys.key());
}

} // namespace

EditHistory::EditHistory(SlotSession& session, QObject* parent) : QObject(parent), m_session(session)
{
    connect(&m_session, &SlotSession::valueRestored, this, &EditHistory::ShowRow);
    connect(&m_session, &SlotSession::valuesRestored, this, &EditHistory::ShowRows);
    // m_parts is read when the signal arrives, so SetParts may come after construction. Tab 0 is
    // the page ShowRow uses for regions.
    connect(&m_session, &SlotSession::crimeRestored, this, [this] {
        if (m_parts.PageTabs && m_parts.PageTabs->SelectedTab() != 0)
            m_parts.PageTabs->SelectTab(0);
    });
    connect(m_session.UndoStack(), &QUndoStack::indexChanged, this, &EditHistory::UpdateActions);
    connect(m_session.UndoStack(), &QUndoStack::cleanChanged, this, &EditHistory::UpdateActions);
}

// Call once, with both items non-null: a second call with the same items would connect them again,
// and one click would then undo two steps.
void EditHistory::SetActions(QAction* undo, QAction* redo)
{
    m_undo = undo;
    m_redo = redo;
    connect(m_undo, &QAction::triggered, &m_session, &SlotSession::Undo);
    connect(m_redo, &QAction::triggered, &m_session, &SlotSession::Redo);
    // The stack may not have changed yet, so no signal would set the first captions.
    UpdateActions();
}

void EditHistory::ShowRows(Area area, const QList<int>& rows)
{
    if (rows.isEmpty())
        return;
    // This does the groundwork for the whole step: it switches the page and clears the filter if
    // the first row is hidden.
    ShowRow(area, rows.front());
    if (rows.size() == 1 || !m_parts.Regions || !m_parts.Factions)
        return;
    ListView* list = area == Area::Regions ? m_parts.Regions->List() : m_parts.Factions->List();
    const int first = list->RowOfSource(rows.front());
    if (first < 0)
        return;
    // Source rows become list positions, the first row's in front and rows the list does not show
    // left out: rows 4, 9 and 12 at positions 2, -1 and 0 give 2, 0.
    QList<int> shown { first };
    for (const int row : rows)
        if (const int position = list->RowOfSource(row); position >= 0 && position != first)
            shown << position;
    list->SetSelectedRows(shown);
    // ShowRow chose the first row alone, so the page must take up the wider selection again.
    if (area == Area::Regions)
        m_parts.Regions->ChooseSelectedRow();
    else
        m_parts.Factions->ChooseSelectedRow();
}

void EditHistory::ShowRow(Area area, int row)
{
    if (!m_parts.Regions || !m_parts.Factions)
        return;
    const bool regions = area == Area::Regions;
    ListView* list = regions ? m_parts.Regions->List() : m_parts.Factions->List();
    QLineEdit* box = regions ? m_parts.Regions->Box() : m_parts.Factions->Box();
    // Read before the tab changes, because hiding a page takes the focus from a box on it.
    const QWidget* focus = QApplication::focusWidget();
    const bool typing = focus == m_parts.Regions->Box() || focus == m_parts.Factions->Box();
    const int page = regions ? 0 : 1;
    bool switched = false;
    if (m_parts.PageTabs && m_parts.PageTabs->SelectedTab() != page) {
        m_parts.PageTabs->SelectTab(page);
        switched = true;
    }
    if (list->RowOfSource(row) < 0 && m_parts.ClearFilter)
        m_parts.ClearFilter();
    // Looked up afresh, since clearing the filter shifts positions. A row still not found is left
    // unshown, though the page has already changed.
    const int shown = list->RowOfSource(row);
    if (shown < 0)
        return;
    // Selected before ChooseSelectedRow, which works from the list's selection.
    list->SetSelectedRow(shown);
    list->ScrollRowIntoView(shown);
    if (regions)
        m_parts.Regions->ChooseSelectedRow();
    else
        m_parts.Factions->ChooseSelectedRow();
    // Whoever was typing in a box goes on typing in the box of the row now shown.
    if (switched && typing)
        box->setFocus(Qt::OtherFocusReason);
}

// Either item may still be null, as the stack's signals are connected before SetActions runs. Only
// the step's text has its '&' doubled: "A & B" gives "&Undo A && B", and U stays the access key.
void EditHistory::UpdateActions()
{
    if (m_undo) {
        m_undo->setEnabled(m_session.UndoStack()->canUndo());
        m_undo->setText(m_session.UndoStack()->canUndo()
                ? tr("&Undo %1").arg(Literal(m_session.UndoStack()->undoText()))
                : tr("&Undo"));
    }
    if (m_redo) {
        m_redo->setEnabled(m_session.UndoStack()->canRedo());
        m_redo->setText(m_session.UndoStack()->canRedo()
                ? tr("&Redo %1").arg(Literal(m_session.UndoStack()->redoText()))
                : tr("&Redo"));
    }
}

// Modifiers must match exactly, so Ctrl+Shift+Z is not taken for an undo.
bool EditHistory::IsUndoKey(const QKeyCombination& keys)
{
    return WithoutKeypad(keys) == QKeyCombination(Qt::ControlModifier, Qt::Key_Z);
}

bool EditHistory::IsRedoKey(const QKeyCombination& keys)
{
    const QKeyCombination k = WithoutKeypad(keys);
    return k == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)
        || k == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

void EditHistory::TakeUndoKeys(QWidget* widget) { widget->installEventFilter(this); }

bool EditHistory::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the box ends the step; a message box or a menu opening over it does not.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_session.EndStep();
        // Passed on, so that the box still does its own work on losing the focus.
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // Both event types that get this far are delivered as QKeyEvent, which makes the cast valid.
    auto* key = static_cast<QKeyEvent*>(event);
    // matches() adds the platform's own bindings to the fixed keys. Undo is tested first, so a key
    // that fits both counts as undo.
    const bool undo = IsUndoKey(key->keyCombination()) || key->matches(QKeySequence::Undo);
    const bool redo = !undo && (IsRedoKey(key->keyCombination()) || key->matches(QKeySequence::Redo));
    if (!undo && !redo)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Not for the line edit: the menu item's shortcut takes the key.
        event->ignore();
        // Qt asks the focused widget with ShortcutOverride before it tries shortcuts. Returning
        // true keeps the question from the line edit, which would accept it for its own undo; left
        // ignored, the key goes on to the menu.
        return true;
    }
    // A key the menu did not take (a platform's other binding, or nothing to undo): the
    // document's history all the same, never the box's own.
    event->accept();
    if (undo)
        m_session.Undo();
    else
        m_session.Redo();
    return true;
}

} // namespace kelvar
