// Writes the visuals of an interpreted document as an HTML fragment:
// paragraphs as block elements, runs with their emphasis elements and a
// styled span, line breaks, lists from paragraph numbers, optionally links
// and picture placeholders.
#pragma once

#include "rtf/RtfInterpretedDocument.h"

#include <QString>
#include <utility>
#include <vector>

namespace RtfConversionTools {

struct RtfHtmlConverterSettings {
    bool detectLinks = false; // write web and mail addresses as links
    bool spacesAsNbsp = false; // every space as a non-breaking space
    bool writeImages = false; // pictures as <img> placeholders
    bool includeHiddenText = false;
    bool paragraphsAsDiv = true; // "div" paragraphs, otherwise "p"
};

class RtfHtmlConverter {
public:
    RtfHtmlConverter(const RtfInterpretedDocument* document, const RtfHtmlConverterSettings& settings);
    virtual ~RtfHtmlConverter() = default;

    // The HTML of every visual; empty without a document. Every element
    // begun is ended, so the fragment is well formed.
    QString Convert();

    bool detectLinks;
    bool spacesAsNbsp;
    bool writeImages;
    bool includeHiddenText;
    bool paragraphsAsDiv;

    enum class Element { P, Div, B, I, U, S, Span, A, Ul, Ol, Li };

    // Whether the text is a web address (or starts with "mailto://").
    static bool IsLinkAddress(const QString& text);

protected:
    // Appends the placeholder of picture number index.
    virtual void WriteImage(int index, const RtfVisualImage& image);

    void AddAttribute(const QString& name, const QString& value);
    void AddStyle(const QString& property, const QString& value);
    void RenderBeginTag(Element element);
    void RenderEndTag(bool lineFeed);
    bool IsInTag(Element element) const;
    QString EncodeHtml(const QString& text) const;

    QString output;

private:
    Element paragraphElement() const { return paragraphsAsDiv ? Element::Div : Element::P; }
    void renderText(const RtfVisualText& visual);
    void renderBreak(const RtfVisualBreak& visual);
    void renderSpecialChar(const RtfVisualSpecialChar& visual);
    void renderImage(const RtfVisualImage& visual);
    void addParagraphAttributes(const RtfTextFormat& format);
    bool beginListItem(const RtfVisual& visual);
    void endListIfNeeded(const RtfVisual& visual);

    const RtfInterpretedDocument* document_;
    const RtfVisual* lastVisual_ = nullptr;
    bool inListItem_ = false;
    int imageCount_ = 0;
    std::vector<Element> openElements_;
    std::vector<std::pair<QString, QString>> pendingAttributes_;
    std::vector<std::pair<QString, QString>> pendingStyle_;
};

} // namespace RtfConversionTools
