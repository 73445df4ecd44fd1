// frmMBox: frameless, outside the task bar, immovable, black, with cyan texts and picture
// buttons that answer on the release of any mouse button, or from the keyboard.
#include "mbox/FrmMBox.h"

#include "mbox/MBox.h"
#include "mbox/MBoxFont.h"
#include "mbox/MBoxPictures.h"
#include "mbox/MessageLabel.h"
#include "mbox/MBoxUnits.h"
#include "mbox/PictureButton.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace kelvar::mbox {
namespace {

constexpr QSize kDesignSize { 267, 120 };
constexpr QPoint kCaptionAtRest { 3, 6 };
constexpr QPoint kCaptionPressed { 5, 8 };
constexpr QSize kCaptionSize { 78, 16 };
const QColor kTitleColour(192, 255, 255);
const QColor kMessageColour(0, 255, 255);
const QColor kCaptionColour(192, 255, 255);

template <typename Label = QLabel>
Label* TextLabel(QWidget* parent, const QString& name, const QColor& colour)
{
    auto* label = new Label(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(false);
    label->setFont(MBoxFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

template <typename Area = QLabel>
Area* PictureArea(QWidget* parent, const QString& name, const QPixmap& picture)
{
    auto* area = new Area(parent);
    area->setObjectName(name);
    area->setAutoFillBackground(false);
    area->setFrameShape(QFrame::NoFrame);
    area->setPixmap(picture);
    area->setFixedSize(picture.isNull() ? kIconSize : picture.size());
    return area;
}

} // namespace

FrmMBox::FrmMBox(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMBox"));
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(kDesignSize);
    m_surface = QImage(kDesignSize, QImage::Format_RGB32);
    m_surface.fill(Qt::black);

    m_raised = PictureArea(this, QStringLiteral("Image2"), RaisedButtonPicture());
    m_raised->hide();
    m_pressed = PictureArea(this, QStringLiteral("Image3"), PressedButtonPicture());
    m_pressed->hide();
    m_icon = PictureArea(this, QStringLiteral("Image1"), QPixmap());

    m_title = TextLabel(this, QStringLiteral("Label1"), kTitleColour);
    m_message = TextLabel<MessageLabel>(this, QStringLiteral("Label2"), kMessageColour);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->move(12, 33);

    for (int i = 0; i < kButtonCount; ++i) {
        auto* button = PictureArea<PictureButton>(this, QStringLiteral("But1_%1").arg(i), m_raised->pixmap());
        auto* caption = TextLabel(button, QStringLiteral("Label3_%1").arg(i), kCaptionColour);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setGeometry(QRect(kCaptionAtRest, kCaptionSize));
        button->SetCaption(caption);
        button->installEventFilter(this);
        caption->installEventFilter(this);
        connect(button, &PictureButton::PressRequested, this, [this, i] { Choose(i); });
        m_buttons[static_cast<std::size_t>(i)] = button;
        m_captions[static_cast<std::size_t>(i)] = caption;
    }
}

FrmMBox::~FrmMBox() = default;

void FrmMBox::SetSizeTwips(double width, double height) { resize(TwipsToPixels(width), TwipsToPixels(height)); }

double FrmMBox::WidthTwips() const { return width() * kTwipsPerPixel; }

double FrmMBox::HeightTwips() const { return height() * kTwipsPerPixel; }

void FrmMBox::MoveTwips(double left, double top) { move(TwipsToPixels(left), TwipsToPixels(top)); }

void FrmMBox::SetDefaultButton(int index)
{
    if (index >= 0 && index < kButtonCount)
        m_focus = index;
}

void FrmMBox::SetCloseButton(int index) { m_closeButton = index >= 0 && index < kButtonCount ? index : -1; }

int FrmMBox::ButtonIndexOf(const QObject* object) const
{
    for (int i = 0; i < kButtonCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (object == m_buttons[slot] || object == m_captions[slot])
            return i;
    }
    return -1;
}

bool FrmMBox::eventFilter(QObject* watched, QEvent* event)
{
    const int index = ButtonIndexOf(watched);
    if (index < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        ButtonPressed(index);
        return true;
    case QEvent::MouseButtonRelease:
        ButtonReleased(index);
        return true;
    case QEvent::FocusIn:
        if (watched == m_buttons[static_cast<std::size_t>(index)])
            FollowFocus(index);
        return QDialog::eventFilter(watched, event);
    default:
        return QDialog::eventFilter(watched, event);
    }
}

int FrmMBox::ShownButtonCount() const
{
    int count = 1;
    while (count < kButtonCount && !m_buttons[static_cast<std::size_t>(count)]->isHidden())
        ++count;
    return count;
}

void FrmMBox::ButtonPressed(int index)
{
    Button(index).setPixmap(m_pressed->pixmap());
    Button(index).SetDown(true);
    Caption(index).move(kCaptionPressed);
}

// Whichever mouse button it was and wherever the pointer now is: the release that ends a
// press on a button chooses that button.
void FrmMBox::ButtonReleased(int index) { Choose(index); }

void FrmMBox::Choose(int index)
{
    Button(index).setPixmap(m_raised->pixmap());
    Button(index).SetDown(false);
    Caption(index).move(kCaptionAtRest);
    done(index);
}

// Tab, Shift+Tab and the arrows go round the shown buttons.
void FrmMBox::MoveFocus(int step)
{
    const int count = ShownButtonCount();
    m_focusShown = true;
    FollowFocus(((m_focus + step) % count + count) % count);
    Button(m_focus).setFocus(Qt::TabFocusReason);
}

void FrmMBox::FollowFocus(int index)
{
    // A Space held down while the focus moves away presses nothing.
    if (m_spaceDown >= 0 && m_spaceDown != index) {
        Button(m_spaceDown).setPixmap(m_raised->pixmap());
        Button(m_spaceDown).SetDown(false);
        Caption(m_spaceDown).move(kCaptionAtRest);
        m_spaceDown = -1;
    }
    m_focus = index;
    for (int i = 0; i < kButtonCount; ++i)
        Button(i).SetFocusMarked(m_focusShown && i == m_focus);
}

bool FrmMBox::focusNextPrevChild(bool next)
{
    MoveFocus(next ? 1 : -1);
    return true;
}

void FrmMBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_shown.start();
    FollowFocus(m_focus);
    Button(m_focus).setFocus(Qt::ActiveWindowFocusReason);
}

void FrmMBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Surface());
}

