// The visuals of an interpreted document, in document order: runs of text
// with their format, breaks, special characters and pictures.
#pragma once

#include "rtf/RtfEnums.h"

#include <QString>

namespace RtfConversionTools {

class RtfTextFormat;

class RtfVisual {
public:
    virtual ~RtfVisual() = default;
    RtfVisualKind GetKind() const { return kind_; }
    virtual bool IsEqual(const RtfVisual& other) const;

protected:
    explicit RtfVisual(RtfVisualKind kind) : kind_(kind) { }

private:
    RtfVisualKind kind_;
};

class RtfVisualText : public RtfVisual {
public:
    // Raises RtfException for an empty text or a missing format.
    RtfVisualText(const QString& text, const RtfTextFormat* format);
    bool IsEqual(const RtfVisual& other) const override;

    QString text;
    const RtfTextFormat* format; // one of the document's formats
};

class RtfVisualBreak : public RtfVisual {
public:
    explicit RtfVisualBreak(RtfBreakKind kind) : RtfVisual(RtfVisualKind::Break), breakKind(kind) { }
    bool IsEqual(const RtfVisual& other) const override;

    RtfBreakKind breakKind;
};

class RtfVisualSpecialChar : public RtfVisual {
public:
    explicit RtfVisualSpecialChar(RtfSpecialCharKind kind) : RtfVisual(RtfVisualKind::SpecialChar), charKind(kind) { }
    bool IsEqual(const RtfVisual& other) const override;

    RtfSpecialCharKind charKind;
};

class RtfVisualImage : public RtfVisual {
public:
    RtfVisualImage() : RtfVisual(RtfVisualKind::Image) { }
    bool IsEqual(const RtfVisual& other) const override;

    RtfImageFormat format = RtfImageFormat::Bmp;
    RtfTextAlignment alignment = RtfTextAlignment::Left;
    int width = 0;
    int height = 0;
    int desiredWidth = 0; // twips
    int desiredHeight = 0; // twips
    int scaleWidthPercent = 100;
    int scaleHeightPercent = 100;
    QString imageDataHex; // the picture's bytes as hexadecimal text, as read
};

} // namespace RtfConversionTools
