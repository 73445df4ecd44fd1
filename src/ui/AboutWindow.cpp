// The About page: version, authors, where the readme is, the licence and the project's address,
// and thanks, laid out in the order the designed page had, sized to its texts.
#include "ui/AboutWindow.h"

#include "core/WorkingFolder.h"
#include "ui/CentreOnScreen.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvar::ui {

namespace {

struct LabelDesign {
    const char* name;
    bool centred;
    const char* text; // in English; nullptr: known only at run time
    bool gapBefore;   // the designed page left a blank line above it
};

constexpr LabelDesign kLabels[] = {
    { "Label1", true, "Kelvar v0.92 beta", false },
    { "Label2", true, QT_TRANSLATE_NOOP("AboutWindow", "by"), false },
    { "Label3", true, QT_TRANSLATE_NOOP("AboutWindow", "the Kelvar developers"), false },
    { "Label4", true, nullptr, true },
    { "lblLicence", true,
        QT_TRANSLATE_NOOP("AboutWindow", "Free software under the GNU General Public License, version 3 or later"),
        false },
    { "lblAddress", true, "https://github.com/kelvar/kelvar", false },
    { "Label5", false, QT_TRANSLATE_NOOP("AboutWindow", "Special thanks to:"), true },
    { "Label6", false, QT_TRANSLATE_NOOP("AboutWindow", "The Qt Project, for the widgets"), false },
    { "Label7", false,
        QT_TRANSLATE_NOOP("AboutWindow", "The FluidSynth project, for playing the MIDI tune through a SoundFont"),
        false },
    { "Label8", false, QT_TRANSLATE_NOOP("AboutWindow", "Debian, GIFLIB and GoogleTest: packages, faces, tests"),
        false },
};

// The page as designed: 5040 twips wide, its texts 120 twips from the edges.
constexpr int kDesignedWidth = 5040;
constexpr int kMargin = 120;

// The readme holds the contact address and everything else a user asks; the line says where it
// is, the home folder written as ~. A path too long for the page keeps its two ends.
QString ContactLine(const QFontMetrics& metrics, int width)
{
    // The readme in the window's language.
    //: The readme the About window points to: Readme.txt (English) or Lisezmoi.txt (French).
    const QString name = QCoreApplication::translate("AboutWindow", "Readme.txt");
    QString readme = QString::fromStdString(ReadmeLocation(name.toStdString()).string());
    const QString home = QDir::homePath();
    if (home != QLatin1String("/") && readme.startsWith(home + QLatin1Char('/')))
        readme = QLatin1Char('~') + readme.mid(home.size());
    return metrics.elidedText(
        QCoreApplication::translate("AboutWindow", "Contact: see %1").arg(readme), Qt::ElideMiddle, width);
}

} // namespace

AboutWindow::AboutWindow(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QCoreApplication::translate("AboutWindow", "About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);

    auto* column = new QVBoxLayout(this);
    const int margin = TwipsToPixels(kMargin);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(TwipsToPixels(kMargin) / 2);
    // As wide as the designed page or the widest line, whichever is wider; the contact line's
    // path alone may be cut to that width.
    int textWidth = TwipsToPixels(kDesignedWidth) - 2 * margin;
    for (const LabelDesign& design : kLabels)
        if (design.text != nullptr)
            textWidth = std::max(textWidth,
                fontMetrics().horizontalAdvance(QCoreApplication::translate("AboutWindow", design.text)) + 1);
    for (const LabelDesign& design : kLabels) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(design.name));
        label->setTextFormat(Qt::PlainText);
        label->setText(design.text != nullptr ? QCoreApplication::translate("AboutWindow", design.text)
                                              : ContactLine(label->fontMetrics(), textWidth));
        label->setAlignment((design.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (design.gapBefore)
            column->addSpacing(label->fontMetrics().lineSpacing());
        column->addWidget(label);
    }
    column->addSpacing(fontMetrics().lineSpacing() / 2);
    auto* close = new QPushButton(QCoreApplication::translate("AboutWindow", "Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addStretch();
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
    findChild<QLabel*>(QStringLiteral("Label1"))->setMinimumWidth(textWidth);
    adjustSize();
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
