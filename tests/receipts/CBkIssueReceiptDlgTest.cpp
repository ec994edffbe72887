// The issue-receipt dialog on a real data file: issuing a payment group's
// receipt, showing one that exists, the guest's typed names, a failure that
// is told and can be tried again, and the receipt's date in both calendars.
#include "../bookkeeping/BookkeepingFixture.h"

#include "ScopedSeam.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/ReceiptWindows.h"
#include "calendar/LocalClock.h"
#include "platform/Profile.h"
#include "receipts/CBkIssueReceiptDlg.h"
#include "receipts/CBkTaxReportDlg.h"
#include "receipts/IsraelTaxApiConfig.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>

namespace {

// Each test starts from the same small ledger on a fixed day, 5 March 2024. Payment group 1 holds
// three cheques of member 7, credits 1 to 3, and group 4 holds one payment of a guest, stored with
// member id 0. A test sets the settings and the tax profile it needs first and opens the dialog
// after that, because the state of the boxes is settled while the dialog is created. It then
// presses buttons and reads the outcome back from both the controls and the database.
class CBkIssueReceiptDlgTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LocalClock::setToday(QDate(2024, 3, 5));
        execute("INSERT INTO members (id, fname, lname, mname, prefix, suffix) VALUES "
                "(7, 'Moshe', 'Cohen', 'Aharon', 'Mr.', 'Jr.')");
        // The amounts 100, 100.5 and 99.99 add up to 300.49, and just the first credit has a
        // comment. A receipt for group 1 must therefore show both the sum and "Building".
        execute("INSERT INTO credits (id, main_id, member_id, amount, means, date, comment) VALUES "
                "(1, 1, 7, 100, -2, '2024-02-01', 'Building'), (2, 1, 7, 100.5, -2, '2024-02-01', ''), "
                "(3, 1, 7, 99.99, -2, '2024-02-01', ''), (4, 4, 0, 36, -1, '2024-02-02', '')");
    }
    void TearDown() override
    {
        // An invalid QDate takes the place of the fixed day, so that 5 March 2024 does not leak
        // into tests that run later in the same process.
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }
    // The tax authority's address and this program's client id, as an
    // installation writes them into the machine-wide profile.
    static void setOnlineReporting(bool on)
    {
        // Both keys are written together, and empty strings stand for a computer where reporting
        // was never set up.
        Profile::WriteMachineString(IsraelTaxApiConfig::BaseUrlKey, on ? "https://localhost:1/shaam/" : "");
        Profile::WriteMachineString(IsraelTaxApiConfig::ClientIdKey, on ? "client" : "");
    }
    std::unique_ptr<CBkIssueReceiptDlg> open(int creditId)
    {
        auto dialog = std::make_unique<CBkIssueReceiptDlg>(nullptr, &app->database);
        // The credit id has to be in place before Create, which fills the controls from it. An id
        // of 0 means that no payment was chosen.
        dialog->m_creditId = creditId;
        dialog->Create();
        return dialog;
    }
};

TEST_F(CBkIssueReceiptDlgTest, IssuingForAChequeGroupWritesOneReceiptOfTheirSumDatedToday)
{
    // The donation setting is cleared before the dialog opens, since the report box takes its
    // state from it.
    app->settings.Issue_Receipt_Donation_Checked = false;
    auto dialog = open(1);
    EXPECT_EQ(dialog->GetDlgItemText(CBkIssueReceiptDlg::Amount), "300.49 " + Translate("Currency", "NIS"));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(CBkIssueReceiptDlg::ReportTax)) << "not a donation, no report";
    EXPECT_FALSE(dialog->IsDlgItemEnabled(CBkIssueReceiptDlg::Print));
    // The names of a member come from the members table, so they can't be edited here. For a guest
    // the same field is open to typing.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog->item(CBkIssueReceiptDlg::LastName))->isReadOnly());
    dialog->pressButton(CBkIssueReceiptDlg::Issue);
    EXPECT_EQ(dialog->m_receiptId, 1);
    EXPECT_TRUE(dialog->m_issued);
    EXPECT_EQ(dialog->GetDlgItemText(CBkIssueReceiptDlg::ReceiptIdText), "1");
    EXPECT_FALSE(dialog->IsDlgItemEnabled(CBkIssueReceiptDlg::Issue));
    // The sum is formatted to two decimals in SQL, so that binary rounding of 100 + 100.5 + 99.99
    // can't upset the comparison. The last field, 0, is the donation flag that was cleared above.
    EXPECT_EQ(text("SELECT credit_ids || '|' || printf('%.2f', amount) || '|' || date || '|' || lname || '|' || prefix "
                   "|| '|' || comment || '|' || is_donation FROM receipts"),
        "1,2,3|300.49|2024-03-05|Cohen|Mr.|Building|0");
    // The link is kept on both sides: the receipt lists its credits as "1,2,3", and each of these
    // credits carries the receipt's id.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits WHERE receipt_id=1"), 3);
    // Print does no printing in this dialog. It ends the dialog with a result that tells the
    // caller to print.
    dialog->pressButton(CBkIssueReceiptDlg::Print);
    EXPECT_EQ(dialog->endResult(), CBkIssueReceiptDlg::PrintRequested);
}

