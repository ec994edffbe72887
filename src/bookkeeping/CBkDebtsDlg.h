// The debts and donations pane: the debts of a period, narrowed by debt type
// and by the paid mark, row by row or summed per member, per debt type or
// per aliyah kind. Debts are added, edited and deleted through the debt
// entry, marked paid with a click, and the selected ones paid through one
// payment entry, after which they are marked paid.
#pragma once

#include "bookkeeping/BkDayCells.h"
#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/DebtsQuery.h"
#include "members/IdNameItem.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace Ui {
class CBkDebtsDlg;
}
class Money;

class CBkDebtsDlg : public CBkListPane {
    Q_OBJECT
public:
    enum Control : int {
        Marked = 1635,
        NotMarked = 1636,
        TypeFilter = 1182,
        GroupBy = 1594,
        AddDebt = 1002,
        UpdateDebt = 1449,
        DeleteDebt = 1086,
        MemberFees = 1117,
    };
    enum Column : int {
        ColMember = 0,
        ColLastName,
        ColFirstName,
        ColCivilDate,
        ColHebrewDate,
        ColType,
        ColAmount,
        ColAliyahKind,
        ColReading,
        ColComment,
        ColMark,
    };
    static constexpr int PayDebtsCommand = 30161;

    explicit CBkDebtsDlg(AutoOpenDatabase* database, QWidget* parent = nullptr);
    ~CBkDebtsDlg() override;

    void Refresh() override;
    void OnSharedListChanged(SharedList list) override;
    // The debt entry wrote this debt; it is read again and shown.
    void OnDebtSaved(int debtId, bool wasUpdate);

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnMemberFees();
    void OnTypeFilterChanged(int row);
    void OnMarkToggled(int row, int col);
    // The menu over the grid at a screen point; its one item pays the selection.
    void OnContextMenu(const QPoint& screenPoint);
    // Whether the selection holds a debt of its own (summed rows are none).
    bool CanPaySelection() const;
    // Opens the payment entry for the selected debts' members with their
    // totals; once a payment is saved the debts are marked paid.
    void PaySelectedDebts();
    void UpdateButtons();
    DebtsFilter filter() const;

protected:
    bool OnInitDialog() override;
    QList<ListPaneColumn> columns() const override;
    QString query() const override;
    void fillRow(int row, const SQLite::Table& result) override;
    void onSelectionChanged() override { UpdateButtons(); }
    void onRowDoubleClicked() override { OnUpdate(); }
    int recordIdOf(int row) const override { return debtIdOf(row); }

private:
    void FillTypeFilter();
    void FillGroupBox();
    void OnMarkBox(int clicked, int other);
    void fillCells(int row, const SQLite::Table& result, bool withAliyahKind);
    QString typeName(int code) const;
    QString aliyahKindName(const QString& code) const;
    int debtIdOf(int row) const;
    void openEntry(int debtId);
    std::vector<int> selectedDebtRows() const;
    // The members of the rows, in the order met, each with the sum of its rows.
    QList<std::pair<int, Money>> payersOf(const std::vector<int>& rows) const;
    void markPaid(const std::vector<int>& rows);
    const QStringList& typeNames() const;
    const QList<int>& typeCodes() const;

    std::unique_ptr<Ui::CBkDebtsDlg> ui_;
    std::vector<IdNameItem> aliyahKinds_;
    BkDayCellsCache days_;
    // Used only when the pane stands outside the bookkeeping window.
    QStringList ownTypeNames_;
    QList<int> ownTypeCodes_;
    bool fillingTypeFilter_ = false;
};
