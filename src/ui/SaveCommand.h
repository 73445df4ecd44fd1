// The Save command, run by the File menu, the tool bar and the closing questions: the session
// writes the edited values and withdraws Save; this words what the user must hear. When the game
// has saved the slot since the load it asks first (overwrite, reload or cancel); when the save
// does not finish it says why and what the file holds, and Save stays available.
#pragma once

#include "core/SlotSave.h"

namespace kelvar {

class SlotSession;

class SaveCommand final {
public:
    // Answers the session's question about the game's own save from now on.
    explicit SaveCommand(SlotSession& session);
    bool Run(); // true when the file holds the document's values
    const SaveReport& LastReport() const;

private:
    SlotSession& m_session;
};

} // namespace kelvar
