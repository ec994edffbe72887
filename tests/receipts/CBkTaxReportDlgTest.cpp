// The tax report window on a real data file against a loopback stand-in for
// the tax authority: signing in again when needed, the report and what it
// writes back, refusals, split receipts and their cancellation.
#include "FakeTaxServer.h"

#include "../bookkeeping/BookkeepingFixture.h"

#include "platform/MemorySecretStore.h"
#include "receipts/CBkTaxReportDlg.h"
#include "settings/Velmo2Settings.h"
#include "ui/CMessageBoxDlg.h"

#include <QDateTime>
#include <QTest>

#include <nlohmann/json.hpp>

using Api = IsraelTaxDonationsApiHelper;

namespace {

// An upper bound, not a delay: the wait in settle() returns as soon as its condition holds, so a
// long limit costs time only when a request hangs.
constexpr int kWaitMs = 60000;

// Fixture for the tax report window. A test seeds receipts in the data file, scripts the server's
// replies, queues answers for the message boxes it expects, then calls open() and settle(). After
// that it checks three places: the window's texts and remaining ids, the requests the server
// recorded, and the receipt rows. The tokens and the settings page are under the test's control
// through signIn() and onSettings.
class TaxReportWindow : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the settings, the database and execute() used below depend
        // on it.
        BookkeepingFixture::SetUp();
        auto store = std::make_unique<MemorySecretStore>();
        // The raw pointer is taken before the move, since the store is handed over on the next
        // line. The fixture keeps it just to look at the secrets and must not delete it.
        secrets = store.get();
        SecretStore::Install(std::move(store));
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // server that did not start. TearDown still runs.
        ASSERT_TRUE(server.running());
        server.configure();
        // Written with its dash on purpose: the report must carry it as the plain number
        // 580012345.
        app->settings.Receipt_Assoc = "58-0012345";
        // The leading zero matters. The report sends 12345678 as a number, while the receipt row
        // must receive the text 012345678 unchanged.
        execute("INSERT INTO members (id, fname, lname, idnum) VALUES (7, 'Moshe', 'Cohen', '012345678')");
        // Tests start signed in with both tokens valid; those about expiry call signIn() again
        // with other arguments before opening the window.
        signIn(true);
        // The hook replaces the settings page with a counter and a scripted answer. With no
        // onSettings it answers IDCANCEL, as a user who backs out would. It captures the fixture,
        // so TearDown has to clear it.
        CBkTaxReportDlg::OpenTaxSettings = [this](QWidget*, AutoOpenDatabase*) {
            ++settingsOpened;
            return onSettings ? onSettings() : int(IDCANCEL);
        };
    }
    void TearDown() override
    {
        // The window goes first, while the database it was given and the secret store are still
        // there.
        window.reset();
        CBkTaxReportDlg::OpenTaxSettings = nullptr;
        SecretStore::Install(nullptr);
        BookkeepingFixture::TearDown();
    }
    // Tokens as a sign-in leaves them; an access token that has expired when not fresh.
    void signIn(bool accessFresh, bool refreshFresh = true)
    {
        // A reference to the live settings, so the window sees these tokens without a save or
        // reload.
        IsraelTaxSettings& tax = app->settings.IsraelTaxSettings;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        tax.DonationsAccessToken = "old-access";
        tax.DonationsRefreshToken = "old-refresh";
        // Times are seconds since the epoch. Now + 3600 leaves an hour, which no test uses up; now
        // - 10 is already past, so the token counts as expired from the start.
        tax.ExpiresIn = accessFresh ? now + 3600 : now - 10;
        tax.RefreshTokenExpiresIn = refreshFresh ? now + 86400 : now - 10;
    }
    // One donation with one payment row, numbered id * 10 so that rows of different receipts do
    // not collide: receipt 2 refers to credit 20. The receipt is inserted without an idnum, which
    // lets the first test see it filled in from the member.
    void cashDonation(int id, const QString& date = "2025-03-01")
    {
        // QString::arg replaces every occurrence of the lowest remaining marker, so one value
        // serves both %1 and the next both %2.
        execute(QStringLiteral("INSERT INTO credits (id, main_id, member_id, means, date, pay_date, amount) VALUES "
                               "(%1, %1, 7, -1, '%2', '%2', 100)")
                    .arg(id * 10)
                    .arg(date));
        execute(QStringLiteral("INSERT INTO receipts (id, member_id, credit_ids, amount, date, fname, lname, "
                               "is_donation) VALUES (%1, 7, '%2', 100, '%3', 'Moshe', 'Cohen', 1)")
                    .arg(id)
                    .arg(id * 10)
                    .arg(date));
    }
    // Cheques of 2025-11-10, 2025-12-10 and 2026-01-10.
    void chequesOverTwoYears(int id)
    {
        // For receipt 1 the rows are 10, 11 and 12, and all three have main_id 10. The row number
        // also serves as the cheque's reference, which makes the references differ.
        int row = id * 10;
        for (const char* day : {"2025-11-10", "2025-12-10", "2026-01-10"})
            execute(QStringLiteral("INSERT INTO credits (id, main_id, member_id, means, date, pay_date, amount, "
                                   "reference, bank, branch, accountno) VALUES (%1, %2, 7, -2, '2025-11-01', '%3', 50, "
                                   "'%1', '10', '800', '12345')")
                        .arg(row++)
                        .arg(id * 10)
                        .arg(day));
        // The receipt's 150 is the sum of three cheques of 50. By pay date this falls into 100 for
        // 2025 and 50 for 2026, although the receipt itself is dated 2025.
        execute(QStringLiteral("INSERT INTO receipts (id, member_id, credit_ids, amount, date, fname, lname, "
                               "is_donation) VALUES (%1, 7, '%2,%3,%4', 150, '2025-11-01', 'Moshe', 'Cohen', 1)")
                    .arg(id)
                    .arg(id * 10)
                    .arg(id * 10 + 1)
                    .arg(id * 10 + 2));
    }
    // Opens a window on the given receipts, replacing the one from an earlier step. With start
    // false it waits for the Send button.
    void open(const QList<qint64>& ids, bool start = true)
    {
        window = std::make_unique<CBkTaxReportDlg>(nullptr, &app->database);
        // The ids and the start flag must be set before Create(), because the report may begin,
        // and even finish, inside it.
        window->m_receiptIds = ids;
        window->m_start = start;
        window->Create();
    }
    // Waits until no request is on its way.
    void settle()
    {
        // One call can cover a chain of requests: the first test waits once for the token refresh
        // and the report that follows it. Running out of time is a test failure, but the test goes
        // on.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isRequestPending(); }, kWaitMs));
        // Gives events still queued after the reply a chance to run before the test looks at the
        // window.
        QApplication::processEvents();
    }
    QString status() const { return window->GetDlgItemText(CBkTaxReportDlg::Status); }
    QString statusText(const char* key) const { return Translate("Accounting", key); }
    // The index counts every recorded request, so after a token refresh the report is at 1, not 0.
    // Parsing is told not to throw: bad JSON gives a discarded value, and an index past the end
    // gives null.
    nlohmann::json reportBody(std::size_t index) const
    {
        const auto requests = server.requests();
        return index < requests.size() ? nlohmann::json::parse(requests[index].body, nullptr, false) : nlohmann::json();
    }
    // One accepted entry for reply(). The values are pasted in without escaping, so they must not
    // contain quotes or backslashes.
    std::string success(const std::string& id, const std::string& number) const
    {
        return R"({"Donation_ID":")" + id + R"(","Confirmation_number":")" + number + R"("})";
    }
    // Builds the authority's answer. Successes are finished JSON objects from success(), while
    // errors are bare donation ids that get wrapped here. The id "2" becomes an entry whose
    // message is "Refused", which the window shows as "2: Refused".
    std::string reply(const std::vector<std::string>& successes, const std::vector<std::string>& errors = {}) const
    {
        std::string body = R"({"Message":{"success":[)";
        for (std::size_t i = 0; i < successes.size(); ++i)
            body += (i ? "," : "") + successes[i];
        body += R"(],"errors":[)";
        for (std::size_t i = 0; i < errors.size(); ++i)
            body += (i ? "," : "") + std::string(R"({"Donation_ID":")") + errors[i]
                + R"(","Message":{"errors":[{"msg_code":5,"msg":"Refused"}]}})";
        return body + "]}}";
    }

    // Must stay declared before the server, which is constructed with this path. Members are
    // destroyed in reverse order, so the directory also outlives the server.
    testsupport::ScratchDir certificates;
    testsupport::FakeTaxServer server {certificates.path()};
    MemorySecretStore* secrets = nullptr;
    std::unique_ptr<CBkTaxReportDlg> window;
    std::function<int()> onSettings;
    int settingsOpened = 0;
};

} // namespace

