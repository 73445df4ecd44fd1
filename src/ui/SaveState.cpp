/*
 * Passes each change of state through SetEnabled, so the two actions cannot drift apart here.
 */
#include "ui/SaveState.h"

#include "models/SlotSession.h"

#include <QAction>

namespace kelvar {

SaveState::SaveState(QAction* toolButton, QAction* menuItem) : m_toolButton(toolButton), m_menuItem(menuItem)
{
    SetEnabled(false);
}

void SaveState::Follow(const SlotSession& session)
{
    // The menu item is the context: the connection goes with it.
    QObject::connect(
        &session, &SlotSession::modifiedChanged, m_menuItem, [this](bool modified) { SetEnabled(modified); });
    // The signal tells only of changes from now on, so the session's present state is read once.
    SetEnabled(session.IsModified());
}

void SaveState::SetEnabled(bool enabled)
{
    m_toolButton->setEnabled(enabled);
    m_menuItem->setEnabled(enabled);
}

bool SaveState::IsEnabled() const { return m_menuItem->isEnabled(); }

} // namespace kelvar
