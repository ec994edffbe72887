// Fills a QTextDocument from an interpreted rich-text document, so that an
// editor shows what the letter's RTF holds: runs with their fonts, sizes,
// emphasis and colours, paragraphs with their alignment and direction,
// bulleted and numbered paragraphs, and its pictures, Windows metafiles too.
#pragma once

#include "rtf/RtfInterpretedDocument.h"

#include <QString>
#include <QTextCursor>
#include <QTextListFormat>

class QTextDocument;
class QTextList;

namespace RtfConversionTools {

class RtfTextDocumentBuilder {
public:
    explicit RtfTextDocumentBuilder(QTextDocument* target);

    // Replaces the target's content with the document's visuals.
    void Build(const RtfInterpretedDocument& document);

    // Parses, interprets and builds; false (and the target unchanged) when the
    // text is not RTF that the reader accepts. `whole`, when given, tells
    // whether the interpreter kept all of it (RtfInterpretedDocument::incomplete).
    static bool Load(QTextDocument* target, const QString& rtf, bool* whole = nullptr);

private:
    struct Paragraph;

    void addVisual(const RtfVisual& visual, Paragraph& paragraph);
    void insertText(const QString& text, const RtfTextFormat& format);
    void insertImage(const RtfVisualImage& image);
    void endParagraph(Paragraph& paragraph, bool last);
    QTextCharFormat charFormatOf(const RtfTextFormat& format) const;

    QTextDocument* target_;
    QTextCursor cursor_;
    QTextList* list_ = nullptr;
    QTextBlockFormat lastBlockFormat_;
    int imageCount_ = 0;
};

} // namespace RtfConversionTools
