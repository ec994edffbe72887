/*
 * Keeps one flag per kind of change and pane. Writers set flags by kind, NeedsRefresh weighs a
 * pane's flags against the fixed dependencies in DependsOn, and ClearPaneFlags resets the pane;
 * asking alone clears nothing, so a pane has to clear its flags once it has read the data again.
 */
#include "bookkeeping/BkRefreshTable.h"

BkRefreshTable::BkRefreshTable()
{
    for (auto& row : flags_)
        row.fill(true);
}

void BkRefreshTable::MarkChanged(BkChange kind, BkPane writer)
{
    // The order matters: the whole row is set first, then the writer's flag is taken back,
    // including one left by an earlier change of this kind.
    flags_[kind].fill(true);
    flags_[kind][writer] = false;
}

void BkRefreshTable::MarkChangedForAll(BkChange kind) { flags_[kind].fill(true); }

void BkRefreshTable::ClearPaneFlags(BkPane pane)
{
    for (auto& row : flags_)
        row[pane] = false;
}

bool BkRefreshTable::NeedsRefresh(BkPane pane) const
{
    // Flags are set without regard to dependencies and filtered only here: a receipts change is
    // flagged for the debts pane too, but does not make it refresh.
    for (int kind = 0; kind < BkChangeCount; ++kind)
        if (flags_[kind][pane] && DependsOn(pane, BkChange(kind)))
            return true;
    return false;
}

bool BkRefreshTable::DependsOn(BkPane pane, BkChange kind)
{
    // The members' sums name none of the lists; the other panes' rows do.
    if (kind == ListsChanged)
        return pane != BkPaneAccounts;
    switch (pane) {
    case BkPaneAccounts:
        return kind == DebtsChanged || kind == PaymentsChanged;
    case BkPanePayments:
    case BkPaneReceipts:
        return kind == PaymentsChanged || kind == ReceiptsChanged;
    case BkPaneDebts:
        return kind == DebtsChanged;
    case BkPaneExpenses:
        return kind == ExpensesChanged;
    case BkPaneTransfers:
        return kind == TransfersChanged;
    case BkPaneBalance:
        // Debts, payments, expenses and transfers all enter the balance; receipts alone do not.
        return kind != ReceiptsChanged;
    case BkPaneMovements:
        return kind == PaymentsChanged || kind == ExpensesChanged || kind == TransfersChanged;
    default:
        return false;
    }
}
