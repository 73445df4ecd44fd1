#include "ui/ListView.h"

#include "ui/ListCellDelegate.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kelvar {

namespace {

// Whole pixels a text takes, rounded up as the style does before it decides to elide.
int TextWidth(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// The smallest width at which room(width) reaches `need`. The styles take a fixed amount off
// the width, so one probe gives it; the loop only guards against a style that rounds.
template <typename Room> int WidthFor(int need, Room room)
{
    constexpr int kProbe = 400;
    int width = std::max(1, kProbe - room(kProbe) + need);
    while (room(width) < need && width < 4 * kProbe)
        ++width;
    return width;
}

// QHeaderView measures every caption in bold, in case its section is ever highlighted. These
// headers never highlight one, and measuring them in bold loads a second font face for nothing.
class ListHeader final : public QHeaderView {
public:
    explicit ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        if (!model())
            return {};
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        if (isSortIndicatorShown())
            option.sortIndicator = QStyleOptionHeader::SortDown;
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }

public:
    // The width the style leaves for a section's caption at this width, with the sort arrow
    // beside it, as any section may come to carry it.
    int LabelRoom(int logicalIndex, int width, int height) const
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        option.rect = QRect(0, 0, width, height);
        option.sortIndicator = QStyleOptionHeader::SortDown;
        return style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
    }

};

} // namespace

ListView::ListView(QWidget* parent) : QTreeView(parent), m_proxy(new SlotSortProxy(this))
{
    auto* columnHeader = new ListHeader(this);
    columnHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHeader(columnHeader);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // Shift and Ctrl choose several rows, for one value typed into all of them.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(16, 16));
    setItemDelegate(new ListCellDelegate(this));
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    setModel(m_proxy);
    // A width set from outside (the user's drag or double click, the widths a run kept) is
    // chosen: the list stops fitting and sharing them.
    connect(columnHeader, &QHeaderView::sectionResized, this, [this] {
        if (!m_applyingWidths)
            m_sizedByUser = true;
    });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] {
        m_nameNeeds.clear();
        ShareSpareRoom();
    });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int logical) { emit ColumnClicked(logical + 1); });
    connect(m_proxy, &SlotSortProxy::SortChanged, this, [this](int column, Qt::SortOrder order) {
        header()->setSortIndicatorShown(column >= 0);
        if (column >= 0)
            header()->setSortIndicator(column, order);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListView::OnSelectionChanged);
    // A click on the row already chosen is a choice too.
    connect(this, &QTreeView::clicked, this, [this] {
        if (!m_choseSincePress)
            emit RowChosen();
    });
}

void ListView::SetTable(SlotTableModel* table)
{
    m_table = table;
    m_proxy->setSourceModel(table);
    if (!m_widths.isEmpty())
        SetColumnWidths(m_widths);
}

void ListView::SetColumnWidths(const QList<int>& twips)
{
    m_widths = twips;
    FitColumns();
}

void ListView::SetStretchColumns(const QList<int>& columns, double designedTwips)
{
    m_stretch = columns;
    m_designedWidth = TwipsToPixels(designedTwips);
    m_nameNeeds.clear();
    ShareSpareRoom();
}

int ListView::HeaderNeed(int column, int headerHeight) const
{
    const QString caption = ColumnCaption(column);
    if (caption.isEmpty())
        return 0;
    const auto* columnHeader = static_cast<const ListHeader*>(header());
    const int need = TextWidth(columnHeader->font(), caption);
    return WidthFor(need, [&](int width) { return columnHeader->LabelRoom(column, width, headerHeight); });
}

int ListView::ValueNeed(int column, const DigitWidths& glyphs) const
{
    const QVariantList range = m_proxy->headerData(column, Qt::Horizontal, SlotTableModel::ValueRangeRole).toList();
    if (range.size() != 2)
        return 0;
    // The widest digit in every place bounds every value of the range, in any font.
    qreal widest = 0;
    for (const QVariant& end : range) {
        const QString text = QString::number(end.toInt());
        const bool negative = text.startsWith(QLatin1Char('-'));
        widest = std::max(widest, (negative ? glyphs.minus : 0) + glyphs.digit * (text.size() - (negative ? 1 : 0)));
    }
    const int need = static_cast<int>(std::ceil(widest));
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    return WidthFor(need, [&](int width) {
        option.rect = QRect(0, 0, width, fontMetrics().height());
        return ListCellDelegate::TextRect(option).width();
    });
}

void ListView::FitColumns()
{
    m_fitted.clear();
    // Measured once for all the columns: the header's height takes every caption's size.
    const int headerHeight = header()->sizeHint().height();
    const QFontMetricsF metrics(font());
    DigitWidths glyphs;
    for (char d = '0'; d <= '9'; ++d)
        glyphs.digit = std::max(glyphs.digit, metrics.horizontalAdvance(QLatin1Char(d)));
    glyphs.minus = metrics.horizontalAdvance(QLatin1Char('-'));
    for (int column = 0; column < m_widths.size(); ++column)
        m_fitted << std::max(
            { TwipsToPixels(m_widths.at(column)), HeaderNeed(column, headerHeight), ValueNeed(column, glyphs) });
    ShareSpareRoom();
}

void ListView::MeasureNames()
{
    // Only a list wider than designed asks, so a load at the designed size lays out no name
    // twice.
    if (m_nameNeeds.size() == m_stretch.size())
        return;
    m_nameNeeds.clear();
    for (const int column : m_stretch)
        m_nameNeeds << std::max(0, sizeHintForColumn(column));
}

QList<int> ListView::ChosenWidths() const
{
    QList<int> widths;
    if (m_sizedByUser)
        for (int column = 0; column < header()->count(); ++column)
            widths << columnWidth(column);
    return widths;
}

