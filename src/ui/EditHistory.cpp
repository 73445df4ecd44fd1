#include "ui/EditHistory.h"

#include "ui/FactionPage.h"
#include "ui/ListView.h"
#include "ui/RegionPage.h"
#include "ui/TabStrip.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUndoStack>

#include <algorithm>

namespace kelvar {

namespace {

    // Menu captions show names as they are: an '&' in a faction's name is no access key.
    QString Literal(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

    QKeyCombination WithoutKeypad(const QKeyCombination& keys)
    {
        return QKeyCombination(keys.keyboardModifiers() & ~Qt::KeypadModifier, keys.key());
    }

} // namespace

// One row's value set from `before` to `after`. Until its step ends, the row's next value joins
// it; a step that comes back to where it started is no step at all.
class EditHistory::ValueStep final : public QUndoCommand {
public:
    ValueStep(EditHistory& history, Area area, int row, std::int16_t before, std::int16_t after, int step)
        : m_history(history), m_area(area), m_row(row), m_before(before), m_after(after), m_step(step)
    {
        setText(m_history.StepText(m_area, m_row, m_after));
    }

    int id() const override { return 1; }

    void redo() override
    {
        // The first redo is the edit itself: the row is already the one on screen, and the box
        // keeps the text as typed.
        if (!m_done) {
            m_done = true;
            m_history.m_document.SetValue(m_area, m_row, m_after);
            return;
        }
        m_history.Restore(m_area, m_row, m_after);
    }

    void undo() override { m_history.Restore(m_area, m_row, m_before); }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const ValueStep*>(other);
        if (next->m_step != m_step || next->m_area != m_area || next->m_row != m_row || next->m_before != m_after)
            return false;
        m_after = next->m_after;
        setText(m_history.StepText(m_area, m_row, m_after));
        setObsolete(m_after == m_before);
        return true;
    }

private:
    EditHistory& m_history;
    Area m_area;
    int m_row;
    std::int16_t m_before;
    std::int16_t m_after;
    int m_step;
    bool m_done = false;
};

// Several rows set at once, each from its own value before to its own after. Keystrokes on the
// same rows join it until the step ends.
class EditHistory::RowsStep final : public QUndoCommand {
public:
    RowsStep(EditHistory& history, Area area, std::vector<int> rows, std::vector<std::int16_t> before,
        std::vector<std::int16_t> after, QString text, int step)
        : m_history(history), m_area(area), m_rows(std::move(rows)), m_before(std::move(before)),
          m_after(std::move(after)), m_step(step)
    {
        setText(text);
    }

    int id() const override { return 2; }

    void redo() override
    {
        if (!m_done) {
            m_done = true;
            m_history.m_document.SetValues(m_area, m_rows, m_after);
            return;
        }
        m_history.RestoreRows(m_area, m_rows, m_after);
    }

    void undo() override { m_history.RestoreRows(m_area, m_rows, m_before); }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const RowsStep*>(other);
        if (m_step < 0 || next->m_step != m_step || next->m_area != m_area || next->m_rows != m_rows
            || next->m_before != m_after)
            return false;
        m_after = next->m_after;
        setText(next->text());
        setObsolete(m_after == m_before);
        return true;
    }

    // A revert is a step of its own: the next keystroke does not join it.
    void Alone() { m_step = -1; }

private:
    EditHistory& m_history;
    Area m_area;
    std::vector<int> m_rows;
    std::vector<std::int16_t> m_before;
    std::vector<std::int16_t> m_after;
    int m_step;
    bool m_done = false;
};

EditHistory::EditHistory(SlotDocument& document, QObject* parent)
    : QObject(parent), m_document(document), m_documentAlive(document.AliveToken()), m_stack(new QUndoStack(this))
{
    m_stack->setObjectName(QStringLiteral("EditHistory"));
    // A new content (a slot load) starts with nothing to undo.
    m_resetToken = m_document.AddResetObserver([this](Area area, bool begin) {
        if (!begin && area == Area::Factions) {
            m_stack->clear();
            EndStep();
        }
    });
    connect(m_stack, &QUndoStack::indexChanged, this, &EditHistory::UpdateActions);
    connect(m_stack, &QUndoStack::cleanChanged, this, &EditHistory::UpdateActions);
}

EditHistory::~EditHistory()
{
    // The main window's document may be gone before its children are.
    if (!m_documentAlive.expired())
        m_document.RemoveObserver(m_resetToken);
}

void EditHistory::SetActions(QAction* undo, QAction* redo)
{
    m_undo = undo;
    m_redo = redo;
    connect(m_undo, &QAction::triggered, this, &EditHistory::Undo);
    connect(m_redo, &QAction::triggered, this, &EditHistory::Redo);
    UpdateActions();
}

QString EditHistory::StepText(Area area, int row, std::int16_t value) const
{
    const std::string name = area == Area::Regions ? m_document.RegionText(row, 0) : m_document.FactionText(row, 0);
    return tr("%1: %2").arg(QString::fromStdString(name)).arg(value);
}

bool EditHistory::Apply(Area area, int row, std::int16_t value)
{
    if (row < 0 || row >= m_document.RowCount(area))
        return false;
    if (m_document.Value(area, row) != value)
        m_stack->push(new ValueStep(*this, area, row, m_document.Value(area, row), value, m_step));
    return true;
}

