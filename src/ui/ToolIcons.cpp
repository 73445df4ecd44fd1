// The tool bar pictures and the window icon, drawn with QPainter.
#include "ui/ToolIcons.h"

#include "ui/PaintedIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace kelvar {

namespace {

// Drawn on a grid of 16 units, with the pen growing along with the scale. Edges at half units
// centre the one-unit outline on whole pixels at size 16: the body from 1.5 to 14.5 has its border
// in pixels 1 and 14. All edges are upright or level, so no antialiasing is needed.
void Floppy(QPainter& p, int size)
{
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QColor(20, 20, 60));
    p.setBrush(QColor(40, 60, 150));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(9, 2.5, 1.5, 3));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

void Folder(QPainter& p, int size)
{
    // The slanted edges need smoothing, which Floppy does without.
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QColor(120, 80, 0));
    p.setBrush(QColor(230, 180, 40));
    QPainterPath back;
    back.moveTo(1, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(15, 5);
    back.lineTo(15, 13.5);
    back.lineTo(1, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    // The front flap is painted second so that it covers the lower part of the back.
    p.setBrush(QColor(250, 210, 80));
    QPainterPath front;
    front.moveTo(1, 13.5);
    front.lineTo(3, 7);
    front.lineTo(15.5, 7);
    front.lineTo(14, 13.5);
    front.closeSubpath();
    p.drawPath(front);
}

// Capital letters five units high and three wide (N four), drawn as strokes from the left edge `x` (a
// whole number, so the strokes fall on whole pixels at 16): a font at this size would be
// unreadable, and would cost the start-up a second font face.
void AddLetter(QPainterPath& path, char letter, double x)
{
    constexpr double top = 6.5, middle = 8.5, bottom = 10.5;
    const double left = x + 0.5, right = x + 2.5;
    // This stem is common to all letters. It runs half a unit past top and bottom because Book's
    // pen has flat caps: from 6 to 11 it is as tall as the outer edges of the level strokes
    // centred on 6.5 and 10.5.
    path.moveTo(left, top - 0.5);
    path.lineTo(left, bottom + 0.5);
    switch (letter) {
    case 'E':
        path.moveTo(left, bottom);
        path.lineTo(x + 3, bottom);
        // An E is an F with a bottom bar.
        [[fallthrough]];
    case 'F':
        path.moveTo(left, top);
        path.lineTo(x + 3, top);
        path.moveTo(left, middle);
        path.lineTo(x + 2.5, middle);
        break;
    case 'R':
        path.moveTo(left, top);
        path.lineTo(x + 2, top);
        path.lineTo(right, top + 0.5);
        path.lineTo(right, middle - 0.5);
        path.lineTo(x + 2, middle);
        path.lineTo(left, middle);
        path.moveTo(x + 1.5, middle);
        path.lineTo(x + 3, bottom + 0.5);
        break;
    case 'N': // one unit wider, or the slant has no room
        path.moveTo(left, top - 0.5);
        path.lineTo(right + 1, bottom + 0.5);
        path.moveTo(right + 1, top - 0.5);
        path.lineTo(right + 1, bottom + 0.5);
        break;
    // Any other letter gets the stem alone.
    default:
        break;
    }
}

// The array of three is two letters and the closing zero. The letters start at units 3 and 7, so
// the first fills 3 to 6, a gap of one follows, and an N ends at 11, inside the cover's right edge
// at 12.5.
void Book(QPainter& p, int size, QColor cover, const char (&letters)[3])
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QColor(30, 30, 30));
    p.setBrush(QColor(245, 240, 220));
    // The pages go first, two units to the right of the cover, which then hides all but a strip of
    // them.
    p.drawRect(QRectF(3.5, 1.5, 11, 13));
    p.setBrush(cover);
    p.drawRect(QRectF(1.5, 1.5, 11, 13));
    QPainterPath title;
    AddLetter(title, letters[0], 3);
    AddLetter(title, letters[1], 7);
    p.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // Without this the cover's brush would still be set and would fill the open strokes of the
    // letters as areas.
    p.setBrush(Qt::NoBrush);
    p.drawPath(title);
}

void FrenchBook(QPainter& p, int size) { Book(p, size, QColor(30, 60, 160), "FR"); }
void EnglishBook(QPainter& p, int size) { Book(p, size, QColor(170, 30, 40), "EN"); }

// Uses a grid of 64 units, unlike the tool bar pictures. The outline mirrors about x = 32: corners
// at 58 and 6 lie 26 to either side, control points at 48 and 16 lie 16 to either side.
void Shield(QPainter& p, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    QPainterPath shield;
    shield.moveTo(32, 4);
    shield.lineTo(58, 12);
    shield.cubicTo(58, 38, 48, 52, 32, 60);
    shield.cubicTo(16, 52, 6, 38, 6, 12);
    shield.closeSubpath();
    p.setPen(QPen(QColor(200, 170, 60), 3));
    p.setBrush(QColor(20, 20, 110));
    p.drawPath(shield);
    // Round caps hide the joints where the three separate strokes of the letter meet.
    QPen letter(QColor(0, 230, 255), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(letter);
    p.drawLine(QPointF(24, 18), QPointF(24, 46));
    p.drawLine(QPointF(42, 18), QPointF(26, 32));
    p.drawLine(QPointF(28, 31), QPointF(42, 46));
}

QIcon TwoSizes(void (*draw)(QPainter&, int)) { return PaintedIcon(draw, { 16, 32 }); }

} // namespace

const ImageList& ToolIcons()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays usable and later calls draw nothing again.
    static const ImageList icons = [] {
        ImageList list;
        list.Add(TwoSizes(Floppy), QStringLiteral("imgSave"));
        list.Add(TwoSizes(Folder), QStringLiteral("imgFolder"));
        list.Add(TwoSizes(FrenchBook), QStringLiteral("imgFrench"));
        list.Add(TwoSizes(EnglishBook), QStringLiteral("imgEnglish"));
        return list;
    }();
    return icons;
}

QIcon ApplicationIcon() { return PaintedIcon(Shield, { 16, 24, 32, 48, 64 }); }

} // namespace kelvar