TEST_F(CBkIssueReceiptDlgTest, ADonationReceiptWithReportingTickedIsReportedAtOnce)
{
    QList<QList<qint64>> reported;
    testsupport::ScopedSeam seam(RunTaxReportWindow, [&](QWidget*, AutoOpenDatabase*, const QList<qint64>& ids) {
        reported << ids;
        return ids;
    });
    setOnlineReporting(true);
    app->settings.Issue_Receipt_Donation_Checked = true;
    app->settings.Issue_Receipt_Report_Tax = true;
    auto dialog = open(1);
    EXPECT_TRUE(dialog->IsDlgItemEnabled(CBkIssueReceiptDlg::ReportTax));
    dialog->pressButton(CBkIssueReceiptDlg::Issue);
    // One inner list with the single id 1 means one call for one receipt, although the receipt
    // covers three credits.
    EXPECT_EQ(reported, (QList<QList<qint64>> {{1}}));

    // The setting is still on, so the box would open ticked for the guest's payment. Clearing it
    // by hand shows that the box, not the stored setting, decides whether this receipt is
    // reported.
    dialog = open(4);
    dialog->CheckDlgButton(CBkIssueReceiptDlg::ReportTax, BST_UNCHECKED);
    dialog->pressButton(CBkIssueReceiptDlg::Issue);
    EXPECT_EQ(reported.size(), 1) << "reporting not ticked";
    EXPECT_FALSE(app->settings.Issue_Receipt_Report_Tax) << "the box's state is remembered";
}

TEST_F(CBkIssueReceiptDlgTest, WithoutTheAuthoritysAddressNoReportWindowOpensAndTheUserIsToldOnce)
{
    // as the program installs it, on a computer whose profile names no authority
    testsupport::ScopedSeam seam(RunTaxReportWindow, RunTaxReportWindow);
    // Each seam is given the value it already has. Nothing changes here, but what
    // InstallTaxReportWindow puts in afterwards lasts no longer than this test.
    testsupport::ScopedSeam check(TaxReportingIsSetUp, TaxReportingIsSetUp);
    // The flag that silences the notice is static and outlives a dialog. It has to start as false,
    // or a notice shown by an earlier test would suppress the one expected here.
    testsupport::ScopedSeam told(CBkTaxReportDlg::toldNotSetUp, false);
    InstallTaxReportWindow();
    app->settings.Issue_Receipt_Donation_Checked = true;
    app->settings.Issue_Receipt_Report_Tax = true;
    Dialog::answerNextModal(IDOK);
    open(1)->pressButton(CBkIssueReceiptDlg::Issue);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", "ITA_NOT_SET_UP_NOTICE"));
    // No answer is left over, so exactly one modal window used the one that was queued.
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);

    Dialog::answerNextModal(IDOK); // left for a window that should not open
    open(4)->pressButton(CBkIssueReceiptDlg::Issue);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "told once; no report window either";
    // The unused answer is removed, or it would answer the first modal window of a later test.
    Dialog::clearPreAnswers();
    // The lack of an authority holds up the report but not the receipt: both were written and
    // remain unreported.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts WHERE is_tax_reported=0"), 2);
}

