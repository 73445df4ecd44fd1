// make_icons renders the application icon's SVG into the PNG sizes of the hicolor icon theme:
//   make_icons <icon.svg> <theme folder> <name> <size>...
// writes <theme folder>/<size>x<size>/apps/<name>.png for each size.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

// Loads the SVG once and renders it afresh for each size, so small icons are drawn from the
// vectors and not scaled down from a larger picture. Sizes are handled in argument order and the
// first failure ends the run, leaving the icons already written in place. Exit status 2 means bad
// arguments, 1 an unreadable SVG or a failed write.
int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_icons <icon.svg> <theme folder> <name> <size>...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "make_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString theme = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that is no number, so this test refuses that too.
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "make_icons: bad size %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels; what the SVG leaves unpainted must be cleared
        // first.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
        const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
