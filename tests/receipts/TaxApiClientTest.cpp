// The tax authority's client against a loopback HTTPS server of the test's
// own: the bytes of every request, the reading of every kind of reply, and
// the failures (refused certificate, silent server, cancel).
#include "FakeTaxServer.h"
#include "TestSupport.h"

#include "platform/Profile.h"
#include "receipts/IsraelTaxDonationsApiHelper.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <future>

using Api = IsraelTaxDonationsApiHelper;
using testsupport::FakeTaxServer;

namespace {

// Sends real requests through the client to a local HTTPS server and compares both ends: what the
// server received and what the callback was given. The fixture points the profile to a scratch
// folder, starts the server and configures the client for it; tests then queue replies, send, and
// wait for the result. Results come through a promise, as the client answers by callback. This
// constant limits each such wait, so it has to stay well above any time limit a test sets for the
// client.
constexpr auto kWait = std::chrono::seconds(60);

// Turns the client's callback into a value the test can wait for. It serves one request: a second
// set_value on the same promise would throw.
template <class Result> struct Outcome {
    // Shared, because a promise cannot be copied while a callback may have to be; the callback's
    // share also keeps it alive if the answer comes after this object is gone.
    std::shared_ptr<std::promise<Result>> promise = std::make_shared<std::promise<Result>>();
    std::future<Result> future = promise->get_future();
    auto callback()
    {
        return [promise = promise](const Result& result) { promise->set_value(result); };
    }
    // Blocks the test thread without running Qt events, so the answer must not depend on this
    // thread's event loop.
    Result get()
    {
        EXPECT_EQ(future.wait_for(kWait), std::future_status::ready);
        return future.get();
    }
};

struct RawOutcome {
    bool ok = false;
    bool cancelled = false;
    // Starts at -1 to differ from 0, which the client reports when it got no reply at all.
    int status = -1;
    QString text;
};

class TaxApiClient : public testing::Test {
protected:
    using OAuthReply = Api::OAuthAccessTokenResponseData;

    void SetUp() override
    {
        // Set before the server writes its configuration, so that the tests work on scratch
        // folders and not on the user's own profile.
        Profile::setLocations(profile.path() + "/user", {profile.path() + "/system"});
        ASSERT_TRUE(server.running());
        server.configure();
    }
    // The scratch folder goes away with the fixture, so the profile must no longer point into it.
    void TearDown() override { Profile::setLocations(QString()); }

    OAuthReply refresh()
    {
        Outcome<Api::OAuthAccessTokenResponseData> outcome;
        Api::RefreshAccessToken("refresh-1", Api::GetRedirectUri(), outcome.callback());
        return outcome.get();
    }
    // Sends one sample entry unless the test brings its own list, and waits for the reading of the
    // reply.
    Api::MultiDonationReportResponseData report(const QList<TaxDonationReceipt>& receipts = {sampleEntry()})
    {
        Outcome<Api::MultiDonationReportResponseData> outcome;
        Api::SendMultiReport({QStringLiteral("access-1"), receipts, outcome.callback()});
        return outcome.get();
    }
    // Static, since the default argument of report calls it without an object. The document type
    // is not set here and goes out as 405, as the byte comparison below shows.
    static TaxDonationReceipt sampleEntry()
    {
        TaxDonationReceipt entry;
        entry.Charity_association_number = 580012345;
        entry.Donation_ID = entry.Receipt_number = QStringLiteral("12");
        entry.Donor_identity = 12345678;
        entry.Accounting_software_number = 123456;
        return entry;
    }
    // Goes below the typed calls: it gives the bare flags, status and text that PostAsync hands to
    // its callback, which the failure tests need.
    RawOutcome post(const QString& url)
    {
        auto promise = std::make_shared<std::promise<RawOutcome>>();
        auto future = promise->get_future();
        Api::PostAsync(
            url, QString(), QStringLiteral("x=1"), [promise](bool ok, bool cancelled, int status, const QString& text) {
                promise->set_value({ok, cancelled, status, text});
            });
        EXPECT_EQ(future.wait_for(kWait), std::future_status::ready);
        return future.get();
    }

