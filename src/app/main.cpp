// Kelvar: the program is its main window; creating it runs the startup.
#include "app/WorkingFolder.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

void Describe(QCommandLineParser& parser)
{
    QCoreApplication::setApplicationName(QStringLiteral("Kelvar"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.92 beta"));
    parser.setApplicationDescription(QStringLiteral("Edits the player's reputation in Daggerfall savegames."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// --help and --version are answered before any window system is needed, so they work in a
// terminal without a display. Options meant for Qt itself (-platform, -style ...) are not known
// here; they are left for the application object, which removes them before the real check.
// Every single-dash word is read as one name, so "-stylesheet" cannot pass for "-h".
void AnswerInformationOptions(int argc, char** argv)
{
    QCoreApplication probe(argc, argv);
    QCommandLineParser parser;
    Describe(parser);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
}

} // namespace

int main(int argc, char** argv)
{
    AnswerInformationOptions(argc, argv);

    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("io.github.kelvar.Kelvar"));
    QCommandLineParser parser;
    Describe(parser);
    parser.process(app);

    kelvar::EnterWorkingFolder();
    kelvar::MainWindow window;
    window.show();
    return QApplication::exec();
}
