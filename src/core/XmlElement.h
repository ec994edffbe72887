// One element of the program's small XML tree. Everything is kept in UTF-8 and in
// written (escaped) form: names, values and texts given to the building
// operations are escaped when stored, parsed ones are kept exactly as they
// appeared. Export writes the stored form; every reading operation resolves
// entities.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct XmlAttribute {
    XmlAttribute(QByteArray name, QByteArray value);
    ~XmlAttribute();
    XmlAttribute(const XmlAttribute&) = delete;
    XmlAttribute& operator=(const XmlAttribute&) = delete;

    QByteArray name;
    QByteArray value;
};

// A text, comment or CDATA section, with the number of child elements that
// preceded it when it was added: that decides where it is written.
struct XmlTextItem {
    QByteArray text;
    int position = 0;
};

class XmlElement {
public:
    // The name is escaped; the layout is the default one (tab-indented).
    explicit XmlElement(const QString& name = QStringLiteral("root"));
    ~XmlElement();
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    // Builds an element from parsed input: the name is kept as it stands.
    static std::unique_ptr<XmlElement> FromWritten(const QByteArray& name);

    QByteArray WrittenName() const { return m_name; }
    QString Name() const;
    void SetName(const QString& name);
    XmlElement* Parent() const { return m_parent; }

    int ChildCount() const { return int(m_children.size()); }
    XmlElement* Child(int index) const { return m_children[size_t(index)].get(); }
    XmlElement* AddChild(std::unique_ptr<XmlElement> child);
    std::unique_ptr<XmlElement> TakeChild(int index);

    int AttributeCount() const { return int(m_attributes.size()); }
    int AddAttribute(const QString& name, const QString& value);
    int AddAttribute(const QString& name, quint32 value);
    int AddWrittenAttribute(const QByteArray& name, const QByteArray& value);
    // Index of the first attribute whose resolved name equals the UTF-8 name; -1 when none.
    int FindAttribute(const QByteArray& name) const;
    QString AttributeName(int index) const;
    QString AttributeValue(int index) const;

    int TextCount() const { return int(m_texts.size()); }
    void AddText(const QByteArray& utf8);
    void AddWrittenText(const QByteArray& text);
    QByteArray WrittenText(int index) const { return m_texts[size_t(index)].text; }
    QString TextAsString(int index) const;
    qint32 TextAsInt(int index) const;
    quint32 TextAsUInt(int index) const;
    // Pairs of hexadecimal digits (either case) to bytes; an odd last digit is ignored.
    QByteArray TextAsBytes(int index) const;
    // Those bytes up to the first zero byte, read as UTF-8.
    QString TextAsHexString(int index) const;
    // Lower-case hexadecimal, two digits per byte, high digit first.
    void AddTextFromBytes(const QByteArray& bytes);

    int CommentCount() const { return int(m_comments.size()); }
    QByteArray Comment(int index) const { return m_comments[size_t(index)].text; }
    void AddComment(const QByteArray& text);
    int CDataCount() const { return int(m_cdata.size()); }
    QByteArray CData(int index) const { return m_cdata[size_t(index)].text; }
    void AddCData(const QByteArray& text);

    bool IsCompact() const { return m_compact; }
    // Switches this element and all its descendants to the compact layout.
    void SetExportFlags();

    // Appends the element's text at the given depth (0 for a root) to out, when
    // out is given, and returns its byte length.
    int Export(QByteArray* out, int depth) const;

private:
    bool IsMultiLine() const;
    void AppendIndent(QByteArray& out, int count) const;

    QByteArray m_name;
    XmlElement* m_parent = nullptr;
    std::vector<std::unique_ptr<XmlElement>> m_children;
    std::vector<std::unique_ptr<XmlAttribute>> m_attributes;
    std::vector<XmlTextItem> m_texts;
    std::vector<XmlTextItem> m_comments;
    std::vector<XmlTextItem> m_cdata;
    bool m_compact = false;
    QByteArray m_indent = "\t";
};
