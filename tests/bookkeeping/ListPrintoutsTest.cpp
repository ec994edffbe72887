// The bookkeeping window's lists on paper with the longest values a
// congregation gives them, in both languages: every name, comment, amount
// and heading whole (none cut with an ellipsis), the table in one text size,
// columns that do not fit continued on pages led by the key column, and each
// print named by its document.
#include "ListPrintouts.h"

#include "bookkeeping/CBkAdvanced2Dlg.h"
#include "bookkeeping/CBkAdvancedDlg.h"

namespace {

using listprintouts::ListCase;
using listprintouts::showsWord;

const ListCase kLists[] = {
    {BkPanePayments, "Payments", "CREDITS_REPORT"},
    {BkPaneDebts, "Debts", "DEBTS_REPORT"},
    {BkPaneExpenses, "Expenses", "EXPENSES_REPORT"},
    {BkPaneTransfers, "Transfers", "TRANSFERS_REPORT"},
    {BkPaneMovements, "Movements", "MOVEMENTS_REPORT"},
    {BkPaneBalance, "Balance", "BALANCE_REPORT"},
};

class ListPrintouts : public listprintouts::ListPrintoutFixture { };

TEST_P(ListPrintouts, EveryValueAndHeadingPrintsWholeInOneSizeUnderTheDocumentsName)
{
    const ListCase& list = std::get<0>(GetParam());
    CBkListPane* pane = show(list.pane);
    ASSERT_NE(pane, nullptr);
    showYear(pane);
    ASSERT_GT(pane->grid()->GetRowCount(), 1) << "the long values are listed";
    const PrintedWords printed = printThrough([pane] { pane->pressButton(CBkListPane::Print); });
    listprintouts::ExpectWholeInOneSize(*this, list, pane, printed);
}

INSTANTIATE_TEST_SUITE_P(, ListPrintouts, testing::Combine(testing::ValuesIn(kLists), testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<ListCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Hebrew" : "English");
    });

// Payments hold twelve columns of long values (an account number and an
// e-mail address do not wrap), more than a portrait page holds at the
// legible size: the rest continue on a following page, and
// every page leads with the surname, so that a row is found again.
class WideList : public listprintouts::ListPrintoutFixture { };

TEST_P(WideList, ColumnsThatDoNotFitContinueLedByTheKeyColumn)
{
    CBkListPane* pane = show(BkPanePayments);
    showYear(pane);
    const PrintedWords printed = printThrough([pane] { pane->pressButton(CBkListPane::Print); });
    ASSERT_GE(printed.pages.size(), 2u) << "the columns continue";
    for (const PrintedPage& page : printed.pages)
        for (const char* surname : {"Rosenberg-Oppenheimer-Montefiore-Stern", "בֶּן־שְׁלֹמֹה"})
            EXPECT_TRUE(showsWord(page, QString::fromUtf8(surname))) << surname << "\n" << page.text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, WideList, testing::Combine(testing::Values(kLists[0]), testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<ListCase, bool>>& info) {
        return std::string(std::get<1>(info.param) ? "Hebrew" : "English");
    });

// A member's statement is offered under a name of its own, in the user's
// language (the lists under theirs, above; a receipt in the receipts'
// tests), so that printing one does not offer to overwrite another's file.
class DocumentNames : public listprintouts::ListPrintoutFixture { };

TEST_P(DocumentNames, AStatementIsNamedByItsMember)
{
    const bool hebrew = std::get<1>(GetParam());
    window->tabs()->SetCurSel(BkPaneAccounts);
    auto* accounts = qobject_cast<CBkAdvancedDlg*>(window->pane(BkPaneAccounts));
    ASSERT_NE(accounts, nullptr);
    accounts->FillMembers();
    CGridCtrl* members = accounts->membersGrid();
    int row = 1;
    while (row < members->GetRowCount() && members->GetItemText(row, CBkAdvancedDlg::MemberColId) != "1")
        ++row;
    ASSERT_LT(row, members->GetRowCount());
    members->SetFocusCell(row, 1);
    accounts->OnMemberSelChanged(row);
    Dialog::answerNextModal(IDYES); // this member only
    printThrough([accounts] { accounts->statementPane()->pressButton(CBkAdvancedDlg::PrintStatements); });
    const QString statement = hebrew ? QStringLiteral("Ohel Yaakov - כרטסת - ") : QStringLiteral("Ohel Yaakov - Statement - ");
    EXPECT_TRUE(jobName().startsWith(statement)) << jobName().toStdString();
    EXPECT_TRUE(jobName().contains("Rosenberg-Oppenheimer-Montefiore-Stern")) << jobName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, DocumentNames, testing::Combine(testing::Values(kLists[0]), testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<ListCase, bool>>& info) {
        return std::string(std::get<1>(info.param) ? "Hebrew" : "English");
    });

} // namespace
