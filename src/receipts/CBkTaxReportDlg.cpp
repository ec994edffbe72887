/*
 * Reports the listed receipts to the tax authority and stores the confirmation numbers it returns.
 * OnSend() builds m_reports from m_receiptIds, makes sure of a usable sign-in, then sends at once
 * or refreshes the access token first. Replies arrive later as window messages, and their handlers
 * carry the chain on from token to report to saving. m_pending marks the request under way and
 * holds the window open; m_reports must last until the reply, which is matched against it. Saved
 * receipts leave m_receiptIds, and what remains goes back to the opener.
 */
#include "receipts/CBkTaxReportDlg.h"

#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "bookkeeping/ReceiptWindows.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/CButtonST.h"
#include "receipts/IsraelTaxApiConfig.h"
#include "receipts/PostResultToWindow.h"
#include "ui/CMessageBoxDlg.h"
#include "ui_CBkTaxReportDlg.h"

#include <QSet>

#include <utility>
#include "core/SectionTexts.h"

using Api = IsraelTaxDonationsApiHelper;

namespace {


// A reference to the application's live settings, so tokens assigned through it in
// OnTokenResponse() are what the next send reads.
IsraelTaxSettings& taxSettings() { return AppSettings().IsraelTaxSettings; }

// The receipt id of a Donation_ID ("1234" or, for a part, "1234/2").
qint64 receiptIdOf(const QString& donationId) { return donationId.section(u'/', 0, 0).toLongLong(); }

} // namespace

CBkTaxReportDlg::CBkTaxReportDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CBkTaxReportDlg, parent), ui_(std::make_unique<Ui::CBkTaxReportDlg>()),
      m_database(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Send, &CBkTaxReportDlg::OnSend);
    onMessage(TokenResponse, [this](WPARAM wParam, LPARAM) {
        OnTokenResponse(TakePostedResult<Api::OAuthAccessTokenResponseData>(wParam));
        return LRESULT(0);
    });
    onMessage(ReportResponse, [this](WPARAM wParam, LPARAM) {
        OnReportResponse(TakePostedResult<Api::MultiDonationReportResponseData>(wParam));
        return LRESULT(0);
    });
}

CBkTaxReportDlg::~CBkTaxReportDlg()
{
    // Flags the request as cancelled without waiting for it. Its callback holds a QPointer, which
    // turns null once the window is destroyed.
    if (m_pending)
        m_pending->cancel = true;
}

bool CBkTaxReportDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    PushHelpTopic();
    m_helpTopicPushed = true;
    AfxGetApp()->helpTopic = QStringLiteral("Tax Report.htm");
    showCount();
    // Must come before OnSend(), which reads this box when there is nothing to report.
    CheckDlgButton(AutoClose, AppSettings().Report_Tax_Auto_close);
    if (m_start)
        OnSend();
    return true;
}

void CBkTaxReportDlg::OnCancel()
{
    // The choice is saved even when a pending request keeps the window open. Code that closes
    // through here has to reset m_pending first.
    AppSettings().Report_Tax_Auto_close = IsDlgButtonChecked(AutoClose) == BST_CHECKED;
    if (!m_pending)
        EndDialog(IDCANCEL);
}

void CBkTaxReportDlg::done(int result)
{
    // The flag pairs one pop with the push in OnInitDialog(), even if done() runs again or the
    // push never happened.
    if (m_helpTopicPushed) {
        PopHelpTopic();
        m_helpTopicPushed = false;
    }
    CSKDialog::done(result);
}

void CBkTaxReportDlg::setStatus(const char* key)
{
    SetDlgItemText(Status, accounting(key));
    // Paints now instead of at the next turn of the event loop, which comes only after the calling
    // handler has returned.
    repaint();
}

void CBkTaxReportDlg::showCount()
{
    // Each id removed from the list adds one to m_reported, so the total holds still: three
    // receipts show 0/3, then 1/3 after the first is saved.
    SetDlgItemText(Count, QStringLiteral("%1/%2").arg(m_reported).arg(m_reported + m_receiptIds.size()));
}

void CBkTaxReportDlg::fail()
{
    setStatus("TAX_REPORT_STATUS_FAILED");
    // Undoes the disabling in OnSend(). The unreported ids are still listed, so another press
    // tries them again.
    EnableDlgItem(Send, true);
}

bool CBkTaxReportDlg::refreshTokenUsable() const
{
    return !Api::IsExpired(taxSettings().RefreshTokenExpiresIn) && !taxSettings().DonationsRefreshToken.isEmpty();
}

