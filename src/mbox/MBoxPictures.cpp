// Code-drawn artwork of the box. Everything is painted on a transparent image so the box's
// black background shows through around the icons.
#include "mbox/MBoxPictures.h"

#include "mbox/MBoxFont.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>

namespace kelvar::mbox {
namespace {

// Paints one button face for both states, so raised and pressed share size and geometry and differ
// only in colour. The RGB32 image starts with undefined pixels; the gradient fill covers all of it
// before the edges go on top.
QPixmap ButtonPicture(bool pressed)
{
    QImage image(kButtonPictureSize, QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QPainter p(&image);
    QLinearGradient body(0, 0, 0, h);
    // Raised, the blue falls from 120 at the top to 80 at the bottom; pressed, it rises from 72 to
    // 110, so the face seems lit from the opposite side.
    body.setColorAt(0.0, pressed ? QColor(0, 0, 72) : QColor(0, 0, 120));
    body.setColorAt(1.0, pressed ? QColor(0, 0, 110) : QColor(0, 0, 80));
    p.fillRect(image.rect(), body);

    const QColor lit(90, 150, 255);
    const QColor glow(40, 80, 200);
    const QColor shade(0, 0, 36);
    const QColor dusk(0, 0, 60);
    // Pressing swaps the light pair with the dark pair, which turns the two nested one-pixel
    // bevels from raised to sunken.
    const QColor& outerTopLeft = pressed ? shade : lit;
    const QColor& innerTopLeft = pressed ? dusk : glow;
    const QColor& outerBottomRight = pressed ? lit : shade;
    const QColor& innerBottomRight = pressed ? glow : dusk;
    // Order settles the shared corners: the bottom and right edges come after the top and left
    // ones, so the top-right and bottom-left pixels take the bottom-right colour, in both bevels.
    p.fillRect(0, 0, w, 1, outerTopLeft);
    p.fillRect(0, 0, 1, h, outerTopLeft);
    p.fillRect(1, 1, w - 2, 1, innerTopLeft);
    p.fillRect(1, 1, 1, h - 2, innerTopLeft);
    p.fillRect(0, h - 1, w, 1, outerBottomRight);
    p.fillRect(w - 1, 0, 1, h, outerBottomRight);
    p.fillRect(1, h - 2, w - 2, 1, innerBottomRight);
    p.fillRect(w - 2, 1, 1, h - 2, innerBottomRight);
    p.end();
    return QPixmap::fromImage(image);
}

// Returns the text as an outline centred on the given point. It is centred by the bounds of the
// outline itself, not by font metrics, so the baseline and side bearings of the installed face do
// not shift it. The pixel size replaces the font's point size, and a fraction is cut off.
QPainterPath Glyph(const QString& text, double pixelSize, QPointF centre)
{
    QFont font = MBoxFont();
    font.setPixelSize(static_cast<int>(pixelSize));
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    path.translate(centre - box.center());
    return path;
}

// Shared background of the question and information icons. It leaves its own pen and gradient
// brush set on the painter, so the callers choose theirs again before drawing the symbol.
void SpeechBubble(QPainter& p)
{
    QPainterPath bubble;
    bubble.addEllipse(QRectF(2.5, 2.5, 27, 21));
    QPainterPath tail;
    tail.moveTo(8, 19);
    tail.lineTo(5, 30);
    tail.lineTo(16, 22);
    // Uniting the tail with the ellipse leaves one outline; as separate shapes, the border would
    // run across the place where they overlap.
    tail.closeSubpath();
    bubble = bubble.united(tail);
    QLinearGradient fill(0, 2, 0, 30);
    fill.setColorAt(0, QColor(236, 236, 236));
    fill.setColorAt(1, QColor(168, 168, 168));
    p.setPen(QPen(QColor(70, 70, 70), 1.2));
    p.setBrush(fill);
    p.drawPath(bubble);
}

void Question(QPainter& p)
{
    SpeechBubble(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 40, 190));
    // (16, 13) is the middle of the bubble's ellipse: 2.5 + 27 / 2 across and 2.5 + 21 / 2 down.
    // The tail is not counted.
    p.drawPath(Glyph(QStringLiteral("?"), 19, QPointF(16, 13)));
}

void Information(QPainter& p)
{
    SpeechBubble(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 60, 220));
    // Dot, stem, upper serif and foot overlap in one opaque colour without a pen, so they read as
    // a single letter with no seams.
    p.drawEllipse(QRectF(14, 5, 4, 4));
    p.drawRoundedRect(QRectF(14, 10.5, 4, 10), 1, 1);
    p.drawRect(QRectF(12, 10.5, 4, 2));
    p.drawRect(QRectF(12, 19, 8, 2));
}

void NoEntry(QPainter& p)
{
    // The gradient's centre lies up and left of the disc's centre at (16, 16), which puts the
    // highlight there and makes the disc look domed.
    QRadialGradient fill(QPointF(12, 11), 18);
    fill.setColorAt(0, QColor(255, 90, 80));
    fill.setColorAt(1, QColor(180, 0, 0));
    p.setPen(QPen(QColor(100, 0, 0), 1.2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 13.5, 19, 5));
}

void Alert(QPainter& p)
{
    QPolygonF star;
    constexpr int kPoints = 12;
    // Vertices alternate between the outer and inner radius in steps of 15 degrees, starting
    // straight up: i = 0 gives (16, 0.5), i = 6 gives (31.5, 16). Two vertices per point make 24
    // in all.
    for (int i = 0; i < 2 * kPoints; ++i) {
        const double angle = std::numbers::pi * i / kPoints - std::numbers::pi / 2;
        const double radius = (i % 2 == 0) ? 15.5 : 10.5;
        star << QPointF(16 + radius * std::cos(angle), 16 + radius * std::sin(angle));
    }
    QRadialGradient fill(QPointF(16, 16), 16);
    fill.setColorAt(0, QColor(255, 70, 40));
    fill.setColorAt(1, QColor(190, 0, 0));
    p.setPen(QPen(QColor(110, 0, 0), 1));
    p.setBrush(fill);
    p.drawPolygon(star);
    p.setPen(QPen(QColor(120, 60, 0), 0.8));
    p.setBrush(QColor(255, 230, 0));
    QPainterPath mark;
    mark.moveTo(13.5, 6.5);
    mark.lineTo(18.5, 6.5);
    mark.lineTo(17.2, 19);
    mark.lineTo(14.8, 19);
    mark.closeSubpath();
    mark.addEllipse(QRectF(13.6, 20.6, 4.8, 4.8));
    p.drawPath(mark);
}

void Computer(QPainter& p)
{
    const QColor beige(214, 206, 184);
    const QColor outline(70, 64, 52);
    p.setPen(QPen(outline, 1));
    p.setBrush(beige);
    // Half coordinates put the one-pixel pen squarely on a pixel row or column: an edge at 5.5
    // covers 5 to 6. On whole numbers antialiasing would smear it over two. The penless light
    // below uses whole numbers for the same reason.
    p.drawRect(QRectF(5.5, 1.5, 21, 17));
    QLinearGradient screen(0, 4, 0, 15);
    screen.setColorAt(0, QColor(40, 120, 230));
    screen.setColorAt(1, QColor(0, 40, 140));
    p.setBrush(screen);
    p.drawRect(QRectF(8.5, 4.5, 15, 11));
    p.setBrush(beige.darker(115));
    p.drawRect(QRectF(12.5, 18.5, 7, 2));
    p.setBrush(beige);
    p.drawRect(QRectF(1.5, 20.5, 29, 9));
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(15.5, 23.5, 12, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 180, 0));
    p.drawRect(QRectF(4, 24, 3, 2));
}

