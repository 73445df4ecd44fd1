/*
 * Draws the current message itself, shortened to the room left of the permanent widgets, and hands
 * painting to QStatusBar only while there is no message. MessageRect measures the room,
 * ShownMessage fits the text to its width, and paintEvent draws one inside the other.
 */
#include "ui/StatusLine.h"

#include <QLayout>
#include <QPainter>

namespace kelvar {

StatusLine::StatusLine(QWidget* parent) : QStatusBar(parent)
{
    setObjectName("sbrStatus");
    setSizeGripEnabled(false);
    // The signal also comes with an empty text when the message is cleared, which empties both
    // copies.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) {
        setToolTip(text);
        setAccessibleDescription(text);
    });
}

QRect StatusLine::MessageRect() const
{
    QRect room = contentsRect().adjusted(6, 0, -6, 0);
    // Left of the first permanent widget shown (the counts), with a gap before it.
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && child->x() > room.left() && child->x() - kGap < room.right() + 1)
            room.setRight(child->x() - kGap - 1);
    // QRect's right edge is its last pixel inside, hence the 1 above: a widget at x = 300 gives
    // 287, leaving pixels 288 to 299 free.
    return room;
}

QString StatusLine::ShownMessage() const
{
    return fontMetrics().elidedText(currentMessage(), Qt::ElideMiddle, MessageRect().width());
}

void StatusLine::paintEvent(QPaintEvent* event)
{
    if (currentMessage().isEmpty()) {
        QStatusBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().windowText().color());
    painter.drawText(MessageRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, ShownMessage());
}

} // namespace kelvar
