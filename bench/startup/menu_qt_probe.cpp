// The floor for a window that shows any text: one main window with one menu, "File". Its first
// frame needs the font database (fontconfig) and a font, which the empty window never loads.
#include "FirstFrameHook.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    kelvar::bench::WatchForFirstFrame();
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.show();
    return QApplication::exec();
}