void Folder(QPainter& p)
{
    const QColor outline(0, 30, 110);
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(40, 90, 200));
    QPainterPath back;
    back.moveTo(2.5, 8.5);
    back.lineTo(4.5, 5.5);
    back.lineTo(12.5, 5.5);
    back.lineTo(14.5, 8.5);
    back.lineTo(28.5, 8.5);
    back.lineTo(28.5, 27.5);
    back.lineTo(2.5, 27.5);
    back.closeSubpath();
    p.drawPath(back);
    QLinearGradient front(0, 12, 0, 28);
    front.setColorAt(0, QColor(110, 170, 255));
    front.setColorAt(1, QColor(40, 100, 220));
    p.setBrush(front);
    // The flap shares the back's bottom edge, but its top is shifted right, so the folder appears
    // to lean open and a strip of the back stays visible at the left and above.
    QPainterPath flap;
    flap.moveTo(5.5, 12.5);
    flap.lineTo(31.0, 12.5);
    flap.lineTo(28.5, 27.5);
    flap.lineTo(2.5, 27.5);
    flap.closeSubpath();
    p.drawPath(flap);
}

void Printer(QPainter& p)
{
    const QColor outline(50, 50, 50);
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 1.5, 15, 12));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // Draws three lines of print, at 4.5, 7 and 9.5; the next value, 12, ends the loop. The body
    // painted afterwards covers the lower end of the sheet, so the paper seems to go into the
    // printer.
    for (double y = 4.5; y < 12; y += 2.5)
        p.drawLine(QPointF(10.5, y), QPointF(21.5, y));
    p.setPen(QPen(outline, 1));
    QLinearGradient body(0, 11, 0, 26);
    body.setColorAt(0, QColor(210, 210, 210));
    body.setColorAt(1, QColor(130, 130, 130));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 11.5, 29, 14), 2, 2);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(6.5, 15.5, 19, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 200, 0));
    p.drawRect(QRectF(25, 20, 3, 2));
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 25.5, 17, 4));
}

