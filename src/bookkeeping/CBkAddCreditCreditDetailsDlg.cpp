/*
 * Lays out the card pane from its generated form and passes the digits in and out as text, trimmed
 * on reading; their count and content are not checked here.
 */
#include "bookkeeping/CBkAddCreditCreditDetailsDlg.h"

#include "ui_CBkAddCreditCreditDetailsDlg.h"

CBkAddCreditCreditDetailsDlg::CBkAddCreditCreditDetailsDlg(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::CBkAddCreditCreditDetailsDlg>())
{
    ui_->setupUi(this);
}

CBkAddCreditCreditDetailsDlg::~CBkAddCreditCreditDetailsDlg() = default;

QString CBkAddCreditCreditDetailsDlg::lastDigits() const { return ui_->digitsEdit->text().trimmed(); }
void CBkAddCreditCreditDetailsDlg::setLastDigits(const QString& digits) { ui_->digitsEdit->setText(digits); }
