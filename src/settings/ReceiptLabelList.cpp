/*
 * Stores receipt labels by id and passes them to and from XML as repeated "Item" elements. Writing
 * walks the map with a cursor: RewindCollection first, then one GetValue call for each label.
 */
#include "ReceiptLabelList.h"

#include "core/XmlDocument.h"
#include "core/XmlSerializableIntMapCapsule.h"

ReceiptLabelList& ReceiptLabelList::operator=(const ReceiptLabelList& other)
{
    m_labels = other.m_labels;
    // An iterator of the other map would be meaningless here, so the cursor goes to this map's
    // end.
    m_cursor = m_labels.end();
    return *this;
}

ReceiptLabelSettings& ReceiptLabelList::operator[](qint32 id)
{
    const auto found = m_labels.find(id);
    if (found != m_labels.end())
        return found->second;
    // A missing id is added with its default label; LabelOf returns the same default without
    // adding it.
    return m_labels.emplace(id, ReceiptLabelSettings::DefaultFor(id)).first->second;
}

ReceiptLabelSettings ReceiptLabelList::LabelOf(qint32 id) const
{
    const auto found = m_labels.find(id);
    return found != m_labels.end() ? found->second : ReceiptLabelSettings::DefaultFor(id);
}

bool ReceiptLabelList::Add(qint32 id, const ReceiptLabelSettings& label) { return m_labels.emplace(id, label).second; }

void ReceiptLabelList::ClearCollection()
{
    m_labels.clear();
    m_cursor = m_labels.end();
}

void ReceiptLabelList::RewindCollection() { m_cursor = m_labels.begin(); }

const XmlFieldList* ReceiptLabelList::GetFieldList() const
{
    static const XmlFieldList fields {{XmlSerializable, QStringLiteral("Item")}};
    return &fields;
}

int ReceiptLabelList::SetValue(const QString& key, int type, const XmlValue& value)
{
    const auto* element = std::get_if<const XmlElement*>(&value);
    if (key != u"Item" || !element || !*element)
        return 0;
    qint32 id = 0;
    ReceiptLabelSettings label;
    XmlSerializableIntMapCapsule(&id, &label).ReadFromXml(**element);
    // Add does not overwrite, so of two items with the same id the first one read stays.
    Add(id, label);
    return 0;
}

int ReceiptLabelList::GetValue(const QString& key, int type, XmlValue& out)
{
    auto* const* document = std::get_if<XmlDocument*>(&out);
    // The end of the map gives -1: with two labels, the third call after a rewind returns it.
    if (key != u"Item" || m_cursor == m_labels.end() || !document || !*document)
        return -1;
    qint32 id = m_cursor->first;
    XmlSerializableIntMapCapsule(&id, &m_cursor->second).WriteToXml(**document);
    ++m_cursor;
    return 0;
}

QString ReceiptLabelList::GetTypeName() const { return QStringLiteral("ReceiptLabelList"); }
