// What the box paints: the title band row by row, the bevelled frame, read back from a grab of
// the real window; and the screenshot of the closing question for the documentation.
#include "MBoxDriver.h"

#include "support/MBoxTestSeam.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

// Step i of the band covers two rows, 4 + i from the top and 29 - i from the bottom, both with the
// same inset and colour.
struct BandStep {
    int step;
    double inset; // as the band's recurrence gives it
    int pixels;   // whole pixels left blank on each side
};

// inset = 25 - (3i - i(i - 1)/8), halves rounded up.
constexpr BandStep kBand[] = { { 0, 25, 25 }, { 1, 22, 22 }, { 2, 19.25, 19 }, { 3, 16.75, 17 }, { 4, 14.5, 15 },
    { 5, 12.5, 13 }, { 6, 10.75, 11 }, { 7, 9.25, 9 }, { 8, 8, 8 }, { 9, 7, 7 }, { 10, 6.25, 6 }, { 11, 5.75, 6 },
    { 12, 5.5, 6 } };

// Paints the band alone, without a window, on black, so a pixel the band leaves out stays
// recognisable. The 40 rows leave room below row 29 to check where it ends.
QImage Band(int width, std::int16_t r, std::int16_t g, std::int16_t b)
{
    QImage image(width, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    DrawTitleBar(painter, width, r, g, b);
    return image;
}

TEST(DrawTitleBar, eachStepCoversItsTwoRowsSymmetrically)
{
    // Two widths show that the inset is a fixed number of pixels and does not grow with the box.
    for (int width : { 267, 400 }) {
        const QImage image = Band(width, 0, 0, 96);
        for (const BandStep& s : kBand) {
            SCOPED_TRACE(testing::Message() << "width " << width << " step " << s.step);
            // Checks the table against its formula, so a mistyped row is reported as such and not
            // as a painting error.
            EXPECT_DOUBLE_EQ(s.inset, 25 - (3.0 * s.step - s.step * (s.step - 1) / 8.0));
            // Each step adds 10 to every component: step 12 has (120, 120, 216).
            const QColor colour(10 * s.step, 10 * s.step, 96 + 10 * s.step);
            // Step 0 takes the outer rows 4 and 29, step 12 the middle rows 16 and 17, so the 13
            // steps fill rows 4 to 29 without a gap.
            for (int row : { 4 + s.step, 29 - s.step }) {
                // The pixels on both sides of each edge are read. At width 267 and step 0 the
                // colour runs from x = 25 to x = 241, with 24 and 242 still black.
                EXPECT_EQ(image.pixelColor(s.pixels - 1, row), QColor(Qt::black));
                EXPECT_EQ(image.pixelColor(s.pixels, row), colour);
                EXPECT_EQ(image.pixelColor(width / 2, row), colour);
                EXPECT_EQ(image.pixelColor(width - s.pixels - 1, row), colour);
                EXPECT_EQ(image.pixelColor(width - s.pixels, row), QColor(Qt::black));
            }
        }
        // These are the rows directly above and below the band.
        for (int row : { 3, 30 })
            EXPECT_EQ(image.pixelColor(width / 2, row), QColor(Qt::black));
    }
}

TEST(DrawTitleBar, componentsStopAt255)
{
    const QImage image = Band(267, 250, 0, 247);
    EXPECT_EQ(image.pixelColor(133, 4), QColor(250, 0, 247));
    // One step on, 260 and 257 are cut to 255 while green, at 10, still rises. Each component
    // stops for itself, and at step 12 green has reached 120.
    EXPECT_EQ(image.pixelColor(133, 5), QColor(255, 10, 255));
    EXPECT_EQ(image.pixelColor(133, 16), QColor(255, 120, 255));
}

class MBoxDrawing : public ::testing::Test {
protected:
    void SetUp() override { MBoxTestSeam::Reset(); }
};

TEST_F(MBoxDrawing, windowShowsTheBandInItsColours)
{
    const BoxView view = ShowBox({ .buttonSet = 3, .icon = 1 });
    const QImage& p = view.picture;
    // The widest inset is 25 pixels, so 30 from the right edge lies within the band on every row.
    const int x = view.client.width() - 30; // right of the short title
    EXPECT_EQ(p.pixelColor(x, 4), QColor(0, 0, 96));
    EXPECT_EQ(p.pixelColor(x, 29), QColor(0, 0, 96));
    EXPECT_EQ(p.pixelColor(x, 16), QColor(120, 120, 216));
    EXPECT_EQ(p.pixelColor(x, 17), QColor(120, 120, 216));
    EXPECT_EQ(p.pixelColor(x, 3), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(x, 30), QColor(Qt::black));
    // Insets of 6 at step 12 and 25 at step 0 put the first coloured pixel at x = 6 on row 16 and
    // at x = 25 on row 4.
    EXPECT_EQ(p.pixelColor(6, 16), QColor(120, 120, 216));
    EXPECT_EQ(p.pixelColor(5, 16), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(24, 4), QColor(Qt::black));
    EXPECT_EQ(p.pixelColor(25, 4), QColor(0, 0, 96));
}

// Light top and left edges, darker bottom and right edges, and the outermost ring black.
TEST_F(MBoxDrawing, frameIsBevelledOnEveryBoxSize)
{
    const QColor light(0, 196, 255);
    const QColor dark(0, 128, 196);
    const QColor black(Qt::black);
    const QString word = QStringLiteral("Daggerfall\\Arena2\\Save0\\Savevars.dat\\Reputation\\Backup");
    const QString tall = QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6");
    // A small box, one widened by its long line and one made taller by six lines: the frame has to
    // follow the real size in both directions.
    for (const QString& message : { QStringLiteral("Short."), word, tall }) {
        SCOPED_TRACE(message.toStdString());
        const BoxView view = ShowBox({ .message = message });
        const QImage& p = view.picture;
        const int cw = view.client.width();
        const int ch = view.client.height();
        ASSERT_EQ(p.size(), view.client);
        struct Probe {
            int x, y;
            QColor colour;
        };
        // The frame is one pixel wide, one pixel in from the border, so the rings at 0 and 2 must
        // be black. At the corners where light meets dark, the top edge wins at the right and the
        // bottom edge wins at the left.
        const Probe probes[] = {
            { cw / 2, 1, light },
            { 1, ch / 2, light },
            { 1, 1, light },
            { cw - 2, 1, light },
            { cw / 2, ch - 2, dark },
            { cw - 2, ch / 2, dark },
            { 1, ch - 2, dark },
            { cw - 2, ch - 2, dark },
            { cw / 2, 0, black },
            { 0, ch / 2, black },
            { cw - 1, ch / 2, black },
            { cw / 2, ch - 1, black },
            { cw / 2, 2, black },
            { 2, ch / 2, black },
            { cw - 3, ch / 2, black },
            { cw / 2, ch - 3, black },
        };
        for (const Probe& probe : probes)
            EXPECT_EQ(p.pixelColor(probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
    }
}

TEST_F(MBoxDrawing, buttonsAndIconArePainted)
{
    const BoxView view = ShowBox({ .buttonSet = 3, .icon = 4 });
    const QImage& p = view.picture;
    // Three pixels down is above the caption, which starts at 6, so the button's picture is read
    // and not its text.
    const QColor inButton = p.pixelColor(view.but1[1].left() + 10, view.but1[1].top() + 3);
    EXPECT_GT(inButton.blue(), 50);
    EXPECT_LT(inButton.red(), 60);
    // The limits are loose on purpose of the check: a black background gives 0 here, so a sum
    // above 200 shows that a bright picture is painted.
    const QColor inIcon = p.pixelColor(view.image1.center());
    EXPECT_GT(inIcon.red() + inIcon.green(), 200);
}

// KELVAR_MBOX_SCREENSHOT names the file that receives the picture of the closing question.
TEST_F(MBoxDrawing, closingQuestion_screenshot)
{
    const BoxView view = ShowBox(
        { .message = QStringLiteral("Save changes made to Before the Direnni tower?"), .buttonSet = 11, .icon = 1 });
    ASSERT_EQ(view.picture.size(), view.client);
    EXPECT_EQ(view.captions[0], "Yes");
    EXPECT_EQ(view.captions[1], "No");
    EXPECT_EQ(view.captions[2], "Cancel");
    // When the variable is unset the string is empty and no file is written; the size and the
    // captions are checked either way.
    const QString target = qEnvironmentVariable("KELVAR_MBOX_SCREENSHOT");
    if (!target.isEmpty()) {
        // The format is given explicitly, so the file is a PNG whatever its name ends in.
        EXPECT_TRUE(view.picture.save(target, "PNG")) << qPrintable(target);
    }
}

} // namespace
} // namespace kelvar::test
