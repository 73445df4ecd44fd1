// Prefers the face the box was designed in and falls back to common sans-serif faces, so the
// message's laid-out size (which sizes the window) is close to the designed one.
#include "mbox/MBoxFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace kelvar::mbox {

QFont MBoxFont()
{
    static const QStringList preferred { QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial") };
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : preferred) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            font.setFamily(family);
            break;
        }
    }
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

} // namespace kelvar::mbox
