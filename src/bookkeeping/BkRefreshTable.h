// Which panes of the bookkeeping window must read the database again the next
// time they are shown. Panes and editors announce what they changed; a pane
// refreshes on showing only when a kind of change it depends on was announced
// since it last refreshed, so changing tabs costs nothing otherwise.
#pragma once

#include <array>

// The tabs of the bookkeeping window, in tab order.
enum BkPane : int {
    BkPaneAccounts = 0,
    BkPanePayments,
    BkPaneDebts,
    BkPaneExpenses,
    BkPaneReceipts,
    BkPaneTransfers,
    BkPaneBalance,
    BkPaneMovements,
    BkPaneCount
};

enum BkChange : int {
    DebtsChanged = 0,
    PaymentsChanged,
    ReceiptsChanged,
    ExpensesChanged,
    TransfersChanged,
    ListsChanged, // accounts, debt types or payment means: the names rows show
    BkChangeCount
};

class BkRefreshTable {
public:
    // Every flag starts set, so each pane refreshes the first time it shows.
    BkRefreshTable();

    // Flags the change for every pane but the writer, which already shows it.
    void MarkChanged(BkChange kind, BkPane writer);
    // Flags the change for every pane, none of which wrote it.
    void MarkChangedForAll(BkChange kind);
    void ClearPaneFlags(BkPane pane);
    // True when a change that the pane shows was flagged for it.
    bool NeedsRefresh(BkPane pane) const;
    bool IsFlagged(BkChange kind, BkPane pane) const { return flags_[kind][pane]; }

    // Whether the pane shows data of that kind.
    static bool DependsOn(BkPane pane, BkChange kind);

private:
    std::array<std::array<bool, BkPaneCount>, BkChangeCount> flags_;
};
