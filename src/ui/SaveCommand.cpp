/*
 * Runs a save and turns its outcome into message boxes. The constructor gives the session a
 * question to ask in the middle of its Save, and Run starts that Save, then acts on the answer and
 * the report it left. The two meet in m_reloadChosen, which the question sets and Run clears
 * before the save and reads after it. ProblemText and FilesText only build sentences from a report
 * and show nothing themselves.
 */
#include "ui/SaveCommand.h"

#include "core/SlotSave.h"
#include "mbox/MBox.h"
#include "models/ProblemText.h"
#include "models/SlotSession.h"

#include <QCoreApplication>
#include <QStringList>

#include <utility>

namespace kelvar {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

} // namespace

// The save words some problems otherwise than a load or a read does; the rest take the common
// sentence.
QString SaveCommand::ProblemText(const SaveReport& report)
{
    const Problem& why = report.Why;
    const QString file = Q(why.Path.string());
    // The ending follows the word before it without a space in the sentences below, so it has to
    // bring its own separator.
    const QString error = ErrorEnding(why);
    switch (why.Kind) {
    case ProblemKind::LinkOutside:
        return QCoreApplication::translate(
            "SaveCommand", "%1 is a link to a place outside the game folder; Kelvar writes only files inside it.")
            .arg(file);
    case ProblemKind::Unreadable:
        return QCoreApplication::translate("SaveCommand", "%1 cannot be read back%2.").arg(file, error);
    // Both kinds get the same advice, since in either case the positions known from the load no
    // longer serve.
    case ProblemKind::ValueMoved:
    case ProblemKind::EditsOverlap:
        return QCoreApplication::translate(
            "SaveCommand", "%1 no longer holds the values where the load read them. Load the slot again.")
            .arg(file);
    case ProblemKind::TooShort:
        return QCoreApplication::translate("SaveCommand", "%1 is too short to hold every value.").arg(file);
    case ProblemKind::NotWritten:
        return QCoreApplication::translate("SaveCommand", "Writing %1 failed%2.").arg(file, error);
    default:
        // The qualifier is needed: inside this class the plain name finds the static member, which
        // takes a SaveReport and not a Problem.
        return kelvar::ProblemText(why);
    }
}

QString SaveCommand::FilesText(const SaveReport& report)
{
    QStringList lines;
    for (const FileReport& f : report.Files) {
        const QString name = Q(f.File.string());
        QString line;
        // There is no default case. A state added to FileState without a sentence here would give
        // an empty line, or one with the backup sentence alone.
        switch (f.State) {
        case FileState::Untouched:
            line = QCoreApplication::translate("SaveCommand", "Nothing was written to %1.").arg(name);
            break;
        case FileState::Written:
            line = QCoreApplication::translate("SaveCommand", "%1 holds the new values.").arg(name);
            break;
        case FileState::NotFlushed:
            line = QCoreApplication::translate("SaveCommand",
                "%1 is the new file and in place, but it is not yet safe on the disk: after a power cut now the old "
                "file may come back.")
                       .arg(name);
            break;
        case FileState::Restored:
            line = QCoreApplication::translate(
                "SaveCommand", "The values written to %1 were put back: it is as it was before the save.")
                       .arg(name);
            break;
        case FileState::PartlyWritten:
            line = QCoreApplication::translate(
                "SaveCommand", "Some values written to %1 could not be put back: it holds a mix of old and new values.")
                       .arg(name);
            break;
        case FileState::GameSaved:
            // The counts tell how far the save got: with Written 3 and Values 5 the text reads
            // "with 3 of your 5 edited values".
            line = QCoreApplication::translate("SaveCommand",
                "The game saved %1 while Kelvar was saving: it holds the game's save, with %2 of your %3 edited values.")
                       .arg(name)
                       .arg(f.Written)
                       .arg(f.Values);
            break;
        }
        // Added whatever the state is, as long as a backup path was recorded. The sentence starts
        // with a space because it continues the same line.
        if (!f.Backup.empty())
            line += QCoreApplication::translate("SaveCommand", " A copy of it as it was before this save is in %1.")
                        .arg(Q(f.Backup.string()));
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

SaveCommand::SaveCommand(SlotSession& session) : m_session(session)
{
    // The session keeps this callback and it captures this, so the SaveCommand has to exist
    // whenever the session may ask.
    m_session.SetOutsideChangeQuestion([this](const SaveReport& report) {
        const MBoxAnswer answer = MBox(
            QCoreApplication::translate("SaveCommand",
                "The game has changed %1 since the slot was loaded.\r\n"
                "Overwrite: write your edited values into it (the game's other changes stay).\r\n"
                "Reload: load the game's save and put your edits back on top of it.")
                .arg(Q(report.Target.string())),
            QStringLiteral("Kelvar"), MBoxButtons::OverwriteReloadCancel, MBoxIcon::Alert);
        switch (answer) {
        case MBoxAnswer::Overwrite:
            return SlotSession::OutsideChangeAnswer::Overwrite;
        case MBoxAnswer::Reload:
            // The reload does not start here, while the session is still inside Save. The flag
            // leaves it to Run, once Save has returned.
            m_reloadChosen = true;
            return SlotSession::OutsideChangeAnswer::ReloadKeepingEdits;
        // Every answer but the two above counts as a cancel.
        default:
            return SlotSession::OutsideChangeAnswer::Cancel;
        }
    });
}

const SaveReport& SaveCommand::LastReport() const { return m_session.LastSaveReport(); }

bool SaveCommand::Run()
{
    // Cleared first, so that an answer given during an earlier save cannot start a reload after
    // this one.
    m_reloadChosen = false;
    const bool saved = m_session.Save();
    // exchange reads the flag and clears it before the callback runs. The result is false even
    // when the reload goes well, because the edits are then back on screen but not in the file.
    if (!saved && std::exchange(m_reloadChosen, false)) {
        if (m_reloadKeepingEdits)
            m_reloadKeepingEdits();
        return false;
    }
    const SaveReport& report = m_session.LastSaveReport();
    // Checked before the result is looked at: a save that wrote every value can still leave its
    // mark behind, and the user must hear of it in that case too.
    if (report.MarkNotCleared)
        MBox(
            QCoreApplication::translate("SaveCommand",
                "Kelvar could not clear its note of the save under way in %1%2: the next load will take this save for one that did not finish. Do not restore a backup then unless you mean to undo this save.")
                .arg(Q(report.MarkNotCleared.Folder.string()), ErrorEnding(report.MarkNotCleared)),
            QStringLiteral("Kelvar"), MBoxButtons::Ok, MBoxIcon::Alert);
    if (saved)
        return true;
    // Other statuses return false without a message. The three texts are filled in by one arg
    // call, so a percent sign and digit inside a file name is not taken for a placeholder.
    if (report.Status == SaveStatus::Refused || report.Status == SaveStatus::Failed)
        MBox(QCoreApplication::translate("SaveCommand", "Kelvar could not save reputation to %1.\r\n%2\r\n%3")
                 .arg(Q(report.Target.string()), ProblemText(report), FilesText(report)),
            QStringLiteral("Kelvar"), MBoxButtons::Ok, MBoxIcon::NoEntry);
    return false;
}

} // namespace kelvar
