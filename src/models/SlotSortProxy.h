// The order and the narrowing of a list over a table model. It sorts once, when asked (a header
// click), by our own keys and comparison, and never again by itself: a value that changes
// afterwards leaves its row where it is. A filter narrows the rows to the names that contain a
// text, letter case and accents ignored, keeping the current order.
#pragma once

#include "core/RowQuery.h"
#include "models/SortKeys.h"

#include <QAbstractProxyModel>
#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

namespace kelvar {

class SlotSortProxy final : public QAbstractProxyModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SlotSortProxy)

public:
    explicit SlotSortProxy(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    // Re-orders the rows once by the column (0-based), its cells compared as `kind` keys; equal
    // keys keep the order they had. A column the model does not have changes nothing.
    void SortBy(int column, SortKind kind, Qt::SortOrder order);
    // Back to the source's order, as after a load.
    void ClearSort();
    bool IsSorted() const { return m_sortColumn >= 0; }
    int SortColumn() const { return m_sortColumn; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }

    // Shows only the rows whose column-0 text contains `text` (case and accents ignored); the
    // empty text shows every row. The text may also hold terms on the other columns, named by
    // their caption (in English or the user's language) or a short name: type:temple,
    // region=Daggerfall, rep<0, rep>=30 (core/RowQuery.h).
    void SetFilterText(const QString& text);
    QString FilterText() const { return m_filter; }
    // Shows only the rows whose `role` (of column 0) is true, on top of the text filter; role 0
    // lets every row through. Taken when set, not at each change of the role's answer: a row
    // whose answer changes stays where it is until the next call.
    void SetOnlyRowsWith(int role);
    int OnlyRowsWith() const { return m_onlyRole; }

    // The proxy row that shows a source row, or -1 when the filter hides it.
    int ProxyRow(int sourceRow) const;
    int SourceRow(int proxyRow) const;
    // A source row's place in the current order, the filter ignored (0 = first).
    int OrderPosition(int sourceRow) const;

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    // A view's own sort request takes the column's kind as Text.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The sort column (-1 for none) and direction changed: the header's indicator follows.
    void SortChanged(int column, Qt::SortOrder order);

private:
    void Rebuild(); // m_visible and m_proxyOfSource from m_order and the filter
    bool Accepts(int sourceRow) const;
    bool AcceptsTerms(int sourceRow) const;
    static std::string FoldUtf8(std::string_view text);

    std::vector<int> m_order;         // every source row, in display order
    std::vector<int> m_visible;       // the rows the filter lets through, in display order
    std::vector<int> m_proxyOfSource; // source row -> proxy row, -1 when hidden
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_onlyRole = 0;
    bool m_sortGoes = false;           // the sort column is being removed
    std::vector<bool> m_onlyPass;      // by source row, the role's answer when last taken
    QString m_filter;                  // as typed
    QString m_foldedFilter;            // folded for comparison
    RowQuery m_query;                  // the filter's terms, when it names other columns than the name's
    std::vector<bool> m_accepted;      // by source row: what the filter let through when it was set
    mutable QStringList m_foldedNames; // column-0 texts folded, by source row, made on first need

    // A column's sort keys by source row, made at its first sort and kept until a cell of the
    // column changes: the next click on the same header compares ready keys.
    struct ColumnKeys {
        SortKind kind = SortKind::Text;
        QStringList keys;   // number and date keys, or the texts themselves
        QStringList folded; // texts only: case-folded, decides before the text itself
    };
    const ColumnKeys& KeysOf(int column, SortKind kind);
    void ForgetKeys(int firstColumn, int lastColumn);
    std::vector<std::optional<ColumnKeys>> m_keys; // by column
};

} // namespace kelvar
