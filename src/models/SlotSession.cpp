#include "models/SlotSession.h"

#include "core/SavevarsLayout.h"
#include "models/SlotTableModel.h"

#include <QUndoStack>

#include <algorithm>

namespace kelvar {

// One row's value set from `before` to `after`. Until its step ends, the row's next value joins
// it; a step that comes back to where it started is no step at all.
class SlotSession::ValueStep final : public QUndoCommand {
public:
    ValueStep(SlotSession& session, Area area, int row, std::int16_t before, std::int16_t after, int step)
        : m_session(session), m_area(area), m_row(row), m_before(before), m_after(after), m_step(step)
    {
        setText(m_session.StepText(m_area, m_row, m_after));
    }

    int id() const override { return 1; }
    int Step() const { return m_step; }

    void redo() override
    {
        // The first redo is the edit itself: the row is already the one on screen, and the box
        // keeps the text as typed.
        if (!m_done) {
            m_done = true;
            m_session.m_document.SetValue(m_area, m_row, m_after);
            return;
        }
        Restore(m_after);
    }

    void undo() override { Restore(m_before); }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const ValueStep*>(other);
        if (next->m_step != m_step || next->m_area != m_area || next->m_row != m_row || next->m_before != m_after)
            return false;
        m_after = next->m_after;
        setText(m_session.StepText(m_area, m_row, m_after));
        setObsolete(m_after == m_before);
        return true;
    }

private:
    void Restore(std::int16_t value)
    {
        m_session.m_document.SetValue(m_area, m_row, value);
        if (!m_session.m_takingBack)
            emit m_session.valueRestored(m_area, m_row);
    }

    SlotSession& m_session;
    Area m_area;
    int m_row;
    std::int16_t m_before;
    std::int16_t m_after;
    int m_step;
    bool m_done = false;
};

// Several rows set at once, each from its own value before to its own after. Keystrokes on the
// same rows join it until the step ends.
class SlotSession::RowsStep final : public QUndoCommand {
public:
    RowsStep(SlotSession& session, Area area, std::vector<int> rows, std::vector<std::int16_t> before,
        std::vector<std::int16_t> after, const QString& text, int step)
        : m_session(session), m_area(area), m_rows(std::move(rows)), m_before(std::move(before)),
          m_after(std::move(after)), m_step(step)
    {
        setText(text);
    }

    int id() const override { return 2; }
    int Step() const { return m_step; }

    void redo() override
    {
        if (!m_done) {
            m_done = true;
            m_session.m_document.SetValues(m_area, m_rows, m_after);
            return;
        }
        Restore(m_after);
    }

    void undo() override { Restore(m_before); }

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
    void Restore(const std::vector<std::int16_t>& values)
    {
        m_session.m_document.SetValues(m_area, m_rows, values);
        if (!m_session.m_takingBack)
            emit m_session.valuesRestored(m_area, QList<int>(m_rows.begin(), m_rows.end()));
    }

    SlotSession& m_session;
    Area m_area;
    std::vector<int> m_rows;
    std::vector<std::int16_t> m_before;
    std::vector<std::int16_t> m_after;
    int m_step;
    bool m_done = false;
};

SlotSession::SlotSession(QObject* parent)
    : QObject(parent)
    , m_regions(std::make_unique<SlotTableModel>(m_document, Area::Regions))
    , m_factions(std::make_unique<SlotTableModel>(m_document, Area::Factions))
    , m_undo(new QUndoStack(this))
{
    setObjectName(QStringLiteral("SlotSession"));
    m_undo->setObjectName(QStringLiteral("EditHistory"));
    // Told after every edit, load, save and revert; the signal only when the answer changed.
    m_document.AddPendingObserver([this](bool) { NoteModified(); });
}

SlotSession::~SlotSession()
{
    // The undo stack tells its listeners as it empties itself, and they ask this session about
    // it: it goes while the session is still whole, with nobody listening.
    m_undo->disconnect();
    delete m_undo;
}

SlotTableModel* SlotSession::Table(Area area) const
{
    return area == Area::Regions ? m_regions.get() : m_factions.get();
}

