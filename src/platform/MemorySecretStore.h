// A secret store that lives in memory, for tests; it can also play a desktop
// without any secret store.
#pragma once

#include "SecretStore.h"

#include <QHash>

class MemorySecretStore : public SecretStore {
public:
    explicit MemorySecretStore(bool available = true) : m_available(available) { }

    Status Write(const QString& key, const QString& secret) override;
    Status Read(const QString& key, QString* secret) override;
    Status Remove(const QString& key) override;

    const QHash<QString, QString>& Secrets() const { return m_secrets; }

private:
    bool m_available;
    QHash<QString, QString> m_secrets;
};
