/*
 * Turns settings objects into XML trees and fills them back, driven by the type code and key of
 * each entry in the object's field list. Writing goes from GetValue through an XmlValue and
 * writtenContent to the element's text; reading goes from the element through readValue to
 * SetValue. The two conversions have to stay counterparts, or stored texts load with other values
 * than were written. Collections repeat the same field list for each item, and nested objects
 * travel as a child tree instead of text.
 */
#include "IXmlSerializable.h"

#include "XmlDocument.h"
#include "XmlEntities.h"
#include "XmlNumbers.h"

namespace {

// Accepts whichever number the object delivered: a double loses its fraction (2.9 gives 2), and an
// unset value or a text counts as 0.
qint64 asInteger(const XmlValue& value)
{
    if (const auto* v = std::get_if<qint64>(&value))
        return *v;
    if (const auto* v = std::get_if<quint64>(&value))
        return qint64(*v);
    if (const auto* v = std::get_if<double>(&value))
        return qint64(*v);
    return 0;
}

quint64 asUnsigned(const XmlValue& value)
{
    if (const auto* v = std::get_if<quint64>(&value))
        return *v;
    return quint64(asInteger(value));
}

double asDouble(const XmlValue& value)
{
    if (const auto* v = std::get_if<double>(&value))
        return *v;
    // Without this step a quint64 above 9223372036854775807 would go through asInteger and come
    // out negative.
    if (const auto* v = std::get_if<quint64>(&value))
        return double(*v);
    return double(asInteger(value));
}

template <class T> T valueOr(const XmlValue& value)
{
    if (const auto* v = std::get_if<T>(&value))
        return *v;
    return T();
}

// The text of a field element, by type code.
QByteArray writtenContent(int type, const XmlValue& value)
{
    switch (type) {
    case XmlInt8:
    case XmlInt16:
    case XmlInt32:
    case XmlInt64:
        return QByteArray::number(asInteger(value));
    case XmlUInt8:
    case XmlUInt16:
    case XmlUInt32:
    case XmlUInt64:
        return QByteArray::number(asUnsigned(value));
    case XmlBoolean:
        // Any nonzero number is written as "True"; the exact spelling matters, since readValue
        // compares with it.
        return asInteger(value) ? "True" : "False";
    case XmlFloat:
    case XmlDouble:
        return FormatXmlDouble(asDouble(value));
    case XmlString:
        return XmlEscape(valueOr<QString>(value).toUtf8());
    case XmlData:
        return valueOr<QByteArray>(value).toHex();
    case XmlStringData:
        // The terminating zero byte is part of the stored form: "AB" becomes "414200", and an
        // empty text "00".
        return (valueOr<QString>(value).toUtf8() + '\0').toHex();
    }
    return {};
}

// The value of a field element's first text, converted by the field's code.
XmlValue readValue(int type, const XmlElement& element)
{
    const bool hasText = element.TextCount() > 0;
    const QByteArray text = hasText ? XmlResolveEntities(element.WrittenText(0)) : QByteArray();
    switch (type) {
    case XmlInt8:
        // Numbers too large for the field wrap to its width instead of being refused: a text that
        // parses as 200 gives -56 here.
        return qint64(qint8(qint32(ParseXmlInteger(text))));
    case XmlInt16:
        return qint64(qint16(qint32(ParseXmlInteger(text))));
    case XmlInt32:
        return qint64(qint32(ParseXmlInteger(text)));
    case XmlInt64:
        return ParseXmlInteger(text);
    case XmlUInt8:
        return quint64(quint8(ParseXmlUnsigned(text)));
    case XmlUInt16:
        return quint64(quint16(ParseXmlUnsigned(text)));
    case XmlUInt32:
        return quint64(quint32(ParseXmlUnsigned(text)));
    case XmlUInt64:
        return ParseXmlUnsigned(text);
    case XmlBoolean:
        // Only the exact text "True" is true; "true", "1" and a missing text all read as 0.
        return qint64(text == "True" ? 1 : 0);
    case XmlFloat:
        // The detour through float rounds the number to single precision, so the object gets a
        // value that a Float field can hold.
        return double(float(ParseXmlDouble(text)));
    case XmlDouble:
        return ParseXmlDouble(text);
    case XmlString:
        return QString::fromUtf8(text);
    case XmlData:
        // Both hex forms are decoded by the element itself, which is asked for its text 0 only
        // when it has one.
        return hasText ? element.TextAsBytes(0) : QByteArray();
    case XmlStringData:
        return hasText ? element.TextAsHexString(0) : QString();
    }
    return {};
}

} // namespace

IXmlSerializable::~IXmlSerializable() = default;

