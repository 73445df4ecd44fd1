#include "ui/SaveCommand.h"

#include "core/SlotSave.h"
#include "mbox/MBox.h"
#include "models/ProblemText.h"
#include "models/SlotSession.h"

#include <QCoreApplication>
#include <QStringList>

namespace kelvar {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The system's reason in the user's language: strerror speaks the C library's, English here.
QString ErrorText(int error) { return error ? QStringLiteral(": ") + SystemErrorText(error) : QString(); }

} // namespace

QString SaveCommand::ProblemText(const SaveReport& report)
{
    const QString file = Q(report.Target.string());
    const QString error = ErrorText(report.Error);
    switch (report.Problem) {
    case SaveProblem::None:
        return {};
    case SaveProblem::NoSlot:
        return QCoreApplication::translate("SaveCommand", "No slot is loaded.");
    case SaveProblem::RefusedAtLoad:
        return kelvar::ProblemText(report.Detail);
    case SaveProblem::Incomplete:
        return !report.Detail ? QCoreApplication::translate("SaveCommand", "The slot did not load completely.")
                              : QCoreApplication::translate("SaveCommand", "The slot did not load completely: %1").arg(kelvar::ProblemText(report.Detail));
    case SaveProblem::RegionsIncomplete:
        return QCoreApplication::translate("SaveCommand", "The region list is incomplete.");
    case SaveProblem::FactionsIncomplete:
        return QCoreApplication::translate("SaveCommand", "The faction list is incomplete.");
    case SaveProblem::NoFileForValue:
        return QCoreApplication::translate("SaveCommand", "A value has no file to go to.");
    case SaveProblem::LinkOutside:
        return QCoreApplication::translate("SaveCommand", "%1 is a link to a place outside the game folder; Kelvar writes only files inside it.").arg(file);
    case SaveProblem::CannotOpen:
        return QCoreApplication::translate("SaveCommand", "%1 is missing or cannot be opened for writing%2.").arg(file, error);
    case SaveProblem::NotRegularFile:
        return QCoreApplication::translate("SaveCommand", "%1 is not a regular file.").arg(file);
    case SaveProblem::Replaced:
        return QCoreApplication::translate("SaveCommand", "%1 is no longer the file that was loaded (it was replaced since). Load the slot again.").arg(file);
    case SaveProblem::Unreadable:
        return QCoreApplication::translate("SaveCommand", "%1 cannot be read back%2.").arg(file, error);
    case SaveProblem::ChangedSinceLoad:
        return QCoreApplication::translate("SaveCommand", "%1 has changed since the slot was loaded (the game has saved since).").arg(file);
    case SaveProblem::RowsChanged:
        return QCoreApplication::translate("SaveCommand", "The game has changed %1 so that it no longer lists the same regions and factions. Load the slot again.")
            .arg(file);
    case SaveProblem::ValuesMoved:
        return QCoreApplication::translate("SaveCommand", "%1 no longer holds the values where the load read them. Load the slot again.").arg(file);
    case SaveProblem::TooShort:
        return QCoreApplication::translate("SaveCommand", "%1 is too short to hold every value.").arg(file);
    case SaveProblem::BackupFailed:
        return QCoreApplication::translate("SaveCommand", "Kelvar could not back %1 up first into %2%3.").arg(file, Q(report.BackupFolder.string()), error);
    case SaveProblem::MarkFailed:
        return QCoreApplication::translate("SaveCommand", "Kelvar could not note the save under way in %1%2.").arg(Q(report.BackupFolder.string()), error);
    case SaveProblem::ChangedDuringSave:
        return QCoreApplication::translate("SaveCommand", "The game wrote %1 while Kelvar was saving.").arg(file);
    case SaveProblem::WriteFailed:
        return QCoreApplication::translate("SaveCommand", "Writing %1 failed%2.").arg(file, error);
    case SaveProblem::SyncFailed:
        return QCoreApplication::translate("SaveCommand", "%1 could not be flushed to the disk%2.").arg(file, error);
    case SaveProblem::RenameFailed:
        return QCoreApplication::translate("SaveCommand", "The new %1 could not be put in place of the old one%2.").arg(file, error);
    case SaveProblem::FolderSyncFailed:
        return QCoreApplication::translate("SaveCommand", "The folder of %1 could not be flushed to the disk%2.").arg(file, error);
    }
    return {};
}

QString SaveCommand::FilesText(const SaveReport& report)
{
    QStringList lines;
    for (const FileReport& f : report.Files) {
        const QString name = Q(f.File.string());
        QString line;
        switch (f.State) {
        case FileState::Untouched:
            line = QCoreApplication::translate("SaveCommand", "Nothing was written to %1.").arg(name);
            break;
        case FileState::Written:
            line = QCoreApplication::translate("SaveCommand", "%1 holds the new values.").arg(name);
            break;
        case FileState::NotFlushed:
            line = QCoreApplication::translate("SaveCommand", "%1 is the new file and in place, but it is not yet safe on the disk: after a power cut now the old "
                     "file may come back.")
                       .arg(name);
            break;
        case FileState::Restored:
            line = QCoreApplication::translate("SaveCommand", "The values written to %1 were put back: it is as it was before the save.").arg(name);
            break;
        case FileState::PartlyWritten:
            line = QCoreApplication::translate("SaveCommand", "Some values written to %1 could not be put back: it holds a mix of old and new values.").arg(name);
            break;
        }
        if (!f.Backup.empty())
            line += QCoreApplication::translate("SaveCommand", " A copy of it as it was before this save is in %1.").arg(Q(f.Backup.string()));
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

SaveCommand::SaveCommand(SlotSession& session) : m_session(session)
{
    m_session.SetOutsideChangeQuestion([](const SaveReport& report) {
        const MBoxAnswer answer = MBox(QCoreApplication::translate("SaveCommand",
                 "The game has changed %1 since the slot was loaded.\r\n"
                 "Overwrite: write your edited values into it (the game's other changes stay).\r\n"
                 "Reload: load the slot again and drop your edits.")
                 .arg(Q(report.Target.string())),
            QStringLiteral("Kelvar"), MBoxButtons::OverwriteReloadCancel, MBoxIcon::Alert);
        switch (answer) {
        case MBoxAnswer::Overwrite:
            return SlotSession::OutsideChangeAnswer::Overwrite;
        case MBoxAnswer::Reload:
            return SlotSession::OutsideChangeAnswer::Reload;
        default:
            return SlotSession::OutsideChangeAnswer::Cancel;
        }
    });
}

const SaveReport& SaveCommand::LastReport() const { return m_session.LastSaveReport(); }

bool SaveCommand::Run()
{
    if (m_session.Save())
        return true;
    const SaveReport& report = m_session.LastSaveReport();
    if (report.Status == SaveStatus::Refused || report.Status == SaveStatus::Failed)
        MBox(QCoreApplication::translate("SaveCommand", "Kelvar could not save reputation to %1.\r\n%2\r\n%3")
                 .arg(Q(report.Target.string()), ProblemText(report), FilesText(report)),
            QStringLiteral("Kelvar"), MBoxButtons::Ok, MBoxIcon::NoEntry);
    return false;
}

} // namespace kelvar
