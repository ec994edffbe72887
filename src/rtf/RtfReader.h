// Reads RTF text into an element tree, decoding byte escapes in the code page
// of the current font or document, Unicode escapes with their fallback
// characters and escaped braces and backslashes on the way.
#pragma once

#include "rtf/RtfCodePage.h"
#include "rtf/RtfElement.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace RtfConversionTools {

class RtfReader {
public:
    // Deeper nesting than this is refused, so that deep input cannot exhaust
    // the stack of the reader or of the visitors that walk the tree.
    static constexpr int kMaxNestingLevel = 512;

    // Stop at the end of the first root group instead of reading to the end.
    bool stopAfterRootGroup = false;

    // Reads the text up to its end or its first zero character. A null text or
    // malformed input raises RtfException; then no tree is kept.
    std::unique_ptr<RtfGroup> Read(QStringView text);

private:
    void reset(QStringView text);
    bool atEnd() const { return position_ >= text_.size(); }
    char16_t peek(qsizetype offset = 0) const;
    void failAtEnd() const;

    void openGroup();
    void closeGroup();
    void readEscape();
    void readControlWord();
    void readHexEscapes();
    void handleTag(const QString& name, const QString& valueText);
    void trackFontTable(const RtfTag& tag);
    void skipUnicodeFallback();
    void flushText();
    void setCodePage(int codePage);

    QStringView text_;
    qsizetype position_ = 0;
    std::vector<RtfGroup*> groupStack_;
    RtfGroup* currentGroup_ = nullptr;
    std::unique_ptr<RtfGroup> openRoot_;
    std::unique_ptr<RtfGroup> root_;
    QString pendingText_;
    int nestingLevel_ = 0;
    int unicodeSkipCount_ = 1;
    std::vector<int> skipCountStack_;
    int codePage_ = 1252;
    std::vector<int> codePageStack_;
    int tagCount_ = 0;
    int groupStartCount_ = 0;
    int fontTableLevel_ = -1;
    QString fontTableFontId_;
    bool themeFont_ = false;
    QHash<QString, int> fontCodePages_;
    bool closedAnyGroup_ = false;
    bool consumedByTag_ = false;
    CodePageDecoder decoder_;
};

} // namespace RtfConversionTools
