/*
 * Lets a map entry be read and written through the IXmlSerializable interface by forwarding to a
 * key and an object held elsewhere. The capsule owns neither, so both must outlive it.
 */
#include "XmlSerializableIntMapCapsule.h"

#include "XmlDocument.h"

XmlSerializableIntMapCapsule::XmlSerializableIntMapCapsule(qint32* key, IXmlSerializable* object)
    : m_key(key), m_object(object)
{
}

const XmlFieldList* XmlSerializableIntMapCapsule::GetFieldList() const
{
    // One list serves all capsules, built on the first call.
    static const XmlFieldList fields {{XmlInt32, QStringLiteral("Key")}, {XmlSerializable, QStringLiteral("Object")}};
    return &fields;
}

int XmlSerializableIntMapCapsule::SetValue(const QString& key, int type, const XmlValue& value)
{
    if (key == u"Key") {
        // Only a qint64 is accepted; any other kind leaves the key as it was.
        if (const auto* number = std::get_if<qint64>(&value))
            *m_key = qint32(*number);
    } else if (key == u"Object") {
        if (const auto* element = std::get_if<const XmlElement*>(&value); element && *element)
            m_object->ReadFromXml(**element);
    }
    return 0;
}

int XmlSerializableIntMapCapsule::GetValue(const QString& key, int type, XmlValue& out)
{
    if (key == u"Key") {
        out = qint64(*m_key);
        return 0;
    }
    if (key == u"Object") {
        // The caller supplies the document in out; without one nothing is written, yet the answer
        // is still 0.
        if (auto* const* document = std::get_if<XmlDocument*>(&out); document && *document)
            m_object->WriteToXml(**document);
        return 0;
    }
    return -1;
}

QString XmlSerializableIntMapCapsule::GetTypeName() const { return QStringLiteral("IntKey_XmlSerializable_Map"); }
