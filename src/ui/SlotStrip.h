// The six slot tabs along the bottom of the main window: their captions from each slot's
// Savename.txt, and the slot load when a tab is chosen.
#pragma once

#include <QObject>

#include <functional>

namespace kelvar {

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
        // Asked before a tab choice replaces the slot on screen; false keeps it, its tab chosen
        // again. Unset: the slot is always replaced.
        std::function<bool()> MayLeaveSlot = {};
    };

    SlotStrip(EditorState& state, Parts parts, QObject* parent = nullptr);

    // Names each tab after its slot's Savename.txt; a slot without one keeps its caption. With
    // stopAtFailure, a Savename.txt that exists but yields no line ends the naming there (the
    // Configuration command); otherwise that tab keeps its caption and the others go on.
    bool ReadSaveNames(bool stopAtFailure);

    // A tab choice: the slot load for tab `position` (1..6), once the slot on screen may go.
    void LoadSlot(int position);
    // The same load without asking: the edits on screen are already saved or dropped.
    void ReloadSlot(int position);

signals:
    // What the last load did, in a sentence for the status bar.
    void Status(const QString& text);

private:
    EditorState& m_state;
    Parts m_parts;
    bool m_reselecting = false;
};

} // namespace kelvar