// A resize of a hidden window is only reported when it is shown, so the surface catches up
// with the size whenever it is used.
QImage& FrmMBox::Surface()
{
    if (m_surface.size() != size()) {
        QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        grown.fill(Qt::black);
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_surface);
        painter.end();
        m_surface = std::move(grown);
    }
    return m_surface;
}

// Enter answers with the focused button, which is the default one (the first, unless the set
// names another) until the keyboard moves the focus; Escape with the last one, the refusal ("No", "Cancel", or the only "OK"). Space works
// like a mouse button on the focused one: pressed on the key's press, chosen on its release.
// A button's first letter chooses it. Every other key is swallowed.
void FrmMBox::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Choose(m_focus);
        break;
    case Qt::Key_Escape:
        Choose(ShownButtonCount() - 1);
        break;
    case Qt::Key_Space:
        m_spaceDown = m_focus;
        ButtonPressed(m_focus);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        MoveFocus(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        MoveFocus(1);
        break;
    default:
        // A button's first letter answers with it, alone or with Alt, as the access key of a
        // standard box does ("N" for "No"); the first button of that letter where two share it.
        if (const int index = ButtonOfLetter(event->text());
            index >= 0 && m_shown.isValid() && m_shown.elapsed() >= kLetterGuard.count())
            Choose(index);
        break;
    }
}

int FrmMBox::ButtonOfLetter(const QString& typed) const
{
    const auto Base = [](QChar c) {
        const QString plain = QString(c).normalized(QString::NormalizationForm_D);
        return plain.isEmpty() ? c : plain.front().toCaseFolded();
    };
    if (typed.size() != 1 || !typed.front().isLetter())
        return -1;
    const QChar letter = Base(typed.front());
    for (int i = 0; i < ShownButtonCount(); ++i) {
        const QString caption = m_captions[static_cast<std::size_t>(i)]->text();
        if (!caption.isEmpty() && Base(caption.front()) == letter)
            return i;
    }
    return -1;
}

void FrmMBox::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    if (event->isAutoRepeat() || event->key() != Qt::Key_Space || m_spaceDown < 0)
        return;
    const int index = m_spaceDown;
    m_spaceDown = -1;
    Choose(index);
}

// A close request from outside (the window manager, Alt+F4) would end the wait without an
// answer: the box closes only through a button, the Cancel one for such a request where there
// is one.
void FrmMBox::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (m_closeButton >= 0 && m_closeButton < ShownButtonCount())
        Choose(m_closeButton);
}

} // namespace kelvar::mbox
