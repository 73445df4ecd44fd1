/*
 * Shows a flat table model in sorted and filtered order without moving its rows. The order is a
 * permutation of all source rows, hidden ones included; a pass flag per source row says which are
 * shown. Rebuild() turns these two into a pair of lookup tables, proxy row to source row and back,
 * which the index mapping, row count and forwarded signals read. So a change to the order or the
 * flags must be followed by Rebuild() within a model reset or layout change, or views hold rows
 * that no longer match.
 */
#include "models/SlotSortProxy.h"

#include "models/SlotTableModel.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace kelvar {

SlotSortProxy::SlotSortProxy(QObject* parent) : QAbstractProxyModel(parent) {}

// Wires the proxy to a new source, or to none, and starts unsorted. The connections forward the
// source's signals with rows translated through the current tables; the whole swap sits inside one
// model reset, so views drop their old indexes.
void SlotSortProxy::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    // Without this the old source's signals would still run the lambdas below against tables that
    // describe the new source.
    if (QAbstractItemModel* old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // Opens the reset that the modelReset handler closes, so the tables are replaced between
        // the two calls and views never read half of each.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            // A fresh content is shown in its own order: a sort is something the user asks for.
            const bool wasSorted = IsSorted();
            m_sortColumn = -1;
            m_order.resize(static_cast<std::size_t>(sourceModel()->rowCount()));
            std::iota(m_order.begin(), m_order.end(), 0);
            m_foldedNames.clear();
            m_keys.clear();
            // Emptying the flags is what makes Rebuild() test the rows again. The text filter
            // itself stays in force over the new content, while the restriction by role is
            // dropped.
            m_accepted.clear();
            m_onlyRole = 0;
            m_onlyPass.clear();
            Rebuild();
            endResetModel();
            if (wasSorted)
                emit SortChanged(-1, m_sortOrder);
        });
        connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                // An empty role list means, by Qt's convention, that anything may have changed, so
                // it counts as a change of the displayed text.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) {
                    if (topLeft.column() == 0)
                        m_foldedNames.clear();
                    // Only the cached keys go; the order is left alone, so an edited row stays
                    // where it is until the next SortBy().
                    ForgetKeys(topLeft.column(), bottomRight.column());
                }
                // Rows may be scattered by the order: tell each one apart.
                for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
                    // A row the filter hides has no proxy row (-1), and nothing is announced for
                    // it.
                    const int p = ProxyRow(r);
                    if (p >= 0)
                        emit dataChanged(index(p, topLeft.column()), index(p, bottomRight.column()), roles);
                }
            });
        connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
        // Rows keep their order when a column comes or goes (the other side of a comparison).
        connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertColumns({}, first, last); });
        connect(source, &QAbstractItemModel::columnsInserted, this, [this] { endInsertColumns(); });
        // Sorted by a column that goes, the rows keep their order and the header its arrow no more.
        connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                // Noted before the removal, while the column numbers still match; SortChanged
                // waits until the removal has ended, so a listener finds the model consistent.
                m_sortGoes = m_sortColumn >= first && m_sortColumn <= last;
                if (m_sortGoes)
                    m_sortColumn = -1;
                beginRemoveColumns({}, first, last);
            });
        connect(source, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int last) {
            // The cache reaches only as far as the highest column sorted so far, hence the clamp.
            // With five cached columns and 2 to 3 removed, entry 4 moves to place 2 and still
            // matches its column.
            if (first < static_cast<int>(m_keys.size()))
                m_keys.erase(
                    m_keys.begin() + first, m_keys.begin() + std::min<int>(last + 1, static_cast<int>(m_keys.size())));
            endRemoveColumns();
            if (std::exchange(m_sortGoes, false))
                emit SortChanged(-1, m_sortOrder);
        });
        m_order.resize(static_cast<std::size_t>(source->rowCount()));
        std::iota(m_order.begin(), m_order.end(), 0);
    } else {
        // With no source the order is empty, and Rebuild() then yields no rows.
        m_order.clear();
    }
    m_sortColumn = -1;
    m_foldedNames.clear();
    m_keys.clear();
    m_accepted.clear();
    Rebuild();
    endResetModel();
}

