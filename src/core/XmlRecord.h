// An IXmlSerializable whose fields are plain members: the class lists each key
// with its type code and the member that holds it, and SetValue and GetValue
// follow from that list. The member's own type decides how a value is stored
// (a Boolean goes into a one-byte flag or a 32-bit switch alike), the type code
// only how it is written.
#pragma once

#include "IXmlSerializable.h"
#include "Money.h"

#include <QStringView>

#include <variant>
#include <vector>

using XmlMemberRef = std::variant<qint8*, qint16*, qint32*, qint64*, quint8*, quint16*, quint32*, quint64*, bool*,
    float*, double*, Money*, QString*, QByteArray*, IXmlSerializable*>;

struct XmlBinding {
    int type;
    QStringView key;
    XmlMemberRef member;
};

class XmlRecord : public IXmlSerializable {
public:
    bool operator==(const XmlRecord&) const = default;

    // The member of a known key takes the value; 0 in every case.
    int SetValue(const QString& key, int type, const XmlValue& value) override;
    // Copies the member of a known key into out and answers 0; -1 for any other key.
    int GetValue(const QString& key, int type, XmlValue& out) override;

protected:
    XmlRecord() = default;
    XmlRecord(const XmlRecord&) = default;
    XmlRecord& operator=(const XmlRecord&) = default;

    // The fields in stored order, bound to this object's members.
    virtual std::vector<XmlBinding> Bindings() = 0;
    static XmlFieldList FieldListOf(const std::vector<XmlBinding>& bindings);

    // The binding of a key, or null.
    static const XmlBinding* Find(const std::vector<XmlBinding>& bindings, const QString& key);
    static void Assign(const XmlMemberRef& member, const XmlValue& value);
    static void Deliver(const XmlMemberRef& member, int type, XmlValue& out);
};
