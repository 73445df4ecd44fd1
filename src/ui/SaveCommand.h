// The Save command, run by the File menu, the tool bar and the closing questions: the session
// writes the edited values and withdraws Save; this words what the user must hear. When the game
// has saved the slot since the load it asks first (overwrite, reload or cancel); when the save
// does not finish it says why and what the file holds, and Save stays available.
#pragma once

#include "core/SlotSave.h"

#include <QString>

#include <functional>

namespace kelvar {

class SlotSession;

class SaveCommand final {
public:
    // Answers the session's question about the game's own save from now on.
    explicit SaveCommand(SlotSession& session);
    bool Run(); // true when the file holds the document's values
    // What the question's Reload does: the game's save read again with the edits put back on
    // top, as the reload bar does it.
    void SetReloadKeepingEdits(std::function<void()> reload) { m_reloadKeepingEdits = std::move(reload); }
    const SaveReport& LastReport() const;

    // Why a save stopped, and what each file it had values for holds now, each file by its own
    // name with its backup: in the user's language.
    static QString ProblemText(const SaveReport& report);
    static QString FilesText(const SaveReport& report);

private:
    SlotSession& m_session;
    std::function<void()> m_reloadKeepingEdits;
    bool m_reloadChosen = false;
};

} // namespace kelvar
