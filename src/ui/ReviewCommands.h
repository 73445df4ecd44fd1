// The Edition menu's commands for a round of edits: Select All (every row of the page shown),
// Revert to File (the chosen rows back to the file's values, one undo step), Pending Changes...
// (the review list), and the count of edited values in the status bar.
#pragma once

#include "core/SlotDocument.h"
#include "models/SlotSession.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QWidget;

namespace kelvar {

class EditHistory;
class FactionPage;
class GuildPage;
class ListView;
class RegionPage;
class TabStrip;

class ReviewCommands final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewCommands)

public:
    struct Parts {
        TabStrip* PageTabs = nullptr;
        RegionPage* Regions = nullptr;
        FactionPage* Factions = nullptr;
        EditHistory* History = nullptr;
        QAction* RevertToFile = nullptr;
        QAction* PendingChanges = nullptr;
        QLabel* Count = nullptr; // in the status bar
        QWidget* DialogParent = nullptr;
        std::function<bool()> Save;
        QAction* ClearCriminalRecord = nullptr;
        // The third page: its chosen membership's rank goes back to the file's.
        GuildPage* Guilds = nullptr;
    };

    ReviewCommands(SlotSession& session, Parts parts, QObject* parent = nullptr);

    void SelectAll();
    bool GuildsInView() const;
    void RevertToFile();
    void ShowPendingChanges();
    // Shows what a pardon of the regions chosen on the region page (every region when fewer
    // than two are chosen or the faction page is shown) changes, and on OK makes it one step.
    void ClearCriminalRecord();

private:
    void Update();
    Area AreaInView() const;
    ListView* ListInView() const;
    void ChooseAgain(Area area);

    SlotSession& m_session;
    QPointer<SlotSession> m_alive;
    Parts m_parts;
};

} // namespace kelvar
