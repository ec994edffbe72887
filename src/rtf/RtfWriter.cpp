/*
 * Turns a text document into one RTF string in two passes. The first collects the fonts and
 * colours into tables, which the header writes out; the second writes block after block, and in
 * each block its fragments, which name fonts and colours by their place in those tables. The
 * tables must therefore be complete before the header is written and must not change afterwards.
 * The methods of the second pass append to the shared output, each leaving its own groups closed.
 */
#include "rtf/RtfWriter.h"

#include "rtf/RtfKeptPicture.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QUrl>

namespace RtfConversionTools {

namespace {

// 1440 twips and 96 pixels to the inch, so one pixel is 15 twips.
constexpr double kTwipsPerPixel = 1440.0 / 96.0;
const QString kSymbolFont = QStringLiteral("Symbol");

bool isRightToLeft(const QTextBlock& block)
{
    // A direction set on the block wins; otherwise the direction Qt finds from the text decides.
    const Qt::LayoutDirection direction = block.blockFormat().layoutDirection();
    if (direction == Qt::LayoutDirectionAuto)
        return block.textDirection() == Qt::RightToLeft;
    return direction == Qt::RightToLeft;
}

// RTF alignments are visual; Qt's plain left and right follow the direction.
const char* alignmentWord(const QTextBlock& block, bool rightToLeft)
{
    // In a right-to-left block a plain AlignLeft means the leading edge, which is on the right,
    // and gives \qr; with AlignAbsolute it stays \ql.
    const Qt::Alignment alignment = block.blockFormat().alignment();
    const bool absolute = alignment & Qt::AlignAbsolute;
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    if (alignment & Qt::AlignJustify)
        return "\\qj";
    if (alignment & Qt::AlignRight)
        return (rightToLeft && !absolute) ? "\\ql" : "\\qr";
    if (alignment & Qt::AlignLeft)
        return (rightToLeft && !absolute) ? "\\qr" : "\\ql";
    return rightToLeft ? "\\qr" : "\\ql"; // the leading edge
}

} // namespace

QString RtfWriter::Write(const QTextDocument& document) { return RtfWriter(document).write(); }

RtfWriter::RtfWriter(const QTextDocument& document) : document_(document) { }

QString RtfWriter::write()
{
    collectTables();
    out_ = header();
    // The last block gets no \par, which would make a reader add an empty paragraph at the end.
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
        writeBlock(block, block.next() == document_.end() || !block.next().isValid());
    out_ += QLatin1String("}\r\n");
    return out_;
}

// Both collectTables and characterWords take the family from here, so a run looks up the same name
// that was put in the table.
QString RtfWriter::familyOf(const QTextCharFormat& format) const
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return document_.defaultFont().family();
}

void RtfWriter::collectTables()
{
    // The document's own font takes index 0, which \deff0 in the header and \f0 in the list
    // numbers rely on.
    fonts_ = {document_.defaultFont().family()};
    auto addColor = [this](const QBrush& brush) {
        if (brush.style() == Qt::NoBrush)
            return;
        // QColor's comparison also looks at the colour model, so the same colour given as HSV and
        // as RGB would differ. colorIndex converts in the same way before it searches.
        const QColor color = brush.color().toRgb();
        if (std::find(colors_.begin(), colors_.end(), color) == colors_.end())
            colors_.push_back(color);
    };
    bool lists = false;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        lists = lists || block.textList();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!fonts_.contains(familyOf(format)))
                fonts_ << familyOf(format);
            addColor(format.foreground());
            addColor(format.background());
        }
    }
    // Bullets are drawn from the Symbol font, which no run need use, so it is added for lists
    // here.
    if (lists && !fonts_.contains(kSymbolFont))
        fonts_ << kSymbolFont;
}

