// The one-pixel rules of the main window, painted in a palette colour.
#include "ui/LineControl.h"

#include <QPainter>

namespace kelvar {

LineControl::LineControl(QPalette::ColorRole role, QWidget* parent) : QWidget(parent), m_role(role)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(m_role));
}

} // namespace kelvar
