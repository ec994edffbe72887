/*
 * Fills a QTextDocument from RTF by parsing, interpreting and then replaying the visuals in order
 * through one text cursor. Text, special characters and pictures go in as they come, while
 * alignment, direction, page break and list are settled when the paragraph ends, because only then
 * are its first format and number text known. What is known of the open paragraph travels in a
 * small record that is renewed at each break. The last block format and the current list pass from
 * one paragraph to the next.
 */
#include "rtf/RtfTextDocumentBuilder.h"

#include "rtf/RtfException.h"
#include "rtf/RtfInterpreter.h"
#include "rtf/RtfKeptPicture.h"
#include "rtf/RtfMetafile.h"

#include <QImage>
#include <QtEndian>
#include <QTextBlock>
#include <QTextDocument>
#include <QtEndian>
#include <QTextList>
#include <QUrl>
#include <QtEndian>

namespace RtfConversionTools {

namespace {

// Twips are 1/1440 inch; a document's pixel is 1/96 inch.
constexpr double kPixelsPerTwip = 96.0 / 1440.0;

QChar specialCharacter(RtfSpecialCharKind kind)
{
    switch (kind) {
    case RtfSpecialCharKind::Tab:
        return u'\t';
    case RtfSpecialCharKind::NonBreakingSpace:
        return QChar(0x00A0);
    case RtfSpecialCharKind::EmDash:
        return QChar(0x2014);
    case RtfSpecialCharKind::EnDash:
        return QChar(0x2013);
    case RtfSpecialCharKind::EmSpace:
        return QChar(0x2003);
    case RtfSpecialCharKind::EnSpace:
        return QChar(0x2002);
    case RtfSpecialCharKind::QmSpace:
        return QChar(0x2005);
    case RtfSpecialCharKind::Bullet:
        return QChar(0x2022);
    case RtfSpecialCharKind::LeftSingleQuote:
        return QChar(0x2018);
    case RtfSpecialCharKind::RightSingleQuote:
        return QChar(0x2019);
    case RtfSpecialCharKind::LeftDoubleQuote:
        return QChar(0x201C);
    case RtfSpecialCharKind::RightDoubleQuote:
        return QChar(0x201D);
    case RtfSpecialCharKind::OptionalHyphen:
        return QChar(0x00AD);
    case RtfSpecialCharKind::NonBreakingHyphen:
        return QChar(0x2011);
    case RtfSpecialCharKind::ParagraphNumberBegin:
    case RtfSpecialCharKind::ParagraphNumberEnd:
        break;
    }
    // The two number markers have no character; addVisual handles them before it asks for one.
    return QChar();
}

// Qt mirrors left and right in right-to-left text unless AlignAbsolute is set. Centred and
// justified text need no such flag.
Qt::Alignment alignmentOf(RtfTextAlignment alignment)
{
    // RTF alignments are visual: \qr is the right edge in either direction.
    switch (alignment) {
    case RtfTextAlignment::Center:
        return Qt::AlignHCenter;
    case RtfTextAlignment::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case RtfTextAlignment::Justify:
        return Qt::AlignJustify;
    case RtfTextAlignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

// A paragraph number made of digits (with "." or ")") numbers the list;
// anything else (a bullet in the Symbol font, "•", "o") marks bullets.
QTextListFormat::Style listStyleOf(const QString& numberText)
{
    const QString number = numberText.trimmed();
    // Only the first character after trimming decides: "1." is decimal, while "(1)" and "a."
    // become bullets.
    if (!number.isEmpty() && number[0].isDigit())
        return QTextListFormat::ListDecimal;
    return QTextListFormat::ListDisc;
}

// A device-independent bitmap as pictures carry it, made a BMP file.
QImage imageOfDib(const QByteArray& dib)
{
    // The fields read below all lie within these 40 bytes, the size of the common info header.
    if (dib.size() < 40)
        return QImage();
    QByteArray file("BM");
    const quint32 size = quint32(14 + dib.size());
    const quint32 headerSize = qFromLittleEndian<quint32>(dib.constData());
    const quint16 bitCount = qFromLittleEndian<quint16>(dib.constData() + 14);
    const quint32 colorsUsed = qFromLittleEndian<quint32>(dib.constData() + 32);
    // Zero colours used means a full palette at up to 8 bits and none above. An 8-bit picture with
    // a 40-byte header has 256 entries, so its pixels start at 14 + 40 + 1024 = 1078; a 24-bit one
    // starts at 54.
    const quint32 paletteEntries = colorsUsed ? colorsUsed : (bitCount <= 8 ? 1u << bitCount : 0u);
    const quint32 offset = 14 + headerSize + paletteEntries * 4;
    // Size, four reserved bytes and pixel offset; with "BM" they make the 14-byte file header that
    // pictures in RTF lack.
    char header[12];
    qToLittleEndian<quint32>(size, header);
    qToLittleEndian<quint32>(0, header + 4);
    qToLittleEndian<quint32>(offset, header + 8);
    file.append(header, 12);
    file.append(dib);
    return QImage::fromData(file, "BMP");
}

bool isMetafile(RtfImageFormat format) { return format == RtfImageFormat::Wmf || format == RtfImageFormat::Emf; }

// A metafile that does not draw still takes its place as an empty frame, so
// the text around it lies as it did and its bytes are written back.
QImage imageOf(const RtfVisualImage& image, const QByteArray& bytes, const QSizeF& size)
{
    switch (image.format) {
    case RtfImageFormat::Png:
        return QImage::fromData(bytes, "PNG");
    case RtfImageFormat::Jpg:
        return QImage::fromData(bytes, "JPEG");
    case RtfImageFormat::Bmp:
        return imageOfDib(bytes);
    case RtfImageFormat::Emf:
    case RtfImageFormat::Wmf: {
        const QImage drawn = RtfMetafile::Render(image.format, bytes, size);
        // The frame is null as well when the size is not positive, and then the picture is left
        // out.
        return drawn.isNull() ? RtfMetafile::EmptyFrame(size) : drawn;
    }
    }
    return QImage();
}

} // namespace

// What is known of the paragraph being filled; a fresh one starts after each paragraph, page or
// section break.
struct RtfTextDocumentBuilder::Paragraph {
    // Borrowed from the interpreted document, which must outlive the build. Null while the
    // paragraph has had no text outside its number.
    const RtfTextFormat* firstFormat = nullptr;
    // True only between the two number markers, whereas numbered stays set until the paragraph
    // ends.
    bool inNumber = false;
    bool numbered = false;
    QString numberText;
    bool pageBreakBefore = false;
};

// The target is not owned and must outlive the builder.
RtfTextDocumentBuilder::RtfTextDocumentBuilder(QTextDocument* target) : target_(target) { }

// The target is touched only after the text has parsed and its kind is supported, so a load that
// returns false leaves the old content in place. The flag whole is written on success alone.
bool RtfTextDocumentBuilder::Load(QTextDocument* target, const QString& rtf, bool* whole)
{
    RtfInterpreter interpreter;
    try {
        interpreter.ParseRtf(rtf);
    } catch (const RtfException&) {
        return false;
    }
    if (!RtfInterpreter::IsSupportedDocument(interpreter.GetRootGroup()))
        return false;
    auto document = interpreter.Interpret(*interpreter.GetRootGroup());
    RtfTextDocumentBuilder(target).Build(*document);
    if (whole)
        *whole = !document->incomplete;
    return true;
}

void RtfTextDocumentBuilder::Build(const RtfInterpretedDocument& document)
{
    target_->clear();
    cursor_ = QTextCursor(target_);
    list_ = nullptr;
    lastBlockFormat_ = QTextBlockFormat();
    // Paragraphs without text take their direction from the one before, so the document's own
    // direction is the starting value.
    lastBlockFormat_.setLayoutDirection(
        document.documentDirection == RtfTextDirection::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    imageCount_ = 0;
    // Groups all the insertions into one edit, so that the document does not react to each of
    // them.
    cursor_.beginEditBlock();
    Paragraph paragraph;
    for (const auto& visual : document.visuals)
        addVisual(*visual, paragraph);
    // The last paragraph has no break after it and is ended here, without opening another block.
    endParagraph(paragraph, true);
    cursor_.endEditBlock();
}

void RtfTextDocumentBuilder::addVisual(const RtfVisual& visual, Paragraph& paragraph)
{
    switch (visual.GetKind()) {
    case RtfVisualKind::Text: {
        const auto& text = static_cast<const RtfVisualText&>(visual);
        if (paragraph.inNumber) {
            // The number is kept aside rather than inserted, because the list draws its own and it
            // would show twice.
            paragraph.numberText += text.text;
            return;
        }
        if (!paragraph.firstFormat)
            paragraph.firstFormat = text.format;
        if (!text.format->hidden)
            insertText(text.text, *text.format);
        break;
    }
    case RtfVisualKind::Break:
        switch (static_cast<const RtfVisualBreak&>(visual).breakKind) {
        case RtfBreakKind::Line:
            // A line separator starts a new line within the same block, so paragraph format and
            // list membership hold across it.
            cursor_.insertText(QString(QChar::LineSeparator));
            break;
        case RtfBreakKind::Page:
        case RtfBreakKind::Paragraph:
        case RtfBreakKind::Section: {
            const bool page = static_cast<const RtfVisualBreak&>(visual).breakKind == RtfBreakKind::Page;
            // The block has to be finished with the old record before that is replaced. A page
            // break in mid-paragraph therefore splits it, and the rest starts as an unnumbered
            // paragraph of its own.
            endParagraph(paragraph, false);
            paragraph = Paragraph();
            paragraph.pageBreakBefore = page;
            break;
        }
        }
        break;
    case RtfVisualKind::SpecialChar: {
        const auto kind = static_cast<const RtfVisualSpecialChar&>(visual).charKind;
        if (kind == RtfSpecialCharKind::ParagraphNumberBegin) {
            paragraph.inNumber = true;
            paragraph.numbered = true;
        } else if (kind == RtfSpecialCharKind::ParagraphNumberEnd) {
            paragraph.inNumber = false;
        } else if (!paragraph.inNumber) {
            // Goes in with the cursor's current character format, that of the text before it.
            // Special characters inside a number are dropped.
            cursor_.insertText(QString(specialCharacter(kind)));
        }
        break;
    }
    case RtfVisualKind::Image:
        if (!paragraph.inNumber)
            insertImage(static_cast<const RtfVisualImage&>(visual));
        break;
    }
}

void RtfTextDocumentBuilder::insertText(const QString& text, const RtfTextFormat& format)
{
    cursor_.insertText(text, charFormatOf(format));
}

QTextCharFormat RtfTextDocumentBuilder::charFormatOf(const RtfTextFormat& format) const
{
    QTextCharFormat result;
    // An unnamed font is not set, so the document's default font applies.
    if (!format.font->name.isEmpty())
        result.setFontFamilies({format.font->name});
    // RTF gives font sizes in half points: 24 is 12 pt.
    result.setFontPointSize(format.fontSize / 2.0);
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.italic);
    result.setFontUnderline(format.underline);
    result.setFontStrikeOut(format.strikeThrough);
    // A foreground of value 0 and a white background are left unset, so such text follows the
    // default colours of whatever shows it.
    if (format.foregroundColor.value() != 0) {
        const RtfColor& c = format.foregroundColor;
        result.setForeground(QColor(c.red, c.green, c.blue));
    }
    if (!(format.backgroundColor == RtfColor::White)) {
        const RtfColor& c = format.backgroundColor;
        result.setBackground(QColor(c.red, c.green, c.blue));
    }
    // Only the sign of the offset counts; how far the text is raised or lowered is left to Qt.
    if (format.verticalOffset > 0)
        result.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (format.verticalOffset < 0)
        result.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return result;
}

// A goal of 2880 twips at 50 percent is 1440 twips, or 96 pixels. That size is used both to draw a
// metafile and to show the picture.
void RtfTextDocumentBuilder::insertImage(const RtfVisualImage& image)
{
    // In floating point: goal times scale can pass the int range.
    const QSizeF size(image.desiredWidth * (image.scaleWidthPercent / 100.0) * kPixelsPerTwip,
                      image.desiredHeight * (image.scaleHeightPercent / 100.0) * kPixelsPerTwip);
    // Blanks and line ends between the digits are skipped.
    const QByteArray bytes = QByteArray::fromHex(image.imageDataHex.toLatin1());
    const QImage picture = imageOf(image, bytes, size);
    // A picture that cannot be decoded is left out and uses up no number.
    if (picture.isNull())
        return;
    const QString name = QStringLiteral("rtfimage://%1").arg(imageCount_++);
    // The document finds the picture by its name, so each needs its own; a repeated name would
    // replace the earlier picture.
    target_->addResource(QTextDocument::ImageResource, QUrl(name), picture);
    QTextImageFormat format;
    format.setName(name);
    // The shown size comes from the text, not from the image, which can hold more pixels: a
    // metafile 200 wide is drawn 625 wide for print.
    format.setWidth(size.width());
    format.setHeight(size.height());
    if (isMetafile(image.format))
        RtfKeptPicture::Keep(format, image, bytes);
    cursor_.insertImage(format);
}

void RtfTextDocumentBuilder::endParagraph(Paragraph& paragraph, bool last)
{
    // Starts from the block before, so a paragraph without text keeps that one's alignment and
    // direction.
    QTextBlockFormat block = lastBlockFormat_;
    if (paragraph.firstFormat) {
        block.setAlignment(alignmentOf(paragraph.firstFormat->alignment));
        block.setLayoutDirection(
            paragraph.firstFormat->direction == RtfTextDirection::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    block.setPageBreakPolicy(
        paragraph.pageBreakBefore ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    // Membership of a list is part of the block format, so the format is set before the paragraph
    // joins one; set afterwards it would take the paragraph out again.
    cursor_.setBlockFormat(block);
    lastBlockFormat_ = block;
    // A page break belongs to one paragraph; carried on, it would put every later one on a new
    // page.
    lastBlockFormat_.setPageBreakPolicy(QTextFormat::PageBreak_Auto);

    if (paragraph.numbered) {
        const QTextListFormat::Style style = listStyleOf(paragraph.numberText);
        // Numbered paragraphs in a row with the same style share a list, so the count runs on. A
        // change from digits to bullets starts a new list.
        if (list_ && list_->format().style() == style) {
            list_->add(cursor_.block());
        } else {
            QTextListFormat format;
            format.setStyle(style);
            format.setIndent(1);
            list_ = cursor_.createList(format);
        }
    } else {
        // An unnumbered paragraph ends the list, and the next numbered one begins again at 1.
        list_ = nullptr;
    }
    if (!last)
        cursor_.insertBlock(lastBlockFormat_, QTextCharFormat());
}

} // namespace RtfConversionTools
