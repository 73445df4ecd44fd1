// Edition > Compare With...: which side the slot on screen is compared with. Another slot of this
// game folder, a slot of another game folder (the recent folders offered), a backup of this slot
// by date, or any save file (a SAVEVARS.DAT, or a modern save's folder).
#pragma once

#include "core/CompareSide.h"
#include "core/GameSaves.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelvar {

class CompareDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompareDialog)

public:
    struct Choice {
        CompareSource Source;
        QString Name; // what the other side's column is called
    };

    // `saves`: this game folder; `current`: the slot on screen (left out of its slots);
    // `backups`: this slot's, newest first; `folders`: the recent game folders, newest first.
    CompareDialog(const GameSaves& saves, int current, std::vector<BackupSide> backups, QStringList folders,
        QWidget* parent = nullptr);

    std::optional<Choice> Chosen() const;

    QRadioButton* SlotOption() const { return m_slotOption; }
    QRadioButton* FolderOption() const { return m_folderOption; }
    QRadioButton* BackupOption() const { return m_backupOption; }
    QRadioButton* FileOption() const { return m_fileOption; }
    QComboBox* Slots() const { return m_slots; }
    QComboBox* Folders() const { return m_folders; }
    QComboBox* FolderSlots() const { return m_folderSlots; }
    QComboBox* Backups() const { return m_backups; }
    QLineEdit* File() const { return m_file; }
    QPushButton* CompareButton() const { return m_compare; }

private:
    void FillFolderSlots();
    void UpdateState();

    GameSaves m_saves;
    int m_current;
    std::vector<BackupSide> m_backupSides;
    GameSaves m_otherSaves;
    QRadioButton* m_slotOption;
    QRadioButton* m_folderOption;
    QRadioButton* m_backupOption;
    QRadioButton* m_fileOption;
    QComboBox* m_slots;
    QComboBox* m_folders;
    QComboBox* m_folderSlots;
    QComboBox* m_backups;
    QLineEdit* m_file;
    QPushButton* m_browse;
    QPushButton* m_compare;
};

} // namespace kelvar
