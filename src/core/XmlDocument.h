// A small XML document kept in UTF-8: the declaration with its comments, and
// one root element. It reads only text this program wrote, so the parser is
// tolerant rather than validating: it never fails, it returns whatever tree it
// could build.
#pragma once

#include "XmlElement.h"
#include "XmlHeader.h"

#include <QByteArray>
#include <QString>

#include <memory>

class XmlDocument {
public:
    // The default declaration and an empty root element named "root".
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Builds prolog and root from UTF-8 text (a leading byte-order mark is skipped).
    void Parse(const char* utf8, qsizetype size);
    void Parse(const QByteArray& utf8) { Parse(utf8.constData(), utf8.size()); }
    // Empties the document and parses; a null or empty text gives the new-document state.
    void ParseWide(const QString& text);

    // The whole text: declaration, comments before the root, root, comments after.
    QByteArray ToUtf8() const;
    QString ToWideString() const;

    XmlHeader& Prolog() { return *m_prolog; }
    const XmlHeader& Prolog() const { return *m_prolog; }
    XmlElement* Root() const { return m_root.get(); }
    void SetRoot(std::unique_ptr<XmlElement> root);
    std::unique_ptr<XmlElement> TakeRoot();

    // Frees root and prolog, as before a refill.
    void Clear();

private:
    std::unique_ptr<XmlHeader> m_prolog;
    std::unique_ptr<XmlElement> m_root;
};
