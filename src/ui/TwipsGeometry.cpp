// Control rectangles kept in twips and rounded to pixels only when applied.
#include "ui/TwipsGeometry.h"

#include "ui/Twips.h"

#include <QAbstractScrollArea>
#include <QWidget>
#include <algorithm>
#include <cmath>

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

void TwipsGeometry::SetLeft(QWidget* widget, double left)
{
    Adjust(widget, left - m_rects.value(widget).x(), 0, 0, 0);
    // A page brought into view puts its lists on other device pixels.
    KeepFramesWhole();
}

QRect TwipsGeometry::Pixels(const QWidget* widget) const
{
    const QRectF r = m_rects.value(widget);
    return { TwipsToPixels(r.x()), TwipsToPixels(r.y()), std::max(0, TwipsToPixels(r.width())),
        std::max(0, TwipsToPixels(r.height())) };
}

void TwipsGeometry::Apply(QWidget* widget) { widget->setGeometry(Pixels(widget)); }

void TwipsGeometry::KeepFramesWhole()
{
    for (auto it = m_rects.cbegin(); it != m_rects.cend(); ++it) {
        auto* area = qobject_cast<QAbstractScrollArea*>(const_cast<QWidget*>(it.key()));
        if (!area || area->frameWidth() <= 0 || !area->parentWidget())
            continue;
        const qreal ratio = area->devicePixelRatioF();
        QRect r = Pixels(area);
        if (ratio == std::floor(ratio) || r.isEmpty())
            continue;
        const QPoint origin = area->parentWidget()->mapTo(area->window(), r.topLeft());
        // The inner edge, where the viewport or a scroll bar ends: half a device pixel or more
        // past a whole one, the child's rounding takes the border's pixel.
        const auto coversBorder = [&](int start, int length) {
            const qreal edge = (start + length - area->frameWidth()) * ratio;
            return edge - std::floor(edge) >= 0.5 - 1e-6;
        };
        for (int tries = 0; tries < 2 && coversBorder(origin.x(), r.width()); ++tries)
            r.setWidth(r.width() - 1);
        for (int tries = 0; tries < 2 && coversBorder(origin.y(), r.height()); ++tries)
            r.setHeight(r.height() - 1);
        if (area->geometry() != r)
            area->setGeometry(r);
    }
}

} // namespace kelvar
