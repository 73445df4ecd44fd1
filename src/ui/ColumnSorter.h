// A list's header clicks turned into sorts: each column keeps its own direction flag, so the
// first click on a column sorts it ascending and every further click on it reverses it.
#pragma once

#include "core/SlotColumns.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace kelvar {

class ListView;

class ColumnSorter final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColumnSorter)

public:
    // The sort kinds of the area's columns (core/SlotColumns.h). The sorter is a child of the
    // list and follows its header clicks; its flags start false and nothing but a header click
    // changes them, so they outlive every reload of the list.
    ColumnSorter(ListView& list, Area area);

    // The region list's sorter (RegionSortAscending) and the faction list's
    // (FactionSortAscending).
    static ColumnSorter* ForRegions(ListView& list);
    static ColumnSorter* ForFactions(ListView& list);

    // One flag a column; true when the column's last sort was ascending.
    const QList<bool>& SortAscending() const { return m_ascending; }
    const QList<SortKind>& Kinds() const { return m_kinds; }

    // Flips the column's flag and sorts the list by the column in the new direction. A column
    // the table has no kind for is ignored.
    void OnHeaderClick(int column);

private:
    QPointer<ListView> m_list;
    QList<SortKind> m_kinds;
    QList<bool> m_ascending;
    bool m_otherAscending = false; // a compared side's column
};

} // namespace kelvar
