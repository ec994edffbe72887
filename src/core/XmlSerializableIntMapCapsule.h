// Presents one entry of an integer-keyed map of objects as a serialisable
// object with the fields "Key" and "Object", so that a collection can store
// its entries one by one.
#pragma once

#include "IXmlSerializable.h"

class XmlSerializableIntMapCapsule : public IXmlSerializable {
public:
    XmlSerializableIntMapCapsule(qint32* key, IXmlSerializable* object);

    const XmlFieldList* GetFieldList() const override;
    int SetValue(const QString& key, int type, const XmlValue& value) override;
    int GetValue(const QString& key, int type, XmlValue& out) override;
    QString GetTypeName() const override;

private:
    qint32* m_key;
    IXmlSerializable* m_object;
};
