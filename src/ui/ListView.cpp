#include "ui/ListView.h"

#include "ui/ImageList.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionHeader>

namespace kelvar {

namespace {

constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kRecordRole = Qt::UserRole + 2;
constexpr int kIconRole = Qt::UserRole + 3;
constexpr int kLoadIndexRole = Qt::UserRole + 4;
constexpr int kCellCountRole = Qt::UserRole + 5;

// A row that orders itself by its list's sort cell, with the row's place of addition as the last
// tie-break so equal texts come out in the same order every time.
class ListRow final : public QTreeWidgetItem {
public:
    explicit ListRow(int loadIndex)
    {
        setData(0, kLoadIndexRole, loadIndex);
        setData(0, kCellCountRole, 1);
    }

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto* list = static_cast<const ListView*>(treeWidget());
        const int cell = list ? list->SortKey() : 0;
        const int c = ListView::CompareTexts(text(cell), other.text(cell));
        if (c != 0)
            return c < 0;
        return data(0, kLoadIndexRole).toInt() < other.data(0, kLoadIndexRole).toInt();
    }
};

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
        option.icon = model()->headerData(logicalIndex, orientation(), Qt::DecorationRole).value<QIcon>();
        if (isSortIndicatorShown())
            option.sortIndicator = QStyleOptionHeader::SortDown;
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

} // namespace

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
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
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int logical) { emit ColumnClicked(logical + 1); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        const int row = SelectedRow();
        if (m_settingSelection || row == 0 || QPersistentModelIndex(model()->index(row - 1, 0)) == m_chosen)
            return;
        m_chosen = model()->index(row - 1, 0);
        m_choseSincePress = true;
        emit RowChosen();
    });
    // A click on the row already chosen is a choice too.
    connect(this, &QTreeWidget::itemClicked, this, [this] {
        if (!m_choseSincePress)
            emit RowChosen();
    });
}

void ListView::SetColumns(const QList<std::tuple<QString, ColumnAlign, int>>& columns)
{
    setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    m_aligns.clear();
    for (const auto& [caption, align, width] : columns) {
        captions << caption;
        m_aligns << align;
    }
    setHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i) {
        const auto& [caption, align, width] = columns.at(i);
        setColumnWidth(i, TwipsToPixels(width));
        headerItem()->setTextAlignment(i, (align == ColumnAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

QString ListView::ColumnCaption(int cell) const { return headerItem()->text(cell); }

void ListView::RemoveAllRows()
{
    clear();
    m_nextLoadIndex = 0;
}

int ListView::AddRow(const QString& text)
{
    auto* row = new ListRow(m_nextLoadIndex++);
    row->setText(0, text);
    addTopLevelItem(row);
    return topLevelItemCount();
}

QTreeWidgetItem* ListView::RowItem(int row) const
{
    if (row < 1 || row > topLevelItemCount())
        return nullptr;
    return topLevelItem(row - 1);
}

void ListView::AppendSubItem(int row, const QString& text)
{
    auto* item = RowItem(row);
    if (!item)
        return;
    const int cell = item->data(0, kCellCountRole).toInt();
    item->setText(cell, text);
    if (cell < m_aligns.size() && m_aligns.at(cell) == ColumnAlign::Center)
        item->setTextAlignment(cell, Qt::AlignHCenter | Qt::AlignVCenter);
    item->setData(0, kCellCountRole, cell + 1);
}

int ListView::RowCount() const { return topLevelItemCount(); }

int ListView::SubItemCount(int row) const
{
    const auto* item = RowItem(row);
    return item ? item->data(0, kCellCountRole).toInt() - 1 : 0;
}

QString ListView::CellText(int row, int cell) const
{
    const auto* item = RowItem(row);
    return item ? item->text(cell) : QString();
}

void ListView::SetCellText(int row, int cell, const QString& text)
{
    if (auto* item = RowItem(row))
        item->setText(cell, text);
}

QString ListView::CellTag(int row, int cell) const
{
    const auto* item = RowItem(row);
    return item ? item->data(cell, kTagRole).toString() : QString();
}

void ListView::SetCellTag(int row, int cell, const QString& tag)
{
    if (auto* item = RowItem(row))
        item->setData(cell, kTagRole, tag);
}

void ListView::SetSmallIcons(const ImageList* icons) { m_icons = icons; }

void ListView::SetSmallIcon(int row, int index)
{
    auto* item = RowItem(row);
    if (!item)
        return;
    item->setData(0, kIconRole, index);
    item->setIcon(0, m_icons ? m_icons->Icon(index) : QIcon());
}

int ListView::SmallIcon(int row) const
{
    const auto* item = RowItem(row);
    return item ? item->data(0, kIconRole).toInt() : 0;
}

void ListView::SetRecordIndex(int row, int record)
{
    if (auto* item = RowItem(row))
        item->setData(0, kRecordRole, record);
}

std::optional<int> ListView::RecordIndex(int row) const
{
    const auto* item = RowItem(row);
    if (!item)
        return std::nullopt;
    const QVariant v = item->data(0, kRecordRole);
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

int ListView::SelectedRow() const
{
    const auto items = selectedItems();
    if (items.isEmpty())
        return 0;
    return indexOfTopLevelItem(items.first()) + 1;
}

void ListView::SetSelectedRow(int row)
{
    auto* item = RowItem(row);
    if (!item)
        return;
    m_settingSelection = true;
    setCurrentItem(item);
    item->setSelected(true);
    m_settingSelection = false;
    m_chosen = model()->index(row - 1, 0);
}

void ListView::ScrollRowIntoView(int row)
{
    if (auto* item = RowItem(row))
        scrollToItem(item);
}

void ListView::SetSorted(bool on)
{
    m_sorted = on;
    if (!on) {
        header()->setSortIndicatorShown(false);
        return;
    }
    // One re-ordering now; QTreeWidget's own sorting stays off so later edits move nothing.
    header()->setSortIndicatorShown(true);
    sortItems(m_sortKey, m_sortOrder);
}

int ListView::CompareTexts(const QString& a, const QString& b)
{
    const int folded = a.toCaseFolded().compare(b.toCaseFolded(), Qt::CaseSensitive);
    if (folded != 0)
        return folded;
    return a.compare(b, Qt::CaseSensitive);
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    m_choseSincePress = false;
    QTreeWidget::mousePressEvent(event);
}

} // namespace kelvar
