/*
 * Gathers the backups of one or more files into a single list, lets the user pick one, and words
 * the outcome of putting it back. The constructor pairs each backup with its source, sorts the
 * pairs and adds one tree row per pair in that order. Chosen relies on this: it uses the row's
 * index to look up the pair. The dialog writes no file itself; the caller takes the choice, and
 * ResultText turns the resulting report into a sentence.
 */
#include "ui/RestoreBackupDialog.h"

#include "models/ProblemText.h"

#include <QDialogButtonBox>
#include <QStringList>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvar {

RestoreBackupDialog::RestoreBackupDialog(std::vector<Source> sources, const QString& slotName, QWidget* parent)
    : QDialog(parent)
{
    // Each entry carries its own copy of the source, so the sort cannot part a backup from the
    // file it belongs to. The sort is stable: entries with equal times stay in the order of the
    // sources.
    for (const Source& source : sources)
        for (BackupEntry& entry : ListBackupsIn(source.Folder))
            m_backups.emplace_back(std::move(entry), source);
    // Newest first across the files, as each file's own list is.
    std::stable_sort(
        m_backups.begin(), m_backups.end(), [](const auto& a, const auto& b) { return a.first.When > b.first.When; });
    // Counts sources, not backups: with two sources of which one has backups, the list still gets
    // its File column.
    const bool severalFiles = sources.size() > 1;

    setObjectName("frmRestoreBackup");
    setWindowTitle(tr("Restore Backup"));

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(this);
    intro->setObjectName("lblBackups");
    // Plain text keeps a slot name that contains markup, such as <b>x</b>, from being rendered as
    // formatting.
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    // The empty case is tested first, so it wins even when there are several sources.
    intro->setText(m_backups.empty()
            ? tr("Kelvar has taken no backup of \"%1\" yet. It takes one before the first save after each load.")
                  .arg(slotName)
            : severalFiles
            ? tr("Backups of the files of \"%1\", newest first. The one you choose replaces its file; the file "
                 "there now is backed up first.")
                  .arg(slotName)
            : tr("Backups of \"%1\", newest first. The one you choose replaces SAVEVARS.DAT; the file there now is "
                 "backed up first.")
                  .arg(slotName));
    layout->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName("lvwBackups");
    m_list->setAccessibleName(tr("Backups"));
    m_list->setRootIsDecorated(false);
    QStringList headers { tr("Date"), tr("Time"), tr("Size") };
    if (severalFiles)
        headers << tr("File");
    m_list->setHeaderLabels(headers);
    // Row n must stay entry n of m_backups, because Chosen indexes by it; sorting the tree itself
    // would make it return the wrong backup.
    for (const auto& [entry, source] : m_backups) {
        // The text is cut at its first space: "A B C" gives "A" for the date column and "B C" for
        // the time column.
        const QString when = QString::fromStdString(entry.When);
        QStringList cells { when.section(QLatin1Char(' '), 0, 0), when.section(QLatin1Char(' '), 1),
            tr("%1 bytes").arg(static_cast<qulonglong>(entry.Size)) };
        // Same condition as for the header, so cells and columns match in number.
        if (severalFiles)
            cells << QString::fromStdString(source.Target.filename().string());
        auto* item = new QTreeWidgetItem(m_list, cells);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_restore = buttons->addButton(tr("&Restore"), QDialogButtonBox::AcceptRole);
    m_restore->setObjectName("cmdRestore");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click accepts directly, without going through the Restore button.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_list, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current) { m_restore->setEnabled(current != nullptr); });

    // Disabled first, then enabled through the currentItemChanged connection when the newest
    // backup is made current. That connection must therefore come before this point; with no
    // backups the button stays disabled.
    m_restore->setEnabled(false);
    if (!m_backups.empty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    resize(420, 300);
}

std::optional<RestoreBackupDialog::Choice> RestoreBackupDialog::Chosen() const
{
    // No current item gives -1, which the range check below turns into no choice.
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    // A row stays current after Cancel too, so the dialog's result has to be tested as well.
    if (result() != QDialog::Accepted || row < 0 || row >= static_cast<int>(m_backups.size()))
        return std::nullopt;
    const auto& [entry, source] = m_backups[static_cast<std::size_t>(row)];
    // Returned by value, so the choice remains usable after the dialog is destroyed.
    return Choice { entry.File, source };
}

QString RestoreBackupDialog::ResultText(const RestoreReport& report)
{
    const Problem& why = report.Why;
    const QString backup = QString::fromStdString(report.Backup.filename().string());
    const QString target = QString::fromStdString(report.Target.string());
    const QString error = ErrorEnding(why);
    // Starts with a space because it is appended to a finished sentence; it is empty when the
    // report names no replaced file.
    const QString replaced = report.Replaced.empty()
        ? QString()
        : tr(" The file it replaced is in %1.").arg(QString::fromStdString(report.Replaced.string()));
    // Every stop but the last leaves the file as it was, and says so.
    switch (why.Kind) {
    case ProblemKind::None:
        // Both names go in through one arg call, so a "%2" inside a file name is not taken for a
        // placeholder. The replaced part is added afterwards for the same reason.
        return tr("The backup of %1 was put back into %2.").arg(backup, target) + replaced;
    case ProblemKind::Unreadable:
        return tr("The backup %1 cannot be read%2. Nothing was changed.")
            .arg(QString::fromStdString(why.Path.string()), error);
    case ProblemKind::LinkOutside:
        return tr("%1 is a link to a place outside the game folder; Kelvar writes only files inside it. Nothing was "
                  "changed.")
            .arg(target);
    case ProblemKind::BackupFailed:
        return tr("Kelvar could not back the current %1 up first%2. Nothing was changed.").arg(target, error);
    case ProblemKind::CannotOpen:
        return tr("%1 cannot be opened for writing%2. Nothing was changed.").arg(target, error);
    case ProblemKind::NotWritten:
        // The target may be partly written here, so the message also tells where the replaced file
        // is kept, if the report names it.
        return tr("Putting the backup back into %1 failed%2: the file may hold part of it.").arg(target, error)
            + replaced;
    // Kinds without wording of their own here get the general problem text.
    default:
        return ProblemText(why);
    }
}

} // namespace kelvar
