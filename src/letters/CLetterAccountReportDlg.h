// The options of a letter's account statement: the first and last day it
// covers, each used only when ticked, and whether it ends with the balance
// row. Works on a copy of the letter's options; OK writes the dialog's
// values into it, Cancel leaves it untouched.
#pragma once

#include "settings/LetterAccountReportSettings.h"
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CLetterAccountReportDlg;
}
class CEditDate;

class CLetterAccountReportDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        FromEnabled = 1543,
        FromDate = 1071,
        PickFrom = 1207,
        ToEnabled = 1544,
        ToDate = 1074,
        PickTo = 1209,
        ShowBalance = 1546,
        HelpText = 1545,
    };

    CLetterAccountReportDlg(QWidget* parent, const LetterAccountReportSettings& options);
    ~CLetterAccountReportDlg() override;

    const LetterAccountReportSettings& options() const { return options_; }
    CEditDate* dateEdit(int id) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void showTexts();
    void enableDates();
    void pickInto(int editId);

    std::unique_ptr<Ui::CLetterAccountReportDlg> ui_;
    LetterAccountReportSettings options_;
};
