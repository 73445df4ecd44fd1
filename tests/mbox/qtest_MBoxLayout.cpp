// Sizing and placement of real boxes: the design size, the button sets, growth with the
// message, the clipped title, the icon and the window's screen position.
#include "MBoxDriver.h"
#include "support/AskBox.h"

#include "mbox/MBoxFont.h"
#include "support/MBoxTestSeam.h"
#include "support/RowNames.h"

#include <QFontMetrics>
#include <QScreen>

#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

// Opens real boxes through AskBox or ShowBox with chosen texts, button sets, icons and positions,
// and compares what was seen with pixel values. The controls are read while the box is up and
// copied into a BoxView, so the checks run on that copy after the call has returned. The expected
// numbers follow from one design, a client area of 267 x 120 for a message block of 200 x 46,
// which grows with the message or with a row of three buttons. Larger boxes are checked with
// formulas that give the design numbers back when the design size is put in.
class MBoxLayout : public ::testing::Test {
protected:
    // Presets left behind by another test would answer the box without a window, and there would
    // be nothing to measure.
    void SetUp() override { MBoxTestSeam::Reset(); }
};

// Halves round up: 91.5 -> 92, 45.5 -> 46, 137.5 -> 138, 47.5 -> 48.
TEST_F(MBoxLayout, oneLineAlert_isDesignSizeWithCentredOkAndIcon)
{
    Qt::WindowFlags flags;
    Qt::WindowModality modality = Qt::NonModal;
    BoxView view;
    // The callback has to be in place before AskBox opens the box. It copies the window flags and
    // modality too, since Look does not deliver them in the form checked below.
    AnswerNextBox([&](QDialog& box) {
        view = Look(box);
        flags = box.windowFlags();
        modality = box.windowModality();
    });
    AskBox(QStringLiteral("That is not a number."), QStringLiteral("Kelvar"), 0, 4);

    EXPECT_EQ(view.client, QSize(267, 120));
    EXPECT_EQ(view.but1[0], QRect(92, 87, 84, 25));
    EXPECT_TRUE(view.but1Shown[0]);
    EXPECT_FALSE(view.but1Shown[1]);
    EXPECT_EQ(view.captions[0], "OK");
    EXPECT_EQ(view.captions[1], "");
    // The icon's left edge is the client width less 40: 32 for the icon and 8 for the margin, so
    // 267 - 40 = 227.
    EXPECT_EQ(view.image1, QRect(227, 48, 32, 32));
    EXPECT_TRUE(view.hasIcon);
    EXPECT_EQ(view.label1.topLeft(), QPoint(12, 10));
    EXPECT_EQ(view.label2.topLeft(), QPoint(12, 33));
    EXPECT_EQ(view.label2.width(), 200);
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    // The window types share bits, so testFlag(Qt::Tool) would also accept Qt::SplashScreen.
    // Masking and comparing accepts Qt::Tool alone.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool); // kept out of the task bar
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(LastAnswerIndex(), 0);
}

// One row of the button table. Both captions are empty for a set number outside the known ones;
// the single button is then still expected at the one-button position.
struct SetCase {
    std::int32_t set;
    const char* left;
    const char* right; // empty: one button
};

// Found by GoogleTest through argument-dependent lookup; a failure then names the set instead of
// dumping the bytes of the struct.
void PrintTo(const SetCase& c, std::ostream* out) { *out << "set " << c.set; }

class MBoxButtonSets : public ::testing::TestWithParam<SetCase> {};

TEST_P(MBoxButtonSets, captionsAndButtonPositions)
{
    const SetCase c = GetParam();
    BoxCall call;
    call.buttonSet = c.set;
    const BoxView view = ShowBox(call);

    EXPECT_EQ(view.captions[0], c.left);
    EXPECT_EQ(view.captions[1], c.right);
    // The right caption alone decides which layout is expected, so a row needs no separate button
    // count.
    const bool two = *c.right != '\0';
    EXPECT_EQ(view.but1Shown[1], two);
    if (two) {
        EXPECT_EQ(view.but1[0].topLeft(), QPoint(46, 87));
        EXPECT_EQ(view.but1[1].topLeft(), QPoint(138, 87));
        // QRect::right() is the last column inside the rectangle, left + width - 1. Here that is
        // 46 + 84 - 1 = 129, and 138 - 129 - 1 gives the gap of 8.
        EXPECT_EQ(view.but1[1].left() - view.but1[0].right() - 1, 8);
    } else {
        EXPECT_EQ(view.but1[0].topLeft(), QPoint(92, 87));
    }
    // Two buttons take 2 x 84 + 8 = 176 pixels, which fits the design width, so the second button
    // must not widen the box.
    EXPECT_EQ(view.client, QSize(267, 120));
}

