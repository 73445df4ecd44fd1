// Line breaking of the message: the box sizes itself to the block this produces.
#pragma once

#include <QStringList>

class QFontMetrics;

namespace kelvar::mbox {

// Breaks at the message's own line breaks (CR LF, or a lone CR or LF) and at spaces, so that
// each line fits in `width` pixels. A word wider than that stands alone on its line and
// overflows; nothing else breaks a line, not even a hyphen.
QStringList WrapAtSpaces(const QString& text, const QFontMetrics& metrics, int width);

} // namespace kelvar::mbox
