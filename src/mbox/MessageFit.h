// Keeping the message inside the screen: the box grows with its message, but never beyond the
// room the screen has for it.
#pragma once

#include <QSize>
#include <QStringList>

class QFontMetrics;

namespace kelvar::mbox {

// The size of the block the lines make, one under another, left-aligned.
QSize BlockSize(const QStringList& lines, const QFontMetrics& metrics);

// The message wrapped at spaces (WrapAtSpaces at wrapWidth), then made to fit in `room`:
// - a word wider than room.width() is broken between characters into lines that fit;
// - if the block is then taller than room.height(), the broken words are shortened in their
//   middle, where "…" marks the cut, the longest first, down to one line each if need be;
// - if it is still too tall, the lines below the last that fits are left off and that line
//   ends in "…".
// A message that fits comes back exactly as WrapAtSpaces laid it out.
QStringList FitMessage(const QString& text, const QFontMetrics& metrics, int wrapWidth, QSize room);

} // namespace kelvar::mbox
