// The result of interpreting rich text: fonts, colours, the distinct text
// formats, the information block and the visuals in document order.
#pragma once

#include "rtf/RtfColor.h"
#include "rtf/RtfDocumentInfo.h"
#include "rtf/RtfFont.h"
#include "rtf/RtfTextFormat.h"
#include "rtf/RtfVisual.h"

#include <QHash>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

namespace RtfConversionTools {

class RtfFontCollection {
public:
    // Raises RtfException when no font is given.
    void Add(std::unique_ptr<RtfFont> font);
    bool ContainsId(const QString& id) const { return index_.contains(id); }
    const RtfFont* FindById(const QString& id) const { return index_.value(id); }
    int Count() const { return int(items_.size()); }
    const RtfFont& operator[](int index) const { return *items_[size_t(index)]; }
    void Clear();

private:
    std::vector<std::unique_ptr<RtfFont>> items_;
    QHash<QString, const RtfFont*> index_;
};

// Entries are addressed by position (\cfN, \cbN).
using RtfColorCollection = std::vector<RtfColor>;

// Holds each distinct format once.
class RtfTextFormatCollection {
public:
    // The entry equal to the format, or -1.
    int IndexOf(const RtfTextFormat& format) const;
    // The entry equal to the format, added when there is none yet.
    const RtfTextFormat* Intern(const RtfTextFormat& format);
    int Count() const { return int(items_.size()); }
    const RtfTextFormat& operator[](int index) const { return *items_[size_t(index)]; }
    void Clear();

private:
    std::vector<std::unique_ptr<RtfTextFormat>> items_;
    std::unordered_multimap<std::size_t, int> byHash_;
};

using RtfVisualCollection = std::vector<std::unique_ptr<RtfVisual>>;
using RtfDocumentPropertyCollection = std::vector<RtfDocumentProperty>;

class RtfInterpretedDocument {
public:
    int rtfVersion = 1;
    RtfTextDirection documentDirection = RtfTextDirection::LeftToRight;
    RtfVisualCollection visuals;
    RtfFontCollection fonts;
    RtfColorCollection colors;
    RtfTextFormatCollection textFormats;
    RtfDocumentPropertyCollection userProperties;
    RtfDocumentInfo documentInfo;
    QString generator;
    QString defaultFontId = QStringLiteral("f0");
    // An error made the interpreter abandon part of a group: what it holds is
    // not all the text had.
    bool incomplete = false;

    // The format in force; when there is none, one in the default font and
    // the document's direction. Raises "Invalid default font!" when that font
    // is missing.
    const RtfTextFormat* GetCurrentTextFormat();
    // Makes the format (or the equal one already kept) the format in force.
    const RtfTextFormat* SetCurrentTextFormat(const RtfTextFormat& format);
    void PushTextFormat();
    // Raises "Invalid text context state!" when nothing was pushed.
    void PopTextFormat();
    void Reset();

private:
    std::vector<const RtfTextFormat*> formatStack_;
    const RtfTextFormat* currentTextFormat_ = nullptr;
};

} // namespace RtfConversionTools
