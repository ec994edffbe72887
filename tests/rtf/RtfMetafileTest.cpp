// Windows metafiles in rich text: drawn over the size the text gives them, an
// empty frame of that size when they do not draw, and written back with the
// bytes they came with.
#include "MetafileSamples.h"

#include "rtf/RtfMetafile.h"
#include "rtf/RtfTextDocumentBuilder.h"
#include "rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <gtest/gtest.h>

using RtfConversionTools::RtfImageFormat;
using RtfConversionTools::RtfMetafile;
using RtfConversionTools::RtfTextDocumentBuilder;
using RtfConversionTools::RtfWriter;

namespace {

// Puts the picture group where %1 stands, after a word of text and before the closing \par, so the
// picture sits inside a paragraph. Several groups joined into one string work as well, which the
// writing test relies on.
QString letterWith(const QString& picture)
{
    return QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\viewkind4\pard\f0 Logo %1\par})").arg(picture);
}

// Pairs what the text says about a picture, its stated width and height, with the raster the
// document holds for it. The two sizes are separate and may differ.
struct Picture {
    QTextImageFormat format;
    QImage image;
};

// Walks blocks and their fragments in document order and looks up each image format's name among
// the document's resources. The result is empty when there is no picture, and an image is null
// when its resource cannot be turned into a QImage, so callers check the count before using
// front().
std::vector<Picture> picturesOf(const QTextDocument& document)
{
    std::vector<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat())
                continue;
            const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
            pictures.push_back(
                {format, document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>()});
        }
    }
    return pictures;
}

// Takes x and y as fractions from 0 to 1, so that one probe fits a raster of any resolution.
// Multiplying by the size less one keeps 1.0 on the last pixel: 0.25 across 100 pixels is
// int(24.75), pixel 24. The image must not be null.
QRgb at(const QImage& image, double x, double y)
{
    return image.pixel(int(x * (image.width() - 1)), int(y * (image.height() - 1)));
}

} // namespace

// Goal sizes are in twips, 15 to a pixel at 96 dpi: 1500 by 750 gives 100 by 50. Scales are
// percentages applied on top, so in the last case 3000 at 50% gives 100 and 1500 at 200% gives
// 200.
TEST(RtfMetafileTest, WmfAndEmfPicturesAreDrawnAtTheSizeTheTextGives)
{
    struct Case {
        const char* kind;
        QByteArray bytes;
        const char* sizes;
        double width;
        double height;
    } const cases[] = {
        {"wmetafile8", metafile_samples::wmfTwoHalves(), R"(\picw2646\pich1323\picwgoal1500\pichgoal750)", 100, 50},
        {"emfblip", metafile_samples::emfTwoHalves(), R"(\picw26458\pich13229\picwgoal3000\pichgoal1500)", 200, 100},
        {"emfblip", metafile_samples::emfTwoHalves(),
         R"(\picw26458\pich13229\picwgoal3000\pichgoal1500\picscalex50\picscaley200)", 100, 200},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        ASSERT_TRUE(RtfTextDocumentBuilder::Load(
            &document, letterWith(metafile_samples::pictureGroup(c.kind, c.bytes, c.sizes))));
        const std::vector<Picture> pictures = picturesOf(document);
        // Stops the test here when the count is wrong, since front() on an empty vector is
        // undefined.
        ASSERT_EQ(pictures.size(), 1u) << c.kind << c.sizes;
        const Picture& picture = pictures.front();
        EXPECT_DOUBLE_EQ(picture.format.width(), c.width) << c.kind << c.sizes;
        EXPECT_DOUBLE_EQ(picture.format.height(), c.height) << c.kind << c.sizes;
        // Compares proportions and not pixels, as the raster may have any resolution; 0.02 leaves
        // room for rounding to whole pixels. The last case turns a 2:1 picture into 1:2, so a
        // raster that kept the drawing's proportions would fail.
        EXPECT_NEAR(double(picture.image.width()) / picture.image.height(), c.width / c.height, 0.02)
            << "drawn over the stated size, not the drawing's own";
        EXPECT_GT(picture.image.width(), c.width) << "drawn finer than the screen, for print";
        EXPECT_EQ(at(picture.image, 0.25, 0.5), qRgb(255, 0, 0)) << c.kind << ": the left half is red";
        EXPECT_EQ(at(picture.image, 0.75, 0.5), qRgb(0, 0, 255)) << c.kind << ": the right half is blue";
        // Probes just inside two opposite corners. A drawing fitted into the middle with its own
        // proportions would pass the two checks above but leave these corners blank in the 1:2
        // case.
        EXPECT_EQ(at(picture.image, 0.02, 0.02), qRgb(255, 0, 0)) << c.kind << ": the drawing fills the picture";
        EXPECT_EQ(at(picture.image, 0.98, 0.98), qRgb(0, 0, 255)) << c.kind << ": the drawing fills the picture";
    }
}