// Reorders all source rows by one column, hidden ones too, and announces it as a layout change so
// selections and current cells follow their rows. An out-of-range column, -1 included, leaves the
// present sort alone; ClearSort() is the way back to source order.
void SlotSortProxy::SortBy(int column, SortKind kind, Qt::SortOrder order)
{
    QAbstractItemModel* source = sourceModel();
    if (!source || column < 0 || column >= source->columnCount())
        return;
    // Each row's key once, then a comparison of ready keys: a header click costs at most one
    // pass over the cells, not one per comparison.
    // Shared copies, not references: a slot that answers the layout signals below may change a
    // cell and so drop the cached keys.
    const ColumnKeys& ready = KeysOf(column, kind);
    const QStringList keys = ready.keys;
    const QStringList folded = ready.folded;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after the signal, since a receiver may create persistent indexes while answering it.
    // Each is remembered as a source index, because its proxy row loses its meaning once Rebuild()
    // runs.
    const QModelIndexList before = persistentIndexList();
    QList<QPersistentModelIndex> sources;
    sources.reserve(before.size());
    for (const QModelIndex& p : before)
        sources << QPersistentModelIndex(mapToSource(p));

    const bool keyed = kind != SortKind::Text;
    const bool descending = order == Qt::DescendingOrder;
    // The sorted elements are source row numbers, so they index the key lists directly. Being
    // stable, the sort leaves ties in their previous order: sorting by name and then by value
    // keeps names ordered within equal values.
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        // Number and date keys are plain ASCII whose character order is their value order; texts
        // compare as CompareTexts does, with the folding done once per row.
        int c = keyed ? 0 : folded.at(a).compare(folded.at(b), Qt::CaseSensitive);
        // Texts that differ only in case fall back to the raw text, which gives them a fixed
        // order.
        if (c == 0)
            c = keys.at(a).compare(keys.at(b), Qt::CaseSensitive);
        // The comparison is turned round instead of the result, so ties keep their previous order
        // in a descending sort as well.
        return descending ? c > 0 : c < 0;
    });
    m_sortColumn = column;
    m_sortOrder = order;
    Rebuild();

    QModelIndexList after;
    after.reserve(before.size());
    for (const QPersistentModelIndex& s : sources)
        after << mapFromSource(s);
    // Has to come before layoutChanged, when views look up their persistent indexes again. A sort
    // changes no pass flag, so a row visible before still has a place.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit SortChanged(m_sortColumn, m_sortOrder);
}

// Returns the column's keys, one per source row, building them on first use or when the kind
// differs from the cached one. The reference points into m_keys and lasts only until that cache is
// resized or the entry is reset.
const SlotSortProxy::ColumnKeys& SlotSortProxy::KeysOf(int column, SortKind kind)
{
    const auto at = static_cast<std::size_t>(column);
    if (m_keys.size() <= at)
        m_keys.resize(at + 1);
    std::optional<ColumnKeys>& cached = m_keys[at];
    if (cached && cached->kind == kind)
        return *cached;
    ColumnKeys made;
    made.kind = kind;
    const int rows = sourceModel()->rowCount();
    made.keys.reserve(rows);
    if (kind == SortKind::Text)
        made.folded.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const QString text = sourceModel()->index(r, column).data(Qt::DisplayRole).toString();
        switch (kind) {
        case SortKind::Number:
            made.keys << NumberKey(text);
            break;
        case SortKind::Date:
            made.keys << DateKey(text);
            break;
        case SortKind::Text:
            made.keys << text;
            made.folded << text.toCaseFolded();
            break;
        }
    }
    cached = std::move(made);
    return *cached;
}

// Resets the entries instead of erasing them, so the other columns keep their places; columns past
// the end of the cache have nothing to forget.
void SlotSortProxy::ForgetKeys(int firstColumn, int lastColumn)
{
    for (int c = std::max(firstColumn, 0); c <= lastColumn && c < static_cast<int>(m_keys.size()); ++c)
        m_keys[static_cast<std::size_t>(c)].reset();
}

