// The portraits the build draws into the run folder: GIFs that Qt can show, all of the
// expected size and no two alike.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

// The build folder comes from the test environment; without it, from where the build puts
// this program (<build>/tests/ui).
QString FacesDir()
{
    const QString build = qEnvironmentVariableIsEmpty("KELVAR_BINARY_DIR")
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/../..")
        : qEnvironmentVariable("KELVAR_BINARY_DIR");
    return build + QStringLiteral("/run/faces");
}

QString FacePath(int number) { return FacesDir() + QStringLiteral("/face%1.gif").arg(number); }

} // namespace

TEST(Faces, everyNumber_isA64By64Gif)
{
    for (int n : { 1, 2, 128, 255, 256 }) {
        QImageReader reader(FacePath(n));
        EXPECT_EQ(reader.format(), QByteArray("gif")) << n;
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << n << ' ' << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(64, 64)) << n;
    }
    EXPECT_FALSE(QFile::exists(FacePath(0)));
    EXPECT_FALSE(QFile::exists(FacePath(257)));
}

TEST(Faces, allTwoHundredFiftySix_differFromEachOther)
{
    QSet<QByteArray> seen;
    for (int n = 1; n <= 256; ++n) {
        const QImage image = QImage(FacePath(n)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull()) << n;
        seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), 256);
}