    testsupport::ScratchDir profile;
    testsupport::ScratchDir certificates;
    // Built from the certificates folder, so that member has to stay declared above it.
    FakeTaxServer server {certificates.path()};
};

} // namespace

TEST(TaxApiHelpers, PercentEncodeKeepsOnlyUnreservedBytesAndWritesLowercaseHex)
{
    // Letters, digits and - . _ ~ pass unchanged, and a space becomes %20, not a plus. The
    // lowercase hex matters because the request bodies below are compared byte by byte.
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"aZ09-._~", "aZ09-._~"}, {"a b", "a%20b"}, {"x/y", "x%2fy"},
        {"http://localhost:51234/callback", "http%3a%2f%2flocalhost%3a51234%2fcallback"}, {"+=&?", "%2b%3d%26%3f"},
        {"\xd7\xa9", "%d7%a9"}, // Hebrew shin, two UTF-8 bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(Api::PercentEncode(QString::fromUtf8(c.text)), QString::fromLatin1(c.encoded)) << c.text;
}

TEST(TaxApiHelpers, ExpiryCountsFromNowAndZeroHasAlwaysPassed)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    EXPECT_TRUE(Api::IsExpired(0));
    EXPECT_TRUE(Api::IsExpired(now - 1));
    EXPECT_FALSE(Api::IsExpired(now + 600));
    // now was read before the call, so a tick of the clock in between makes the result larger; a
    // range is checked instead of an equal value.
    EXPECT_GE(Api::ExpiryFromNow(3600), now + 3600);
    EXPECT_LE(Api::ExpiryFromNow(3600), QDateTime::currentSecsSinceEpoch() + 3600);
}

// The redirect address is percent-encoded as a parameter, while the state comes back out exactly
// as it was passed in.
TEST_F(TaxApiClient, TheSignInAddressCarriesTheClientTheRedirectAndTheState)
{
    EXPECT_EQ(Api::AuthorizationUrl("0f1e2d3c4b5a69788796a5b4c3d2e1f0"),
        server.baseUrl()
            + "longtimetoken/oauth2/authorize?response_type=code&client_id=0123456789abcdef0123456789abcdef"
              "&redirect_uri=http%3a%2f%2flocalhost%3a51234%2fcallback&scope=Donations_scope"
              "&state=0f1e2d3c4b5a69788796a5b4c3d2e1f0");
}

// The code has a space and a slash on purpose: "a b/c" must travel as a%20b%2fc. The reply's two
// lifetimes are handed on as plain seconds, not as points in time.
TEST_F(TaxApiClient, CodeExchangeSendsTheFormBodyAndBasicCredentialsByteForByte)
{
    server.replyToken(200, testsupport::tokenJson("acc", "ref", 3600, 7776000));
    Outcome<OAuthReply> outcome;
    Api::ExchangeAuthorizationCode("a b/c", "http://localhost:51234/callback", outcome.callback());
    const OAuthReply reply = outcome.get();
    EXPECT_TRUE(reply.success);
    EXPECT_EQ(reply.access_token, "acc");
    EXPECT_EQ(reply.refresh_token, "ref");
    EXPECT_EQ(reply.expires_in, 3600);
    EXPECT_EQ(reply.refresh_token_expires_in, 7776000);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/shaam/production/longtimetoken/oauth2/token");
    EXPECT_EQ(requests[0].body,
        "grant_type=authorization_code&code=a%20b%2fc&redirect_uri=http%3a%2f%2flocalhost%3a51234%2fcallback"
        "&client_id=0123456789abcdef0123456789abcdef&client_secret=s3cret%2f%2b%3d");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    // The same secret travels in two forms: percent-encoded in the form body, but unencoded in the
    // header, where the id and secret are joined by a colon and turned into Base64.
    EXPECT_EQ(requests[0].authorization,
        "Basic " + QByteArray("0123456789abcdef0123456789abcdef:s3cret/+=").toBase64().toStdString());
    EXPECT_EQ(requests[0].userAgent, "Velmora2/3.0");
}

