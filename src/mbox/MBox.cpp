// modMBoxMod: builds a fresh frmMBox for each question, sizes it to the message, draws its
// band and frame, places it and waits modally for the answer.
#include "mbox/MBox.h"

#include "mbox/FrmMBox.h"
#include "mbox/MBoxPictures.h"
#include "mbox/MBoxUnits.h"
#include "mbox/MessageLabel.h"
#include "mbox/PictureButton.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <array>
#include <limits>

namespace kelvar {

namespace {

using mbox::FrmMBox;
using mbox::ToPixel;

const QString kApplicationTitle = QStringLiteral("Kelvar");
constexpr double kDesignWidthTwips = 4005;
constexpr double kDesignHeightTwips = 1800;
constexpr int kWrapWidth = 200;
constexpr int kMessageDesignHeight = 13;
constexpr int kTallestUnstretchedMessage = 46;

// Captions from left to right, in English (the box shows them in the user's language); an
// empty one means no button there. Enter takes the default button: the first, except where
// the first would do something that cannot be taken back.
// A close request from outside answers with the Cancel button, in the sets that have one.
struct ButtonSet {
    const char* captions[FrmMBox::kButtonCount];
    int defaultButton = 0;
    int closeButton = -1;
    MBoxAnswer answers[FrmMBox::kButtonCount] = { MBoxAnswer::Blank, MBoxAnswer::Blank, MBoxAnswer::Blank };
};
using enum MBoxAnswer;
constexpr std::array<ButtonSet, 13> kButtonSets { {
    { { QT_TRANSLATE_NOOP("MBox", "OK"), "", "" }, 0, -1, { Ok } },
    { { QT_TRANSLATE_NOOP("MBox", "OK"), QT_TRANSLATE_NOOP("MBox", "No way !"), "" }, 0, -1, { Ok, NoWay } },
    { { QT_TRANSLATE_NOOP("MBox", "OK"), QT_TRANSLATE_NOOP("MBox", "Cancel"), "" }, 0, 1, { Ok, Cancel } },
    { { QT_TRANSLATE_NOOP("MBox", "Yes"), QT_TRANSLATE_NOOP("MBox", "No"), "" }, 0, -1, { Yes, No } },
    { { QT_TRANSLATE_NOOP("MBox", "Exit"), QT_TRANSLATE_NOOP("MBox", "No way !"), "" }, 0, -1, { Exit, NoWay } },
    { { QT_TRANSLATE_NOOP("MBox", "Save"), QT_TRANSLATE_NOOP("MBox", "No way !"), "" }, 0, -1, { Save, NoWay } },
    { { QT_TRANSLATE_NOOP("MBox", "Load"), QT_TRANSLATE_NOOP("MBox", "No way !"), "" }, 0, -1, { Load, NoWay } },
    { { QT_TRANSLATE_NOOP("MBox", "Print"), QT_TRANSLATE_NOOP("MBox", "No way !"), "" }, 0, -1, { Print, NoWay } },
    { { QT_TRANSLATE_NOOP("MBox", "Enter"), QT_TRANSLATE_NOOP("MBox", "Leave"), "" }, 0, -1, { Enter, Leave } },
    { { QT_TRANSLATE_NOOP("MBox", "I agree"), QT_TRANSLATE_NOOP("MBox", "Leave"), "" }, 0, -1, { Agree, Leave } },
    { { "", "", "" } }, // Blank has never had captions: one blank button
    { { QT_TRANSLATE_NOOP("MBox", "Yes"), QT_TRANSLATE_NOOP("MBox", "No"), QT_TRANSLATE_NOOP("MBox", "Cancel") }, 0, 2,
        { Yes, No, Cancel } },
    // Overwriting the game's newer save cannot be undone: Enter, like Escape, keeps it.
    { { QT_TRANSLATE_NOOP("MBox", "Overwrite"), QT_TRANSLATE_NOOP("MBox", "Reload"),
          QT_TRANSLATE_NOOP("MBox", "Cancel") },
        2, 2, { Overwrite, Reload, Cancel } },
} };

const ButtonSet* SetOf(MBoxButtons buttons)
{
    const auto number = static_cast<std::int32_t>(buttons);
    return number >= 0 && number < static_cast<std::int32_t>(kButtonSets.size())
        ? &kButtonSets[static_cast<std::size_t>(number)]
        : nullptr;
}

// Three buttons side by side with the two-button gap need more than the design width:
// 3 x 84 + 2 x 8, and the message's 12-pixel margin on either side.
constexpr int kThreeButtonWidth = 3 * 84 + 2 * 8 + 2 * 12;

int ShownButtons(FrmMBox& box)
{
    int count = 1;
    while (count < FrmMBox::kButtonCount && !box.Caption(count).text().isEmpty())
        ++count;
    return count;
}

// Lines in VB fashion: the end point is not drawn. Horizontal lines are all the band needs,
// and filling a one-row rectangle lands on exactly the intended pixels.
void HorizontalLine(QPainter& surface, int x1, int x2, int y, const QColor& colour)
{
    if (x2 > x1)
        surface.fillRect(QRect(x1, y, x2 - x1, 1), colour);
}

void VerticalLine(QPainter& surface, int x, int y1, int y2, const QColor& colour)
{
    if (y2 > y1)
        surface.fillRect(QRect(x, y1, 1, y2 - y1), colour);
}

// The outline includes both corners; the darker bottom and right edges are drawn over it,
// bottom first.
void DrawFrame(QPainter& surface, int cw, int ch)
{
    const QColor light(0, 196, 255);
    const QColor dark(0, 128, 196);
    HorizontalLine(surface, 1, cw - 1, 1, light);
    HorizontalLine(surface, 1, cw - 1, ch - 2, light);
    VerticalLine(surface, 1, 1, ch - 1, light);
    VerticalLine(surface, cw - 2, 1, ch - 1, light);
    HorizontalLine(surface, 1, cw - 2, ch - 2, dark);
    VerticalLine(surface, cw - 2, 2, ch - 1, dark);
}

// Around the message block the box adds its margins, band and button row: the client area
// is (max(w, 200) + 67) x (max(h, 46) + 74).
constexpr QSize kAroundMessage { 67, 74 };

const QScreen* BoxScreen() { return QGuiApplication::primaryScreen(); }

// The most the message block may take so that the box stays inside the part of the screen
// that windows may use; never less than the design size leaves it.
QSize MessageRoom()
{
    const QScreen* screen = BoxScreen();
    if (screen == nullptr)
        return { std::numeric_limits<int>::max() / 4, std::numeric_limits<int>::max() / 4 };
    const QSize room = screen->availableGeometry().size() - kAroundMessage;
    return room.expandedTo(QSize(kWrapWidth, kTallestUnstretchedMessage));
}

// The label keeps the width it was given unless a single word is wider.
QSize AssignMessage(mbox::MessageLabel& label, const QString& message)
{
    const QSize laidOut = label.Assign(message, kWrapWidth, MessageRoom());
    label.resize(std::max(laidOut.width(), kWrapWidth), laidOut.height());
    return laidOut;
}

void PlaceTitle(QLabel& label, const QString& title, int cw)
{
    label.setText(title);
    label.adjustSize();
    label.move(12, 10);
    const int widest = cw - 55;
    if (label.width() > widest)
        label.resize(widest, label.height());
}

// The row is centred with 8 pixels between neighbours: one button on the middle, two
// either side of it, three with the middle one on it.
void PlaceButtons(FrmMBox& box, int cw, int ch)
{
    const int count = ShownButtons(box);
    const double bw = box.Button(0).width();
    const double row = count * bw + (count - 1) * 8.0;
    const int top = ch - 33;
    for (int i = 0; i < FrmMBox::kButtonCount; ++i) {
        QLabel& button = box.Button(i);
        if (i < count)
            button.move(ToPixel(cw / 2.0 - row / 2 + i * (bw + 8)), top);
        else
            button.move(button.x(), top);
        box.Caption(i).move(3, 6);
    }
}

// A centred axis also keeps the box inside the part of the screen that windows may use, where
// the box fits in it; a position the caller gave is taken as it is.
double KeptInside(double twips, double windowTwips, int availableFrom, int availableLength)
{
    const double least = availableFrom * mbox::kTwipsPerPixel;
    const double most = least + availableLength * mbox::kTwipsPerPixel - windowTwips;
    return most < least ? twips : std::clamp(twips, least, most);
}

void PlaceWindow(FrmMBox& box, std::optional<double> leftTwips, std::optional<double> topTwips)
{
    const QScreen* screen = BoxScreen();
    const QRect desk = screen ? screen->geometry() : QRect(0, 0, 0, 0);
    const QRect available = screen ? screen->availableGeometry() : desk;
    const double screenWidthTwips = desk.width() * mbox::kTwipsPerPixel;
    const double screenHeightTwips = desk.height() * mbox::kTwipsPerPixel;
    const double left = leftTwips
        ? *leftTwips
        : KeptInside(desk.x() * mbox::kTwipsPerPixel + screenWidthTwips / 2 - box.WidthTwips() / 2, box.WidthTwips(),
            available.x(), available.width());
    const double top = topTwips
        ? *topTwips
        : KeptInside(desk.y() * mbox::kTwipsPerPixel + screenHeightTwips / 2 - box.HeightTwips() / 2, box.HeightTwips(),
            available.y(), available.height());
    box.MoveTwips(left, top);
}

} // namespace

void DrawTitleBar(QPainter& surface, int clientWidth, std::int16_t red, std::int16_t green, std::int16_t blue)
{
    int r = red;
    int g = green;
    int b = blue;
    double offset = 0;
    double step = 3;
    for (int i = 0; i <= 12; ++i) {
        // Rounding the inset, not each end, keeps the band symmetric about the window's middle.
        const int inset = ToPixel(25 - offset);
        const QColor colour(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        HorizontalLine(surface, inset, clientWidth - inset, 4 + i, colour);
        HorizontalLine(surface, inset, clientWidth - inset, 29 - i, colour);
        offset += step;
        step -= 0.25;
        r = std::min(r + 10, 255);
        g = std::min(g + 10, 255);
        b = std::min(b + 10, 255);
    }
}

namespace {
MBoxInterceptor* g_interceptor = nullptr;
} // namespace

void SetMBoxInterceptor(MBoxInterceptor* interceptor) { g_interceptor = interceptor; }

MBoxAnswer AnswerAt(MBoxButtons buttons, int index)
{
    const ButtonSet* set = SetOf(buttons);
    return set && index >= 0 && index < FrmMBox::kButtonCount ? set->answers[index] : MBoxAnswer::Blank;
}

MBoxAnswer MBox(const QString& message, const std::optional<QString>& title, MBoxButtons buttons, MBoxIcon iconKind,
    std::optional<double> leftTwips, std::optional<double> topTwips)
{
    const QString shownTitle = title.value_or(kApplicationTitle);
    if (g_interceptor)
        if (const auto answer = g_interceptor->Intercept({ message, shownTitle, buttons, iconKind }))
            return AnswerAt(buttons, *answer);
    const auto icon = static_cast<std::int32_t>(iconKind);

    QPointer<FrmMBox> box = new FrmMBox(QApplication::activeWindow());
    box->SetSizeTwips(kDesignWidthTwips, kDesignHeightTwips);
    box->Message().resize(kWrapWidth, kMessageDesignHeight);
    for (int i = 1; i < FrmMBox::kButtonCount; ++i) {
        box->Button(i).hide();
        box->Caption(i).setText(QString());
    }
    if (const ButtonSet* set = SetOf(buttons)) {
        for (int i = 0; i < FrmMBox::kButtonCount; ++i)
            box->Caption(i).setText(QCoreApplication::translate("MBox", set->captions[i]));
        box->SetDefaultButton(set->defaultButton);
        box->SetCloseButton(set->closeButton);
    }
    for (int i = 1; i < FrmMBox::kButtonCount; ++i)
        if (!box->Caption(i).text().isEmpty())
            box->Button(i).show();
    box->Icon().setPixmap(mbox::IconPicture(icon));

    const QSize block = AssignMessage(box->Message(), message);
    if (block.width() > kWrapWidth)
        box->SetSizeTwips(15.0 * block.width() + 1005, box->HeightTwips());
    if (block.height() > kTallestUnstretchedMessage)
        box->SetSizeTwips(box->WidthTwips(), 15.0 * block.height() + 1110);
    if (ShownButtons(*box) == 3 && box->width() < kThreeButtonWidth)
        box->SetSizeTwips(mbox::kTwipsPerPixel * kThreeButtonWidth, box->HeightTwips());
    const int cw = box->width();
    const int ch = box->height();

    PlaceTitle(box->TitleLabel(), shownTitle, cw);
    // The window system and assistive technology know the box by its title and message.
    box->setWindowTitle(shownTitle);
    box->setAccessibleName(shownTitle);
    // Read aloud, a CR LF is a line break, not two characters to spell out.
    QString spoken = message;
    spoken.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box->setAccessibleDescription(spoken);
    box->Message().setAccessibleName(spoken);
    box->Icon().setAccessibleName(mbox::IconMeaning(icon));
    box->Icon().move(cw - 40, ToPixel(ch / 2.0 - 12.5));
    PlaceButtons(*box, cw, ch);

    {
        QPainter surface(&box->Surface());
        DrawTitleBar(surface, cw, 0, 0, 96);
        DrawFrame(surface, cw, ch);
    }

    PlaceWindow(*box, leftTwips, topTwips);
    const int chosen = box->exec();
    delete box.data();
    return AnswerAt(buttons, chosen);
}

} // namespace kelvar
