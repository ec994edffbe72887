// The tax-authority page of the settings: the sign-in through the browser,
// the listener on 127.0.0.1 that takes the authority's redirect (one
// callback with the right state, nothing else), the code exchange against a
// loopback stand-in for the authority, and the status the page shows.
#include "../receipts/FakeTaxServer.h"
#include "AppFixture.h"
#include "ScopedSeam.h"

#include "platform/MemorySecretStore.h"
#include "receipts/IsraelTaxApiConfig.h"
#include "settings/Velmo2Settings.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageIsraelTax.h"

#include <QDateTime>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

namespace {

// A limit and not a delay: qWaitFor() returns as soon as its condition holds.
constexpr int kWaitMs = 60000;

int freePort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port. The probe closes when the function returns, which
    // leaves the port for the page to listen on.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Plays both outside parties of a sign-in: FakeTaxServer answers for the authority, and the
// browser is a seam that records the address it is given, after which callback() sends the
// redirect a real browser would send.
class TaxSignInPage : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        auto store = std::make_unique<MemorySecretStore>();
        secrets = store.get();
        SecretStore::Install(std::move(store));
        ASSERT_TRUE(server.running());
        // The server's address and the callback port are written to the profile before the dialog
        // is created, so that the page loads as on an installation that is set up.
        server.configure();
        port = freePort();
        Profile::WriteMachineString(IsraelTaxApiConfig::CallbackPortKey, QString::number(port));
        dialog = std::make_unique<CSettingsMainDlg>(nullptr, &app->database);
        dialog->m_strStartPage = "tax";
        dialog->Create();
        page = dialog->israelTaxPage();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use page
        // without checking it.
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        // Destroying the dialog also stops a listener that is still open, and it has to happen
        // before the store and the application go.
        dialog.reset();
        SecretStore::Install(nullptr);
        AppFixture::TearDown();
    }
    QString status() const { return page->GetDlgItemText(CSettingsPageIsraelTax::Status); }
    static QString text(const char* key) { return Translate("Settings", key); }
    // A GET of the callback address as the browser would send it.
    httplib::Result callback(const std::string& query)
    {
        // Get() blocks the test's thread, so the listener has to answer without that thread's
        // event loop. A result that converts to false means that no answer came, which the tests
        // take as a closed listener.
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(30);
        client.set_read_timeout(30);
        return client.Get(("/callback" + query).c_str());
    }
    QString stateInBrowser() const
    {
        // Read from the last address opened, since a new sign-in draws a new state; empty while no
        // browser has been opened.
        return browsed.isEmpty() ? QString() : QUrlQuery(browsed.last()).queryItemValue("state");
    }

    testsupport::ScratchDir certificates;
    // Members are built in the order of their declaration, so the certificate folder has to stand
    // above the server that is given its path.
    testsupport::FakeTaxServer server {certificates.path()};
    MemorySecretStore* secrets = nullptr;
    int port = 0;
    QList<QUrl> browsed;
    // Declared after browsed, into which its function writes. Returning true tells the page that
    // the browser opened.
    testsupport::ScopedSeam<std::function<bool(const QUrl&)>> browser {
        CSettingsPageIsraelTax::OpenBrowser, [this](const QUrl& url) {
            browsed << url;
            return true;
        }};
    std::unique_ptr<CSettingsMainDlg> dialog;
    CSettingsPageIsraelTax* page = nullptr;
};

} // namespace

TEST_F(TaxSignInPage, GrantOpensTheSignInPageWithAFreshStateAndWaits)
{
    EXPECT_EQ(status(), text("ITA_TAX_STATUS_NONE"));
    page->pressButton(CSettingsPageIsraelTax::Grant);
    ASSERT_EQ(browsed.size(), 1);
    const QString state = stateInBrowser();
    const QUrlQuery query(browsed[0]);
    EXPECT_EQ(browsed[0].toString(QUrl::RemoveQuery), server.baseUrl() + "longtimetoken/oauth2/authorize");
    EXPECT_EQ(query.queryItemValue("response_type"), "code");
    EXPECT_EQ(query.queryItemValue("client_id"), "0123456789abcdef0123456789abcdef");
    // The address is percent-encoded inside the query, so it is decoded before the comparison. Its
    // port must be the one from the profile, on which the page listens.
    EXPECT_EQ(query.queryItemValue("redirect_uri", QUrl::FullyDecoded),
        QStringLiteral("http://localhost:%1/callback").arg(port));
    EXPECT_EQ(query.queryItemValue("scope"), "Donations_scope");
    EXPECT_EQ(state.size(), 32);
    EXPECT_EQ(status(), text("ITA_TAX_STATUS_WAITING"));

    // A second press opens the browser again on the same listener and state.
    page->pressButton(CSettingsPageIsraelTax::Grant);
    ASSERT_EQ(browsed.size(), 2);
    EXPECT_EQ(stateInBrowser(), state);

    // The next sign-in draws another state.
    page->StopCallbackServer();
    page->pressButton(CSettingsPageIsraelTax::Grant);
    EXPECT_NE(stateInBrowser(), state);
}

