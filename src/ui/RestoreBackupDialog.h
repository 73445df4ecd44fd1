// File > Restore Backup...: the backups Kelvar took of one slot's files (date, time, size,
// newest first), and the one chosen put back over its file.
#pragma once

#include "core/RestoreSources.h"
#include "core/SlotSave.h"

#include <QDialog>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace kelvar {

class RestoreBackupDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestoreBackupDialog)

public:
    // One file of the slot: where its backups are, and the file a backup of it goes back over.
    using Source = BackupSource;
    struct Choice {
        std::filesystem::path Backup;
        Source From;
    };

    // slotName: the slot as its tab names it, shown literally.
    RestoreBackupDialog(std::vector<Source> sources, const QString& slotName, QWidget* parent = nullptr);

    // What putting a backup back did, for the user.
    static QString ResultText(const RestoreReport& report);

    // The backup chosen when the dialog was accepted.
    std::optional<Choice> Chosen() const;
    QTreeWidget* List() const { return m_list; }
    QPushButton* RestoreButton() const { return m_restore; }

private:
    std::vector<std::pair<BackupEntry, Source>> m_backups;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_restore = nullptr;
};

} // namespace kelvar
