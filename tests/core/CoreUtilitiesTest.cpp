/*
 * Exercises small helpers for quoting, paths, Base64, picture sizes and pictures kept as BLOBs.
 * Most tests compare fixed inputs with exact results; those that need files or a database make
 * them in a scratch folder. The BLOB tests build on one layout, pixel bytes followed by a 24-byte
 * record, which record() forges to give the reader sizes that do not agree with the bytes.
 */
#include "core/CBase64.h"
#include "core/FileUtils.h"
#include "core/LanguageDocument.h"
#include "core/PictureBlob.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QtEndian>

namespace {

TEST(CoreUtilitiesTest, Quoting)
{
    EXPECT_EQ(SqlQuote("O'Brien"), "O''Brien");
    // The second argument adds the surrounding quotes, so even an empty text becomes a complete
    // SQL literal.
    EXPECT_EQ(SqlQuote("O'Brien", true), "'O''Brien'");
    EXPECT_EQ(SqlQuote("", true), "''");
    EXPECT_EQ(
        HtmlEscape("<a href=\"x\">Tom & Jerry's</a>"), "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;");
    EXPECT_EQ(HtmlEscape(QString()), "");
}

TEST(CoreUtilitiesTest, PathParts)
{
    EXPECT_EQ(GetFileNamePart("C:\\a/b\\c.txt"), "c.txt");
    EXPECT_EQ(GetFileNamePart("plain.txt"), "plain.txt");
    EXPECT_EQ(GetDirectoryPart("/a/b/c.txt"), "/a/b");
    EXPECT_EQ(GetDirectoryPart("c.txt"), "");
    EXPECT_EQ(MakeLongPath("/data/backups//"), "/data/backups");

    testsupport::ScratchDir dir;
    QDir(dir.path()).mkdir("sub.xml"); // a folder is searched when its name matches
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(dir.file("a.xml")).open(QIODevice::WriteOnly);
    QFile(dir.file("b.txt")).open(QIODevice::WriteOnly);
    QFile(dir.file("sub.xml/c.xml")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(IsDirectoryPath(dir.path()));
    EXPECT_FALSE(IsDirectoryPath(dir.file("a.xml")));

    QStringList flat, deep, none;
    // The trailing slash does not show in the paths found, and the folder sub.xml is not listed
    // although its name matches.
    FindFiles(flat, dir.path() + "/", "*.xml", false, true);
    EXPECT_EQ(flat, QStringList({dir.file("a.xml")}));
    FindFiles(deep, dir.path(), "*.xml", true, true);
    // A folder lists its entries in no fixed order, so the result is sorted before it is compared.
    deep.sort();
    EXPECT_EQ(deep, QStringList({dir.file("a.xml"), dir.file("sub.xml/c.xml")}));
    FindFiles(none, "", "*.xml", false, true);
    EXPECT_TRUE(none.isEmpty());
}

TEST(CoreUtilitiesTest, Base64)
{
    CBase64 base64;
    char out[600];
    // Three bytes become four characters plus the ending null, so 5 is the smallest buffer that
    // will do and 4 is refused.
    EXPECT_TRUE(base64.EncodeString("abc", out, 5));
    EXPECT_STREQ(out, "YWJj");
    EXPECT_FALSE(base64.EncodeString("abc", out, 4));
    EXPECT_TRUE(base64.EncodeString("ab", out, 600));
    EXPECT_STREQ(out, "YWI=");
    EXPECT_TRUE(base64.EncodeString("a", out, 600));
    EXPECT_STREQ(out, "YQ==");
    EXPECT_FALSE(base64.EncodeString("", out, 600));
    EXPECT_FALSE(base64.EncodeString("abc", out, 0));

    unsigned char bytes[376];
    for (int i = 0; i < 376; ++i)
        bytes[i] = static_cast<unsigned char>(i);
    // 375 bytes are 125 groups of three, hence 500 characters. 376 bytes would need 504 and a
    // null, which 600 holds, so that refusal comes from a limit on the data and not from the
    // buffer.
    EXPECT_TRUE(base64.EncodeData(bytes, 375, out, 600));
    EXPECT_EQ(std::strlen(out), 500u);
    EXPECT_FALSE(base64.EncodeData(bytes, 376, out, 600));
    // Data of no length encodes to an empty text and succeeds, while EncodeString refuses an empty
    // string.
    EXPECT_TRUE(base64.EncodeData(bytes, 0, out, 600));
    EXPECT_STREQ(out, "");
    // A small buffer is never written past its end.
    char small[9];
    std::memset(small, 'x', sizeof small);
    EXPECT_FALSE(base64.EncodeData(bytes, 9, small, 8));
}

TEST(CoreUtilitiesTest, FitSizeKeepAspect)
{
    // The side that overshoots most sets the scale: 400 to 110 wide makes 200 into 55. A picture
    // that already fits is not enlarged, and 100 x 400 is held by its height, giving 25 x 100.
    EXPECT_EQ(FitSizeKeepAspect(400, 200, 110, 100), QSize(110, 55));
    EXPECT_EQ(FitSizeKeepAspect(100, 50, 110, 100), QSize(100, 50));
    EXPECT_EQ(FitSizeKeepAspect(100, 400, 100, 100), QSize(25, 100));
    EXPECT_EQ(FitSizeKeepAspect(300, 300, 100, 100), QSize(100, 100));
}

// The little-endian record that ends a bitmap BLOB: width at byte 4, height at 8, stride at 12 and
// bits per pixel at 18. Bytes not set stay zero.
QByteArray record(qint32 width, qint32 height, qint32 stride, quint16 bits)
{
    uchar r[24] = {};
    qToLittleEndian<qint32>(width, r + 4);
    qToLittleEndian<qint32>(height, r + 8);
    qToLittleEndian<qint32>(stride, r + 12);
    qToLittleEndian<quint16>(1, r + 16);
    qToLittleEndian<quint16>(bits, r + 18);
    return QByteArray(reinterpret_cast<const char*>(r), 24);
}

TEST(CoreUtilitiesTest, BitmapBlobRoundTripAndBounds)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(2, 1, qRgb(10, 20, 30));
    const QByteArray blob = MakeBitmapBlob(image);
    ASSERT_EQ(blob.size(), 3 * 4 * 2 + 24);
    const QImage back = BitmapFromBlob(blob);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.pixel(2, 1), qRgb(10, 20, 30));