TEST_F(TaxSignInPage, CallbacksWithoutCodeOrWithAnotherStateExchangeNothing)
{
    page->pressButton(CSettingsPageIsraelTax::Grant);
    const std::string state = stateInBrowser().toStdString();
    const auto missing = callback("");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->body.find(text("ITA_SIGNIN_NOT_VALID").toStdString()), std::string::npos);
    EXPECT_EQ(missing->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // Wrong in its first character and of the right length, so comparing lengths would not catch
    // it: a state starting with 7 now starts with 0, and one starting with 0 starts with 1.
    const std::string otherState = (state[0] == '0' ? "1" : "0") + state.substr(1);
    for (const std::string& query : std::vector<std::string> {
             "?code=abc", "?code=abc&state=", "?code=abc&state=" + otherState, "?code=&state=" + state}) {
        // The last of these has the right state but an empty code, so a good state alone must not
        // be enough.
        const auto wrong = callback(query);
        ASSERT_TRUE(wrong) << query;
        EXPECT_EQ(wrong->status, 400) << query;
    }
    // Leaves time for an exchange started by mistake to reach the server; without the pause the
    // empty request list would prove little.
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(status(), text("ITA_TAX_STATUS_WAITING"));
    // Still listening, so a stray request does not end the sign-in the user is in the middle of.
    EXPECT_TRUE(page->isListening());
}

TEST_F(TaxSignInPage, TheRightCallbackIsExchangedOnceAndTheTokensKeptInTheSecretStore)
{
    // Queued before the callback that leads to the exchange. The two lifetimes are in seconds: one
    // hour and 90 days.
    server.replyToken(200, testsupport::tokenJson("access-9", "refresh-9", 3600, 90 * 86400));
    page->pressButton(CSettingsPageIsraelTax::Grant);
    const std::string state = stateInBrowser().toStdString();
    // The space in the code is there to show that the code is encoded again when it is passed on:
    // the exchange body must hold the%20code.
    const auto answer = callback("?code=the%20code&state=" + state);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_NE(answer->body.find(text("ISRAEL_TAX_DONATIONS_LOGIN_SUCCESSFUL").toStdString()), std::string::npos);
    const auto second = callback("?code=other&state=" + state);
    if (second) // the listener may already have stopped
        EXPECT_NE(second->status, 200);

    const IsraelTaxSettings& tax = app->settings.IsraelTaxSettings;
    // The browser gets its answer before the tokens are in the settings, so the test waits, and
    // qWaitFor() keeps the event loop running meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tax.DonationsAccessToken.isEmpty(); }, kWaitMs));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].body.find("grant_type=authorization_code&code=the%20code&redirect_uri="), std::string::npos);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(tax.DonationsAccessToken, "access-9");
    EXPECT_EQ(tax.DonationsRefreshToken, "refresh-9");
    // The reply gives lifetimes, but the settings keep points in time, in seconds since the epoch.
    // The tolerance of 60 covers the time between the exchange and the reading of now.
    EXPECT_NEAR(double(tax.ExpiresIn), double(now + 3600), 60);
    EXPECT_NEAR(double(tax.RefreshTokenExpiresIn), double(now + 90 * 86400), 60);
    EXPECT_EQ(secrets->Secrets().value(IsraelTaxSettings::RefreshTokenSecret), "refresh-9");
    EXPECT_FALSE(page->isListening());
    EXPECT_EQ(status(), text("ITA_TAX_STATUS_AUTHORIZED"));
    EXPECT_FALSE(page->IsDlgItemEnabled(CSettingsPageIsraelTax::Grant));
    EXPECT_FALSE(callback("?code=late&state=" + state)) << "the listener is closed";
}

TEST_F(TaxSignInPage, ARefusedExchangeLeavesThePageNotConnected)
{
    server.replyToken(401, R"({"error":"invalid_grant"})");
    // An expiry still ahead is put in first, so that the 0 found below shows the refused exchange
    // cleared it.
    app->settings.IsraelTaxSettings.RefreshTokenExpiresIn = QDateTime::currentSecsSinceEpoch() + 100;
    page->pressButton(CSettingsPageIsraelTax::Grant);
    ASSERT_TRUE(callback("?code=abc&state=" + stateInBrowser().toStdString()));
    // No tokens will arrive to wait for, so the end of listening is the sign that the exchange is
    // over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isListening(); }, kWaitMs));
    const IsraelTaxSettings& tax = app->settings.IsraelTaxSettings;
    EXPECT_TRUE(tax.DonationsAccessToken.isEmpty() && tax.DonationsRefreshToken.isEmpty());
    EXPECT_EQ(tax.ExpiresIn, 0);
    EXPECT_EQ(tax.RefreshTokenExpiresIn, 0);
    EXPECT_EQ(status(), text("ITA_TAX_STATUS_NONE"));
    EXPECT_TRUE(page->IsDlgItemEnabled(CSettingsPageIsraelTax::Grant));
}

