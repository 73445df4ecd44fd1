/*
 * Widens a label whose caption outgrows its designed width, then pushes the next control right if
 * the caption would come too close.
 */
#include "ui/CaptionFit.h"

#include "ui/Twips.h"
#include "ui/TwipsGeometry.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace kelvar {

void FitCaption(TwipsGeometry& geometry, QLabel* label, QWidget* next)
{
    const QMargins margins = label->contentsMargins();
    const int text = static_cast<int>(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
    const int pixels = std::max(label->sizeHint().width(), text + margins.left() + margins.right());
    const double need = PixelsToTwips(pixels);
    const QRectF designed = geometry.Of(label);
    if (need > designed.width())
        geometry.Adjust(label, 0, 0, need - designed.width(), 0);
    if (!next)
        return;
    // Measured from the caption's own need, not the label's width: left 100 and need 900 put the
    // next control at 1105 or further right.
    const double left = designed.left() + need + kCaptionGapTwips;
    const double nextLeft = geometry.Of(next).left();
    if (left > nextLeft)
        geometry.SetLeft(next, left);
}

} // namespace kelvar
