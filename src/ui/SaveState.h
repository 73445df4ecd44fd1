// Save has two controls, the File menu's "&Save" and the tool bar's "Save" button; they are
// always enabled and disabled together, and their state is the editor's "unsaved changes".
#pragma once

class QAction;

namespace kelvar {

class SaveState final {
public:
    SaveState(QAction* toolButton, QAction* menuItem);
    void SetEnabled(bool enabled);
    bool IsEnabled() const; // the menu item's state is the one that counts

private:
    QAction* m_toolButton;
    QAction* m_menuItem;
};

} // namespace kelvar
