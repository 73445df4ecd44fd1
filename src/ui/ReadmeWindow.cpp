// The readme windows: a locked text box filled line by line from a Windows-1252 file, and OK.
#include "ui/ReadmeWindow.h"

#include "gamedata/Cp1252.h"
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <exception>
#include <fstream>
#include <iterator>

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
    static const ReadmeDesign english{"frmEnglish", "Kelvar - Readme.txt", "Readme.txt", "txtEnglish"};
    static const ReadmeDesign french{"frmFrancais", "Kelvar - Lisezmoi.txt", "Lisezmoi.txt", "txtFrancais"};
    return language == ReadmeLanguage::English ? english : french;
}

// Fixed frames with a close box only.
constexpr Qt::WindowFlags kFrameHints =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

void ShowReadme(ReadmeLanguage language, QWidget* owner)
{
    auto* window = new ReadmeWindow(language, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}

} // namespace

std::string ReadmeBoxText(const std::filesystem::path& file)
{
    std::string bytes;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return {};
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            return {};
    } catch (const std::exception&) {
        // libstdc++ throws from the middle of a read (a folder of that name, an I/O error)
        return {};
    }

    std::string text;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        text += DecodeCp1252(std::string_view(bytes).substr(start, end - start));
        text += "\r\n";
        const bool crlf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
    return text;
}

void CentreOnScreen(QWidget& window, const QWidget* owner)
{
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    window.move(area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2);
}

ReadmeWindow::ReadmeWindow(ReadmeLanguage language, QWidget* owner)
    : QDialog(language == ReadmeLanguage::English ? owner : nullptr)
    , m_box(new QPlainTextEdit(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    const ReadmeDesign& design = DesignOf(language);
    setObjectName(QString::fromLatin1(design.windowName));
    setWindowTitle(QString::fromLatin1(design.caption));
    setWindowFlags((language == ReadmeLanguage::English ? Qt::Dialog : Qt::Window) | kFrameHints);
    setFixedSize(TwipsToPixels(6405), TwipsToPixels(4545));

    m_box->setObjectName(QString::fromLatin1(design.boxName));
    m_box->setGeometry(TwipsRect(120, 120, 6135, 3855));
    m_box->setReadOnly(true);
    m_box->setUndoRedoEnabled(false);
    m_box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(TwipsRect(2160, 4080, 2055, 375));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);

    CentreOnScreen(*this, owner);
    m_boxText = QString::fromStdString(ReadmeBoxText(design.fileName));
    m_box->setPlainText(m_boxText);
}

ReadmeWindow::~ReadmeWindow() = default;

void ShowEnglishReadme(QWidget* owner)
{
    ShowReadme(ReadmeLanguage::English, owner);
}

void ShowFrenchReadme(QWidget* owner)
{
    ShowReadme(ReadmeLanguage::French, owner);
}

} // namespace kelvar::ui
