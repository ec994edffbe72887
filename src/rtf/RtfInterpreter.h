// Reads rich text into an element tree and interprets the tree into a
// document of fonts, colours, formats and visuals.
#pragma once

#include "rtf/RtfBuilders.h"
#include "rtf/RtfElement.h"
#include "rtf/RtfElementVisitor.h"
#include "rtf/RtfInterpretedDocument.h"
#include "rtf/RtfReader.h"

#include <QString>
#include <memory>

namespace RtfConversionTools {

enum class RtfInterpreterState { Start = 0, Header = 1, Body = 2, Finished = 3 };

class RtfInterpreter : public IRtfElementVisitor {
public:
    // Join consecutive texts in one format into one run.
    bool mergeTextRuns = true;

    // Reads the text into a new tree, which this interpreter keeps. Malformed
    // input raises RtfException and leaves no tree.
    void ParseRtf(const QString& rtfText);
    const RtfGroup* GetRootGroup() const { return root_.get(); }
    bool stopAfterRootGroup() const { return reader_.stopAfterRootGroup; }
    void setStopAfterRootGroup(bool stop) { reader_.stopAfterRootGroup = stop; }

    // Whether the group starts with \rtf1; never raises.
    static bool IsSupportedDocument(const RtfGroup* rootGroup);

    // Interprets the tree into a new document. Errors abandon the group in
    // which they happen; the document keeps what was added before.
    std::unique_ptr<RtfInterpretedDocument> Interpret(const RtfGroup& rootGroup);

    void VisitTag(const RtfTag& tag) override;
    void VisitGroup(const RtfGroup& group) override;
    void VisitText(const RtfText& text) override;

    // Adding visuals to the document being filled.
    void AddText(const QString& text);
    void FlushPendingText();
    void AddBreak(RtfBreakKind kind);
    void AddSpecialChar(RtfSpecialCharKind kind);
    void AddImage(RtfImageFormat format, int width, int height, int desiredWidth, int desiredHeight,
        int scaleWidthPercent, int scaleHeightPercent, const QString& imageDataHex);

private:
    void walkGroup(const RtfGroup& group);
    void visitHeaderGroup(const RtfGroup& group, const QString& destination);
    void visitBodyGroup(const RtfGroup& group, const QString& destination);
    void readGenerator(const RtfGroup& group);
    void walkUserPropertiesAlternative(const RtfGroup& group);
    void interpretBodyTag(const RtfTag& tag);
    bool interpretFormatTag(const RtfTag& tag);
    bool interpretDirectionTag(const RtfTag& tag);
    bool interpretVisualTag(const RtfTag& tag);
    void setFormat(const RtfTextFormat& format);
    const RtfColor& colorAt(int index) const;

    RtfReader reader_;
    std::unique_ptr<RtfGroup> root_;

    RtfInterpreterState state_ = RtfInterpreterState::Start;
    RtfInterpretedDocument* document_ = nullptr;
    RtfTextDirection sectionDirection_ = RtfTextDirection::LeftToRight;
    RtfTextDirection paragraphDirection_ = RtfTextDirection::LeftToRight;
    bool pictureSeen_ = false;
    QString pendingText_;
    const RtfTextFormat* pendingFormat_ = nullptr;

    RtfFontTableBuilder fontTableBuilder_;
    RtfColorTableBuilder colorTableBuilder_;
    RtfDocumentInfoBuilder documentInfoBuilder_;
    RtfUserPropertyBuilder userPropertyBuilder_;
    RtfImageBuilder imageBuilder_;
};

} // namespace RtfConversionTools
