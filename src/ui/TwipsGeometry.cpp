// Control rectangles kept in twips and rounded to pixels only when applied.
#include "ui/TwipsGeometry.h"

#include "ui/Twips.h"

#include <QWidget>
#include <algorithm>

namespace kelvar {

void TwipsGeometry::Place(QWidget* widget, double left, double top, double width, double height)
{
    m_rects.insert(widget, QRectF(left, top, width, height));
    Apply(widget);
}

QRectF TwipsGeometry::Of(const QWidget* widget) const { return m_rects.value(widget); }

void TwipsGeometry::Adjust(QWidget* widget, double dLeft, double dTop, double dWidth, double dHeight)
{
    QRectF& r = m_rects[widget];
    r = QRectF(r.x() + dLeft, r.y() + dTop, r.width() + dWidth, r.height() + dHeight);
    if (dWidth == 0 && dHeight == 0) {
        // A move keeps the size, which a control that sizes itself (the portrait) has chosen.
        widget->move(TwipsToPixels(r.x()), TwipsToPixels(r.y()));
        return;
    }
    Apply(widget);
}

void TwipsGeometry::SetLeft(QWidget* widget, double left) { Adjust(widget, left - m_rects.value(widget).x(), 0, 0, 0); }

void TwipsGeometry::Apply(QWidget* widget)
{
    const QRectF r = m_rects.value(widget);
    widget->setGeometry(TwipsToPixels(r.x()), TwipsToPixels(r.y()), std::max(0, TwipsToPixels(r.width())),
        std::max(0, TwipsToPixels(r.height())));
}

} // namespace kelvar
