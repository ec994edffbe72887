/*
 * Loads RTF into a QTextDocument and checks two results: whether the builder reports that it kept
 * the whole text, and which display size it gives a picture. The picture test embeds a small PNG
 * made on the spot and reads the size back from the first image format in the document.
 */
#include <gtest/gtest.h>

#include "rtf/RtfTextDocumentBuilder.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

using RtfConversionTools::RtfTextDocumentBuilder;

namespace {

QString pngHex()
{
    // The size matches the \picw4\pich3 in the picture test.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer must be open for writing before save can put the PNG into the byte array.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toHex());
}

QTextImageFormat firstImage(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
        }
    }
    // A default format has an empty name, which the caller checks for.
    return {};
}

// A part the interpreter had to drop is told, so that nobody takes what was
// kept for the whole body.
TEST(RtfTextDocumentBuilderTest, TellsWhetherAllOfTheTextWasKept)
{
    const struct {
        const char* rtf;
        bool whole;
        const char* shown;
    } cases[] = {
        {R"({\rtf1{\fonttbl{\f0 A;}}Shalom})", true, "Shalom"},
        {R"({\rtf1{\fonttbl{\f0 A;}{\f0 B;}}Shalom})", false, ""}, // one font named twice ends the group
    };
    for (const auto& c : cases) {
        QTextDocument document;
        // Starts as the opposite of the expected answer, so a flag that Load never sets fails the
        // check.
        bool whole = !c.whole;
        // Load returns true in both cases; lost text is told only through the flag.
        ASSERT_TRUE(RtfTextDocumentBuilder::Load(&document, QString::fromLatin1(c.rtf), &whole)) << c.rtf;
        EXPECT_EQ(whole, c.whole) << c.rtf;
        EXPECT_EQ(document.toPlainText(), QString::fromLatin1(c.shown)) << c.rtf;
    }
}

} // namespace

TEST(RtfTextDocumentBuilderTest, PictureSizesComeFromGoalAndScaleWithoutOverflow)
{
    // Fifteen twips make a pixel: 60 by 45 gives 4 by 3, and scales of 200% and 50% turn that into
    // 8 by 1.5. In the last case 30000000 times 100 is 3000000000, above the int limit of
    // 2147483647, and the result is still 2000000.
    struct Case {
        const char* size;
        double width;
        double height;
    } const cases[] = {
        {R"(\picwgoal60\pichgoal45)", 4, 3},
        {R"(\picwgoal60\pichgoal45\picscalex200\picscaley50)", 8, 1.5},
        // Goal times scale passes the int range; the size must stay positive.
        {R"(\picwgoal30000000\pichgoal30000000\picscalex100\picscaley100)", 2000000, 2000000},
    };
    for (const Case& c : cases) {
        const QString rtf = QStringLiteral(
            R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\viewkind4\pard\f0 {\pict\pngblip\picw4\pich3%1 %2}\par})")
                                .arg(QLatin1String(c.size), pngHex());
        QTextDocument document;
        ASSERT_TRUE(RtfTextDocumentBuilder::Load(&document, rtf)) << c.size;
        const QTextImageFormat image = firstImage(document);
        ASSERT_FALSE(image.name().isEmpty()) << c.size;
        EXPECT_DOUBLE_EQ(c.width, image.width()) << c.size;
        EXPECT_DOUBLE_EQ(c.height, image.height()) << c.size;
    }
}