QString RtfWriter::header() const
{
    QString text = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
    for (int i = 0; i < fonts_.size(); ++i) {
        // Character set 2 is the symbol set; without it a reader may map the bullet's byte to a
        // letter-like character.
        const int charSet = fonts_[i] == kSymbolFont ? 2 : 0;
        // The name is filled in last, so that a percent sign in it is not taken for a placeholder.
        text += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}").arg(i).arg(charSet).arg(escaped(fonts_[i]));
    }
    // Entry 0 stays empty: the automatic colour.
    text += QLatin1String("}\r\n{\\colortbl ;");
    for (const QColor& color : colors_)
        text += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(color.red()).arg(color.green()).arg(color.blue());
    text += QLatin1String("}\r\n{\\*\\generator Velmora2;}\\viewkind4\\uc1\r\n");
    return text;
}

// A family missing from the table gives -1, which becomes 0, the default font.
int RtfWriter::fontIndex(const QString& family) const { return std::max(0, int(fonts_.indexOf(family))); }

int RtfWriter::colorIndex(const QColor& color) const
{
    const auto found = std::find(colors_.begin(), colors_.end(), color.toRgb());
    // Places are shifted by one past the empty entry: the second collected colour is \cf2. An
    // unknown colour gets 0, the automatic one.
    return found == colors_.end() ? 0 : int(found - colors_.begin()) + 1;
}

void RtfWriter::writeBlock(const QTextBlock& block, bool last)
{
    const bool rightToLeft = isRightToLeft(block);
    // \pard clears the paragraph settings, which would otherwise carry over from the paragraph
    // before, such as a list's indents.
    out_ += QLatin1String("\\pard");
    out_ += rightToLeft ? QLatin1String("\\rtlpar") : QLatin1String("\\ltrpar");
    out_ += QLatin1String(alignmentWord(block, rightToLeft));
    if (block.textList())
        writeListNumber(block);
    for (auto it = block.begin(); !it.atEnd(); ++it)
        writeFragment(it.fragment(), rightToLeft);
    if (!last)
        out_ += QLatin1String("\\par\r\n");
}

// The number or bullet as text for readers that know no lists ({\pntext}),
// and the numbering itself ({\*\pn}), as the Windows editor writes them.
void RtfWriter::writeListNumber(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    // Every style but ListDecimal is written as a bullet.
    const bool numbered = list->format().style() == QTextListFormat::ListDecimal;
    const int symbol = fontIndex(kSymbolFont);
    // The text is indented by 720 twips and the first line starts 360 further left, leaving room
    // for the number or bullet.
    out_ += QStringLiteral("\\fi-360\\li720");
    if (numbered) {
        // itemNumber counts from 0, so the third item is written as "3.".
        const int number = list->itemNumber(block) + 1;
        out_ += QStringLiteral(
            "{\\pntext\\f0 %1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}")
                    .arg(number);
    } else {
        out_ += QStringLiteral("{\\pntext\\f%1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'B7}}")
                    .arg(symbol);
    }
}

QString RtfWriter::characterWords(const QTextCharFormat& format, bool rightToLeft) const
{
    QString words = rightToLeft ? QStringLiteral("\\rtlch") : QStringLiteral("\\ltrch");
    const int font = fontIndex(familyOf(format));
    const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                         : document_.defaultFont().pointSizeF();
    // RTF counts font sizes in half points: 10.5 points give \fs21.
    const int halfPoints = std::max(1, qRound(points * 2));
    // \af, \afs, \ab and \ai repeat the values for right-to-left scripts,
    // which word processors format apart.
    words += QStringLiteral("\\f%1\\af%1\\fs%2\\afs%2").arg(font).arg(halfPoints);
    if (format.fontWeight() >= QFont::Bold)
        words += QLatin1String("\\b\\ab");
    if (format.fontItalic())
        words += QLatin1String("\\i\\ai");
    if (format.fontUnderline())
        words += QLatin1String("\\ul");
    if (format.fontStrikeOut())
        words += QLatin1String("\\strike");
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        words += QLatin1String("\\super");
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        words += QLatin1String("\\sub");
    // A run without a brush names no colour and keeps the reader's default.
    if (format.foreground().style() != Qt::NoBrush)
        words += QStringLiteral("\\cf%1").arg(colorIndex(format.foreground().color()));
    if (format.background().style() != Qt::NoBrush)
        words += QStringLiteral("\\highlight%1").arg(colorIndex(format.background().color()));
    return words;
}

