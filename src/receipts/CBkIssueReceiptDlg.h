// Issues the receipt of one payment group, or shows the receipt the group
// already has. The opener reads whether a receipt was issued and which, and
// prints it when the dialog ends with code 4 ("Print Receipt").
#pragma once

// moc cannot read the C++20 library headers behind the money and date types.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#include "core/Money.h"
#endif
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CBkIssueReceiptDlg;
}
class AutoOpenDatabase;

class CBkIssueReceiptDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        ReceiptDate = 1068,
        CreditIds = 1066,
        ReceiptIdText = 1308,
        MemberIdEdit = 1221,
        LastName = 1185,
        FirstName = 1132,
        MiddleName = 1229,
        Amount = 1022,
        Comment = 1062,
        DonationReceipt = 1166,
        ReportTax = 1168,
        Issue = 1165,
        Print = 1293,
    };
    static constexpr int PrintRequested = 4;

    CBkIssueReceiptDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CBkIssueReceiptDlg() override;

    int m_creditId = 0; // the payment group's main row; 0 or less: nothing to issue
    qint64 m_receiptId = 0; // the receipt issued, or the one shown
    bool m_issued = false;

    void OnIssueReceipt();
    // The two lines of the receipt's date: Hebrew and civil.
    void ShowReceiptDate(CivilDate date);
    Money amount() const { return amount_; }

protected:
    bool OnInitDialog() override;

private:
    void LoadCredit();
    void showIssued(qint64 receiptId);
    void lockComment();

    std::unique_ptr<Ui::CBkIssueReceiptDlg> ui_;
    AutoOpenDatabase* database_;
    Money amount_;
    QString prefix_;
    QString suffix_;
};

// Makes the payments pane open this dialog.
void InstallIssueReceiptDialog();
