// Splits a total into monthly payments: the total, how many payments and the
// day of the first. The payment entry then writes one cheque line for each.
#pragma once

#include "ui/DateFieldPair.h"
// moc cannot read the C++20 library headers behind the money type.
#ifndef Q_MOC_RUN
#include "core/Money.h"
#endif
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CBkAddCreditSplitDlg;
}

class CBkAddCreditSplitDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        Total = 1022,
        Count = 1557,
        CivilDateEdit = 1069,
        HebrewDateEdit = 1072,
        PickDate = 1205,
    };
    static constexpr TemplatePair Templates {324, 325};
    static constexpr int MostPayments = 120;

    explicit CBkAddCreditSplitDlg(QWidget* parent);
    ~CBkAddCreditSplitDlg() override;

    // Preset before the run; the results after OK.
    CivilDate m_firstDate;
    bool m_firstDateSet = false;
    Money m_total;
    int m_count = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void refuse(const char* key);

    std::unique_ptr<Ui::CBkAddCreditSplitDlg> ui_;
    DateFieldPair* dates_ = nullptr;
};