    // These 24 bytes fit a 3 x 2 picture of 4-byte pixels exactly, so each record added to them is
    // wrong in its own way: three rows need 36 bytes, and a stride of 8 is less than the 12 a row
    // takes. The width 0x40000000 times 4 wraps to 0 in 32 bits, so a check done in 32 bits would
    // let it pass.
    const QByteArray pixels(3 * 4 * 2, '\xFF');
    const struct {
        const char* what;
        QByteArray blob;
    } bad[] = {
        {"24 bytes only", record(1, 1, 4, 32)},
        {"height beyond the bytes", pixels + record(3, 3, 12, 32)},
        {"stride too small for the width", pixels + record(3, 2, 8, 32)},
        {"huge sizes that overflow", pixels + record(0x40000000, 0x40000000, 0x7FFFFFFF, 32)},
        {"negative width", pixels + record(-3, 2, 12, 32)},
        {"palette bitmap", pixels + record(3, 2, 4, 8)},
    };
    for (const auto& b : bad)
        EXPECT_TRUE(BitmapFromBlob(b.blob).isNull()) << b.what;
}

TEST(CoreUtilitiesTest, PictureBlobsInTheDatabase)
{
    testsupport::ScratchDir dir;
    SQLite::Database db;
    // The database is not open yet, so both calls must report failure.
    EXPECT_FALSE(SaveBitmapBlob(&db, "update t set b=?", QImage(2, 2, QImage::Format_RGB32)));
    EXPECT_FALSE(LoadImageBlob(&db, "select b from t").has_value());
    ASSERT_EQ(db.Open(dir.file("p.dat")), 0);
    db.Execute("create table t (id integer, b blob); insert into t values (1, null), (2, null), (3, null)");

    QImage white(4, 3, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(SaveBitmapBlob(&db, "update t set b=? where id=1", white));
    EXPECT_EQ(LoadBitmapBlob(&db, "select b from t where id=1").size(), QSize(4, 3));
    const auto raw = LoadImageBlob(&db, "select b from t where id=1");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->size(), QSize(4, 3));

    QImage dark(4, 3, QImage::Format_RGB32);
    dark.fill(Qt::black);
    ASSERT_TRUE(SaveBitmapBlob(&db, "update t set b=? where id=2", dark));
    // The optional tells whether the BLOB was found, the null image that its bytes could not be
    // read as a picture. White passes above because its pixels begin with FF FF; black ones do
    // not.
    const auto notRaw = LoadImageBlob(&db, "select b from t where id=2");
    ASSERT_TRUE(notRaw.has_value()) << "a raw BLOB not starting with FF FF is read as a picture file";
    EXPECT_TRUE(notRaw->isNull());

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dark.save(&buffer, "PNG");
    QFile file(dir.file("logo.png"));
    file.open(QIODevice::WriteOnly);
    file.write(png);
    file.close();
    ASSERT_TRUE(SaveFileBlob(&db, "update t set b=? where id=3", file.fileName()));
    EXPECT_EQ(LoadImageBlob(&db, "select b from t where id=3")->size(), QSize(4, 3));
    EXPECT_FALSE(SaveFileBlob(&db, "update t set b=? where id=3", dir.file("missing.png")));
    EXPECT_TRUE(LoadBitmapBlob(&db, "select b from t where id=99").isNull());

    QImage loaded;
    int w = -1, h = -1;
    EXPECT_TRUE(LoadImageFileAsBitmap(file.fileName(), loaded, w, h));
    EXPECT_EQ(QSize(w, h), QSize(4, 3));
    // A failed load also resets the size, which still held 4 x 3 from the load before.
    EXPECT_FALSE(LoadImageFileAsBitmap(dir.file("missing.png"), loaded, w, h));
    EXPECT_EQ(w, 0);
}

} // namespace
