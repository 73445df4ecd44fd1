// The About page: version, authors, where the readme is, and thanks, laid out as designed in twips.
#include "ui/AboutWindow.h"

#include "core/WorkingFolder.h"
#include "ui/CentreOnScreen.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace kelvar::ui {

namespace {

struct LabelDesign {
    const char* name;
    int left, top, width, height;
    bool centred;
    const char* text; // in English; nullptr: known only at run time
};

constexpr LabelDesign kLabels[] = {
    {"Label1", 1800, 120, 1455, 255, true, "Kelvar v0.92 beta"},
    {"Label2", 1800, 480, 1455, 255, true, QT_TRANSLATE_NOOP("AboutWindow", "by")},
    {"Label3", 1800, 840, 1455, 255, true, QT_TRANSLATE_NOOP("AboutWindow", "the Kelvar developers")},
    {"Label4", 120, 1320, 4800, 255, true, nullptr},
    {"Label5", 120, 2040, 1335, 255, false, QT_TRANSLATE_NOOP("AboutWindow", "Special thanks to:")},
    {"Label6", 120, 2280, 4815, 255, false, QT_TRANSLATE_NOOP("AboutWindow", "The Qt Project, for the widgets")},
    {"Label7", 120, 2520, 4935, 495, false,
        QT_TRANSLATE_NOOP("AboutWindow", "The FluidSynth project, for playing the MIDI tune through a SoundFont")},
    {"Label8", 120, 2950, 4815, 255, false,
        QT_TRANSLATE_NOOP("AboutWindow", "Debian, GIFLIB and GoogleTest: packages, faces, tests")},
};

constexpr int kClientWidth = 5040;
constexpr int kClientHeight = 3300;

// The page was designed around an 8-point system font; with a wider one a one-line label grows
// until its text fits (a centred label about its centre, a left-aligned one to the right), never
// past the window's edges.
QRect FittedGeometry(const QRect& designed, int textWidth, bool centred, int clientWidth)
{
    if (textWidth <= designed.width())
        return designed;
    if (!centred)
        return {designed.left(), designed.top(), std::min(textWidth, clientWidth - designed.left()), designed.height()};
    const int width = std::min(textWidth, clientWidth);
    const int left = std::clamp(designed.left() + (designed.width() - width) / 2, 0, clientWidth - width);
    return {left, designed.top(), width, designed.height()};
}

// The readme holds the contact address and everything else a user asks; the line says where it
// is, the home folder written as ~. A path too long for the window keeps its two ends.
QString ContactLine(const QFontMetrics& metrics, int clientWidth)
{
    QString readme = QString::fromStdString(ReadmeLocation().string());
    const QString home = QDir::homePath();
    if (home != QLatin1String("/") && readme.startsWith(home + QLatin1Char('/')))
        readme = QLatin1Char('~') + readme.mid(home.size());
    return metrics.elidedText(
        QCoreApplication::translate("AboutWindow", "Contact: see %1").arg(readme), Qt::ElideMiddle, clientWidth);
}

} // namespace

AboutWindow::AboutWindow(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QCoreApplication::translate("AboutWindow", "About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

    for (const LabelDesign& design : kLabels) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(design.name));
        label->setTextFormat(Qt::PlainText);
        label->setText(design.text != nullptr ? QCoreApplication::translate("AboutWindow", design.text)
                                              : ContactLine(label->fontMetrics(), width()));
        label->setAlignment((design.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        const QRect designed = TwipsRect(design.left, design.top, design.width, design.height);
        const bool twoLines = design.height > 255;
        label->setWordWrap(twoLines);
        label->setGeometry(twoLines ? designed
                                    : FittedGeometry(designed, label->sizeHint().width(), design.centred, width()));
    }
    CentreOnScreen(*this, owner);
}

AboutWindow::~AboutWindow() = default;

void ShowAbout(QWidget* owner)
{
    auto* window = new AboutWindow(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}

} // namespace kelvar::ui
