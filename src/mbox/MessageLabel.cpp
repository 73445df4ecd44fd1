// Label2 paints its own lines so that the breaks are the ones the window was sized for.
#include "mbox/MessageLabel.h"

#include "mbox/MessageWrap.h"

#include <QPainter>

#include <limits>

namespace kelvar::mbox {
namespace {

    constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop;

} // namespace

MessageLabel::MessageLabel(QWidget* parent)
    : QLabel(parent)
{
}

MessageLabel::~MessageLabel() = default;

QSize MessageLabel::assign(const QString& message, int wrapWidth)
{
    setText(message);
    m_lines = WrapAtSpaces(message, fontMetrics(), wrapWidth);
    updateGeometry();
    update();
    return sizeHint();
}

QString MessageLabel::laidOutText() const
{
    return m_lines.join(QLatin1Char('\n'));
}

QSize MessageLabel::sizeHint() const
{
    constexpr int kRoomy = std::numeric_limits<int>::max() / 4;
    return fontMetrics().boundingRect(QRect(0, 0, kRoomy, kRoomy), kTextFlags, laidOutText()).size();
}

QSize MessageLabel::minimumSizeHint() const
{
    return sizeHint();
}

void MessageLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(rect(), kTextFlags, laidOutText());
}

} // namespace kelvar::mbox
