// The payments pane: the credits rows of a period, one grid row each with
// its payment group in the first column, narrowed by whether a receipt was
// issued and by account. A group is added, edited, deleted and given its
// receipt from here; a group that has a receipt is only viewed.
#pragma once

#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/CreditsQuery.h"

#include <memory>
#include <optional>

namespace Ui {
class CBkCreditsDlg;
}

class CBkCreditsDlg : public CBkListPane {
    Q_OBJECT
public:
    enum Control : int {
        WithReceipts = 1346,
        WithoutReceipts = 1347,
        ByAccount = 1123,
        Account = 1038,
        AddCredit = 1002,
        UpdateCredit = 1449,
        DeleteCredit = 1086,
        IssueReceipt = 1165,
        ViewReceipt = 1459,
    };
    enum Column : int {
        ColGroup = 0,
        ColAmount,
        ColMeans,
        ColAccount,
        ColReceiptIssued,
        ColReceiptId,
        ColMember,
        ColLastName,
        ColFirstName,
        ColDate,
        ColReference,
        ColComment,
    };

    explicit CBkCreditsDlg(AutoOpenDatabase* database, QWidget* parent = nullptr);
    ~CBkCreditsDlg() override;

    // The payment entry wrote this row; it is read again and shown.
    void OnCreditSaved(int creditId, bool wasUpdate);
    // The payment entry deleted this row from its group.
    void OnCreditRemoved(int creditId);

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnIssueReceipt();
    void OnViewReceipt();
    void UpdateButtons();
    void FillAccounts();
    void OnSharedListChanged(SharedList list) override;
    CreditsFilter filter() const;

protected:
    bool OnInitDialog() override;
    QList<ListPaneColumn> columns() const override;
    QString query() const override;
    void fillRow(int row, const SQLite::Table& result) override;
    QString filterDescription() const override;
    QString printedCellText(int row, int col) const override;
    void onSelectionChanged() override { UpdateButtons(); }
    void onRowDoubleClicked() override { OnUpdate(); }

private:
    void fillCells(int row, const SQLite::Table& result);
    void OnReceiptBox(int clicked, int other);
    void OnAccountChanged();
    bool rowHasReceipt(int row) const;
    int groupOf(int row) const;
    void openEntry(int creditId);
    // A payment just saved that the filter hides leaves the list; the user
    // is told which filter hides it, at that control, once the entry closes.
    struct HiddenNotice {
        int control;
        QString text;
    };
    HiddenNotice whyHidden(SQLite::Database& db, int creditId) const;
    void tellWhereSavedWent();
    // The receipt window's print request, printed through the receipts pane.
    void printReceipt(qint64 receiptId);

    std::unique_ptr<Ui::CBkCreditsDlg> ui_;
    std::optional<HiddenNotice> hiddenSaved_;
};
