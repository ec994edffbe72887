/*
 * Wraps the fields of one cheque row behind trimmed getters and plain setters, so that the payment
 * entry can copy, fill and read rows without knowing the form. The row decides nothing about its
 * neighbours: its two buttons post a message, and CBkAddCreditDlg adds or removes lines in answer.
 * rowId, kept beside the fields, ties the row to its stored record.
 */
#include "bookkeeping/CBkAddCreditCheckDlg.h"

#include "core/RegisteredMessages.h"
#include "ui/ListHelpers.h"
#include "ui_CBkAddCreditCheckDlg.h"

CBkAddCreditCheckDlg::CBkAddCreditCheckDlg(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::CBkAddCreditCheckDlg>())
{
    ui_->setupUi(this);
    ui_->amountEdit->m_bAllowDecimal = true;
    ui_->amountEdit->m_bExpression = true;
    ApplyDateFormat(ui_->dateEdit);
    ui_->dateEdit->ShowEmptyMask();
    // The line lies inside the entry's details area, so the message goes to window(), the
    // enclosing dialog, with this line's address as LPARAM.
    connect(ui_->addLineButton, &QPushButton::clicked, this,
        [this] { PostMessage(window(), WM_ADDCREDIT_ADD_CHECK, 0, LPARAM(this)); });
    connect(ui_->removeLineButton, &QPushButton::clicked, this,
        [this] { PostMessage(window(), WM_ADDCREDIT_REMOVE_CHECK, 0, LPARAM(this)); });
}

CBkAddCreditCheckDlg::~CBkAddCreditCheckDlg() = default;

void CBkAddCreditCheckDlg::setRemovable(bool removable) { ui_->removeLineButton->setVisible(removable); }
QString CBkAddCreditCheckDlg::amountText() const { return ui_->amountEdit->text().trimmed(); }
void CBkAddCreditCheckDlg::setAmountText(const QString& text) { ui_->amountEdit->setText(text); }
void CBkAddCreditCheckDlg::setAmountRule(AmountRule rule) { ui_->amountEdit->m_amountRule = rule; }

// An empty field and an unreadable text both give no date here; dateRead tells them apart, so
// CBkAddCreditDlg::SavePayment asks it before collecting the dates.
std::optional<CivilDate> CBkAddCreditCheckDlg::date() const { return ui_->dateEdit->TypedDate(); }

bool CBkAddCreditCheckDlg::dateRead() const
{
    if (!ui_->dateEdit->IsRefused())
        return true;
    ui_->dateEdit->ShowRefusal();
    return false;
}

void CBkAddCreditCheckDlg::setDate(std::optional<CivilDate> date)
{
    if (date)
        ui_->dateEdit->SetDate(date->day, date->month, date->year);
    else
        ui_->dateEdit->ShowEmptyMask();
}

QString CBkAddCreditCheckDlg::number() const { return ui_->numberEdit->text().trimmed(); }
void CBkAddCreditCheckDlg::setNumber(const QString& text) { ui_->numberEdit->setText(text); }
QString CBkAddCreditCheckDlg::branch() const { return ui_->branchEdit->text().trimmed(); }
void CBkAddCreditCheckDlg::setBranch(const QString& text) { ui_->branchEdit->setText(text); }
QString CBkAddCreditCheckDlg::bank() const { return ui_->bankEdit->text().trimmed(); }
void CBkAddCreditCheckDlg::setBank(const QString& text) { ui_->bankEdit->setText(text); }
QString CBkAddCreditCheckDlg::accountNo() const { return ui_->accountEdit->text().trimmed(); }
void CBkAddCreditCheckDlg::setAccountNo(const QString& text) { ui_->accountEdit->setText(text); }

void CBkAddCreditCheckDlg::clear()
{
    // The cast gives the braced list one element type, since amountEdit is of a derived class.
    for (QLineEdit* edit :
        {static_cast<QLineEdit*>(ui_->amountEdit), ui_->numberEdit, ui_->branchEdit, ui_->bankEdit, ui_->accountEdit})
        edit->clear();
    setDate(std::nullopt);
    // Back to 0, the line no longer stands for a stored row.
    rowId = 0;
}

QLineEdit* CBkAddCreditCheckDlg::amountEdit() const { return ui_->amountEdit; }
QWidget* CBkAddCreditCheckDlg::lastField() const { return ui_->accountEdit; }
QAbstractButton* CBkAddCreditCheckDlg::addLineButton() const { return ui_->addLineButton; }
QAbstractButton* CBkAddCreditCheckDlg::removeLineButton() const { return ui_->removeLineButton; }
