// Label2 paints its own lines so that the breaks are the ones the window was sized for.
#include "mbox/MessageLabel.h"

#include "mbox/MessageFit.h"

#include <QPainter>

namespace kelvar::mbox {
namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop;

} // namespace

MessageLabel::MessageLabel(QWidget* parent) : QLabel(parent) {}

MessageLabel::~MessageLabel() = default;

QSize MessageLabel::Assign(const QString& message, int wrapWidth, QSize room)
{
    setText(message);
    m_lines = FitMessage(message, fontMetrics(), wrapWidth, room);
    updateGeometry();
    update();
    return sizeHint();
}

QString MessageLabel::LaidOutText() const { return m_lines.join(QLatin1Char('\n')); }

QSize MessageLabel::sizeHint() const { return BlockSize(m_lines, fontMetrics()); }

QSize MessageLabel::minimumSizeHint() const { return sizeHint(); }

void MessageLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(rect(), kTextFlags, LaidOutText());
}

} // namespace kelvar::mbox
