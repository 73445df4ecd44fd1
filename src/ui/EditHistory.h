// The Edition menu's Undo and Redo: every value the user sets through an edit box is one step on
// a QUndoStack over the slot document. Keystrokes on the same row join one step until something
// else happens (another row is chosen, an undo, a save, the box is left). An undo or redo puts
// the row's value back and shows that row, on its page; whether the slot has unsaved changes is
// always the document's own answer, so undoing back to the file's values leaves nothing to save.
#pragma once

#include "core/SlotDocument.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QUndoStack;
class QWidget;

namespace kelvar {

class FactionPage;
class RegionPage;
class TabStrip;

class EditHistory final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditHistory)

public:
    // What an undo needs to show the row it changed.
    struct Parts {
        TabStrip* PageTabs = nullptr;
        RegionPage* Regions = nullptr;
        FactionPage* Factions = nullptr;
        // Called before a row the filter hides is shown.
        std::function<void()> ClearFilter;
    };

    explicit EditHistory(SlotDocument& document, QObject* parent = nullptr);
    ~EditHistory() override;

    void SetParts(Parts parts) { m_parts = std::move(parts); }
    // The menu items: their captions say what they would undo or redo.
    void SetActions(QAction* undo, QAction* redo);

    QUndoStack* Stack() const { return m_stack; }

    // Sets a row's value as the user's step, or as part of the step in progress on that row.
    // False for a row the document does not have.
    bool Apply(Area area, int row, std::int16_t value);
    // One value into several rows, as one step (keystrokes on the same rows join it, as for one
    // row). A single row is an ordinary Apply. False for a row the document does not have.
    bool ApplyToRows(Area area, const std::vector<int>& rows, std::int16_t value);
    // The rows that differ from the file back to the file's values, as one step; false when
    // none of them differs.
    bool RevertRows(Area area, const std::vector<int>& rows);
    // The step in progress is over: the next edit starts a new one.
    void EndStep();
    // A save wrote the values: this is the point where the slot is clean.
    void MarkSaved();

    void Undo();
    void Redo();

    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in this widget (a line edit, which would undo its own
    // text) go to the document's history instead; leaving it ends the step in progress.
    void TakeUndoKeys(QWidget* widget);
    static bool IsUndoKey(const QKeyCombination& keys);
    static bool IsRedoKey(const QKeyCombination& keys);

    // The caption of a step: the row's name and the value it sets.
    QString StepText(Area area, int row, std::int16_t value) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The caption of a step over several rows: how many, and the value they all take.
    QString RowsText(Area area, int count, std::int16_t value) const;

private:
    class ValueStep;
    friend class ValueStep;
    class RowsStep;
    friend class RowsStep;
    // An undo or redo of a step over several rows: the values, then the rows shown chosen.
    void RestoreRows(Area area, const std::vector<int>& rows, const std::vector<std::int16_t>& values);

    // An undo or redo: the value, then the row shown with it.
    void Restore(Area area, int row, std::int16_t value);
    void ShowRow(Area area, int row);
    void ShowRows(Area area, const std::vector<int>& rows);
    void UpdateActions();

    SlotDocument& m_document;
    std::weak_ptr<const bool> m_documentAlive;
    int m_resetToken = 0;
    QUndoStack* m_stack;
    Parts m_parts;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    int m_step = 0; // the number of the step in progress; steps of one number may merge
};

} // namespace kelvar
