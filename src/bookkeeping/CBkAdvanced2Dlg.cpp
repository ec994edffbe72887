/*
 * Sets up the statement form inside the dialog body; one language flag picks the template
 * beforehand.
 */
#include "bookkeeping/CBkAdvanced2Dlg.h"

#include "ui_CBkAdvanced2Dlg.h"

CBkAdvanced2Dlg::CBkAdvanced2Dlg(bool englishForm, AutoOpenDatabase* database)
    : CBkBaseDialog(Templates.choose(!englishForm), !englishForm, BkPaneAccounts, database),
      ui_(std::make_unique<Ui::CBkAdvanced2Dlg>())
{
    ui_->setupUi(body());
}

CBkAdvanced2Dlg::~CBkAdvanced2Dlg() = default;
