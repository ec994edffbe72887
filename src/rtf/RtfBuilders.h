// The small visitors that each read one kind of group for the interpreter:
// the font and colour tables, the information block, user properties and
// pictures, and the text and timestamp collectors they use.
#pragma once

#include "rtf/RtfDocumentInfo.h"
#include "rtf/RtfElementVisitor.h"
#include "rtf/RtfEnums.h"
#include "rtf/RtfInterpretedDocument.h"

#include <QString>

namespace RtfConversionTools {

class RtfTextBuilder : public RtfElementVisitorBase {
public:
    RtfTextBuilder() : RtfElementVisitorBase(RtfVisitOrder::ChildrenFirst) { }
    void Reset() { text_.clear(); }
    // The text of the group, nested groups included, in document order.
    QString CollectText(const RtfGroup& group);
    const QString& text() const { return text_; }

protected:
    void OnText(const RtfText& text) override;

private:
    QString text_;
};

class RtfTimestampBuilder : public RtfElementVisitorBase {
public:
    RtfTimestampBuilder() : RtfElementVisitorBase(RtfVisitOrder::GroupFirst) { }
    void Reset();
    RtfTimestamp timestamp;

protected:
    void OnTag(const RtfTag& tag) override;
};

class RtfFontBuilder : public RtfElementVisitorBase {
public:
    RtfFontBuilder() : RtfElementVisitorBase(RtfVisitOrder::GroupOnly) { }
    // Everything but the id back to its first value.
    void Reset();
    // The collected name without its final ";", trimmed; empty without the ";".
    QString CleanedName() const;

    QString id;
    int fontNumber = 0;
    int charSet = 0;
    int codePage = 0;
    RtfFontKind kind = RtfFontKind::Nil;
    RtfFontPitch pitch = RtfFontPitch::Default;
    QString name;

protected:
    void OnTag(const RtfTag& tag) override;
    void OnGroup(const RtfGroup& group) override;
    void OnText(const RtfText& text) override;
};

class RtfFontTableBuilder : public RtfElementVisitorBase {
public:
    RtfFontTableBuilder() : RtfElementVisitorBase(RtfVisitOrder::GroupOnly) { }
    void SetFonts(RtfFontCollection* fonts) { fonts_ = fonts; }

protected:
    void OnGroup(const RtfGroup& group) override;

private:
    void readFontGroup(const RtfGroup& group);
    void readFontsWithoutGroups(const RtfGroup& table);
    void addFont();

    RtfFontBuilder fontBuilder_;
    RtfFontCollection* fonts_ = nullptr;
};

class RtfColorTableBuilder : public RtfElementVisitorBase {
public:
    RtfColorTableBuilder() : RtfElementVisitorBase(RtfVisitOrder::GroupOnly) { }
    void SetColors(RtfColorCollection* colors) { colors_ = colors; }

protected:
    void OnTag(const RtfTag& tag) override;
    void OnGroup(const RtfGroup& group) override;
    void OnText(const RtfText& text) override;

private:
    RtfColorCollection* colors_ = nullptr;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
};

class RtfDocumentInfoBuilder : public RtfElementVisitorBase {
public:
    RtfDocumentInfoBuilder() : RtfElementVisitorBase(RtfVisitOrder::GroupOnly) { }
    void SetDocumentInfo(RtfDocumentInfo* info) { info_ = info; }

protected:
    void OnTag(const RtfTag& tag) override;
    void OnGroup(const RtfGroup& group) override;

private:
    RtfDocumentInfo* info_ = nullptr;
    RtfTextBuilder textBuilder_;
    RtfTimestampBuilder timestampBuilder_;
};

// Reads {\*\userprops}; the document keeps no property (nothing here uses them).
class RtfUserPropertyBuilder : public RtfElementVisitorBase {
public:
    RtfUserPropertyBuilder() : RtfElementVisitorBase(RtfVisitOrder::GroupOnly) { }
    void SetUserProperties(RtfDocumentPropertyCollection* properties) { properties_ = properties; }

protected:
    void OnTag(const RtfTag& tag) override;
    void OnGroup(const RtfGroup& group) override;

private:
    RtfDocumentPropertyCollection* properties_ = nullptr;
    RtfTextBuilder textBuilder_;
    int propertyType_ = 0;
    QString propertyName_;
    QString staticValue_;
    QString linkValue_;
};

class RtfImageBuilder : public RtfElementVisitorBase {
public:
    RtfImageBuilder() : RtfElementVisitorBase(RtfVisitOrder::ChildrenFirst) { }
    void VisitGroup(const RtfGroup& group) override;

    RtfImageFormat format = RtfImageFormat::Bmp;
    int width = 0;
    int height = 0;
    int desiredWidth = 0;
    int desiredHeight = 0;
    int scaleWidthPercent = 100;
    int scaleHeightPercent = 100;
    QString imageDataHex;

protected:
    void OnTag(const RtfTag& tag) override;
    void OnText(const RtfText& text) override;

private:
    void reset();
    void visitPicture(const RtfGroup& picture);

    bool inPicture_ = false;
    // Above 0 while visiting a nested {\*\...} group of the picture, such as
    // {\*\blipuid}: its text describes the picture and is not part of it.
    int optionalGroupDepth_ = 0;
};

} // namespace RtfConversionTools