// Sets 10, -1 and 1000000 stand for numbers without captions. Sets 11 and 12 have three buttons
// and a table of their own. GoogleTest allows only letters, digits and underscores in these names,
// so the minus sign of -1 cannot go in as it stands.
INSTANTIATE_TEST_SUITE_P(Table, MBoxButtonSets,
    ::testing::Values(SetCase { 0, "OK", "" }, SetCase { 1, "OK", "No way !" }, SetCase { 2, "OK", "Cancel" },
        SetCase { 3, "Yes", "No" }, SetCase { 4, "Exit", "No way !" }, SetCase { 5, "Save", "No way !" },
        SetCase { 6, "Load", "No way !" }, SetCase { 7, "Print", "No way !" }, SetCase { 8, "Enter", "Leave" },
        SetCase { 9, "I agree", "Leave" }, SetCase { 10, "", "" }, SetCase { -1, "", "" }, SetCase { 1000000, "", "" }),
    [](const ::testing::TestParamInfo<SetCase>& info) { return "set" + TextRowName(std::to_string(info.param.set)); });

TEST(MBoxButtonSetsOfOneOrTwo, haveNoThirdButton)
{
    MBoxTestSeam::Reset();
    // The numbers lie around the three-button sets 11 and 12: 10 just below, 13 just above, with
    // ordinary sets and a negative one besides.
    for (std::int32_t set : { 0, 1, 3, 9, 10, -1, 13 }) {
        SCOPED_TRACE(set);
        const BoxView view = ShowBox({ .buttonSet = set });
        EXPECT_EQ(view.captions[2], "");
        EXPECT_FALSE(view.but1Shown[2]);
    }
}

struct ThreeCase {
    std::int32_t set;
    const char* captions[3];
};

void PrintTo(const ThreeCase& c, std::ostream* out) { *out << "set " << c.set; }

class MBoxThreeButtonSets : public ::testing::TestWithParam<ThreeCase> {};

// Three buttons need 3 x 84 + 2 x 8 = 268 pixels; the box widens to keep the message's
// 12-pixel margin on either side of the row: 292 pixels, the row from 12 to 280.
TEST_P(MBoxThreeButtonSets, threeButtonsCentredInAWiderBox)
{
    const ThreeCase c = GetParam();
    const BoxView view = ShowBox({ .buttonSet = c.set, .icon = 1 });
    EXPECT_EQ(view.client, QSize(292, 120));
    // The step from one button to the next is 92, the width of 84 plus the gap of 8, starting at
    // 292 / 2 - 134 = 12.
    const int lefts[] = { 12, 104, 196 };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.captions[i], c.captions[i]);
        EXPECT_TRUE(view.but1Shown[i]);
        EXPECT_EQ(view.but1[i], QRect(lefts[i], 87, 84, 25));
    }
    EXPECT_EQ(view.but1[1].left() - view.but1[0].right() - 1, 8);
    EXPECT_EQ(view.but1[2].left() - view.but1[1].right() - 1, 8);
    EXPECT_EQ(view.image1, QRect(252, 48, 32, 32));
    // The icon's columns, 252 to 283, overlap those of the last button, 196 to 279. Only the rows
    // keep them apart: the icon ends at 79 and the buttons begin at 87.
    EXPECT_FALSE(view.image1.intersects(view.but1[2]));
    // The extra width goes to the box and not to the message, whose wrap width stays 200. The
    // height is compared with itself, so just the position and width are tested here.
    EXPECT_EQ(view.label2, QRect(12, 33, 200, view.label2.height()));
}

INSTANTIATE_TEST_SUITE_P(Table, MBoxThreeButtonSets,
    ::testing::Values(
        ThreeCase { 11, { "Yes", "No", "Cancel" } }, ThreeCase { 12, { "Overwrite", "Reload", "Cancel" } }),
    [](const ::testing::TestParamInfo<ThreeCase>& info) { return "set" + std::to_string(info.param.set); });