void ListView::ShareSpareRoom()
{
    if (m_fitted.isEmpty() || m_sizedByUser)
        return;
    QList<int> widths = m_fitted;
    // At its designed size or smaller the list shows its columns as designed; what it gains
    // beyond goes to the stretch columns, as far as the others leave room.
    const int spare = std::min(viewport()->width() - std::accumulate(m_fitted.begin(), m_fitted.end(), 0),
        width() - m_designedWidth);
    if (spare > 0 && !m_stretch.isEmpty()) {
        // First to the columns whose names are cut, in proportion to what each lacks; the rest
        // to the first of them.
        MeasureNames();
        QList<int> lacking;
        for (int i = 0; i < m_stretch.size(); ++i)
            lacking << std::max(0, m_nameNeeds.value(i) - m_fitted.value(m_stretch.at(i)));
        const int lack = std::accumulate(lacking.begin(), lacking.end(), 0);
        const int given = std::min(spare, lack);
        int left = spare;
        for (int i = 0; i < m_stretch.size() && lack > 0; ++i) {
            const int share = static_cast<int>(static_cast<long long>(given) * lacking.at(i) / lack);
            widths[m_stretch.at(i)] += share;
            left -= share;
        }
        widths[m_stretch.first()] += left;
    }
    m_applyingWidths = true;
    for (int column = 0; column < widths.size(); ++column)
        if (columnWidth(column) != widths.at(column))
            setColumnWidth(column, widths.at(column));
    m_applyingWidths = false;
}

void ListView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    ShareSpareRoom();
}

void ListView::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_nameNeeds.clear();
        FitColumns();
    }
}

QString ListView::ColumnCaption(int cell) const
{
    return m_proxy->headerData(cell, Qt::Horizontal, Qt::DisplayRole).toString();
}

int ListView::RowCount() const { return m_proxy->rowCount(); }

QModelIndex ListView::IndexOfRow(int row, int cell) const
{
    if (row < 1 || row > RowCount())
        return {};
    return m_proxy->index(row - 1, cell);
}

QString ListView::CellText(int row, int cell) const { return IndexOfRow(row, cell).data(Qt::DisplayRole).toString(); }

int ListView::SmallIcon(int row) const
{
    const QModelIndex index = IndexOfRow(row);
    return index.isValid() ? index.data(SlotTableModel::IconIndexRole).toInt() : 0;
}

int ListView::SourceRow(int row) const { return row < 1 ? -1 : m_proxy->SourceRow(row - 1); }

int ListView::RowOfSource(int sourceRow) const { return m_proxy->ProxyRow(sourceRow) + 1; }

int ListView::SelectedRow() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row(), current.parent()))
        return current.row() + 1;
    const QList<int> rows = SelectedRows();
    return rows.isEmpty() ? 0 : rows.first();
}

QList<int> ListView::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row() + 1;
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<int> ListView::SelectedSourceRows() const
{
    std::vector<int> rows;
    for (const int row : SelectedRows())
        if (const int source = SourceRow(row); source >= 0)
            rows.push_back(source);
    return rows;
}

void ListView::SetSelectedRows(const QList<int>& rows)
{
    QItemSelection selection;
    for (const int row : rows) {
        const QModelIndex index = IndexOfRow(row);
        if (index.isValid())
            selection.select(index, index);
    }
    if (selection.isEmpty())
        return;
    m_settingSelection = true;
    const QModelIndex first = IndexOfRow(rows.front());
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_settingSelection = false;
    m_chosen = first;
    m_severalChosen = selection.size() > 1 || rows.size() > 1;
}

void ListView::SetSelectedRow(int row)
{
    const QModelIndex index = IndexOfRow(row);
    if (!index.isValid())
        return;
    m_settingSelection = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_settingSelection = false;
    m_chosen = index;
    m_severalChosen = false;
}

void ListView::ScrollRowIntoView(int row)
{
    const QModelIndex index = IndexOfRow(row);
    if (index.isValid())
        scrollTo(index);
}

QRect ListView::RowRect(int row) const
{
    const QModelIndex index = IndexOfRow(row);
    return index.isValid() ? visualRect(index) : QRect();
}

void ListView::OnSelectionChanged()
{
    const int row = SelectedRow();
    if (m_settingSelection || row == 0)
        return;
    // With several rows chosen, the box shows what they hold together: every change of the set
    // is a choice, even when the current row stays.
    const bool several = selectionModel()->selectedRows().size() > 1;
    if (!several && !m_severalChosen && QPersistentModelIndex(m_proxy->index(row - 1, 0)) == m_chosen)
        return;
    m_severalChosen = several;
    m_chosen = m_proxy->index(row - 1, 0);
    m_choseSincePress = true;
    emit RowChosen();
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    m_choseSincePress = false;
    QTreeView::mousePressEvent(event);
}

void ListView::SortRows(int column, SortKind kind, Qt::SortOrder order)
{
    // Whatever waited to be laid out before the sort (a load, a resize) is laid out in full.
    executeDelayedItemsLayout();
    m_proxy->SortBy(column, kind, order);
    // A re-order changes neither the number of rows nor a width, so the header and the scroll
    // bars keep their geometry: Qt's layout would raise the scroll bars again, and raising
    // repaints them and the page behind them.
    m_reorderOnly = true;
    executeDelayedItemsLayout();
    m_reorderOnly = false;
}

void ListView::updateGeometries()
{
    if (!m_reorderOnly)
        QTreeView::updateGeometries();
}

void ListView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // A filter that lets nothing through says so, instead of leaving a blank list.
    if (RowCount() > 0 || m_proxy->FilterText().isEmpty() || !m_table || m_table->rowCount() == 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
        tr("No name contains \u201c%1\u201d.").arg(m_proxy->FilterText()));
}

} // namespace kelvar
