// The slot on screen, as one object: its document, the table models over it, the edits the user
// can undo, and the load, save, reload and revert of it. The window and its parts hold a pointer
// to the session and hear from it through signals; what it must ask the user (the game saved the
// slot since the load) goes out through a question the window answers with its message box.
#pragma once

#include "core/GameSaves.h"
#include "core/SlotDocument.h"
#include "core/SlotSave.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QUndoStack;

namespace kelvar {

class SlotTableModel;

class SlotSession final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SlotSession)

public:
    // What a progress report counts.
    enum class Stage { ReadingRegions, ReadingFactions, Saving };

    // ReloadKeepingEdits leaves the slot as it is for the caller to read again, the edits put
    // back on top (the window keeps its view while it does).
    enum class OutsideChangeAnswer { Overwrite, ReloadKeepingEdits, Cancel };
    // Asked when the game has saved the slot since it was loaded; told the save's report.
    using OutsideChangeQuestion = std::function<OutsideChangeAnswer(const SaveReport& report)>;

    explicit SlotSession(QObject* parent = nullptr);
    ~SlotSession() override;

    // Exactly as obtained from Kelvar.ini, the installer record, the picker or the command line:
    // never normalised.
    const std::string& GameFolder() const { return m_saves.GameFolder; }
    // Makes `folder` the game folder and resolves it: its kind, its saves folder, its slots with
    // their files and names. The slot on screen stays until another is loaded.
    void SetGameFolder(const std::string& folder);
    // What the game folder held when it was last resolved.
    const GameSaves& Saves() const { return m_saves; }
    // Resolves the same folder again, for slots or names the game has made since.
    void RefreshSaves();

    const SlotDocument& Document() const { return m_document; }
    SlotDocument& Document() { return m_document; }
    SlotTableModel* Table(Area area) const;

    // Reads the game folder's slot numbered `number` in place of the slot on screen, its edits
    // dropped; `slotName` is the name its tab shows. A load that stops early keeps the rows it
    // read.
    void Load(int number, std::string slotName);
    // The slot on screen read again from its files; false when no slot was loaded.
    bool Reload();
    // How a reload that keeps the edits ended.
    enum class KeptReload {
        Reloaded, // the files as they are now, the edits on top
        NoSlot,   // no slot was loaded
        NotWhole, // the files could not be read whole (the game may still be writing them): the
                  // slot and its edits stay as they were; ReloadProblem() says why
        RowsGone, // some edited rows are no longer in the files: the slot and its edits stay as
                  // they were; EditsWithoutRow() lists them
    };
    // The same, with the user's edits put back on top of what the files hold now (the game
    // saved meanwhile): one undo step per edit, as they were made. Nothing of the slot on
    // screen is given up for a read that is not whole or that has no place for an edit.
    KeptReload ReloadKeepingEdits();
    const Problem& ReloadProblem() const { return m_reloadProblem; }
    const std::vector<PendingEdit>& EditsWithoutRow() const { return m_editsWithoutRow; }
    // The memberships on screen whose edited rank found no membership in the files (RowsGone too).
    const std::vector<int>& RanksWithoutMembership() const { return m_ranksWithoutMembership; }
    // Every value back to what the files held at the load; nothing is left to undo.
    void Revert();
    // No slot on screen.
    void Clear();

    bool IsModified() const { return m_document.IsPending(); }

    void SetOutsideChangeQuestion(OutsideChangeQuestion question) { m_outsideChange = std::move(question); }
    // Where the backups go; empty for BackupRoot().
    void SetBackupFolder(std::filesystem::path folder) { m_backupFolder = std::move(folder); }
    // The file operations saves use; null for the system's (tests plant faults here).
    void SetFileOps(SaveFileOps* ops) { m_fileOps = ops; }
    // Writes the edited values into the slot's files. True when they hold the document's values
    // (saved, or nothing to save); LastSaveReport() says what happened either way. Any answer to
    // the question but Overwrite returns false with nothing written.
    bool Save();
    const SaveReport& LastSaveReport() const { return m_lastSave; }

    // The user's edits, one undo step per row edited in one go.
    QUndoStack* UndoStack() const { return m_undo; }
    // Sets a row's value as the user's step, or as part of the step in progress on that row.
    // False for a row the document does not have.
    bool Edit(Area area, int row, std::int16_t value);
    // One value into several rows, as one step (keystrokes on the same rows join it, as for one
    // row); a single row is an ordinary Edit. False for a row the document does not have.
    bool EditRows(Area area, const std::vector<int>& rows, std::int16_t value);
    // The rows that differ from the file back to the file's values, as one step; false when
    // none of them differs. Among the regions, a region's punishment goes back with its value,
    // and a row of -1 stands for the pending crime.
    bool RevertRows(Area area, const std::vector<int>& rows);
    // Sets a guild membership's rank as one step; with `raiseReputation`, the reputation with the
    // guild's faction goes up to what the rank needs in the same step (when it is below). False
    // for a membership or rank the document does not allow.
    bool EditGuild(int row, int rank, bool raiseReputation = false);
    QString GuildStepText(int row, int rank) const;
    // Reads the slot's guild memberships when they have not been read (the guild page first shown);
    // the classic slot's SAVETREE.DAT then joins its files, and filesChanged says so.
    void ReadGuilds();

    // Each row to a value of its own (values[i] for rows[i]), as one step of its own captioned
    // `text`; rows already at their value are left out. False, with nothing changed, when a row
    // is out of range, the two do not pair up, or no row changes.
    bool SetRowValues(
        Area area, const std::vector<int>& rows, const std::vector<std::int16_t>& values, const QString& text);

    // The legal record, each change one step. Punishment flags into regions' rows (those that
    // have the field); false when none of them can take it or nothing changes.
    bool EditPunishment(const std::vector<int>& rows, int flags);
    // The pending crime; false when the slot cannot hold it or it is the crime already.
    bool EditCrime(int crime);
    // What a pardon of `rows` (every region when empty) changes: the regions with a negative
    // reputation or a punishment, and whether the crime goes.
    std::vector<int> RowsToPardon(const std::vector<int>& rows) const;
    bool PardonClearsCrime() const;
    // The pardon itself, as one step: those regions' reputation 0 and punishments lifted, and
    // the crime cleared. False when there is nothing to clear.
    bool ClearCriminalRecord(const std::vector<int>& rows);
    // The caption of a punishment step and of a crime step.
    QString PunishmentStepText(const std::vector<int>& rows, int flags) const;
    QString CrimeStepText(int crime) const;
    // The step in progress is over: the next edit starts a new one.
    void EndStep();
    // The step in progress undone and forgotten, its rows back to what they held before it began
    // (a refused entry writes nothing of what was typed). Tells no restore: the rows are the ones
    // on screen. False when no edit of the step is on the stack.
    bool TakeBackStep();
    void Undo();
    void Redo();
    // The caption of a step: the row's name and the value it sets.
    QString StepText(Area area, int row, std::int16_t value) const;
    // The caption of a step over several rows: how many, and the value they all take.
    QString RowsText(Area area, int count, std::int16_t value) const;

