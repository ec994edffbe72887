/*
 * Shows three text fields for a transfer's bank details and keeps no copy of them: the getters
 * read the fields afresh at each call, setDetails overwrites all three, and nothing is checked
 * here.
 */
#include "bookkeeping/CBkAddCreditWireTransferDlg.h"

#include "ui_CBkAddCreditWireTransferDlg.h"

CBkAddCreditWireTransferDlg::CBkAddCreditWireTransferDlg(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::CBkAddCreditWireTransferDlg>())
{
    ui_->setupUi(this);
}

CBkAddCreditWireTransferDlg::~CBkAddCreditWireTransferDlg() = default;

QString CBkAddCreditWireTransferDlg::branch() const { return ui_->branchEdit->text().trimmed(); }
QString CBkAddCreditWireTransferDlg::bank() const { return ui_->bankEdit->text().trimmed(); }
QString CBkAddCreditWireTransferDlg::accountNo() const { return ui_->accountEdit->text().trimmed(); }

void CBkAddCreditWireTransferDlg::setDetails(const QString& branch, const QString& bank, const QString& accountNo)
{
    ui_->branchEdit->setText(branch);
    ui_->bankEdit->setText(bank);
    ui_->accountEdit->setText(accountNo);
}