TEST_F(TaxReportWindow, AnExpiredAccessTokenIsRefreshedFirstAndTheReportWritesItsConfirmation)
{
    // The access token is expired but the refresh token has a day left, so the window can renew
    // without asking the user.
    signIn(false);
    cashDonation(1);
    server.replyToken(200, testsupport::tokenJson("new-access", "new-refresh"));
    server.replyReport(200, reply({success("1", "98765")}));
    open({1});
    settle();

    // The order is the point: the refresh has to come first, and the report must then carry the
    // token it returned rather than the old one.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].body.find("grant_type=refresh_token&refresh_token=old-refresh"), std::string::npos);
    EXPECT_EQ(requests[1].authorization, "Bearer new-access");
    const nlohmann::json body = reportBody(1);
    EXPECT_EQ(body["Charity_association_number"], 580012345);
    EXPECT_EQ(body["Donations"][0]["Donation"]["Donor_identity"], 12345678);
    EXPECT_EQ(status(), statusText("TAX_REPORT_STATUS_DONE"));
    EXPECT_EQ(window->GetDlgItemText(CBkTaxReportDlg::Count), "1/1");
    // A confirmed receipt leaves the list, and with nothing left to send the Send button is
    // disabled.
    EXPECT_TRUE(window->m_receiptIds.isEmpty());
    EXPECT_FALSE(window->IsDlgItemEnabled(CBkTaxReportDlg::Send));
    // Joining the columns with || checks three values in one comparison. A NULL in one of them
    // would make the whole result NULL and fail the test.
    EXPECT_EQ(text("SELECT tax_confirmation_id || '|' || is_tax_reported || '|' || idnum FROM receipts WHERE id=1"),
        "98765|1|012345678");
    EXPECT_EQ(settingsOpened, 0);

    // The new tokens went to the secret store; the data file holds none of them.
    EXPECT_EQ(secrets->Secrets().value(IsraelTaxSettings::AccessTokenSecret), "new-access");
    EXPECT_EQ(secrets->Secrets().value(IsraelTaxSettings::RefreshTokenSecret), "new-refresh");
    window.reset();
    // Without this save the search below could pass simply because no settings had been written
    // yet.
    ASSERT_TRUE(app->SaveSettings());
    guard.reset();
    const QByteArray file = testsupport::fileBytes(data.file("Velmora2.dat"));
    ASSERT_FALSE(file.isEmpty());
    // The old tokens are searched for too, since signIn() put them straight into the settings
    // object that was just saved.
    for (const char* token : {"new-access", "new-refresh", "old-access", "old-refresh"})
        EXPECT_FALSE(file.contains(token)) << token;
}

