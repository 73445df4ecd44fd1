// Our list view: a report-style list over QTreeWidget with exactly the operations the editor
// relies on. Rows are addressed by 1-based position in display order; a row's cells are its own
// text (cell 0) and its sub-items (cell k). Sorting happens once, when switched on, by our own
// text comparison: a cell edit afterwards never moves a row, unlike QTreeWidget's own sorting,
// which re-sorts on every change.
#pragma once

#include <QPersistentModelIndex>
#include <QTreeWidget>

#include <optional>

namespace kelvar {

class ImageList;

enum class ColumnAlign { Left, Center };

class ListView final : public QTreeWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListView)

public:
    explicit ListView(QWidget* parent = nullptr);

    void SetColumns(const QList<std::tuple<QString, ColumnAlign, int /*twips*/>>& columns);
    QString ColumnCaption(int cell) const;

    void RemoveAllRows();
    int AddRow(const QString& text); // the new row's position
    void AppendSubItem(int row, const QString& text);
    int RowCount() const;
    int SubItemCount(int row) const;

    QString RowText(int row) const { return CellText(row, 0); }
    QString SubItemText(int row, int subItem) const { return CellText(row, subItem); }
    QString CellText(int row, int cell) const;
    void SetCellText(int row, int cell, const QString& text);
    QString CellTag(int row, int cell) const;
    void SetCellTag(int row, int cell, const QString& tag);

    void SetSmallIcons(const ImageList* icons);
    void SetSmallIcon(int row, int index);
    int SmallIcon(int row) const;

    // The record a row was read from. Kept apart from the cells and their tags, so neither a sort
    // nor an edit can disturb it.
    void SetRecordIndex(int row, int record);
    std::optional<int> RecordIndex(int row) const;

    int SelectedRow() const; // 0 when none
    // Does not run the row-choice handlers: callers run them where they need them.
    void SetSelectedRow(int row);
    void ScrollRowIntoView(int row);

    // Switching sorting on re-orders all rows at once by the text of the sort cell.
    void SetSorted(bool on);
    bool Sorted() const { return m_sorted; }
    void SetSortKey(int cell) { m_sortKey = cell; }
    int SortKey() const { return m_sortKey; }
    void SetSortOrder(Qt::SortOrder order) { m_sortOrder = order; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }

    // The comparison used when sorting: letter case ignored first, then character codes, so the
    // order is the same on every machine whatever its locale.
    static int CompareTexts(const QString& a, const QString& b);

    QTreeWidgetItem* RowItem(int row) const;

signals:
    // The user chose a row: by a click on it, or by moving the selection to another row in any
    // way (keys, a drag across the rows).
    void RowChosen();
    // A header click, with the 1-based column number.
    void ColumnClicked(int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    const ImageList* m_icons = nullptr;
    QList<ColumnAlign> m_aligns;
    bool m_sorted = false;
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_nextLoadIndex = 0;
    // The row the last choice was about, reported or set in code; it survives sorting.
    QPersistentModelIndex m_chosen;
    bool m_settingSelection = false;
    bool m_choseSincePress = false;
};

} // namespace kelvar
