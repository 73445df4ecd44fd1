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
#include <string>
#include <vector>

namespace kelvar {

namespace {

// Whole pixels a text takes, rounded up as the style does before it decides to elide.
int TextWidth(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// The smallest width at which room(width) reaches `need`. The styles take a fixed amount off
// the width, so one probe gives it; the loop only guards against a style that rounds.
template <typename Room>
int WidthFor(int need, Room room)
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
        m_textNeeds.clear();
        ArrangeColumns();
    });
    // A column that comes after the list's own (the other side of a comparison) fits its caption
    // and any value it can show.
    connect(m_proxy, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
        FitExtraColumns(first, last);
        // Shown beside this side's own value, however many columns the list has.
        if (!m_table)
            return;
        for (int column = 0; column < ColumnCount(m_table->ListArea()); ++column)
            if (ColumnAt(m_table->ListArea(), column)->Content == CellContent::Reputation) {
                for (int extra = last; extra >= first; --extra)
                    header()->moveSection(header()->visualIndex(extra), header()->visualIndex(column) + 1);
                break;
            }
    });
    connect(m_proxy, &QAbstractItemModel::headerDataChanged, this,
        [this](Qt::Orientation orientation, int first, int last) {
            if (orientation == Qt::Horizontal)
                FitExtraColumns(std::max<int>(first, static_cast<int>(m_widths.size())), last);
        });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int logical) { emit ColumnClicked(logical); });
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
    if (m_table)
        disconnect(m_table, nullptr, this, nullptr);
    m_table = table;
    m_textNeeds.clear();
    m_advances.clear(); // kept by column: another table's columns hold other texts
    m_rowTexts.clear();
    m_proxy->setSourceModel(table);
    if (m_table)
        connect(m_table, &QAbstractItemModel::dataChanged, this, &ListView::MeasureChangedTexts);
    if (!m_widths.isEmpty())
        SetColumnWidths(m_widths);
}

void ListView::FitExtraColumns(int first, int last)
{
    if (first > last)
        return;
    const int headerHeight = header()->sizeHint().height();
    const DigitWidths glyphs = Glyphs();
    m_applyingWidths = true;
    for (int column = first; column <= last && column < m_proxy->columnCount(); ++column)
        setColumnWidth(column, std::max(HeaderNeed(column, headerHeight), ValueNeed(column, glyphs)));
    m_applyingWidths = false;
}

void ListView::SetColumnWidths(const QList<int>& twips)
{
    m_widths = twips;
    FitColumns();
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
    return CellWidthFor(column, widest);
}

// The width at which a cell of the column leaves `textWidth` to its text, beside the row's icon
// in the first column.
int ListView::CellWidthFor(int column, qreal textWidth) const
{
    const int need = static_cast<int>(std::ceil(textWidth));
    const bool icon = m_table && m_table->rowCount() > 0
        && m_table->index(0, column).data(Qt::DecorationRole).isValid();
    const qint64 key = (qint64(need) << 1) | (icon ? 1 : 0);
    if (const auto found = m_cellWidths.constFind(key); found != m_cellWidths.cend())
        return *found;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (icon)
        option.features |= QStyleOptionViewItem::HasDecoration;
    const int width = WidthFor(need, [&](int cellWidth) {
        option.rect = QRect(0, 0, cellWidth, fontMetrics().height());
        return ListCellDelegate::TextRect(option).width();
    });
    m_cellWidths.insert(key, width);
    return width;
}

ListView::DigitWidths ListView::Glyphs() const
{
    const QFontMetricsF metrics(font());
    DigitWidths glyphs;
    for (char d = '0'; d <= '9'; ++d)
        glyphs.digit = std::max(glyphs.digit, metrics.horizontalAdvance(QLatin1Char(d)));
    glyphs.minus = metrics.horizontalAdvance(QLatin1Char('-'));
    return glyphs;
}

void ListView::FitColumns()
{
    m_fitted.clear();
    // Measured once for all the columns: the header's height takes every caption's size.
    const int headerHeight = header()->sizeHint().height();
    const DigitWidths glyphs = Glyphs();
    for (int column = 0; column < m_widths.size(); ++column)
        m_fitted << std::max(
            { TwipsToPixels(m_widths.at(column)), HeaderNeed(column, headerHeight), ValueNeed(column, glyphs) });
    ArrangeColumns();
}

