/*
 * Keeps secrets in the platform's store and remembers in m_known what was last written or read, so
 * an unchanged value costs no write.
 */
#include "SettingsSecrets.h"

SecretStore::Status SettingsSecrets::Persist(const QString& storeKey, const QString& value)
{
    // A key not yet known compares as empty, so an empty value for it returns Ok without touching
    // the store.
    if (m_known.value(storeKey) == value)
        return SecretStore::Status::Ok;
    const SecretStore::Status status = SecretStore::Instance().Write(storeKey, value);
    if (status == SecretStore::Status::Ok)
        m_known.insert(storeKey, value);
    return status;
}

QString SettingsSecrets::Restore(const QString& storeKey, const QString& clearFromXml)
{
    if (!clearFromXml.isEmpty()) {
        // Kept for this session even when the store is missing; never written back in clear.
        Persist(storeKey, clearFromXml);
        return clearFromXml;
    }
    QString value;
    if (SecretStore::Instance().Read(storeKey, &value) != SecretStore::Status::Unavailable)
        m_known.insert(storeKey, value);
    return value;
}
