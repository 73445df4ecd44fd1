/*
 * Keeps pictures and their keys in two parallel lists, and paints the reputation faces for the one
 * list all callers share. A picture's number is its place in the order of adding, counted from 1.
 * That leaves 0 for no picture: a failed key lookup gives 0, and 0 gives an empty icon.
 */
#include "ui/ImageList.h"

#include "ui/PaintedIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace kelvar {

void ImageList::Add(const QIcon& icon, const QString& key)
{
    m_icons.append(icon);
    m_keys.append(key);
}

QIcon ImageList::Icon(int index) const
{
    if (index < 1 || index > Count())
        return {};
    return m_icons.at(index - 1);
}

int ImageList::IndexOfKey(const QString& key) const
{
    const auto at = m_keys.indexOf(key);
    // The first match wins if a key was added twice; indexOf's -1 becomes 0, and position 2
    // becomes picture 3.
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

namespace {

enum class Mouth { Straight, Smile, Frown };

void DrawFace(QPainter& p, int size, QColor skin, Mouth mouth)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates are on a 16-unit grid: at 32 pixels s is 2, so the outline is 2 pixels wide.
    const double s = size / 16.0;
    p.setPen(QPen(QColor(40, 30, 10), 1.0 * s));
    p.setBrush(skin);
    p.drawEllipse(QRectF(0.75 * s, 0.75 * s, 14.5 * s, 14.5 * s));
    p.setBrush(QColor(30, 20, 10));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(4.5 * s, 4.5 * s, 2.2 * s, 2.6 * s));
    p.drawEllipse(QRectF(9.3 * s, 4.5 * s, 2.2 * s, 2.6 * s));
    QPen mouthPen(QColor(30, 20, 10), 1.4 * s, Qt::SolidLine, Qt::RoundCap);
    p.setPen(mouthPen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    switch (mouth) {
    case Mouth::Straight:
        path.moveTo(4.8 * s, 10.8 * s);
        path.lineTo(11.2 * s, 10.8 * s);
        break;
    case Mouth::Smile:
        path.moveTo(4.3 * s, 9.6 * s);
        // y grows downward, so a control point below the ends bends the mouth into a smile, lowest
        // at 11.6.
        path.quadTo(8 * s, 13.6 * s, 11.7 * s, 9.6 * s);
        break;
    case Mouth::Frown:
        path.moveTo(4.3 * s, 12.4 * s);
        path.quadTo(8 * s, 8.6 * s, 11.7 * s, 12.4 * s);
        break;
    }
    p.drawPath(path);
}

QIcon FaceIcon(QColor skin, Mouth mouth)
{
    return PaintedIcon([skin, mouth](QPainter& p, int size) { DrawFace(p, size, skin, mouth); }, { 16, 32 });
}

} // namespace

const ImageList& ReputationIcons()
{
    static const ImageList icons = [] {
        ImageList list;
        // The order of these calls fixes the picture numbers 1, 2 and 3.
        list.Add(FaceIcon(QColor(255, 220, 0), Mouth::Straight), "neutral");
        list.Add(FaceIcon(QColor(40, 200, 60), Mouth::Smile), "friendly");
        list.Add(FaceIcon(QColor(220, 40, 30), Mouth::Frown), "hostile");
        return list;
    }();
    return icons;
}

} // namespace kelvar
