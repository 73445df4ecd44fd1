// The layout pass: on every resize each control grows or moves by the change of the window's
// outer size since the last pass, in the order the window was designed with. Working by
// differences keeps the out-of-view page fitted too, and a maximise followed by a restore
// puts everything back where it was.
#pragma once

#include <QList>
#include <QPointF>
#include <QSize>
#include <cstdint>

class QWidget;

namespace kelvar {

// A control with this property set to true is laid out again to the list's width after each
// pass, so the smallest window is not held to its present width.
inline constexpr const char* kFollowsListWidth = "kelvarFollowsListWidth";

class TwipsGeometry;

// Where the startup puts the window: its top-left corner, in twips, for a window of the given
// outer size centred on a screen of the given size. Single precision, not rounded; a screen
// smaller than the window gives a negative coordinate, used as it is.
QPointF CentredTopLeft(QSizeF screenTwips, QSizeF windowTwips);

class WindowLayout final {
public:
    struct Controls {
        QWidget* Line1;
        QWidget* Line2;
        QWidget* PageTabs;
        QWidget* SlotTabs;
        QWidget* RegionFrame;
        QWidget* FactionFrame;
        QWidget* RegionList;
        QWidget* RegionLabel;
        QWidget* RegionBox;
        QWidget* FactionList;
        QList<QWidget*>
            FactionBelowList; // lblFacRep, txtFacRep, lblAllies, lblEnemies, lstAllies, lstEnemies, lblFace, pctFace
        // The legal record beside the region box: lblRegPunish, cboRegPunish, lblCrime, cboCrime.
        QList<QWidget*> RegionBelowList {};
    };

    WindowLayout(TwipsGeometry& geometry, Controls controls);

    // LastWidth and LastHeight: twips, wide enough for any screen.
    void Remember(QSize outerTwips);
    std::int32_t LastWidth() const { return m_lastWidth; }
    std::int32_t LastHeight() const { return m_lastHeight; }

    // The pass itself. A minimised window (no client area) changes nothing.
    void Pass(QSize outerTwips, QSize clientPixels);

    // The smallest client area, in pixels, for a client designed at `designedTwips` and laid out
    // as built, before the first pass (the captions fitted to the current font): nothing moves
    // sideways, so it is as wide as the rightmost control below the faction list needs, with the
    // designed margins; and as high as leaves the faction list `listPixels`, the one control
    // that shrinks first.
    // Room at the top of both pages, in twips, for the bar that lies across it: the lists start
    // that much lower and are that much shorter, their distance from the bar as designed and their
    // bottom where it was. Zero gives the page back as it was; the passes go on by differences.
    void KeepRoomAtTop(double twips);
    double RoomAtTop() const { return m_roomAtTop; }

    QSize SmallestClient(QSizeF designedTwips, int listPixels) const;

private:
    TwipsGeometry& m_geometry;
    Controls m_controls;
    std::int32_t m_lastWidth = 0;
    std::int32_t m_lastHeight = 0;
    double m_roomAtTop = 0;
};

} // namespace kelvar