// Each case carries bytes that cannot be drawn, yet loading must succeed and leave one picture of
// the stated size. The frame is told from a drawing by its transparent middle and its visible
// edges.
TEST(RtfMetafileTest, AMetafileThatDoesNotDrawIsAnEmptyFrameOfItsSize)
{
    QByteArray noEnd = metafile_samples::wmfTwoHalves();
    // The closing record of a WMF is three 16-bit words, a size and a zero function number, so six
    // bytes take it off.
    noEnd.chop(6);
    QByteArray emptyRecord = metafile_samples::emfTwoHalves();
    // The EMF header takes 88 bytes, and each record starts with a four-byte type followed by a
    // four-byte size, so this sets the size of the first record after the header to zero.
    qToLittleEndian<quint32>(0, emptyRecord.data() + 88 + 4);
    QByteArray circling = metafile_samples::wmfTwoHalves();
    // The first WMF record follows the 18-byte header and starts with its size. With a size of
    // zero, a reader that steps by it would stay on the same record forever.
    qToLittleEndian<quint32>(0, circling.data() + 18);
    QByteArray pastTheEnd = metafile_samples::emfTwoHalves();
    // Still positive as a signed 32-bit number and a multiple of four, so only a comparison with
    // the bytes at hand shows that the record runs past them.
    qToLittleEndian<quint32>(0x7FFFFFF0, pastTheEnd.data() + 88 + 4);
    // The case named "no bytes" holds a single zero byte; its length is passed explicitly because
    // a C string would end at that byte and give an empty array.
    struct Case {
        const char* name;
        const char* kind;
        QByteArray bytes;
    } const cases[] = {
        {"no bytes", "wmetafile8", QByteArray("\x00", 1)},
        {"words, not a drawing", "wmetafile8", QByteArray("not a metafile at all, just words")},
        {"a WMF without its end", "wmetafile8", noEnd},
        {"a WMF record of no length", "wmetafile8", circling},
        {"an EMF record of no length", "emfblip", emptyRecord},
        {"an EMF record past the end", "emfblip", pastTheEnd},
        {"a WMF given as EMF", "emfblip", metafile_samples::wmfTwoHalves()},
        {"an EMF given as WMF", "wmetafile8", metafile_samples::emfTwoHalves()},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        ASSERT_TRUE(RtfTextDocumentBuilder::Load(
            &document, letterWith(metafile_samples::pictureGroup(c.kind, c.bytes, R"(\picwgoal1500\pichgoal750)"))));
        const std::vector<Picture> pictures = picturesOf(document);
        ASSERT_EQ(pictures.size(), 1u) << c.name << ": the picture keeps its place";
        const Picture& picture = pictures.front();
        EXPECT_DOUBLE_EQ(picture.format.width(), 100) << c.name;
        EXPECT_DOUBLE_EQ(picture.format.height(), 50) << c.name;
        // The frame has exactly one pixel for each pixel of the stated size, unlike the finer
        // raster of a drawn metafile. The fixed coordinates below depend on this.
        EXPECT_EQ(picture.image.size(), QSize(100, 50)) << c.name;
        EXPECT_EQ(qAlpha(at(picture.image, 0.5, 0.5)), 0) << c.name << ": empty inside";
        // Probes the middle of each of the four edges; any alpha but zero counts, so the colour of
        // the frame is left open.
        EXPECT_NE(qAlpha(picture.image.pixel(0, 25)), 0) << c.name << ": framed";
        EXPECT_NE(qAlpha(picture.image.pixel(99, 25)), 0) << c.name << ": framed";
        EXPECT_NE(qAlpha(picture.image.pixel(50, 0)), 0) << c.name << ": framed";
        EXPECT_NE(qAlpha(picture.image.pixel(50, 49)), 0) << c.name << ": framed";
    }
}

