/*
 * Shows one payment group either as a receipt waiting to be issued or as the receipt it already
 * has, and issues the first kind on request. The opener sets m_creditId between construction and
 * DoModal, because OnInitDialog reads it to choose between a box with nothing to issue and
 * LoadCredit. LoadCredit fills the controls and keeps the sum and the name affixes in members;
 * OnIssueReceipt joins both into one request, and showIssued then locks the box. An m_receiptId
 * above 0 bars a second issue, and the opener reads it back once the dialog ends.
 */
#include "receipts/CBkIssueReceiptDlg.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/PaymentReceipt.h"
#include "bookkeeping/ReceiptNumberingUnset.h"
#include "bookkeeping/ReceiptWindows.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "calendar/VekLocaleEnglish.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "members/MemberRecord.h"
#include "platform/FormatC.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CButtonST.h"
#include "receipts/CurrencyName.h"
#include "receipts/IsraelTaxApiConfig.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/ListHelpers.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CBkIssueReceiptDlg.h"

#include <QCheckBox>

CBkIssueReceiptDlg::CBkIssueReceiptDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CBkIssueReceiptDlg, parent), ui_(std::make_unique<Ui::CBkIssueReceiptDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Issue, &CBkIssueReceiptDlg::OnIssueReceipt);
    onCommand(Print, [this] { EndDialog(PrintRequested); });
    moveOnWithEnter({IDCANCEL, Issue, Print});
    // Only a donation is reported, so clearing this box greys the report box. The report box keeps
    // its tick, which does no harm: OnIssueReceipt tests the donation flag as well before it opens
    // the report window.
    onCommand(DonationReceipt, [this] {
        EnableDlgItem(ReportTax, IsDlgButtonChecked(DonationReceipt) && IsraelTaxApiConfig::Load().isSetUp());
    });
}

CBkIssueReceiptDlg::~CBkIssueReceiptDlg() = default;

bool CBkIssueReceiptDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    // Today stands until LoadCredit finds an existing receipt with a readable date and puts that
    // in its place.
    ShowReceiptDate(TodayCivilDate());
    // Must come before LoadCredit, which turns Print on again when it finds a receipt to show.
    EnableDlgItem(Print, false);
    if (m_creditId <= 0) {
        // Disabling the donation box here also settles the report box: the last test below asks
        // whether the donation box is enabled.
        for (int id : {int(Issue), int(DonationReceipt), int(ReportTax)})
            EnableDlgItem(id, false);
        ui_->commentEdit->setReadOnly(true);
    } else {
        LoadCredit();
        const Velmo2Settings& settings = AfxGetApp()->settings;
        CheckDlgButton(DonationReceipt, settings.Issue_Receipt_Donation_Checked);
        CheckDlgButton(ReportTax, settings.Issue_Receipt_Report_Tax && IsraelTaxApiConfig::Load().isSetUp());
    }
    // Without online reporting the box would promise a report that cannot be
    // sent; the remembered wish waits for the day it is set up.
    const bool reportable = IsraelTaxApiConfig::Load().isSetUp();
    if (!reportable)
        item(ReportTax)->setToolTip(Translate(QStringLiteral("Settings"), QStringLiteral("ITA_TAX_STATUS_NOT_SET_UP")));
    EnableDlgItem(ReportTax, reportable && IsDlgItemEnabled(DonationReceipt) && IsDlgButtonChecked(DonationReceipt));
    return true;
}