QString EditHistory::RowsText(Area area, int count, std::int16_t value) const
{
    return area == Area::Regions ? tr("%1 regions: %2").arg(count).arg(value)
                                 : tr("%1 factions: %2").arg(count).arg(value);
}

bool EditHistory::ApplyToRows(Area area, const std::vector<int>& rows, std::int16_t value)
{
    if (rows.size() == 1)
        return Apply(area, rows.front(), value);
    const int count = m_document.RowCount(area);
    if (rows.empty() || std::any_of(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }))
        return false;
    std::vector<std::int16_t> before;
    before.reserve(rows.size());
    for (const int row : rows)
        before.push_back(m_document.Value(area, row));
    std::vector<std::int16_t> after(rows.size(), value);
    if (before != after)
        m_stack->push(new RowsStep(*this, area, rows, std::move(before), std::move(after),
            RowsText(area, static_cast<int>(rows.size()), value), m_step));
    return true;
}

bool EditHistory::RevertRows(Area area, const std::vector<int>& rows)
{
    std::vector<int> edited;
    std::vector<std::int16_t> before;
    std::vector<std::int16_t> after;
    for (const int row : rows) {
        if (!m_document.Differs(area, row))
            continue;
        edited.push_back(row);
        before.push_back(m_document.Value(area, row));
        after.push_back(m_document.LoadedValue(area, row));
    }
    if (edited.empty())
        return false;
    EndStep();
    const QString text = edited.size() == 1
        ? StepText(area, edited.front(), after.front())
        : (area == Area::Regions ? tr("%1 regions back to the file's values").arg(edited.size())
                                 : tr("%1 factions back to the file's values").arg(edited.size()));
    auto* step = new RowsStep(*this, area, std::move(edited), std::move(before), std::move(after), text, m_step);
    step->Alone();
    m_stack->push(step);
    EndStep();
    return true;
}

void EditHistory::EndStep() { ++m_step; }

void EditHistory::MarkSaved()
{
    EndStep();
    m_stack->setClean();
}

void EditHistory::Undo()
{
    EndStep();
    m_stack->undo();
    EndStep();
}

void EditHistory::Redo()
{
    EndStep();
    m_stack->redo();
    EndStep();
}

void EditHistory::Restore(Area area, int row, std::int16_t value)
{
    m_document.SetValue(area, row, value);
    ShowRow(area, row);
}

void EditHistory::RestoreRows(Area area, const std::vector<int>& rows, const std::vector<std::int16_t>& values)
{
    m_document.SetValues(area, rows, values);
    ShowRows(area, rows);
}

void EditHistory::ShowRows(Area area, const std::vector<int>& rows)
{
    if (rows.empty())
        return;
    ShowRow(area, rows.front());
    if (rows.size() == 1 || !m_parts.Regions || !m_parts.Factions)
        return;
    ListView* list = area == Area::Regions ? m_parts.Regions->List() : m_parts.Factions->List();
    QList<int> shown;
    for (const int row : rows)
        if (const int position = list->RowOfSource(row); position > 0)
            shown << position;
    if (shown.isEmpty())
        return;
    // The rows the step was about are chosen again, the first of them the current one.
    const int first = list->RowOfSource(rows.front());
    shown.removeAll(first);
    if (first > 0)
        shown.prepend(first);
    list->SetSelectedRows(shown);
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
    const QWidget* focus = QApplication::focusWidget();
    const bool typing = focus == m_parts.Regions->Box() || focus == m_parts.Factions->Box();
    const int page = regions ? 1 : 2;
    bool switched = false;
    if (m_parts.PageTabs && m_parts.PageTabs->SelectedTab() != page) {
        m_parts.PageTabs->SelectTab(page);
        switched = true;
    }
    if (list->RowOfSource(row) == 0 && m_parts.ClearFilter)
        m_parts.ClearFilter();
    const int shown = list->RowOfSource(row);
    if (shown == 0)
        return;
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

void EditHistory::UpdateActions()
{
    if (m_undo) {
        m_undo->setEnabled(m_stack->canUndo());
        m_undo->setText(m_stack->canUndo() ? tr("&Undo %1").arg(Literal(m_stack->undoText())) : tr("&Undo"));
    }
    if (m_redo) {
        m_redo->setEnabled(m_stack->canRedo());
        m_redo->setText(m_stack->canRedo() ? tr("&Redo %1").arg(Literal(m_stack->redoText())) : tr("&Redo"));
    }
}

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
            EndStep();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = IsUndoKey(key->keyCombination()) || key->matches(QKeySequence::Undo);
    const bool redo = !undo && (IsRedoKey(key->keyCombination()) || key->matches(QKeySequence::Redo));
    if (!undo && !redo)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Not for the line edit: the menu item's shortcut takes the key.
        event->ignore();
        return true;
    }
    // A key the menu did not take (a platform's other binding, or nothing to undo): the
    // document's history all the same, never the box's own.
    event->accept();
    if (undo)
        Undo();
    else
        Redo();
    return true;
}

} // namespace kelvar