// A box already wider than the row keeps its width; the row stays centred, and follows a
// taller message down.
TEST_F(MBoxLayout, threeButtons_followAWideOrTallMessage)
{
    const QString word = QStringLiteral("Daggerfall\\Arena2\\Save0\\Savevars.dat\\Reputation\\Backup\\Old");
    const BoxView wide = ShowBox({ .message = word, .buttonSet = 12 });
    const int cw = wide.client.width();
    // Unless the message needs more than the row's 292 pixels, the width formula below would not
    // apply.
    ASSERT_GT(cw, 292);
    EXPECT_EQ(cw, wide.label2.width() + 67);
    // 134 is half the row of 268. A client width of 301 puts the first button at 150.5 - 134 =
    // 16.5, rounded up to 17, and the next ones 92 and 184 pixels further on.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(wide.but1[i].left(), HalfUp(cw / 2.0 - 134 + i * 92)) << i;

    // Six lines are meant to exceed the minimum block of 46, because the height is the label's
    // height plus 74 only from there on.
    const BoxView tall = ShowBox({ .message = QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6"), .buttonSet = 11 });
    EXPECT_EQ(tall.client.width(), 292);
    EXPECT_EQ(tall.client.height(), tall.label2.height() + 74);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tall.but1[i].top(), tall.client.height() - 33) << i;
}

QString Lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

// The window follows the message block: (max(h, 46) + 74) pixels high, the buttons 8
// pixels under the block and 8 above the bottom, the icon centred on the buttons' half.
TEST_F(MBoxLayout, messageHeight_drivesWindowHeightAndButtons)
{
    const QString wrapping = QStringLiteral(
        "The folder found in the installer's file does not hold the six save folders the game "
        "needs, so it cannot be used as it stands; choose another one now.");
    for (const QString& message : { Lines(1), Lines(3), Lines(4), Lines(7), wrapping }) {
        SCOPED_TRACE(message.toStdString());
        const BoxView view = ShowBox({ .message = message });
        const int h = view.label2.height();
        // The 74 is 33 above the block, 8 below it, 25 for the buttons and 8 at the bottom. A
        // block of 60 gives a height of 134 with the buttons at 101; one of 30 still gives 120.
        EXPECT_EQ(view.client.height(), std::max(h, 46) + 74);
        EXPECT_EQ(view.client.width(), 267);
        EXPECT_EQ(view.but1[0].top(), view.client.height() - 33);
        EXPECT_EQ(view.image1.top(), HalfUp(view.client.height() / 2.0 - 12.5));
        // A block shorter than 46 leaves the buttons at 87, so the gap above them is then larger
        // than 8 and cannot be checked this way.
        if (h > 46) {
            EXPECT_EQ(view.but1[0].top(), view.label2.bottom() + 1 + 8);
        }
    }
}

// Looks for one pixel of the message's colour in the rows from top up to, but not including,
// bottom. The low limit on red keeps white and yellow from counting, and columns 12 to 211 cover
// the message's 200 pixels without reaching the icon.
bool MessageInkInRows(const QImage& picture, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = 12; x < 212; ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.green() > 150 && c.red() < 100)
                return true;
        }
    return false;
}

// The label keeps the message as given and paints it on as many lines as it was sized for.
TEST_F(MBoxLayout, wrappedMessage_staysWithinWrapWidthAndPaintsEveryLine)
{
    const QString wrapping = QStringLiteral(
        "The folder found in the installer's file does not hold the six save folders the game "
        "needs, so it cannot be used as it stands; choose another one now.");
    const BoxView view = ShowBox({ .message = wrapping });
    EXPECT_EQ(view.label2Text, wrapping);
    EXPECT_EQ(view.label2.width(), 200);
    const int lineHeight = QFontMetrics(mbox::MBoxFont()).lineSpacing();
    const int lines = view.label2.height() / lineHeight;
    ASSERT_GE(lines, 4);
    EXPECT_EQ(view.client.height(), view.label2.height() + 74);
    for (int line = 0; line < lines; ++line)
        EXPECT_TRUE(MessageInkInRows(view.picture, 33 + line * lineHeight, 33 + (line + 1) * lineHeight)) << line;
    // The strip between the last line and the buttons must stay empty; ink there would mean that
    // more lines were painted than the label was sized for.
    EXPECT_FALSE(MessageInkInRows(view.picture, 33 + lines * lineHeight, view.but1[0].top()));
}

TEST_F(MBoxLayout, lineBreaksOfMessage_areKeptInItsText)
{
    const BoxView view = ShowBox({ .message = Lines(2) });
    EXPECT_EQ(view.label2Text, QStringLiteral("Line 1\r\nLine 2"));
    const QFontMetrics metrics(mbox::MBoxFont());
    EXPECT_GE(view.label2.height(), 2 * metrics.height());
    // CR LF has to count as one break. Taken as two, it would add an empty line and bring the
    // height to three lines.
    EXPECT_LT(view.label2.height(), 3 * metrics.height());
}

