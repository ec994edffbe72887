/*
 * Keeps the tax-authority tokens out of the settings XML by catching their two keys in SetValue
 * and GetValue, while the expiry times take the normal XmlRecord path. Reading ends by restoring
 * the tokens from the secret store, and writing puts them into it.
 */
#include "IsraelTaxSettings.h"

const QString IsraelTaxSettings::AccessTokenSecret = QStringLiteral("IsraelTaxSettings.DonationsAccessToken");
const QString IsraelTaxSettings::RefreshTokenSecret = QStringLiteral("IsraelTaxSettings.DonationsRefreshToken");

SecretStore::Status IsraelTaxSettings::StoreTokens()
{
    const SecretStore::Status access = m_secrets.Persist(AccessTokenSecret, DonationsAccessToken);
    const SecretStore::Status refresh = m_secrets.Persist(RefreshTokenSecret, DonationsRefreshToken);
    // Both tokens are tried even if the first fails; the first failure is the one reported.
    return access != SecretStore::Status::Ok ? access : refresh;
}

void IsraelTaxSettings::ReadFromXml(const XmlElement& root)
{
    m_clearAccessToken.clear();
    m_clearRefreshToken.clear();
    // The base class calls SetValue, which only collects clear tokens; Restore then gets them as
    // its second argument. They are emptied before, so that a missing key leaves nothing old, and
    // afterwards, so that no clear copy stays or affects operator==.
    XmlRecord::ReadFromXml(root);
    DonationsAccessToken = m_secrets.Restore(AccessTokenSecret, m_clearAccessToken);
    DonationsRefreshToken = m_secrets.Restore(RefreshTokenSecret, m_clearRefreshToken);
    m_clearAccessToken.clear();
    m_clearRefreshToken.clear();
}

const XmlFieldList* IsraelTaxSettings::GetFieldList() const
{
    static const XmlFieldList fields = FieldListOf(IsraelTaxSettings().Bindings());
    return &fields;
}

int IsraelTaxSettings::SetValue(const QString& key, int type, const XmlValue& value)
{
    if (key == u"DonationsAccessToken" || key == u"DonationsRefreshToken") {
        const auto* text = std::get_if<QString>(&value);
        (key == u"DonationsAccessToken" ? m_clearAccessToken : m_clearRefreshToken) = text ? *text : QString();
        return 0;
    }
    return XmlRecord::SetValue(key, type, value);
}

int IsraelTaxSettings::GetValue(const QString& key, int type, XmlValue& out)
{
    if (key == u"DonationsAccessToken" || key == u"DonationsRefreshToken") {
        // Writing either key stores both tokens, and the XML receives empty text.
        StoreTokens();
        out = QString();
        return 0;
    }
    return XmlRecord::GetValue(key, type, out);
}

QString IsraelTaxSettings::GetTypeName() const { return QStringLiteral("IsraelTaxSettings"); }

std::vector<XmlBinding> IsraelTaxSettings::Bindings()
{
    return {
        {XmlString, u"DonationsAccessToken", &DonationsAccessToken},
        {XmlString, u"DonationsRefreshToken", &DonationsRefreshToken},
        {XmlInt64, u"ExpiresIn", &ExpiresIn},
        {XmlInt64, u"RefreshTokenExpiresIn", &RefreshTokenExpiresIn},
    };
}
