// The transfers pane: the moves of money between the congregation's
// accounts in a period (cash deposited, withdrawn, moved between banks),
// added, edited and deleted through the transfer entry.
#pragma once

#include "bookkeeping/CBkListPane.h"

#include <memory>

namespace Ui {
class CBkTransfersDlg;
}

class CBkTransfersDlg : public CBkListPane {
    Q_OBJECT
public:
    enum Control : int { AddTransfer = 1002, EditTransfer = 1449, DeleteTransfer = 1086 };
    enum Column : int { ColId = 0, ColAmount, ColSource, ColDest, ColDate, ColReference, ColComment };

    explicit CBkTransfersDlg(AutoOpenDatabase* database, QWidget* parent = nullptr);
    ~CBkTransfersDlg() override;

    // The transfer entry wrote this transfer; it is read again and shown.
    void OnTransferSaved(int transferId, bool wasUpdate);

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void UpdateButtons();

protected:
    bool OnInitDialog() override;
    QList<ListPaneColumn> columns() const override;
    QString query() const override;
    void fillRow(int row, const SQLite::Table& result) override;
    void onSelectionChanged() override { UpdateButtons(); }
    void onRowDoubleClicked() override { OnUpdate(); }
    int recordIdOf(int row) const override { return transferIdOf(row); }

private:
    void fillCells(int row, const SQLite::Table& result);
    int transferIdOf(int row) const;
    void openEntry(int transferId);

    std::unique_ptr<Ui::CBkTransfersDlg> ui_;
};