TEST_F(TaxReportWindow, AnExpiredSignInSendsTheUserToTheSettings)
{
    // With the refresh token expired as well, no renewal is possible, so the window has to ask the
    // user.
    signIn(false, false);
    cashDonation(1);
    // The user signs in on the settings page and confirms.
    onSettings = [this] {
        signIn(true);
        return int(IDOK);
    };
    server.replyReport(200, reply({success("1", "5")}));
    // The answer is queued before open() because the message box appears while the window is
    // working, when the test cannot step in.
    Dialog::answerNextModal(IDOK);
    open({1});
    settle();
    EXPECT_EQ(Dialog::lastShownText(), statusText("ITA_AUTH_EXPIRED_MESSAGE"));
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(app->helpTopic, "Tax Report.htm") << "the window's topic is put back after the settings";
    EXPECT_EQ(status(), statusText("TAX_REPORT_STATUS_DONE"));
    // A single request means the report went out directly with the new sign-in, with no attempt to
    // refresh.
    EXPECT_EQ(server.requests().size(), 1u);

    // Cancelling the settings ends in a failure that Send may retry.
    cashDonation(2);
    // Undoes the sign-in that the settings callback made in the first half.
    signIn(false, false);
    onSettings = nullptr;
    Dialog::answerNextModal(IDOK);
    open({2});
    settle();
    EXPECT_EQ(settingsOpened, 2);
    EXPECT_EQ(status(), statusText("TAX_REPORT_STATUS_FAILED"));
    EXPECT_TRUE(window->IsDlgItemEnabled(CBkTaxReportDlg::Send));
    // The server's record runs on through the test, so 1 is still the report from the first half
    // and the cancelled attempt sent nothing.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(TaxReportWindow, OnlyARefusedRefreshEndsTheSignIn)
{
    // A 400 or 401 means the authority refused the refresh token, so it is dropped. A 500 or an
    // unreadable 200 says nothing about the token, so it is kept and the user can try again.
    const struct {
        int status;
        bool signedOut;
    } cases[] = {{401, true}, {400, true}, {500, false}, {200, false}}; // 200 without tokens: not a refusal
    int id = 0;
    for (const auto& c : cases) {
        cashDonation(++id);
        // Needed in each round, because a refused refresh in the round before has emptied the
        // tokens.
        signIn(false);
        server.replyToken(c.status, c.status == 200 ? "not json" : "{}");
        open({id});
        settle();
        EXPECT_EQ(status(), statusText("TAX_REPORT_STATUS_FAILED")) << c.status;
        EXPECT_TRUE(window->IsDlgItemEnabled(CBkTaxReportDlg::Send));
        const IsraelTaxSettings& tax = app->settings.IsraelTaxSettings;
        EXPECT_EQ(tax.DonationsRefreshToken.isEmpty(), c.signedOut) << c.status;
        EXPECT_EQ(tax.RefreshTokenExpiresIn == 0, c.signedOut) << c.status;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts WHERE is_tax_reported=1"), 0);
}

TEST_F(TaxReportWindow, AReportAnswered401FailsAndAsksForANewSignIn)
{
    // The tokens look valid by their times, so the report is sent at once and only the server's
    // 401 reveals that the sign-in no longer holds.
    cashDonation(1);
    server.replyReport(401, "Unauthorized");
    Dialog::answerNextModal(IDOK);
    open({1});
    settle();
    EXPECT_EQ(status(), statusText("TAX_REPORT_STATUS_FAILED"));
    EXPECT_TRUE(window->IsDlgItemEnabled(CBkTaxReportDlg::Send));
    EXPECT_EQ(Dialog::lastShownText(), statusText("ITA_AUTH_EXPIRED_MESSAGE"));
    EXPECT_EQ(settingsOpened, 1);
    // The id stays in the list, which is what lets Send try the same receipt again.
    EXPECT_EQ(window->m_receiptIds, QList<qint64> {1});
    EXPECT_EQ(scalar("SELECT is_tax_reported FROM receipts WHERE id=1"), 0);
}

TEST_F(TaxReportWindow, OneOfTwoRefusedIsListedAndStays)
{
    cashDonation(1);
    cashDonation(2);
    // Automatic closing is on, so a window still open at the end proves that the refusal overrides
    // the setting.
    app->settings.Report_Tax_Auto_close = true;
    server.replyReport(200, reply({success("1", "11")}, {"2"}));
    Dialog::answerNextModal(IDOK);
    open({1, 2});
    settle();
    EXPECT_EQ(status(), statusText("TAX_REPORT_STATUS_DONE"));
    // The count is confirmed out of requested: one of the two receipts went through.
    EXPECT_EQ(window->GetDlgItemText(CBkTaxReportDlg::Count), "1/2");
    EXPECT_EQ(Dialog::lastShownText(), "2: Refused");
    EXPECT_FALSE(window->isEnded()) << "a refusal keeps the window open";
    EXPECT_EQ(window->m_receiptIds, QList<qint64> {2});
    EXPECT_EQ(text("SELECT group_concat(is_tax_reported) FROM receipts ORDER BY id"), "1,0");
}

TEST_F(TaxReportWindow, ASplitReceiptIsReportedByYearAndItsCancellationByTheSameParts)
{
    chequesOverTwoYears(1);
    // The donation ids have the form receipt/part, with one part for each year of pay dates.
    server.replyReport(200, reply({success("1/1", "111"), success("1/2", "222")}));
    open({1});
    settle();
    // If the request is absent, the null value has size 0, so the ASSERT below stops the test
    // before the parts are indexed.
    nlohmann::json donations = reportBody(0)["Donations"];
    ASSERT_EQ(donations.size(), 2u);
    EXPECT_EQ(donations[0]["Donation"]["Donation_ID"], "1/1");
    // Part 1 holds the November and December cheques, 2 x 50 = 100. The January cheque is alone in
    // part 2.
    EXPECT_EQ(donations[0]["Checks"].size(), 2u);
    EXPECT_EQ(donations[0]["Donation"]["Amount_in_NIS"], 100.0);
    EXPECT_EQ(donations[1]["Donation"]["Donation_ID"], "1/2");
    EXPECT_EQ(text("SELECT tax_confirmation_id || '|' || is_tax_reported FROM receipts WHERE id=1"), "111,222|1");

    // The receipt is already reported, so opening the window on it again must send its
    // cancellation, not a second report.
    execute("UPDATE receipts SET cancelled=1, cancel_date='2026-02-01' WHERE id=1");
    server.replyReport(200, reply({success("1/1", "333"), success("1/2", "444")}));
    open({1});
    settle();
    donations = reportBody(1)["Donations"];
    ASSERT_EQ(donations.size(), 2u);
    for (int n = 0; n < 2; ++n)
        EXPECT_EQ(donations[n]["Donation"]["Document_type"], 410);
    // Each cancelled part names the confirmation of the same part, which works only because the
    // stored numbers keep the order of the parts.
    EXPECT_EQ(donations[0]["Donation"]["Base_document_number"], "111");
    EXPECT_EQ(donations[1]["Donation"]["Base_document_number"], "222");
    // The cancellation's numbers are appended after the report's, so the first two places still
    // belong to the original report.
    EXPECT_EQ(text("SELECT tax_confirmation_id || '|' || is_cancel_tax_reported FROM receipts WHERE id=1"),
        "111,222,333,444|1");
}

TEST_F(TaxReportWindow, APartRefusedKeepsTheReceiptUnreportedAndOnlyThatPartIsSentAgain)
{
    chequesOverTwoYears(1);
    server.replyReport(200, reply({success("1/2", "222")}, {"1/1"}));
    Dialog::answerNextModal(IDOK);
    open({1});
    settle();
    EXPECT_EQ(Dialog::lastShownText(), "1/1: Refused");
    // The empty place before the comma stands for part 1. Without it 222 would read as the
    // confirmation of part 1, and the next report would send the wrong part. The receipt counts as
    // reported once no part is open.
    EXPECT_EQ(text("SELECT tax_confirmation_id || '|' || is_tax_reported FROM receipts WHERE id=1"), ",222|0");
    EXPECT_EQ(window->m_receiptIds, QList<qint64> {1});

    server.replyReport(200, reply({success("1/1", "111")}));
    open({1});
    settle();
    const nlohmann::json donations = reportBody(1)["Donations"];
    // Part 2 already has its number, so sending it again would report the same donation twice.
    ASSERT_EQ(donations.size(), 1u);
    EXPECT_EQ(donations[0]["Donation"]["Donation_ID"], "1/1");
    EXPECT_EQ(text("SELECT tax_confirmation_id || '|' || is_tax_reported FROM receipts WHERE id=1"), "111,222|1");
    EXPECT_TRUE(window->m_receiptIds.isEmpty());
}

TEST_F(TaxReportWindow, AConfirmationThatCannotBeStoredIsShownAndTheReceiptStays)
{
    cashDonation(1);
    // The trigger makes the write-back fail after the authority has accepted the donation, the one
    // moment when a confirmation number could be lost.
    execute("CREATE TRIGGER full_disk BEFORE UPDATE OF tax_confirmation_id ON receipts BEGIN SELECT RAISE(ABORT, "
            "'disk full'); END");
    server.replyReport(200, reply({success("1", "4242")}));
    Dialog::answerNextModal(IDOK);
    open({1});
    settle();
    EXPECT_TRUE(Dialog::lastShownText().startsWith("1: ")) << Dialog::lastShownText().toStdString();
    // The user must see the number itself, since the data file does not hold it.
    EXPECT_TRUE(Dialog::lastShownText().contains("4242"));
    EXPECT_EQ(window->m_receiptIds, QList<qint64> {1});
    EXPECT_EQ(window->GetDlgItemText(CBkTaxReportDlg::Count), "0/1");
}

TEST_F(TaxReportWindow, NothingToReportEndsAtOnceAndClosesWhenAsked)
{
    // The last day of 2024 is left out of the report, whereas the helper's default of March 2025
    // is included.
    cashDonation(1, "2024-12-31");
    app->settings.Report_Tax_Auto_close = true;
    open({1});
    // There is no settle() here: with nothing to send, the window finishes inside open().
    EXPECT_EQ(status(), statusText("TAX_REPORT_STATUS_DONE"));
    EXPECT_TRUE(window->isEnded());
    EXPECT_EQ(window->m_receiptIds, QList<qint64> {1});
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(TaxReportWindow, TheWindowWaitsForTheUserAndCannotCloseWhileARequestRuns)
{
    cashDonation(1);
    server.configure(QString(), 3);
    // The server stays silent so that the request is still running while the buttons below are
    // pressed.
    server.setSilent(true);
    open({1}, false);
    EXPECT_EQ(window->GetDlgItemText(CBkTaxReportDlg::Status), "Pending");
    EXPECT_TRUE(server.requests().empty());
    window->pressButton(CBkTaxReportDlg::Send);
    EXPECT_TRUE(window->isRequestPending());
    // Both OK and Cancel must be ignored while the request is pending; after it has failed, Cancel
    // closes the window.
    window->pressButton(IDOK);
    window->pressButton(IDCANCEL);
    EXPECT_FALSE(window->isEnded());
    settle();
    EXPECT_EQ(status(), statusText("TAX_REPORT_STATUS_FAILED"));
    window->pressButton(IDCANCEL);
    EXPECT_TRUE(window->isEnded());
}

TEST_F(TaxReportWindow, AReplyForAWindowAlreadyGoneIsDropped)
{
    cashDonation(1);
    server.replyReport(200, reply({success("1", "5")}));
    open({1});
    // Makes sure that a request really is running when the window is destroyed; otherwise the test
    // would prove nothing.
    EXPECT_TRUE(window->isRequestPending());
    window.reset(); // the request is cancelled; whatever comes back finds no window
    // With no window left to ask, a fixed wait is used. It runs the event loop, so a late reply
    // would be handled here and would show up in the row.
    QTest::qWait(1500);
    EXPECT_EQ(scalar("SELECT is_tax_reported FROM receipts WHERE id=1"), 0);
}
