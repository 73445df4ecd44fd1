// Header clicks of the two lists, each column alternating its own direction.
#include "ui/ColumnSorter.h"

#include "ui/ListView.h"

namespace kelvar {

namespace {

QList<SortKind> KindsOf(Area area)
{
    QList<SortKind> kinds;
    for (const ColumnInfo& info : Columns(area))
        kinds.append(info.Sort);
    return kinds;
}

} // namespace

ColumnSorter::ColumnSorter(ListView& list, Area area)
    : QObject(&list), m_list(&list), m_kinds(KindsOf(area)), m_ascending(m_kinds.size(), false)
{
    connect(&list, &ListView::ColumnClicked, this, &ColumnSorter::OnHeaderClick);
}

ColumnSorter* ColumnSorter::ForRegions(ListView& list)
{
    auto* sorter = new ColumnSorter(list, Area::Regions);
    sorter->setObjectName(QStringLiteral("RegionSorter"));
    return sorter;
}

ColumnSorter* ColumnSorter::ForFactions(ListView& list)
{
    auto* sorter = new ColumnSorter(list, Area::Factions);
    sorter->setObjectName(QStringLiteral("FactionSorter"));
    return sorter;
}

void ColumnSorter::OnHeaderClick(int column)
{
    // The other side of a comparison, after the list's own columns: its values sort as numbers.
    const bool other = m_list && column == m_kinds.size() && column < m_list->Proxy()->columnCount();
    if (column < 0 || (column >= m_kinds.size() && !other) || !m_list)
        return;
    bool& ascending = other ? m_otherAscending : m_ascending[column];
    ascending = !ascending;
    // The rows' painting is frozen and the busy pointer shown for the length of the sort, so
    // the user sees one repaint. Only the rows' area is frozen: unfreezing a widget repaints it
    // and every child, and the list's frame and scroll bars would be drawn again (with the page
    // behind them) though a sort changes nothing there.
    QWidget* rows = m_list->viewport();
    const bool updates = rows->updatesEnabled();
    rows->setUpdatesEnabled(false);
    m_list->setCursor(Qt::WaitCursor);
    m_list->SortRows(
        column, other ? SortKind::Number : m_kinds.at(column), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_list->unsetCursor();
    rows->setUpdatesEnabled(updates);
}

} // namespace kelvar
