// The tool bar pictures and the window icon, drawn with QPainter.
#include "ui/ToolIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kelvar {

namespace {

    QPixmap Canvas(int size)
    {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        return pixmap;
    }

    QPixmap Floppy(int size)
    {
        QPixmap pixmap = Canvas(size);
        QPainter p(&pixmap);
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
        return pixmap;
    }

    QPixmap Folder(int size)
    {
        QPixmap pixmap = Canvas(size);
        QPainter p(&pixmap);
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
        p.setBrush(QColor(250, 210, 80));
        QPainterPath front;
        front.moveTo(1, 13.5);
        front.lineTo(3, 7);
        front.lineTo(15.5, 7);
        front.lineTo(14, 13.5);
        front.closeSubpath();
        p.drawPath(front);
        return pixmap;
    }

    QPixmap Book(int size, QColor cover, const QString& letters)
    {
        QPixmap pixmap = Canvas(size);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        p.setPen(QColor(30, 30, 30));
        p.setBrush(QColor(245, 240, 220));
        p.drawRect(QRectF(3.5, 1.5, 11, 13));
        p.setBrush(cover);
        p.drawRect(QRectF(1.5, 1.5, 11, 13));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(5);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(1.5, 4, 11, 7), Qt::AlignCenter, letters);
        return pixmap;
    }

    QIcon TwoSizes(QPixmap (*draw)(int))
    {
        QIcon icon;
        icon.addPixmap(draw(16));
        icon.addPixmap(draw(32));
        return icon;
    }

    QPixmap FrenchBook(int size) { return Book(size, QColor(30, 60, 160), QStringLiteral("FR")); }
    QPixmap EnglishBook(int size) { return Book(size, QColor(170, 30, 40), QStringLiteral("EN")); }

    QPixmap Shield(int size)
    {
        QPixmap pixmap = Canvas(size);
        QPainter p(&pixmap);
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
        QPen letter(QColor(0, 230, 255), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(letter);
        p.drawLine(QPointF(24, 18), QPointF(24, 46));
        p.drawLine(QPointF(42, 18), QPointF(26, 32));
        p.drawLine(QPointF(28, 31), QPointF(42, 46));
        return pixmap;
    }

} // namespace

const ImageList& ToolIcons()
{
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

QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : { 16, 24, 32, 48, 64, 128, 256 })
        icon.addPixmap(Shield(size));
    return icon;
}

} // namespace kelvar