void CBkTaxReportDlg::OnSend()
{
    // Stays disabled while a request runs, so a second press cannot replace m_pending or clear the
    // reports awaiting their reply.
    EnableDlgItem(Send, false);
    m_reports.clear();
    const IsraelTaxApiConfig config = IsraelTaxApiConfig::Load();
    const qint64 association = AssociationNumber(AppSettings().Receipt_Assoc);
    {
        // The inner block ends this guard before a settings dialog or a request can start.
        AutoOpenDatabase::AutoIncrement guard(m_database);
        SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
        // An id listed twice is read once: 12, 12, 15 gives at most two reports.
        QSet<qint64> seen;
        for (const qint64 id : std::as_const(m_receiptIds)) {
            if (seen.contains(id))
                continue;
            seen.insert(id);
            if (auto report = ReadTaxReceiptReport(db, id, association, config.softwareNumber))
                m_reports << *report;
        }
    }
    bool anyEntry = false;
    for (const TaxReceiptReport& report : std::as_const(m_reports))
        anyEntry = anyEntry || !report.entries.isEmpty();
    if (!anyEntry) {
        setStatus("TAX_REPORT_STATUS_DONE");
        if (IsDlgButtonChecked(AutoClose))
            OnCancel();
        return;
    }
    setStatus("TAX_REPORT_STATUS_CONNECTING");
    // Usability is tested again after the settings dialog, because closing it with OK does not
    // prove that a new sign-in took place.
    if (!refreshTokenUsable() && (!HandleAuthExpired() || !refreshTokenUsable())) {
        fail();
        return;
    }
    if (!Api::IsExpired(taxSettings().ExpiresIn) && !taxSettings().DonationsAccessToken.isEmpty()) {
        SendDonationReport();
        return;
    }
    // The callback runs on a worker thread, so it posts the reply to the window instead of
    // touching its controls.
    const QPointer<Dialog> self(this);
    m_pending = Api::RefreshAccessToken(taxSettings().DonationsRefreshToken, Api::GetRedirectUri(),
        [self](const Api::OAuthAccessTokenResponseData& reply) { PostResultToWindow(self, TokenResponse, reply); });
}

bool CBkTaxReportDlg::HandleAuthExpired()
{
    CMessageBoxDlg(this).Show(accounting("ITA_AUTH_EXPIRED_MESSAGE"), QString(), CMessageBoxDlg::Ok);
    CVelmo2App* app = AfxGetApp();
    PushHelpTopic();
    app->helpTopic = QStringLiteral("Settings.htm");
    // With no opener installed this counts as a cancel, and OnSend() then ends in fail().
    const int answer = OpenTaxSettings ? OpenTaxSettings(this, m_database) : IDCANCEL;
    PopHelpTopic();
    return answer == IDOK;
}

void CBkTaxReportDlg::SendDonationReport()
{
    TaxDonationReportRequest request;
    request.accessToken = taxSettings().DonationsAccessToken;
    // Flattens the entries of all reports into one request. The reply names entries by
    // Donation_ID, from which the receipt is found again.
    for (const TaxReceiptReport& report : std::as_const(m_reports))
        request.receipts << report.entries;
    const QPointer<Dialog> self(this);
    request.callback = [self](const Api::MultiDonationReportResponseData& reply) {
        PostResultToWindow(self, ReportResponse, reply);
    };
    m_pending = Api::SendMultiReport(std::move(request));
}

void CBkTaxReportDlg::rememberTokens()
{
    // This is a warning only: the tokens stay in the settings in memory, and the report is still
    // sent with them.
    if (taxSettings().StoreTokens() == SecretStore::Status::Unavailable)
        CMessageBoxDlg(this).Show(accounting("ITA_TOKENS_NOT_REMEMBERED"), QString(), CMessageBoxDlg::Ok);
}

void CBkTaxReportDlg::OnTokenResponse(std::unique_ptr<Api::OAuthAccessTokenResponseData> reply)
{
    // Cleared first, since OnCancel() refuses to close while it is set; a successful reply sets it
    // again through SendDonationReport().
    m_pending.reset();
    IsraelTaxSettings& tax = taxSettings();
    if (reply->success) {
        tax.DonationsAccessToken = reply->access_token;
        tax.DonationsRefreshToken = reply->refresh_token;
        tax.ExpiresIn = Api::ExpiryFromNow(reply->expires_in);
        tax.RefreshTokenExpiresIn = Api::ExpiryFromNow(reply->refresh_token_expires_in);
        rememberTokens();
        SendDonationReport();
        return;
    }
    // Only the authority's refusal ends the sign-in; a network failure keeps it for the next try.
    if (reply->httpStatus == 400 || reply->httpStatus == 401) {
        // Empty tokens make refreshTokenUsable() false, so the next Send goes through
        // HandleAuthExpired().
        tax.DonationsAccessToken.clear();
        tax.DonationsRefreshToken.clear();
        tax.ExpiresIn = 0;
        tax.RefreshTokenExpiresIn = 0;
        tax.StoreTokens();
    }
    fail();
}

