/*
 * Takes a total, a number of payments and a first day, and closes with OK only when they give
 * instalments above zero. The caller may preset the first day before the run. OnOK checks the
 * total, the count, the instalments and the date in that order; any failure leaves the dialog
 * open, the first three with a balloon. Results are written as the checks pass, so they count only
 * after IDOK.
 */
#include "bookkeeping/CBkAddCreditSplitDlg.h"

#include "core/LanguageDocument.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CButtonST.h"
#include "ui/AmountTyping.h"
#include "ui_CBkAddCreditSplitDlg.h"

CBkAddCreditSplitDlg::CBkAddCreditSplitDlg(QWidget* parent)
    : CSKDialog(Templates, parent), ui_(std::make_unique<Ui::CBkAddCreditSplitDlg>())
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    ui_->totalEdit->m_bAllowDecimal = true;
    ui_->totalEdit->m_bExpression = true;
    dates_ = new DateFieldPair(
        this, ui_->civilDateEdit, ui_->hebrewDateEdit, ui_->pickDateButton, DateFieldPair::Emptied::HeldDayOrToday);
    moveOnWithEnter({IDOK, IDCANCEL});
}

CBkAddCreditSplitDlg::~CBkAddCreditSplitDlg() = default;

bool CBkAddCreditSplitDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    if (m_firstDateSet)
        dates_->setDate(m_firstDate);
    return true;
}

void CBkAddCreditSplitDlg::refuse(const char* key)
{
    QWidget* anchor = item(IDOK);
    CBalloonHelp::LaunchBalloon(QString(), Translate(QStringLiteral("Accounting"), QLatin1String(key)),
        QPoint(anchor->width() / 2, anchor->height() / 2), IDI_ERROR,
        LanguageDocument::rightToLeft ? CBalloonHelp::unRTL_LAYOUT : 0u, anchor, QString(), 5000);
}

void CBkAddCreditSplitDlg::OnOK()
{
    const TypedAmountReading total = ReadTypedAmount(GetDlgItemText(Total));
    if (!total.ok()) {
        refuse(total.fault == TypedAmountFault::TooLarge ? "ERROR_AMOUNT_TOO_LARGE" : "ERROR_INVALID_AMOUNT");
        return;
    }
    m_total = total.amount;
    m_count = LeadingInteger(GetDlgItemText(Count).trimmed());
    // Checked before splitting, so the split gets a count from 1 to 120.
    if (m_count < 1 || m_count > MostPayments) {
        refuse("SPLIT_COUNT_ERROR");
        return;
    }
    const QList<Money> instalments = m_total.splitIntoInstalments(m_count);
    // Each instalment becomes a cheque line, so a share of zero or less at either end refuses the
    // split, as a total of 0 over 3 payments would give.
    if (instalments.isEmpty() || instalments.back() <= Money() || instalments.front() <= Money()) {
        refuse("SPLIT_AMOUNT_ERROR");
        return;
    }
    // The cheques start on a day the fields show, never on one held before;
    // fields left empty leave it to the payment's date.
    if (!dates_->confirmShown())
        return;
    // Without a date m_firstDate keeps its old value, so the caller must look at m_firstDateSet
    // first.
    m_firstDateSet = dates_->isSet();
    if (m_firstDateSet)
        m_firstDate = dates_->date();
    EndDialog(IDOK);
}
