// The Edition menu's Undo and Redo over the session's undo stack: the menu items say what they
// would undo or redo; an undo or redo shows the row it changed, on its page; and the undo keys
// typed in an edit box go to the session instead of the box's own undo.
#pragma once

#include "core/SlotDocument.h"

#include <QObject>

#include <functional>

class QAction;
class QKeyCombination;
class QWidget;

namespace kelvar {

class FactionPage;
class RegionPage;
class SlotSession;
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

    explicit EditHistory(SlotSession& session, QObject* parent = nullptr);

    void SetParts(Parts parts) { m_parts = std::move(parts); }
    // The menu items: their captions say what they would undo or redo.
    void SetActions(QAction* undo, QAction* redo);

    // Shows a row on its page, chosen, the find field's filter cleared when it hides the row.
    void ShowRow(Area area, int row);

    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in this widget (a line edit, which would undo its own
    // text) go to the session's history instead; leaving it ends the step in progress.
    void TakeUndoKeys(QWidget* widget);
    static bool IsUndoKey(const QKeyCombination& keys);
    static bool IsRedoKey(const QKeyCombination& keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows a step over several rows changed, chosen together, the first of them current.
    void ShowRows(Area area, const QList<int>& rows);
    void UpdateActions();

    SlotSession& m_session;
    Parts m_parts;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
};

} // namespace kelvar
