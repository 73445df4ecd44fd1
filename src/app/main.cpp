// Kelvar: the program is its main window; creating it runs the startup.
#include "app/FontWarmUp.h"
#include "app/WorkingFolder.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <string_view>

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
//
// The parser needs an application object of its own, which costs a start without arguments
// half a millisecond: it is built only when some word could name one of the two options.
bool MayAskForInformation(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view word(argv[i]);
        const auto start = word.find_first_not_of('-');
        if (start == 0 || start == std::string_view::npos)
            continue;
        const std::string_view name = word.substr(start, word.find('=', start) - start); // npos: to the end
        for (const std::string_view option : { "h", "?", "help", "help-all", "v", "version" })
            if (name == option)
                return true;
    }
    return false;
}

void AnswerInformationOptions(int argc, char** argv)
{
    if (!MayAskForInformation(argc, argv))
        return;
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
    // Past the answers that end the process: from here on the window needs its fonts.
    kelvar::FontWarmUp fonts;

    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("io.github.kelvar.Kelvar"));
    QCommandLineParser parser;
    Describe(parser);
    parser.process(app);

    kelvar::EnterWorkingFolder();
    fonts.Wait();
    kelvar::MainWindow window;
    window.show();
    return QApplication::exec();
}