TEST_F(MBoxLayout, longWord_widensWindowAndMovesButtonsAndIcon)
{
    // Without a space there is nowhere to wrap, so the label grows past 200 and takes the box with
    // it, while the height remains that of a short message.
    const QString word = QStringLiteral("Daggerfall\\Arena2\\Save0\\Savevars.dat\\Reputation\\Backup");
    for (std::int32_t set : { 0, 3 }) {
        SCOPED_TRACE(set);
        const BoxView view = ShowBox({ .message = word, .buttonSet = set, .icon = 1 });
        const int w = view.label2.width();
        ASSERT_GT(w, 200);
        const int cw = view.client.width();
        // The 67 is the room beside the message: 12 to its left, then 15 up to the icon, 32 for
        // the icon and 8 after it.
        EXPECT_EQ(cw, w + 67);
        EXPECT_EQ(view.client.height(), 120);
        EXPECT_EQ(view.image1.left(), cw - 40);
        if (set == 0) {
            EXPECT_EQ(view.but1[0].left(), HalfUp(cw / 2.0 - 42));
        } else {
            // Two buttons with their gap take 176 pixels, so the pair starts 88 left of the middle
            // and the second button 4 right of it. At the design width that is 45.5 and 137.5,
            // rounded up to 46 and 138.
            EXPECT_EQ(view.but1[0].left(), HalfUp(cw / 2.0 - 88));
            EXPECT_EQ(view.but1[1].left(), HalfUp(cw / 2.0 + 4));
        }
    }
}

// Tests green alone, so white counts as ink as well. The rows include titleRows.bottom(), which is
// the last row inside the rectangle, and the last two columns of the picture are not looked at.
bool TitleInkRightOf(const QImage& picture, int x0, const QRect& titleRows)
{
    for (int y = titleRows.top(); y <= titleRows.bottom(); ++y)
        for (int x = x0; x < picture.width() - 2; ++x)
            if (picture.pixelColor(x, y).green() > 150)
                return true;
    return false;
}

TEST_F(MBoxLayout, longTitle_isClippedAtClientWidthLess55)
{
    const QString title = QStringLiteral("A title far too long to fit into the band of the box, however it is set");
    const QString word = QStringLiteral("Daggerfall\\Arena2\\Save0\\Savevars.dat\\Reputation\\Backup");
    for (const QString& message : { QStringLiteral("Short."), word }) {
        SCOPED_TRACE(message.toStdString());
        BoxCall call { .message = message, .title = title };
        // The same message under the default short title gives the width that the long title must
        // leave unchanged.
        const BoxView shortTitled = ShowBox({ .message = message });
        const BoxView view = ShowBox(call);
        const int cw = view.client.width();
        EXPECT_EQ(cw, shortTitled.client.width()); // the title never widens the window
        EXPECT_EQ(view.label1.width(), cw - 55);
        // The title is cut in painting only; the label's text stays whole.
        EXPECT_EQ(view.label1Text, title);
        // At a width of 267 the label covers columns 12 to 223. Ink from 204 on shows that the
        // text runs up to the cut, and no ink from 224 on shows that it stops there.
        EXPECT_TRUE(TitleInkRightOf(view.picture, 12 + cw - 55 - 20, view.label1));
        EXPECT_FALSE(TitleInkRightOf(view.picture, 12 + cw - 55, view.label1));
    }
}

TEST_F(MBoxLayout, shortTitle_sizesToItsText)
{
    const BoxView view = ShowBox({});
    EXPECT_EQ(view.label1Text, "Kelvar");
    // 212 is the clipping width of the design box, 267 - 55, so a smaller width shows that the
    // label follows its text.
    EXPECT_LT(view.label1.width(), 212);
    EXPECT_GT(view.label1.width(), 20);
}

TEST_F(MBoxLayout, omittedTitle_isTheProgramName)
{
    const BoxView view = ShowBox({ .title = std::nullopt });
    EXPECT_EQ(view.label1Text, "Kelvar");
}

