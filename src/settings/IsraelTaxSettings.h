// The tax-authority access state, held in the application settings. The two
// tokens are secrets: they live in the secret store, and the settings XML keeps
// their keys with empty text (an older file's clear tokens are moved into the
// store when read).
#pragma once

#include "settings/SettingsSecrets.h"
#include "core/XmlRecord.h"

class IsraelTaxSettings : public XmlRecord {
public:
    QString DonationsAccessToken;
    QString DonationsRefreshToken;
    qint64 ExpiresIn = 0; // seconds since 1970 (UTC); 0 when not set
    qint64 RefreshTokenExpiresIn = 0; // seconds since 1970 (UTC); 0 when not set

    bool operator==(const IsraelTaxSettings&) const = default;

    // Puts the tokens into the secret store now; Unavailable when the desktop
    // has none (the tokens then last only for this session).
    SecretStore::Status StoreTokens();

    void ReadFromXml(const XmlElement& root) override;
    const XmlFieldList* GetFieldList() const override;
    int SetValue(const QString& key, int type, const XmlValue& value) override;
    int GetValue(const QString& key, int type, XmlValue& out) override;
    QString GetTypeName() const override;

    static const QString AccessTokenSecret;
    static const QString RefreshTokenSecret;

protected:
    std::vector<XmlBinding> Bindings() override;

private:
    SettingsSecrets m_secrets;
    QString m_clearAccessToken; // what an older file held in clear
    QString m_clearRefreshToken;
};
