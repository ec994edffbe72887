// The receipts tab's way to the tax authority: its two report buttons and the
// report of a cancellation, each through the tax report window against a
// loopback stand-in for the authority, and the rows that show the outcome.
#include "FakeTaxServer.h"
#include "ReceiptsFixture.h"

#include "platform/MemorySecretStore.h"
#include "receipts/CBkTaxReportDlg.h"

#include <QDateTime>
#include <QTimer>

#include <nlohmann/json.hpp>

namespace {

// Runs the tab's tax reports from the button press to the stored result. Each test queues the
// server's reply, starts a timer that will work the report window, and then presses a button of
// the tab. Afterwards it reads the request the server received, the grid row and the database. The
// timer has to be started before the press, because the press does not return while the modal
// window is open. The fixture seeds one donation that waits for its report and one that is already
// reported.
class ReceiptsTaxReporting : public ReceiptsFixture {
protected:
    // The base fixture comes first, since the settings and the database are used below. The window
    // is opened last, so that it finds the seeded rows and tokens.
    void SetUp() override
    {
        ReceiptsFixture::SetUp();
        SecretStore::Install(std::make_unique<MemorySecretStore>());
        ASSERT_TRUE(server.running());
        server.configure();
        IsraelTaxSettings& tax = app->settings.IsraelTaxSettings;
        tax.DonationsAccessToken = "access";
        tax.DonationsRefreshToken = "refresh";
        // Both tokens run out an hour from now, so they count as valid throughout a test.
        tax.ExpiresIn = tax.RefreshTokenExpiresIn = QDateTime::currentSecsSinceEpoch() + 3600;
        execute(
            "INSERT INTO credits (id, main_id, member_id, amount, means, date, pay_date, receipt_id) VALUES "
            "(40, 40, 0, 50, -1, '2025-05-01', '2025-05-01', 4), (50, 50, 0, 70, -1, '2025-05-02', '2025-05-02', 5)");
        // Receipt 4 waits for its report. Receipt 5 is already reported under confirmation 555,
        // which the cancellation test needs as its base document. Their credit_ids point to the
        // credits 40 and 50 inserted above.
        execute(
            "INSERT INTO receipts (id, member_id, credit_ids, amount, date, lname, fname, is_donation, "
            "is_tax_reported, tax_confirmation_id) VALUES (4, 0, '40', 50, '2025-05-01', 'Guest', 'A', 1, 0, NULL), "
            "(5, 0, '50', 70, '2025-05-02', 'Guest', 'B', 1, 1, '555')");
        openWindow();
    }
    // The secret store is taken away after the base fixture has closed down.
    void TearDown() override
    {
        ReceiptsFixture::TearDown();
        SecretStore::Install(nullptr);
    }
    // Plays the user of the modal tax report window: Send when it waits, Close once the answer is in.
    void driveReportWindow()
    {
        // The pane owns the timer, so it is destroyed with the pane even if no report window ever
        // shows up.
        auto* timer = new QTimer(pane);
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<CBkTaxReportDlg*>(widget);
                // Passes over other windows, a closed one and one still waiting for its answer;
                // the next tick looks again.
                if (!window || !window->isVisible() || window->isEnded() || window->isRequestPending())
                    continue;
                // The status text decides the step: "Pending" means nothing was sent yet, while
                // other text is taken as the outcome. The comparison needs the English texts.
                if (window->GetDlgItemText(CBkTaxReportDlg::Status) == "Pending") {
                    window->pressButton(CBkTaxReportDlg::Send);
                } else {
                    window->pressButton(IDCANCEL);
                    // Stops the polling once the window is closed; deleteLater lets this handler
                    // finish before the timer goes.
                    timer->deleteLater();
                }
            }
        });
        timer->start(50);
    }
    // Looks at the last request alone. With no request it returns a null value, whose size is 0,
    // so the callers' size check fails instead of the parser.
    nlohmann::json sentDonations() const
    {
        const auto requests = server.requests();
        return requests.empty() ? nlohmann::json() : nlohmann::json::parse(requests.back().body)["Donations"];
    }

    // Has to be declared before the server, whose initialiser uses its path.
    testsupport::ScratchDir certificates;
    testsupport::FakeTaxServer server {certificates.path()};
};

} // namespace