signals:
    // A load has put a slot on screen (read whole or not).
    void loaded();
    // The slot on screen is gone (Clear).
    void cleared();
    void modifiedChanged(bool modified);
    // Rows were put back to the file's values (RevertRows), as the user's own step.
    void rowsReverted();
    // A save has ended, written or not: LastSaveReport() says how.
    void saveFinished(bool saved);
    // An undo or redo has put a row's value back; the window shows that row.
    void valueRestored(kelvar::Area area, int row);
    // The same for a step over several rows (document rows, the first one first).
    void valuesRestored(kelvar::Area area, const QList<int>& rows);
    // A file joined the slot on screen after its load (its SAVETREE.DAT, once its memberships
    // are read): whoever watches the slot's files watches it too.
    void filesChanged();
    // An undo or redo has put a membership's rank back (and perhaps its faction's reputation).
    void guildRestored(int row);
    // The pending crime changed (an edit, an undo, a load, a revert).
    void crimeChanged();
    // An undo or redo has put the pending crime back, with no region's row; the window shows
    // the region page, where the crime is.
    void crimeRestored();
    // A load or a save counting its records or values: a stage begins (at 0 of `maximum`),
    // steps, and the whole operation ends.
    void progressStarted(kelvar::SlotSession::Stage stage, int maximum);
    void progressStepped(int value);
    void progressFinished();

private:
    class ValueStep;
    friend class ValueStep;
    class RowsStep;
    friend class RowsStep;
    class GuildStep;
    friend class GuildStep;
    class RecordStep;
    friend class RecordStep;
    struct RecordState;
    void PushRecord(const std::vector<int>& rows, const RecordState& after, const QString& text, bool alone = true);

    // Reads slot `number` of the resolved folder into `read`, telling the progress of it.
    void ReadSlot(SlotDocument& read, int number);
    void AfterNewContent();
    void NoteModified();

    GameSaves m_saves;
    // The document outlives the models over it: they are destroyed first.
    SlotDocument m_document;
    std::unique_ptr<SlotTableModel> m_regions;
    std::unique_ptr<SlotTableModel> m_factions;
    QUndoStack* m_undo;
    int m_step = 0; // the number of the step in progress; steps of one number may merge
    bool m_modified = false;
    bool m_takingBack = false; // TakeBackStep's undo shows no row

    // The last load's slot, for Reload.
    int m_slot = 0;
    std::string m_slotName;

    OutsideChangeQuestion m_outsideChange;
    std::filesystem::path m_backupFolder;
    SaveReport m_lastSave;
    Problem m_reloadProblem;
    std::vector<PendingEdit> m_editsWithoutRow;
    std::vector<int> m_ranksWithoutMembership;
    SaveFileOps* m_fileOps = nullptr;
};

} // namespace kelvar
