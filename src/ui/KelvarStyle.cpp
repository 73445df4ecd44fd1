#include "ui/KelvarStyle.h"

#include "ui/PaintedIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QWidget>

namespace kelvar {

namespace {

// Two chevrons pointing right (or down, for a vertical tool bar), in the text colour.
QIcon ExtensionArrow(bool horizontal, const QColor& colour)
{
    return PaintedIcon(
        [horizontal, colour](QPainter& painter, int size) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(size / 16.0, size / 16.0);
            if (!horizontal) {
                painter.translate(16, 0);
                painter.rotate(90);
            }
            painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath chevrons;
            for (const double x : { 4.0, 8.5 }) {
                chevrons.moveTo(x, 4.5);
                chevrons.lineTo(x + 3.5, 8);
                chevrons.lineTo(x, 11.5);
            }
            painter.drawPath(chevrons);
        },
        { 16, 32 });
}

// A line edit's clear button: a cross in a filled circle, in the text colour. Drawn here rather
// than taken from the platform theme, which reads an icon theme from disk at start-up.
QIcon ClearCross(const QColor& colour)
{
    return PaintedIcon(
        [colour](QPainter& painter, int size) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(size / 16.0, size / 16.0);
            QColor disc = colour;
            disc.setAlphaF(0.55f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(disc);
            painter.drawEllipse(QRectF(2, 2, 12, 12));
            painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
            painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        },
        { 16, 32 });
}

} // namespace

KelvarStyle::KelvarStyle(QStyle* base) : QProxyStyle(base) {}

QIcon KelvarStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const QColor colour = (widget ? widget->palette() : QApplication::palette()).color(QPalette::ButtonText);
        return ExtensionArrow(icon == SP_ToolBarHorizontalExtensionButton, colour);
    }
    if (icon == SP_LineEditClearButton)
        return ClearCross((widget ? widget->palette() : QApplication::palette()).color(QPalette::Text));
    return QProxyStyle::standardIcon(icon, option, widget);
}

void KelvarStyle::Install()
{
    if (qobject_cast<KelvarStyle*>(QApplication::style()))
        return;
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new KelvarStyle(base));
}

} // namespace kelvar
