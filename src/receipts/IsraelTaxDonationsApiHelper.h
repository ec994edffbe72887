// The client of the tax authority's donations API: OAuth 2.0 tokens (the
// authorisation-code and refresh-token grants) and the multi-donation report.
// Every request is an HTTPS POST on a detached thread of its own that hands
// its outcome to a callback on that thread; callers copy the outcome and post
// it to their window. The class keeps no state.
#pragma once

#include "receipts/TaxDonationReceipt.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>

struct TaxDonationReportRequest;

class IsraelTaxDonationsApiHelper {
public:
    // Shared by the caller and the request's thread; setting the flag asks
    // the request to give up.
    struct AsyncRequestHandle {
        std::atomic<bool> cancel {false};
    };
    using RequestHandle = std::shared_ptr<AsyncRequestHandle>;

    struct OAuthAccessTokenResponseData {
        bool success = false;
        QString access_token;
        QString refresh_token;
        qint32 expires_in = 0;
        qint32 refresh_token_expires_in = 0;
        int httpStatus = 0; // 400 or 401: the authority refused the grant
    };

    struct DonationReportResult {
        int httpStatus = 0;
        bool success = false;
        qint32 confirmationNumber = 0;
        qint32 messageCode = 0;
        QString message;
        QString donationId;
    };

    struct MultiDonationReportResponseData {
        int httpStatus = 0;
        bool ok = false;
        std::map<QString, DonationReportResult> results; // by Donation_ID
    };

    // ok: the status was 200..299; text: the body, or one of the fixed error texts.
    using RawCallback = std::function<void(bool ok, bool cancelled, int status, const QString& text)>;
    using TokenCallback = std::function<void(const OAuthAccessTokenResponseData&)>;
    using ReportCallback = std::function<void(const MultiDonationReportResponseData&)>;

    static QString GetRedirectUri();
    // UTF-8 bytes; letters, digits and "-._~" stay, every other byte becomes
    // "%" and two lowercase hexadecimal digits.
    static QString PercentEncode(const QString& text);
    static qint64 ExpiryFromNow(qint32 seconds);
    // An expiry of 0 has always passed.
    static bool IsExpired(qint64 expiry);
    // The authority's sign-in page; its redirect must come back with the state.
    static QString AuthorizationUrl(const QString& state);

    static RequestHandle ExchangeAuthorizationCode(
        const QString& code, const QString& redirectUri, TokenCallback callback);
    static RequestHandle RefreshAccessToken(
        const QString& refreshToken, const QString& redirectUri, TokenCallback callback);
    static RequestHandle SendMultiReport(TaxDonationReportRequest request);
    static RequestHandle PostAsync(
        const QString& url, const QString& header, const QString& body, RawCallback callback);
    static QString GetClientSecret();

    // The pieces of the exchanges, for the requests above and for tests.
    static QString AuthorizationCodeBody(const QString& code, const QString& redirectUri);
    static QString RefreshTokenBody(const QString& refreshToken, const QString& redirectUri);
    static QString TokenRequestHeader();
    static OAuthAccessTokenResponseData ParseTokenReply(bool ok, int status, const QString& body);
    static QByteArray BuildMultiReportBody(const QList<TaxDonationReceipt>& receipts);
    static MultiDonationReportResponseData ParseMultiReportReply(bool ok, int status, const QString& body);
};

struct TaxDonationReportRequest {
    QString accessToken;
    QList<TaxDonationReceipt> receipts;
    IsraelTaxDonationsApiHelper::ReportCallback callback;
};

// The fixed texts that reach a raw callback when the exchange fails.
namespace TaxApiErrors {
inline constexpr const char* InvalidUrl = "ERROR: Invalid URL";
inline constexpr const char* OpenSession = "ERROR: Failed to open WinHTTP session";
inline constexpr const char* Connect = "ERROR: Failed to connect";
inline constexpr const char* OpenRequest = "ERROR: Failed to open request";
inline constexpr const char* Send = "ERROR: Failed to send request";
inline constexpr const char* Receive = "ERROR: Failed to receive response";
inline constexpr const char* Cancelled = "ERROR: Request cancelled";
} // namespace TaxApiErrors
