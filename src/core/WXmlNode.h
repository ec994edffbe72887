// The small XML reader of the language files. It works on UTF-16 text and is
// forgiving the way those files need: a missing end tag is reported but the
// tree is kept, and the leading declaration stays open as the parent of
// everything after it.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class WXmlNode {
public:
    // Error codes of a parse; 0, 1 and 2 keep the tree.
    enum Error : int {
        NoError = 0,
        UnclosedElement = 1,
        NoElement = 2,
        EmptyFile = 3,
        MissingTagName = 4,
        BadEndTag = 5,
        UnmatchedEndTag = 6,
        UnclosedClearSection = 7,
        MisplacedToken = 8,
        NoText = 9,
        CannotOpenFile = 10,
        UnknownEntity = 12,
        CannotConvert = 14,
        NestedTooDeep = 15, // a stray file must not run the stack out
    };

    struct ParseResult {
        int error = NoError;
        int line = 0; // 1-based
        int column = 0; // 1-based
    };

    // A section of raw content between an opener and its closer, such as a
    // comment or CDATA; never part of an element's text.
    struct ClearSection {
        QString content;
        QString openTag;
        QString closeTag;
    };

    WXmlNode() = default; // the empty handle

    static WXmlNode ParseFile(const QString& path, ParseResult& result);
    static WXmlNode ParseString(const QString& text, ParseResult& result);
    // Decodes a language file's bytes: UTF-16 (with or without byte-order
    // mark), UTF-8 with its mark, else the ANSI code page. Empty optional when
    // the bytes cannot be converted.
    static std::optional<QString> DecodeFileBytes(const QByteArray& bytes);

    bool isEmpty() const { return !node_; }
    QString name() const;
    bool isDeclaration() const;
    WXmlNode parent() const;

    int childCount() const;
    WXmlNode child(int index) const; // the empty handle past the end
    int textCount() const;
    QString text(int index) const;
    QString firstText() const;
    int clearSectionCount() const;
    ClearSection clearSection(int index) const;
    int attributeCount() const;

    // Attribute names are compared without regard to case; the first of a
    // name wins. No value when the attribute or its value is missing.
    std::optional<QString> attribute(const QString& name) const;
    QString attributeText(const QString& name) const { return attribute(name).value_or(QString()); }

    // Releases this handle's reference; the node is freed with its last one.
    void ReleaseData() { node_.reset(); }

    struct Node;

private:
    explicit WXmlNode(std::shared_ptr<Node> node) : node_(std::move(node)) { }
    std::shared_ptr<Node> node_;
};
