/*
 * Builds the addresses, headers and bodies of the OAuth 2.0 exchanges and of the donation report,
 * and hands them to PostAsync. A sign-in begins with AuthorizationUrl, goes on with
 * ExchangeAuthorizationCode and is later prolonged by RefreshAccessToken. Both grants pass through
 * requestToken, which turns the raw reply into token data with ParseTokenReply, while the report's
 * reply goes through ParseMultiReportReply.
 */
#include "receipts/IsraelTaxDonationsApiHelper.h"

#include "receipts/IsraelTaxApiConfig.h"

#include <QDateTime>

namespace {

// The path is appended as it stands, so the configured baseUrl must end with a slash.
QString tokenEndpoint() { return IsraelTaxApiConfig::Load().baseUrl + QStringLiteral("longtimetoken/oauth2/token"); }

QString reportEndpoint()
{
    return IsraelTaxApiConfig::Load().baseUrl + QStringLiteral("Multi-donations/v1/MultiReport");
}

// Begins with "&" because it is appended to a body that already has its grant fields.
QString clientCredentials()
{
    const IsraelTaxApiConfig config = IsraelTaxApiConfig::Load();
    return QStringLiteral("&client_id=") + IsraelTaxDonationsApiHelper::PercentEncode(config.clientId)
        + QStringLiteral("&client_secret=") + IsraelTaxDonationsApiHelper::PercentEncode(config.clientSecret);
}

IsraelTaxDonationsApiHelper::RequestHandle requestToken(
    const QString& body, IsraelTaxDonationsApiHelper::TokenCallback callback)
{
    return IsraelTaxDonationsApiHelper::PostAsync(tokenEndpoint(), IsraelTaxDonationsApiHelper::TokenRequestHeader(),
        body, [callback = std::move(callback)](bool ok, bool, int status, const QString& text) {
            // An empty std::function throws when called, so a caller may leave the callback out.
            // The cancelled flag is not passed on: a token callback sees only what ParseTokenReply
            // makes of ok, status and text.
            if (callback)
                callback(IsraelTaxDonationsApiHelper::ParseTokenReply(ok, status, text));
        });
}

} // namespace

QString IsraelTaxDonationsApiHelper::GetRedirectUri()
{
    // OAuthCallbackListener answers only the path "/callback", so the path here and the one it
    // checks must change together, and it must be started on this same port.
    return QStringLiteral("http://localhost:%1/callback").arg(IsraelTaxApiConfig::Load().callbackPort);
}

QString IsraelTaxDonationsApiHelper::PercentEncode(const QString& text)
{
    static const char hex[] = "0123456789abcdef";
    QString encoded;
    for (const char c : text.toUtf8()) {
        // Where char is signed, a byte above 0x7f is negative and the shift below would index
        // outside the table. The letter U+05D0 is the bytes d7 90 and becomes "%d7%90".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-'
            || byte == '.' || byte == '_' || byte == '~') {
            encoded += QChar(byte);
        } else {
            encoded += u'%';
            encoded += QChar(hex[byte >> 4]);
            encoded += QChar(hex[byte & 0x0f]);
        }
    }
    return encoded;
}

qint64 IsraelTaxDonationsApiHelper::ExpiryFromNow(qint32 seconds)
{
    return QDateTime::currentSecsSinceEpoch() + seconds;
}

bool IsraelTaxDonationsApiHelper::IsExpired(qint64 expiry)
{
    // The second of expiry itself counts as expired: an expiry of 1000 still holds at 999 and has
    // passed at 1000.
    return expiry == 0 || QDateTime::currentSecsSinceEpoch() >= expiry;
}

QString IsraelTaxDonationsApiHelper::AuthorizationUrl(const QString& state)
{
    const IsraelTaxApiConfig config = IsraelTaxApiConfig::Load();
    return config.baseUrl + QStringLiteral("longtimetoken/oauth2/authorize?response_type=code&client_id=")
        + PercentEncode(config.clientId) + QStringLiteral("&redirect_uri=") + PercentEncode(GetRedirectUri())
        + QStringLiteral("&scope=Donations_scope&state=") + PercentEncode(state);
}

QString IsraelTaxDonationsApiHelper::GetClientSecret() { return IsraelTaxApiConfig::Load().clientSecret; }

QString IsraelTaxDonationsApiHelper::AuthorizationCodeBody(const QString& code, const QString& redirectUri)
{
    // OAuth 2.0 requires the redirect address to be the same one the authorization request
    // carried.
    return QStringLiteral("grant_type=authorization_code&code=") + PercentEncode(code)
        + QStringLiteral("&redirect_uri=") + PercentEncode(redirectUri) + clientCredentials();
}

QString IsraelTaxDonationsApiHelper::RefreshTokenBody(const QString& refreshToken, const QString& redirectUri)
{
    return QStringLiteral("grant_type=refresh_token&refresh_token=") + PercentEncode(refreshToken)
        + QStringLiteral("&redirect_uri=") + PercentEncode(redirectUri) + clientCredentials();
}

QString IsraelTaxDonationsApiHelper::TokenRequestHeader()
{
    const IsraelTaxApiConfig config = IsraelTaxApiConfig::Load();
    // Basic authentication joins the two with a colon before the Base64 step: "a" and "b" give
    // "a:b", sent as "YTpi".
    const QByteArray credentials = (config.clientId + u':' + config.clientSecret).toUtf8().toBase64();
    return QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\nAuthorization: Basic ")
        + QString::fromLatin1(credentials) + QStringLiteral("\r\n");
}

IsraelTaxDonationsApiHelper::RequestHandle IsraelTaxDonationsApiHelper::ExchangeAuthorizationCode(
    const QString& code, const QString& redirectUri, TokenCallback callback)
{
    return requestToken(AuthorizationCodeBody(code, redirectUri), std::move(callback));
}

IsraelTaxDonationsApiHelper::RequestHandle IsraelTaxDonationsApiHelper::RefreshAccessToken(
    const QString& refreshToken, const QString& redirectUri, TokenCallback callback)
{
    return requestToken(RefreshTokenBody(refreshToken, redirectUri), std::move(callback));
}

IsraelTaxDonationsApiHelper::RequestHandle IsraelTaxDonationsApiHelper::SendMultiReport(
    TaxDonationReportRequest request)
{
    // A line break inside the token would start a header of its own.
    const QString token = QString(request.accessToken).remove(u'\r').remove(u'\n');
    const QString header = QStringLiteral("Content-Type: application/json; charset=utf-8\r\nAuthorization: Bearer ")
        + token + QStringLiteral("\r\n");
    const QString body = QString::fromUtf8(BuildMultiReportBody(request.receipts));
    // The callback is moved out last, once the token and the receipts have been read from the
    // request.
    return PostAsync(reportEndpoint(), header, body,
        [callback = std::move(request.callback)](bool ok, bool, int status, const QString& text) {
            if (callback)
                callback(ParseMultiReportReply(ok, status, text));
        });
}
