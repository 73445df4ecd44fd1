// Edition -> Pending Changes...: every value on screen that differs from the file, one line each
// (the page, the name, the file's value and the new one), in the order the lists show them, so
// a round of edits can be reviewed before it is saved. Revert puts the chosen lines back to the
// file's values; Enter on a line goes to its row.
#pragma once

#include "core/SlotDocument.h"

#include <QDialog>

#include <functional>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace kelvar {

class PendingChangesDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PendingChangesDialog)

public:
    struct Actions {
        // Where a row stands in its list as shown, from 0, or -1 when the list hides it.
        std::function<int(Area area, int row)> Position;
        // The rows back to the file's values (one step of the edit history); among the regions
        // a row of -1 is the pending crime.
        std::function<void(Area area, const std::vector<int>& rows)> Revert;
        // The slot's save; true when the file holds the values shown.
        std::function<bool()> Save;
        // Shows a row in its list, chosen (the crime's line: the region list's first row).
        std::function<void(Area area, int row)> GoTo;
    };

    PendingChangesDialog(const SlotDocument& document, Actions actions, QWidget* parent = nullptr);

    QTreeWidget* Lines() const { return m_lines; }
    // The edit of each line, top to bottom.
    const std::vector<PendingEdit>& Shown() const { return m_shown; }

    // The lines anew from the document.
    void Refresh();

private:
    void RevertChosen();
    void SaveAll();
    void GoToLine(int line);

    const SlotDocument& m_document;
    Actions m_actions;
    QTreeWidget* m_lines;
    QPushButton* m_revert;
    QPushButton* m_save;
    std::vector<PendingEdit> m_shown;
};

} // namespace kelvar