TEST_F(TaxApiClient, RefreshGrantSendsTheRefreshTokenForm)
{
    server.replyToken(200, testsupport::tokenJson("acc", "ref"));
    EXPECT_TRUE(refresh().success);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body,
        "grant_type=refresh_token&refresh_token=refresh-1&redirect_uri=http%3a%2f%2flocalhost%3a51234%2fcallback"
        "&client_id=0123456789abcdef0123456789abcdef&client_secret=s3cret%2f%2b%3d");
}

TEST_F(TaxApiClient, TokenRepliesThatGiveNoTokensAreFailuresWithTheirStatus)
{
    // The last four have status 200 and still fail: no JSON, a lifetime given as a string, a
    // missing refresh token, and an array in place of an object.
    const struct {
        int status;
        std::string body;
    } cases[] = {
        {401, R"({"error":"invalid_grant"})"},
        {400, R"({"error":"invalid_request"})"},
        {500, "Internal error"},
        {200, "<html>not json</html>"},
        {200, R"({"access_token":"a","refresh_token":"r","expires_in":"3600","refresh_token_expires_in":60})"},
        {200, R"({"access_token":"a","expires_in":3600,"refresh_token_expires_in":60})"},
        {200, R"(["access_token"])"},
    };
    // All replies are queued first and are used up one per request in the same order, so both
    // loops have to walk the same table.
    for (const auto& c : cases)
        server.replyToken(c.status, c.body);
    for (const auto& c : cases) {
        const OAuthReply reply = refresh();
        EXPECT_FALSE(reply.success) << c.body;
        // Nothing of a half-good reply may leak out: a caller must not find an access token where
        // the refresh token was missing.
        EXPECT_TRUE(reply.access_token.isEmpty() && reply.refresh_token.isEmpty()) << c.body;
        EXPECT_EQ(reply.expires_in, 0) << c.body;
        // The status is kept even when it is 200, so it does not tell success by itself.
        EXPECT_EQ(reply.httpStatus, c.status) << c.body;
    }
}

