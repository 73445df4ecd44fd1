// Control geometry kept in twips, the unit the window was designed in. The layout pass works by
// differences on these values and only then rounds to pixels, so repeated resizing never drifts.
#pragma once

#include <QHash>
#include <QRectF>

class QWidget;

namespace kelvar {

class TwipsGeometry final
{
public:
    void Place(QWidget* widget, double left, double top, double width, double height);
    QRectF Of(const QWidget* widget) const; // left, top, width, height in twips
    void Adjust(QWidget* widget, double dLeft, double dTop, double dWidth, double dHeight);
    void SetLeft(QWidget* widget, double left);

private:
    void Apply(QWidget* widget);
    QHash<const QWidget*, QRectF> m_rects;
};

} // namespace kelvar