// One metafile that draws and one that does not go through loading and writing together, to show
// that the written bytes do not depend on whether the drawing worked.
TEST(RtfMetafileTest, WritingTheTextBackKeepsTheMetafilesBytesAndSizes)
{
    const QByteArray wmf = metafile_samples::wmfTwoHalves();
    QByteArray broken = metafile_samples::emfTwoHalves();
    // Twenty bytes is the length of a closing EMF record without a palette.
    broken.chop(20);
    const QString rtf = letterWith(
        metafile_samples::pictureGroup("wmetafile8", wmf, R"(\picw2646\pich1323\picwgoal1500\pichgoal750)")
        + metafile_samples::pictureGroup("emfblip", broken, R"(\picwgoal3000\pichgoal1500\picscalex50\picscaley80)"));
    QTextDocument document;
    ASSERT_TRUE(RtfTextDocumentBuilder::Load(&document, rtf));
    const QString written = RtfWriter::Write(document);
    // The hex digits may be broken over several lines, so line ends are removed before searching
    // for them as one run. The header checks use the text as written.
    const QString digits = QString(written).remove(QStringLiteral("\r\n"));
    EXPECT_TRUE(written.contains(
        QStringLiteral(R"({\pict\wmetafile8\picw2646\pich1323\picwgoal1500\pichgoal750\picscalex100\picscaley100)")))
        << written.toStdString();
    // This picture came without \picw and \pich, and the writer fills them with the goal sizes.
    // Its scales stay separate and are not multiplied into the goals; the picture above, which
    // came without scales, gets 100.
    EXPECT_TRUE(written.contains(
        QStringLiteral(R"({\pict\emfblip\picw3000\pich1500\picwgoal3000\pichgoal1500\picscalex50\picscaley80)")))
        << written.toStdString();
    EXPECT_TRUE(digits.contains(QString::fromLatin1(wmf.toHex()))) << "the WMF's own bytes";
    EXPECT_TRUE(digits.contains(QString::fromLatin1(broken.toHex()))) << "even a metafile that does not draw";
    EXPECT_FALSE(written.contains(QStringLiteral("pngblip"))) << "no copy of the drawing";

    QTextDocument again;
    ASSERT_TRUE(RtfTextDocumentBuilder::Load(&again, written));
    // The comparison is with the first written text and not with the input, because the first
    // writing may add words such as the default scales.
    EXPECT_EQ(RtfWriter::Write(again), written) << "reading and writing again changes nothing";
}

TEST(RtfMetafileTest, TheLibrariesReadTheSamplesAndRefuseOtherBytes)
{
    // A header that names a longest record of 2 GB made libwmf ask for it.
    QByteArray boastful = metafile_samples::wmfTwoHalves();
    // Offset 12 of the WMF header holds that length counted in 16-bit words: 0x48484848 words are
    // about 2.4 billion bytes.
    qToLittleEndian<quint32>(0x48484848, boastful.data() + 12);
    EXPECT_FALSE(RtfMetafile::SvgOfWmf(boastful).isEmpty());
    QByteArray overstated = metafile_samples::emfTwoHalves();
    // Offset 48 of the EMF header is the length of the whole file and offset 60 the number of
    // characters in its description. Both now claim far more than there is, and the drawing must
    // still be converted.
    qToLittleEndian<quint32>(0x7FFFFFFF, overstated.data() + 48);
    qToLittleEndian<quint32>(0x7FFFFFFF, overstated.data() + 60);
    EXPECT_FALSE(RtfMetafile::SvgOfEmf(overstated).isEmpty());

    EXPECT_FALSE(RtfMetafile::SvgOfWmf(metafile_samples::wmfTwoHalves()).isEmpty());
    EXPECT_FALSE(RtfMetafile::SvgOfEmf(metafile_samples::emfTwoHalves()).isEmpty());
    EXPECT_TRUE(RtfMetafile::SvgOfWmf(metafile_samples::emfTwoHalves()).isEmpty());
    EXPECT_TRUE(RtfMetafile::SvgOfEmf(metafile_samples::wmfTwoHalves()).isEmpty());
    // The bytes are a good EMF, so the null image comes from the stated format alone. The next
    // check has matching bytes and format but a width of zero.
    EXPECT_TRUE(RtfMetafile::Render(RtfImageFormat::Png, metafile_samples::emfTwoHalves(), QSizeF(10, 10)).isNull());
    EXPECT_TRUE(RtfMetafile::Render(RtfImageFormat::Wmf, metafile_samples::wmfTwoHalves(), QSizeF(0, 10)).isNull());
}
