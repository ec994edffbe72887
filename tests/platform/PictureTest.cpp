/*
 * Checks that Picture tells an image's type from its bytes, refuses data that is no image, and
 * draws stretched to a rectangle. The images are made in memory by encoded(), then handed to Load
 * through a scratch file or to Decode directly, so no sample files are needed.
 */
#include "platform/CDC.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "TestSupport.h"

namespace {

QByteArray encoded(const char* format)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(QColor(200, 10, 10));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(PictureTest, TheContentTellsTheTypeNotTheName)
{
    testsupport::ScratchDir dir;
    for (const char* format : {"png", "jpeg", "bmp"}) {
        const QString path = dir.file(QStringLiteral("logo.gif")); // a misleading name
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encoded(format));
        // Closing flushes what QFile still buffers, so Load finds the complete file.
        file.close();
        Picture picture;
        ASSERT_TRUE(picture.Load(path)) << format;
        EXPECT_EQ(QString::fromLatin1(format), picture.format());
        EXPECT_EQ(8, picture.GetWidth());
        EXPECT_EQ(4, picture.GetHeight());

        Picture fromMemory;
        ASSERT_TRUE(fromMemory.Decode(encoded(format))) << format;
        EXPECT_EQ(QString::fromLatin1(format), fromMemory.format());
    }
}

TEST(PictureTest, GarbageLoadsNothing)
{
    Picture picture;
    EXPECT_FALSE(picture.Decode(QByteArray("not a picture at all")));
    EXPECT_FALSE(picture.Decode(QByteArray()));
    EXPECT_FALSE(picture.IsValid());
    EXPECT_FALSE(picture.Load(QStringLiteral("/nonexistent/file.png")));
}

TEST(PictureTest, DrawsStretchedIntoTheRectangle)
{
    Picture picture;
    // PNG is lossless, so the exact colour can be expected back after decoding.
    ASSERT_TRUE(picture.Decode(encoded("png")));
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(QSize(40, 40)));
    // The 8 by 4 picture must fill the whole square, pixels 10 to 29 each way, without keeping its
    // proportions. Kept and centred, it would cover only rows 15 to 24 and leave (11, 28) white.
    picture.Draw(dc, QRect(10, 10, 20, 20));
    EXPECT_EQ(RGB(200, 10, 10), dc.GetPixel(20, 20));
    EXPECT_EQ(RGB(200, 10, 10), dc.GetPixel(11, 28));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(31, 31));
}

} // namespace