TEST_F(MBoxLayout, iconOutOfList_leavesIconEmptyAndTheRestAlone)
{
    // Icon 9 still has a picture and serves as the reference; 0 and 10 are the nearest numbers
    // outside the list.
    const BoxView withIcon = ShowBox({ .buttonSet = 3, .icon = 9 });
    EXPECT_TRUE(withIcon.hasIcon);
    for (std::int32_t icon : { 0, 10, -1 }) {
        SCOPED_TRACE(icon);
        const BoxView view = ShowBox({ .buttonSet = 3, .icon = icon });
        EXPECT_FALSE(view.hasIcon);
        EXPECT_EQ(view.client, withIcon.client);
        EXPECT_EQ(view.but1[0], withIcon.but1[0]);
        EXPECT_EQ(view.but1[1], withIcon.but1[1]);
        EXPECT_EQ(view.label2, withIcon.label2);
    }
}

// Texts are shown literally: a folder name read from a file may hold anything.
TEST_F(MBoxLayout, texts_arePlainWithoutMnemonics)
{
    const QString message = QStringLiteral("<b>C:\\Games & Saves</b>");
    const QString title = QStringLiteral("<i>K&elvar</i>");
    // Both start as RichText so that the checks fail if the callback never runs.
    Qt::TextFormat messageFormat = Qt::RichText;
    Qt::TextFormat titleFormat = Qt::RichText;
    BoxView view;
    // The text read back is the same string whatever the format, so the format has to be checked
    // as well to know that the tags are shown and not interpreted.
    AnswerNextBox([&](QDialog& box) {
        view = Look(box);
        messageFormat = Control(box, "Label2")->textFormat();
        titleFormat = Control(box, "Label1")->textFormat();
    });
    AskBox(message, title);
    EXPECT_EQ(view.label2Text, message);
    EXPECT_EQ(view.label1Text, title);
    EXPECT_EQ(messageFormat, Qt::PlainText);
    EXPECT_EQ(titleFormat, Qt::PlainText);
}

// Positions are given in units of 15 to the pixel, so 1500 becomes 100. 1507 is no multiple of 15
// and also ends at 100.
struct PlaceCase {
    std::optional<double> left;
    std::optional<double> top;
    std::optional<int> x; // expected pixels; omitted: centred on that axis
    std::optional<int> y;
};

void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << "left " << (c.left ? std::to_string(*c.left) : "omitted") << ", top "
         << (c.top ? std::to_string(*c.top) : "omitted");
}

class MBoxPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MBoxPlacement, givenAxesAreUsedOthersCentred)
{
    const PlaceCase c = GetParam();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const BoxView view = ShowBox({ .left = c.left, .top = c.top });
    // Half of 267 is 133.5, so the result can end in a half: a screen 800 wide starting at 0 gives
    // 266.5, rounded up to 267.
    const int centredX = HalfUp(screen.x() + screen.width() / 2.0 - 267 / 2.0);
    const int centredY = screen.y() + screen.height() / 2 - 60;
    EXPECT_EQ(view.position.x(), c.x.value_or(centredX));
    EXPECT_EQ(view.position.y(), c.y.value_or(centredY));
}

// Zero on both axes is a given position, the screen's corner, and must not be taken for an omitted
// one.
INSTANTIATE_TEST_SUITE_P(Table, MBoxPlacement,
    ::testing::Values(PlaceCase {}, PlaceCase { 1500.0, std::nullopt, 100, std::nullopt },
        PlaceCase { std::nullopt, 3000.0, std::nullopt, 200 }, PlaceCase { 750.0, 1507.0, 50, 100 },
        PlaceCase { 0.0, 0.0, 0, 0 }),
    [](const ::testing::TestParamInfo<PlaceCase>& info) {
        const PlaceCase& c = info.param;
        // Builds the name from the given axes, such as "left750Top1507" or "top3000"; with neither
        // given it would be empty, which GoogleTest does not accept.
        std::string name;
        if (c.left)
            name += "left" + std::to_string(static_cast<int>(*c.left));
        if (c.top)
            name += (name.empty() ? "top" : "Top") + std::to_string(static_cast<int>(*c.top));
        return name.empty() ? std::string("centred") : name;
    });

TEST_F(MBoxLayout, centring_usesTheGrownSize)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const BoxView view = ShowBox({ .message = Lines(8) });
    // Without growth the formula would give the same place as the design height, and the test
    // would prove nothing.
    ASSERT_GT(view.client.height(), 120);
    const double top = screen.y() + screen.height() / 2.0 - view.client.height() / 2.0;
    EXPECT_EQ(view.position.y(), HalfUp(top));
}

} // namespace
} // namespace kelvar::test
