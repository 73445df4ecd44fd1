// The Save command, run by the File menu, the tool bar and the closing questions: the session
// writes the edited values and withdraws Save; this words what the user must hear. When the game
// has saved the slot since the load it asks first (overwrite, reload or cancel); when the save
// does not finish it says why and what the file holds, and Save stays available.
#pragma once

#include "core/SlotSave.h"

#include <QString>

namespace kelvar {

class SlotSession;

class SaveCommand final {
public:
    // Answers the session's question about the game's own save from now on.
    explicit SaveCommand(SlotSession& session);
    bool Run(); // true when the file holds the document's values
    const SaveReport& LastReport() const;

    // Why a save stopped, and what each file it had values for holds now, each file by its own
    // name with its backup: in the user's language.
    static QString ProblemText(const SaveReport& report);
    static QString FilesText(const SaveReport& report);

private:
    SlotSession& m_session;
};

} // namespace kelvar
