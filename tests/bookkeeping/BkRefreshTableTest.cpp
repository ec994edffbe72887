// Which panes read the database again on their next showing after a pane or
// an editor announced a change.
#include "bookkeeping/BkRefreshTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Gives the panes flagged by one change alone. A new table has every flag set, so all panes are
// cleared first; otherwise each of them would be reported whatever the change was.
std::set<BkPane> panesRefreshingAfter(BkChange kind, BkPane writer)
{
    BkRefreshTable table;
    for (int pane = 0; pane < BkPaneCount; ++pane)
        table.ClearPaneFlags(BkPane(pane)); // every pane shown once
    table.MarkChanged(kind, writer);
    std::set<BkPane> refreshing;
    for (int pane = 0; pane < BkPaneCount; ++pane)
        if (table.NeedsRefresh(BkPane(pane)))
            refreshing.insert(BkPane(pane));
    return refreshing;
}

struct RefreshCase {
    BkChange kind;
    BkPane writer;
    std::set<BkPane> refreshing;
};

// In these cases the writer is not among the panes to refresh, and the same kind of change reaches
// different panes depending on who wrote it. DebtsChanged from the debts pane flags accounts and
// balance, while from the accounts pane it flags debts and balance.
TEST(BkRefreshTable, ChangesReachThePanesThatShowThem)
{
    const RefreshCase cases[] = {
        {PaymentsChanged, BkPanePayments, {BkPaneAccounts, BkPaneReceipts, BkPaneBalance, BkPaneMovements}},
        {ReceiptsChanged, BkPaneReceipts, {BkPanePayments}},
        {ReceiptsChanged, BkPanePayments, {BkPaneReceipts}},
        {ExpensesChanged, BkPaneExpenses, {BkPaneBalance, BkPaneMovements}},
        {TransfersChanged, BkPaneTransfers, {BkPaneBalance, BkPaneMovements}},
        {DebtsChanged, BkPaneDebts, {BkPaneAccounts, BkPaneBalance}},
        {DebtsChanged, BkPaneAccounts, {BkPaneDebts, BkPaneBalance}},
        {PaymentsChanged, BkPaneAccounts, {BkPanePayments, BkPaneReceipts, BkPaneBalance, BkPaneMovements}},
        {PaymentsChanged, BkPaneDebts, {BkPaneAccounts, BkPanePayments, BkPaneReceipts, BkPaneBalance, BkPaneMovements}},
    };
    for (const RefreshCase& c : cases)
        EXPECT_EQ(panesRefreshingAfter(c.kind, c.writer), c.refreshing) << "kind " << c.kind << ", writer " << c.writer;
}

TEST(BkRefreshTable, EveryPaneRefreshesOnItsFirstShowingOnly)
{
    BkRefreshTable table;
    for (int pane = 0; pane < BkPaneCount; ++pane) {
        // Holds for later panes only if clearing one pane leaves the flags of the others alone.
        EXPECT_TRUE(table.NeedsRefresh(BkPane(pane)));
        table.ClearPaneFlags(BkPane(pane));
        EXPECT_FALSE(table.NeedsRefresh(BkPane(pane)));
    }
}

// MarkChanged takes away the writer's flag for the announced kind only. The debts pane writes a
// payment and loses that flag, but its DebtsChanged flag still makes it refresh.
TEST(BkRefreshTable, TheWritersOtherFlagsStay)
{
    BkRefreshTable table; // nothing shown yet: every flag set
    table.MarkChanged(PaymentsChanged, BkPaneDebts);
    EXPECT_FALSE(table.IsFlagged(PaymentsChanged, BkPaneDebts));
    EXPECT_TRUE(table.IsFlagged(DebtsChanged, BkPaneDebts));
    EXPECT_TRUE(table.NeedsRefresh(BkPaneDebts));

    table.ClearPaneFlags(BkPanePayments); // the refresh button of the payments pane
    // A change of debts does not reach the payments pane, so its cleared flags stay cleared.
    table.MarkChanged(DebtsChanged, BkPaneDebts);
    EXPECT_FALSE(table.NeedsRefresh(BkPanePayments));
}

} // namespace
