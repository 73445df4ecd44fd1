// The six slot tabs along the bottom of the main window: their captions from each slot's
// Savename.txt, and the slot load when a tab is chosen.
#pragma once

#include <QObject>

#include <functional>

namespace kelvar {

class SaveState;
class TabStrip;
struct EditorState;

class SlotStrip final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SlotStrip)

public:
    struct Parts {
        TabStrip* SlotTabs;  // tbsSavegames
        TabStrip* PageTabs;  // tbsOptions
        std::function<void()> FocusFirstRow;
    };

    SlotStrip(EditorState& state, SaveState& save, Parts parts, QObject* parent = nullptr);

    // Names each tab after its slot's Savename.txt; a slot without one keeps its caption. With
    // stopAtFailure, a Savename.txt that exists but yields no line ends the naming there (the
    // Configuration command); otherwise that tab keeps its caption and the others go on.
    bool ReadSaveNames(bool stopAtFailure);

    // The slot load for tab `position` (1..6).
    void LoadSlot(int position);

private:
    EditorState& m_state;
    SaveState& m_save;
    Parts m_parts;
};

} // namespace kelvar
