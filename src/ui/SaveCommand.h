// The Save command, run by the File menu, the tool bar and the closing question: writes both
// lists into the current slot's Savevars.dat and withdraws Save, or tells the user why nothing
// was written and leaves Save available.
#pragma once

namespace kelvar {

class ListView;
class SaveState;
struct EditorState;

class SaveCommand final {
public:
    SaveCommand(EditorState& state, SaveState& save, ListView& regions, ListView& factions);
    bool Run(); // true when the file holds the lists' values

private:
    EditorState& m_state;
    SaveState& m_save;
    ListView& m_regions;
    ListView& m_factions;
};

} // namespace kelvar
