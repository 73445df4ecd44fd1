// The slot on screen compared with another side (another slot, a backup, a save file): the
// other side's document, read only, each row of the slot on screen paired with its row there as
// kelvar-cli diff pairs them, and which rows differ. It follows both sides: an edit on screen, a
// load of another slot, and the other side written on disk (it is read again once the writes
// have settled).
#pragma once

#include "core/CompareSide.h"
#include "core/GameSaves.h"
#include "core/SlotDocument.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kelvar {

class SaveWatcher;

class SlotComparison final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SlotComparison)

public:
    // `document` (the slot on screen) must outlive the comparison.
    explicit SlotComparison(SlotDocument& document, QObject* parent = nullptr);
    ~SlotComparison() override;

    // Reads the other side and compares with it; `name` is what its column is called. False,
    // with the comparison as it was, when the side cannot be read whole: Problem() says why.
    bool Start(const CompareSource& source, const QString& name);
    void Stop();
    bool Active() const { return m_active; }
    const QString& Name() const { return m_name; }
    const CompareSource& Source() const { return m_source; }
    const SlotDocument& Other() const { return m_other; }
    // Why the last Start failed.
    const Problem& LastProblem() const { return m_problem; }

    // The other side's value for a row on screen; nothing when it has no such row.
    std::optional<std::int16_t> OtherValue(Area area, int row) const;
    // Whether a row on screen differs from the other side (a row the other side lacks does).
    bool Differs(Area area, int row) const;
    // Rows on screen that differ, and rows only the other side holds.
    int DifferenceCount() const;
    int OnlyOtherCount() const;
    // The rows on screen that differ, in file order.
    std::vector<int> DifferingRows(Area area) const;

    // The other side read again from disk (also done by itself when its files change).
    void Refresh();
    SaveWatcher& Watcher() const { return *m_watcher; }

signals:
    // The comparison began, ended, or was made afresh (the other side reread, another slot
    // loaded on screen): every row may have changed.
    void reset();
    // One row on screen changed value: its mark may have changed.
    void rowChanged(kelvar::Area area, int row);
    void countChanged(int differences);

private:
    void Pair();
    void WatchOther();

    SlotDocument& m_document;
    SlotDocument m_other;
    // The other side's game folder as last resolved: another slot of it is read without
    // looking for its slots again; a write on disk resolves it afresh.
    GameSaves m_saves;
    CompareSource m_source;
    QString m_name;
    Problem m_problem;
    bool m_active = false;
    std::array<std::vector<int>, 2> m_partner; // by area: row on screen -> row there, -1
    std::array<std::vector<bool>, 2> m_differs;
    std::array<int, 2> m_onlyOther { 0, 0 };
    int m_count = 0;
    int m_valueToken = 0;
    int m_resetToken = 0;
    SaveWatcher* m_watcher;
};

} // namespace kelvar
