// The expenses pane: the congregation's expenses of a period, narrowed by
// expense type, provider and account, with the sum of the listed amounts. An
// expense of a negative amount is money received and shows tinted. Expenses
// are added, edited and deleted through the expense entry and marked paid or
// unpaid from the menu over the grid.
#pragma once

#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/ExpensesQuery.h"

#include <memory>

namespace Ui {
class CBkExpensesDlg;
}

class CBkExpensesDlg : public CBkListPane {
    Q_OBJECT
public:
    enum Control : int {
        ExpenseType = 1448,
        Provider = 1300,
        Account = 1038,
        ByType = 1121,
        ByProvider = 1122,
        ByAccount = 1123,
        Sum = 1398,
        AddExpense = 1002,
        UpdateExpense = 1449,
        DeleteExpense = 1086,
    };
    enum Column : int { ColAmount = 0, ColDate, ColType, ColProvider, ColAccount, ColComment, ColReference, ColPaid };
    enum Command : int { MarkPaidCommand = 30202, MarkUnpaidCommand = 30203 };

    explicit CBkExpensesDlg(AutoOpenDatabase* database, QWidget* parent = nullptr);
    ~CBkExpensesDlg() override;

    void Refresh() override;
    // The expense entry wrote this expense; it is read again and shown.
    void OnExpenseSaved(int expenseId, bool wasUpdate);

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    // The menu over the grid at a screen point: mark the selection paid or unpaid.
    void OnContextMenu(const QPoint& screenPoint);
    // Stores the selected expenses as paid (keeping a payment date they
    // have, else today) or unpaid; the boxes show what was stored.
    void MarkSelection(bool paid);
    void UpdateButtons();
    ExpensesFilter filter() const;
    void FillAccounts();
    void OnSharedListChanged(SharedList list) override;
    void FillProviders();
    void FillExpenseTypes();

protected:
    bool OnInitDialog() override;
    QList<ListPaneColumn> columns() const override;
    QString query() const override;
    void fillRow(int row, const SQLite::Table& result) override;
    QString filterDescription() const override;
    void onSelectionChanged() override { UpdateButtons(); }
    void onRowDoubleClicked() override { OnUpdate(); }
    int recordIdOf(int row) const override;

private:
    void OnFilterChoice(int box);
    void OnAccountChosen();
    void openEntry(int expenseId);
    // The sum field always holds the sum of the grid's amounts.
    void showSum();
    void showPaid(int row, bool paid, const QString& paidDate);
    bool writePaid(int expenseId, bool paid);

    std::unique_ptr<Ui::CBkExpensesDlg> ui_;
};
