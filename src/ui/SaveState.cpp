#include "ui/SaveState.h"

#include <QAction>

namespace kelvar {

SaveState::SaveState(QAction* toolButton, QAction* menuItem) : m_toolButton(toolButton), m_menuItem(menuItem)
{
    SetEnabled(false);
}

void SaveState::SetEnabled(bool enabled)
{
    m_toolButton->setEnabled(enabled);
    m_menuItem->setEnabled(enabled);
}

bool SaveState::IsEnabled() const { return m_menuItem->isEnabled(); }

} // namespace kelvar