TEST_F(TaxSignInPage, ATakenPortIsReportedAndNoBrowserOpens)
{
    QTcpServer holder;
    // Holds the very address and port the page needs, so its own listen must fail, and that has to
    // happen before a browser is opened.
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, quint16(port)));
    Dialog::answerNextModal(IDOK);
    page->pressButton(CSettingsPageIsraelTax::Grant);
    EXPECT_EQ(Dialog::lastShownText(), text("ITA_TAX_PORT_TAKEN"));
    EXPECT_TRUE(browsed.isEmpty());
    EXPECT_FALSE(page->isListening());
    EXPECT_EQ(status(), text("ITA_TAX_STATUS_NONE"));

    // Nothing was kept: once the port is free, Grant works.
    holder.close();
    page->pressButton(CSettingsPageIsraelTax::Grant);
    EXPECT_EQ(browsed.size(), 1);
    EXPECT_TRUE(page->isListening());
}

TEST_F(TaxSignInPage, ABrowserThatCannotOpenIsReported)
{
    // Covers the fixture's seam for this test. The listener starts before the browser is opened,
    // so a browser that fails has to stop it again.
    testsupport::ScopedSeam<std::function<bool(const QUrl&)>> failing {
        CSettingsPageIsraelTax::OpenBrowser, [](const QUrl&) { return false; }};
    Dialog::answerNextModal(IDOK);
    page->pressButton(CSettingsPageIsraelTax::Grant);
    EXPECT_EQ(Dialog::lastShownText(), text("ITA_TAX_BROWSER_FAILED"));
    EXPECT_FALSE(page->isListening());
}

TEST_F(TaxSignInPage, StatusAndGrantFollowTheTokensAndTheirExpiry)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const struct {
        const char* access;
        const char* refresh;
        qint64 refreshExpiry;
        const char* shown;
        bool grant;
    } cases[] = {
        {"", "", 0, "ITA_TAX_STATUS_NONE", true},
        {"a", "r", now + 3600, "ITA_TAX_STATUS_AUTHORIZED", false},
        {"a", "r", 0, "ITA_TAX_STATUS_AUTHORIZED", false}, // 0 is no expiry
        {"a", "r", now - 5, "ITA_TAX_STATUS_EXPIRED", true},
    };
    IsraelTaxSettings& tax = app->settings.IsraelTaxSettings;
    for (const auto& c : cases) {
        tax.DonationsAccessToken = c.access;
        tax.DonationsRefreshToken = c.refresh;
        tax.RefreshTokenExpiresIn = c.refreshExpiry;
        // The tokens are written straight into the settings, so the page has to be loaded again
        // before its status and button follow them.
        dialog->LoadPages();
        EXPECT_EQ(status(), text(c.shown)) << c.shown;
        EXPECT_EQ(page->IsDlgItemEnabled(CSettingsPageIsraelTax::Grant), c.grant) << c.shown;
    }
    // Reset forgets the tokens, keeps the expiries.
    tax.RefreshTokenExpiresIn = now + 3600;
    page->pressButton(CSettingsPageIsraelTax::Reset);
    EXPECT_TRUE(tax.DonationsAccessToken.isEmpty() && tax.DonationsRefreshToken.isEmpty());
    EXPECT_EQ(tax.RefreshTokenExpiresIn, now + 3600);
    EXPECT_EQ(status(), text("ITA_TAX_STATUS_NONE"));
    // The expiry counts even with no tokens left: with a time five seconds past, the page says
    // expired and not that there was no sign-in.
    tax.RefreshTokenExpiresIn = now - 5;
    page->pressButton(CSettingsPageIsraelTax::Reset);
    EXPECT_EQ(status(), text("ITA_TAX_STATUS_EXPIRED"));
    EXPECT_TRUE(secrets->Secrets().value(IsraelTaxSettings::AccessTokenSecret).isEmpty());
}

TEST_F(TaxSignInPage, ClosingTheSettingsWhileWaitingStopsTheListener)
{
    page->pressButton(CSettingsPageIsraelTax::Grant);
    ASSERT_TRUE(page->isListening());
    // Destroys the page as well, so page must not be used from here on. The callback must then
    // find nobody listening.
    dialog.reset();
    EXPECT_FALSE(callback("?code=abc&state=x"));
}

TEST_F(TaxSignInPage, AnInstallationWithoutTheAuthoritysAddressOrClientSaysSoAndOffersNoSignIn)
{
    for (const char* missing : {IsraelTaxApiConfig::BaseUrlKey, IsraelTaxApiConfig::ClientIdKey}) {
        // Restores both values, so that each round lacks just the one it clears.
        server.configure();
        Profile::WriteMachineString(QString::fromLatin1(missing), QString());
        dialog->LoadPages();
        EXPECT_EQ(status(), text("ITA_TAX_STATUS_NOT_SET_UP")) << missing;
        EXPECT_FALSE(page->IsDlgItemEnabled(CSettingsPageIsraelTax::Grant)) << missing;
        // Pressed although the button is disabled: even then no browser may open and no listener
        // may start.
        page->pressButton(CSettingsPageIsraelTax::Grant);
        EXPECT_TRUE(browsed.isEmpty()) << missing;
        EXPECT_FALSE(page->isListening()) << missing;
    }
}