// Goes back to source order with the same steps as SortBy(), keeping the filter. Listeners get
// column -1 together with the last direction used.
void SlotSortProxy::ClearSort()
{
    if (!IsSorted())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<QPersistentModelIndex> sources;
    for (const QModelIndex& p : before)
        sources << QPersistentModelIndex(mapToSource(p));
    std::iota(m_order.begin(), m_order.end(), 0);
    m_sortColumn = -1;
    Rebuild();
    QModelIndexList after;
    for (const QPersistentModelIndex& s : sources)
        after << mapFromSource(s);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit SortChanged(-1, m_sortOrder);
}

// Qt's generic entry point compares as text, so "10" comes before "9" ascending; numeric or date
// order needs SortBy() with its kind.
void SlotSortProxy::sort(int column, Qt::SortOrder order) { SortBy(column, SortKind::Text, order); }

// Sets the text that rows must match, choosing between a plain substring search in column 0 and a
// query of terms on columns. The same text again returns at once, so rows are not tested anew
// against values changed since.
void SlotSortProxy::SetFilterText(const QString& text)
{
    if (text == m_filter)
        return;
    beginResetModel();
    m_filter = text;
    m_foldedFilter = FoldForSearch(text.trimmed());
    m_query = {};
    if (const auto* table = qobject_cast<const SlotTableModel*>(sourceModel())) {
        const Area area = table->ListArea();
        // One list per column holding its folded caption, the names by which the query parser can
        // recognise a column in the typed text.
        std::vector<std::vector<std::string>> names(static_cast<std::size_t>(ColumnCount(area)));
        for (int c = 0; c < ColumnCount(area); ++c)
            names[static_cast<std::size_t>(c)].push_back(FoldForSearch(SlotTableModel::Caption(area, c)).toStdString());
        RowQuery query = ParseRowQuery(text.toStdString(), area, FoldUtf8, names);
        // A plain find stays the name's alone, as typed.
        if (query.Terms.size() > 1 || (query.Terms.size() == 1 && query.Terms.front().Column != 0))
            m_query = std::move(query);
    }
    m_accepted.clear();
    Rebuild();
    endResetModel();
}

// Restricts the rows to those whose column 0 answers true for the role; role 0 lifts the
// restriction. The answers are taken once, here, and combine with the text filter: a row has to
// pass both.
void SlotSortProxy::SetOnlyRowsWith(int role)
{
    beginResetModel();
    m_onlyRole = role;
    m_onlyPass.clear();
    m_accepted.clear();
    if (role != 0 && sourceModel()) {
        const int rows = sourceModel()->rowCount();
        m_onlyPass.resize(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r)
            m_onlyPass[static_cast<std::size_t>(r)] = sourceModel()->index(r, 0).data(role).toBool();
    }
    Rebuild();
    endResetModel();
}

// Decides one source row: first the role restriction, then the text filter, where an empty text
// lets everything through and a query takes precedence over the plain find.
bool SlotSortProxy::Accepts(int sourceRow) const
{
    if (m_onlyRole != 0
        && (sourceRow < 0 || static_cast<std::size_t>(sourceRow) >= m_onlyPass.size()
            || !m_onlyPass[static_cast<std::size_t>(sourceRow)]))
        return false;
    if (m_foldedFilter.isEmpty())
        return true;
    if (!m_query.Empty())
        return AcceptsTerms(sourceRow);
    // The folded names are built on the first plain find and kept for later ones, until a change
    // in column 0 or new content empties them.
    if (m_foldedNames.isEmpty() && sourceModel()) {
        const int rows = sourceModel()->rowCount();
        m_foldedNames.reserve(rows);
        for (int r = 0; r < rows; ++r)
            m_foldedNames << FoldForSearch(sourceModel()->index(r, 0).data(Qt::DisplayRole).toString());
    }
    return sourceRow < m_foldedNames.size() && m_foldedNames.at(sourceRow).contains(m_foldedFilter);
}

