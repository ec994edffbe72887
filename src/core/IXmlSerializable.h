// Settings objects describe their fields once, as (type code, key) pairs, and
// answer "give me the value of this key" and "take this value for this key".
// One generic writer turns any such object into an XML tree and one generic
// reader fills it back; the stored form is fixed, since texts kept in a
// database must load again in every build.
#pragma once

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

class XmlDocument;
class XmlElement;

// The type codes of the stored form; the Type attribute names them.
enum XmlFieldType : int {
    XmlInt8 = 0,
    XmlInt16 = 1,
    XmlInt32 = 2,
    XmlInt64 = 3,
    XmlUInt8 = 4,
    XmlUInt16 = 5,
    XmlUInt32 = 6,
    XmlUInt64 = 7,
    XmlBoolean = 8,
    XmlFloat = 9,
    XmlDouble = 10,
    XmlString = 11,
    XmlData = 12,
    XmlStringData = 13,
    XmlSerializable = 14,
};

struct XmlFieldInfo {
    XmlFieldInfo(int type, QString key) : type(type), key(std::move(key)) { }
    int type;
    QString key;
};
using XmlFieldList = std::vector<XmlFieldInfo>;

// One field's value on its way between an object and the XML, by type code:
// integers and Booleans (0 or 1) as qint64 or quint64, Float and Double as
// double, String and StringData as QString, Data as QByteArray. A nested
// object (code 14) is read from the element handed over and written into the
// document handed over.
using XmlValue
    = std::variant<std::monostate, qint64, quint64, double, QString, QByteArray, const XmlElement*, XmlDocument*>;

class IXmlSerializable {
public:
    virtual ~IXmlSerializable();
    // Objects compare by their fields; the interface itself holds none.
    bool operator==(const IXmlSerializable&) const = default;

    // Reads the object from the root element of its tree; the root's own name
    // is not compared. Keys the text lacks leave their members unchanged.
    virtual void ReadFromXml(const XmlElement& root);

    virtual bool IsCollection() const { return false; }
    virtual quint32 GetCollectionSize() const { return 0; }
    virtual void ReserveCollection(quint32 count) { }
    virtual void ClearCollection() { }
    virtual void RewindCollection() { }

    // The process-wide list of the class's fields, in the order they are written.
    virtual const XmlFieldList* GetFieldList() const = 0;
    // Takes the value of one key; keys the object does not know are ignored.
    virtual int SetValue(const QString& key, int type, const XmlValue& value) = 0;
    // Delivers the value of one key into out; a negative result leaves the field out.
    virtual int GetValue(const QString& key, int type, XmlValue& out) = 0;
    // The name of the root element.
    virtual QString GetTypeName() const = 0;

    // Replaces the document's root by the object's tree (the declaration stays);
    // false only when the object has no field list.
    virtual bool WriteToXml(XmlDocument& document);

    // The Type attribute of a type code; empty for codes outside 0..14.
    static QString TypeName(int type);

private:
    void WriteFields(const XmlFieldList& fields, XmlElement& parent);
    void ReadFields(const XmlFieldList& fields, const XmlElement& item);
};
