#include "ui/ListView.h"

#include "ui/ListCellDelegate.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace kelvar {

namespace {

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
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(16, 16));
    setItemDelegate(new ListCellDelegate(this));
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    setModel(m_proxy);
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
    for (int i = 0; i < twips.size(); ++i)
        setColumnWidth(i, TwipsToPixels(twips.at(i)));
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
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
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
    if (m_settingSelection || row == 0 || QPersistentModelIndex(m_proxy->index(row - 1, 0)) == m_chosen)
        return;
    m_chosen = m_proxy->index(row - 1, 0);
    m_choseSincePress = true;
    emit RowChosen();
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    m_choseSincePress = false;
    QTreeView::mousePressEvent(event);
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
