// The desktop's secret store (Secret Service, KWallet, macOS Keychain or the
// Windows credential store) through QtKeychain, under the service "Velmora2".
#pragma once

#include "SecretStore.h"

class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = QStringLiteral("Velmora2"));

    Status Write(const QString& key, const QString& secret) override;
    Status Read(const QString& key, QString* secret) override;
    Status Remove(const QString& key) override;

private:
    QString m_service;
};
