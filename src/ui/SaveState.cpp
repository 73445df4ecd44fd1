#include "ui/SaveState.h"

#include "core/SlotDocument.h"

#include <QAction>

namespace kelvar {

SaveState::SaveState(QAction* toolButton, QAction* menuItem) : m_toolButton(toolButton), m_menuItem(menuItem)
{
    SetEnabled(false);
}

SaveState::~SaveState()
{
    if (m_document)
        m_document->RemoveObserver(m_token);
}

void SaveState::Follow(SlotDocument& document)
{
    m_document = &document;
    m_token = document.AddPendingObserver([this](bool pending) { SetEnabled(pending); });
    SetEnabled(document.IsPending());
}

void SaveState::SetEnabled(bool enabled)
{
    m_toolButton->setEnabled(enabled);
    m_menuItem->setEnabled(enabled);
}

bool SaveState::IsEnabled() const { return m_menuItem->isEnabled(); }

} // namespace kelvar
