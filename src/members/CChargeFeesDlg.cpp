/*
 * Writes charge runs for member fees and takes the newest run back. OnChargeAll has two ways, by
 * each fee's rate through a chooser or by one typed amount, and both fill the same sum, from which
 * the closing message is made. lastCharge_ holds the newest run as last read; ShowLastCharge
 * reloads it after each successful write, and it decides whether a run can be deleted. The charged
 * flag is set on success and not reset here, so the opener can tell that something was written
 * even if a run was made and then deleted.
 */
#include "members/CChargeFeesDlg.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "calendar/LocalClock.h"
#include "core/LanguageDocument.h"
#include "core/ReadWatch.h"
#include "core/SQLiteDatabase.h"
#include "members/CSelectFeesDlg.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/EmptyResultNotice.h"
#include "ui/EntryAmount.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CChargeFeesDlg.h"

#include <QComboBox>
#include "core/SectionTexts.h"

namespace {

// The sum charged to every member: its sign is dropped, and no 0 is charged.
constexpr AmountRule kConstantAmount {AmountRule::Sign::Dropped, AmountRule::Floor::NotZero};

} // namespace

CChargeFeesDlg::CChargeFeesDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CChargeFeesDlg, parent), ui_(std::make_unique<Ui::CChargeFeesDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    ShowAmountAsStoredOnLeaving(ui_->amountEdit, kConstantAmount);
    onCommand(ChargeAll, &CChargeFeesDlg::OnChargeAll);
    onCommand(DeleteLastCharge, &CChargeFeesDlg::OnDeleteLastCharge);
}

CChargeFeesDlg::~CChargeFeesDlg() = default;

bool CChargeFeesDlg::OnInitDialog()
{
    helpTopic_.emplace(QStringLiteral("Member Fees.htm"));
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    // By rate is the starting choice, and OnChargeAll also takes this way whenever
    // ByConstantAmount is not checked.
    CheckDlgButton(ByRate, BST_CHECKED);
    ShowLastCharge();
    FillFeeList();
    return true;
}

void CChargeFeesDlg::FillFeeList()
{
    QComboBox* fees = ui_->feeCombo;
    fees->clear();
    // The first entry carries the id 0, so currentData yields a number even when the database is
    // closed or holds no fees.
    fees->addItem(global("NONE"), qint64(0));
    if (SQLite::Database::IsOpen(database_)) {
        SQLite::TablePtr rows = database_->Query(QStringLiteral("select * from member_fees"));
        for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
            fees->addItem(rows->Value(QStringLiteral("desc")), rows->Value(QStringLiteral("id")).toLongLong());
    }
    fees->setCurrentIndex(0);
}

void CChargeFeesDlg::ShowLastCharge()
{
    // The watch must exist before the lookup, because EmptyResultText uses it to tell a file
    // without charges from one that could not be read.
    const ReadWatch read(database_);
    // A closed database and a failed lookup both clear the run, so an older one cannot stay on
    // show with its delete button enabled.
    if (!SQLite::Database::IsOpen(database_) || FindLastFeeCharge(database_, lastCharge_) != 0)
        lastCharge_.reset();
    EnableDlgItem(DeleteLastCharge, lastCharge_.has_value());
    if (!lastCharge_) {
        SetDlgItemText(
            LastCharge, EmptyResultText(read, accounting("NO_FEE_CHARGES"), accounting("LAST_CHARGE_NOT_READ")));
        return;
    }
    const QString hebrew = FormatHebrewDate(CivilToHebrew(lastCharge_->date));
    const QString civil = FormatCivilDate(lastCharge_->date);
    const bool hebrewFirst = LanguageDocument::code == QLatin1String("he");
    // Both calendars are shown on two lines, with the Hebrew date on top when the interface
    // language is Hebrew and the civil date on top otherwise.
    SetDlgItemText(LastCharge, QStringLiteral("%1\n%2").arg(hebrewFirst ? hebrew : civil, hebrewFirst ? civil : hebrew));
}

void CChargeFeesDlg::tellFailure() { ShowSaveFailureBox(this, global("SAVE_FAILED")); }

void CChargeFeesDlg::tell(const QString& text)
{
    CMessageBoxDlg(this).Show(text, QString(), CMessageBoxDlg::Ok);
}

// Why a press charged nobody, and where that is put right; a link that could
// not be read is told as such.
QString CChargeFeesDlg::nobodyChargedReason(const std::optional<QList<qint64>>& ticked) const
{
    // No list at all means the constant-amount way was taken; an empty list means the chooser was
    // confirmed with nothing ticked.
    if (!ticked)
        return accounting("NO_MEMBER_LINKED_TO_FEES");
    if (ticked->isEmpty())
        return accounting("NO_FEE_TICKED");
    const ReadWatch read(database_);
    const bool linked = AnyMemberLinkedToFees(database_, *ticked);
    return EmptyResultText(read, accounting(linked ? "CHOSEN_FEES_OF_NO_AMOUNT" : "NO_MEMBER_LINKED_TO_CHOSEN_FEES"),
        accounting("NOBODY_CHARGED"));
}

void CChargeFeesDlg::OnChargeAll()
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    const ReadWatch feesRead(database_);
    // A failed read stops the charge even if a fee was found, and EmptyResultText then picks the
    // text to show.
    if (!AnyFeeDefined(database_) || feesRead.Failed()) {
        // An empty chooser, or fee links that cannot exist, would send the user nowhere.
        tell(EmptyResultText(feesRead, accounting("NO_FEES_DEFINED"), accounting("NOBODY_CHARGED")));
        return;
    }
    const CivilDate today = TodayCivilDate();
    const QString comment = accounting("GLOBAL_CHARGING");
    FeeChargeSum sum;
    int rc = 0;
    std::optional<QList<qint64>> ticked; // the fees charged by rate
    if (IsDlgButtonChecked(ByConstantAmount)) {
        const std::optional<Money> amount = EntryAmount(GetDlgItemText(Amount), item(ChargeAll), kConstantAmount);
        // Without a usable amount the method ends here, before anything is written.
        if (!amount)
            return;
        // The combo's data is the id of the fee to book the charge under, or 0 for the NONE entry.
        rc = ChargeConstantAmount(database_, *amount, ui_->feeCombo->currentData().toLongLong(), today, comment, &sum);
    } else {
        CSelectFeesDlg chooser(this, database_);
        if (chooser.DoModal() != IDOK)
            return;
        ticked = chooser.chosenFeeIds;
        rc = ChargeFeesByRate(database_, *ticked, today, comment, &sum);
    }
    // The result code is tested before the sum, so a failed run is not reported as one that
    // charged nobody.
    if (rc != 0) {
        tellFailure();
        return;
    }
    if (sum.members == 0) {
        tell(nobodyChargedReason(ticked));
        return;
    }
    charged = true;
    // Reloaded before the message appears, so the delete button already refers to the run just
    // made.
    ShowLastCharge();
    // The translated text is itself the format string: each language's version must take the
    // member count as an integer first and the total as a string second.
    tell(FormatC(accounting("FEES_CHARGED").toUtf8().constData(), sum.members, sum.total.toString().toUtf8().constData()));
}

void CChargeFeesDlg::OnDeleteLastCharge()
{
    if (!SQLite::Database::IsOpen(database_) || !lastCharge_)
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(this, accounting("DELETE_LAST_CHARGE_PROMPT")))
        return;
    // The call is not told which run to delete; lastCharge_ only decides whether the user gets
    // this far.
    if (DeleteLastFeeCharge(database_) != 0) {
        tellFailure();
        return;
    }
    charged = true;
    ShowLastCharge();
}
