/*
 * Keeps secrets in a hash and follows the same rules as a lasting store, such as an empty secret
 * removing its key; when built as unavailable, it refuses all three operations.
 */
#include "MemorySecretStore.h"

SecretStore::Status MemorySecretStore::Write(const QString& key, const QString& secret)
{
    if (!m_available)
        return Status::Unavailable;
    if (secret.isEmpty())
        m_secrets.remove(key);
    else
        m_secrets.insert(key, secret);
    return Status::Ok;
}

SecretStore::Status MemorySecretStore::Read(const QString& key, QString* secret)
{
    // Cleared first, so a failed read leaves no earlier secret with the caller.
    secret->clear();
    if (!m_available)
        return Status::Unavailable;
    const auto it = m_secrets.constFind(key);
    if (it == m_secrets.constEnd())
        return Status::NotFound;
    *secret = *it;
    return Status::Ok;
}

SecretStore::Status MemorySecretStore::Remove(const QString& key)
{
    if (!m_available)
        return Status::Unavailable;
    m_secrets.remove(key);
    return Status::Ok;
}
