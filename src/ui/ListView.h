// Our list view: a report-style QTreeView over a slot table model through its sort proxy, with
// the operations the pages rely on. Every position counts from 0 and -1 is none: a display row
// is a row's place in display order, a document row its place in the table model, and a row's
// cells are its own text (cell 0) and its sub-items (cell k, which is column k). Sorting happens
// once per header click, in the proxy; a value edited afterwards never moves a row.
//
// A column is as wide as its designed width, its caption with the sort arrow beside it, any
// value a number column can hold, and the widest text of the loaded rows, whichever is widest:
// a text is cut short (with a tool tip that shows it whole) only where it is wider than the list
// itself. Room left over stays empty at the right; a list too narrow for its columns scrolls.
#pragma once

#include "models/SlotSortProxy.h"
#include "models/SlotTableModel.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QTreeView>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvar {

class ListView final : public QTreeView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListView)

public:
    explicit ListView(QWidget* parent = nullptr);

    // The table this list shows; the list puts its own sort proxy between them.
    void SetTable(SlotTableModel* table);
    SlotTableModel* Table() const { return m_table; }
    SlotSortProxy* Proxy() const { return m_proxy; }
    // Re-orders the rows (SlotSortProxy::SortBy) and lays them out at once, instead of in the
    // next paint, where the view would ask itself for a second repaint from inside the first.
    void SortRows(int column, SortKind kind, Qt::SortOrder order);
    // Initial widths in twips, one per column, widened where the caption or a value needs it.
    void SetColumnWidths(const QList<int>& twips);
    // A column's width before its texts are measured: designed, or what its caption or its
    // number range needs, in pixels.
    int FittedWidth(int column) const { return m_fitted.value(column); }
    // What the column needs to show every text of the loaded rows whole, in pixels (0 for a
    // number column, whose range FittedWidth covers).
    int TextNeed(int column) const;
    // The widths chosen from outside (by the user, or kept from an earlier run), in pixels;
    // empty while the list sizes its columns itself.
    QList<int> ChosenWidths() const;
    QString ColumnCaption(int cell) const;
    // The height at which the list shows its header and `rows` rows above a horizontal scroll bar.
    int HeightForRows(int rows) const;
    // A double click on a header's edge fits the column to its caption and its values.
    int sizeHintForColumn(int column) const override;

    int RowCount() const;
    QString RowText(int row) const { return CellText(row, 0); }
    QString SubItemText(int row, int subItem) const { return CellText(row, subItem); }
    QString CellText(int row, int cell) const;
    // The picture number (IconIndex: 1, 2 or 3) of the row's value, 0 for no row.
    int SmallIcon(int row) const;

    // The document row a display row shows, or -1; the display row of a document row, or -1 when
    // no row shows it (the filter hides it, or there is no such row).
    int SourceRow(int row) const;
    int RowOfSource(int sourceRow) const;

    // The chosen row: the current row when it is among the selected ones, else the first of
    // them; -1 when none.
    int SelectedRow() const;
    // Every selected row, top to bottom, and the document rows they show.
    QList<int> SelectedRows() const;
    std::vector<int> SelectedSourceRows() const;
    // Does not run the row-choice handlers: callers run them where they need them.
    void SetSelectedRow(int row);
    // Selects these display rows, the first of them current.
    void SetSelectedRows(const QList<int>& rows);
    void ScrollRowIntoView(int row);
    // Where a row lies in the viewport (its first cell).
    QRect RowRect(int row) const;

    // The order the user last asked for, put back on a fresh content (another slot, the same one
    // read again): the place in the list is the user's, not the file's. Nothing before the
    // first sort.
    void SortAsBefore();

    bool Sorted() const { return m_proxy->IsSorted(); }
    int SortKey() const { return m_proxy->SortColumn(); }
    Qt::SortOrder SortOrder() const { return m_proxy->SortOrder(); }

signals:
    // The user chose a row: by a click on it, or by moving the selection to another row in any
    // way (keys, a drag across the rows).
    void RowChosen();
    // A header click, with the column's number.
    void ColumnClicked(int column);

protected:
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QModelIndex IndexOfRow(int row, int cell = 0) const;
    void OnSelectionChanged();
    void FitColumns();
    void MeasureTexts() const;
    void MeasureChangedTexts(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles = {});
    // Columns after the list's own (a compared side's) as wide as their caption and values.
    void FitExtraColumns(int first, int last);
    int CellWidthFor(int column, qreal textWidth) const;
    // The width in the list's font of a cell's text, `text` being the document's text of it.
    qreal CellAdvance(int row, int column, std::string_view text) const;
    // The same for every row of a column whose texts are not a table's words.
    qreal WidestRowText(int column) const;
    void ArrangeColumns();
    int HeaderNeed(int column, int headerHeight) const;
    struct DigitWidths {
        qreal digit = 0; // the widest of the ten
        qreal minus = 0;
    };
    DigitWidths Glyphs() const;
    int ValueNeed(int column, const DigitWidths& glyphs) const;

    SlotTableModel* m_table = nullptr;
    SlotSortProxy* m_proxy;
    QList<int> m_widths;            // designed, twips
    QList<int> m_fitted;            // pixels: designed, or what the caption or the values need
    mutable QList<int> m_textNeeds; // pixels each column's texts need; empty until measured for this load
    // Text widths in the list's font, one table per column, by the document's own text: the
    // names and the fixed tables' words repeat from slot to slot, so a load translates, converts
    // and measures only the texts no earlier load held.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
    };
    mutable std::vector<std::unordered_map<std::string, qreal, TextHash, std::equal_to<>>> m_advances;
    // Each row's text and its width as the last measuring found them, one table per column of
    // names: the next load of a slot of the same game mostly holds the same names in the same
    // rows, and a comparison costs less than a look-up. A width below 0 is not measured yet.
    struct MeasuredText {
        std::string text;
        qreal advance = -1;
    };
    mutable std::vector<std::vector<MeasuredText>> m_rowTexts;
    mutable std::vector<int> m_wordRows; // reused by each measuring
    // The cell width that leaves a text its width, by the width and whether the cell has an
    // icon: the style's answer, in the list's font, does not change from load to load.
    mutable QHash<qint64, int> m_cellWidths;
    bool m_applyingWidths = false;
    bool m_sizedByUser = false;
    // The row the last choice was about, reported or set in code; it survives sorting.
    QPersistentModelIndex m_chosen;
    bool m_settingSelection = false;
    bool m_severalChosen = false; // the last choice was of more than one row
    bool m_choseSincePress = false;
    bool m_reorderOnly = false; // laying out a re-order: the geometry stays as it is
    struct KeptSort {
        int column = -1;
        SortKind kind = SortKind::Text;
        Qt::SortOrder order = Qt::AscendingOrder;
    };
    KeptSort m_keptSort;
};

} // namespace kelvar