qreal ListView::CellAdvance(int row, int column, std::string_view text) const
{
    // More texts than a slot's lists hold; past it the widths are measured afresh.
    constexpr std::size_t kMostTexts = 8192;
    const auto index = static_cast<std::size_t>(column);
    if (m_advances.size() <= index)
        m_advances.resize(index + 1);
    auto& advances = m_advances[index];
    if (const auto found = advances.find(text); found != advances.end())
        return found->second;
    if (advances.size() > kMostTexts)
        advances.clear();
    const qreal advance = QFontMetricsF(font()).horizontalAdvance(m_table->Text(row, column));
    advances.emplace(std::string(text), advance);
    return advance;
}

qreal ListView::WidestRowText(int column) const
{
    const auto index = static_cast<std::size_t>(column);
    if (m_rowTexts.size() <= index)
        m_rowTexts.resize(index + 1);
    std::vector<MeasuredText>& last = m_rowTexts[index];
    const int rows = m_table->rowCount();
    last.resize(static_cast<std::size_t>(rows));
    const SlotDocument& document = m_table->Document();
    const Area area = m_table->ListArea();
    // The names are views into the document; other texts (the standing words) are built.
    std::string built;
    qreal widest = 0;
    for (int row = 0; row < rows; ++row) {
        MeasuredText& known = last[static_cast<std::size_t>(row)];
        const std::string_view text = document.CellTextView(area, row, column, built);
        if (known.advance < 0 || known.text != text) {
            known.advance = CellAdvance(row, column, text);
            known.text.assign(text);
        }
        widest = std::max(widest, known.advance);
    }
    return widest;
}

void ListView::MeasureTexts() const
{
    // Once per load, from the table's texts and the font's metrics: a number column's range is
    // in its fitted width already, and a text column's texts repeat (names, types, standing
    // words), so each is measured only the first time any load shows it.
    if (m_textNeeds.size() == m_widths.size())
        return;
    m_textNeeds = QList<int>(m_widths.size(), 0);
    if (!m_table)
        return;
    const SlotDocument& document = m_table->Document();
    const Area area = m_table->ListArea();
    std::string built;
    for (int column = 0; column < m_widths.size() && column < m_table->columnCount(); ++column) {
        if (m_table->headerData(column, Qt::Horizontal, SlotTableModel::ValueRangeRole).isValid())
            continue;
        qreal widest = 0;
        // A column of a name table's words is measured once for each word it holds, found by
        // the field that chooses it rather than by building every row's text.
        if (document.DistinctWordRows(area, column, m_wordRows)) {
            for (const int row : m_wordRows)
                widest = std::max(widest, CellAdvance(row, column, document.CellTextView(area, row, column, built)));
        } else {
            widest = WidestRowText(column);
        }
        if (widest > 0)
            m_textNeeds[column] = CellWidthFor(column, widest);
    }
}

void ListView::MeasureChangedTexts(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // Only a change of a text can bring a wider one.
    if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole))
        return;
    // An edit can bring a wider text (a standing word); the rows it changed are measured alone.
    if (m_textNeeds.size() != m_widths.size() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const SlotDocument& document = m_table->Document();
    const Area area = m_table->ListArea();
    std::string built;
    bool wider = false;
    for (int column = topLeft.column(); column <= bottomRight.column() && column < m_textNeeds.size(); ++column) {
        if (m_table->headerData(column, Qt::Horizontal, SlotTableModel::ValueRangeRole).isValid())
            continue;
        qreal widest = 0;
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            widest = std::max(widest, CellAdvance(row, column, document.CellTextView(area, row, column, built)));
        const int need = widest > 0 ? CellWidthFor(column, widest) : 0;
        if (need > m_textNeeds.at(column)) {
            m_textNeeds[column] = need;
            wider = true;
        }
    }
    if (wider)
        ArrangeColumns();
}

int ListView::TextNeed(int column) const
{
    MeasureTexts();
    return m_textNeeds.value(column);
}

int ListView::sizeHintForColumn(int column) const
{
    // The caption and the number range (m_fitted less the designed width), and the texts.
    const int headerHeight = header()->sizeHint().height();
    const DigitWidths glyphs = Glyphs();
    return std::max({ HeaderNeed(column, headerHeight), ValueNeed(column, glyphs), TextNeed(column) });
}

int ListView::HeightForRows(int rows) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.text = QStringLiteral("Xg");
    const int row = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return header()->sizeHint().height() + rows * row + scrollBar + 2 * frameWidth();
}

