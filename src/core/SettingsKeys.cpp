/*
 * Converts between the caller's integer, double or text and the type the object's field list
 * declares for a key. Getters fetch the value through typeOf and valueOf and then choose by what
 * the variant holds; setters choose by the declared type and do nothing when it does not fit. Text
 * and numbers are never converted into each other.
 */
#include "SettingsKeys.h"

#include "IXmlSerializable.h"

namespace {

// The range tests rely on the enumerators of each integer family being consecutive.
bool isUnsigned(int type) { return type >= XmlUInt8 && type <= XmlUInt64; }

bool isSigned(int type) { return (type >= XmlInt8 && type <= XmlInt64) || type == XmlBoolean; }

bool isFloating(int type) { return type == XmlFloat || type == XmlDouble; }

bool isText(int type) { return type == XmlString || type == XmlStringData; }

} // namespace

int SettingsKeys::typeOf(const QString& key) const
{
    if (!object_ || !object_->GetFieldList())
        return -1;
    for (const XmlFieldInfo& field : *object_->GetFieldList()) {
        if (field.key == key)
            return field.type;
    }
    return -1;
}

XmlValue SettingsKeys::valueOf(const QString& key) const
{
    const int type = typeOf(key);
    XmlValue value;
    // A negative result from GetValue counts as a missing key, so the getters fall back to their
    // default.
    if (type < 0 || object_->GetValue(key, type, value) < 0)
        return {};
    return value;
}

qint64 SettingsKeys::integer(const QString& key, qint64 defaultValue) const
{
    const XmlValue value = valueOf(key);
    if (const qint64* v = std::get_if<qint64>(&value))
        return *v;
    if (const quint64* v = std::get_if<quint64>(&value))
        return qint64(*v);
    // The fraction is cut off toward zero: 2.9 reads as 2.
    if (const double* v = std::get_if<double>(&value))
        return qint64(*v);
    return defaultValue;
}

double SettingsKeys::number(const QString& key, double defaultValue) const
{
    const XmlValue value = valueOf(key);
    if (const double* v = std::get_if<double>(&value))
        return *v;
    if (const qint64* v = std::get_if<qint64>(&value))
        return double(*v);
    if (const quint64* v = std::get_if<quint64>(&value))
        return double(*v);
    return defaultValue;
}

QString SettingsKeys::text(const QString& key, const QString& defaultValue) const
{
    const XmlValue value = valueOf(key);
    if (const QString* v = std::get_if<QString>(&value))
        return *v;
    return defaultValue;
}

void SettingsKeys::setInteger(const QString& key, qint64 value)
{
    const int type = typeOf(key);
    // A boolean becomes 0 or 1, so 5 is stored as 1. For an unsigned key a negative value wraps:
    // -1 is passed on as 2^64 - 1.
    if (isSigned(type))
        object_->SetValue(key, type, XmlValue(type == XmlBoolean ? qint64(value != 0) : value));
    else if (isUnsigned(type))
        object_->SetValue(key, type, XmlValue(quint64(value)));
    else if (isFloating(type))
        object_->SetValue(key, type, XmlValue(double(value)));
}

void SettingsKeys::setNumber(const QString& key, double value)
{
    const int type = typeOf(key);
    if (isFloating(type))
        object_->SetValue(key, type, XmlValue(value));
    else if (isSigned(type) || isUnsigned(type))
        setInteger(key, qint64(value));
}

void SettingsKeys::setText(const QString& key, const QString& value)
{
    const int type = typeOf(key);
    if (isText(type))
        object_->SetValue(key, type, XmlValue(value));
}