void CBkTaxReportDlg::OnReportResponse(std::unique_ptr<Api::MultiDonationReportResponseData> reply)
{
    m_pending.reset();
    QStringList errors;
    for (const auto& [id, result] : reply->results) {
        if (!result.success)
            errors << QStringLiteral("%1: %2").arg(id, result.message);
    }
    // A 401 leads to the settings dialog instead of the error list. Nothing is resent afterwards;
    // the user presses Send again.
    if (!reply->ok) {
        fail();
        if (reply->httpStatus == 401)
            HandleAuthExpired();
        else if (!errors.isEmpty())
            CMessageBoxDlg(this).Show(errors.join(u'\n'), QString(), CMessageBoxDlg::Ok);
        return;
    }
    QStringList confirmed;
    for (const auto& [id, result] : reply->results) {
        if (!result.success)
            continue;
        // "1234/2" is looked up under receipt 1234, and Confirm() decides whether the report takes
        // the number. An id that no report accepts is not counted as confirmed.
        for (TaxReceiptReport& report : m_reports) {
            if (report.receiptId == receiptIdOf(id) && report.Confirm(id, result.confirmationNumber)) {
                confirmed << id;
                break;
            }
        }
    }
    // Runs before the messages because it adds numbers it could not store to errors, and any error
    // keeps the window from closing by itself.
    saveConfirmations(confirmed, errors);
    if (confirmed.isEmpty())
        fail();
    else
        setStatus("TAX_REPORT_STATUS_DONE");
    showCount();
    if (!errors.isEmpty())
        CMessageBoxDlg(this).Show(errors.join(u'\n'), QString(), CMessageBoxDlg::Ok);
    else if (IsDlgButtonChecked(AutoClose))
        OnCancel();
}

// Writes the numbers of every receipt that got one; a receipt leaves the list
// once every part of its report is confirmed and stored. A number that cannot
// be stored is shown, so that it is not lost, and its receipt stays listed.
void CBkTaxReportDlg::saveConfirmations(const QStringList& confirmedIds, QStringList& errors)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    for (const TaxReceiptReport& report : std::as_const(m_reports)) {
        // The entries of this receipt confirmed by this reply; a report without any is not
        // written.
        QStringList mine;
        for (const QString& id : confirmedIds)
            if (receiptIdOf(id) == report.receiptId)
                mine << id;
        if (mine.isEmpty())
            continue;
        if (!WriteTaxConfirmations(db, report)) {
            // entrySlots runs parallel to entries and gives the index into confirmations: were it
            // {0, 2}, the second entry's number would be confirmations[2].
            for (int i = 0; i < report.entries.size(); ++i)
                if (mine.contains(report.entries[i].Donation_ID))
                    errors << QStringLiteral("%1: %2").arg(report.entries[i].Donation_ID,
                        accounting("ITA_CONFIRMATION_NOT_SAVED").arg(report.confirmations[report.entrySlots[i]]));
            continue;
        }
        // A partly confirmed receipt has its numbers stored but stays listed. Counting depends on
        // the removal, so an id no longer in the list adds nothing.
        if (report.IsComplete() && m_receiptIds.removeOne(report.receiptId))
            ++m_reported;
    }
}

void InstallTaxReportWindow()
{
    // The configuration is loaded at each call, not captured once at installation.
    TaxReportingIsSetUp = [] { return IsraelTaxApiConfig::Load().isSetUp(); };
    RunTaxReportWindow = [](QWidget* parent, AutoOpenDatabase* database, const QList<qint64>& receiptIds) {
        // Without the authority's address the window could only fail: the
        // receipts wait in the receipts tab, and the user hears why once.
        if (!IsraelTaxApiConfig::Load().isSetUp()) {
            if (!CBkTaxReportDlg::toldNotSetUp) {
                // Set before the box opens, so a further call while it is showing does not bring
                // up a second one.
                CBkTaxReportDlg::toldNotSetUp = true;
                CMessageBoxDlg(parent).Show(accounting("ITA_NOT_SET_UP_NOTICE"), QString(), CMessageBoxDlg::Ok);
            }
            return receiptIds;
        }
        CBkTaxReportDlg window(parent, database);
        // The ids and m_start have to be in place before DoModal(), because OnInitDialog() shows
        // the count and starts the send from them.
        window.m_receiptIds = receiptIds;
        window.m_start = true;
        window.DoModal();
        return window.m_receiptIds;
    };
}