// Fills the box in one of two ways: from the receipts row when the group already has a receipt,
// otherwise from the payment and its member, ready to issue.
void CBkIssueReceiptDlg::LoadCredit()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    // The inner select adds up the rows whose main_id is this group and labels the sum with the
    // group's id, so that it joins to the main row. For group 12 with rows of 100 and 50, the row
    // with id 12 carries amount_sum 150. The left joins keep the payment when no member matches.
    SQLite::TablePtr row = db->Query(FormatC(
        "SELECT credits.*, credits_sum.amount_sum, members.fname AS fname, members.lname AS lname, members.mname AS "
        "mname, members.prefix AS prefix, members.suffix AS suffix FROM credits LEFT JOIN members ON credits.member_id "
        "= members.id LEFT JOIN (SELECT %d AS id, SUM(credits.amount) AS amount_sum FROM credits WHERE main_id=%d) "
        "credits_sum ON credits.id=credits_sum.id WHERE credits.id=%d",
        m_creditId, m_creditId, m_creditId));
    if (!row || !row->ResetRow())
        return;
    auto value = [&row](const char* column) { return row->Value(QLatin1String(column)); };
    const QString receiptText = value("receipt_id");
    // Empty or non-numeric text converts to 0 and so counts as no receipt.
    if (receiptText.toLongLong() > 0) {
        // Closed before the receipt is looked up: when the lookup finds only a cancelled receipt
        // or none, neither Issue nor Print is on offer.
        EnableDlgItem(Issue, false);
        lockComment();
        SQLite::TablePtr receipt = db->Query(
            FormatC("SELECT * FROM receipts WHERE id=%s AND cancelled=0", receiptText.toUtf8().constData()));
        if (!receipt || !receipt->ResetRow())
            return;
        auto field = [&receipt](const char* column) { return receipt->Value(QLatin1String(column)); };
        m_receiptId = field("id").toLongLong();
        // These values come from the receipts row, so the box shows the names and amount recorded
        // with the receipt, not the member's present ones.
        SetDlgItemText(ReceiptIdText, field("id"));
        SetDlgItemText(CreditIds, field("credit_ids"));
        SetDlgItemText(MemberIdEdit, field("member_id"));
        SetDlgItemText(FirstName, field("fname"));
        SetDlgItemText(LastName, field("lname"));
        SetDlgItemText(MiddleName, field("mname"));
        SetDlgItemText(Amount, field("amount"));
        SetDlgItemText(Comment, field("comment"));
        EnableDlgItem(Print, true);
        if (const auto date = MemberRecord::ReadStoredDate(field("date")))
            ShowReceiptDate(*date);
        SetWindowText(Translate(QStringLiteral("Accounting"), QStringLiteral("SHOW_EXISTING_RECEIPT")));
        return;
    }
    SetDlgItemText(CreditIds, value("id"));
    SetDlgItemText(MemberIdEdit, value("member_id"));
    SetDlgItemText(FirstName, value("fname"));
    SetDlgItemText(LastName, value("lname"));
    SetDlgItemText(MiddleName, value("mname"));
    SetDlgItemText(Comment, value("comment"));
    // Member id 0 is a guest. Only a guest's names may be typed here; a member's come from the
    // member record.
    const bool guest = value("member_id") == u'0';
    for (QLineEdit* edit : {ui_->lastNameEdit, ui_->firstNameEdit, ui_->middleNameEdit})
        edit->setReadOnly(!guest);
    // Kept as Money because the text shown also carries the currency name; OnIssueReceipt takes
    // the amount from here, not from the control.
    amount_ = Money::fromColumn(value("amount_sum"));
    SetDlgItemText(
        Amount, QStringLiteral("%1 %2").arg(amount_.toString(), GetCurrencyName(AfxGetApp()->settings.CurrencyType)));
    // The affixes have no control of their own, so they wait here for the request.
    prefix_ = value("prefix");
    suffix_ = value("suffix");
}

void CBkIssueReceiptDlg::ShowReceiptDate(CivilDate date)
{
    // Hebrew has its own wording and puts the Hebrew date first; the text further down puts the
    // civil date first.
    if (LanguageDocument::code == QLatin1String("he")) {
        SetDlgItemText(ReceiptDate, QStringLiteral("%1\n%2").arg(CivilDateHebrewText(date), FormatCivilDate(date)));
        return;
    }
    const HebrewDate hebrew = CivilToHebrew(date);
    const VekLocaleEnglish english;
    // A leap year has an extra month, which shifts the names, so the year decides which table is
    // used.
    const char16_t* const* months
        = IsHebrewLeapYear(hebrew.year) ? english.HebrewLeapMonthNames() : english.HebrewMonthNames();
    // Months count from 1 and the table from 0, so month 7 reads entry 6. A number outside 1 to 13
    // gives an empty name instead of a read past the table.
    const QString month
        = hebrew.month >= 1 && hebrew.month <= 13 ? QString::fromUtf16(months[hebrew.month - 1]) : QString();
    SetDlgItemText(ReceiptDate,
        QStringLiteral("%1\n%2 in %3, year %4")
            .arg(FormatCivilDate(date), english.NumberText(hebrew.day, 0), month)
            .arg(hebrew.year));
}

// Read-only alone would still let Tab and clicks stop in the field, so the focus is taken away
// too.
void CBkIssueReceiptDlg::lockComment()
{
    ui_->commentEdit->setReadOnly(true);
    ui_->commentEdit->setFocusPolicy(Qt::NoFocus);
}

