// Pictures drawn by code are drawn when a size is asked for, once per size, and look like any
// other icon in the disabled state.
#include "ui/PaintedIcon.h"
#include "ui/ToolIcons.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace kelvar {
namespace {

// One entry for each call of the paint function, in order, so a size that is drawn twice shows up
// twice.
struct PaintLog {
    QList<int> sizes;
};

// The paint function keeps a reference to the log, so the log must outlive the icon and its
// copies.
QIcon LoggedSquare(PaintLog& log)
{
    return PaintedIcon(
        [&log](QPainter& painter, int size) {
            log.sizes << size;
            // Only the left half is filled. At size 16 that is columns 0 to 7, so the pixel at (2,
            // 8) is red and the one at (12, 8) stays untouched.
            painter.fillRect(0, 0, size / 2, size, Qt::red);
        },
        { 16, 32 });
}

TEST(PaintedIcon, drawsNothingUntilAskedThenEachSizeOnce)
{
    PaintLog log;
    const QIcon icon = LoggedSquare(log);
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize> { { 16, 16 }, { 32, 32 } }));
    EXPECT_TRUE(log.sizes.isEmpty());

    const QImage small = icon.pixmap(16).toImage();
    // The same size again must be answered without painting; otherwise the log below would hold 16
    // twice.
    icon.pixmap(16);
    // A request for 40 by 20, which is not an offered size, is drawn as a square of the shorter
    // side, 20, and not scaled from 16 or 32.
    const QImage odd = icon.pixmap(QSize(40, 20)).toImage();
    EXPECT_EQ(log.sizes, (QList<int> { 16, 20 }));
    EXPECT_EQ(small.size(), QSize(16, 16));
    EXPECT_EQ(odd.size(), QSize(20, 20));
    EXPECT_EQ(small.pixelColor(2, 8), QColor(Qt::red));
    EXPECT_EQ(small.pixelColor(12, 8).alpha(), 0); // the rest stays transparent
}

TEST(PaintedIcon, disabledLookComesFromTheStyleAndSharesTheDrawing)
{
    PaintLog log;
    const QIcon icon = LoggedSquare(log);
    const QImage normal = icon.pixmap(QSize(16, 16), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    // Both modes together cause one drawing, so the disabled picture is derived from the normal
    // one.
    EXPECT_EQ(log.sizes, (QList<int> { 16 }));
    EXPECT_EQ(disabled.size(), normal.size());
    EXPECT_NE(disabled, normal);
    EXPECT_EQ(disabled.pixelColor(12, 8).alpha(), 0);
}

TEST(PaintedIcon, shippedPicturesAreDrawnAtEveryOfferedSize)
{
    QList<QIcon> icons { ApplicationIcon() };
    // Tool icons are numbered from 1 up to and including Count().
    for (int i = 1; i <= ToolIcons().Count(); ++i)
        icons << ToolIcons().Icon(i);
    for (const QIcon& icon : icons) {
        // With no offered sizes the loop below would not run and the icon would pass unchecked.
        ASSERT_FALSE(icon.availableSizes().isEmpty());
        for (const QSize& size : icon.availableSizes()) {
            const QImage image = icon.pixmap(size).toImage();
            EXPECT_EQ(image.size(), size);
            // One pixel that is not fully transparent is enough, and both loops stop at the first
            // one found.
            bool drawn = false;
            for (int y = 0; y < image.height() && !drawn; ++y)
                for (int x = 0; x < image.width() && !drawn; ++x)
                    drawn = image.pixelColor(x, y).alpha() > 0;
            EXPECT_TRUE(drawn) << size.width();
        }
    }
}

} // namespace
} // namespace kelvar
