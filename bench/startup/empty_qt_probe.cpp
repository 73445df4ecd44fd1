// The floor no Qt Widgets program can beat: one empty main window shown, under the same watch
// as the editor's probe.
#include "FirstFrameHook.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    kelvar::bench::WatchForFirstFrame();
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return QApplication::exec();
}
