#include "ui/ListCellDelegate.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace kelvar {

namespace {

// More texts than a slot's lists can hold at their widths; past it the cache starts over.
constexpr qsizetype kMostTexts = 8192;

} // namespace

const QStaticText& ListCellDelegate::Laid(const QString& text, int width, const QStyleOptionViewItem& option) const
{
    // Edited rows are drawn in bold: both weights of the list's font stay laid out side by side.
    QFont plain = option.font;
    plain.setBold(false);
    if (plain != m_font || m_laid.size() > kMostTexts) {
        m_laid.clear();
        m_font = plain;
    }
    const bool bold = option.font.bold();
    const Key key { text, width, bold };
    auto found = m_laid.find(key);
    if (found == m_laid.end()) {
        const QString shown = bold ? QFontMetrics(option.font).elidedText(text, option.textElideMode, width)
                                   : option.fontMetrics.elidedText(text, option.textElideMode, width);
        QStaticText laid(shown);
        laid.setTextFormat(Qt::PlainText); // names from the files are shown as they are
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.prepare(QTransform(), option.font);
        found = m_laid.insert(key, laid);
    }
    return *found;
}

QSize ListCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant sizeRole = index.data(Qt::SizeHintRole);
    if (sizeRole.isValid())
        return sizeRole.toSize();
    if (option.font != m_sizeFont || m_sizes.size() > kMostTexts) {
        m_sizes.clear();
        m_sizeFont = option.font;
    }
    const bool icon = index.data(Qt::DecorationRole).isValid();
    const SizeKey key { index.data(Qt::DisplayRole).toString(), icon ? option.decorationSize : QSize() };
    auto found = m_sizes.constFind(key);
    if (found == m_sizes.cend())
        found = m_sizes.insert(key, QStyledItemDelegate::sizeHint(option, index));
    return *found;
}

QRect ListCellDelegate::TextRect(const QStyleOptionViewItem& cell)
{
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).adjusted(margin, 0, -margin, 0);
}

void ListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Most cells of a frame are plain: not selected, no icon, no focus. The view has filled their
    // background already, so only the text is left to draw, where the style would put it.
    constexpr QStyle::State kNotPlain = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
    if (!(option.state & kNotPlain) && !index.data(Qt::DecorationRole).isValid()) {
        PaintPlainText(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();

    // Where the style would put the text, then everything but the text as the style draws it.
    // The text's room does not depend on the text (only on the cell and its icon), so the style
    // measures an empty one instead of laying the text out to find its size.
    const QString text = cell.text;
    cell.text.clear();
    const QRect textRect = TextRect(cell);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (text.isEmpty() || textRect.width() <= 0)
        return;

    DrawLaid(painter, cell, text, textRect);
}

void ListCellDelegate::PaintPlainText(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A row that differs from a compared side has a ground of its own.
    if (const QVariant ground = index.data(Qt::BackgroundRole); ground.canConvert<QBrush>())
        painter->fillRect(option.rect, ground.value<QBrush>());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    if (textRect.width() <= 0)
        return;
    QStyleOptionViewItem cell = option;
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid())
        cell.displayAlignment = Qt::Alignment(alignment.toInt());
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid())
        cell.font = font.value<QFont>().resolve(option.font);
    // A value the game will not read as written is drawn in the model's warning colour.
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid())
        cell.palette.setBrush(QPalette::Text, foreground.value<QBrush>());
    DrawLaid(painter, cell, text, textRect);
}

void ListCellDelegate::DrawLaid(
    QPainter* painter, const QStyleOptionViewItem& cell, const QString& text, const QRect& textRect) const
{
    const QStaticText& laid = Laid(text, textRect.width(), cell);
    const QSizeF size = laid.size();
    const Qt::Alignment align = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
    qreal x = textRect.left();
    if (align & Qt::AlignRight)
        x = textRect.right() + 1 - size.width();
    else if (align & Qt::AlignHCenter)
        x = textRect.left() + (textRect.width() - size.width()) / 2;
    const qreal y = textRect.top() + (textRect.height() - size.height()) / 2;

    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (cell.state & QStyle::State_Active)                                ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const QPalette::ColorRole role = (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, role));
    painter->setClipRect(textRect);
    painter->drawStaticText(QPointF(x, y), laid);
    painter->restore();
}

bool ListCellDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !view || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    const int room = TextRect(cell).width();
    if (!text.isEmpty() && cell.fontMetrics.elidedText(text, cell.textElideMode, room) != text) {
        QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
        return true;
    }
    QToolTip::hideText();
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace kelvar
