// The readme windows: a locked text box filled line by line from a Windows-1252 file, and OK; the
// box grows with the window.
#include "ui/ReadmeWindow.h"

#include "core/TextFile.h"
#include "ui/CentreOnScreen.h"
#include "ui/Twips.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <string>
#include <vector>

namespace kelvar::ui {

namespace {

struct ReadmeDesign {
    const char* windowName;
    const char* caption;
    const char* fileName;
    const char* boxName;
};

const ReadmeDesign& DesignOf(ReadmeLanguage language)
{
    static const ReadmeDesign english { "frmEnglish", "Kelvar - Readme.txt", "Readme.txt", "txtEnglish" };
    static const ReadmeDesign french { "frmFrancais", "Kelvar - Lisezmoi.txt", "Lisezmoi.txt", "txtFrancais" };
    return language == ReadmeLanguage::English ? english : french;
}

// The window as designed, in twips.
constexpr double kDesignedWidth = 6405;
constexpr double kDesignedHeight = 4545;

// Frames with a close box only.
constexpr Qt::WindowFlags kFrameHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowCloseButtonHint;

void ShowReadme(ReadmeLanguage language, QWidget* owner)
{
    auto* window = new ReadmeWindow(language, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}

} // namespace

std::string ReadmeBoxText(const std::filesystem::path& file)
{
    // A missing, unreadable or empty file leaves the box empty.
    std::string text;
    if (const auto lines = ReadAllLines(file))
        for (const std::string& line : *lines)
            text.append(line).append("\r\n");
    return text;
}

ReadmeWindow::ReadmeWindow(ReadmeLanguage language, QWidget* owner)
    : QDialog(language == ReadmeLanguage::English ? owner : nullptr), m_box(new QPlainTextEdit(this)),
      m_ok(new QPushButton(tr("OK"), this))
{
    const ReadmeDesign& design = DesignOf(language);
    setObjectName(QString::fromLatin1(design.windowName));
    setWindowTitle(QString::fromLatin1(design.caption));
    setWindowFlags((language == ReadmeLanguage::English ? Qt::Dialog : Qt::Window) | kFrameHints);
    resize(TwipsToPixels(kDesignedWidth), TwipsToPixels(kDesignedHeight));
    // Room for the button and a few lines of text.
    setMinimumSize(TwipsToPixels(2055 + 2 * 120), TwipsToPixels(4545 - 3855 + 3 * 255));
    setSizeGripEnabled(true);

    m_box->setObjectName(QString::fromLatin1(design.boxName));
    // A screen reader names the text by the file it shows.
    m_box->setAccessibleName(QString::fromLatin1(design.fileName));
    m_box->setReadOnly(true);
    m_box->setUndoRedoEnabled(false);
    m_box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);

    CentreOnScreen(*this, owner);
    m_boxText = QString::fromStdString(ReadmeBoxText(design.fileName));
    m_box->setPlainText(m_boxText);
}

ReadmeWindow::~ReadmeWindow() = default;

void ReadmeWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The box takes what the window gains; the button keeps to the bottom, in the middle.
    const double dW = PixelsToTwips(width()) - kDesignedWidth;
    const double dH = PixelsToTwips(height()) - kDesignedHeight;
    m_box->setGeometry(TwipsRect(120, 120, 6135 + dW, 3855 + dH));
    m_ok->setGeometry(TwipsRect(2160 + dW / 2, 4080 + dH, 2055, 375));
}

void ShowEnglishReadme(QWidget* owner) { ShowReadme(ReadmeLanguage::English, owner); }

void ShowFrenchReadme(QWidget* owner) { ShowReadme(ReadmeLanguage::French, owner); }

} // namespace kelvar::ui
