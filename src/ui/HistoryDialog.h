// File > History...: the saves Kelvar made of the slot on screen, newest first, each with the
// values it changed (page, name, old and new value, file). The chosen save can be compared with
// the backup taken before it, or that backup put back.
#pragma once

#include "core/SlotHistory.h"

#include <QDialog>

#include <optional>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace kelvar {

class HistoryDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryDialog)

public:
    enum class Action { CompareWithBackup, Restore };
    struct Choice {
        Action What = Action::CompareWithBackup;
        HistorySave Save;
    };

    // slotName: the slot as its tab names it, shown literally.
    HistoryDialog(std::vector<HistorySave> saves, const QString& slotName, QWidget* parent = nullptr);

    std::optional<Choice> Chosen() const;
    QTreeWidget* List() const { return m_list; }
    QPushButton* CompareButton() const { return m_compare; }
    QPushButton* RestoreButton() const { return m_restore; }
    // The save a line belongs to (a save's own line or one of its changes), or -1.
    int SaveOfCurrentLine() const;

private:
    void Choose(Action action);
    void UpdateButtons();

    std::vector<HistorySave> m_saves;
    QTreeWidget* m_list;
    QPushButton* m_compare;
    QPushButton* m_restore;
    std::optional<Choice> m_choice;
};

} // namespace kelvar
