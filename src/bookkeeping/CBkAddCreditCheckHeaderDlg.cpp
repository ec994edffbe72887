/*
 * Lays out the caption row from its generated form; it holds no data and handles no input.
 */
#include "bookkeeping/CBkAddCreditCheckHeaderDlg.h"

#include "ui_CBkAddCreditCheckHeaderDlg.h"

CBkAddCreditCheckHeaderDlg::CBkAddCreditCheckHeaderDlg(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::CBkAddCreditCheckHeaderDlg>())
{
    ui_->setupUi(this);
}

CBkAddCreditCheckHeaderDlg::~CBkAddCreditCheckHeaderDlg() = default;