// A box that promises a report no computer without the authority's address
// can send would lead to a report that fails: both windows that issue
// receipts leave it clear and resting then, and keep the user's wish for
// the day reporting is set up.
TEST_F(CBkIssueReceiptDlgTest, WithoutOnlineReportingTheReportBoxesAreClearAndRest)
{
    // as the program installs them at start-up
    testsupport::ScopedSeam window(RunTaxReportWindow, RunTaxReportWindow);
    testsupport::ScopedSeam check(TaxReportingIsSetUp, TaxReportingIsSetUp);
    testsupport::ScopedSeam told(CBkTaxReportDlg::toldNotSetUp, false);
    InstallTaxReportWindow();
    // With automatic issuing on, saving a payment also issues its receipt, which brings the
    // payment window to the same report box.
    app->settings.Auto_Issue_Receipt = true;
    app->settings.Issue_Receipt_Donation_Checked = true;
    app->settings.Issue_Receipt_Report_Tax = true;
    const auto payment = [this] {
        auto dialog = std::make_unique<CBkAddCreditDlg>(nullptr, &app->database);
        dialog->m_memberId = 7;
        dialog->Create();
        return dialog;
    };
    // English has to come first, because nothing in this test switches back from Hebrew.
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // The round without reporting comes last on purpose: the payment made after the loops
        // relies on the profile it leaves behind.
        for (const bool setUp : {true, false}) {
            SCOPED_TRACE(std::string(hebrew ? "Hebrew" : "English") + (setUp ? ", set up" : ", not set up"));
            setOnlineReporting(setUp);
            // The expected tooltip is looked up after the language switch, so each round compares
            // with the text of its own language. When reporting is set up the tooltip must be
            // empty.
            const QString why = setUp ? QString() : Translate("Settings", "ITA_TAX_STATUS_NOT_SET_UP");
            auto addPayment = payment();
            EXPECT_EQ(addPayment->IsDlgButtonChecked(CBkAddCreditDlg::ReportTax), setUp ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_EQ(addPayment->IsDlgItemEnabled(CBkAddCreditDlg::ReportTax), setUp);
            EXPECT_EQ(addPayment->item(CBkAddCreditDlg::ReportTax)->toolTip(), why);
            auto issue = open(4);
            EXPECT_EQ(issue->IsDlgButtonChecked(CBkIssueReceiptDlg::ReportTax), setUp ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_EQ(issue->IsDlgItemEnabled(CBkIssueReceiptDlg::ReportTax), setUp);
            EXPECT_EQ(issue->item(CBkIssueReceiptDlg::ReportTax)->toolTip(), why);
        }
    }

    // A donation paid now is issued, not reported, and the user hears why once.
    auto addPayment = payment();
    addPayment->SetDlgItemText(CBkAddCreditDlg::Amount, "50");
    // The loops opened windows but issued nothing, so the notice has not been used up and this
    // payment must bring it.
    Dialog::answerNextModal(IDOK);
    addPayment->pressButton(IDOK);
    EXPECT_TRUE(addPayment->m_saved);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", "ITA_NOT_SET_UP_NOTICE"));
    EXPECT_EQ(text("SELECT is_donation || '|' || is_tax_reported FROM receipts"), "1|0");
    // A box that rests clear must not be saved as the user's choice. This differs from a box the
    // user unticks while it is enabled, which does turn the setting off.
    EXPECT_TRUE(app->settings.Issue_Receipt_Report_Tax) << "the wish waits for reporting to be set up";
}

TEST_F(CBkIssueReceiptDlgTest, APaymentWithAReceiptOpensItInShowMode)
{
    execute("INSERT INTO receipts (id, member_id, amount, credit_ids, date, lname, fname, comment) VALUES "
            "(5, 7, 300.49, '1,2,3', '2024-02-10', 'Cohen', 'Moshe', 'Thanks')");
    // The dialog is opened by credit 1 and finds receipt 5 through this link, so the link decides
    // between showing and issuing.
    execute("UPDATE credits SET receipt_id=5 WHERE main_id=1");
    auto dialog = open(1);
    EXPECT_EQ(dialog->windowTitle(), Translate("Accounting", "SHOW_EXISTING_RECEIPT"));
    EXPECT_EQ(dialog->m_receiptId, 5);
    EXPECT_EQ(dialog->GetDlgItemText(CBkIssueReceiptDlg::CreditIds), "1,2,3");
    EXPECT_EQ(dialog->GetDlgItemText(CBkIssueReceiptDlg::Comment), "Thanks");
    EXPECT_FALSE(dialog->IsDlgItemEnabled(CBkIssueReceiptDlg::Issue));
    EXPECT_TRUE(dialog->IsDlgItemEnabled(CBkIssueReceiptDlg::Print));
    // Just the start is compared, because the line after the break holds the same day in the other
    // calendar.
    EXPECT_TRUE(dialog->GetDlgItemText(CBkIssueReceiptDlg::ReceiptDate).startsWith("10/02/2024\n"));
    // A receipt that is merely shown must not count as issued by this dialog, even though its id
    // is filled in.
    EXPECT_FALSE(dialog->m_issued);
}

TEST_F(CBkIssueReceiptDlgTest, TheGuestsNamesAreTypedAndCarriedByTheReceipt)
{
    auto dialog = open(4);
    auto* last = qobject_cast<QLineEdit*>(dialog->item(CBkIssueReceiptDlg::LastName));
    EXPECT_FALSE(last->isReadOnly());
    // The spaces around the name must be trimmed before it is stored, and the apostrophe must not
    // break the SQL statement.
    dialog->SetDlgItemText(CBkIssueReceiptDlg::LastName, " O'Hara ");
    dialog->SetDlgItemText(CBkIssueReceiptDlg::FirstName, "Dana");
    dialog->pressButton(CBkIssueReceiptDlg::Issue);
    EXPECT_EQ(text("SELECT member_id || '|' || lname || '|' || fname FROM receipts"), "0|O'Hara|Dana");
}

TEST_F(CBkIssueReceiptDlgTest, AFailedIssueIsToldAndCanBeTriedAgainWithoutUsingANumber)
{
    // The trigger aborts any update of credits, so a receipt can't be linked to its payments. That
    // is the step which must take the whole issue down with it.
    execute("CREATE TEMP TRIGGER no_links BEFORE UPDATE ON credits BEGIN SELECT RAISE(ABORT, 'full'); END");
    auto dialog = open(1);
    dialog->pressButton(CBkIssueReceiptDlg::Issue);
    EXPECT_EQ(balloonText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(dialog->m_receiptId, 0);
    EXPECT_TRUE(dialog->IsDlgItemEnabled(CBkIssueReceiptDlg::Issue));
    // No receipt row may remain without its credits. An empty table is also why the next attempt
    // still gets number 1.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts"), 0);
    execute("DROP TRIGGER no_links");
    dialog->pressButton(CBkIssueReceiptDlg::Issue);
    EXPECT_EQ(dialog->m_receiptId, 1);
}

TEST_F(CBkIssueReceiptDlgTest, NothingToIssueWithoutAPayment)
{
    auto dialog = open(0);
    EXPECT_FALSE(dialog->IsDlgItemEnabled(CBkIssueReceiptDlg::Issue));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(CBkIssueReceiptDlg::DonationReceipt));
    // The press is sent although the button is disabled, to show that nothing is written even
    // then.
    dialog->pressButton(CBkIssueReceiptDlg::Issue);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts"), 0);
}

TEST_F(CBkIssueReceiptDlgTest, TheReceiptDateReadsInBothCalendars)
{
    auto dialog = open(1);
    // CivilDate takes day, month, year. The day falls in a Hebrew leap year with two months of
    // Adar, so the text has to name the first of them, "Adar A".
    dialog->ShowReceiptDate(CivilDate(5, 3, 2024));
    EXPECT_EQ(dialog->GetDlgItemText(CBkIssueReceiptDlg::ReceiptDate), "05/03/2024\n25th in Adar A, year 5784");
    useHebrew();
    dialog->ShowReceiptDate(CivilDate(5, 3, 2024));
    // In Hebrew the order is turned round: the civil date becomes the second line.
    EXPECT_TRUE(dialog->GetDlgItemText(CBkIssueReceiptDlg::ReceiptDate).endsWith("\n05/03/2024"));
}

// Renders the dialog in both languages for a human look when
// VELMORA_SCREENSHOTS names the output folder.
TEST_F(CBkIssueReceiptDlgTest, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("VELMORA_SCREENSHOTS"))
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    for (const char* language : {"en", "he"}) {
        if (QLatin1String(language) == QLatin1String("he"))
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        auto dialog = open(1);
        // Pending layout and paint events are handled first, so that the picture shows the
        // finished dialog.
        QApplication::processEvents();
        QImage shot(dialog->size(), QImage::Format_ARGB32_Premultiplied);
        // The image starts out transparent, and the clip below keeps whatever lies outside the
        // dialog's mask that way. An empty mask means there is no special shape, so the full
        // rectangle is drawn.
        shot.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&shot);
            painter.setClipRegion(dialog->mask().isEmpty() ? QRegion(dialog->rect()) : dialog->mask());
            painter.drawPixmap(0, 0, dialog->grab());
        }
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        QDir().mkpath(folder);
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("issue-receipt-%1.png").arg(language))));
        dialog->EndDialog(IDCANCEL);
    }
}

} // namespace