void Skull(QPainter& p)
{
    const QColor bone(238, 232, 210);
    const QColor outline(90, 80, 60);
    p.setPen(QPen(outline, 1));
    p.setBrush(bone);
    QPainterPath head;
    head.addEllipse(QRectF(4, 1.5, 24, 21));
    head.addRoundedRect(QRectF(9, 17, 14, 11.5), 3, 3);
    // Cranium and jaw overlap between y = 17 and 22.5. Under the path's default odd-even rule that
    // area would stay unfilled; simplifying merges both into one filled shape with a single
    // outline.
    p.drawPath(head.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(8, 9, 6.5, 6.5));
    p.drawEllipse(QRectF(17.5, 9, 6.5, 6.5));
    QPolygonF nose;
    nose << QPointF(16, 16) << QPointF(14, 20) << QPointF(18, 20);
    p.drawPolygon(nose);
    p.setPen(QPen(Qt::black, 1));
    // Four upright strokes, at 12.5, 15, 17.5 and 20, crossed by the line below to form the teeth.
    for (double x = 12.5; x < 21; x += 2.5)
        p.drawLine(QPointF(x, 23), QPointF(x, 28));
    p.drawLine(QPointF(10, 25.5), QPointF(22, 25.5));
}

void WasteBin(QPainter& p)
{
    const QColor outline(40, 40, 40);
    QLinearGradient metal(6, 0, 26, 0);
    metal.setColorAt(0, QColor(120, 120, 120));
    metal.setColorAt(0.4, QColor(225, 225, 225));
    metal.setColorAt(1, QColor(100, 100, 100));
    p.setPen(QPen(outline, 1));
    p.setBrush(metal);
    QPolygonF body;
    body << QPointF(5.5, 7.5) << QPointF(26.5, 7.5) << QPointF(23.5, 30.5) << QPointF(8.5, 30.5);
    p.drawPolygon(body);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    // The ribs divide the tapering body into five equal strips: its top is 21 wide (5 x 4.2) and
    // its bottom 15 (5 x 3). The first rib therefore runs from x = 9.7 to 11.5, leaning with the
    // side.
    for (int i = 1; i < 5; ++i) {
        const double top = 5.5 + 4.2 * i;
        const double bottom = 8.5 + 3.0 * i;
        p.drawLine(QPointF(top, 10), QPointF(bottom, 28.5));
    }
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(3.5, 4.5, 25, 3), 1, 1);
    p.drawRect(QRectF(13.5, 1.5, 5, 3));
}

} // namespace

QPixmap RaisedButtonPicture() { return ButtonPicture(false); }

QPixmap PressedButtonPicture() { return ButtonPicture(true); }

// Each icon is drawn once a run: the outline of a letter in it can come out a few pixels
// different once other text has been drawn at other sizes, and every box should show the same.
QPixmap IconPicture(std::int32_t index)
{
    using Painter = void (*)(QPainter&);
    // The order must follow the values of MBoxIcon from 1 upwards, and that of the meanings in
    // IconMeaning: index 4 takes entry 3, Alert, whose meaning is "Warning".
    static constexpr Painter kPainters[kIconCount] = { Question, Information, NoEntry, Alert, Computer, Folder, Printer,
        Skull, WasteBin };
    // Kept for the whole run; a null image marks an icon not drawn yet.
    static std::array<QImage, kIconCount> drawn;
    // MBoxIcon::None is 0 and ends here too, with a null pixmap.
    if (index < 1 || index > kIconCount)
        return {};
    // A reference, so that the drawing below lands in the cache and not in a copy.
    QImage& image = drawn[static_cast<std::size_t>(index - 1)];
    if (image.isNull()) {
        image = QImage(kIconSize, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it has to be cleared before an icon that leaves
        // its corners untouched is painted.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        kPainters[index - 1](p);
    }
    return QPixmap::fromImage(image);
}

// The words MBox gives the icon label as its accessible name. The table holds only the English
// source texts; translation happens on each call, so it follows the translator installed at that
// moment.
QString IconMeaning(std::int32_t index)
{
    static constexpr const char* kMeanings[kIconCount] = {
        QT_TRANSLATE_NOOP("MBox", "Question"),
        QT_TRANSLATE_NOOP("MBox", "Information"),
        QT_TRANSLATE_NOOP("MBox", "Error"),
        QT_TRANSLATE_NOOP("MBox", "Warning"),
        QT_TRANSLATE_NOOP("MBox", "Computer"),
        QT_TRANSLATE_NOOP("MBox", "Folder"),
        QT_TRANSLATE_NOOP("MBox", "Printer"),
        QT_TRANSLATE_NOOP("MBox", "Danger"),
        QT_TRANSLATE_NOOP("MBox", "Waste bin"),
    };
    // Same range as IconPicture: an index that has no picture has no meaning to read out either.
    if (index < 1 || index > kIconCount)
        return {};
    return QCoreApplication::translate("MBox", kMeanings[index - 1]);
}

} // namespace kelvar::mbox