std::string SlotSortProxy::FoldUtf8(std::string_view text)
{
    return FoldForSearch(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).toStdString();
}

// A row passes only when every term matches, and the first failure ends the test.
bool SlotSortProxy::AcceptsTerms(int sourceRow) const
{
    const auto* table = qobject_cast<const SlotTableModel*>(sourceModel());
    if (!table)
        return false;
    for (const QueryTerm& term : m_query.Terms) {
        const QString text = table->Text(sourceRow, term.Column);
        std::optional<long long> number;
        int lowest = 0;
        int highest = 0;
        // Only a column that has a value range gets a number, and only when its text parses whole:
        // "12" gives 12, while other text leaves the number unset and the term is given the text
        // alone.
        if (SlotTableModel::ValueRange(table->ListArea(), term.Column, lowest, highest)) {
            bool ok = false;
            const long long value = text.toLongLong(&ok);
            if (ok)
                number = value;
        }
        if (!TermMatches(term, FoldForSearch(text).toStdString(), number))
            return false;
    }
    return true;
}

// Derives both lookup tables from the order and the pass flags. With the order 2, 0, 1 and row 0
// refused, the visible rows are 2, 1 and the reverse table reads -1, 1, 0.
void SlotSortProxy::Rebuild()
{
    m_visible.clear();
    m_visible.reserve(m_order.size());
    m_proxyOfSource.assign(m_order.size(), -1);
    // What the filter lets through is decided when it is set (or the content is new): a sort
    // afterwards keeps the rows a value typed since has taken out of the terms' reach.
    if (m_accepted.size() != m_order.size()) {
        m_accepted.assign(m_order.size(), false);
        for (std::size_t s = 0; s < m_order.size(); ++s)
            m_accepted[s] = Accepts(static_cast<int>(s));
    }
    for (const int s : m_order) {
        if (!m_accepted[static_cast<std::size_t>(s)])
            continue;
        m_proxyOfSource[static_cast<std::size_t>(s)] = static_cast<int>(m_visible.size());
        m_visible.push_back(s);
    }
}

int SlotSortProxy::ProxyRow(int sourceRow) const
{
    if (sourceRow < 0 || sourceRow >= static_cast<int>(m_proxyOfSource.size()))
        return -1;
    return m_proxyOfSource[static_cast<std::size_t>(sourceRow)];
}

// The row's place among all rows, hidden ones counted, unlike ProxyRow(). It searches linearly,
// and an unknown row gets the position past the end.
int SlotSortProxy::OrderPosition(int sourceRow) const
{
    const auto found = std::find(m_order.begin(), m_order.end(), sourceRow);
    return found == m_order.end() ? static_cast<int>(m_order.size()) : static_cast<int>(found - m_order.begin());
}

int SlotSortProxy::SourceRow(int proxyRow) const
{
    if (proxyRow < 0 || proxyRow >= static_cast<int>(m_visible.size()))
        return -1;
    return m_visible[static_cast<std::size_t>(proxyRow)];
}

QModelIndex SlotSortProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return {};
    const int s = SourceRow(proxyIndex.row());
    return s < 0 ? QModelIndex() : sourceModel()->index(s, proxyIndex.column());
}

// A hidden row gives an invalid index. Columns are the same on both sides, so only the row is
// translated.
QModelIndex SlotSortProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const int p = ProxyRow(sourceIndex.row());
    return p < 0 ? QModelIndex() : createIndex(p, sourceIndex.column());
}

// The table is flat, so row and column alone identify a cell, and any valid parent has no
// children.
QModelIndex SlotSortProxy::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex SlotSortProxy::parent(const QModelIndex&) const { return {}; }

QModelIndex SlotSortProxy::sibling(int row, int column, const QModelIndex&) const { return index(row, column); }

int SlotSortProxy::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_visible.size());
}

int SlotSortProxy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool SlotSortProxy::hasChildren(const QModelIndex& parent) const { return !parent.isValid() && rowCount() > 0; }

} // namespace kelvar
