// Kelvar: the program is its main window; creating it runs the startup.
#include "app/FontWarmUp.h"
#include "app/Translations.h"
#include "core/WorkingFolder.h"
#include "ui/MainWindow.h"
#include "ui/ToolIcons.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <optional>
#include <string>

namespace {

void Describe(QCommandLineParser& parser)
{
    QCoreApplication::setApplicationName(QStringLiteral("Kelvar"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.92 beta"));
    parser.setApplicationDescription(QStringLiteral("Edits the player's reputation in Daggerfall savegames."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("folder"),
        QStringLiteral("The game folder to use for this run (Kelvar.ini is neither read nor changed); a slot's "
                       "folder or a file in it opens that slot."),
        QStringLiteral("[FOLDER]"));
}

// --help and --version are answered before any window system is needed, so they work in a
// terminal without a display. Options meant for Qt itself (-platform, -style ...) are not known
// here; they are left for the application object, which removes them before the real check.
// Every single-dash word is read as one name, so "-stylesheet" cannot pass for "-h".
//
// The parser reads the words without an application object; the one that printing the answer
// needs (half a millisecond) is built only when there is an answer to print.
void AnswerInformationOptions(int argc, char** argv)
{
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    Describe(parser);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.parse(words);
    const bool help = parser.isSet(QStringLiteral("help"));
    if (!help && !parser.isSet(QStringLiteral("version")))
        return;
    QCoreApplication probe(argc, argv);
    if (help)
        parser.showHelp(0);
    parser.showVersion();
}

} // namespace

int main(int argc, char** argv)
{
    AnswerInformationOptions(argc, argv);
    // Past the answers that end the process: from here on the window needs its fonts.
    kelvar::FontWarmUp fonts;

    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("io.github.kelvar.kelvar"));
    // Every window without an icon of its own shows the application's, the French readme (the
    // one secondary window with a task-bar entry) included. All of them share this one engine,
    // which draws a size only when a window system first asks for it.
    QApplication::setWindowIcon(kelvar::ApplicationIcon());
    const kelvar::Translations translations; // the user's language, before the first text is made
    QCommandLineParser parser;
    Describe(parser);
    parser.process(app);
    // A folder named on the command line is taken from where the command was given, before the
    // program moves into its working folder.
    std::optional<std::string> folder;
    if (!parser.positionalArguments().isEmpty())
        folder = QFileInfo(parser.positionalArguments().front()).absoluteFilePath().toStdString();

    kelvar::EnterWorkingFolder();
    fonts.Wait();
    kelvar::MainWindow window(nullptr, folder);
    // Said where the command was given as well as in the window.
    if (!window.StartProblem().isEmpty())
        std::fprintf(stderr, "kelvar: %s\n", window.StartProblem().toLocal8Bit().constData());
    window.show();
    return QApplication::exec();
}
