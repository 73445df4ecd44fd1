#include "ui/SaveCommand.h"

#include "core/ClassicSlot.h"
#include "mbox/MBox.h"
#include "ui/EditorState.h"
#include "ui/ProgressWindow.h"
#include "ui/SaveState.h"

namespace kelvar {

SaveCommand::SaveCommand(EditorState& state, SaveState& save) : m_state(state), m_save(save) {}

bool SaveCommand::Run()
{
    const auto file = m_state.SavevarsPath();
    ProgressWindow::Begin(QStringLiteral("Saving Reputation"), m_state.Document.RegionCount() + m_state.Document.FactionCount());
    const ClassicSaveResult result = SaveClassicSlot(m_state.Document, [](Area, int written) { ProgressWindow::Step(written); });
    ProgressWindow::End();
    if (!result.Saved) {
        MBox(QStringLiteral("Kelvar could not save reputation to %1.\r\n%2\r\nNothing was written.")
                 .arg(QString::fromStdString(file.string()), QString::fromStdString(result.Reason)),
            QStringLiteral("Kelvar"), 0, 3);
        return false;
    }
    m_save.SetEnabled(false);
    return true;
}

} // namespace kelvar
