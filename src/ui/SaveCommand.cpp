#include "ui/SaveCommand.h"

#include "core/SlotSave.h"
#include "mbox/MBox.h"
#include "models/SlotSession.h"

#include <QCoreApplication>

namespace kelvar {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// What the file holds after a save that did not finish, said plainly.
QString FileStateSentence(const SaveReport& report)
{
    const QString backup = report.Backup.empty()
        ? QString()
        : QCoreApplication::translate("SaveCommand", " A copy of the file as it was before this save is in %1.")
              .arg(Q(report.Backup.string()));
    switch (report.File) {
    case FileState::Untouched:
        return QCoreApplication::translate("SaveCommand", "Nothing was written.") + backup;
    case FileState::Restored:
        return QCoreApplication::translate("SaveCommand",
                   "The values written were put back: the file is as it was before the save.")
            + backup;
    case FileState::PartlyWritten:
        return QCoreApplication::translate("SaveCommand",
                   "Some values were written and could not be put back: the file holds a mix of old and new values.")
            + backup;
    }
    return {};
}

} // namespace

SaveCommand::SaveCommand(SlotSession& session) : m_session(session)
{
    m_session.SetOutsideChangeQuestion([](const SaveReport& report) {
        MBox(QCoreApplication::translate("SaveCommand",
                 "The game has changed %1 since the slot was loaded.\r\n"
                 "Overwrite: write your edited values into it (the game's other changes stay).\r\n"
                 "Reload: load the slot again and drop your edits.")
                 .arg(Q(report.Target.string())),
            QStringLiteral("Kelvar"), 12, 4);
        switch (MBoxResult) {
        case 0:
            return SlotSession::OutsideChangeAnswer::Overwrite;
        case 1:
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
                 .arg(Q(report.Target.string()), Q(report.Message), FileStateSentence(report)),
            QStringLiteral("Kelvar"), 0, 3);
    return false;
}

} // namespace kelvar
