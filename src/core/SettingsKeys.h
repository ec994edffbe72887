// Reads and changes an IXmlSerializable object by the keys of its field list,
// for code that converts settings without knowing the object's class (the
// schema upgrade). A key the object does not list reads as the default and
// takes no value.
#pragma once

#include "IXmlSerializable.h"

#include <QString>

class SettingsKeys {
public:
    explicit SettingsKeys(IXmlSerializable* object) : object_(object) { }

    bool has(const QString& key) const { return typeOf(key) >= 0; }
    qint64 integer(const QString& key, qint64 defaultValue = 0) const;
    double number(const QString& key, double defaultValue = 0) const;
    QString text(const QString& key, const QString& defaultValue = {}) const;

    void setInteger(const QString& key, qint64 value);
    void setNumber(const QString& key, double value);
    void setText(const QString& key, const QString& value);

private:
    int typeOf(const QString& key) const;
    // The key's value; empty (std::monostate) when the object lacks the key.
    XmlValue valueOf(const QString& key) const;

    IXmlSerializable* object_;
};
