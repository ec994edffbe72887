// Entering or editing one expense: its date in both calendars, the amount (a
// sum may be typed; a negative amount is money received), the expense type,
// the provider and the account it was paid from, each with its list at hand,
// a reference, a comment and whether it is paid. "Add" saves and stays open
// for the next expense; the expenses pane is told of each one.
#pragma once

#include "bookkeeping/CBkEntryDialog.h"

#include <memory>

namespace Ui {
class CBkAddExpenseDlg;
}
class AutoOpenDatabase;
class DateFieldPair;

class CBkAddExpenseDlg : public CBkEntryDialog {
    Q_OBJECT
public:
    enum Control : int {
        CivilDateEdit = 1069,
        HebrewDateEdit = 1072,
        PickDate = 1205,
        Amount = 1022,
        Comment = 1062,
        ExpenseType = 1442,
        ExpenseTypes = 1551,
        Provider = 1300,
        Providers = 1096,
        Account = 1038,
        BankAccounts = 1097,
        Reference = 1311,
        Paid = 1640,
        Add = 1002,
    };

    CBkAddExpenseDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CBkAddExpenseDlg() override;

    // Presets.
    int mExpenseId = 0; // the expense to edit; 0 or less enters a new one
    QWidget* mNotifyWnd = nullptr; // the expenses pane

    // True when the expense was written.
    bool SaveExpense();
    void OnAdd();
    void OnExpenseTypes();
    void OnProviders();
    void OnBankAccounts();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillAccounts();
    void FillProviders();
    void FillExpenseTypes();
    void loadEdited();
    QString saveStatement(qint64 cents) const;

    std::unique_ptr<Ui::CBkAddExpenseDlg> ui_;
    AutoOpenDatabase* database_;
    DateFieldPair* dates_ = nullptr;
};