// The two entries together cover which fields are left out. Empty texts such as the card's
// Receipt_date and zero bank numbers do not appear, while a check's amount, date and number are
// written even when empty. Keys are in alphabetical order, and whole amounts keep a decimal: 36
// becomes 36.0.
TEST_F(TaxApiClient, ReportBodyIsCompactSortedPlainUtf8ByteForByte)
{
    TaxDonationReceipt cheque = sampleEntry();
    cheque.Donor_name = QStringLiteral("משה כהן");
    cheque.Receipt_date = "2025-03-01";
    cheque.Receipt_issuance_date = "2025-03-02";
    cheque.Amount_in_NIS = 150.5;
    cheque.Payment_method = 2;
    // The first check is given as bank, branch, account, check number, date and amount; the second
    // is left blank to show what remains of it in the body.
    cheque.Checks = {{10, 12, 5555, 7, "2025-03-01", 100.5}, {}};
    TaxDonationReceipt card = sampleEntry();
    card.Donation_ID = card.Receipt_number = "13";
    card.Donor_identity = 999999999;
    card.Donor_name = "Unknown";
    card.Amount_in_NIS = 36;
    card.Document_type = 410;
    card.Base_document_number = "777";
    card.Payment_method = 3;
    card.Credit_transaction_type = 1;
    card.Last_4_credit_card_digits = "0123";
    card.Checks = {{0, 0, 0, 1, "2025-04-01", 36}};
    server.replyReport(200, R"({"Message":{"success":[],"errors":[]}})");
    report({cheque, card});

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/shaam/production/Multi-donations/v1/MultiReport");
    EXPECT_EQ(requests[0].contentType, "application/json; charset=utf-8");
    EXPECT_EQ(requests[0].authorization, "Bearer access-1");
    EXPECT_EQ(requests[0].body,
        "{\"Charity_association_number\":580012345,\"Donations\":[{\"Checks\":[{\"Bank_account_number\":5555,"
        "\"Bank_branch_number\":12,\"Bank_number\":10,\"Check_amount\":100.5,\"Check_date\":\"2025-03-01\","
        "\"Check_number\":7},{\"Check_amount\":0.0,\"Check_date\":\"\",\"Check_number\":0}],\"Donation\":{"
        "\"Accounting_software_number\":123456,\"Amount_in_NIS\":150.5,\"Charity_association_number\":580012345,"
        "\"Document_type\":405,\"Donation_ID\":\"12\",\"Donor_identity\":12345678,\"Donor_name\":\"\xd7\x9e\xd7\xa9"
        "\xd7\x94 \xd7\x9b\xd7\x94\xd7\x9f\",\"Payment_method\":2,\"Receipt_date\":\"2025-03-01\","
        "\"Receipt_issuance_date\":\"2025-03-02\",\"Receipt_number\":\"12\"}},{\"Checks\":[{\"Check_amount\":36.0,"
        "\"Check_date\":\"2025-04-01\",\"Check_number\":1}],\"Donation\":{\"Accounting_software_number\":123456,"
        "\"Amount_in_NIS\":36.0,\"Base_document_number\":\"777\",\"Charity_association_number\":580012345,"
        "\"Credit_transaction_type\":1,\"Document_type\":410,\"Donation_ID\":\"13\",\"Donor_identity\":999999999,"
        "\"Donor_name\":\"Unknown\",\"Last_4_credit_card_digits\":\"0123\",\"Payment_method\":3,"
        "\"Receipt_number\":\"13\"}}],\"Total_amount_donations\":2}");
}

TEST_F(TaxApiClient, ReportRepliesAreReadIntoEntriesByDonationId)
{
    // The confirmation number comes once as text and once as a number, and both have to read as
    // 12345. Donation 13 has two errors, of which the first, code 17, is kept.
    server.replyReport(200,
        R"({"Message":{"success":[{"Donation_ID":"12","Confirmation_number":"12345"},)"
        R"({"Donation_ID":"14","Confirmation_number":12345}],)"
        R"("errors":[{"Donation_ID":"13","Message":{"errors":[{"msg_code":17,"msg":"Bad identity"},)"
        R"({"msg_code":18,"msg":"second"}]}}]}})");
    const auto reply = report();
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.httpStatus, 200);
    // Entries follow the ids in the reply, not those sent: the request held 12 alone, yet 13 and
    // 14 are listed too.
    ASSERT_EQ(reply.results.size(), 3u);
    EXPECT_TRUE(reply.results.at("12").success);
    EXPECT_EQ(reply.results.at("12").confirmationNumber, 12345);
    EXPECT_EQ(reply.results.at("14").confirmationNumber, 12345);
    EXPECT_FALSE(reply.results.at("13").success);
    EXPECT_EQ(reply.results.at("13").messageCode, 17);
    EXPECT_EQ(reply.results.at("13").message, "Bad identity");
}

