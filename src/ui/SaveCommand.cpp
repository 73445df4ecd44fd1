#include "ui/SaveCommand.h"

#include "mbox/MBox.h"
#include "ui/ReputationSaver.h"
#include "ui/EditorState.h"
#include "ui/SaveState.h"

namespace kelvar {

SaveCommand::SaveCommand(EditorState& state, SaveState& save, ListView& regions, ListView& factions)
    : m_state(state), m_save(save), m_regions(regions), m_factions(factions)
{
}

bool SaveCommand::Run()
{
    const auto file = m_state.SavevarsPath();
    const SaveOutcome outcome = SaveReputation(m_regions, m_factions, m_state.Names, m_state.FactionNames, file);
    if (!outcome.Saved) {
        MBox(QStringLiteral("Kelvar could not save reputation to %1.\r\n%2\r\nNothing was written.")
                 .arg(QString::fromStdString(file.string()), outcome.Reason),
            QStringLiteral("Kelvar"), 0, 3);
        return false;
    }
    m_save.SetEnabled(false);
    return true;
}

} // namespace kelvar