void RtfWriter::writeFragment(const QTextFragment& fragment, bool rightToLeft)
{
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
        // Neighbouring pictures with equal formats share one fragment, with one character for
        // each, so the length tells how many to write.
        for (int i = 0; i < fragment.length(); ++i)
            writeImage(format.toImageFormat());
        return;
    }
    // The braces keep the run's settings from reaching the next run. The space ends the last
    // control word and is not part of the text; without it, digits that begin the text would join
    // the word's number.
    out_ += u'{' + characterWords(format, rightToLeft) + u' ' + escaped(fragment.text()) + u'}';
}

void RtfWriter::writeImage(const QTextImageFormat& format)
{
    // A kept picture goes out with its own bytes and is not converted to PNG.
    if (const std::optional<RtfKeptPicture> kept = RtfKeptPicture::Of(format)) {
        writeKeptPicture(*kept);
        return;
    }
    const QVariant resource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
    const QImage image = resource.value<QImage>();
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // A size the format leaves unset falls back to the image's own size in pixels.
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    // \picw and \pich give the stored pixels, the goals the shown size in twips: an image 400
    // pixels wide shown at 200 gives \picw400 and \picwgoal3000. The group opened here is closed
    // by writePictureBytes.
    out_ += QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\r\n")
                .arg(image.width())
                .arg(image.height())
                .arg(qRound(width * kTwipsPerPixel))
                .arg(qRound(height * kTwipsPerPixel));
    writePictureBytes(png);
}

void RtfWriter::writeKeptPicture(const RtfKeptPicture& picture)
{
    // The reader keeps no mapping mode; 8, the anisotropic one, is the mode
    // editors store pictures in.
    const QLatin1String kind(picture.format == RtfImageFormat::Emf ? "\\emfblip" : "\\wmetafile8");
    out_ += QStringLiteral("{\\pict%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5\\picscalex%6\\picscaley%7\r\n")
                .arg(kind)
                .arg(picture.width)
                .arg(picture.height)
                .arg(picture.desiredWidth)
                .arg(picture.desiredHeight)
                .arg(picture.scaleWidthPercent)
                .arg(picture.scaleHeightPercent);
    writePictureBytes(picture.bytes);
}

void RtfWriter::writePictureBytes(const QByteArray& bytes)
{
    const QByteArray hex = bytes.toHex();
    // Lines hold 128 digits, or 64 bytes; 100 bytes make lines of 128 and 72 digits. Readers skip
    // line breaks within picture data.
    for (qsizetype at = 0; at < hex.size(); at += 128)
        out_ += QString::fromLatin1(hex.mid(at, 128)) + QLatin1String("\r\n");
    out_ += u'}';
}

QString RtfWriter::escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'{':
            out += QLatin1String("\\{");
            break;
        case u'}':
            out += QLatin1String("\\}");
            break;
        // The space after \tab and \line ends the word and is swallowed by the reader; symbols
        // such as \~ need none.
        case u'\t':
            out += QLatin1String("\\tab ");
            break;
        // A line break inside a block stays in the same paragraph, hence \line and not \par.
        case QChar::LineSeparator:
            out += QLatin1String("\\line ");
            break;
        case 0x00A0:
            out += QLatin1String("\\~");
            break;
        case 0x00AD:
            out += QLatin1String("\\-");
            break;
        case 0x2011:
            out += QLatin1String("\\_");
            break;
        // This character marks a picture's place in the text; writeImage writes the picture
        // itself.
        case QChar::ObjectReplacementCharacter:
            break;
        default:
            if (u >= 0x20 && u < 0x80)
                out += c;
            else if (u >= 0x80)
                out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
            break;
        }
    }
    return out;
}

} // namespace RtfConversionTools
