// Writes a QTextDocument as RTF that this program's reader accepts and that
// word processors read: fonts and colours in tables, runs with their font,
// size, emphasis and colours, paragraphs with alignment and direction,
// bulleted and numbered paragraphs in the form the Windows editor writes them,
// and pictures as PNG but metafiles as they were read. Text outside ASCII is
// written as \uN escapes.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class QTextBlock;
class QTextDocument;
class QTextCharFormat;
class QTextFragment;
class QTextImageFormat;

namespace RtfConversionTools {

struct RtfKeptPicture;

class RtfWriter {
public:
    static QString Write(const QTextDocument& document);

    // A plain text as RTF text: control characters escaped, characters past
    // ASCII as \uN? words.
    static QString escaped(const QString& text);

private:
    explicit RtfWriter(const QTextDocument& document);
    QString write();
    void collectTables();
    QString header() const;
    void writeBlock(const QTextBlock& block, bool last);
    void writeListNumber(const QTextBlock& block);
    void writeFragment(const QTextFragment& fragment, bool rightToLeft);
    void writeImage(const QTextImageFormat& format);
    void writeKeptPicture(const RtfKeptPicture& picture);
    void writePictureBytes(const QByteArray& bytes);
    QString characterWords(const QTextCharFormat& format, bool rightToLeft) const;
    int fontIndex(const QString& family) const;
    int colorIndex(const QColor& color) const;
    QString familyOf(const QTextCharFormat& format) const;
    const QTextDocument& document_;
    QStringList fonts_;
    std::vector<QColor> colors_;
    QString out_;
};

} // namespace RtfConversionTools