void CBkIssueReceiptDlg::OnIssueReceipt()
{
    // The method is public and can be called without the button, so it repeats the conditions
    // under which Issue is disabled.
    if (m_creditId < 1 || m_receiptId > 0)
        return;
    ReceiptRequest request;
    request.memberId = GetDlgItemText(MemberIdEdit).trimmed().toInt();
    request.amount = amount_;
    request.donation = IsDlgButtonChecked(DonationReceipt) == BST_CHECKED;
    request.mainId = m_creditId;
    request.comment = GetDlgItemText(Comment).trimmed();
    request.date = TodayCivilDate();
    request.names = {GetDlgItemText(LastName).trimmed(), GetDlgItemText(FirstName).trimmed(),
        GetDlgItemText(MiddleName).trimmed(), prefix_, suffix_};
    // The ticks are remembered before the receipt is issued, so they are kept even when issuing
    // fails.
    Velmo2Settings& settings = AfxGetApp()->settings;
    settings.Issue_Receipt_Donation_Checked = IsDlgButtonChecked(DonationReceipt);
    const bool reportable = IsraelTaxApiConfig::Load().isSetUp();
    // Without the set-up the report box was never ticked from the settings, and saving it would
    // wipe the remembered wish.
    if (reportable)
        settings.Issue_Receipt_Report_Tax = IsDlgButtonChecked(ReportTax);
    qint64 receiptId = 0;
    bool numberingUnset = false;
    {
        // The inner block ends the guard before any message box or report window opens; only the
        // two results leave it.
        AutoOpenDatabase::AutoIncrement guard(database_);
        SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
        receiptId = IssuePaymentReceipt(db, request);
        // Asked only after a failure. When the question itself gets no answer, the numbering
        // counts as set and the general failure text is tried.
        numberingUnset = receiptId <= 0 && ReceiptNumberingUnset(db).value_or(false);
    }
    // The way on lies in another window: the box stays until it is read.
    if (numberingUnset) {
        CMessageBoxDlg(this).Show(Translate(QStringLiteral("Accounting"), QStringLiteral("RECEIPT_NUMBERING_UNSET_ISSUE")),
            QString(), CMessageBoxDlg::Ok);
        return;
    }
    if (receiptId <= 0) {
        // After a refusal box, which told the reason, nothing more.
        if (const QString failure = SaveFailureText(); !failure.isEmpty()) {
            QWidget* anchor = item(Issue);
            CBalloonHelp::LaunchBalloon(QString(), failure, QPoint(anchor->width() / 2, anchor->height() / 2),
                IDI_ERROR, LanguageDocument::rightToLeft ? CBalloonHelp::unRTL_LAYOUT : 0u, anchor, QString(), 10000);
        }
        return;
    }
    // Locks the box before the report window runs, so the receipt is already on show and cannot be
    // issued twice, whatever comes of the report.
    showIssued(receiptId);
    // Not set up, the report window's way tells once why the receipt waits.
    if (request.donation && (IsDlgButtonChecked(ReportTax) || !reportable) && RunTaxReportWindow)
        RunTaxReportWindow(this, database_, {receiptId});
}

void CBkIssueReceiptDlg::showIssued(qint64 receiptId)
{
    // LoadCredit sets this id too, for a receipt that already existed; m_issued is what tells the
    // opener that this run made it.
    m_receiptId = receiptId;
    m_issued = true;
    SetDlgItemText(ReceiptIdText, QString::number(receiptId));
    EnableDlgItem(Issue, false);
    EnableDlgItem(Print, true);
    lockComment();
    for (QLineEdit* edit : {ui_->lastNameEdit, ui_->firstNameEdit, ui_->middleNameEdit})
        edit->setReadOnly(true);
}

void InstallIssueReceiptDialog()
{
    RunIssueReceiptDialog = [](QWidget* parent, AutoOpenDatabase* database, int creditId) {
        CBkIssueReceiptDlg dialog(parent, database);
        // Must be set before DoModal, since OnInitDialog loads the group from it.
        dialog.m_creditId = creditId;
        IssueReceiptOutcome outcome;
        outcome.endCode = dialog.DoModal();
        // Read while the dialog still lives. An id above 0 with issued false means that the
        // group's earlier receipt was only shown.
        outcome.receiptId = dialog.m_receiptId;
        outcome.issued = dialog.m_issued;
        return outcome;
    };
}
