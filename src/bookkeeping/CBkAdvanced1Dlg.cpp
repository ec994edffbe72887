/*
 * Sets the form up inside the base dialog's body; englishForm is negated for both template and
 * base.
 */
#include "bookkeeping/CBkAdvanced1Dlg.h"

#include "ui_CBkAdvanced1Dlg.h"

CBkAdvanced1Dlg::CBkAdvanced1Dlg(bool englishForm, AutoOpenDatabase* database)
    : CBkBaseDialog(Templates.choose(!englishForm), !englishForm, BkPaneAccounts, database),
      ui_(std::make_unique<Ui::CBkAdvanced1Dlg>())
{
    ui_->setupUi(body());
}

CBkAdvanced1Dlg::~CBkAdvanced1Dlg() = default;
