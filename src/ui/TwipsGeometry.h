// Control geometry kept in twips, the unit the window was designed in. The layout pass works by
// differences on these values and only then rounds to pixels, so repeated resizing never drifts.
#pragma once

#include <QHash>
#include <QRectF>

class QWidget;

namespace kelvar {

class TwipsGeometry final {
public:
    void Place(QWidget* widget, double left, double top, double width, double height);
    QRectF Of(const QWidget* widget) const; // left, top, width, height in twips
    void Adjust(QWidget* widget, double dLeft, double dTop, double dWidth, double dHeight);
    void SetLeft(QWidget* widget, double left);
    // On a screen scaled by a fraction (1.5), a framed list whose inner edge falls on half a
    // device pixel has its border's pixel painted over by its viewport or scroll bar, and loses
    // its right or bottom border. Such a list is made a pixel narrower or shorter where it
    // would; run after every layout pass and every SetLeft.
    void KeepFramesWhole();

private:
    void Apply(QWidget* widget);
    QRect Pixels(const QWidget* widget) const;
    QHash<const QWidget*, QRectF> m_rects;
};

} // namespace kelvar
