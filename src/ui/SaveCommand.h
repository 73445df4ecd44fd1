// The Save command, run by the File menu, the tool bar and the closing question: writes the slot
// document into the current slot's Savevars.dat and withdraws Save, or tells the user why the
// save did not finish and leaves Save available.
#pragma once

namespace kelvar {

class SaveState;
struct EditorState;

class SaveCommand final {
public:
    SaveCommand(EditorState& state, SaveState& save);
    bool Run(); // true when the file holds the document's values

private:
    EditorState& m_state;
    SaveState& m_save;
};

} // namespace kelvar
