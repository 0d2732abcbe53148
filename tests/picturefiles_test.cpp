/*
 * Runs the icon and bitmap readers on two resource files and compares their images pixel by pixel
 * with those QImageReader makes from the same resources. A last test hands both readers shortened
 * or altered copies of the same bytes and expects an empty list or a null image back.
 */
#include "picturefiles.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

QByteArray resource(const char *path)
{
    QFile file(QString::fromLatin1(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

// Qt's own image plugins serve as the reference for every pixel.
void expectSamePixels(const QImage &ours, QImage reference)
{
    // A fatal failure leaves only this helper, not the test that called it. The size check has to
    // come before the loops, which read both images at the same x and y.
    ASSERT_FALSE(ours.isNull());
    ASSERT_EQ(ours.size(), reference.size());
    reference = reference.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = reference.pixel(x, y);
            // A transparent pixel's colour does not matter.
            if (qAlpha(a) == 0 && qAlpha(b) == 0)
                continue;
            ASSERT_EQ(a, b) << "at " << x << ", " << y;
        }
}

TEST(PictureFiles, IconImagesMatchQtsReader)
{
    const QList<QImage> images = readPaletteIcon(resource(":/appicon.ico"));
    ASSERT_EQ(images.size(), 2);
    QImageReader reader(QStringLiteral(":/appicon.ico"), "ico");
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(reader.jumpToImage(k));
        expectSamePixels(images[k], reader.read());
    }
    EXPECT_EQ(images[0].size(), QSize(32, 32));
    EXPECT_EQ(images[1].size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(images[0].pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(images[0].pixel(16, 16)), 255);
}

TEST(PictureFiles, BitmapMatchesQtsReader)
{
    const QImage ours = readPlainBitmap(resource(":/kite.bmp"));
    expectSamePixels(ours, QImageReader(QStringLiteral(":/kite.bmp"), "bmp").read());
    EXPECT_EQ(ours.size(), QSize(100, 100));
}

TEST(PictureFiles, DamagedFilesGiveNothing)
{
    const QByteArray icon = resource(":/appicon.ico");
    const QByteArray bitmap = resource(":/kite.bmp");
    // The array comes by value, so the write leaves the original whole for the next case.
    auto patched = [](QByteArray data, qsizetype at, char value) {
        data[at] = value;
        return data;
    };
    // A 6-byte header and two 16-byte entries put the first image's own header at 6 + 2 * 16 = 38.
    // Byte 6 + 15 is the highest of the first entry's image offset.
    const QByteArray icons[] = {
        {}, icon.left(5), icon.left(30), icon.left(icon.size() - 1),
        patched(icon, 2, 2),           // not an icon
        patched(icon, 6 + 15, 0x7f),   // first image past the end
        patched(icon, 38 + 14, 24),    // a depth without a palette
        patched(icon, 38 + 16, 1),     // compressed
    };
    for (const QByteArray &data : icons)
        EXPECT_TRUE(readPaletteIcon(data).isEmpty()) << data.size();

    // The two headers take 14 + 40 = 54 bytes, so 53 bytes end one short of them.
    const QByteArray bitmaps[] = {
        {}, bitmap.left(53), bitmap.left(bitmap.size() - 1),
        patched(bitmap, 0, 'X'),
        patched(bitmap, 14 + 14, 8),   // 8 bits a pixel
        patched(bitmap, 14 + 16, 1),   // compressed
        patched(bitmap, 14 + 11, char(0xff)), // a negative (top-down) height
    };
    for (const QByteArray &data : bitmaps)
        EXPECT_TRUE(readPlainBitmap(data).isNull()) << data.size();
}

} // namespace