QString IXmlSerializable::TypeName(int type)
{
    // Indexed by type code, so the order must follow XmlFieldType; a new code needs its name here
    // at the same position.
    static const char* const names[] = {"Int8", "Int16", "Int32", "Int64", "UInt8", "UInt16", "UInt32", "UInt64",
        "Boolean", "Float", "Double", "String", "Data", "StringData", "Serializable"};
    return type >= 0 && type <= XmlSerializable ? QString::fromLatin1(names[type]) : QString();
}

// The root is built and set even for an object without a field list, which leaves a bare named
// root in the document and gives false.
bool IXmlSerializable::WriteToXml(XmlDocument& document)
{
    auto root = std::make_unique<XmlElement>(GetTypeName());
    const XmlFieldList* fields = GetFieldList();
    if (fields && IsCollection()) {
        const quint32 size = GetCollectionSize();
        root->AddAttribute(QStringLiteral("CollectionSize"), size);
        // WriteFields is given no index, so the object has to know by itself which item its
        // GetValue calls are about; the rewind puts it back at the start before the first one.
        RewindCollection();
        for (quint32 i = 0; i < size; ++i) {
            auto item = std::make_unique<XmlElement>(QStringLiteral("Item"));
            item->AddAttribute(QStringLiteral("Index"), i);
            WriteFields(*fields, *item);
            root->AddChild(std::move(item));
        }
    } else if (fields) {
        WriteFields(*fields, *root);
    }
    document.SetRoot(std::move(root));
    return fields != nullptr;
}

void IXmlSerializable::WriteFields(const XmlFieldList& fields, XmlElement& parent)
{
    for (const XmlFieldInfo& field : fields) {
        if (field.type < XmlInt8 || field.type > XmlSerializable)
            continue;
        // Lives for this one field only: a nested object has to write its tree into it during
        // GetValue and must not keep the pointer.
        XmlDocument nested;
        XmlValue value;
        if (field.type == XmlSerializable)
            value = &nested;
        else if (field.type == XmlBoolean)
            value = qint64(0);
        if (GetValue(field.key, field.type, value) < 0)
            continue;

        auto element = std::make_unique<XmlElement>(field.key);
        element->AddAttribute(QStringLiteral("Type"), TypeName(field.type));
        if (field.type == XmlString)
            element->AddAttribute(QStringLiteral("Name"), field.key);
        if (field.type == XmlSerializable) {
            // A nested object that wrote nothing still gets an empty child, because ReadFields
            // expects exactly one child in such a field.
            auto child = nested.TakeRoot();
            element->AddChild(child ? std::move(child) : std::make_unique<XmlElement>());
        } else if (const QByteArray content = writtenContent(field.type, value); !content.isEmpty()) {
            element->AddWrittenText(content);
        }
        parent.AddChild(std::move(element));
    }
}

void IXmlSerializable::ReadFromXml(const XmlElement& root)
{
    const XmlFieldList* fields = GetFieldList();
    if (!fields)
        return;
    if (!IsCollection()) {
        ReadFields(*fields, root);
        return;
    }
    // CollectionSize serves only to reserve room. The items read are the children actually
    // present, whatever their names, so a wrong or missing count neither drops nor adds any.
    const int size = root.FindAttribute("CollectionSize");
    if (size >= 0)
        ReserveCollection(quint32(ParseXmlUnsigned(root.AttributeValue(size).toUtf8())));
    ClearCollection();
    for (int i = 0; i < root.ChildCount(); ++i)
        ReadFields(*fields, *root.Child(i));
}

// Goes through the elements present, not through the field list, so a key that occurs twice is set
// twice and the later value is delivered last. The type comes from the field list; the element's
// Type attribute is not consulted.
void IXmlSerializable::ReadFields(const XmlFieldList& fields, const XmlElement& item)
{
    for (int i = 0; i < item.ChildCount(); ++i) {
        const XmlElement& element = *item.Child(i);
        const QString name = element.Name();
        const auto field
            = std::find_if(fields.begin(), fields.end(), [&](const XmlFieldInfo& f) { return f.key == name; });
        if (field == fields.end() || field->type < XmlInt8 || field->type > XmlSerializable)
            continue;
        if (field->type == XmlSerializable) {
            // Stands in when the field does not hold exactly one child, so SetValue gets a valid
            // element rather than null. It is gone after this step, so the object must read from
            // it at once.
            const XmlElement emptyRoot;
            const XmlElement* nested = element.ChildCount() == 1 ? element.Child(0) : &emptyRoot;
            SetValue(field->key, field->type, nested);
        } else {
            SetValue(field->key, field->type, readValue(field->type, element));
        }
    }
}
