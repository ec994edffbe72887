// The secrets of a settings object (the SMTP password, the tax-authority
// tokens) live in the platform's secret store; the settings XML keeps their
// keys with empty text. A clear value found in an older file is moved into
// the store as soon as it is read.
#pragma once

#include "platform/SecretStore.h"

#include <QHash>
#include <QString>

class SettingsSecrets {
public:
    // Stores the value when it differs from what the store is known to hold.
    SecretStore::Status Persist(const QString& storeKey, const QString& value);
    // The value to use after reading the settings: a clear value from older XML
    // (moved into the store now), else the stored one; empty when the store has
    // none or cannot be reached.
    QString Restore(const QString& storeKey, const QString& clearFromXml);

    // Bookkeeping of what the store holds; not part of the settings' value.
    bool operator==(const SettingsSecrets&) const { return true; }

private:
    QHash<QString, QString> m_known;
};
