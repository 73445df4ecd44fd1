// File > Restore Backup...: the backups Kelvar took of one slot's Savevars.dat (date, time,
// size, newest first), and the one chosen put back over the file.
#pragma once

#include "core/SlotSave.h"

#include <QDialog>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace kelvar {

class RestoreBackupDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestoreBackupDialog)

public:
    RestoreBackupDialog(const std::filesystem::path& backupRoot, const std::string& gameFolder, int slot,
        QWidget* parent = nullptr);

    // The backup chosen when the dialog was accepted.
    std::optional<std::filesystem::path> Chosen() const;
    QTreeWidget* List() const { return m_list; }
    QPushButton* RestoreButton() const { return m_restore; }

private:
    std::vector<BackupEntry> m_backups;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_restore = nullptr;
};

} // namespace kelvar
