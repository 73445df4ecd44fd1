// Kelvar: the program is its main window; creating it runs the startup.
#include "ui/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvar"));
    QApplication::setApplicationVersion(QStringLiteral("0.92 beta"));
    QApplication::setDesktopFileName(QStringLiteral("kelvar"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Edits the player's reputation in Daggerfall savegames."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    kelvar::MainWindow window;
    window.show();
    return QApplication::exec();
}