TEST_F(TaxApiClient, FailedReportRepliesGiveNoConfirmation)
{
    // ok tells that the reply could be read, not that a donation was accepted: the last case is ok
    // with no entries. A 400 whose value is the text "12" gives one failed entry for that id,
    // while the number 12 gives none.
    const struct {
        int status;
        std::string body;
        bool ok;
        std::size_t entries;
    } cases[] = {
        {400, R"({"Message":{"value":"12","message":"Donation exists"}})", false, 1},
        {400, R"({"Message":{"value":12,"message":"Donation exists"}})", false, 0},
        {400, R"({"Message":"bad request"})", false, 0},
        {401, "Unauthorized", false, 0},
        {500, "Server error", false, 0},
        {200, "this is not JSON", false, 0},
        {200, R"({"Result":"no message member"})", true, 0},
    };
    for (const auto& c : cases)
        server.replyReport(c.status, c.body);
    for (const auto& c : cases) {
        const auto reply = report();
        EXPECT_EQ(reply.ok, c.ok) << c.body;
        EXPECT_EQ(reply.httpStatus, c.status) << c.body;
        ASSERT_EQ(reply.results.size(), c.entries) << c.body;
        for (const auto& [id, result] : reply.results)
            EXPECT_FALSE(result.success) << c.body;
    }
    // The table's replies are used up by now, so the first case is queued again to look at the
    // content of its entry.
    server.replyReport(400, R"({"Message":{"value":"12","message":"Donation exists"}})");
    const auto exists = report();
    EXPECT_EQ(exists.results.at("12").message, "Donation exists");
    EXPECT_EQ(exists.results.at("12").httpStatus, 400);
}

TEST_F(TaxApiClient, AServerWhoseCertificateIsNotTrustedIsRefused)
{
    testsupport::ScratchDir other;
    ASSERT_TRUE(testsupport::writeTestCertificate(other.file("other.pem"), other.file("other.key")));
    // Configures a certificate other than the one the server was started with, so the connection
    // has to break while it is being set up.
    server.configure(other.file("other.pem"));
    const RawOutcome outcome = post(server.baseUrl() + "longtimetoken/oauth2/token");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.text, "ERROR: Failed to connect");
    // The refusal comes before the request is sent, so neither form data nor credentials reach the
    // server.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(TaxApiClient, OnlyHttpsAddressesAreUsed)
{
    // The last address has the running server's own port, so it is refused for its scheme and not
    // because nobody answers. The callback is still called, or post would wait in vain.
    for (const QString& url : {QString(), QStringLiteral("not a url"),
             QStringLiteral("http://localhost:%1/shaam/production/x").arg(server.port)}) {
        const RawOutcome outcome = post(url);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.text, "ERROR: Invalid URL") << url.toStdString();
    }
}

TEST_F(TaxApiClient, ASilentServerEndsInAnErrorOnceTheTimeLimitPasses)
{
    // The 2 is the client's time limit. It has to stay well below kWait, or the test would give up
    // before the client does.
    server.configure(QString(), 2);
    server.setSilent(true);
    const RawOutcome outcome = post(server.baseUrl() + "Multi-donations/v1/MultiReport");
    EXPECT_FALSE(outcome.ok);
    // A timeout and a cancel both end with status 0; this flag and the text tell them apart.
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.text, "ERROR: Failed to receive response");
}

// Calls PostAsync directly instead of through post, because it needs the handle while the request
// is still under way.
TEST_F(TaxApiClient, CancellingAWaitingRequestEndsItAsCancelled)
{
    server.setSilent(true);
    auto promise = std::make_shared<std::promise<RawOutcome>>();
    auto future = promise->get_future();
    const Api::RequestHandle handle = Api::PostAsync(server.baseUrl() + "Multi-donations/v1/MultiReport", QString(),
        "{}", [promise](bool ok, bool cancelled, int status, const QString& text) {
            promise->set_value({ok, cancelled, status, text});
        });
    // Waits until the server has seen the request, so that the cancel meets a client waiting for
    // its reply and not one still connecting. It looks every 10 ms and gives up after 30000 ms.
    for (int waited = 0; server.requests().empty() && waited < 30000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // This merely sets a flag; the request ends when the client notices it, so the result still
    // has to be waited for.
    handle->cancel = true;
    // An assertion, since get would block without limit on a result that never came.
    ASSERT_EQ(future.wait_for(kWait), std::future_status::ready);
    const RawOutcome outcome = future.get();
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.text, "ERROR: Request cancelled");
}
