// An icon drawn by code, at the size it is asked for and only when it is asked for: a program
// that shows a picture at one size never draws it at the others.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>

#include <functional>

class QPainter;

namespace kelvar {

// Draws the picture on a transparent square of side `size` pixels.
using IconPainter = std::function<void(QPainter& painter, int size)>;

// `sizes` are the sizes the icon offers (QIcon::availableSizes); it is drawn at any other size too.
QIcon PaintedIcon(IconPainter paint, const QList<int>& sizes);

} // namespace kelvar