void SlotSession::NoteModified()
{
    const bool modified = m_document.IsPending();
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void SlotSession::AfterNewContent()
{
    // A new content starts with nothing to undo.
    m_undo->clear();
    EndStep();
}

void SlotSession::SetGameFolder(const std::string& folder) { m_saves = ResolveGameSaves(folder); }

void SlotSession::RefreshSaves() { m_saves = ResolveGameSaves(m_saves.GameFolder); }

void SlotSession::ReadSlot(SlotDocument& read, int number)
{
    emit progressStarted(Stage::ReadingRegions, kRegionCount);
    bool factionsStarted = false;
    LoadGameSlot(read, m_saves, number, StandardNameTables(), [&](Area area, int done) {
        if (area == Area::Factions && !factionsStarted) {
            factionsStarted = true;
            emit progressStarted(Stage::ReadingFactions, kFactionCount);
        }
        emit progressStepped(done);
    });
}

void SlotSession::Load(int number, std::string slotName)
{
    m_slot = number;
    m_slotName = slotName;
    SlotDocument read;
    ReadSlot(read, number);
    read.SetSlotName(std::move(slotName));
    m_document.Assign(std::move(read));
    AfterNewContent();
    emit progressFinished();
    emit loaded();
}

bool SlotSession::Reload()
{
    if (!m_document.Loaded())
        return false;
    // The edits go first, so that nothing on screen claims to be unsaved while the files are read.
    m_document.Revert();
    Load(m_slot, m_slotName);
    return true;
}

bool SlotSession::ReloadKeepingEdits()
{
    if (!m_document.Loaded())
        return false;
    SlotDocument read;
    ReadSlot(read, m_slot);
    read.SetSlotName(m_document.SlotName());
    const std::vector<PendingEdit> carried = SlotDocument::CarriedEdits(m_document, read);
    m_document.Assign(std::move(read));
    AfterNewContent();
    for (const PendingEdit& edit : carried) {
        Edit(edit.Where, edit.Row, edit.Value);
        EndStep();
    }
    emit progressFinished();
    emit loaded();
    return true;
}

void SlotSession::Revert()
{
    m_document.Revert();
    AfterNewContent();
}

void SlotSession::Clear()
{
    m_document.Clear();
    AfterNewContent();
    emit cleared();
}

bool SlotSession::Save()
{
    SaveOptions options;
    options.BackupFolder = m_backupFolder;
    options.Ops = m_fileOps;
    options.Progress = [this](int written, int) { emit progressStepped(written); };
    for (;;) {
        emit progressStarted(Stage::Saving, m_document.PendingCount());
        m_lastSave = SaveSlot(m_document, options);
        emit progressFinished();
        switch (m_lastSave.Status) {
        case SaveStatus::Saved:
        case SaveStatus::NothingToSave:
            // This is the point where the slot is clean.
            EndStep();
            m_undo->setClean();
            emit saveFinished(true);
            return true;
        case SaveStatus::ChangedOnDisk: {
            const OutsideChangeAnswer answer
                = m_outsideChange ? m_outsideChange(m_lastSave) : OutsideChangeAnswer::Cancel;
            if (answer == OutsideChangeAnswer::Overwrite) {
                options.OverwriteOutsideChanges = true;
                continue;
            }
            emit saveFinished(false);
            return false;
        }
        case SaveStatus::Refused:
        case SaveStatus::Failed:
            emit saveFinished(false);
            return false;
        }
        return false;
    }
}

QString SlotSession::StepText(Area area, int row, std::int16_t value) const
{
    const std::string name = area == Area::Regions ? m_document.RegionText(row, 0) : m_document.FactionText(row, 0);
    return tr("%1: %2").arg(QString::fromStdString(name)).arg(value);
}

bool SlotSession::Edit(Area area, int row, std::int16_t value)
{
    if (row < 0 || row >= m_document.RowCount(area))
        return false;
    if (m_document.Value(area, row) != value)
        m_undo->push(new ValueStep(*this, area, row, m_document.Value(area, row), value, m_step));
    return true;
}

QString SlotSession::RowsText(Area area, int count, std::int16_t value) const
{
    return area == Area::Regions ? tr("%1 regions: %2").arg(count).arg(value)
                                 : tr("%1 factions: %2").arg(count).arg(value);
}

bool SlotSession::EditRows(Area area, const std::vector<int>& rows, std::int16_t value)
{
    if (rows.size() == 1)
        return Edit(area, rows.front(), value);
    const int count = m_document.RowCount(area);
    if (rows.empty() || std::any_of(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }))
        return false;
    std::vector<std::int16_t> before;
    before.reserve(rows.size());
    for (const int row : rows)
        before.push_back(m_document.Value(area, row));
    std::vector<std::int16_t> after(rows.size(), value);
    if (before != after)
        m_undo->push(new RowsStep(*this, area, rows, std::move(before), std::move(after),
            RowsText(area, static_cast<int>(rows.size()), value), m_step));
    return true;
}

bool SlotSession::RevertRows(Area area, const std::vector<int>& rows)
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
    const int n = static_cast<int>(edited.size());
    const QString text = n == 1 ? StepText(area, edited.front(), after.front())
        : area == Area::Regions  ? tr("%1 regions back to the file's values").arg(n)
                                 : tr("%1 factions back to the file's values").arg(n);
    auto* step = new RowsStep(*this, area, std::move(edited), std::move(before), std::move(after), text, m_step);
    step->Alone();
    m_undo->push(step);
    EndStep();
    emit rowsReverted();
    return true;
}

void SlotSession::EndStep() { ++m_step; }

bool SlotSession::TakeBackStep()
{
    // Only the step in progress, and only while nothing undone waits above it to be redone.
    const int top = m_undo->index() - 1;
    if (top < 0 || m_undo->index() != m_undo->count())
        return false;
    auto* command = const_cast<QUndoCommand*>(m_undo->command(top));
    const int step = command->id() == 1 ? static_cast<const ValueStep*>(command)->Step()
        : command->id() == 2             ? static_cast<const RowsStep*>(command)->Step()
                                         : -1;
    if (step != m_step)
        return false;
    // Undone here, then marked obsolete, which makes the stack's undo delete it without undoing
    // it again: nothing of it is left to redo.
    m_takingBack = true;
    command->undo();
    command->setObsolete(true);
    m_undo->undo();
    m_takingBack = false;
    return true;
}

void SlotSession::Undo()
{
    EndStep();
    m_undo->undo();
    EndStep();
}

void SlotSession::Redo()
{
    EndStep();
    m_undo->redo();
    EndStep();
}

} // namespace kelvar
