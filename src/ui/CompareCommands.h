// The commands that compare the slot on screen with another side and look back at its saves:
// Edition > Compare With..., Stop Comparing (and Escape in a list), Only Rows That Differ, the
// two ways to take the other side's values, File > History..., and the count of differences in
// the status bar. The other side is only read: nothing is ever written to it.
#pragma once

#include "core/CompareSide.h"
#include "core/SlotColumns.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QWidget;

namespace kelvar {

class FactionPage;
class FindField;
class ListView;
class RegionPage;
class SlotComparison;
class SlotSession;
class TabStrip;

class CompareCommands final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompareCommands)

public:
    struct Parts {
        TabStrip* PageTabs = nullptr;
        RegionPage* Regions = nullptr;
        FactionPage* Factions = nullptr;
        FindField* Find = nullptr;
        QAction* CompareWith = nullptr;
        QAction* StopComparing = nullptr;
        QAction* OnlyDiffering = nullptr;
        QAction* TakeChosen = nullptr;
        QAction* TakeAll = nullptr;
        QAction* History = nullptr;
        QLabel* Count = nullptr; // in the status bar
        QWidget* DialogParent = nullptr;
        std::function<QStringList()> RecentFolders;
        std::function<QString()> SlotCaption; // the slot on screen, as its tab names it
        std::function<void(const QString&)> Status;
        std::function<bool()> MayLeaveSlot;
        std::function<void()> ReadSlotAgain; // after a backup was put back
    };

    CompareCommands(SlotSession& session, Parts parts, QObject* parent = nullptr);
    ~CompareCommands() override;

    SlotComparison& Comparison() const { return *m_comparison; }

    void CompareWith();
    // Compares with `source`, its column called `name`; false (and told) when it cannot be read.
    bool CompareWithSource(const CompareSource& source, const QString& name);
    void StopComparing();
    void SetOnlyDiffering(bool on);
    // The other side's values into the chosen rows of the page shown (or every row of both pages
    // that differs), as one undo step; refused whole when a value is beyond what this save takes.
    void TakeValues(bool everyRow);
    void ShowHistory();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();
    void Narrow();
    Area AreaInView() const;
    ListView* ListInView() const;

    SlotSession& m_session;
    Parts m_parts;
    SlotComparison* m_comparison;
};

} // namespace kelvar
