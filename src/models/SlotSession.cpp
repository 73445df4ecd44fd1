/*
 * Holds the slot being edited and turns each change to it into a step that can be undone. An edit
 * is checked against the document and pushed on the undo stack, whose first redo writes it; the
 * document's observers then report whether anything is unsaved. A running step number decides
 * which keystrokes still join the step on top, and EndStep closes that step by moving the number
 * on. Loading, reverting everything and clearing replace the content and empty the stack, while a
 * save keeps the stack and marks its present place as clean.
 */
#include "models/SlotSession.h"

#include "core/GuildRanks.h"
#include "core/SlotGuilds.h"
#include "core/SavevarsLayout.h"
#include "models/SlotTableModel.h"

#include <QUndoStack>

#include <algorithm>
#include <optional>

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

    // The stack offers a new command to the one on top only when both give the same id, and
    // TakeBackStep knows a value step by this number.
    int id() const override { return 1; }
    int Step() const { return m_step; }

    void redo() override
    {
        // The first redo is the edit itself: the row is already the one on screen, and the box
        // keeps the text as typed.
        if (!m_done) {
            // Pushing a command runs its redo at once, so this branch is what writes the edit;
            // later redos go through Restore and are announced.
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
        // The new step must start where this one ended: 10 to 12 followed by 12 to 15 becomes 10
        // to 15, and one undo gives 10 again.
        if (next->m_step != m_step || next->m_area != m_area || next->m_row != m_row || next->m_before != m_after)
            return false;
        m_after = next->m_after;
        setText(m_session.StepText(m_area, m_row, m_after));
        // Typing back to the start, as 10 to 15 and then 15 to 10, leaves nothing to undo, and the
        // stack drops an obsolete command after the merge.
        setObsolete(m_after == m_before);
        return true;
    }

private:
    void Restore(std::int16_t value)
    {
        m_session.m_document.SetValue(m_area, m_row, value);
        // TakeBackStep undoes without this signal, so its caller hears nothing about the row from
        // here.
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

// A guild membership's rank, and with it, when the user asked, the reputation its rank needs:
// one step either way.
class SlotSession::GuildStep final : public QUndoCommand {
public:
    // The faction row whose reputation goes up with the rank, with its value on either side of the
    // step.
    struct Raise {
        int FactionRow = -1;
        std::int16_t Before = 0;
        std::int16_t After = 0;
    };
    GuildStep(SlotSession& session, int row, int before, int after, std::optional<Raise> raise)
        : m_session(session), m_row(row), m_before(before), m_after(after), m_raise(raise)
    {
        setText(m_session.GuildStepText(m_row, m_after));
    }

    int id() const override { return 2; }

    // The reputation raised right after the rank was set joins the rank's step: one undo takes
    // both back.
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const GuildStep*>(other);
        if (next->m_row != m_row || m_raise || !next->m_raise || next->m_before != m_after || next->m_after != m_after)
            return false;
        // The newer step leaves the rank where this one put it, so only its raise is new: rank 2
        // to 4, then 4 to 4 with a raise, becomes 2 to 4 with that raise.
        m_raise = next->m_raise;
        return true;
    }

    void redo() override
    {
        Apply(m_after, m_raise ? std::optional(m_raise->After) : std::nullopt);
        // The run made by the push is the user's own edit and is not announced; only a later redo
        // is.
        if (m_done)
            emit m_session.guildRestored(m_row);
        m_done = true;
    }
    void undo() override
    {
        Apply(m_before, m_raise ? std::optional(m_raise->Before) : std::nullopt);
        emit m_session.guildRestored(m_row);
    }

private:
    void Apply(int rank, std::optional<std::int16_t> reputation)
    {
        m_session.m_document.SetGuildRank(m_row, rank);
        // A reputation is passed only when the step has a raise, so m_raise can be read here.
        if (reputation)
            m_session.m_document.SetValue(Area::Factions, m_raise->FactionRow, *reputation);
    }

    SlotSession& m_session;
    int m_row;
    int m_before;
    int m_after;
    std::optional<Raise> m_raise;
    bool m_done = false;
};

// Several rows set at once, each from its own value before to its own after. Keystrokes on the
// same rows join it until the step ends.
class SlotSession::RowsStep final : public QUndoCommand {
public:
    // The three lists run in parallel: entry i of before and after belongs to entry i of rows, and
    // merging leaves the rows untouched.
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
        // The row lists are compared in order, so the same rows picked in another order make a new
        // step. Rows holding 10 and 20, set to 1 and then to 12, end as one step whose undo gives
        // back 10 and 20.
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

// The legal record of some regions and the crime, as a step puts them.
struct SlotSession::RecordState {
    std::vector<std::int16_t> Values; // one for each row of the step
    std::vector<int> Punishments;     // one for each row of the step with the field
    std::optional<int> Crime;         // none when the step leaves the crime alone
};

// Regions' values and punishments and the crime, set together as one step (a pardon, a
// punishment chosen, a crime cleared, a revert of them).
class SlotSession::RecordStep final : public QUndoCommand {
public:
    // This command gives no id of its own, so the stack never merges it with another step.
    RecordStep(SlotSession& session, std::vector<int> rows, RecordState before, RecordState after, const QString& text)
        : m_session(session), m_rows(std::move(rows)), m_before(std::move(before)), m_after(std::move(after))
    {
        setText(text);
        // The punishments in a RecordState skip rows without the field, so they are matched to
        // this shorter list, which keeps the order of the rows.
        for (const int row : m_rows)
            if (m_session.m_document.HasPunishment(row))
                m_punished.push_back(row);
    }

    // The first run comes from the push with m_done still false, so it is not announced as a
    // restore.
    void redo() override { Apply(m_after, m_done); }
    void undo() override { Apply(m_before, true); }

private:
    void Apply(const RecordState& state, bool restoring)
    {
        SlotDocument& doc = m_session.m_document;
        // A list whose length does not match its rows is passed over, so a state must be filled
        // for every row, or its values are not set.
        if (state.Values.size() == m_rows.size())
            doc.SetValues(Area::Regions, m_rows, state.Values);
        if (state.Punishments.size() == m_punished.size())
            doc.SetPunishments(m_punished, state.Punishments);
        if (state.Crime)
            doc.SetCrime(*state.Crime);
        m_done = true;
        // A step with rows is announced by its rows even when it sets the crime as well; the crime
        // has its own signal only when it stands alone.
        if (restoring && !m_rows.empty())
            emit m_session.valuesRestored(Area::Regions, QList<int>(m_rows.begin(), m_rows.end()));
        else if (restoring && state.Crime)
            emit m_session.crimeRestored();
    }

    SlotSession& m_session;
    std::vector<int> m_rows;
    std::vector<int> m_punished;
    RecordState m_before;
    RecordState m_after;
    bool m_done = false;
};

SlotSession::SlotSession(QObject* parent)
    : QObject(parent), m_regions(std::make_unique<SlotTableModel>(m_document, Area::Regions)),
      m_factions(std::make_unique<SlotTableModel>(m_document, Area::Factions)), m_undo(new QUndoStack(this))
{
    setObjectName(QStringLiteral("SlotSession"));
    m_undo->setObjectName(QStringLiteral("EditHistory"));
    // Told after every edit, load, save and revert; the signal only when the answer changed.
    m_document.AddPendingObserver([this](bool) { NoteModified(); });
    m_document.AddCrimeObserver([this] { emit crimeChanged(); });
}

SlotSession::~SlotSession()
{
    // The undo stack tells its listeners as it empties itself, and they ask this session about
    // it: it goes while the session is still whole, with nobody listening.
    m_undo->disconnect();
    // Deleting the child also takes it off its parent's list, so QObject does not delete it a
    // second time.
    delete m_undo;
}

SlotTableModel* SlotSession::Table(Area area) const
{
    return area == Area::Regions ? m_regions.get() : m_factions.get();
}

void SlotSession::NoteModified()
{
    // The last answer told is kept in m_modified, so a run of edits to an already changed slot
    // gives one signal, not one for each edit.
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

// Reads into the caller's document and reports progress on the way. The second stage opens at the
// first report for the factions; closing the progress is left to the caller.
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
    // The name comes by value because Reload passes m_slotName itself; one copy is kept for the
    // next reload and the other is moved into the document.
    m_slot = number;
    m_slotName = slotName;
    // The files are read into a separate document, so the one on screen stays as it was until
    // Assign swaps the content in one go.
    SlotDocument read;
    ReadSlot(read, number);
    read.SetSlotName(std::move(slotName));
    m_document.Assign(std::move(read));
    // The old steps name rows and values of the previous content, so they must be gone before
    // anyone hears of the load.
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

// Reads the slot again and puts the unsaved edits on top of the fresh content. All checks come
// before the document is touched: with no slot, an incomplete read or an edit that has lost its
// row, the screen keeps its content, its edits and its undo history.
SlotSession::KeptReload SlotSession::ReloadKeepingEdits()
{
    m_reloadProblem = {};
    m_editsWithoutRow.clear();
    m_ranksWithoutMembership.clear();
    if (!m_document.Loaded())
        return KeptReload::NoSlot;
    SlotDocument read;
    ReadSlot(read, m_slot);
    emit progressFinished();
    // A read that is not whole is the game still writing, most often: the next settled write
    // brings the rest. The edits stay where they are meanwhile.
    if (!read.Complete()) {
        m_reloadProblem = read.StopProblem();
        return KeptReload::NotWhole;
    }
    read.SetSlotName(m_document.SlotName());
    // Each carried edit already names its row in the fresh read; those that find none are
    // collected for the caller.
    const std::vector<PendingEdit> carried = SlotDocument::CarriedEdits(m_document, read, &m_editsWithoutRow);
    // The ranks the user changed go onto the same memberships of the fresh read.
    if (m_document.GuildsRead())
        ReadSlotGuilds(read);
    // Pairs of the row in the fresh read and the rank to set there, since a membership may have
    // moved to another row.
    std::vector<std::pair<int, int>> ranks;
    for (int row = 0; row < m_document.GuildCount(); ++row) {
        if (!m_document.GuildDiffers(row))
            continue;
        const GuildEntry& was = m_document.Guild(row);
        bool found = false;
        for (int fresh = 0; fresh < read.GuildCount() && !found; ++fresh) {
            const GuildEntry& now = read.Guild(fresh);
            // All three fields together identify a membership. The first match is taken, and its
            // position may differ: row 2 before can be row 5 now.
            if (now.Vampire == was.Vampire && now.GuildGroup == was.GuildGroup && now.FactionId == was.FactionId) {
                ranks.emplace_back(fresh, was.Current);
                found = true;
            }
        }
        if (!found)
            m_ranksWithoutMembership.push_back(row);
    }
    // One edit without a place is enough to stop: the fresh read is dropped, so no edit is lost
    // silently.
    if (!m_editsWithoutRow.empty() || !m_ranksWithoutMembership.empty())
        return KeptReload::RowsGone;
    m_document.Assign(std::move(read));
    // The history is emptied before the edits are put back, as they are pushed as new steps;
    // undoing one then leads to the value just read from disk.
    AfterNewContent();
    for (const PendingEdit& edit : carried) {
        if (edit.Field == EditField::Punishment)
            EditPunishment({ edit.Row }, edit.Value);
        else if (edit.Field == EditField::Crime)
            EditCrime(edit.Value);
        else
            Edit(edit.Where, edit.Row, edit.Value);
        // Each edit is closed as a step of its own, so the user's next keystroke cannot join the
        // last one put back.
        EndStep();
    }
    for (const auto& [row, rank] : ranks)
        EditGuild(row, rank);
    emit loaded();
    return KeptReload::Reloaded;
}

// Drops every unsaved edit together with the undo history, so unlike RevertRows it cannot be
// undone.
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
    // The loop goes round again only when the user chooses to overwrite a change made outside;
    // each other outcome returns.
    for (;;) {
        emit progressStarted(Stage::Saving, m_document.PendingCount());
        m_lastSave = SaveSlot(m_document, options);
        emit progressFinished();
        switch (m_lastSave.Status) {
        case SaveStatus::Saved:
        case SaveStatus::NothingToSave:
            // This is the point where the slot is clean.
            EndStep();
            // The step is closed first, so the next keystroke starts a new one above the clean
            // point and does not change the step that was saved.
            m_undo->setClean();
            emit saveFinished(true);
            return true;
        case SaveStatus::ChangedOnDisk: {
            // With no handler set, the answer is to cancel, so outside changes are not overwritten
            // unasked.
            const OutsideChangeAnswer answer = m_outsideChange ? m_outsideChange(m_lastSave)
                                                               : OutsideChangeAnswer::Cancel;
            if (answer == OutsideChangeAnswer::Overwrite) {
                // The option stays set for the next attempt, which then goes ahead over the change
                // the user was asked about.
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
    // A row that cannot be edited still accepts the value it already holds, so true means that the
    // row now has the value asked for, whether or not a step was made.
    if (m_document.Value(area, row) != value && !m_document.Editable(area, row))
        return false;
    if (m_document.Value(area, row) != value)
        m_undo->push(new ValueStep(*this, area, row, m_document.Value(area, row), value, m_step));
    return true;
}

QString SlotSession::GuildStepText(int row, int rank) const
{
    // The name stays empty when the membership has no faction row in the document.
    std::string name;
    if (const auto faction = m_document.GuildFactionRow(row))
        name = m_document.Faction(*faction).Fields.Name.str();
    return tr("%1: rank %2").arg(QString::fromStdString(name)).arg(rank);
}

void SlotSession::ReadGuilds()
{
    if (!m_document.Loaded() || m_document.GuildsRead())
        return;
    // Reading the guilds may add to the document's files; the count from before tells whether
    // listeners need to hear of it.
    const std::size_t files = m_document.Files().size();
    m_document.ReadGuilds();
    if (m_document.Files().size() != files)
        emit filesChanged();
}

// Sets a rank and, when asked, raises the faction's reputation in the same step. True means the
// request is met, also when nothing had to change.
bool SlotSession::EditGuild(int row, int rank, bool raiseReputation)
{
    if (row < 0 || row >= m_document.GuildCount())
        return false;
    const GuildEntry& guild = m_document.Guild(row);
    // The rank from the file is accepted even outside the usual range, so the user can always go
    // back to it.
    if (rank != guild.Loaded && (rank < 0 || rank >= kGuildRankCount))
        return false;
    std::optional<GuildStep::Raise> raise;
    if (raiseReputation)
        if (const auto faction = m_document.GuildFactionRow(row)) {
            const std::int16_t now = m_document.Faction(*faction).Current;
            // The need is capped at the document's maximum. If a rank needs 80, a reputation of 30
            // becomes 80, and one of 90 is left alone.
            const int needs = std::min<int>(ReputationForRank(rank), m_document.MaximumValue());
            if (now < needs)
                raise = GuildStep::Raise { *faction, now, static_cast<std::int16_t>(needs) };
        }
    if (guild.Current == rank && !raise)
        return true;
    // Closing the step on both sides keeps keystrokes out of it. A raise can still join the rank
    // set just before, since that merge does not look at the step number.
    EndStep();
    m_undo->push(new GuildStep(*this, row, guild.Current, rank, raise));
    EndStep();
    return true;
}

QString SlotSession::RowsText(Area area, int count, std::int16_t value) const
{
    return area == Area::Regions ? tr("%1 regions: %2").arg(count).arg(value)
                                 : tr("%1 factions: %2").arg(count).arg(value);
}

bool SlotSession::EditRows(Area area, const std::vector<int>& rows, std::int16_t value)
{
    // A single row goes through Edit, so it makes the same kind of step as typing in its box and
    // can join one.
    if (rows.size() == 1)
        return Edit(area, rows.front(), value);
    const int count = m_document.RowCount(area);
    if (rows.empty() || std::any_of(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }))
        return false;
    // One locked row that would change refuses the whole request, so the rows are set together or
    // not at all.
    if (std::any_of(rows.begin(), rows.end(),
            [&](int row) { return m_document.Value(area, row) != value && !m_document.Editable(area, row); }))
        return false;
    std::vector<std::int16_t> before;
    before.reserve(rows.size());
    for (const int row : rows)
        before.push_back(m_document.Value(area, row));
    std::vector<std::int16_t> after(rows.size(), value);
    // Rows that already hold the value stay in the step: with 5 and 7 set to 5, the first goes
    // from 5 to 5. The row list is then the same at the next keystroke, which merging needs.
    if (before != after)
        m_undo->push(new RowsStep(*this, area, rows, std::move(before), std::move(after),
            RowsText(area, static_cast<int>(rows.size()), value), m_step));
    return true;
}

// Takes the state before from the document in the same shape as `after`. The caller gives one
// value for each row, and one punishment for each row with the field, in the order of the rows.
void SlotSession::PushRecord(const std::vector<int>& rows, const RecordState& after, const QString& text, bool alone)
{
    RecordState before;
    for (const int row : rows) {
        before.Values.push_back(m_document.Value(Area::Regions, row));
        if (m_document.HasPunishment(row))
            before.Punishments.push_back(m_document.Punishment(row));
    }
    // Left empty when the step does not set the crime, so that undoing it does not touch the crime
    // either.
    if (after.Crime)
        before.Crime = m_document.Crime();
    if (alone)
        EndStep();
    m_undo->push(new RecordStep(*this, rows, std::move(before), after, text));
    if (alone)
        EndStep();
}

QString SlotSession::PunishmentStepText(const std::vector<int>& rows, int flags) const
{
    QString words = SlotTableModel::PunishmentWords(flags);
    if (words.isEmpty())
        words = tr("no punishment");
    if (rows.size() == 1)
        return tr("%1: %2").arg(QString::fromStdString(m_document.RegionText(rows.front(), 0)), words);
    return tr("%1 regions: %2").arg(rows.size()).arg(words);
}

QString SlotSession::CrimeStepText(int crime) const
{
    return tr("Pending crime: %1").arg(SlotTableModel::CrimeWords(crime));
}

bool SlotSession::EditPunishment(const std::vector<int>& rows, int flags)
{
    std::vector<int> changed;
    // Rows without the field or already at these flags are passed over, and flags outside 0 to 255
    // leave the list empty, so nothing is changed.
    for (const int row : rows)
        if (m_document.HasPunishment(row) && m_document.Punishment(row) != flags && flags >= 0 && flags <= 255)
            changed.push_back(row);
    if (changed.empty())
        return false;
    RecordState after;
    for (const int row : changed) {
        // The present value goes in unchanged, because a record step carries a value for each of
        // its rows even when only the punishment changes.
        after.Values.push_back(m_document.Value(Area::Regions, row));
        after.Punishments.push_back(flags);
    }
    PushRecord(changed, after, PunishmentStepText(changed, flags));
    return true;
}

bool SlotSession::EditCrime(int crime)
{
    if (!m_document.CrimeAllowed(crime) || m_document.Crime() == crime)
        return false;
    RecordState after;
    after.Crime = crime;
    // The crime belongs to no region, so the step has no rows and is announced by crimeRestored
    // when undone.
    PushRecord({}, after, CrimeStepText(crime));
    return true;
}

std::vector<int> SlotSession::RowsToPardon(const std::vector<int>& rows) const { return m_document.RowsToPardon(rows); }

bool SlotSession::PardonClearsCrime() const { return m_document.HasCrime() && m_document.Crime() != 0; }

bool SlotSession::ClearCriminalRecord(const std::vector<int>& rows)
{
    const std::vector<int> pardoned = RowsToPardon(rows);
    // A pending crime alone is enough for a pardon; the step then has no rows.
    if (pardoned.empty() && !PardonClearsCrime())
        return false;
    RecordState after;
    for (const int row : pardoned) {
        // Only negative values are lifted: -40 becomes 0, while 15 stays 15.
        after.Values.push_back(std::max<std::int16_t>(0, m_document.Value(Area::Regions, row)));
        if (m_document.HasPunishment(row))
            after.Punishments.push_back(0);
    }
    if (PardonClearsCrime())
        after.Crime = 0;
    PushRecord(pardoned, after, tr("Criminal record cleared"));
    return true;
}

// Puts the given rows back to the values from the file, as a step that can itself be undone. Among
// the regions, row -1 stands for the crime.
bool SlotSession::RevertRows(Area area, const std::vector<int>& rows)
{
    // The legal record goes back in a step of its own kind, with the regions' values.
    const bool crime = area == Area::Regions && std::find(rows.begin(), rows.end(), -1) != rows.end()
        && m_document.CrimeField().Differs();
    const bool punishment = area == Area::Regions && std::any_of(rows.begin(), rows.end(), [this](int row) {
        return row >= 0 && row < m_document.RegionCount() && m_document.Region(row).Punishment.Differs();
    });
    if (crime || punishment) {
        std::vector<int> edited;
        RecordState after;
        for (const int row : rows) {
            // The crime's -1 is not a region and is skipped here; it goes into the state on its
            // own below.
            if (row < 0 || !m_document.Differs(Area::Regions, row))
                continue;
            edited.push_back(row);
            after.Values.push_back(m_document.LoadedValue(Area::Regions, row));
            if (m_document.HasPunishment(row))
                after.Punishments.push_back(m_document.LoadedPunishment(row));
        }
        if (crime)
            after.Crime = m_document.LoadedCrime();
        const int n = static_cast<int>(edited.size()) + (crime ? 1 : 0);
        PushRecord(edited, after, tr("%1 regions back to the file's values").arg(n));
        return true;
    }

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
    // The count and the text are made before the lists are moved into the step, which leaves them
    // unusable here.
    const int n = static_cast<int>(edited.size());
    const QString text = n == 1 ? StepText(area, edited.front(), after.front())
        : area == Area::Regions ? tr("%1 regions back to the file's values").arg(n)
                                : tr("%1 factions back to the file's values").arg(n);
    auto* step = new RowsStep(*this, area, std::move(edited), std::move(before), std::move(after), text, m_step);
    step->Alone();
    m_undo->push(step);
    EndStep();
    emit rowsReverted();
    return true;
}

// Gives each row its own value in one step. Both lists must be equally long and each row in range,
// or nothing is set; false also means that no row had to change.
bool SlotSession::SetRowValues(
    Area area, const std::vector<int>& rows, const std::vector<std::int16_t>& values, const QString& text)
{
    const int count = m_document.RowCount(area);
    if (rows.size() != values.size()
        || std::any_of(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }))
        return false;
    std::vector<int> changed;
    std::vector<std::int16_t> before;
    std::vector<std::int16_t> after;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows already at their value are left out: for rows 4, 7 and 9 with 10, 20 and 30, where
        // row 7 already holds 20, the step has rows 4 and 9.
        if (m_document.Value(area, rows[i]) == values[i])
            continue;
        changed.push_back(rows[i]);
        before.push_back(m_document.Value(area, rows[i]));
        after.push_back(values[i]);
    }
    if (changed.empty())
        return false;
    EndStep();
    auto* step = new RowsStep(*this, area, std::move(changed), std::move(before), std::move(after), text, m_step);
    // Done before the push, since the stack tries to merge a command while it is being pushed.
    step->Alone();
    m_undo->push(step);
    EndStep();
    return true;
}

// Keystrokes join only a step with the same number, so moving the number on closes the one in
// progress without touching the stack.
void SlotSession::EndStep() { ++m_step; }

bool SlotSession::TakeBackStep()
{
    // Only the step in progress, and only while nothing undone waits above it to be redone.
    const int top = m_undo->index() - 1;
    // An index below the count means that undone steps are waiting above; an index of 0 means
    // there is nothing to take back.
    if (top < 0 || m_undo->index() != m_undo->count())
        return false;
    // The stack hands out its commands as const, but this one has to be undone and marked here.
    auto* command = const_cast<QUndoCommand*>(m_undo->command(top));
    const int step = command->id() == 1 ? static_cast<const ValueStep*>(command)->Step()
        : command->id() == 2            ? static_cast<const RowsStep*>(command)->Step()
                                        : -1;
    if (step != m_step)
        return false;
    // Undone here, then marked obsolete, which makes the stack's undo delete it without undoing
    // it again: nothing of it is left to redo.
    m_takingBack = true;
    // Run while m_takingBack is set, which keeps the step's Restore from announcing the rows.
    command->undo();
    command->setObsolete(true);
    m_undo->undo();
    m_takingBack = false;
    return true;
}

void SlotSession::Undo()
{
    // Closed before and after, so typing that follows an undo starts a new step and does not join
    // the one now on top.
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
