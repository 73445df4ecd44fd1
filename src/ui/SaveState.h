// Save has two controls, the File menu's "&Save" and the tool bar's "Save" button; they are
// always enabled and disabled together. Once it follows a session, their state is the session's:
// enabled while any value differs from the file.
#pragma once

class QAction;

namespace kelvar {

class SlotSession;

class SaveState final {
public:
    SaveState(QAction* toolButton, QAction* menuItem);
    SaveState(const SaveState&) = delete;
    SaveState& operator=(const SaveState&) = delete;

    void Follow(const SlotSession& session);
    void SetEnabled(bool enabled);
    bool IsEnabled() const; // the menu item's state is the one that counts

private:
    QAction* m_toolButton;
    QAction* m_menuItem;
};

} // namespace kelvar
