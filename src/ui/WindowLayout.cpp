// The layout pass by differences, and where the startup centres the window.
#include "ui/WindowLayout.h"

#include "ui/Twips.h"
#include "ui/TwipsGeometry.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kelvar {

QPointF CentredTopLeft(QSizeF screenTwips, QSizeF windowTwips)
{
    const float left = (static_cast<float>(screenTwips.width()) - static_cast<float>(windowTwips.width())) / 2.0f;
    const float top = (static_cast<float>(screenTwips.height()) - static_cast<float>(windowTwips.height())) / 2.0f;
    return { left, top };
}

WindowLayout::WindowLayout(TwipsGeometry& geometry, Controls controls)
    : m_geometry(geometry), m_controls(std::move(controls))
{
}

void WindowLayout::Remember(QSize outerTwips)
{
    m_lastWidth = outerTwips.width();
    m_lastHeight = outerTwips.height();
}

void WindowLayout::Pass(QSize outerTwips, QSize clientPixels)
{
    if (clientPixels.width() <= 0 || clientPixels.height() <= 0)
        return;
    const double dH = static_cast<double>(outerTwips.height()) - m_lastHeight;
    const double dW = static_cast<double>(outerTwips.width()) - m_lastWidth;
    if (dH == 0 && dW == 0) {
        // The first pass after the window found its place, or a pass that moves nothing: the
        // lists' frames are checked against where the window now puts them.
        m_geometry.KeepFramesWhole();
        return;
    }
    const auto grow = [&](QWidget* w) { m_geometry.Adjust(w, 0, 0, dW, dH); };
    const auto lower = [&](QWidget* w) { m_geometry.Adjust(w, 0, dH, 0, 0); };

    m_geometry.Adjust(m_controls.Line1, 0, 0, dW, 0);
    m_geometry.Adjust(m_controls.Line2, 0, 0, dW, 0);
    grow(m_controls.PageTabs);
    m_geometry.Adjust(m_controls.SlotTabs, 0, dH, dW, 0);
    grow(m_controls.RegionFrame);
    grow(m_controls.FactionFrame);
    grow(m_controls.RegionList);
    lower(m_controls.RegionLabel);
    lower(m_controls.RegionBox);
    for (QWidget* w : m_controls.RegionBelowList)
        lower(w);
    grow(m_controls.FactionList);
    for (QWidget* w : m_controls.FactionBelowList)
        lower(w);
    m_geometry.KeepFramesWhole();
    Remember(outerTwips);
}

void WindowLayout::KeepRoomAtTop(double twips)
{
    const double d = twips - m_roomAtTop;
    if (d == 0)
        return;
    m_geometry.Adjust(m_controls.RegionList, 0, d, 0, -d);
    m_geometry.Adjust(m_controls.FactionList, 0, d, 0, -d);
    m_roomAtTop = twips;
    m_geometry.KeepFramesWhole();
}

QSize WindowLayout::SmallestClient(QSizeF designedTwips, int listPixels) const
{
    // The margins the window was designed with: the page's own left, and the list's right margin
    // inside the page and the page's outside it.
    const QRectF page = m_geometry.Of(m_controls.FactionFrame);
    const QRectF list = m_geometry.Of(m_controls.FactionList);
    const double pageLeft = m_geometry.Of(m_controls.RegionFrame).left();
    const double rightMargins = (page.width() - list.right()) + (designedTwips.width() - pageLeft - page.width());
    double rightmost = 0;
    QList<QWidget*> below = m_controls.FactionBelowList;
    below << m_controls.RegionLabel << m_controls.RegionBox << m_controls.RegionBelowList;
    for (const QWidget* control : below) {
        // A line laid out again to the list's width at each pass (the legal record's) follows the
        // list rather than holding the window wide.
        if (control->property(kFollowsListWidth).toBool())
            continue;
        // A control that sizes itself (the portrait) may be wider than designed.
        const double width = std::max(m_geometry.Of(control).width(), PixelsToTwips(control->width()));
        rightmost = std::max(rightmost, m_geometry.Of(control).left() + width);
    }
    const double width = pageLeft + rightmost + rightMargins;
    const double height = designedTwips.height() - (list.height() - PixelsToTwips(listPixels));
    return { static_cast<int>(std::ceil(width / kTwipsPerPixel)),
        static_cast<int>(std::ceil(height / kTwipsPerPixel)) };
}

} // namespace kelvar
