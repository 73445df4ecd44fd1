// The layout pass by differences, and where the startup centres the window.
#include "ui/WindowLayout.h"

#include "ui/TwipsGeometry.h"

namespace kelvar {

QPointF CentredTopLeft(QSizeF screenTwips, QSizeF windowTwips)
{
    const float left = (static_cast<float>(screenTwips.width()) - static_cast<float>(windowTwips.width())) / 2.0f;
    const float top = (static_cast<float>(screenTwips.height()) - static_cast<float>(windowTwips.height())) / 2.0f;
    return { left, top };
}

WindowLayout::WindowLayout(TwipsGeometry& geometry, Controls controls)
    : m_geometry(geometry)
    , m_controls(std::move(controls))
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
    if (dH == 0 && dW == 0)
        return;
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
    grow(m_controls.FactionList);
    for (QWidget* w : m_controls.FactionBelowList)
        lower(w);
    Remember(outerTwips);
}

} // namespace kelvar
