// The slot tabs along the bottom of the main window: the DOS game's six, captioned from each
// slot's Savename.txt, or one for every save of Daggerfall Unity, captioned from its
// SaveInfo.txt (the strip scrolls); and the slot load when a tab is chosen. Tabs are counted
// from 0 as TabStrip counts them; for the DOS game a tab's position is its slot's number.
#pragma once

#include "core/SlotDocument.h"

#include <QObject>

#include <functional>
#include <vector>

namespace kelvar {

class TabStrip;
class SlotSession;
struct GameSlot;

class SlotStrip final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SlotStrip)

public:
    struct Parts {
        TabStrip* SlotTabs; // tbsSavegames
        TabStrip* PageTabs; // tbsOptions
        std::function<void()> FocusFirstRow;
        // Asked before a tab choice replaces the slot on screen; false keeps it, its tab chosen
        // again. Unset: the slot is always replaced.
        std::function<bool()> MayLeaveSlot = {};
    };

    SlotStrip(SlotSession& session, Parts parts, QObject* parent = nullptr);

    // Names each tab after its slot's Savename.txt; a slot without one keeps its caption. With
    // stopAtFailure, a Savename.txt that exists but yields no line ends the naming there (the
    // Configuration command); otherwise that tab keeps its caption and the others go on.
    bool ReadSaveNames(bool stopAtFailure);

    // A tab choice: the slot load for tab `position`, once the slot on screen may go.
    void LoadSlot(int position);
    // The same load without asking: the edits on screen are already saved or dropped.
    void ReloadSlot(int position);
    // The caption of tab `position`.
    QString Caption(int position) const;

    // The tab that shows slot `slot` (its folder's number), or -1; the slot behind tab
    // `position`, or -1.
    int PositionOf(int slot) const;
    int SlotOf(int position) const;
    // Whether the slot of tab `position` has a file to load, and the sentence when it has not.
    bool SlotThere(int position) const;
    QString MissingText(int position) const;

    // The folders whose entries make the tabs: the game folder and its SAVEn folders, or the
    // modern engine's saves folder and every save in it.
    QStringList WatchedFolders() const;
    // Chooses tab `position` without loading it: the slot on screen is already that one.
    void SelectQuietly(int position);

signals:
    // What the last load did, in a sentence for the status bar.
    void Status(const QString& text);

private:
    // After every load of the session, this strip's or not: the status, the first row, the pages.
    void OnLoaded();
    // Why a complete load holds no factions (the modern engine's save without faction data).
    static QString GapText(const SlotDocument& doc);
    // Why the engine's Linux build would not list the save, for the status line; empty when it does.
    static QString UnlistedText(const GameSlot& slot);

    SlotSession& m_session;
    Parts m_parts;
    bool m_reselecting = false;
    // The kind of saves the tabs show, and the slot number behind each tab.
    SlotFormat m_kind = SlotFormat::Classic;
    std::vector<int> m_slots = { 0, 1, 2, 3, 4, 5 };
};

} // namespace kelvar
