// Kelvar beside the game: when the game saves the slot on screen, the slot is shown again at
// once if nothing is pending, with the page, the sort, the chosen rows, the scroll position and
// the find text as they were; with edits pending the reload bar offers the game's values with
// the edits on top. When the save folders change, the tabs follow: new saves, names, deletions.
#pragma once

#include "core/SlotDocument.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace kelvar {

class FactionPage;
class ListView;
class RegionPage;
class ReloadBar;
class SaveWatcher;
class SlotSession;
class SlotStrip;
class TabStrip;

class GameFollow final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameFollow)

public:
    struct Parts {
        SlotStrip* Slots = nullptr;
        TabStrip* SlotTabs = nullptr;
        RegionPage* Regions = nullptr;
        FactionPage* Factions = nullptr;
        ReloadBar* Bar = nullptr;
        std::function<void(const QString&)> Status;
        // Asked before a deleted slot's edits go, as when leaving a slot; false keeps them.
        std::function<bool()> MayLeaveSlot;
    };

    GameFollow(SlotSession& session, Parts parts, QObject* parent = nullptr);

    SaveWatcher& Watcher() const { return *m_watcher; }

    // What the watcher tells, also for callers that know the files changed.
    void OnSettled(bool slotFiles, bool folders);
    // The reload bar's choice: the game's values with the edits put back on top.
    void ReloadKeepingEdits();
    // Watches the slot on screen and the save folders as they are now.
    void Rewatch();

private:
    // What a reload must give back of one list.
    struct ViewState {
        int sortColumn = -1;
        Qt::SortOrder sortOrder = Qt::AscendingOrder;
        std::vector<int> chosen; // document rows, the current one first
        int scroll = 0;
    };
    ViewState Capture(ListView* list) const;
    void Restore(ListView* list, Area area, const ViewState& state);
    // Reloads through `reload`, the view kept as it was.
    void ReloadKeepingView(const std::function<void()>& reload);
    bool FilesChangedOnDisk() const;
    void FollowFolders();
    QString SavedSentence() const;

    SlotSession& m_session;
    Parts m_parts;
    SaveWatcher* m_watcher;
};

} // namespace kelvar
