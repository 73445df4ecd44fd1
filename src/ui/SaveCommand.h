// The Save command, run by the File menu, the tool bar and the closing question: writes the
// slot document's edited values into the current slot's files and withdraws Save, or
// tells the user why the save did not finish and what the file holds, and leaves Save
// available. When the game has saved the slot since the load, it asks first.
#pragma once

#include "core/SlotSave.h"

#include <QString>

#include <functional>

namespace kelvar {

struct EditorState;

class SaveCommand final {
public:
    explicit SaveCommand(EditorState& state);
    // Run when the user chooses to load the slot again instead of overwriting the game's save.
    void SetReload(std::function<void()> reload) { m_reload = std::move(reload); }
    bool Run(); // true when the file holds the document's values
    const SaveReport& LastReport() const { return m_lastReport; }
    // The file operations saves use; null for the system's (tests plant faults here).
    void SetFileOps(SaveFileOps* ops) { m_ops = ops; }

    // Why a save stopped, and what each file it had values for holds now, each file by its own
    // name with its backup: in the user's language.
    static QString ProblemText(const SaveReport& report);
    static QString FilesText(const SaveReport& report);

private:
    EditorState& m_state;
    std::function<void()> m_reload;
    SaveReport m_lastReport;
    SaveFileOps* m_ops = nullptr;
};

} // namespace kelvar