TEST_F(ReceiptsTaxReporting, ReportAllSendsTheWaitingReceiptsAndMarksTheReportedRows)
{
    ASSERT_TRUE(pane->IsDlgItemEnabled(CBkReceiptsDlg::ReportAll));
    server.replyReport(
        200, R"({"Message":{"success":[{"Donation_ID":"4","Confirmation_number":"4444"}],"errors":[]}})");
    driveReportWindow();
    pane->pressButton(CBkReceiptsDlg::ReportAll);

    const nlohmann::json donations = sentDonations();
    ASSERT_EQ(donations.size(), 1u) << "the 2024 receipt waits but is not sent";
    EXPECT_EQ(donations[0]["Donation"]["Donation_ID"], "4");
    EXPECT_EQ(pane->grid()->GetItemText(rowOfId(4), CBkReceiptsDlg::ColTaxReported), "Yes");
    EXPECT_EQ(pane->grid()->GetItemData(rowOfId(4), CBkReceiptsDlg::ColTaxReported), ReportedToTax);
    // Receipt 2 was left out of the request, so its row still waits after the run.
    EXPECT_EQ(pane->grid()->GetItemData(rowOfId(2), CBkReceiptsDlg::ColTaxReported), WaitsForReporting);
    EXPECT_EQ(text("SELECT tax_confirmation_id FROM receipts WHERE id=4"), "4444");
}

TEST_F(ReceiptsTaxReporting, ReportSelectedSendsOnlyTheSelectedWaitingRows)
{
    select(rowOfId(4));
    ASSERT_TRUE(pane->IsDlgItemEnabled(CBkReceiptsDlg::ReportSelected));
    // The reply names neither a success nor an error, so the row has no confirmation to take over
    // and must stay waiting.
    server.replyReport(200, R"({"Message":{"success":[],"errors":[]}})");
    driveReportWindow();
    pane->pressButton(CBkReceiptsDlg::ReportSelected);
    const nlohmann::json donations = sentDonations();
    ASSERT_EQ(donations.size(), 1u);
    EXPECT_EQ(donations[0]["Donation"]["Donation_ID"], "4");
    EXPECT_EQ(pane->grid()->GetItemData(rowOfId(4), CBkReceiptsDlg::ColTaxReported), WaitsForReporting)
        << "nothing was confirmed";
}

TEST_F(ReceiptsTaxReporting, CancellingAReportedDonationReportsTheCancellationAtOnce)
{
    pane->pressButton(CBkReceiptsDlg::ShowCancelled); // so that the cancelled receipt stays listed
    select(rowOfId(5));
    server.replyReport(
        200, R"({"Message":{"success":[{"Donation_ID":"5","Confirmation_number":"5050"}],"errors":[]}})");
    driveReportWindow();
    pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);
    pane->pressButton(CBkReceiptsDlg::CancelReceiptButton);

    const nlohmann::json donations = sentDonations();
    ASSERT_EQ(donations.size(), 1u);
    // The cancellation goes out as a document of type 410 that refers to 555, the confirmation of
    // the original report.
    EXPECT_EQ(donations[0]["Donation"]["Document_type"], 410);
    EXPECT_EQ(donations[0]["Donation"]["Base_document_number"], "555");
    // The new confirmation is added after the old one with a comma: 555 and then 5050 give
    // "555,5050".
    EXPECT_EQ(
        text("SELECT tax_confirmation_id || '|' || is_cancel_tax_reported FROM receipts WHERE id=5"), "555,5050|1");
    EXPECT_EQ(pane->grid()->GetItemData(rowOfId(5), CBkReceiptsDlg::ColTaxReported), ReportedToTax);
}
