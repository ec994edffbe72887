// What stands around the root element: the declaration, and comments before
// and after the root (these come only from parsed input).
#pragma once

#include <QByteArray>

#include <vector>

class XmlHeader {
public:
    static constexpr const char* DefaultDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>";

    XmlHeader();
    ~XmlHeader();
    XmlHeader(const XmlHeader&) = delete;
    XmlHeader& operator=(const XmlHeader&) = delete;

    QByteArray Declaration() const { return m_declaration; }
    void SetDeclaration(const QByteArray& declaration);
    void AddComment(const QByteArray& text, bool beforeRoot);

    // Before the root: the declaration and the comments before it; after: the
    // comments after it. Appends to out when given; returns the byte length.
    int Export(bool beforeRoot, bool compact, QByteArray* out) const;

private:
    struct Comment {
        QByteArray text;
        bool beforeRoot;
    };
    QByteArray m_declaration;
    std::vector<Comment> m_comments;
};