QList<int> ListView::ChosenWidths() const
{
    QList<int> widths;
    // The list's own columns only: a compared side's column is not kept for the next run.
    if (m_sizedByUser)
        for (int column = 0; column < header()->count() && (m_widths.isEmpty() || column < m_widths.size()); ++column)
            widths << columnWidth(column);
    return widths;
}

void ListView::ArrangeColumns()
{
    if (m_fitted.isEmpty() || m_sizedByUser)
        return;
    MeasureTexts();
    // Each column as wide as its widest text, as far as the list shows it: a text wider than the
    // list is the only one cut. A list too narrow for them all scrolls, as the faction list does
    // at its designed size, rather than cutting texts it could show. A hidden list (the page not
    // chosen, or the window not yet shown) may not have its size yet: it cuts nothing until it
    // is shown, so that a load behind another page moves no column only to move it back.
    constexpr int kNoBound = 1 << 24;
    const int room = isVisible() ? viewport()->width() : kNoBound;
    QList<int> widths;
    for (int column = 0; column < m_fitted.size(); ++column) {
        const int fitted = m_fitted.at(column);
        widths << std::min(std::max(fitted, m_textNeeds.value(column)), std::max(fitted, room));
    }
    // Room left over is shared by the columns in proportion to their widths, so that a list
    // takes the room a larger window gives it and each value keeps its place beside its name;
    // one name column stretched across it all would set the values far from their names.
    if (room != kNoBound) {
        int total = 0;
        for (const int width : widths)
            total += width;
        const int spare = room - total;
        if (spare > 0 && total > 0) {
            int given = 0;
            for (int column = 0; column < widths.size(); ++column) {
                const int share = column + 1 == widths.size()
                    ? spare - given
                    : static_cast<int>(static_cast<long long>(spare) * widths.at(column) / total);
                widths[column] += share;
                given += share;
            }
        }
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
    ArrangeColumns();
}

void ListView::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    ArrangeColumns();
}

void ListView::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_advances.clear();
        m_rowTexts.clear();
        m_cellWidths.clear();
        m_textNeeds.clear();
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
    if (row < 0 || row >= RowCount())
        return {};
    return m_proxy->index(row, cell);
}

QString ListView::CellText(int row, int cell) const { return IndexOfRow(row, cell).data(Qt::DisplayRole).toString(); }

int ListView::SmallIcon(int row) const
{
    const QModelIndex index = IndexOfRow(row);
    return index.isValid() ? index.data(SlotTableModel::IconIndexRole).toInt() : 0;
}

int ListView::SourceRow(int row) const { return m_proxy->SourceRow(row); }

int ListView::RowOfSource(int sourceRow) const { return m_proxy->ProxyRow(sourceRow); }

int ListView::SelectedRow() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row(), current.parent()))
        return current.row();
    const QList<int> rows = SelectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

QList<int> ListView::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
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
    // One range for each run of neighbouring rows: the view asks the selection about every row
    // it paints, and a range a row would make each question cost as many as there are rows.
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    QItemSelection selection;
    for (qsizetype i = 0; i < sorted.size();) {
        qsizetype j = i;
        while (j + 1 < sorted.size() && sorted.at(j + 1) <= sorted.at(j) + 1)
            ++j;
        const QModelIndex top = IndexOfRow(sorted.at(i));
        const QModelIndex bottom = IndexOfRow(sorted.at(j));
        if (top.isValid() && bottom.isValid())
            selection.select(top, bottom);
        i = j + 1;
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
    if (m_settingSelection || row < 0)
        return;
    // With several rows chosen, the box shows what they hold together: every change of the set
    // is a choice, even when the current row stays.
    const bool several = selectionModel()->selectedRows().size() > 1;
    if (!several && !m_severalChosen && QPersistentModelIndex(m_proxy->index(row, 0)) == m_chosen)
        return;
    m_severalChosen = several;
    m_chosen = m_proxy->index(row, 0);
    m_choseSincePress = true;
    emit RowChosen();
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    m_choseSincePress = false;
    QTreeView::mousePressEvent(event);
}

void ListView::SortAsBefore()
{
    if (m_keptSort.column < 0 || Sorted() || RowCount() == 0)
        return;
    SortRows(m_keptSort.column, m_keptSort.kind, m_keptSort.order);
}

void ListView::SortRows(int column, SortKind kind, Qt::SortOrder order)
{
    // Whatever waited to be laid out before the sort (a load, a resize) is laid out in full.
    executeDelayedItemsLayout();
    m_proxy->SortBy(column, kind, order);
    m_keptSort = { column, kind, order };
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
