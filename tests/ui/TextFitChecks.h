// Whether the texts of a page show whole, measured the way Qt draws them: a label's caption in
// its contents rectangle and clear of the other controls, a column caption in the room the style
// leaves it beside the sort arrow, a cell's text in the room its column leaves it. Each check
// gives a line for every text that does not fit, so a failure names them all.
#pragma once

#include "core/SlotDocument.h"
#include "models/SlotTableModel.h"
#include "ui/ListView.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <cmath>
#include <string>
#include <vector>

namespace kelvar::test {

using Misfits = std::vector<std::string>;

// The widest values a save can hold, in every number column of every row, as if the file had
// held them: -32768 for the reputations, the power and the id, 255 for the ruler.
inline void PlantWidestValues(SlotDocument& doc)
{
    constexpr std::int16_t kWidest = -32768;
    SlotDocument::Builder planted { doc };
    for (FactionEntry& faction : planted.Factions()) {
        faction.Fields.Power = kWidest;
        faction.Fields.Id = kWidest;
        faction.Fields.Ruler = 255;
        faction.Fields.Reputation = kWidest;
    }
    for (RegionEntry& region : planted.Regions())
        region.Loaded = kWidest;
    for (int row = 0; row < doc.FactionCount(); ++row)
        doc.SetValue(Area::Factions, row, kWidest);
    for (int row = 0; row < doc.RegionCount(); ++row)
        doc.SetValue(Area::Regions, row, kWidest);
}

inline std::string Str(const QString& text) { return text.toStdString(); }

inline int WholePixels(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// The family and size the widgets draw in, as fontconfig resolved them.
inline std::string FontOf(const QWidget& widget)
{
    const QFontInfo info(widget.font());
    return Str(info.family()) + " " + std::to_string(info.pointSize());
}

// Where a label draws its caption, in its parent's coordinates.
inline QRect CaptionRect(const QLabel& label)
{
    const QFontMetricsF metrics(label.font());
    const QSize size(WholePixels(label.font(), label.text()), static_cast<int>(std::ceil(metrics.height())));
    return QStyle::alignedRect(label.layoutDirection(), label.alignment(), size, label.contentsRect())
        .translated(label.pos());
}

// Every captioned label of the page: the caption fits the label, and no other control of the
// page lies over it.
inline Misfits UnfitCaptions(const QWidget& page)
{
    Misfits misfits;
    const auto labels = page.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (const QLabel* label : labels) {
        if (label->text().isEmpty())
            continue;
        const int need = WholePixels(label->font(), label->text());
        if (need > label->contentsRect().width())
            misfits.push_back(Str(label->objectName()) + ": \"" + Str(label->text()) + "\" needs "
                + std::to_string(need) + " px, has " + std::to_string(label->contentsRect().width()));
        const QRect caption = CaptionRect(*label);
        const auto others = page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* other : others)
            if (other != label && other->isVisible() && other->geometry().intersects(caption))
                misfits.push_back(Str(other->objectName()) + " covers the caption of " + Str(label->objectName()));
    }
    return misfits;
}

// The room the style leaves a column's caption at this width, with the sort arrow beside it.
inline int HeaderRoom(const QHeaderView& header, int section, int width)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.state |= QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.section = section;
    option.rect = QRect(0, 0, width, header.height());
    option.text = header.model()->headerData(section, Qt::Horizontal).toString();
    option.sortIndicator = QStyleOptionHeader::SortDown;
    const QRect label = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
    const QRect arrow = header.style()->subElementRect(QStyle::SE_HeaderArrow, &option, &header);
    // A style that draws the arrow over the caption's room leaves only what is left of it.
    return arrow.intersects(label) ? std::max(0, arrow.left() - label.left()) : label.width();
}

inline bool HeaderFits(const ListView& list, int column, int width)
{
    const QHeaderView& header = *list.header();
    const QString caption = header.model()->headerData(column, Qt::Horizontal).toString();
    const int room = HeaderRoom(header, column, width);
    return QFontMetricsF(header.font()).elidedText(caption, Qt::ElideRight, room) == caption;
}

inline Misfits UnfitHeaders(const ListView& list)
{
    Misfits misfits;
    for (int column = 0; column < list.model()->columnCount(); ++column)
        if (!HeaderFits(list, column, list.columnWidth(column)))
            misfits.push_back(Str(list.objectName()) + " header \"" + Str(list.ColumnCaption(column)) + "\" at "
                + std::to_string(list.columnWidth(column)) + " px");
    return misfits;
}

// The room a cell of the column leaves its text at this width. A list that selects whole rows
// lets the text take all of the cell beside the icon, as QTreeView tells its delegate.
inline int CellRoom(const ListView& list, const QModelIndex& index, int width)
{
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.widget = &list;
    option.font = list.font();
    option.fontMetrics = QFontMetrics(list.font());
    option.rect = QRect(0, 0, width, list.RowRect(0).height() > 0 ? list.RowRect(0).height() : 18);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    option.showDecorationSelected = list.selectionBehavior() == QAbstractItemView::SelectRows;
    option.decorationSize = list.iconSize();
    if (!index.data(Qt::DecorationRole).isNull())
        option.features |= QStyleOptionViewItem::HasDecoration;
    const QStyle* style = list.style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &option, &list).width() - 2 * margin;
}

inline bool CellFits(const ListView& list, const QModelIndex& index, int width)
{
    const QString text = index.data().toString();
    return QFontMetricsF(list.font()).elidedText(text, Qt::ElideRight, CellRoom(list, index, width)) == text;
}

inline bool IsNumberColumn(const ListView& list, int column)
{
    return list.model()->headerData(column, Qt::Horizontal, SlotTableModel::ValueRangeRole).isValid();
}

// Every cell of the number columns, every row.
inline Misfits UnfitNumbers(const ListView& list)
{
    Misfits misfits;
    for (int column = 0; column < list.model()->columnCount(); ++column) {
        if (!IsNumberColumn(list, column))
            continue;
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            const QModelIndex index = list.model()->index(row, column);
            if (!CellFits(list, index, list.columnWidth(column)))
                misfits.push_back(Str(list.objectName()) + " \"" + Str(list.ColumnCaption(column)) + "\" row "
                    + std::to_string(row) + ": " + Str(index.data().toString()));
        }
    }
    return misfits;
}

// Every cell cut short although the list is wide enough to show it whole: a text may only be
// cut where it is wider than the list itself.
inline Misfits CutCellsWithRoom(const ListView& list)
{
    Misfits misfits;
    const int room = list.viewport()->width();
    for (int column = 0; column < list.model()->columnCount(); ++column)
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            const QModelIndex index = list.model()->index(row, column);
            if (!CellFits(list, index, list.columnWidth(column)) && CellFits(list, index, room))
                misfits.push_back(Str(list.objectName()) + " \"" + Str(list.ColumnCaption(column)) + "\" at "
                    + std::to_string(list.columnWidth(column)) + " px of " + std::to_string(room) + ": "
                    + Str(index.data().toString()));
        }
    return misfits;
}

} // namespace kelvar::test
